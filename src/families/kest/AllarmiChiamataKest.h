#pragma once
// What a Kest alarm call brings: its alarm message (three-byte records with actions among them), the status
// text each of its alarms stores, and the status upload that follows the store.

#include "link/MessaggioAllarme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The alarms of a message, and its actions as steps after their store, in record order: the notice, the 3-s
// pause and the log entry of alarm 57, the panel-message window, the box of text 832 (once for the message).
// A record too short for its code ends the decoding there (AllarmiMessaggio::errore).
AllarmiMessaggio Decodifica_AllarmiKest(const MessaggioAllarme& m);

// The Kest status text of an installation's database: the zones in alarm or tamper ("Z3-Z12-"), or for
// alarms 16 and 17 the arming state. Throws platform::PlatformError.
QString Testo_StatoKest(const QString& codiceImp, int codiceAllarme);
// What the alarms of a message of installation `codiceImp` store (RegoleLinea::infoAllarmi): that text. An
// installation whose database cannot be read gives them none, with one error-log line that says why, and
// `mancanze` takes text 393 (the programming could not be read).
std::function<QVariant(const AllarmeRicevuto&)> Info_AllarmiKest(const QString& codiceImp, QStringList& mancanze);

// The status upload of message `m`'s accepted alarm call ("UP_ST_IMPIANTO", 35 s), while its session is up
// (`inSessione`), stored into the installation's database; true when it was. No answer or a refusal shows
// text 218 with the step's name; a status not read (also when the session ended before the message's turn)
// is written to the error log and the operations log, under the message's installation and customer, and goes
// into `mancanze`; one that could not be stored (a full disk, a reply it cannot take) goes there as text 1073.
bool Carica_StatoChiamataKest(const MessaggioAllarme& m, bool inSessione, QStringList& mancanze);
