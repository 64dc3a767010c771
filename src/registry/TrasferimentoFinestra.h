#pragma once
// The frame every window puts around its transfers: the window is disabled and booOccupato set while the
// transfer runs, the status poll of the port window is stopped when asked, and all of it is put back on
// every way out, failures and exceptions included. No window copies this frame. While it lasts, the status
// panel says how long the engine still waits for the panel, and a transfer that outlives its window (the
// operator taken elsewhere while it waited) ends as a failure.

#include "link/Trasferimento.h"
#include "shell/TempoAttesa.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

// Stops the status poll of the port window (timer disabled, interval 0). Nothing happens while the port
// window is not loaded.
void Ferma_PollStato();
// Arms it for installation `codice`, the one the step worked on (the link's Arma_StatoPoll), or, while a
// session is up, for the installation in session whatever `codice` names.
void Arma_PollStato(const QString& codice);
bool PollStato_Attivo();

// The status poll stopped for a step (a transfer, a command) and, when the step ends on whatever road, armed
// again for the installation it was polling, unless the session ended meanwhile. A poll that was not running
// is left alone; one armed again by the step itself is not armed twice.
class PollSospeso {
public:
    // `ferma`: stopped here; else the step's own start stops it and this only puts it back.
    explicit PollSospeso(bool ferma = true);
    ~PollSospeso();
    // The step's own end ran and armed the poll again or not, as its rules say: nothing to put back.
    void Affidato() { fermato_ = false; }
    PollSospeso(const PollSospeso&) = delete;
    PollSospeso& operator=(const PollSospeso&) = delete;

private:
    bool fermato_ = false;
    QString codice_;  // the installation the poll was polling
};

class TrasferimentoFinestra {
public:
    // `fermaPoll`: stop the status poll for the transfer and re-arm it afterwards if it was running.
    explicit TrasferimentoFinestra(QWidget* finestra, bool fermaPoll = false);
    ~TrasferimentoFinestra();
    TrasferimentoFinestra(const TrasferimentoFinestra&) = delete;
    TrasferimentoFinestra& operator=(const TrasferimentoFinestra&) = delete;

private:
    QPointer<QWidget> finestra_;
    bool eraAbilitata_ = true;
    bool eraOccupato_ = false;
    std::optional<PollSospeso> poll_;
    MostraTempoAttesa tempo_;
    TrasferimentoPer per_;
};
