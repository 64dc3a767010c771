#pragma once
// Sector masks: bit i of a mask stands for sector i + 1 (up to 24 sectors, all of them 16777215). The windows
// show a set of sectors as a row of check boxes backed by the shared flags `aSettoriSel`, and in grids and
// printouts as the sector numbers joined by "-". Only the sectors of the current installation count: the
// sector count `intMaxSettori` of StatoArchivi() (a count outside 0..24 is taken as its nearest bound).

#include <QString>
#include <array>

inline constexpr qint32 kTuttiSettori = 16777215;

struct SettoriStato {
    // Element i is 1 when sector i + 1 is chosen, 0 when not; sectors use elements 0 to 23.
    std::array<qint16, 25> aSettoriSel{};
    void reset() { *this = SettoriStato(); }
};
SettoriStato& StatoSettori();

// The flags of the installation's sectors from the mask; flags from the sector count on keep their values.
void Vettore_Settori(const qint32& maschera);
// The mask of the flags of the installation's sectors.
qint32 Maschera_Settori();
// The numbers of the installation's sectors in the mask, ascending, each followed by "-" unless it is the
// last sector of the installation ("1-3-" with 8 sectors and mask 5; "1-3-8" with mask 133).
QString Testo_Settori(const qint32& maschera);
