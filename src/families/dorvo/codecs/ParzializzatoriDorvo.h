#pragma once
// Partialisers of one Dorvo bus line (nodes 32 to 35) between table `Parzializzatori` and the panel:
// "DN_NODO_PARZ" (line, count, then per partialiser node, associated inserter, type, 0, 0 and the sector
// mask) and "UP_NODO_PARZ" (line, count, then per partialiser node, version, inserter, type, two reserved
// bytes and mask). Records find their rows by node, as for the inserters.

#include "codecs/structure/Codec.h"

RisultatoScarico DownParzializzatori(const ContestoCodec& c);
// Stamps `UpParz1`..`UpParz3` for line 1..3.
RisultatoCarico UpParzializzatori(const ContestoCodec& c, const QByteArray& risposta);
