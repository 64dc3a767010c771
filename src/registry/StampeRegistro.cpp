#include "registry/StampeRegistro.h"

#include "shell/TitoliStampa.h"

using platform::printer::PrintDocument;

namespace registro {

void StampaTitolo(PrintDocument& doc, const QString& titolo) { Stampa_TitoloSezione(doc, titolo); }

void Riga_Etichetta(PrintDocument& doc, const QString& etichetta, int colonnaDuePunti, int colonnaValore,
                    const QString& valore)
{
    doc.text(etichetta);
    doc.tab(colonnaDuePunti);
    doc.text(QStringLiteral(":"));
    doc.tab(colonnaValore);
    if (!valore.isEmpty()) doc.text(valore);
    doc.endLine();
}

}  // namespace registro
