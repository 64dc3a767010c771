#pragma once
// The installation card's bus-node lists: per bus line 1..3 the concentrators (nodes 0..15) and the keypads
// (nodes 16..23) of table `Nodo_IO`, in ascending node order, with their counts. Built by the card's capture
// CatturaNodiDb when the card shows an installation whose family asks for it (the descriptor's
// `catturaNodi`, `catturaNodiNuovo`); read by the families whose transfers and bus-line windows visit the
// nodes. Entries at and above a count are not meaningful. A part of the installation's object.

#include "common/StatoImpianto.h"

#include <QString>

#include <array>

struct NodiSchedaStato {
    std::array<std::array<qint16, 17>, 4> aConcSer{};  // [line][index], lines 1..3
    std::array<std::array<qint16, 9>, 4> aTastSer{};
    std::array<qint16, 5> aNumConc{};  // index = line
    std::array<qint16, 5> aNumTast{};
    void reset() { *this = NodiSchedaStato(); }
};
inline NodiSchedaStato& NodiScheda(StatoImpianto& stato) { return stato.Parte<NodiSchedaStato>(); }

// Rebuilds the lists from the installation database of `codice`, in its object: the one the window or the step
// that asks holds (a caller that reads them after holds it across). A failure (no database, more rows in a range
// than its list holds) writes one error-log line "FrmAnImpianto.CatturaNodiDb" and leaves what was stored up
// to it. Returns false then.
bool CatturaNodiDb(const QString& codice);
