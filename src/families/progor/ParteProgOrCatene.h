#pragma once
// What a family gives the time programming of week and job chains (FrmProgOrCatene): the counts of its
// panels, its chain names, what its jobs name (outputs and areas), which of the programme's parts its panels
// have and how its transfers move and end. The descriptor names it (`progOr`) for the families whose entry 9
// opens the window.

#include "common/ImpiantoScelto.h"

#include <QString>
#include <QStringList>
#include <functional>

// The outputs and areas a job of the installation may name, as the window lists them.
struct ListeProgOrCatene {
    QStringList codiciUscite;  // the output codes, entry by entry
    QStringList uscite;        // their captions
    QStringList aree;          // the area names (blank: the area by its number); none where jobs take a mask
    bool lette = true;         // false: a list could not be read, so Save and the download stay off
};

struct ParteProgOrCatene {
    // `catene` chains of `jobCatena` jobs, `jobTutti` in all.
    qint16 catene = 3, jobCatena = 8, jobTutti = 24;
    // The name of chain 0, 1, ... (as many as `catene`).
    std::function<QStringList()> nomiCatene;
    // The time-programme switch and the pre-warning, stored in the central unit and carried by the block.
    bool interruttori = false;
    // An area job names its areas by a mask of eight boxes, not by an entry of the area list.
    bool areeMaschera = false;
    // The print menu prints the programme as the window holds it.
    bool stampa = false;
    // The transfers move the week and then each chain in a block of its own, not one block in pieces.
    bool perCatena = false;
    std::function<ListeProgOrCatene(const ImpiantoScelto& impianto)> liste;
    // After every transfer the window ran for `impianto` (its status poll): `scaricato` for a download that
    // went through.
    std::function<void(const ImpiantoScelto& impianto, bool scaricato)> fine;
};
