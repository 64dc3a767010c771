#pragma once
// The section title that every printout uses: an empty line, the title trimmed at column 17 in 14-point bold,
// back to 10-point regular, an empty line.

#include <QString>

namespace platform::printer {
class PrintDocument;
}

void Stampa_TitoloSezione(platform::printer::PrintDocument& doc, const QString& titolo);
