#include "storage/PagineChiave.h"

#include "platform/db/Database.h"

#include <algorithm>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

QString quota(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// "(a, b) < (?, ?)", or "a < ?" for one column: SQLite seeks the index on the first column for either.
QString confronto(const QStringList& colonne, const char* segno)
{
    QStringList nomi, posti;
    for (const QString& c : colonne) {
        nomi << quota(c);
        posti << QStringLiteral("?");
    }
    if (nomi.size() == 1) return nomi[0] + QLatin1Char(' ') + QLatin1String(segno) + QStringLiteral(" ?");
    return QLatin1Char('(') + nomi.join(QStringLiteral(", ")) + QStringLiteral(") ") + QLatin1String(segno) +
           QStringLiteral(" (") + posti.join(QStringLiteral(", ")) + QLatin1Char(')');
}

qint64 trattoStima = 8192;

}  // namespace

void LettorePagine::Imposta_Tratto(qint64 chiavi) { trattoStima = chiavi; }

LettorePagine::LettorePagine(QString percorso, QString tabella, QStringList colonne, QString dove,
                             QVariantList parametri, QStringList ordine, bool decrescente)
    : percorso_(std::move(percorso)), tabella_(std::move(tabella)), dove_(std::move(dove)), colonne_(std::move(colonne)),
      parametri_(std::move(parametri)), ordine_(std::move(ordine)), decrescente_(decrescente)
{
}

LettorePagine LettorePagine::Rovesciato() const
{
    LettorePagine r(percorso_, tabella_, colonne_, dove_, parametri_, ordine_, !decrescente_);
    r.larghe_ = larghe_;
    return r;
}

std::optional<SegnoPagina> LettorePagine::Segno_Chiave(qint64 chiave) const
{
    Database db(percorso_, OpenMode::ReadOnly);
    QStringList ordine;
    for (const QString& c : ordine_) ordine << quota(c);
    const QString k = quota(ordine_.last());
    const std::pair<const char*, const char*> lati[] = {{" <= ?", " DESC"}, {" > ?", " ASC"}};
    std::optional<SegnoPagina> trovato;
    for (const auto& [confronto, verso] : lati) {
        QVariantList valori = parametri_;
        valori << chiave;
        db.forEachRow(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4%5 LIMIT 1")
                          .arg(ordine.join(QStringLiteral(", ")), quota(tabella_),
                               dove(Tratto{k + QLatin1String(confronto), {}}), k, QLatin1String(verso)),
                      valori, [&](const platform::db::RowReader& r) {
                          QVariantList v;
                          for (int i = 0; i < ordine.size(); ++i) v << r.value(i);
                          trovato = SegnoPagina{v};
                      });
        if (trovato) break;
    }
    return trovato;
}

namespace {

// -1, 0 or 1 as SQLite compares two stored values without a collation.
int confrontaValori(const QVariant& a, const QVariant& b)
{
    const auto classe = [](const QVariant& v) {
        if (v.isNull()) return 0;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Bool: return 1;
        case QMetaType::QByteArray: return 3;
        default: return 2;
        }
    };
    const int ca = classe(a), cb = classe(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
    case 0: return 0;
    case 1:
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        } else {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
    case 3: {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default: {
        const int c = a.toString().toUtf8().compare(b.toString().toUtf8());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

}  // namespace

bool LettorePagine::Precede(const QVariantList& a, const QVariantList& b) const
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int c = confrontaValori(a[i], b[i]);
        if (c != 0) return decrescente_ ? c > 0 : c < 0;
    }
    return false;
}

LettorePagine::Stima LettorePagine::Conta(qint64 tetto) const
{
    Database db(percorso_, OpenMode::ReadOnly);
    const QString chiave = quota(ordine_.last());
    // The key range of the whole table: two seeks of the key. A range within the bound is counted.
    const QVariant minimo = db.scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(chiave, quota(tabella_)));
    const QVariant massimo = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chiave, quota(tabella_)));
    if (minimo.isNull() || massimo.isNull()) return {0, true};
    const qint64 intervallo = massimo.toLongLong() - minimo.toLongLong() + 1;
    if (larghe_ && !dove_.isEmpty() && intervallo > tetto) {
        // The share of a stretch of keys the conditions keep, read forwards through the table itself; a list
        // it puts beyond the bound needs no count of its own: counting past the bound would only tell that it
        // holds more (its length an estimate either way), and the scrollbar needs no more than the estimate.
        const qint64 tratto = std::min(trattoStima, intervallo);
        QVariantList valori = parametri_;
        valori << minimo << minimo.toLongLong() + tratto - 1;
        const qint64 tenute = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(quota(tabella_), dove(Tratto{
                                            QStringLiteral("%1 BETWEEN ? AND ?").arg(chiave), {}})),
                                        valori)
                                  .toLongLong();
        if (tratto == intervallo) return {tenute, true};
        const qint64 stima = qint64(double(intervallo) * double(tenute) / double(tratto));
        if (stima > tetto) return {stima, false};
    }
    if (intervallo <= tetto || !dove_.isEmpty()) {
        // The list's rows by its first order column, through the index that serves the list (the index alone:
        // the other order columns may need the table's rows): all of them when they are few, else a sample of
        // how densely they fill the keys they span. Read from the index's low end whatever the list's order:
        // the system reads a file ahead only forwards, and an index read backwards out of a cold file cache
        // costs a disk read for each page.
        QVariantList valori = parametri_;
        valori << tetto + 1;
        qint64 n = 0, primo = 0, ultimo = 0;
        db.forEachRow(QStringLiteral("SELECT COUNT(*), MIN(%1), MAX(%1) FROM (SELECT %1 FROM %2%3 ORDER BY %4 ASC LIMIT ?)")
                          .arg(chiave, quota(tabella_), dove(Tratto{}), quota(ordine_.value(0))),
                      valori, [&](const platform::db::RowReader& r) {
                          n = r.value(0).toLongLong();
                          primo = r.value(1).toLongLong();
                          ultimo = r.value(2).toLongLong();
                      });
        if (n <= tetto) return {n, true};
        const double densita = std::min(1.0, double(n) / double(std::max<qint64>(1, ultimo - primo + 1)));
        return {std::max(n, qint64(double(intervallo) * densita)), false};
    }
    return {intervallo, false};
}

