#include "events/ElencoEventi.h"

#include "alarms/DatiImpianto.h"
#include "alarms/Testi.h"
#include "events/CaricoEventi.h"
#include "events/EventiDorvo.h"
#include "events/EventiKest.h"
#include "events/EventiLirnu.h"
#include "events/EventiPask.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Descrittore.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"
#include "storage/Versione.h"

#include <QLocale>

using platform::db::Database;
using platform::db::OpenMode;
using platform::printer::PrintDocument;

namespace eventi {
namespace {

using decod::T;

QString Testo_Numero(const ::Numero& n, const QString& senza = {}) { return n ? QString::number(*n) : senza; }

// ---- Kest

QString TestoKest_Esportazione(const EventoRec& ev)
{
    QString t;
    if (ev.inManomiss) t = T(480);
    if (ev.evModem && ev.tipo && *ev.tipo >= 0 && *ev.tipo <= 4) t = T(481 + int(*ev.tipo));
    if (ev.inAllarme) t = ev.tipo ? Testo_ZonaKest(qint16(*ev.tipo)) : QString();
    return t.isEmpty() ? QStringLiteral("----") : t;
}

QString TestoKest_Stampa(const EventoRec& ev)
{
    QString t;
    if (ev.inManomiss) t += T(480) + ' ';
    if (ev.evModem && ev.tipo && *ev.tipo >= 0 && *ev.tipo <= 4) t += T(481 + int(*ev.tipo)) + ' ';
    if (ev.inAllarme) t += (ev.tipo ? Testo_ZonaKest(qint16(*ev.tipo)) : QString()) + ' ';
    return t;
}

void Testo_Colonna(PrintDocument& doc, int colonna, const QString& testo, int larghezza, int pezzi)
{
    for (const QString& r : Righe_Testo(testo, larghezza, pezzi)) {
        doc.tab(colonna);
        doc.text(r);
        doc.endLine();
    }
}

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

// The start of a bus family's event line: the running number, date and time, then the device column.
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

void StampaKest(PrintDocument& doc, const QString& dispositivo, const std::vector<EventoRec>& eventi)
{
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {22, T(116)}, {29, decod::D(118).left(5)}, {37, dispositivo}, {45, T(269)}});
    for (const EventoRec& ev : eventi) {
        Numero_Stampa(doc, 4, ev.numEvento);
        Data_Stampa(doc, ev, 22);
        doc.tab(31);
        if (ev.evAttivazione || ev.evAttivazioneNull) doc.text(QStringLiteral("X"));
        Numero_Stampa(doc, 38, ev.zona);
        Testo_Colonna(doc, 45, TestoKest_Stampa(ev), 64, 2);
    }
}

void StampaDorvo(PrintDocument& doc, const DatiImpianto& dati, const QString& dispositivo,
                 const std::vector<EventoRec>& eventi)
{
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {22, T(116)}, {29, dispositivo}, {37, T(269)}});
    int n = 0;
    for (const EventoRec& ev : eventi) {
        Inizio_Riga(doc, n++, ev, 22, 29);
        QString dispositivo, dispositivoZona, descrizione;
        if (ev.seriale) Seriale_ZonaDorvo(dati, ev, dispositivo, dispositivoZona, descrizione);
        QString zona56, dispositivo56;
        const QString evento = Tipo_EventoDorvo(dati, ev, zona56, dispositivo56);
        doc.text(dispositivoZona + zona56);
        Testo_Colonna(doc, 39, descrizione + ' ' + evento, 85, 3);
    }
}

void StampaLirnu(PrintDocument& doc, const DatiImpianto& dati, const QString& dispositivo,
                 const std::vector<EventoRec>& eventi)
{
    doc.endLine();
    Intestazione(doc, {{1, T(117)}, {12, T(45)}, {23, T(116)}, {30, dispositivo}, {45, T(269)}});
    int n = 0;
    for (const EventoRec& ev : eventi) {
        Inizio_Riga(doc, n++, ev, 23, 30);
        const qint64 tipo = ev.tipo.value_or(-1);
        if ((tipo == 12 || tipo == 13) && dati.intVersioneNota == 0) {
            doc.endLine();
            continue;
        }
        // The device, its zone description and the text as the list on screen and the export write them.
        QString evento, dispositivo, data, ora, descrizione;
        Determina_Evento(dati, ev, evento, dispositivo, data, ora, descrizione);
        if (!dispositivo.isEmpty()) doc.text(dispositivo);
        Testo_Colonna(doc, 40, descrizione + ' ' + evento, 70, 3);
    }
}

// ---- the families

