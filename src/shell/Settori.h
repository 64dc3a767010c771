#pragma once
// Sector masks: bit i of a mask stands for sector i + 1 (up to 24 sectors, all of them 16777215). The windows
// show a set of sectors as a row of check boxes backed by flags they hold (`FlagSettori`), and in grids and
// printouts as the sector numbers joined by "-". Only the sectors of the installation worked on count: its
// sector count, which the caller gives (`Numero_Settori` of its object; a count outside 0..24 is taken as its
// nearest bound).

#include <QString>
#include <array>

class StatoImpianto;

inline constexpr qint32 kTuttiSettori = 16777215;

// Element i is 1 when sector i + 1 is chosen, 0 when not; sectors use elements 0 to 23.
using FlagSettori = std::array<qint16, 25>;

// The sector count of the installation of `stato` (`intMaxSettori` of its StatoArchivi), 0 to 24.
int Numero_Settori(StatoImpianto& stato);

// The flags of the installation's `settori` sectors from the mask; flags from the sector count on keep their
// values.
void Vettore_Settori(FlagSettori& flag, const qint32& maschera, int settori);
// The mask of the flags of the installation's `settori` sectors.
qint32 Maschera_Settori(const FlagSettori& flag, int settori);
// The numbers of the installation's sectors in the mask, ascending, each followed by "-" unless it is the
// last sector of the installation ("1-3-" with 8 sectors and mask 5; "1-3-8" with mask 133).
QString Testo_Settori(const qint32& maschera, int settori);
