#pragma once
// Zones of one Dorvo bus node (the central unit or a concentrator) between table `Zone` and the panel:
// "DN_ZONEGLO" / "UP_ZONEGLO", addressed by the parameter byte line x 16 + node. N records of 25 bytes (zone,
// type, two attribute bytes, FF, 00, sector mask, 16-character description); the reply starts with the node
// address. N is `intNumIngressi`. The rows of the node are taken in zone order.

#include "codecs/structure/Codec.h"

RisultatoScarico DownIngressi(const ContestoCodec& c);
// Stamps `UpZone` for the central unit (line "0"), `UpConc1`..`UpConc3` for a concentrator of line 1..3.
RisultatoCarico UpIngressi(const ContestoCodec& c, const QByteArray& risposta);
