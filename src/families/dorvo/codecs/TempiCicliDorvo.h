#pragma once
// Times and cycles of a Dorvo panel: per sector the alarm durations and the entry and exit times (table
// `Settori`, in sector-number order), then the patrol settings, the alarm cycles and the reset mode of
// `Centrale`: "DN_TEMPICICLI" / "UP_TEMPICICLI", 5N + 10 bytes for N sectors. The general alarm duration
// travels in tens of seconds.

#include "codecs/structure/Codec.h"

// N is the sector count the sectors window saves (`Centrale`.`Max_Settori`).
RisultatoScarico DownTempiCicli(const ContestoCodec& c);
// Writes the first N sector rows and `Centrale`; `Max_Settori` is not touched.
RisultatoCarico UpTempiCicli(const ContestoCodec& c, const QByteArray& risposta);
