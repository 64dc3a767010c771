#pragma once
// The payloads and replies of the Kest status window's commands: the zone-inclusion block "DN_ZONE" (the
// types and flag bytes of the ten zones), its read-back "UP_ZONE", the outputs of a status reply and the
// output number of "C_TEST_USCITE". Every value is seven-bit text: decimal pairs and nibble pairs.

#include <QByteArray>
#include <QString>
#include <array>

// "DN_ZONE": 40 characters from the first ten rows of `Zone` of installation `codice`; `incluse[k]` is the
// inclusion tick of zone k + 1 (clear: the zone goes out with bit 6 set). Throws on a database error.
QByteArray Payload_Zone(const QString& codice, const std::array<bool, 10>& incluse);
// "UP_ZONE" (40 characters): `Incluso`, `TempEscluso` and `StEscluso` of the first ten rows. Throws on a
// reply of another shape (nothing written) or a database error (nothing written).
void UpStatoZone(const QString& codice, const QByteArray& risposta);
// The outputs of a 98-character "UP_ST_IMPIANTO" reply into `Uscite.Stato`, nothing else. Throws as above.
void UpUscite(const QString& codice, const QByteArray& risposta);
// The output number 1..14 of "C_TEST_USCITE" as a nibble pair ("01" .. "0>").
QByteArray Payload_TestUscita(int uscita);
