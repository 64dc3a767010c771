/*
 * Fills the node lists kept in an installation's shared state from table Nodo_IO of its database,
 * opened read-only. One query per bus line and node range feeds one array and its count. An
 * exception stops the run, is logged and becomes false, so a caller must check the result before
 * relying on the lists.
 */
#include "registry/NodiScheda.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

using platform::db::Database;

namespace {

template <std::size_t N>
void riempi(Database& db, int linea, int da, int a, std::array<qint16, N>& lista, qint16& conteggio)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT Nodo FROM Nodo_IO WHERE Seriale = ? AND Nodo >= ? AND Nodo <= ? "
                                              "ORDER BY Nodo"),
                               {linea, da, a});
    int n = 0;
    conteggio = 0;
    for (; !rs.eof(); rs.moveNext(), ++n) {
        // A list has one slot more than its range has nodes (17 for 0..15), so without duplicate
        // rows this is not reached; the 18th row throws before writing past the array.
        if (n >= int(N))
            throw platform::PlatformError(9, QStringLiteral("Line %1 lists more than %2 nodes").arg(linea).arg(N));
        lista[std::size_t(n)] = qint16(rs.integer(QStringLiteral("Nodo")));
        conteggio = qint16(n + 1);
    }
}
}  // namespace

bool CatturaNodiDb(const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    auto& s = NodiScheda(*stato);
    try {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        for (int linea = 1; linea <= 3; ++linea) {
            riempi(db, linea, 0, 15, s.aConcSer[std::size_t(linea)], s.aNumConc[std::size_t(linea)]);
            riempi(db, linea, 16, 23, s.aTastSer[std::size_t(linea)], s.aNumTast[std::size_t(linea)]);
        }
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CatturaNodiDb"), e);
        return false;
    }
}
