#pragma once
// The whole programming block of a Kest panel ("DN_KEST" / "UP_KEST"): 80 ASCII characters, every value in
// two characters of codes 48 to 63, as a decimal pair ("07") or a nibble pair (48 + high nibble, 48 + low
// nibble). Inserter types (table `Inseritori`, four rows), buzzer and zone delay (`Centrale`), the ten
// outputs by their `Sigla` (`Uscite`), the types and flag bytes of the ten zones (`Zone`, in zone order), the
// two AND pairs, the alarm time and masking (`Centrale`).

#include "codecs/structure/Codec.h"
#include "codecs/structure/CodecFrame.h"

// The block's two codings (see the frame codings).
using codec::frame::Coppia_Decimale;
using codec::frame::Coppia_Nibble;

RisultatoScarico DownCentrale(const ContestoCodec& c);
// Stamps `UpCentrale`.
RisultatoCarico UpCentrale(const ContestoCodec& c, const QByteArray& risposta);
