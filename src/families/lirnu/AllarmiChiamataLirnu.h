#pragma once
// What a Lirnu or Tuvio alarm call brings: its alarm message of records after the code byte 18 (two bytes each,
// three for a Tuvio), each mapped to its alarm code by the model's table.

#include "link/MessaggioAllarme.h"

#include <QByteArray>
#include <QString>

// Alarm code of one record. A record too short for the byte the mapping needs throws platform::PlatformError
// (5): the decoder stops there, and the alarm-call handler reports it.
int Codice_AllarmeLirnu(const QByteArray& record, bool tuvio);
// The alarms of a message, then a second's pause for each once they are stored.
AllarmiMessaggio Decodifica_AllarmiLirnu(const QByteArray& messaggio, bool tuvio);
// The same for a message of a call: a Tuvio when its installation's model in the registry says so.
AllarmiMessaggio Decodifica_AllarmiChiamataLirnu(const MessaggioAllarme& m);
