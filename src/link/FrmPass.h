#pragma once
// The port window of old, now no window: an object loaded at start-up and kept for the whole run. It owns the
// serial port and every timer of the link (all through platform::clock), takes what the port receives and
// interprets the modem's result lines while no session is up.

#include "common/ImpiantoScelto.h"
#include "link/Linea.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;
namespace platform::serial { class CommPort; }

// Modem dialogue state.
struct StatoModem {
    bool booChiamataInCorso = false;  // a RING or CONNECT was seen since the last completed hang-up
    bool booModemOK = false;          // the modem answered "0" during a call; the hang-up loops stop on it
    bool booATH0Inviato = false;      // "ATH0" was sent; the next "0" completes the hang-up
    int intNumSquilli = 1;            // ring counter
    void reset() { *this = StatoModem(); }
};
StatoModem& Modem();

class FrmPass : public QObject, public LineaPorta {
    Q_OBJECT
public:
    // The one instance, created and loaded on first use: loading looks for the 3D viewer and runs every
    // database upgrade.
    static FrmPass& Istanza();
    static bool Caricata();
    // Closes the port and deletes the object (end of the program, tests).
    static void Scarica();

    platform::serial::CommPort& MSComm1() { return *MSComm1_; }

    // The line of the protocol: this window's serial port and timers.
    bool aperta() const override;
    bool inArrivo() const override;
    void scrivi(const QByteArray& dati) override;
    void imposta(const QString& impostazioni) override;
    void riprendi() override { Riprendi_Ricezione(); }
    platform::serial::CommPort* porta() override { return MSComm1_; }
    void avvia(TimerLinea t, qint64 nominaleMs) override;
    void ferma(TimerLinea t) override;
    bool attivo(TimerLinea t) const override;

    // Test seam: the link's tests load the window without the database upgrades (they need no database).
    static void saltaAggiornamentoPerTest(bool salta);

    // One modem result line, its CR included (modem line, no session up).
    void ProcessaConnessione(const QByteArray& riga);
    // Takes, from the message loop, what the port holds (received while a link reset ran).
    void Riprendi_Ricezione();

    // The callback of a Dorvo panel on the direct line after a failed status poll: logs in again at 1200
    // ",N,8,1", checks that the panel answers, re-reads the armed sectors and arms the poll again. `impianto`
    // is the polled installation, the one the failed session was with: its access code, its log-in, its session
    // and its poll.
    void Richiama(const ImpiantoScelto& impianto);
    // The access code of the callback, in its stored (encrypted) form.
    QString strCodiceRichiamata;
    // The port's own status line (what the callback's log-in gave).
    QString strStatoPorta;

    QTimer* TmrDati = nullptr;     // writes the frame in hand (200 ms after it was scheduled)
    QTimer* TmrACK = nullptr;      // writes one ACK (200 ms)
    QTimer* TmrNACK = nullptr;     // writes one NAK (300 ms)
    QTimer* TmrSicur = nullptr;    // safety: 10 s after every transmission, 20 s after a connection
    QTimer* TmrSgancio = nullptr;  // hang-up
    QTimer* TmrRing = nullptr;     // 60 s after a RING without a connection
    QTimer* TmrSgAll = nullptr;    // end of an alarm call's session
    QTimer* tmr232 = nullptr;      // status poll
    QTimer* TmrQuiete = nullptr;   // the line quiet behind a block frame's ETB or a command's ACK (Quiete_Linea)
    QTimer* TmrInterv = nullptr;   // a minute of the link (NotizieLinea::minuto), for the whole run

    // The status poll's tick (Scadenza_Linea(TimerLinea::Poll)).
    void tmr232_Timer();

private:
    FrmPass();
    ~FrmPass() override;
    void Form_Load();
    void MSComm1_OnComm();
    void MSComm1_OnCTS(bool cts);
    QTimer* Timer(TimerLinea t) const;

    platform::serial::CommPort* MSComm1_ = nullptr;
};

// Uploads the sector states of the polled installation ("UP_STATO_SETTORI", 15 s) through its family's status
// upload, which stores them; true on success.
bool Carica_StatoSettori(const ImpiantoScelto& impianto);
// Arms the status poll for the installation `codice`, the one a step worked on (a window's, a call's), whatever
// is selected by then; stopping it is tmr232->stop(). It polls only while that installation is in session.
void Arma_StatoPoll(const QString& codice);

// Set while the port window loads when the 3D viewer's program file is there (shell/Visore3D.h); never
// changed afterwards.
extern bool booVisore3D;
