#pragma once
// Sectors of a Dorvo panel between `Centrale`.`Max_Settori`, table `Settori` (k-th sector = k-th row in
// sector-number order) and the panel, in two frames of at most twelve sectors: "DN_SETTORI_01_12" /
// "DN_SETTORI_13_24" and "UP_SETTORI_01_12" / "UP_SETTORI_13_24". Each frame is the count byte and records of
// 19 bytes (number, mode, 0, 16-character name); the joined reply carries the second frame's count byte again.

#include "codecs/structure/Codec.h"

class StatoImpianto;  // common/StatoImpianto.h

struct [[nodiscard]] ScaricoSettori : RisultatoScarico {
    int intSettoriTrasf = 0;  // when ok: the sector count sent in the count byte
};
struct [[nodiscard]] RisultatoSettori : RisultatoCarico {
    int intSettoriTrasf = 0;  // when ok: the sector count of the reply, stored as `Max_Settori`
};

// The frame of `intPrimoSettore` (1 or 13). The count and the records both follow `Max_Settori`, which may
// not exceed the model's sectors (12, or 24 on "Dorvmaxim").
ScaricoSettori DownSettori(const ContestoCodec& c);
// The reply of the first frame, with that of the second appended when the count is above 12.
RisultatoSettori UpSettori(const ContestoCodec& c, const QByteArray& risposta);
// A stored reply's sector count becomes intMaxSettori (of `stato`, the installation the step works on) and
// intSettoriTrasf; a failed one changes nothing.
void Condividi_Settori(StatoImpianto& stato, const RisultatoSettori& r);
