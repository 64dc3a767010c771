#pragma once
// Outputs of one Dorvo bus node between table `Uscite` and the panel: "DN_USCITEDORVO" / "UP_USCITEDORVO",
// addressed like the zones. N records of 7 bytes (output, type, attribute byte, 00, sector mask); the reply
// starts with the node address. N is `intNumUscite`. The rows of the node are taken in output order.

#include "codecs/structure/Codec.h"

RisultatoScarico DownOutput(const ContestoCodec& c);
// Writes `DTMF_On`, `DTMF_Off` and `ZonaAssociata` as 0 in every row it stores. Stamps `UpUscite` for the
// central unit, `UpConc1`..`UpConc3` (shared with the zones) for a concentrator.
RisultatoCarico UpOutput(const ContestoCodec& c, const QByteArray& risposta);
