#include "registry/StampeRegistro.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "shell/FrmMsgBox.h"
#include "shell/SceltaStampa.h"
#include "shell/Navigazione.h"
#include "shell/TitoliStampa.h"

#include <QDir>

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

QString Testo_StampaSuFile(const QString& percorso)
{
    return Leggi_Dizionario(235).trimmed() + QStringLiteral(" - ") + Leggi_Dizionario(88).trimmed() +
           QStringLiteral(": ") + QDir::toNativeSeparators(percorso);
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
        for (const PrintDocument& d : documenti) {
            if (platform::printer::print(d, *destinazione)) continue;
            fallita = true;
            Scrivi_LogErrore(procedura, 0, QStringLiteral("The printer refused the document"));
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        fallita = true;
    }
    // The operator chose a printer and waits for paper: a failure is told, not only logged.
    if (fallita) Mostra_MsgBox(1, Leggi_Dizionario(789));
    // Without a printer the report went to a file: where, so that the operator finds it.
    else if (stampati && destinazione->printerName.isEmpty())
        Scrivi_Messaggio(Testo_StampaSuFile(destinazione->pdfPath), kColoreOk);
    return stampati && !fallita;
}

}  // namespace registro
