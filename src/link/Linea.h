#pragma once
// What the link's protocol needs of the line to the panel: the port's bytes and settings, and the link's
// timers. The port window implements it over its serial port and its timers, which it owns for the whole
// run. A test whose panel runs in the same process installs a line of its own (Installa_Linea): the
// protocol then writes to it and takes the panel's bytes from it (Ricevi_Porta), as from the port.

#include <QByteArray>
#include <QString>

namespace platform::serial { class CommPort; }

// The link's timers, as the port window names them. Each repeats at its interval until stopped, like the
// port window's timers; what an elapsed one does is Scadenza_Linea's, whichever line runs it.
enum class TimerLinea { Dati, ACK, NACK, Sicur, Sgancio, Ring, SgAll, Poll, Quiete };

class LineaPorta {
public:
    virtual ~LineaPorta() = default;
    virtual bool aperta() const = 0;
    // Throws platform::PlatformError when the bytes cannot be written.
    virtual void scrivi(const QByteArray& dati) = 0;
    // Speed and framing ("1200,N,8,1"); throws when refused.
    virtual void imposta(const QString& impostazioni) = 0;
    // The bytes held while a link reset ran are taken now, from the message loop.
    virtual void riprendi() = 0;
    // The serial port itself, for what only a serial line has (device, modem lines, handshaking); none on a
    // line without one.
    virtual platform::serial::CommPort* porta() = 0;
    // Bytes of the panel have arrived and are not yet taken (read from the port, not yet handed over).
    virtual bool inArrivo() const { return false; }

    virtual void avvia(TimerLinea t, qint64 nominaleMs) = 0;
    virtual void ferma(TimerLinea t) = 0;
    virtual bool attivo(TimerLinea t) const = 0;
};

// The line in use: the one a test installed, else the port window's (loaded on first use).
LineaPorta& Linea();
// A line is there without loading the port window.
bool Linea_Pronta();
// Tests: `linea` serves the protocol until Installa_Linea(nullptr).
void Installa_Linea(LineaPorta* linea);

// What arrived on the line, after the port window's rules: modem results while no session is up; on a
// modem line the hang-up timer restarted; the safety timer stopped; in the length framing, chunks dropped
// while a status waits for its transfer or an alarm call is in hand; the rest to the frame layer.
void Ricevi_Porta(const QByteArray& chunk);

// What the link does when its timer `t` has elapsed on the line in use.
void Scadenza_Linea(TimerLinea t);
