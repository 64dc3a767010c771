/*
 * Reads bus nodes and the bus configuration from an installation's database and turns them into
 * node records, column texts and bus addresses. For a whole-line transfer the node lists in the
 * shared installation state are first brought up to date from the database, then walked one node
 * at a time, and a failure reaches the caller as an exception. The window reads instead hand a
 * query to Leggi_Impianto as a lambda: a failure comes back as an empty optional, while a list
 * with no matching node is still a value.
 */
#include "families/dorvo/stores/NodiDorvo.h"

#include "families/LetturaImpianto.h"
#include "families/dorvo/stores/BusDorvo.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

using platform::db::Database;

std::vector<NodoLinea> Nodi_LineaDorvo(const QString& codice, bool tastiere, int linea)
{
    std::vector<NodoLinea> nodi;
    // The lists as the database holds them now, whatever bus change came after a window filled them.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    // Has to run before the counts and lists are read below, or the transfer would visit the nodes
    // of an earlier state.
    if (!CatturaNodiDb(codice))
        throw platform::PlatformError(platform::db::errors::kFailure, QStringLiteral("The bus nodes cannot be read"));
    const auto& elenco = NodiDorvo(*stato);
    // Holds the list index to 0..3: 5 picks slot 3, -1 picks slot 0.
    const size_t l = size_t(qBound(0, linea, 3));
    const int n = tastiere ? elenco.aNumTast[l] : elenco.aNumConc[l];
    if (n <= 0) return nodi;
    Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    for (int i = 0; i < n; ++i) {
        NodoLinea x;
        x.nodo = tastiere ? elenco.aTastSer[l][size_t(i)] : elenco.aConcSer[l][size_t(i)];
        // Keypads have no counts to fetch, so theirs stay 0. A listed concentrator without a row
        // stops the whole read, so no partial line is returned.
        if (!tastiere) {
            auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, x.nodo});
            if (rs.eof())
                throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                              QStringLiteral("No Nodo_IO row for line %1 node %2").arg(linea).arg(x.nodo));
            x.ingressi = int(rs.integer(QStringLiteral("Num_Ingressi")));
            x.uscite = int(rs.integer(QStringLiteral("Num_Uscite")));
        }
        nodi.push_back(x);
    }
    return nodi;
}

std::optional<ConfigurazioneDorvo> Leggi_ConfigurazioneDorvo(const QString& codice, int seriale, const QStringList& colonne,
                                                             const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Configurazione WHERE Seriale = ? ORDER BY %1 LIMIT 1")
                                       .arg(db.keyColumn("Configurazione")),
                                   {seriale});
        ConfigurazioneDorvo c;
        // A missing row is not a failure: the optional holds a value whose `testi` is empty. With
        // a row, `testi` has one entry per requested column, so position i answers `colonne[i]`.
        if (rs.eof()) return c;
        c.trovata = true;
        for (const QString& colonna : colonne) c.testi << rs.text(colonna);
        return c;
    });
}

std::optional<QStringList> Indirizzi_TipoBusDorvo(const QString& codice, int tipo, bool ordinati, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        const QString sql = QStringLiteral("SELECT Seriale, Nodo FROM Nodo_IO WHERE Seriale >= 1 AND Nodo >= ? AND Nodo < ? ORDER BY %1")
                                .arg(ordinati ? QStringLiteral("Seriale, Nodo") : db.keyColumn("Nodo_IO"));
        QStringList out;
        for (auto rs = db.openRecordset(sql, {Base_TipoBus(tipo), Base_TipoBus(tipo) + Ampiezza_TipoBus(tipo)}); !rs.eof();
             rs.moveNext())
            out << Indirizzo_Bus(int(rs.integer(QStringLiteral("Seriale"))), int(rs.integer(QStringLiteral("Nodo"))));
        return out;
    });
}

std::optional<QStringList> Indirizzi_LineaDorvo(const QString& codice, int linea, int da, int a, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        QStringList voci;
        // Both ends belong to the range here, unlike the query by bus kind. With `da` above `a`
        // the result is an empty list.
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Nodo FROM Nodo_IO WHERE Seriale = ? AND Nodo >= ? AND Nodo <= ? ORDER BY Nodo"),
                                        {linea, da, a});
             !rs.eof(); rs.moveNext())
            voci << Indirizzo_Bus(linea, int(rs.integer(QStringLiteral("Nodo"))));
        return voci;
    });
}

std::optional<std::pair<QString, QString>> Punti_NodoDorvo(const QString& codice, int linea, int nodo, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        auto rs = db.openRecordset(QStringLiteral("SELECT Num_Ingressi, Num_Uscite FROM Nodo_IO WHERE Seriale = ? AND Nodo = ?"),
                                   {linea, nodo});
        if (rs.eof())
            throw platform::PlatformError(
                3021, QStringLiteral("No node %1%2 in Nodo_IO").arg(linea).arg(nodo, 2, 10, QLatin1Char('0')));
        return std::pair{rs.text(QStringLiteral("Num_Ingressi")).trimmed(), rs.text(QStringLiteral("Num_Uscite")).trimmed()};
    });
}
