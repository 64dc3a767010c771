#pragma once
// The operator printouts: the operator card as shown on screen, and the list of every operator. Both are
// built as documents of lines (tab columns of average character widths) and printed afterwards.

#include <QString>
#include <QStringList>

namespace platform::printer { class PrintDocument; }

// The card's content as the printout reads it from the card's controls.
struct SchedaOperatoreStampa {
    QString nome, indirizzo, telefono, livello;
    bool abilitato = false;
    bool tutte = false;       // every Dorvo installation
    QStringList centrali;     // the selected installations, in list order
};

void Componi_SchedaOperatore(platform::printer::PrintDocument& doc, const SchedaOperatoreStampa& scheda);

// Every operator of the registry in name order (the placeholder row left out); the assigned installation
// codes of those who do not have them all only when `conCentrali` (the printer has level 1). Throws
// platform::PlatformError when the registry cannot be read.
void Componi_ElencoOperatori(platform::printer::PrintDocument& doc, bool conCentrali);
