#pragma once
// Sessions opened from the workstation: dial-up or direct line, log-in, ring for a callback, the check that
// the session belongs to an installation, and the end of a session.

#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace testiSessione {
inline constexpr int kAccessoRifiutato = 570;     // the panel rejected the frames that carried the password
inline constexpr int kRispostaIlleggibile = 571;  // the panel's reply to the log-in could not be read
}  // namespace testiSessione

// Opens a session and logs in with the password; the text to show in the caller's status panel
// (dictionary 216 logged in, 236 no carrier or log-in failed, 238 aborted). A failed log-in leaves its cause
// in strCausaAccesso (as the transfer engine saw it: nothing on the line, no answer, refused, unreadable reply,
// session dropped, Esc) and in the error log under the family's routine. Esc ends the log-in's wait too. The
// session is `impianto`'s, as the caller took it (SessioneLinea::impianto).
QString Connetti(const ImpiantoScelto& impianto, const QString& telefono, const QByteArray& password, int secondi);
void Connetti_Diretta(const ImpiantoScelto& impianto);

// Password encoders; nothing when a character is not allowed.
std::optional<QByteArray> Codifica_Cifre(const QString& cifre, int n);
std::optional<QByteArray> Impacca_Cifre(const QString& testo14);

// Rings the panel and hangs up so that it calls back.
void Squilla_Impianto(const QString& codice, const QString& telefono);

// A session is up with this installation and let us in (text 237 on the active window's status panel when the
// session belongs to another installation, 236 when the panel refused the log-in).
[[nodiscard]] bool Verifica_Connessione(const QString& codice);

void Sconnetti();           // ends the session without asking
// The operations-log entry of a session's end (217, 32), against the installation in session and its customer.
void Scrivi_FineSessione();
// A session ended on the line (the carrier gone, the panel silent, the modem hung up) ends as one the PC
// ends: its entry in the operations log, the line reset, and the alarms it brought copied into the histories.
void Termina_Sessione();

// A panel message (code 26) during a session.
void Gestisci_MessaggioPannello(const QByteArray& messaggio);
// A panel message of type `tipo` (two characters) came: the window on screen is given back, the status panel
// says no transfer runs (text 217), and the panel-message window shows it.
void Mostra_MessaggioPannello(const QByteArray& tipo);

// Link reset: with no session up, stops the session timers, clears the session, puts the idle port settings
// back and shows that no session is up. Every step ignores its own failure. What the port receives during the
// reset's waits is left in the port and taken once the reset has ended: a panel that calls meanwhile is
// neither acknowledged into a session the reset then clears nor left in a framing the reset no longer speaks.
void Ripristina_Linea();
// A link reset is running (the receive event leaves the port's bytes where they are).
bool Ripristino_InCorso();

// Tells the layers above the line's state (NotizieLinea::statoLinea): the window on screen follows it.
void Aggiorna_StatoLinea();
