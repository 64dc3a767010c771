#include "operators/StampeOperatori.h"

#include "common/Dizionario.h"
#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/TitoliStampa.h"
#include "storage/Percorsi.h"

using platform::printer::PrintDocument;

namespace {
QString testo(int id) { return Leggi_Dizionario(id).trimmed(); }

// A label at the left margin, ":" at `colonnaDuePunti`, then the value placed by the caller.
void etichettaStampeOperatori(PrintDocument& doc, const QString& label, int colonnaDuePunti)
{
    doc.text(label);
    doc.tab(colonnaDuePunti);
    doc.text(QStringLiteral(":"));
}
}  // namespace

void Componi_SchedaOperatore(PrintDocument& doc, const SchedaOperatoreStampa& s)
{
    Stampa_TitoloSezione(doc, Leggi_Dizionario(129).toUpper());
    doc.text(testo(69));
    doc.tab(22);
    doc.text(s.nome);
    doc.endLine();
    doc.endLine();
    const auto riga = [&doc](const QString& label, const QString& valore) {
        etichettaStampeOperatori(doc, label, 20);
        doc.tab(22);
        doc.text(valore);
        doc.endLine();
    };
    riga(testo(24), s.nome);
    riga(testo(26), s.indirizzo);
    riga(testo(27), s.telefono);
    riga(testo(3), s.livello);
    riga(testo(4), s.abilitato ? QStringLiteral("X") : QString());
    riga(testo(719) + " " + testo(320), (s.tutte ? testo(578) : testo(579)).toUpper());
    if (!s.tutte) {
        etichettaStampeOperatori(doc, testo(76), 20);
        for (const QString& codice : s.centrali) {
            doc.tab(22);
            doc.text(codice);
            doc.endLine();
        }
        if (s.centrali.isEmpty()) doc.endLine();
    }
}

void Componi_ElencoOperatori(PrintDocument& doc, bool conCentrali)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome");
    Stampa_TitoloSezione(doc, Leggi_Dizionario(129).toUpper());
    const QString etichettaTutte = testo(719).left(3) + ". " + testo(320) + ". ";
    for (; !rs.eof(); rs.moveNext()) {
        const auto riga = [&doc](const QString& label, const QString& valore) {
            etichettaStampeOperatori(doc, label, 21);
            doc.tab(23);
            doc.text(valore);
            doc.endLine();
        };
        riga(testo(24), rs.text("Nome").trimmed());
        riga(testo(26), rs.text("Indirizzo"));
        riga(testo(27), rs.text("Telefono").trimmed());
        etichettaStampeOperatori(doc, testo(3), 21);
        if (!rs.field("Livello").isNull()) {
            doc.tab(22);
            doc.number(double(rs.integer("Livello")));
        }
        doc.endLine();
        // Only an operator stored as enabled is marked, as the list and the log-in read the flag.
        riga(testo(4), rs.boolean("Abilitato") ? QStringLiteral("X") : QString());
        const bool tutte = rs.boolean("CentraleAss");
        riga(etichettaTutte, (tutte ? testo(578) : testo(579)).toUpper());
        if (!tutte && conCentrali && !rs.field("ListaCentrali").isNull()) {
            const QString lista = rs.text("ListaCentrali");
            for (int i = 0; i < Numero_CentraliDorvo(); ++i) {
                const QString slot = Slot_Lista(lista, i);
                if (slot.isEmpty() || slot == kCentraleNonAssegnata) continue;
                doc.tab(23);
                doc.text(slot);
                doc.endLine();
            }
        }
        doc.endLine();
    }
}
