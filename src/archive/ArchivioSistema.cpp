/*
 * Serves the operations-log viewer from two databases: the pick lists and names come from
 * kDbAnagraf, the log entries from kDbOperaz. Each function opens its own connection, read-only
 * except in Cancella_Sistema, and keeps nothing between calls. A QuerySistema brings its
 * conditions as SQL text and their values as bound parameters. Counting and deleting append the
 * same `condizioni`, so the count shown before a deletion is made by the same test.
 */
#include "archive/ArchivioSistema.h"

#include "platform/db/Database.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

QStringList Voci_ListaSistema(ListaSistema lista)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    QStringList voci;
    switch (lista) {
    case ListaSistema::Impianti:
        // Codes are padded to eight digits: 1234 is listed as "00001234".
        for (auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti ORDER BY CodiceImp ASC")); !rs.eof();
             rs.moveNext())
            voci << QStringLiteral("%1").arg(rs.integer("CodiceImp"), 8, 10, QLatin1Char('0'));
        break;
    case ListaSistema::Clienti:
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Nome FROM Clienti ORDER BY Nome ASC, ID ASC")); !rs.eof();
             rs.moveNext())
            voci << rs.text("Nome");
        break;
    case ListaSistema::Operatori:
        // This condition and order must stay equal to those in Id_ListaSistema, which finds a key
        // by its place in this list.
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Nome FROM Operator WHERE ID <> -1 ORDER BY Nome ASC, ID ASC"));
             !rs.eof(); rs.moveNext())
            voci << rs.text("Nome");
        break;
    }
    return voci;
}

int Id_ListaSistema(ListaSistema lista, int posizione)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    // Only customers and operators are looked up here: a value other than Clienti reads the
    // operators. Position 0 is the first entry; the ID in the order keeps two equal names at fixed
    // places.
    const QString sql = lista == ListaSistema::Clienti
                            ? QStringLiteral("SELECT ID FROM Clienti ORDER BY Nome ASC, ID ASC LIMIT 1 OFFSET ?")
                            : QStringLiteral("SELECT ID FROM Operator WHERE ID <> -1 ORDER BY Nome ASC, ID ASC LIMIT 1 OFFSET ?");
    return db.scalar(sql, {posizione}).toInt();
}

LettorePagine Lettore_Sistema(const QuerySistema& query, QStringList* colonne)
{
    const QString percorso = Percorso_Dati(kDbOperaz);
    QString chiave;
    {
        // The inner block closes this connection before the page reader is built on the same path.
        Database log(percorso, OpenMode::ReadOnly);
        *colonne = log.columns(QStringLiteral("Sistema"));
        chiave = log.keyColumn(QStringLiteral("Sistema"));
    }
    // The key column is the second sort key, so that entries with the same DataeOra keep one order
    // from page to page.
    return LettorePagine(percorso, QStringLiteral("Sistema"), *colonne, query.Dove(), query.parametri,
                         {QStringLiteral("DataeOra"), chiave}, true);
}

NomiSistema Nomi_Sistema()
{
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return {Nomi_PerID(anagraf, QStringLiteral("Clienti")), Nomi_PerID(anagraf, QStringLiteral("Operator"))};
}

void Per_Ogni_Sistema(const QuerySistema& query, const std::function<void(const platform::db::Recordset&)>& voce)
{
    Database log(Percorso_Dati(kDbOperaz), OpenMode::ReadOnly);
    for (auto rs = log.openRecordset(query.Interrogazione(), query.parametri); !rs.eof(); rs.moveNext()) voce(rs);
}

int Conta_Sistema(const QuerySistema& query)
{
    Database db(Percorso_Dati(kDbOperaz), OpenMode::ReadOnly);
    // The conditions follow the table name directly, so they must be empty or bring their own
    // leading space and WHERE.
    auto rs = db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM Sistema") + query.condizioni, query.parametri);
    return rs.eof() ? 0 : static_cast<int>(rs.integer("n"));
}

int Cancella_Sistema(const QuerySistema& query)
{
    Database db(Percorso_Dati(kDbOperaz));
    platform::db::Transaction tr(db);
    const int cancellate = db.execute(QStringLiteral("DELETE FROM Sistema") + query.condizioni, query.parametri);
    // The count is returned only after the commit, so a caller never hears of rows that stayed.
    tr.commit();
    return cancellate;
}
