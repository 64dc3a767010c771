#pragma once
// Inserters of a Lirnu or Tuvio panel between table `Inseritori` (in row order: the k-th row is inserter k)
// and the panel ("DN_NODO_INSE" / "UP_NODO_INSE" with parameter byte 0). Lirnu: the four inserters' 3-sector
// masks, two to a byte (bits 2-0 and 6-4). Tuvio: three 8-sector masks (`Settori1`..`Settori3`) per row, for
// every row of the table.

#include "codecs/structure/Codec.h"

RisultatoScarico DownInsLirnu(const ContestoCodec& c);
// Lirnu writes inserters 1 to 4; Tuvio every row. Stamps `UpInse1`.
RisultatoCarico UpInsLirnu(const ContestoCodec& c, const QByteArray& risposta);
