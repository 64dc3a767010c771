/*
 * Turns archived events into list rows, export lines and printed pages, leaving the wording to the
 * entry registered for the panel's family. An entry must be registered before its family is used;
 * lookups go from the family number through its descriptor's name to the entry, and a family
 * without one gives an empty or default result instead of an error. Events are read whole or
 * through a page reader under the same filter condition, and the entry's `perData` flag picks the
 * time order or the storing order. The print helpers share the document's current line, so their
 * call order sets the layout.
 */
#include "events/ElencoEventi.h"

#include "alarms/Testi.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Descrittore.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;
using platform::printer::PrintDocument;

namespace eventi {
namespace {

// Entries sit in a growing vector, so a pointer from Famiglia or Profilo_Eventi holds only until
// the next registration, which may move them.
std::vector<VoceEventi>& Registro()
{
    // Built on the first call, so a registration from a static object in another source file finds
    // the vector ready whatever the initialisation order.
    static std::vector<VoceEventi> voci;
    return voci;
}

// The entry the family's descriptor names; none for no family.
const VoceEventi* Famiglia(int famiglia)
{
    const QString& nome = Descrittore_Famiglia(famiglia).storici.eventi;
    // With two entries of the same name the one registered first wins.
    for (const VoceEventi& f : Registro())
        if (nome == QLatin1String(f.nome)) return &f;
    return nullptr;
}

}  // namespace

RegistraVoceEventi::RegistraVoceEventi(const VoceEventi& voce) { Registro().push_back(voce); }

QString Testo_Numero(const ::Numero& n, const QString& senza) { return n ? QString::number(*n) : senza; }

// Every piece starts at the same column and closes its line, so the document is left on a fresh
// line and nothing more can be added beside the text.
void Testo_Colonna(PrintDocument& doc, int colonna, const QString& testo, int larghezza, int pezzi)
{
    for (const QString& r : Righe_Testo(testo, larghezza, pezzi)) {
        doc.tab(colonna);
        doc.text(r);
        doc.endLine();
    }
}

// A missing number still moves to its column and prints nothing there.
void Numero_Stampa(PrintDocument& doc, int colonna, const ::Numero& n)
{
    doc.tab(colonna);
    if (n) doc.number(double(*n));
}

void Data_Stampa(PrintDocument& doc, const EventoRec& ev, int colonnaOra)
{
    doc.tab(10);
    if (ev.dataeOra.isValid()) doc.text(ev.dataeOra.toString(QStringLiteral("dd-MM-yyyy")));
    doc.tab(colonnaOra);
    if (ev.dataeOra.isValid()) doc.text(ev.dataeOra.toString(QStringLiteral("hh:mm")));
}

// Leaves the line open at the device column; the caller writes the rest and ends it.
void Inizio_Riga(PrintDocument& doc, int numero, const EventoRec& ev, int colonnaOra, int colonnaDispositivo)
{
    doc.tab(4);
    doc.number(numero);
    Data_Stampa(doc, ev, colonnaOra);
    doc.tab(colonnaDispositivo);
}

void Intestazione(PrintDocument& doc, std::initializer_list<std::pair<int, QString>> voci)
{
    for (const auto& [colonna, testo] : voci) {
        doc.tab(colonna);
        doc.text(testo);
    }
    doc.endLine();
    doc.endLine();
}

int Testo_Zona(const QString& modello) { return Tracciato_Modello(modello) == TracciatoStorico::Tuvio ? 717 : 267; }
int Testo_Nodo(const QString&) { return 682; }

// Empty fields keep their comma, so later fields stay in place: "a", "" and "b" give "a,,b".
// Nothing is quoted here; a text that may hold a comma goes through Campo_Testo first.
QString Unisci(std::initializer_list<QString> campi) { return QStringList(campi).join(QLatin1Char(',')); }

std::vector<EventoRec> Leggi_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro)
{
    std::vector<EventoRec> out;
    const VoceEventi* f = Famiglia(famiglia);
    if (!f) return out;
    QVariantList parametri;
    // Fills `parametri` in the order of the condition's placeholders, so it has to run before the
    // table is opened.
    const QString condizione = Condizione(codice, filtro, parametri);
    Database db(Percorso_Dati(kDbEventi), OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Eventi"), condizione, parametri, f->perData ? kOrdineKest : kOrdineStorico);
    for (; !rs.eof(); rs.moveNext()) out.push_back(Leggi_Evento(rs));
    return out;
}

// `colonne` must not be null. It receives the columns the reader will fetch, and stays untouched
// when the family has no entry.
std::optional<LettorePagine> Lettore_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro,
                                            QStringList* colonne)
{
    const VoceEventi* f = Famiglia(famiglia);
    if (!f) return std::nullopt;
    QVariantList parametri;
    const QString condizione = Condizione(codice, filtro, parametri);
    const QString percorso = Percorso_Dati(kDbEventi);
    QString chiave;
    bool numerati = false;
    colonne->clear();
    {
        // The columns an event is read from that the table has (an older archive may lack some).
        Database db(percorso, OpenMode::ReadOnly);
        chiave = db.keyColumn(QStringLiteral("Eventi"));
        const QStringList presenti = db.columns(QStringLiteral("Eventi"));
        for (const QString& c : Colonne_Evento())
            if (presenti.contains(c, Qt::CaseInsensitive)) *colonne << c;
        // A page edge compares the order values of its last row, and a missing sequence number compares as
        // nothing: the events ordered by time of an older archive, stored without one, go by time and row alone.
        // The installation's events without one are looked for first, a seek of its sequence index: only an
        // archive that has some pays for the look within the period, which reads every row the period holds.
        const auto senzaNumero = [&db](const QString& dove, const QVariantList& valori) {
            // The brackets keep the added AND applied to the whole condition passed in, whatever
            // operators it holds.
            return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Eventi WHERE (") + dove +
                                 QStringLiteral(") AND Sequenza IS NULL)"),
                             valori)
                .toBool();
        };
        numerati = !f->perData ||
                   (presenti.contains(QStringLiteral("Sequenza"), Qt::CaseInsensitive) &&
                    !(senzaNumero(QStringLiteral("CodiceImpianto = ?"), {codice.toLongLong()}) &&
                      senzaNumero(condizione, parametri)));
    }
    QStringList ordine;
    if (f->perData) ordine << QStringLiteral("DataeOra");
    if (numerati) ordine << QStringLiteral("Sequenza");
    // The key column comes last to separate rows that tie on time and number, so a page edge falls
    // on exactly one row.
    ordine << chiave;
    return LettorePagine(percorso, QStringLiteral("Eventi"), *colonne, condizione, parametri, ordine, true);
}

