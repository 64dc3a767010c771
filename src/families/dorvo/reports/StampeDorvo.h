#pragma once
// The keypad section of the Dorvo serial-line window, read from the installation database (never from the
// window, so unsaved edits are not printed); the line, node, zone and output sections are the report
// module's (reports/Stampe.h). The section logs its own failure under its name, says in the document that it
// is incomplete and stops, so the printout goes on with the next one.

#include <QString>

namespace platform::printer {
class PrintDocument;
}

// Sectors (among the installation's `settori`) and buzzer options of a keypad; nothing when it has no
// `Tastiere` row.
void Stampa_Tastiera(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo, int settori);
