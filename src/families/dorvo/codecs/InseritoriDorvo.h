#pragma once
// Inserters of one Dorvo bus line (nodes 24 to 31) between table `Inseritori` and the panel:
// "DN_NODO_INSE" (line, count, then per inserter node, 0 and the sector mask) and "UP_NODO_INSE" (line,
// count, then per inserter node, version, reserved byte and mask). The reply's records find their rows by
// node; a node without a row gets one, rows the reply does not list stay.

#include "codecs/structure/Codec.h"

// The inserters of the line `strSeriale`, in node order.
RisultatoScarico DownInseritori(const ContestoCodec& c);
// Stamps `UpInse1`..`UpInse3` for line 1..3.
RisultatoCarico UpInseritori(const ContestoCodec& c, const QByteArray& risposta);
