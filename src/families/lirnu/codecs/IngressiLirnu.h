#pragma once
// Zones of one board of a Lirnu or Tuvio panel between table `Zone` and the panel ("DN_ZONEGLO" /
// "UP_ZONEGLO"), followed by the auxiliary-zone byte of table `ZoAusil` and, on "Lirna", the connection type
// of `Centrale`. Lirnu carries the zones as seven bit planes (bit k-1 is zone k): the option bits of a type-0
// zone or the type of any other, "type is 0", and sectors 1 to 3. Tuvio carries per zone an attribute byte
// and a sector byte. The rows of a board are taken in zone order, the auxiliary zones in address order. The
// reply handed to the parser is without the header byte that follows the code byte.

#include "codecs/structure/Codec.h"

// Zones of the board: 4 on the "Lirna" central unit, else 8.
int Ingressi_Scheda_Lirnu(const QString& strTipoCentrale, const QString& indirizzo);

RisultatoScarico DownIngrLirnu(const ContestoCodec& c);
// Writes the auxiliary zones only for an expansion board "1".."4". Stamps `UpZone` for the central unit,
// `UpConc1` for the other boards.
RisultatoCarico UpIngrLirnu(const ContestoCodec& c, const QByteArray& risposta);
