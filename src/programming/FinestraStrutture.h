#pragma once
// The frame the sectors, AND-group and inserter windows share: the connection picture and the transfer menu
// of the session, the progress bar `ProgressBar1` (0 to 100, shown only while a transfer runs; a download and
// its read-back fill it once between them), the status poll stopped for a transfer, and the captions of the
// date labels.

#include "programming/FinestraIntera.h"

#include <functional>

class Corsa;
class QProgressBar;

class FinestraStrutture : public FinestraIntera {
    Q_OBJECT
public:
    FinestraStrutture(const QString& nome, int titolo, const char* etichettaData, const char* etichettaOra);
    // The session's picture; the transfer menu only with this installation's session.
    void Form_Activate() override;

    QProgressBar* ProgressBar1;
    double dblCoeffProgress = 1.0;  // 0.5 from a download's start to the end of its read-back

protected:
    // After the window's own controls: the progress bar below them and the captions "Last upload" (text
    // 180, `Label12`) and "Last download" (text 181, `Label13`) before `LblUCD` and `LblUSD`.
    void Completa_Layout();
    // The share of the bar one step takes.
    virtual double Frazione_Passo() const = 0;
    void controllo_progress();
    // The bar hidden at 0, the weight back to 1.0; the poll armed again on the direct line when `poll`.
    void Chiudi_Progresso(bool poll);
    // The steps of an upload or a download on the shared runner (a tick is one progress step); true when one
    // failed. An upload's outcome stays in `caricoFallito_` for Fine_Carico.
    bool Esegui_Carico(const std::function<void(const Corsa&)>& passi);
    bool Esegui_Scarico(const std::function<void(const Corsa&)>& passi);
    void Inizio_Carico() override;
    void Inizio_Scarico() override;

    bool caricoFallito_ = false;  // the last upload failed: the page keeps what it shows

private:
    bool Esegui(const QString& procedura, const std::function<void(const Corsa&)>& passi);
};
