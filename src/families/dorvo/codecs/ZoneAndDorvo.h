#pragma once
// AND groups of a Dorvo panel between table `Gruppi_And` (in group order) and the panel: frames of 32
// records of 7 bytes (group, then line, node and zone of zone A and of zone B): "DN_GRUPPO_32" /
// "DN_GRUPPO_64" and "UP_GRUPPO_32" / "UP_GRUPPO_64" (groups 33 to 64, "Dorvmaxim" only).

#include "codecs/structure/Codec.h"

// The 32 groups from the row of group `intPrimoGruppo` (1: from the first row).
RisultatoScarico DownZoneAnd(const ContestoCodec& c);
// The reply of "UP_GRUPPO_32", with that of "UP_GRUPPO_64" appended on "Dorvmaxim": exactly 224 or 448
// bytes. The group byte is not read; a zone-A line above the model's bus lines is stored as 0.
RisultatoCarico UpZoneAnd(const ContestoCodec& c, const QByteArray& risposta);
