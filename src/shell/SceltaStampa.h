#pragma once
// Where a print command prints: the one road to the print dialog (or the PDF file chooser) for every window,
// and the one road from there to the printer, which says where a file went.

#include "platform/printer/PrintDocument.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

// Asks where to print, as platform::printer::choosePrintTarget does (empty when the operator cancels), inside a
// wait the navigation counts: the dialog serves the message loop, and a window left meanwhile is freed only
// once the handler that asked has returned. `nome`: the name a print file is proposed under.
std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome = {});

// Prints the documents, in order, where Scegli_Stampante said. A document the printer refuses is written to
// the error log as `procedura`, and the others are printed all the same. Printed to a file without a refusal,
// the status panel names the file (Testo_StampaSuFile), so that the operator finds it. True when every
// document was printed.
bool Stampa_Documenti(const std::vector<platform::printer::PrintDocument>& documenti,
                      const platform::printer::PrintTarget& destinazione, const QString& procedura);
// "Print - File: <path>", what the status panel says after a print to a file.
QString Testo_StampaSuFile(const QString& percorso);
