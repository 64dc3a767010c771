#pragma once
// What a wireless alarm call brings: its alarm message of 14-byte records after the code byte 18, each stored
// under its panel's own event code (byte 1).

#include "link/MessaggioAllarme.h"
#include "storage/TipiAllarme.h"

#include <QByteArray>

// The wireless types by event (kTipiEventoPask) are the archive's, which indexes them (storage/TipiAllarme.h).
// The type of a stored record (event code byte 1, phase byte 2); 0 when it reads as none of the types.
int Tipo_AllarmePask(const QByteArray& record);
// The alarms of a message (whole records only); no pause.
AllarmiMessaggio Decodifica_AllarmiPask(const QByteArray& messaggio);
