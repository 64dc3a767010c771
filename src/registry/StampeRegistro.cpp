#include "registry/StampeRegistro.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "shell/FrmMsgBox.h"
#include "shell/SceltaStampa.h"
#include "shell/Navigazione.h"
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
                   const std::function<std::vector<PrintDocument>()>& componi, const QString& nome)
{
    struct Occupato {
        Occupato() { Imposta_Occupato(true); }
        ~Occupato() { Imposta_Occupato(false); }
    } occupato;
    const std::optional<platform::printer::PrintTarget> destinazione = Scegli_Stampante(finestra, nome);
    if (!destinazione) return false;
    bool fallita = false;
    bool stampati = false;
    try {
        const std::vector<PrintDocument> documenti = componi();
        stampati = !documenti.empty();
        fallita = !Stampa_Documenti(documenti, *destinazione, procedura);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        fallita = true;
    }
    // The operator chose a printer and waits for paper: a failure is told, not only logged.
    if (fallita) Mostra_MsgBox(1, Leggi_Dizionario(789));
    return stampati && !fallita;
}

}  // namespace registro
