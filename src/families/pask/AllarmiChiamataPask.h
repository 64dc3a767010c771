#pragma once
// What a wireless alarm call brings: its alarm message of 14-byte records after the code byte 18, each stored
// under its panel's own event code (byte 1).

#include <QByteArray>

// The alarm type (`DESC_ALARM`.`Allarme`) a wireless record reads as in the list. The record keeps the
// panel's own event code, whose numbers mean other types there: the type filter and the manual-handling
// choice go by this. `fase` -1: any phase.
struct TipoEventoPask {
    int evento;
    int fase;
    int tipo;
};
extern const TipoEventoPask kTipiEventoPask[16];
// The type of a stored record (event code byte 1, phase byte 2); 0 when it reads as none of the types.
int Tipo_AllarmePask(const QByteArray& record);
// The alarms of a message, stored by Memorizza_Allarmi (link/Allarmi.h); true when one needs manual handling.
bool Decodifica_AllarmiPask(const QByteArray& messaggio);