QStringList Riga_Elenco(int famiglia, const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    const VoceEventi* f = Famiglia(famiglia);
    if (!f) return QStringList(5);
    // The decoder returns one text with tabs between cells; short rows are filled up to five,
    // longer ones are kept as they are.
    QStringList celle = f->riga(dati, ev, numero).split(QLatin1Char('\t'));
    while (celle.size() < 5) celle << QString();  // a row the decoder could not read shows empty
    return celle;
}

std::vector<QStringList> Righe_Elenco(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi)
{
    std::vector<QStringList> out;
    const VoceEventi* f = Famiglia(famiglia);
    if (!f) return out;
    out.reserve(eventi.size());
    // Rows are numbered from 0 in the order of `eventi`, as in Righe_Esportazione, so the same
    // vector gives an event the same number in both.
    int n = 0;
    for (const EventoRec& ev : eventi) {
        QStringList celle = f->riga(dati, ev, n++).split(QLatin1Char('\t'));
        while (celle.size() < 5) celle << QString();  // a row the decoder could not read shows empty
        out.push_back(celle);
    }
    return out;
}

// Quotes a field for export and doubles the quotes inside it: a"b becomes "a""b". The copy is
// needed because replace changes the string in place.
QString Campo_Testo(const QString& testo)
{
    QString t = testo;
    return '"' + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + '"';
}

QStringList Righe_Esportazione(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi)
{
    QStringList out;
    const VoceEventi* f = Famiglia(famiglia);
    if (!f) return out;
    int n = 0;
    for (const EventoRec& ev : eventi) out << f->esporta(dati, ev, n++);
    return out;
}

bool Stampa_Prevista(int famiglia)
{
    const VoceEventi* f = Famiglia(famiglia);
    return f && f->stampa;
}

int Testo_Dispositivo(int famiglia, const QString& tipoCentrale)
{
    const VoceEventi* f = Famiglia(famiglia);
    return f ? f->dispositivo(tipoCentrale) : Testo_Nodo(tipoCentrale);
}

const ProfiloEventi* Profilo_Eventi(int famiglia)
{
    const VoceEventi* f = Famiglia(famiglia);
    return f ? &f->finestra : nullptr;
}

void Stampa_Eventi(PrintDocument& doc, int famiglia, const DatiImpianto& dati, const QString& tipoCentrale,
                   const std::vector<EventoRec>& eventi)
{
    const VoceEventi* f = Famiglia(famiglia);
    if (!f || !f->stampa) return;
    // An empty list prints a fixed text only for families in storing order; a `perData` entry's
    // print function is called with the empty vector and must cope with it.
    if (!f->perData && eventi.empty()) {
        doc.text(decod::D(525));
        doc.endLine();
        return;
    }
    f->stampa(doc, dati, decod::T(Testo_Dispositivo(famiglia, tipoCentrale)), eventi);
}

QString Procedura_Stampa(int famiglia)
{
    const VoceEventi* f = Famiglia(famiglia);
    return f ? QLatin1String(f->procedura) : QStringLiteral("FrmEventi.MnuStampa_Click");
}

// Cuts by character count, not at words, into at most `pezzi` pieces. The last takes all that
// remains and may exceed the width: 35 characters at width 10 in 3 pieces give 10, 10 and 15. An
// empty text gives one empty piece, so Testo_Colonna still ends a line.
QStringList Righe_Testo(const QString& testo, int larghezza, int pezzi)
{
    QStringList out;
    QString resto = testo;
    while (int(out.size()) < pezzi - 1 && resto.size() > larghezza) {
        out << resto.left(larghezza);
        resto = resto.mid(larghezza);
    }
    out << resto;
    return out;
}

}  // namespace eventi
