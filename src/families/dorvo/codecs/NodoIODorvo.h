#pragma once
// The identity reply of a Dorvo node ("UP_NODO_IO"): address, firmware version byte, number of inputs and of
// outputs. Stored in the node's `Nodo_IO` row; the counts become the record counts of the node's zone and
// output transfers, and for the central unit the version gives the firmware class. No stamp, no builder.

#include "codecs/structure/Codec.h"

#include <optional>

class StatoImpianto;  // common/StatoImpianto.h

struct [[nodiscard]] RisultatoNodoIO : RisultatoCarico {
    int intNumIngressi = 0;                   // when ok: byte 3 of the reply
    int intNumUscite = 0;                     // when ok: byte 4
    std::optional<int> intVersioneCentrale;   // when ok and the node is the central unit (line 0)
};

// The firmware class of a central unit's version byte: 1 for 0x15-0x16, 2 for 0x17, 3 for 0x20-0x50, else 0.
int Classe_VersioneCentrale(int v);

RisultatoNodoIO UpNodoIO(const ContestoCodec& c, const QByteArray& risposta);
// A stored reply's counts become intNumIngressi (of `stato`, the installation the step works on) and
// intNumUscite and, for the central unit, its class intVersioneCentrale; a failed one changes nothing.
void Condividi_NodoIO(StatoImpianto& stato, const RisultatoNodoIO& r);
