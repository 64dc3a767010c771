/*
 * Turns a row of the event archive into an EventoRec and formats its date, time and grid line. The
 * two Leggi_Evento overloads differ only in how they look up a column: each hands leggi a small
 * lookup function, and leggi fills the fields through numero, vero and data. A column the row
 * lacks and a value that cannot be converted end up like a Null, so the reader meets an empty
 * field and no error.
 */
#include "events/EventoRec.h"

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>

namespace {

Numero numero(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Text that is no number gives an empty value and not 0, so a caller can still tell it from a
    // stored zero.
    return ok ? Numero(n) : std::nullopt;
}

// As a recordset reads a flag: a number not 0, or the text "True" or of a number not 0.
bool vero(const QVariant& v)
{
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double x = s.toDouble(&ok);
        // The text "-1" sets the flag, while "0" and a blank text leave it clear.
        return ok && x != 0.0;
    }
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok && x != 0.0;
}

// As a recordset reads a date: "yyyy-MM-dd hh:mm:ss" (or without seconds, with a "T", a date alone).
QDateTime data(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() != QMetaType::QString) return {};
    const QString s = v.toString().trimmed();
    // The formats are tried in turn and the first that gives a valid time wins. A date alone comes
    // last and counts from the start of its day.
    for (const char* formato : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(formato));
        if (t.isValid()) return t;
    }
    const QDate giorno = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return giorno.isValid() ? giorno.startOfDay() : QDateTime();
}

// `campo(name, &value)`: false when the row lacks the column.
template <typename Campo>
EventoRec leggi(const Campo& campo)
{
    EventoRec e;
    const auto n = [&](const char* c) {
        QVariant v;
        return campo(c, &v) ? numero(v) : std::nullopt;
    };
    const auto b = [&](const char* c) {
        QVariant v;
        return campo(c, &v) && vero(v);
    };
    e.codiceImpianto = n("CodiceImpianto");
    QVariant quando;
    if (campo("DataeOra", &quando)) e.dataeOra = data(quando);
    e.tipo = n("Tipo");
    e.fase = n("Fase");
    e.tipologia = n("Tipologia");
    e.tipologiaB = n("TipologiaB");
    e.progGuasto = n("ProgGuasto");
    e.seriale = n("Seriale");
    e.nodo = n("Nodo");
    e.zona = n("Zona");
    e.settori = n("Settori");
    e.stato1 = n("Stato1");
    e.stato2 = n("Stato2");
    e.stato3 = n("Stato3");
    e.stato4 = n("Stato4");
    e.numGruppo = n("Num_Gruppo");
    e.nSerNodoA = n("NSerNodoA");
    e.nNodoA = n("NNodoA");
    e.nZonaA = n("NZonaA");
    e.nSerNodoB = n("NSerNodoB");
    e.nNodoB = n("NNodoB");
    e.nZonaB = n("NZonaB");
    e.opMaster = n("OpMaster");
    e.opSlave = n("OpSlave");
    e.numEvento = n("NumEvento");
    e.inAllarme = b("InAllarme");
    e.inManomiss = b("InManomiss");
    e.evAttivazione = b("EvAttivazione");
    e.evModem = b("EvModem");
    QVariant attivazione;
    // The flag itself reads false for a Null, so this second look keeps the difference. A missing
    // column counts as Null too.
    e.evAttivazioneNull = !campo("EvAttivazione", &attivazione) || attivazione.isNull();
    return e;
}

}  // namespace

EventoRec Leggi_Evento(const platform::db::Recordset& rs)
{
    return leggi([&rs](const char* c, QVariant* v) {
        const QString nome = QLatin1String(c);
        if (!rs.hasField(nome)) return false;
        *v = rs.field(nome);
        return true;
    });
}

EventoRec Leggi_Evento(const QStringList& colonne, const QVariantList& valori)
{
    return leggi([&](const char* c, QVariant* v) {
        const qsizetype i = colonne.indexOf(QLatin1String(c));
        // A row shorter than its list of names is treated as lacking the columns past its end.
        // Names must match in upper and lower case.
        if (i < 0 || i >= valori.size()) return false;
        *v = valori[i];
        return true;
    });
}

const QStringList& Colonne_Evento()
{
    // These are the names leggi asks for. One left out here would read as Null, without an error,
    // in a row fetched with this list, so a new field needs its name in both places.
    static const QStringList colonne{
        "CodiceImpianto", "DataeOra",  "Tipo",      "Fase",      "Tipologia", "TipologiaB", "ProgGuasto",
        "Seriale",        "Nodo",      "Zona",      "Settori",   "Stato1",    "Stato2",     "Stato3",
        "Stato4",         "Num_Gruppo", "NSerNodoA", "NNodoA",   "NZonaA",    "NSerNodoB",  "NNodoB",
        "NZonaB",         "OpMaster",  "OpSlave",   "NumEvento", "InAllarme", "InManomiss", "EvAttivazione",
        "EvModem"};
    return colonne;
}

namespace eventi {

QString Data_Evento(const EventoRec& ev)
{
    return ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString Ora_Evento(const EventoRec& ev)
{
    return ev.dataeOra.isValid() ? ev.dataeOra.toString(QStringLiteral("HH:mm")) : QString();
}

QString Riga_Griglia(const QString& data, const QString& ora, const QString& numero, const QString& dispositivo,
                     const QString& evento)
{
    // A tab inside one of the texts would add a cell to the row.
    return QStringList{data, ora, numero, dispositivo, evento}.join(QLatin1Char('\t'));
}

}  // namespace eventi
