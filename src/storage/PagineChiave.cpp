#include "storage/PagineChiave.h"

#include "platform/db/Database.h"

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

struct Tratto {
    QString condizione;  // empty: none
    QVariantList valori;
};

}  // namespace

LettorePagine::LettorePagine(QString percorso, QString tabella, QStringList colonne, QString dove,
                             QVariantList parametri, QStringList ordine, bool decrescente)
    : percorso_(std::move(percorso)), tabella_(std::move(tabella)), dove_(std::move(dove)), colonne_(std::move(colonne)),
      parametri_(std::move(parametri)), ordine_(std::move(ordine)), decrescente_(decrescente)
{
}

PaginaLetta LettorePagine::Leggi(const std::optional<SegnoPagina>& dopo, int righe) const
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

    QStringList scelte;
    for (const QString& c : colonne_) scelte << quota(c);
    for (const QString& c : ordine_) scelte << quota(c);
    QStringList verso;
    for (const QString& c : ordine_) verso << quota(c) + QLatin1String(decrescente_ ? " DESC" : " ASC");
    const QString base = QStringLiteral("SELECT ") + scelte.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                         quota(tabella_);

    PaginaLetta p;
    Database db(percorso_, OpenMode::ReadOnly);
    bool esaurito = true;
    for (const Tratto& t : tratti) {
        const int mancano = righe - int(p.righe.size());
        if (mancano <= 0) {
            esaurito = false;
            break;
        }
        QStringList c;
        if (!dove_.isEmpty()) c << QLatin1Char('(') + dove_ + QLatin1Char(')');
        if (!t.condizione.isEmpty()) c << t.condizione;
        const QString sql = base + (c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "))) +
                            QStringLiteral(" ORDER BY ") + verso.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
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
