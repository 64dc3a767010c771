#pragma once
// What a Lirnu or Tuvio alarm call brings: its alarm message of records after the code byte 18 (two bytes each,
// three for a Tuvio), each mapped to its alarm code by the model's table.

#include <QByteArray>
#include <QString>

// Alarm code of one record. A record too short for the byte the mapping needs throws platform::PlatformError
// (5): the decoder stops there, and the alarm-call handler reports it.
int Codice_AllarmeLirnu(const QByteArray& record, bool tuvio);
// The alarms of a message, stored by Memorizza_Allarmi (link/Allarmi.h), a second's pause for each; true when
// one needs manual handling.
bool Decodifica_AllarmiLirnu(const QByteArray& messaggio, bool tuvio);
// The same for a call of installation `codice`: a Tuvio when its database says so.
bool Decodifica_AllarmiChiamataLirnu(const QByteArray& messaggio, const QString& codice);
