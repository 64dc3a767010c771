/*
 * Prints the sectors and buzzer options of one keypad into a document. The record comes from
 * Carica_TastieraDorvo, and the load and the writes run inside Sezione, so an exception from any
 * of them ends in the log and in a note in the document.
 */
#include "families/dorvo/reports/StampeDorvo.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/stores/RecordDorvo.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "reports/Stampe.h"
#include "shell/Settori.h"

#include <functional>

using platform::printer::PrintDocument;

namespace {

using testo_dizionario::T;

// The value starts two columns after the colon: with duePunti at 10, it starts at 12.
void Riga(PrintDocument& doc, const QString& etichetta, int duePunti, const QString& valore)
{
    doc.text(etichetta);
    doc.tab(duePunti);
    doc.text(QStringLiteral(":"));
    doc.tab(duePunti + 2);
    doc.text(valore);
    doc.endLine();
}

// A section: its failure is logged under its name and ends it, never the printout; the reader is told.
void Sezione(PrintDocument& doc, const char* nome, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QLatin1String(nome), e);
        stampe::Stampa_SezioneIncompleta(doc);
    }
}

}  // namespace

void Stampa_Tastiera(PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo, int settori)
{
    Sezione(doc, "FrmSeriale.StampaTastiere", [&] {
        const auto t = Carica_TastieraDorvo(strCodiceImp, linea, nodo);
        if (!t) return;
        Riga(doc, T(271), 10, Testo_Settori(t->settori, settori));
        // Bits 0, 1 and 2 of buzzer each choose between two texts: a value of 5 gives 314, 313 and
        // 619, the last on its own line under the values.
        Riga(doc, T(311), 10,
             T(t->buzzer & 1 ? 314 : 315) + QLatin1Char(' ') + T(t->buzzer & 2 ? 312 : 313) + QLatin1Char(' '));
        doc.tab(12);
        doc.text(T(t->buzzer & 4 ? 619 : 620));
        doc.endLine();
    });
}
