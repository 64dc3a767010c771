#pragma once
// The frame every window puts around its transfers: the window is disabled and booOccupato set while the
// transfer runs, the status poll of the port window is stopped when asked, and all of it is put back on
// every way out, failures and exceptions included. No window copies this frame.
//
// The status poll itself (the port window's tmr232) ticks every 60 s; arming it names the installation it
// polls and starts its tick counter at 1.

#include <QPointer>
#include <QString>
#include <QWidget>

// The installation the status poll works for and its tick counter (1..5).
struct PollStatoImpianto {
    qint16 intTickPoll = 0;
    QString strCodiceImpPoll;
    void reset() { *this = PollStatoImpianto(); }
};
PollStatoImpianto& StatoPoll();

// Stops the status poll (timer disabled, interval 0). Nothing happens while the port window is not loaded.
void Ferma_PollStato();
// Arms the status poll for installation `codice`: tick counter 1, 60 s interval.
void Arma_PollStato(const QString& codice);
bool PollStato_Attivo();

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
    bool riarmaPoll_ = false;
    QString codicePoll_;
};
