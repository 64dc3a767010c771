/*
 * Runs the read-only queries behind the lists of installations and gives the rows to a callback or
 * returns them in a container. Each function opens the registry for its own call, so no connection
 * or cursor is shared between them. Where a callback is used, it runs while the query is still
 * open. Installation codes pass through Codice_Da_Valore on the way out, so that the lists agree
 * on their form.
 */
#include "registry/ElenchiImpianti.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {
Database Registro_InLettura() { return Database(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly); }

// The indexes follow the column order of kImpiantiClienti, and the braces follow the field order
// of ImpiantoCliente: swapping two text columns or fields on one side alone would still compile.
// Column 2 is read twice, as code text and as number.
ImpiantoCliente Riga_ImpiantoCliente(const platform::db::RowReader& r)
{
    return {r.integer(0), r.text(1), Codice_Da_Valore(r.value(2)), r.text(3), r.text(4), r.text(5), r.integer(2), r.integer(6)};
}
// The inner join leaves out an installation without a customer row. The closing space matters,
// since the callers append WHERE or ORDER BY directly.
const char* kImpiantiClienti =
    "SELECT C.ID, C.Nome, I.CodiceImp, I.Centrale, I.TelefonoImp1, I.TelefonoImp2, I.IdRiga FROM Clienti C "
    "JOIN Impianti I ON C.ID = I.ID_Cliente ";

// The customer of an installation code, its model and address: those of the first registry row of the code.
const char* kDatiImpianto =
    "(SELECT C.Nome FROM Impianti I JOIN Clienti C ON C.ID = I.ID_Cliente WHERE I.CodiceImp = M.CodiceImp "
    "ORDER BY I.IdRiga, C.IdRiga LIMIT 1) AS Nome, "
    "(SELECT I.ID_Cliente FROM Impianti I WHERE I.CodiceImp = M.CodiceImp ORDER BY I.IdRiga LIMIT 1) AS IdCliente";
}  // namespace

void Leggi_ImpiantiClienti(const std::function<void(const ImpiantoCliente&)>& riga)
{
    Database db = Registro_InLettura();
    // The callback gets a reference to a temporary that ends with the call, so what is to be kept
    // must be copied.
    db.forEachRow(QLatin1String(kImpiantiClienti) + QLatin1String("ORDER BY I.CodiceImp, I.IdRiga"), {},
                  [&](const platform::db::RowReader& r) { riga(Riga_ImpiantoCliente(r)); });
}

std::vector<ImpiantoCliente> Impianti_Cliente(const QString& idCliente)
{
    std::vector<ImpiantoCliente> out;
    bool ok = false;
    const qlonglong id = idCliente.toLongLong(&ok);
    // An empty or non-numeric id ends here, before the registry is opened.
    if (!ok) return out;
    Database db = Registro_InLettura();
    db.forEachRow(QLatin1String(kImpiantiClienti) + QLatin1String("WHERE I.ID_Cliente = ? ORDER BY I.IdRiga"), {id},
                  [&](const platform::db::RowReader& r) { out.push_back(Riga_ImpiantoCliente(r)); });
    return out;
}

QSet<QString> Codici_Impianti()
{
    // Rows that share a code collapse into one entry, so the size can be below the number of rows.
    QSet<QString> codici;
    Database db = Registro_InLettura();
    db.forEachRow(QStringLiteral("SELECT CodiceImp FROM Impianti"), {},
                  [&](const platform::db::RowReader& r) { codici.insert(Codice_Da_Valore(r.value(0))); });
    return codici;
}

void Leggi_ImpiantiCopiabili(const std::function<void(const ImpiantoCopiabile&)>& riga)
{
    Database db = Registro_InLettura();
    // The name comes from a subquery and not a join, so an installation without a customer stays
    // in the list, and one whose customer number occurs twice appears once.
    auto rs = db.openRecordset(QStringLiteral(
        "SELECT I.CodiceImp, I.Centrale, (SELECT C.Nome FROM Clienti C WHERE C.ID = I.ID_Cliente "
        "ORDER BY C.IdRiga LIMIT 1) AS Nome FROM Impianti I ORDER BY I.CodiceImp, I.IdRiga"));
    for (; !rs.eof(); rs.moveNext()) riga({rs.text("Nome"), rs.text("Centrale"), Codice_Da_Valore(rs.field("CodiceImp"))});
}

std::vector<RigaImpOper> Righe_ImpOper(const QString& m, const QString& idOperatore)
{
    // Checked first, because the branches below take whatever is not "1" or "2" as a list of
    // visits.
    if (m != QLatin1String("1") && m != QLatin1String("2") && m != QLatin1String("3") && m != QLatin1String("4"))
        throw PlatformError(platform::db::errors::kFailure, QStringLiteral("No list of mode '%1'").arg(m));
    QString sql;
    QVariantList params;
    // The fragment calls the outer row M, so both queries must give their main table that alias.
    // Being single-value subqueries, they never multiply the rows of M.
    const QString dati = QLatin1String(kDatiImpianto);
    if (m == QLatin1String("1") || m == QLatin1String("2")) {
        const QString colOper = m == QLatin1String("1") ? QStringLiteral("ID_Collaudatore") : QStringLiteral("ID_Installatore");
        const QString colData = m == QLatin1String("1") ? QStringLiteral("DataColl") : QStringLiteral("DataInst");
        sql = QStringLiteral("SELECT M.CodiceImp, M.%1 AS Data, M.Centrale, M.IndirizzoImp, %2 FROM Impianti M "
                             "WHERE M.%3 = ? ORDER BY M.%1, M.IdRiga")
                  .arg(colData, dati, colOper);
    } else {
        // Model and address come from the first installation row of the visit's code; a visit
        // whose code has no such row is still listed.
        sql = QStringLiteral("SELECT M.CodiceImp, M.DataIntervento AS Data, "
                             "(SELECT I.Centrale FROM Impianti I WHERE I.CodiceImp = M.CodiceImp ORDER BY I.IdRiga LIMIT 1) AS Centrale, "
                             "(SELECT I.IndirizzoImp FROM Impianti I WHERE I.CodiceImp = M.CodiceImp ORDER BY I.IdRiga LIMIT 1) AS IndirizzoImp, "
                             "%1 FROM Interventi M WHERE M.ID_Operatore = ? ORDER BY M.DataIntervento, M.IdRiga")
                  .arg(dati);
    }
    if (m == QLatin1String("4")) {
        // Visits still to be made carry -1 as their operator, so `idOperatore` is not looked at in
        // this mode.
        params << -1;
    } else {
        bool ok = false;
        const qlonglong id = idOperatore.toLongLong(&ok);
        // Without the test for -1, mode "3" would return the open visits of mode "4" as this
        // operator's own.
        if (!ok || id == -1) return {};  // no operator: nothing of his to list
        params << id;
    }
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(sql, params);
    std::vector<RigaImpOper> out;
    // Both queries give their columns the same names, such as Data for three different date
    // columns, so one loop serves all modes.
    for (; !rs.eof(); rs.moveNext()) {
        RigaImpOper r;
        r.codice = Codice_Da_Valore(rs.field("CodiceImp"));
        r.data = rs.dateTime("Data");
        r.cliente = rs.text("Nome");
        r.modello = rs.text("Centrale");
        r.indirizzo = rs.text("IndirizzoImp");
        // The null test keeps a missing customer as empty text instead of a number.
        r.idCliente = rs.field("IdCliente").isNull() ? QString() : QString::number(rs.integer("IdCliente"));
        out.push_back(r);
    }
    return out;
}
