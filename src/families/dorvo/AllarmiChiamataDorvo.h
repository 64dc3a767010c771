#pragma once
// What a Dorvo alarm call brings: its alarm message of 22-byte records after the code byte 18, each mapped to
// its alarm code; every stored alarm also goes to the 3D viewer's alarm files.

#include "link/MessaggioAllarme.h"

#include <QByteArray>

// Alarm code of one record. A record too short for the byte the mapping needs throws platform::PlatformError
// (5): the decoder stops there, and the alarm-call handler reports it.
int Codice_AllarmeDorvo(const QByteArray& record);
// The alarms of a message, then a second's pause for each once they are stored.
AllarmiMessaggio Decodifica_AllarmiDorvo(const QByteArray& messaggio);
