#pragma once
// What the installation-database helpers write and the windows and transfers read of an installation:
// its firmware flags, its sectors in use, and the node presence and fixed limits of a `Lirnu`/`Tuvio` one.
// A part of the installation's own object (common/StatoImpianto.h).

#include "common/ImpiantoScelto.h"

#include <QtGlobal>
#include <vector>

struct ArchiviStato {
    // Firmware (0 at start): generation class 0..3 of a `Dorvo` or `Pask` central unit; a `Lirnu`/`Tuvio`
    // version is stored (1) or not (0); that version begins with "1.2" (1) or not (0).
    qint16 intVersioneCentrale = 0;
    qint16 intVersioneNota = 0;
    qint16 intVersione12 = 0;

    // Node presence of a `Lirnu`/`Tuvio` installation: entry k-1 holds position k (1..n); true = fitted.
    std::vector<bool> aNodiPresenti;
    bool booPresenzaA = false;     // a position of line "A" is fitted
    bool booPresenzaB = false;     // a position of line "B" is fitted
    bool booPresenzaEsp = false;   // an expansion board is fitted (its zones travel)
    bool booPresenzaAEsp = false;  // an expansion board is fitted (its outputs travel)

    // Fixed limits of the family, set when such an installation is selected.
    qint16 intMaxSettori = 0;
    qint16 intNumIngressi = 0;
    qint16 intNumZoneBus = 0;
    qint16 intNumUsciteBus = 0;
    qint16 intNumZoneAus = 0;
    qint16 intNumEspansioni = 0;

    void reset() { *this = ArchiviStato(); }
};
// Of the installation of `stato`, or of `impianto` (the one a window, the session or a step took).
inline ArchiviStato& StatoArchivi(StatoImpianto& stato) { return stato.Parte<ArchiviStato>(); }
inline ArchiviStato& StatoArchivi(const ImpiantoScelto& impianto) { return StatoArchivi(Stato_Di(impianto)); }
