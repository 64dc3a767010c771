#pragma once
// The frame of the registry's print commands and the line helpers of their printouts.

#include "platform/printer/PrintDocument.h"
#include "shell/SceltaStampa.h"

#include <QString>

namespace registro {

// The section title of the printed lists: an empty line, the trimmed title at column 17 in 14 points bold,
// back to 10 points regular, an empty line.
void StampaTitolo(platform::printer::PrintDocument& doc, const QString& titolo);
// A labelled line: the label from column 1, ":" at `colonnaDuePunti`, the value at `colonnaValore`; the
// line ends.
void Riga_Etichetta(platform::printer::PrintDocument& doc, const QString& etichetta, int colonnaDuePunti,
                    int colonnaValore, const QString& valore);

// The print command of every window (shell/SceltaStampa.h).
using ::Esegui_Stampa;

}  // namespace registro
