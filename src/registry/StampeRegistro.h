#pragma once
// The frame of the registry's print commands and the line helpers of their printouts.

#include "platform/printer/PrintDocument.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace registro {

// The section title of the printed lists: an empty line, the trimmed title at column 17 in 14 points bold,
// back to 10 points regular, an empty line.
void StampaTitolo(platform::printer::PrintDocument& doc, const QString& titolo);
// A labelled line: the label from column 1, ":" at `colonnaDuePunti`, the value at `colonnaValore`; the
// line ends.
void Riga_Etichetta(platform::printer::PrintDocument& doc, const QString& etichetta, int colonnaDuePunti,
                    int colonnaValore, const QString& valore);

// Runs one print command: sets booOccupato, asks where to print (the print dialog; cancelling it prints
// nothing and logs nothing), builds the documents with `componi` and prints each; booOccupato is cleared on
// every path, failures included. A failure (an exception of `componi`, a printer that refuses) is written
// to the error log as `procedura` and told to the operator (text 789). `componi` returns no document when
// there is nothing to print. Returns true when every document was printed. `nome`: the name a print file is
// proposed under (empty: the window's caption). Printed through Stampa_Documenti, which names a file it
// printed to.
bool Esegui_Stampa(QWidget* finestra, const QString& procedura,
                   const std::function<std::vector<platform::printer::PrintDocument>()>& componi,
                   const QString& nome = {});

}  // namespace registro