qint64 LettorePagine::Conta_Tutte() const
{
    Database db(percorso_, OpenMode::ReadOnly);
    return contaTutte(db);
}

qint64 LettorePagine::contaTutte(Database& db) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(quota(tabella_), dove(Tratto{})), parametri_).toLongLong();
}

PaginaLetta LettorePagine::Conta_E_Leggi(int righe, qint64* totale) const
{
    Database db(percorso_, OpenMode::ReadOnly);
    *totale = contaTutte(db);
    if (*totale == 0) {
        PaginaLetta vuota;
        vuota.ultima = true;
        return vuota;
    }
    return leggi(db, std::nullopt, righe, 0);
}

std::vector<LettorePagine::Tratto> LettorePagine::trattiDopo(const std::optional<SegnoPagina>& dopo) const
{
    // What follows the mark, as one or two stretches of the order: the rows with a first value, and
    // those without (after them newest first, before them oldest first).
    std::vector<Tratto> tratti;
    const char* segno = decrescente_ ? "<" : ">";
    const QString primo = quota(ordine_.value(0));
    if (!dopo) {
        tratti.push_back({});
    } else if (!dopo->valori.value(0).isNull()) {
        tratti.push_back({confronto(ordine_, segno), dopo->valori});
        if (decrescente_) tratti.push_back({primo + QStringLiteral(" IS NULL"), {}});
    } else {
        Tratto t{primo + QStringLiteral(" IS NULL"), {}};
        if (ordine_.size() > 1) {
            t.condizione += QStringLiteral(" AND ") + confronto(ordine_.mid(1), segno);
            t.valori = dopo->valori.mid(1);
        }
        tratti.push_back(t);
        if (!decrescente_) tratti.push_back({primo + QStringLiteral(" IS NOT NULL"), {}});
    }
    return tratti;
}

