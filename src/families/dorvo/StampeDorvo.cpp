/*
 * Prints sections of a panel's stored configuration as tabbed lines of text, with labels looked up
 * by number in the dictionary. Each public function runs its body through Sezione, opens or loads
 * its own data by installation code, line and node, and writes straight to the document it is
 * given, so the order of calls is the order on paper. What a section wrote before it failed or
 * found no row stays on the document.
 */
#include "families/dorvo/StampeDorvo.h"

#include "families/dorvo/RecordDorvo.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

#include <functional>

using platform::db::Database;
using platform::db::OpenMode;
using platform::printer::PrintDocument;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// The value starts two columns after the colon: with duePunti 10 the colon stands at 10 and the
// value at 12.
void Riga(PrintDocument& doc, const QString& etichetta, int duePunti, const QString& valore)
{
    doc.text(etichetta);
    doc.tab(duePunti);
    doc.text(QStringLiteral(":"));
    doc.tab(duePunti + 2);
    doc.text(valore);
    doc.endLine();
}

// A section: its failure is logged under its name and ends it, never the printout.
void Sezione(const char* nome, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QLatin1String(nome), e);
    }
}

}  // namespace

void Stampa_ConfSeriale(PrintDocument& doc, const QString& strCodiceImp, int linea)
{
    Sezione("Stampe.Conf_Seriale", [&] {
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        auto rs = db.openTable(QStringLiteral("Configurazione"), QStringLiteral("Seriale = ?"), {linea});
        // Tested before the first text, so a line without a row leaves no title behind.
        if (rs.eof()) return;
        doc.text(T(618) + QLatin1Char(' ') + QString::number(linea));
        doc.endLine();
        doc.endLine();
        doc.text(T(639));
        doc.tab(28);
        doc.text(T(36));
        doc.endLine();
        // Each dictionary label stands beside the column that holds its count. The cuts keep the
        // long labels short of the colon at column 26: two halves of at most 8 characters and a
        // dash make 17.
        const struct { QString etichetta; const char* campo; } kConteggi[] = {
            {T(554), "Tastiere"}, {T(190), "Lettori"}, {T(555), "Parzializzatori"}, {T(556), "Concentratori"},
            {T(557), "Sinottici"}, {T(558).left(8) + QLatin1Char('-') + T(559).left(8), "Duplicatori"},
            {T(562), "RS232"}, {T(561), "Bus"}, {T(563).left(25), "InterfS/I"}};
        for (const auto& c : kConteggi) {
            doc.text(c.etichetta);
            doc.tab(26);
            doc.text(QStringLiteral(":"));
            doc.tab(28);
            doc.text(rs.text(QLatin1String(c.campo)));
            doc.endLine();
        }
    });
}

void Stampa_NodoIO(PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo)
{
    Sezione("Stampe.Nodo_IO", [&] {
        doc.text(T(682));
        doc.tab(10);
        doc.text(T(5));
        // Nodes above 15 get no headings for inputs and outputs. The heading is printed before the
        // database is opened, so it appears even when the node has no row.
        if (nodo <= 15) {
            doc.tab(24);
            doc.text(T(82));
            doc.tab(35);
            doc.text(T(87));
        }
        doc.endLine();
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
        if (rs.eof()) return;
        const QString indice = QStringLiteral("%1").arg(nodo <= 15 ? nodo : nodo - 16, 2, 10, QLatin1Char('0'));
        doc.text((linea == 0 || nodo <= 15 ? (linea == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) : QStringLiteral("KP")) +
                 QString::number(linea) + indice);
        doc.tab(13);
        doc.text(rs.text(QStringLiteral("Versione")).trimmed());
        // A null input count leaves out the output count too.
        if (!rs.field(QStringLiteral("Num_Ingressi")).isNull()) {
            doc.tab(26);
            doc.text(rs.text(QStringLiteral("Num_Ingressi")));
            doc.tab(36);
            doc.text(rs.text(QStringLiteral("Num_Uscite")));
        }
        doc.endLine();
    });
}

void Stampa_Ingressi(PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo)
{
    Sezione("Stampe.StampaIngressi", [&] {
        const NodoDorvo n = Carica_NodoDorvo(strCodiceImp, linea, nodo);
        for (const ZonaRec& z : n.aZone) {
            // A slot without a zone number is skipped and the loop goes on, so a gap does not end
            // the list.
            if (z.Zona.isEmpty()) continue;
            doc.text(T(267));
            doc.tab(10);
            doc.text(QStringLiteral(":"));
            doc.tab(12);
            doc.text(z.Zona);
            if (!z.Descrizione.trimmed().isEmpty()) {
                doc.tab(16);
                doc.text(z.Descrizione);
            }
            doc.endLine();
            Riga(doc, T(269), 10, Testo_IngDorvo(z.TipoIngresso));
            Riga(doc, T(271), 10, Testo_Settori(z.Settori));
            Riga(doc, T(327), 10, Testo_AttributiZona(z));
        }
    });
}

void Stampa_Uscite(PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo)
{
    Sezione("Stampe.StampaOutPut", [&] {
        const NodoDorvo n = Carica_NodoDorvo(strCodiceImp, linea, nodo);
        for (const UscitaRec& u : n.aUscite) {
            if (u.Num_Uscita.isEmpty()) continue;
            Riga(doc, T(569), 12, u.Num_Uscita);
            Riga(doc, T(269), 12, Testo_OutDorvo(u.Tipo, u.Prog));
            Riga(doc, T(271), 12, Testo_Settori(u.Settori));
            Riga(doc, T(327), 12, Testo_AttributiUscita(u));
        }
    });
}

void Stampa_Tastiera(PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo)
{
    Sezione("FrmSeriale.StampaTastiere", [&] {
        const auto t = Carica_TastieraDorvo(strCodiceImp, linea, nodo);
        if (!t) return;
        Riga(doc, T(271), 10, Testo_Settori(t->settori));
        // Bits 1, 2 and 4 of buzzer each choose between two texts: a value of 5 gives 314, 313
        // and, on the next line, 619.
        Riga(doc, T(311), 10,
             T(t->buzzer & 1 ? 314 : 315) + QLatin1Char(' ') + T(t->buzzer & 2 ? 312 : 313) + QLatin1Char(' '));
        // Column 12 is where Riga put the value above, so the third text lines up under it.
        doc.tab(12);
        doc.text(T(t->buzzer & 4 ? 619 : 620));
        doc.endLine();
    });
}
