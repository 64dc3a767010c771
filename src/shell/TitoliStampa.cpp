#include "shell/TitoliStampa.h"

#include "platform/printer/PrintDocument.h"

void Stampa_TitoloSezione(platform::printer::PrintDocument& doc, const QString& titolo)
{
    // A title at a page's foot goes to the next page with the section it names.
    doc.keepWithNext(true);
    doc.endLine();
    doc.setFontSize(14);
    doc.setBold(true);
    doc.tab(17);
    doc.text(titolo.trimmed());
    doc.endLine();
    doc.setFontSize(10);
    doc.setBold(false);
    doc.endLine();
    doc.keepWithNext(false);
}
