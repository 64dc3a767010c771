#pragma once
// What a Kest alarm call brings: its alarm message (three-byte records with actions among them), the status
// text each of its alarms stores, and the status upload that comes first.

#include <QByteArray>
#include <QString>

// The alarms of a message, stored by Memorizza_Allarmi (link/Allarmi.h); true when one needs manual handling.
// An unknown code shows the box of text 832 once for the message and stores nothing for it. Throws
// platform::PlatformError on a record too short for its code.
bool Decodifica_AllarmiKest(const QByteArray& messaggio);

// The Kest status text of an installation's database: the zones in alarm or tamper ("Z3-Z12-"), or for
// alarms 16 and 17 the arming state. Throws platform::PlatformError.
QString Testo_StatoKest(const QString& codiceImp, int codiceAllarme);

// The status upload of an accepted alarm call ("UP_ST_IMPIANTO", 35 s), stored into the installation's
// database; no answer or a refusal shows text 218 with the step's name, and the alarms are decoded all the same.
void Carica_StatoChiamataKest(const QString& codice);
