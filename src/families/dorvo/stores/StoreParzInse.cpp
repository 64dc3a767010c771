/*
 * Reads and saves the inserters (nodes 24 to 31) and partialisers (nodes 32 to 35) of an
 * installation, with their sector masks and the links between them. A link is a number, 16 * line
 * + inserter index, kept in the partialiser's AssIns, where 0 means none. Each function opens the
 * database for itself, and only Salva_ParzInse writes. It keeps one rule: an inserter touched by a
 * change of link holds the union of the sectors of its partialisers.
 */
#include "families/dorvo/stores/StoreParzInse.h"

#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <QSet>
#include <algorithm>

using platform::db::Database;
using platform::db::OpenMode;

namespace {

// Turns a missing row into an exception. In Salva_ParzInse it leaves before the commit is reached.
[[noreturn]] void Manca(const QString& cosa)
{
    throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, cosa);
}

QString Chiave(Database& db, const char* tabella) { return db.keyColumn(QLatin1String(tabella)); }

// The association codes in use by partialisers of any line.
QSet<int> Associazioni(Database& db)
{
    // Zero is left out because it marks a partialiser without an inserter.
    QSet<int> out;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT AssIns FROM Parzializzatori WHERE Nodo >= 32 AND Nodo <= 35"));
         !rs.eof(); rs.moveNext())
        if (const int a = int(rs.integer(QStringLiteral("AssIns"))); a != 0) out.insert(a);
    return out;
}

// Masks 0x03 and 0x0C give 0x0F. Without a linked partialiser the result is 0, which
// Salva_ParzInse replaces with a base mask.
qint32 Unione(Database& db, int associazione)
{
    qint64 o = 0;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT Settori FROM Parzializzatori WHERE AssIns = ? AND Nodo >= 32 AND Nodo <= 35"),
                                    {associazione});
         !rs.eof(); rs.moveNext())
        o |= rs.integer(QStringLiteral("Settori"));
    return qint32(o);
}

void Scrivi_Inseritore(Database& db, int linea, int nodo, qint32 settori)
{
    if (db.execute(QStringLiteral("UPDATE Inseritori SET Settori = ? WHERE Seriale = ? AND Nodo = ?"), {settori, linea, nodo}) == 0)
        Manca(QStringLiteral("No inserter %1 in Inseritori").arg(Codice_Dispositivo(linea, nodo - 24)));
}

}  // namespace

QString Codice_Dispositivo(int linea, int indice)
{
    return QString::number(linea) + QStringLiteral("%1").arg(indice, 2, 10, QLatin1Char('0'));
}

// Packs a device code into a link number: "102" gives 16 * 1 + 2 = 18. Text of another length or
// with non-numeric parts gives 0, the same value as no link.
int Associazione_DaCodice(const QString& codice)
{
    if (codice.size() != 3) return 0;
    bool a = false, b = false;
    const int linea = codice.left(1).toInt(&a), indice = codice.mid(1, 2).toInt(&b);
    return a && b ? 16 * linea + indice : 0;
}

int Linea_Associazione(int associazione) { return (associazione & 0xF0) / 16; }
int Nodo_Associazione(int associazione) { return (associazione & 0x0F) + 24; }

QStringList Elenco_Inseritori(const QString& codice, int linea)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    const QSet<int> associati = Associazioni(db);
    QStringList out;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT Seriale, Nodo FROM Inseritori WHERE Seriale = ? AND Nodo >= 24 AND "
                                                   "Nodo <= 31 ORDER BY \"%1\"").arg(Chiave(db, "Inseritori")),
                                    {linea});
         !rs.eof(); rs.moveNext()) {
        const int nodo = int(rs.integer(QStringLiteral("Nodo")));
        // Offers only inserters that no partialiser uses yet. The number is built as in
        // Associazione_DaCodice, so both sides compare alike.
        if (!associati.contains(16 * linea + nodo - 24)) out << Codice_Dispositivo(linea, nodo - 24);
    }
    return out;
}

QStringList Elenco_Parzializzatori(const QString& codice, int linea)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    QStringList out;
    // The list comes from Nodo_IO, not Parzializzatori, so a listed code may still have no row for
    // Leggi_Parzializzatore to find.
    for (auto rs = db.openRecordset(QStringLiteral("SELECT Nodo FROM Nodo_IO WHERE Seriale = ? AND Nodo >= 32 AND Nodo <= 35 ORDER BY Nodo"),
                                    {linea});
         !rs.eof(); rs.moveNext())
        out << Codice_Dispositivo(linea, int(rs.integer(QStringLiteral("Nodo"))) - 32);
    return out;
}

std::optional<InseritoreRec> Leggi_Inseritore(const QString& codice, int linea, int nodo)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    // Should a line and node occur twice, the row with the lowest key is taken.
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Inseritori WHERE Seriale = ? AND Nodo = ? ORDER BY \"%1\" LIMIT 1")
                                   .arg(Chiave(db, "Inseritori")),
                               {linea, nodo});
    if (rs.eof()) return std::nullopt;
    return InseritoreRec{linea, nodo, rs.text(QStringLiteral("Versione")).trimmed(), qint32(rs.integer(QStringLiteral("Settori")))};
}

