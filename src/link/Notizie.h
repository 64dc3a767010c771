#pragma once
// What the link reports to the layers above it. The link tells what happened on the line and in a call; the
// reactions live with whoever reacts: the shell writes the status texts on the window on screen, gives it
// the connection picture and holds it off while a call is handled, and shows the notices and the
// panel-message window; each window's frame follows the line's state with the controls it says need the
// session (shell/Finestra.h); the alarm subsystem reacts to a call's alarms (alarms/ReazioneAllarmi.h).
// Every signal is sent on the GUI thread and its reactions run before the link goes on (direct connection),
// so a modal box shown by a reaction holds the link as the link's own box would.

#include "link/MessaggioAllarme.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

class NotizieLinea : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A session came up with installation `impianto` ("" when the panel has not named itself yet) over a line
    // of kind `tipoLinea` (0 the direct line, else a modem); the session ended.
    void sessioneAperta(const QString& impianto, int tipoLinea);
    void sessioneChiusa(const QString& impianto, int tipoLinea);
    // The line's state changed (a link reset, a new call's log-in): the window on screen follows it.
    void statoLinea(bool inLinea);
    // A panel's call is in hand (true from its identification): the window on screen waits until false.
    void chiamataInCorso(bool inCorso);
    // An alarm message came from installation `impianto`, before anything of it is checked or stored.
    void messaggioAllarme(const QString& impianto);
    // The call of `impianto` was accepted, or refused for the reason dictionary text `motivo` says.
    void chiamataAccettata(const QString& impianto);
    void chiamataRifiutata(const QString& impianto, int motivo);
    // The alarm messages handled together brought alarms (or one that needs manual handling): what they were,
    // under the installation, family and customer they came with.
    void allarmiMemorizzati(const AllarmiChiamata& esito);
    // An alarm of `impianto` could not be stored (`numero` the error, `motivo` why).
    void allarmeNonMemorizzato(const QString& impianto, int numero, const QString& motivo);
    // A panel message of type `tipo` (two characters) came: shown modally.
    void messaggioPannello(const QByteArray& tipo);
    // The armed sectors of the polled installation `impianto` were read again.
    void settoriAggiornati(const QString& impianto);
    // The status panel: a text with the colours it has, a text in the panel's own colour, the colours.
    void testoStato(const QString& testo);
    void messaggioStato(const QString& testo);
    void coloreStato(const QColor& testo);
    void sfondoStato(const QColor& sfondo);
    // A notice the operator confirms (modal): up to three lines.
    void avviso(const QString& riga1, const QString& riga2, const QString& riga3);
    // A warning of the port, the dial or the modem (modal).
    void avvisoSistema(const QString& testo);
    // The session with `impianto` was lost and not won back: `testo` says so and why. It stays before the
    // operator, whichever window he is in, until he has seen it.
    void connessionePersa(const QString& impianto, const QString& testo);
    // A minute of the link's own clock went by (the maintenance reminder counts them).
    void minuto();
};

// The one reporter of the link, for the whole run.
NotizieLinea& Notizie_Linea();