struct FamigliaEventi {
    const char* nome;  // as the family's descriptor names it
    QString (*riga)(const DatiImpianto&, const EventoRec&, int numero);
    QString (*esporta)(const DatiImpianto&, const EventoRec&, int numero);
    void (*stampa)(PrintDocument&, const DatiImpianto&, const QString& dispositivo, const std::vector<EventoRec>&);
    const char* procedura;  // of the printout
    int (*dispositivo)(const QString& modello);  // the heading of the device column
    // Newest first by time (the events carry no sequence of their own), and the printout has its heading
    // even without events.
    bool perData;
    ProfiloEventi finestra;
};

// The device column of the families that name zones: "Zone", or "Zone/Output" for a model whose events
// name outputs too.
int Testo_Zona(const QString& modello) { return Tracciato_Modello(modello) == TracciatoStorico::Tuvio ? 717 : 267; }
int Testo_Nodo(const QString&) { return 682; }

QString Unisci(std::initializer_list<QString> campi) { return QStringList(campi).join(QLatin1Char(',')); }

using Determina = void (*)(const DatiImpianto&, const EventoRec&, QString&, QString&, QString&, QString&, QString&);

// The wireless families' line: the same for both but for the decoder; the fifth field stays empty.
template <Determina determina>
QString EsportaPask(const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    QString evento, dispositivo, data, ora, quinto;
    determina(dati, ev, evento, dispositivo, data, ora, quinto);
    return Unisci({QString::number(numero), Campo_Testo(data), Campo_Testo(ora), Campo_Testo(dispositivo),
                   Campo_Testo(QString()), Campo_Testo(decod::Trim(evento))});
}

const FamigliaEventi kFamiglie[] = {
    {"EventiKest",
     [](const DatiImpianto&, const EventoRec& ev, int) { return GetRecordEventi(ev); },
     [](const DatiImpianto&, const EventoRec& ev, int) {
         return Unisci({Testo_Numero(ev.numEvento, QStringLiteral("0")),
                        Campo_Testo(ev.dataeOra.isValid() ? QLocale().toString(ev.dataeOra, QStringLiteral("dd-MMM-yyyy h:mm")) : QString()),
                        Campo_Testo(Testo_Numero(ev.zona, QStringLiteral("-"))), ev.evAttivazione || ev.evAttivazioneNull ? QStringLiteral("1") : QStringLiteral("0"),
                        Campo_Testo(TestoKest_Esportazione(ev))});
     },
     [](PrintDocument& doc, const DatiImpianto&, const QString& dispositivo, const std::vector<EventoRec>& eventi) {
         StampaKest(doc, dispositivo, eventi);
     },
     "FrmEventi.StampaKest", Testo_Zona, true,
     {ProfiloEventi::Memoria::Una, UpEventi, true, false, false, true, nullptr, true, "FrmEventi.SalvaFile"}},
    {"EventiDorvo", GetRecordEventiDorvo,
     [](const DatiImpianto& dati, const EventoRec& ev, int numero) {
         QString dispositivo, dispositivoZona, descrizione;
         if (ev.seriale) Seriale_ZonaDorvo(dati, ev, dispositivo, dispositivoZona, descrizione);
         const QString evento = Tipo_EventoDorvo(dati, ev, dispositivoZona, dispositivo);
         if (!ev.seriale && dispositivoZona.isEmpty()) dispositivoZona = QStringLiteral("-----");
         return Unisci({QString::number(numero),
                        Campo_Testo(ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                                                          : QString(16, QLatin1Char('-'))),
                        Campo_Testo(dispositivoZona), Campo_Testo(descrizione), Campo_Testo(evento)});
     },
     StampaDorvo, "FrmEventi.StampaDorvo", Testo_Nodo, false,
     {ProfiloEventi::Memoria::Blocchi, UpEventiDorvo, false, true, true, true, nullptr, false, "FrmEventi.SalvaFileDorvo"}},
    {"EventiLirnu", GetRecordEventiLirnu,
     [](const DatiImpianto& dati, const EventoRec& ev, int numero) {
         QString evento, dispositivo, data, ora, descrizione;
         Determina_Evento(dati, ev, evento, dispositivo, data, ora, descrizione);
         return Unisci({QString::number(numero), Campo_Testo(data), Campo_Testo(ora), Campo_Testo(dispositivo),
                        Campo_Testo(descrizione), Campo_Testo(evento)});
     },
     StampaLirnu, "FrmEventi.StampaLirnu", Testo_Zona, false,
     // The texts follow the firmware flag; the memory holds no range to choose.
     {ProfiloEventi::Memoria::Blocchi, UpEventiLirnu, false, false, false, false, Leggi_VersioneLirnu, false,
      "FrmEventi.SalvaFileLirnu"}},
    {"EventiPask", GetRecordEventiPask, EsportaPask<Determina_EventoPask>, nullptr, "FrmEventi.SalvaFilePask", Testo_Nodo,
     false, {ProfiloEventi::Memoria::Coppie, UpEventiPask, false, false, true, true, nullptr, false, "FrmEventi.SalvaFilePask"}},
    {"EventiPasq", GetRecordEventiPasq, EsportaPask<Determina_EventoPasq>, nullptr, "FrmEventi.SalvaFilePasq", Testo_Nodo,
     false, {ProfiloEventi::Memoria::Coppie, UpEventiPask, false, false, true, true, nullptr, false, "FrmEventi.SalvaFilePasq"}},
};