std::optional<ParzializzatoreRec> Leggi_Parzializzatore(const QString& codice, int linea, int nodo)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Parzializzatori WHERE Seriale = ? AND Nodo = ? ORDER BY \"%1\" LIMIT 1")
                                   .arg(Chiave(db, "Parzializzatori")),
                               {linea, nodo});
    if (rs.eof()) return std::nullopt;
    ParzializzatoreRec p;
    p.Seriale = linea;
    p.Nodo = nodo;
    p.Versione = rs.text(QStringLiteral("Versione")).trimmed();
    p.AssIns = int(rs.integer(QStringLiteral("AssIns")));
    p.Stato1 = int(rs.integer(QStringLiteral("Stato1")));
    p.Settori = qint32(rs.integer(QStringLiteral("Settori")));
    return p;
}

QList<InseritoreRec> Inseritori_Associabili(const QString& codice)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    QList<InseritoreRec> out;
    // Covers all lines and, unlike Elenco_Inseritori, keeps inserters that are already linked.
    for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Inseritori WHERE Nodo > 23 AND Nodo <= 31 ORDER BY Seriale, Nodo"));
         !rs.eof(); rs.moveNext())
        out << InseritoreRec{int(rs.integer(QStringLiteral("Seriale"))), int(rs.integer(QStringLiteral("Nodo"))),
                             rs.text(QStringLiteral("Versione")).trimmed(), qint32(rs.integer(QStringLiteral("Settori")))};
    return out;
}

void Leggi_StampaParzInse(const QString& codice, bool inseritori, int linea, const QString& nodo,
                          const std::function<void(const InseritoreRec&)>& riga)
{
    const int base = inseritori ? 24 : 32;
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    QString where = QStringLiteral("Nodo >= ? AND Nodo < ?");
    // The upper bound is exclusive: 24 to 31 for inserters, 32 to 35 for partialisers.
    QVariantList parametri{base, base + (inseritori ? 8 : 4)};
    if (linea != 0 || !inseritori) {
        where += QStringLiteral(" AND Seriale = ?");
        parametri << linea;
        if (!nodo.isEmpty()) {
            where += QStringLiteral(" AND Nodo = ?");
            // `nodo` is the full node number, not the index. Text that is no number becomes 0,
            // which lies outside the range and matches nothing.
            parametri << nodo.toInt();
        }
    }
    const QString tabella = inseritori ? QStringLiteral("Inseritori") : QStringLiteral("Parzializzatori");
    for (auto rs = db.openTable(tabella, where, parametri); !rs.eof(); rs.moveNext()) {
        // One record type serves both tables, so a partialiser's AssIns and Stato1 do not reach
        // the callback.
        InseritoreRec r;
        r.Seriale = int(rs.integer(QStringLiteral("Seriale")));
        r.Nodo = int(rs.integer(QStringLiteral("Nodo")));
        r.Settori = qint32(rs.integer(QStringLiteral("Settori")));
        r.Versione = rs.text(QStringLiteral("Versione"));
        riga(r);
    }
}

qint32 Settori_Associati(const QString& codice, int associazione)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    return Unione(db, associazione);
}

bool Salva_ParzInse(const QString& codice, const SalvataggioParzInse& s)
{
    Database db(Percorso_Impianto(codice), OpenMode::Existing);
    platform::db::Transaction tr(db);
    bool scritto = false;
    if (s.inseritore) {
        // Written before the partialiser: if the same inserter is also part of the link below, the
        // union replaces this mask.
        Scrivi_Inseritore(db, s.inseritore->Seriale, s.inseritore->Nodo, s.inseritore->Settori);
        scritto = true;
    }
    // A partialiser that has no link now and had none before is not written at all, and its other
    // fields stay as stored.
    if (const auto& p = s.parzializzatore; p && (p->AssIns != 0 || s.intAssInsOld != 0)) {
        // This update must come before the unions, which read the AssIns and Settori it stores.
        if (db.execute(QStringLiteral("UPDATE Parzializzatori SET AssIns = ?, Settori = ?, Stato1 = ? WHERE Seriale = ? AND Nodo = ?"),
                       {p->AssIns, p->Settori, p->Stato1, p->Seriale, p->Nodo}) == 0)
            Manca(QStringLiteral("No partialiser %1 in Parzializzatori").arg(Codice_Dispositivo(p->Seriale, p->Nodo - 32)));
        // Each inserter involved takes the union of what its partialisers now hold.
        for (int a : {s.intAssInsOld, p->AssIns}) {
            if (a == 0) continue;
            const qint32 unione = Unione(db, a);
            // An inserter left without partialiser sectors goes back to the base mask instead of
            // 0.
            Scrivi_Inseritore(db, Linea_Associazione(a), Nodo_Associazione(a), unione != 0 ? unione : kSettoriBaseInseritore);
        }
        scritto = true;
    }
    tr.commit();
    return scritto;
}

qint16 Settori_InUso(const QString& codice)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Centrale"));
    if (rs.eof()) Manca(QStringLiteral("No Centrale row"));
    // Clamped as a 64-bit value before narrowing, so a large stored number becomes 24 instead of
    // wrapping in qint16.
    return qint16(std::clamp<qint64>(rs.integer(QStringLiteral("Max_Settori")), 0, 24));
}
