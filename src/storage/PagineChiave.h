#pragma once
// Pages of a list read by their position in an index, not by an offset: each page starts after the order
// values of the row before it, so the first page and the thousandth cost the same whatever the table's
// length. The order is a list of columns, the last of them unique (the row key); only the first may hold
// Null (such rows come last newest first, first oldest first, as SQLite sorts them).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace platform::db { class Database; }

// Where a page ends: the order values of its last row.
struct SegnoPagina {
    QVariantList valori;
};

struct PaginaLetta {
    std::vector<QVariantList> righe;  // the selected columns, then the order columns
    std::optional<SegnoPagina> fine;  // the last row's order values; nothing when the page is empty
    bool ultima = false;              // nothing follows it
};

class LettorePagine {
public:
    // `colonne`: the columns read (names of the program, never outside text); `dove`: conditions with `?`
    // parameters (empty: every row); `ordine`: the order columns, the row key last.
    LettorePagine(QString percorso, QString tabella, QStringList colonne, QString dove, QVariantList parametri,
                  QStringList ordine, bool decrescente);

    // Up to `righe` rows after `dopo` (nothing: from the first), the first `salta` of them passed over in
    // the index alone. Throws platform::PlatformError.
    PaginaLetta Leggi(const std::optional<SegnoPagina>& dopo, int righe, qint64 salta = 0) const;
    // The same list the other way round: its last row first.
    LettorePagine Rovesciato() const;
    // The order values of the listed row whose key is the greatest up to `chiave`, else the least above it;
    // nothing when the list has no rows. A seek of the key whatever the list's length (under conditions, on
    // to the nearest row they keep). Throws.
    std::optional<SegnoPagina> Segno_Chiave(qint64 chiave) const;

    // Whether the row whose order values are `a` comes before the one of `b` in the list, as SQLite orders
    // them (Null first, then numbers, texts by their bytes, blobs; the whole order reversed newest first).
    bool Precede(const QVariantList& a, const QVariantList& b) const;
    // How many rows the list holds, without counting them all: exact up to `tetto`; beyond it an estimate
    // from the key range of the table, scaled by how densely `tetto` rows at the low end of the list's first
    // order column fill the keys they span (for conditions Larghe, by how densely they keep the rows of a
    // stretch of keys at the table's low end, when that puts the list beyond `tetto`: then nothing is
    // counted, and a list of fewer rows than `tetto` may be estimated). Throws.
    struct Stima {
        qint64 righe = 0;
        bool esatta = true;
    };
    Stima Conta(qint64 tetto) const;
    // How many rows the list holds, every one counted (through the index its conditions seek). Throws.
    qint64 Conta_Tutte() const;
    // The same count, and the list's first `righe` rows with it from the same opening of the file (none read
    // when it counts none). Throws.
    PaginaLetta Conta_E_Leggi(int righe, qint64* totale) const;
    // The conditions keep most rows and no index serves them (each row must be looked at): the estimate of
    // the list's length looks at a stretch of the table's own rows in key order, not at `tetto` rows found
    // through the order's index, one look-up of the table each.
    void Imposta_Larghe(bool larghe) { larghe_ = larghe; }
    // The keys of that stretch (tests make it small).
    static void Imposta_Tratto(qint64 chiavi);
    // The number of selected columns before the order values of each row.
    int Colonne() const { return int(colonne_.size()); }
    const QString& Percorso() const { return percorso_; }

private:
    struct Tratto {
        QString condizione;  // empty: none
        QVariantList valori;
    };
    std::vector<Tratto> trattiDopo(const std::optional<SegnoPagina>& dopo) const;
    qint64 contaTutte(platform::db::Database& db) const;
    PaginaLetta leggi(platform::db::Database& db, const std::optional<SegnoPagina>& dopo, int righe, qint64 salta) const;
    QString dove(const Tratto& t) const;  // " WHERE ..." or nothing
    QString verso() const;                // the ORDER BY terms
    // The order values of the n-th row (0 the first) after `dopo`; nothing when the list ends before it.
    std::optional<SegnoPagina> segnoA(platform::db::Database& db, const std::optional<SegnoPagina>& dopo, qint64 n) const;

    QString percorso_, tabella_, dove_;
    QStringList colonne_;
    QVariantList parametri_;
    QStringList ordine_;
    bool decrescente_;
    bool larghe_ = false;
};
