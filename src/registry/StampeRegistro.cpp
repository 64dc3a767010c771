#include "registry/StampeRegistro.h"

#include "link/StatoLinea.h"
#include "shell/LogErrore.h"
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

bool Esegui_Stampa(QWidget* finestra, const QString& procedura,
                   const std::function<std::vector<PrintDocument>()>& componi)
{
    struct Occupato {
        Occupato() { Sessione().booOccupato = true; }
        ~Occupato() { Sessione().booOccupato = false; }
    } occupato;
    const auto destinazione = platform::printer::choosePrintTarget(finestra);
    if (!destinazione) return false;
    try {
        const std::vector<PrintDocument> documenti = componi();
        bool tutti = true;
        for (const PrintDocument& d : documenti) {
            if (platform::printer::print(d, *destinazione)) continue;
            tutti = false;
            Scrivi_LogErrore(procedura, 0, QStringLiteral("The printer refused the document"));
        }
        return tutti && !documenti.empty();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return false;
    }
}

}  // namespace registro