QString LettorePagine::dove(const Tratto& t) const
{
    QStringList c;
    if (!dove_.isEmpty()) c << QLatin1Char('(') + dove_ + QLatin1Char(')');
    if (!t.condizione.isEmpty()) c << t.condizione;
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

QString LettorePagine::verso() const
{
    QStringList v;
    for (const QString& c : ordine_) v << quota(c) + QLatin1String(decrescente_ ? " DESC" : " ASC");
    return v.join(QStringLiteral(", "));
}

std::optional<SegnoPagina> LettorePagine::segnoA(Database& db, const std::optional<SegnoPagina>& dopo, qint64 n) const
{
    // The rows after the mark as pieces in list order: runs that share one first value (or have none), read
    // in the whole order, and a bulk of other first values, passed over in the first column's index alone
    // (the other order columns may not be in it, and reading the table's rows would cost one per row).
    struct Pezzo {
        bool blocco;        // a bulk: ordered by the first column
        QString condizione;
        QVariantList valori;
    };
    const char* segno = decrescente_ ? "<" : ">";
    const char* prima = decrescente_ ? ">" : "<";  // what comes before a first value in the list
    const QString p = quota(ordine_.value(0));
    const QString nulla = p + QStringLiteral(" IS NULL"), piena = p + QStringLiteral(" IS NOT NULL");
    const bool resto = ordine_.size() > 1;
    const QString dopoResto = resto ? confronto(ordine_.mid(1), segno) : QString();
    std::vector<Pezzo> pezzi;
    if (!dopo) {
        if (decrescente_) pezzi = {{true, piena, {}}, {false, nulla, {}}};
        else pezzi = {{false, nulla, {}}, {true, piena, {}}};
    } else if (!dopo->valori.value(0).isNull()) {
        const QVariant v = dopo->valori.value(0);
        if (resto) pezzi.push_back({false, p + QStringLiteral(" = ? AND ") + dopoResto, QVariantList{v} + dopo->valori.mid(1)});
        pezzi.push_back({true, p + QLatin1Char(' ') + QLatin1String(segno) + QStringLiteral(" ?"), {v}});
        if (decrescente_) pezzi.push_back({false, nulla, {}});
    } else {
        pezzi.push_back({false, resto ? nulla + QStringLiteral(" AND ") + dopoResto : nulla, dopo->valori.mid(1)});
        if (!decrescente_) pezzi.push_back({true, piena, {}});
    }

    const QString tabella = quota(tabella_);
    const QString dir = QLatin1String(decrescente_ ? " DESC" : " ASC");
    QStringList ordine;
    for (const QString& c : ordine_) ordine << quota(c);
    auto dove = [this](const QString& c) {
        return QStringLiteral(" WHERE ") + (dove_.isEmpty() ? QString() : QLatin1Char('(') + dove_ + QStringLiteral(") AND ")) + c;
    };
    auto conta = [&](const QString& c, const QVariantList& valori, qint64 fino) {
        QVariantList v = parametri_;
        v << valori << fino;
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1%2 LIMIT ?)").arg(tabella, dove(c)), v)
            .toLongLong();
    };
    // The n-th row of a run, in the whole order: its order values.
    auto nellaCorsa = [&](const QString& c, const QVariantList& valori, qint64 k) -> std::optional<SegnoPagina> {
        QVariantList v = parametri_;
        v << valori << k;
        std::optional<SegnoPagina> trovato;
        db.forEachRow(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT 1 OFFSET ?")
                          .arg(ordine.join(QStringLiteral(", ")), tabella, dove(c), verso()),
                      v, [&](const platform::db::RowReader& r) {
                          QVariantList valoriRiga;
                          for (int i = 0; i < ordine.size(); ++i) valoriRiga << r.value(i);
                          trovato = SegnoPagina{valoriRiga};
                      });
        return trovato;
    };
    for (const Pezzo& z : pezzi) {
        if (!z.blocco) {
            if (auto m = nellaCorsa(z.condizione, z.valori, n)) return m;
            n -= conta(z.condizione, z.valori, n + 1);
            continue;
        }
        if (ordine_.size() <= 2) {
            // Ordered by the first column and the key: the index holds the whole order.
            if (auto m = nellaCorsa(z.condizione, z.valori, n)) return m;
            n -= conta(z.condizione, z.valori, n + 1);
            continue;
        }
        // The first value at that place, then the row's place within the run of that value.
        QVariantList v = parametri_;
        v << z.valori << n;
        const QVariant valore = db.scalar(
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %1%4 LIMIT 1 OFFSET ?").arg(p, tabella, dove(z.condizione), dir), v);
        if (!valore.isValid()) {
            n -= conta(z.condizione, z.valori, n + 1);
            continue;
        }
        // A value of one row is that row; in a longer run its place is counted from the run's start.
        if (conta(p + QStringLiteral(" = ?"), {valore}, 2) == 1) return nellaCorsa(p + QStringLiteral(" = ?"), {valore}, 0);
        const qint64 prime = conta(z.condizione + QStringLiteral(" AND ") + p + QLatin1Char(' ') + QLatin1String(prima) +
                                       QStringLiteral(" ?"),
                                   z.valori + QVariantList{valore}, n + 1);
        return nellaCorsa(p + QStringLiteral(" = ?"), {valore}, n - prime);
    }
    return std::nullopt;
}

PaginaLetta LettorePagine::Leggi(const std::optional<SegnoPagina>& dopo, int righe, qint64 salta) const
{
    Database db(percorso_, OpenMode::ReadOnly);
    return leggi(db, dopo, righe, salta);
}

PaginaLetta LettorePagine::leggi(Database& db, const std::optional<SegnoPagina>& dopo, int righe, qint64 salta) const
{
    std::optional<SegnoPagina> inizio = dopo;
    if (salta > 0) {
        // The page begins after the row before it, found without reading the rows passed over.
        inizio = segnoA(db, dopo, salta - 1);
        if (!inizio) {
            PaginaLetta vuota;
            vuota.ultima = true;
            return vuota;
        }
    }

    QStringList scelte;
    for (const QString& c : colonne_) scelte << quota(c);
    for (const QString& c : ordine_) scelte << quota(c);
    const QString base = QStringLiteral("SELECT ") + scelte.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                         quota(tabella_);
    PaginaLetta p;
    bool esaurito = true;
    for (const Tratto& t : trattiDopo(inizio)) {
        const int mancano = righe - int(p.righe.size());
        if (mancano <= 0) {
            esaurito = false;
            break;
        }
        const QString sql = base + dove(t) + QStringLiteral(" ORDER BY ") + verso() + QStringLiteral(" LIMIT ?");
        QVariantList valori = parametri_;
        valori << t.valori << mancano;
        int lette = 0;
        const int n = int(scelte.size());
        db.forEachRow(sql, valori, [&](const platform::db::RowReader& r) {
            QVariantList riga;
            riga.reserve(n);
            for (int i = 0; i < n; ++i) riga << r.value(i);
            p.righe.push_back(std::move(riga));
            ++lette;
        });
        esaurito = lette < mancano;
    }
    p.ultima = esaurito;
    if (!p.righe.empty()) p.fine = SegnoPagina{p.righe.back().mid(colonne_.size())};
    return p;
}
