#pragma once
// Times and counters of a Lirnu or Tuvio panel ("DN_TEMPICICLI" / "UP_TEMPICICLI"): byte 1 the alarm time
// (high nibble) and the entry time of the first sector (low nibble: tens of seconds on Lirnu, a code of the
// entry-time table on Tuvio), byte 2 the alarm counter (with two options of `TimeOutRete` in bits 7 and 6
// on Lirnu with known firmware), byte 3 the time-out (Tuvio, and Lirnu with known firmware).

#include "codecs/structure/Codec.h"

// The entry-time code of Tuvio for a time in seconds (0 for a time not in the table), and back (0 above 9).
int Codice_Entrata_Tuvio(qint64 secondi);
int Secondi_Entrata_Tuvio(int codice);

RisultatoScarico DownTempiContegLirnu(const ContestoCodec& c);
// Writes the entry time into every sector row of the model (3 sectors, 8 on Tuvio). Stamps `UpTempCicl`.
RisultatoCarico UpTempiContegLirnu(const ContestoCodec& c, const QByteArray& risposta);
