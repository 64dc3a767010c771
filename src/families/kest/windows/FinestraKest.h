#pragma once
// The frame of the Kest windows (central unit, status, communicator): the programming-window frame with the
// Kest header (code, model, customer, date and clock, the last upload and download of the block on show),
// the status entry `MnuStatoI`, the print entries, the progress bar `ProgressBar1` beside the status panel,
// the menus captioned and gated for a Kest installation and the navigation of the installation menus.

#include "registry/FinestraProgrammazione.h"
#include "shell/Controlli.h"

#include <functional>

namespace platform::printer { class PrintDocument; }

class QGridLayout;
class QHBoxLayout;
class QProgressBar;
class QPushButton;

class FinestraKest : public FinestraProgrammazione {
    Q_OBJECT
public:
    // `titolo`: the caption's text id (shown in capitals); `download`: the window shows a download stamp.
    FinestraKest(const QString& nome, int titolo, bool download);

    void Form_Activate() override;

    QLabel* LblCentrale;
    QLabel* LblNome;
    QLabel* LblDataAt;
    QAction* MnuStatoI;
    QAction* MnuStampaP;
    QAction* MnuStampaPG;
    QProgressBar* ProgressBar1;

    // The window's caption (the progress caption of its transfers).
    QString Titolo() const { return windowTitle(); }
    // Advances the bar by a third of its range, weighted 0.5 during a download and its read-back.
    void controllo_progress();
    void Imposta_ProgressBar(double frazione, double coefficiente);
    void Azzera_Progress();
    double dblCoeffProgress = 1.0;

protected:
    // The block transfers of the central-unit and communicator windows: the bar shown (half weight while a
    // download and its read-back run), the time-out notice after an upload, the bar emptied after a failure.
    void Inizio_Blocco(bool download);
    void Fine_CaricoBlocco();
    // The end of an upload in the status panel, the bar left as it is.
    void Esito_CaricoBlocco();
    void Fine_ScaricoBlocco(bool fallito);
    bool tempoScaduto_ = false;

protected:
    // The registry columns of the block on show (upload, download: empty for none).
    virtual QString Colonna_Carico() const = 0;
    virtual QString Colonna_Scarico() const { return {}; }
    // LblUCD and LblUSD from the registry row of the selection; false when the registry failed.
    bool Mostra_Date();
    // An installation-menu entry of this window itself (a page of its own).
    virtual void Voce_Propria(const QString& matrice, int indice) { (void)matrice; (void)indice; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    // Common and installation menus captioned and gated (call at the end of the window's construction).
    void Imposta_Menu();
    QHBoxLayout* RigaPulsanti() const { return pulsanti_; }
    // A report of the installation: the print dialog, the page header with the window's caption as title and
    // `sottotitolo` (none when empty), then `corpo`. Failures go to the error log as `procedura`.
    void Stampa_Report(const QString& procedura, const QString& sottotitolo,
                       const std::function<void(platform::printer::PrintDocument&)>& corpo);
    virtual void MnuStampaP_Click() {}
    virtual void MnuStampaPG_Click() {}

private:
    QHBoxLayout* pulsanti_;
};

// A dictionary text without its blanks.
QString Kt(int id);