// The entry the family's descriptor names; none for no family.
const FamigliaEventi* Famiglia(int famiglia)
{
    const QString& nome = Descrittore_Famiglia(famiglia).storici.eventi;
    for (const FamigliaEventi& f : kFamiglie)
        if (nome == QLatin1String(f.nome)) return &f;
    return nullptr;
}

}  // namespace

std::vector<EventoRec> Leggi_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro)
{
    std::vector<EventoRec> out;
    const FamigliaEventi* f = Famiglia(famiglia);
    if (!f) return out;
    QVariantList parametri;
    const QString condizione = Condizione(codice, filtro, parametri);
    Database db(Percorso_Dati(kDbEventi), OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Eventi"), condizione, parametri, f->perData ? kOrdineKest : kOrdineStorico);
    for (; !rs.eof(); rs.moveNext()) out.push_back(Leggi_Evento(rs));
    return out;
}

std::optional<LettorePagine> Lettore_Eventi(const QString& codice, int famiglia, const FiltroEventi& filtro,
                                            QStringList* colonne)
{
    const FamigliaEventi* f = Famiglia(famiglia);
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
    ordine << chiave;
    return LettorePagine(percorso, QStringLiteral("Eventi"), *colonne, condizione, parametri, ordine, true);
}

QStringList Riga_Elenco(int famiglia, const DatiImpianto& dati, const EventoRec& ev, int numero)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    if (!f) return QStringList(5);
    QStringList celle = f->riga(dati, ev, numero).split(QLatin1Char('\t'));
    while (celle.size() < 5) celle << QString();  // a row the decoder could not read shows empty
    return celle;
}

std::vector<QStringList> Righe_Elenco(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi)
{
    std::vector<QStringList> out;
    const FamigliaEventi* f = Famiglia(famiglia);
    if (!f) return out;
    out.reserve(eventi.size());
    int n = 0;
    for (const EventoRec& ev : eventi) {
        QStringList celle = f->riga(dati, ev, n++).split(QLatin1Char('\t'));
        while (celle.size() < 5) celle << QString();  // a row the decoder could not read shows empty
        out.push_back(celle);
    }
    return out;
}

QString Campo_Testo(const QString& testo)
{
    QString t = testo;
    return '"' + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + '"';
}

QStringList Righe_Esportazione(int famiglia, const DatiImpianto& dati, const std::vector<EventoRec>& eventi)
{
    QStringList out;
    const FamigliaEventi* f = Famiglia(famiglia);
    if (!f) return out;
    int n = 0;
    for (const EventoRec& ev : eventi) out << f->esporta(dati, ev, n++);
    return out;
}

bool Stampa_Prevista(int famiglia)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    return f && f->stampa;
}

int Testo_Dispositivo(int famiglia, const QString& tipoCentrale)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    return f ? f->dispositivo(tipoCentrale) : Testo_Nodo(tipoCentrale);
}

const ProfiloEventi* Profilo_Eventi(int famiglia)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    return f ? &f->finestra : nullptr;
}

void Stampa_Eventi(PrintDocument& doc, int famiglia, const DatiImpianto& dati, const QString& tipoCentrale,
                   const std::vector<EventoRec>& eventi)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    if (!f || !f->stampa) return;
    if (!f->perData && eventi.empty()) {
        doc.text(decod::D(525));
        doc.endLine();
        return;
    }
    f->stampa(doc, dati, T(Testo_Dispositivo(famiglia, tipoCentrale)), eventi);
}

QString Procedura_Stampa(int famiglia)
{
    const FamigliaEventi* f = Famiglia(famiglia);
    return f ? QLatin1String(f->procedura) : QStringLiteral("FrmEventi.MnuStampa_Click");
}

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
