#pragma once
// One keypad of a Dorvo bus line (node 16 to 23) between table `Tastiere` and the panel: "DN_TASTIERA"
// (line, node, buzzer options, 0, sector mask) and "UP_TASTIERA" (line, node, version, options, reserved
// byte, mask). The row is found by `Num_Seriale` and `Num_Nodo`.

#include "codecs/structure/Codec.h"

// The keypad at line `strSeriale`, node `intNodo`.
RisultatoScarico DownTastiere(const ContestoCodec& c);
// Adds the row when the keypad has none. Stamps `UpTastiere1`..`UpTastiere3` for line 1..3 (the line's
// stamp, so every keypad of the line overwrites it).
RisultatoCarico UpTastiere(const ContestoCodec& c, const QByteArray& risposta);
