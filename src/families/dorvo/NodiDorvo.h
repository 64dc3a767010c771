#pragma once
// The node lists of the selected Dorvo installation: per bus line 1..3 the concentrators (nodes 0..15) and
// the keypads (nodes 16..23) of table `Nodo_IO`, in ascending node order, with their counts. Built by
// CatturaNodiDb; read by the whole-panel transfers and the bus-line windows. Entries at and above a count
// are not meaningful.

#include <QString>
#include <array>

struct NodiDorvoStato {
    std::array<std::array<qint16, 17>, 4> aConcSer{};  // [line][index], lines 1..3
    std::array<std::array<qint16, 9>, 4> aTastSer{};
    std::array<qint16, 5> aNumConc{};  // index = line
    std::array<qint16, 5> aNumTast{};
    void reset() { *this = NodiDorvoStato(); }
};
NodiDorvoStato& NodiDorvo();

// Rebuilds the lists from the installation database of `codice` (the selection when empty). A failure (no
// database, more rows in a range than its list holds) writes one error-log line "FrmAnImpianto.CatturaNodiDb"
// and leaves what was stored up to it. Returns false then.
bool CatturaNodiDb(const QString& codice = {});
