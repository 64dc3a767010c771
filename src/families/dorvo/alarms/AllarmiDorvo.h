#pragma once
// The detail text of a stored `Dorvo` alarm (the record of 22 bytes kept in `Allarmi`.`Info`): the device
// with its zone and the zone's description, then the event's own words, sector list and key holder; and the
// sector states of the alarm detail. Everything the decoding looks up comes from the alarm's own
// installation (`dati`); the sector lists cover that installation's sectors.

#include "alarms/ListaAllarmi.h"

#include <QByteArray>
#include <QString>
#include <array>

struct DatiImpianto;

namespace allarmi {

// Device part, a blank, event part, each trimmed. Never fails: what a short record lacks is left out.
QString Elabora_Stringa(const QByteArray& info, const DatiImpianto& dati);
// The role, a blank, the holder of key `indice`, a blank (empty when the keys could not be read).
QString Scrivi_Operatore(qint64 indice, qint64 flags, const DatiImpianto& dati);
// Record positions from 1: code(low) + 256 × (code(high) AND 3); -1 when either is missing.
int Calcola_IndiceChiave(const QByteArray& info, int alta, int bassa);
// The numbers of the sectors 1..maxSettori set in the mask, each followed by "-" but the last sector.
QString LabelSetAll(qint32 mascheraSettori, int maxSettori);
// Flag i set when bit i of the mask is, for the first maxSettori sectors.
std::array<bool, 24> Vettore_SettoriAll(qint32 mascheraSettori, int maxSettori);

// The 24-bit sector mask of positions 18 (high byte), 19 and 20; a missing position counts as 0.
qint32 Maschera_SettoriDorvo(const QByteArray& info);

// The sector boxes of a `Dorvo` alarm by its record and its installation's sectors (`Settori` in table
// order names sector k + 1 by row k).
SettoriDettaglio Settori_Attivati(const QByteArray& info, const DatiImpianto& dati);

}  // namespace allarmi
