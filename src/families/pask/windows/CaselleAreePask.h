#pragma once
// The area boxes of the wireless windows' panels (the expansion devices' and the central unit's inputs and
// outputs, the security settings): the all-areas box and the eight area boxes, with the rules they share.
// The areas in use are the panel's (intMaxSettori), those shown the card's limit (intLimSettori), at most 8:
// those of `stato`, the window's installation.

#include <QString>
#include <array>

class QCheckBox;
class StatoImpianto;

using CaselleAree = std::array<QCheckBox*, 8>;

// The boxes cleared and disabled, the first intLimSettori visible; with `mostra` the string `settori` (the all
// mark, then an area a character) shown on the areas in use, which are enabled with the all box.
void Mostra_AreePask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree, bool mostra, const QString& settori);
// intLimSettori + 1 characters: the all mark, then the areas in use.
QString Testo_AreePask(StatoImpianto& stato, const QCheckBox* tutte, const CaselleAree& aree);
// The all box cannot be cleared: a click ticks it and every area in use.
void Clic_TutteAreePask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree);
// Unticking the last area ticks them all; the all box follows whether every area is ticked.
void Clic_AreaPask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree);
