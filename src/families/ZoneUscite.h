#pragma once
// The zone and output records that the `Dorvo` and the `Lirnu`/`Tuvio` programming windows share. Each family's
// coding of the fields (type texts, attribute bits, what a type enables) sits beside its windows; the records
// carry no widget so grids, editors, saves and tests all work on the same values.

#include <QString>
#include <QtGlobal>

struct ZonaRec {
    QString Indirizzo;          // "0" the central unit; "1".."4", "A", "B" on the bus
    QString Zona;               // "1".."8" within its unit; never written back
    qint16 TipoIngresso = 0;
    qint32 Settori = 0;         // bit i = sector i + 1
    quint8 Prog = 0;            // ATTR_* bits
    QString Descrizione;        // always 16 characters
    bool Presente = false;
    // Added for the Dorvo windows: the attribute and auxiliary bytes of a Dorvo zone (RecordDorvo.h).
    quint8 Stato_Compl = 0;
    quint8 Stato_Aus = 0;
};

struct UscitaRec {
    QString Indirizzo;
    QString Num_Uscita;         // "1" is the unit's first output; never written back
    qint16 Tipo = 0;            // type word
    qint16 Tipo1 = 0;           // "Tuvio": the output's sectors
    QString Descrizione;
    quint8 Prog = 0;
    qint32 Settori = 0;         // carried unchanged
    bool Presente = false;
    // Added for the Dorvo windows: the remote on and off codes and the associated zone, carried unchanged
    // unless a Dorvo editor sets the codes.
    qint16 DTMF_On = 0;
    qint16 DTMF_Off = 0;
    qint16 ZonaAssociata = 0;
};
