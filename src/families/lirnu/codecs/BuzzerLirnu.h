#pragma once
// The option byte of a Lirnu or Tuvio central unit between `Centrale` and the panel ("DN_BUZZER" /
// "UP_BUZZER"): bit 7 `Buzzer`, 6 `TipoChiave`, 4 `Masking`; Tuvio also bit 5 `ProgOrario`, 3 `Esclusione`,
// 2 `Blocco`, 1 `AbilBuzzer`, and a second byte 0.

#include "codecs/structure/Codec.h"

RisultatoScarico DownBuzzer(const ContestoCodec& c);
// Reads the first byte only; on Lirnu the Tuvio options keep their values. Stamps `UpCentrale`.
RisultatoCarico UpBuzzer(const ContestoCodec& c, const QByteArray& risposta);
