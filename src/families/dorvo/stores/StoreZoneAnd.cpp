/*
 * Reads and rewrites the AND groups of an installation and turns zones into reference texts and
 * back. The reference text links the functions: Zone_Classe builds it from `Zone`, while Tipo_Zona
 * and Salva_ZoneAnd parse it again with Leggi_Riferimento. Each call that touches a database opens
 * it anew, so no state is shared between calls. The two writers walk `Gruppi_And` in one
 * transaction and commit only after the last row.
 */
#include "families/dorvo/stores/StoreZoneAnd.h"

#include "platform/db/Database.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

namespace {

// A stamp that does not read as a time gives an empty label.
QString Data(const QVariant& v)
{
    const QDateTime q = Ora_Da_Testo(v);
    return q.isValid() ? Testo_Etichetta_Data(q) : QString();
}

// Matched by position with `campi` in Leggi_ZoneAnd and `v` in Salva_ZoneAnd: line, node and zone
// of side A, then of side B. Reordering one list alone would store values in the wrong columns.
const char* const kColonne[] = {"Num_SerialeA", "Num_NodoA", "Num_ZonaA", "Num_SerialeB", "Num_NodoB", "Num_ZonaB"};

}  // namespace

QString Riferimento_Zona(int linea, int nodo, int zona)
{
    // Only the node is padded, so line and zone must be single digits for Leggi_Riferimento to
    // accept the text again.
    return QString::number(linea) + QStringLiteral("%1").arg(nodo, 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
           QString::number(zona);
}

std::optional<ZonaRif> Leggi_Riferimento(const QString& r)
{
    if (r.size() != 5 || r.at(3) != QLatin1Char('-')) return std::nullopt;
    // Position 3 is the dash, checked above; with the other four known to be digits the
    // conversions below cannot fail.
    for (int i : {0, 1, 2, 4})
        if (!r.at(i).isDigit()) return std::nullopt;
    return ZonaRif{r.left(1).toInt(), r.mid(1, 2).toInt(), r.mid(4, 1).toInt()};
}

QList<int> Tipi_Classe(int classe)
{
    // No type is in two classes, so Classe_Tipo may stop at its first match. A class may hold at
    // most four types, the number of placeholders in the query of Zone_Classe.
    switch (classe) {
    case 0: return {1, 2, 3, 4};
    case 1: return {7, 8};
    case 2: return {5};
    case 3: return {6};
    case 4: return {12};
    case 5: return {14};
    default: return {};
    }
}

std::optional<int> Classe_Tipo(int tipo)
{
    // Searching the lists themselves keeps both directions in step: type 8 is found in class 1,
    // type 9 in none.
    for (int c = 0; c < kClassiZona; ++c)
        if (Tipi_Classe(c).contains(tipo)) return c;
    return std::nullopt;
}

ArchivioZoneAnd Leggi_ZoneAnd(const QString& codice)
{
    ArchivioZoneAnd a;
    {
        Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        auto rs = an.openRecordset(QStringLiteral("SELECT UpZoneAnd, DownZoneAnd FROM Impianti WHERE CodiceImp = ?"),
                                   {codice.toLongLong()});
        if (!rs.eof()) {
            a.LblUCD = Data(rs.field(QStringLiteral("UpZoneAnd")));
            a.LblUSD = Data(rs.field(QStringLiteral("DownZoneAnd")));
        }
    }
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    for (auto rs = db.openTable(QStringLiteral("Gruppi_And")); !rs.eof(); rs.moveNext()) {
        GruppoAndRec g;
        g.Num_Gruppo = qint16(rs.integer(QStringLiteral("Num_Gruppo")));
        int* campi[] = {&g.Num_SerialeA, &g.Num_NodoA, &g.Num_ZonaA, &g.Num_SerialeB, &g.Num_NodoB, &g.Num_ZonaB};
        for (int i = 0; i < 6; ++i) *campi[i] = int(rs.integer(QLatin1String(kColonne[i])));
        a.gruppi << g;
    }
    return a;
}

QStringList Zone_Classe(const QString& codice, int classe)
{
    // Short classes are padded to the four placeholders: class 1 asks for 7, 8, 99, 99, and an
    // unknown class for 99 four times.
    QList<int> tipi = Tipi_Classe(classe);
    while (tipi.size() < 4) tipi << 99;  // no zone type has this code
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    QStringList out;
    const QString sql = QStringLiteral("SELECT Seriale, Nodo, Zona FROM Zone WHERE TipoIngresso IN (?, ?, ?, ?) ORDER BY \"%1\"")
                            .arg(db.keyColumn(QStringLiteral("Zone")));
    for (auto rs = db.openRecordset(sql, {tipi[0], tipi[1], tipi[2], tipi[3]}); !rs.eof(); rs.moveNext())
        out << Riferimento_Zona(int(rs.integer(QStringLiteral("Seriale"))), int(rs.integer(QStringLiteral("Nodo"))),
                                int(rs.integer(QStringLiteral("Zona"))));
    return out;
}

std::optional<int> Tipo_Zona(const QString& codice, const QString& riferimento)
{
    const auto z = Leggi_Riferimento(riferimento);
    if (!z) return std::nullopt;
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    const QVariant t = db.scalar(QStringLiteral("SELECT TipoIngresso FROM Zone WHERE Seriale = ? AND Nodo = ? AND Zona = ? "
                                                "ORDER BY \"%1\" LIMIT 1")
                                     .arg(db.keyColumn(QStringLiteral("Zone"))),
                                 {z->linea, z->nodo, z->zona});
    if (!t.isValid() || t.isNull()) return std::nullopt;
    return t.toInt();
}

void Salva_ZoneAnd(const QString& codice, const QList<QPair<QString, QString>>& coppie)
{
    Database db(Percorso_Impianto(codice), OpenMode::Existing);
    platform::db::Transaction tr(db);
    int p = 0;
    // Pairs meet rows by position, not by `Num_Gruppo`. The shorter side ends the loop: rows after
    // the last pair keep their contents, pairs after the last row are ignored.
    for (auto rs = db.openTable(QStringLiteral("Gruppi_And")); !rs.eof() && p < coppie.size(); rs.moveNext(), ++p) {
        const auto& [a, b] = coppie[p];
        int valori[6] = {};
        // Two empty texts leave the six zeros that Vuoto() reads as an empty group. One empty text
        // beside a filled one fails to parse and throws before the commit.
        if (!a.isEmpty() || !b.isEmpty()) {
            const auto za = Leggi_Riferimento(a), zb = Leggi_Riferimento(b);
            if (!za || !zb)
                throw platform::PlatformError(platform::db::errors::kTypeMismatch,
                                              QStringLiteral("Group row %1: '%2' / '%3' is not a pair of zones").arg(p + 1).arg(a, b));
            const int v[6] = {za->linea, za->nodo, za->zona, zb->linea, zb->nodo, zb->zona};
            std::copy(std::begin(v), std::end(v), valori);
        }
        rs.edit();
        for (int i = 0; i < 6; ++i) rs.setField(QLatin1String(kColonne[i]), valori[i]);
        rs.update();
    }
    tr.commit();
}

void Elimina_ZoneAnd(const QString& codice, const QSet<int>& gruppi)
{
    Database db(Percorso_Impianto(codice), OpenMode::Existing);
    platform::db::Transaction tr(db);
    for (auto rs = db.openTable(QStringLiteral("Gruppi_And")); !rs.eof(); rs.moveNext()) {
        // Here the group number decides, not the row's position.
        if (!gruppi.contains(int(rs.integer(QStringLiteral("Num_Gruppo"))))) continue;
        rs.edit();
        for (const char* c : kColonne) rs.setField(QLatin1String(c), 0);
        rs.update();
    }
    tr.commit();
}
