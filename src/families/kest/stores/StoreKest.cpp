/*
 * Reads the Kest tables of an installation into plain records and saves the central-unit page back
 * to them. The reads share one helper that opens the table and passes its recordset to a small
 * function, which builds the result or throws to refuse it. The save opens the database itself and
 * goes through `Centrale`, `Uscite`, `Zone` and `Inseritori` in one transaction. Any exception on
 * the way skips the commit, is logged and turns into false.
 */
#include "families/kest/stores/StoreKest.h"

#include "common/LogErrore.h"
#include "families/LetturaImpianto.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <stdexcept>

using platform::db::Database;
using platform::db::Recordset;

namespace {

// The fewest zone rows the page read accepts, and also the most the save writes.
constexpr int kZonePagina = 10;
// Must match the size of SalvaCentraleKest::inseritori, which the save indexes up to this count.
constexpr int kInseritori = 4;

struct ErroreStoreKest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Strict on purpose of the page's numbers: a plain toLongLong would turn Null or a text such as
// "abc" into 0, which could then be taken for a stored setting. Here both throw, with the column's
// name in the message.
qint64 Intero_Kest(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) throw ErroreStoreKest(QStringLiteral("%1 is Null").arg(QLatin1String(colonna)).toStdString());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok) throw ErroreStoreKest(QStringLiteral("%1 is not a number").arg(QLatin1String(colonna)).toStdString());
    return n;
}

// The rows of `tabella` through `leggi`, in table order.
template <typename F>
auto Leggi_TabellaKest(const QString& codice, const QString& procedura, const QString& tabella, F leggi)
{
    // The table name becomes part of the SQL text, because a name cannot be bound as a parameter;
    // callers pass fixed literals and should go on doing so. Whatever `leggi` throws ends the
    // read, so no partly filled list reaches the caller.
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1").arg(tabella));
        return leggi(rs);
    });
}

}  // namespace

std::optional<CentraleStatoKest> Leggi_CentraleStatoKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Centrale"), [](Recordset& rs) {
        // Tested before any field is read, since there is no current row to read from in an empty
        // table.
        if (rs.eof()) throw ErroreStoreKest("Centrale has no row");
        CentraleStatoKest c;
        c.errEeprom = rs.boolean(QStringLiteral("ErrEeprom"));
        c.errBus = rs.boolean(QStringLiteral("ErrBus"));
        c.errBatt = rs.boolean(QStringLiteral("ErrBatt"));
        c.errFuse = rs.boolean(QStringLiteral("ErrFuse"));
        c.errPower = rs.boolean(QStringLiteral("ErrPower"));
        c.stato = rs.integer(QStringLiteral("Stato"));
        return c;
    });
}

std::optional<std::vector<ZonaStatoKest>> Leggi_ZoneStatoKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Zone"), [](Recordset& rs) {
        std::vector<ZonaStatoKest> zone;
        // The values go into ZonaStatoKest by position. Its last four members are all bool, so
        // swapping two of them in the struct still compiles and silently mixes up the states. An
        // empty table gives an empty list, not a failure.
        for (; !rs.eof(); rs.moveNext())
            zone.push_back({rs.text(QStringLiteral("Zona")), rs.integer(QStringLiteral("TipoIngresso")),
                            rs.boolean(QStringLiteral("InAllarme")), rs.boolean(QStringLiteral("InManomiss")),
                            rs.boolean(QStringLiteral("Aperto")), rs.boolean(QStringLiteral("StEscluso"))});
        return zone;
    });
}

std::optional<std::vector<UscitaStatoKest>> Leggi_UsciteStatoKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Uscite"), [](Recordset& rs) {
        std::vector<UscitaStatoKest> uscite;
        for (; !rs.eof(); rs.moveNext())
            uscite.push_back({rs.text(QStringLiteral("Sigla")), rs.integer(QStringLiteral("Stato"))});
        return uscite;
    });
}

std::optional<CentraleKestRec> Leggi_CentraleKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Centrale"), [](Recordset& rs) {
        if (rs.eof()) throw ErroreStoreKest("Centrale has no row");
        CentraleKestRec c;
        // These three stay QVariant so that a Null or an unusual value reaches the page unchanged;
        // the three numbers after them must be present and numeric.
        c.buzzer = rs.field(QStringLiteral("Buzzer"));
        c.masking = rs.field(QStringLiteral("Masking"));
        c.tempoAllarme = rs.field(QStringLiteral("TempoDiAlla"));
        c.ritardo = Intero_Kest(rs, "Ritardo");
        c.and1 = Intero_Kest(rs, "AND1");
        c.and2 = Intero_Kest(rs, "AND2");
        return c;
    });
}

std::optional<std::vector<UscitaKestRec>> Leggi_UsciteKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Uscite"), [](Recordset& rs) {
        std::vector<UscitaKestRec> uscite;
        for (; !rs.eof(); rs.moveNext()) {
            // The save finds an output by its Sigla, so a row without one fails the whole list.
            if (rs.field(QStringLiteral("Sigla")).isNull()) throw ErroreStoreKest("Sigla is Null");
            uscite.push_back({rs.text(QStringLiteral("Sigla")), int(Intero_Kest(rs, "Prog"))});
        }
        return uscite;
    });
}

// Works in two passes over the same recordset. The first makes one record per row with its type;
// the second rewinds and completes the first ten. With 12 rows the result has 12 records, the last
// two holding a type only; with 7 rows the second pass meets the end at index 7 and throws.
std::optional<std::vector<ZonaKestRec>> Leggi_ZoneKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Zone"), [](Recordset& rs) {
        std::vector<ZonaKestRec> zone;
        for (; !rs.eof(); rs.moveNext()) {
            ZonaKestRec z;
            z.tipo = qint16(Intero_Kest(rs, "TipoIngresso"));
            zone.push_back(z);
        }
        rs.moveFirst();
        for (int i = 0; i < kZonePagina; ++i, rs.moveNext()) {
            if (rs.eof())
                throw ErroreStoreKest(QStringLiteral("Zone has %1 rows, the page ten").arg(zone.size()).toStdString());
            ZonaKestRec& z = zone[size_t(i)];
            z.zona = Intero_Kest(rs, "Zona");
            z.luce = rs.field(QStringLiteral("LuceCortesia")).toBool();
            z.gong = rs.field(QStringLiteral("Gong")).toBool();
            z.nc_no = rs.field(QStringLiteral("NC_NO")).toBool();
            z.settore = rs.field(QStringLiteral("Settore"));
        }
        return zone;
    });
}

std::optional<std::vector<QVariant>> Leggi_InseritoriKest(const QString& codice, const QString& procedura)
{
    return Leggi_TabellaKest(codice, procedura, QStringLiteral("Inseritori"), [](Recordset& rs) {
        std::vector<QVariant> tipi;
        // Takes the first four rows and ignores later ones; their order is the order in which the
        // save writes the types back.
        for (int i = 0; i < kInseritori; ++i, rs.moveNext()) {
            if (rs.eof()) throw ErroreStoreKest("Inseritori has fewer than four rows");
            tipi.push_back(rs.field(QStringLiteral("Tipo")));
        }
        return tipi;
    });
}

bool Salva_CentraleKest(const QString& codice, const SalvaCentraleKest& s)
{
    try {
        Database db(Percorso_Impianto(codice));
        // Declared after the database, so it is destroyed before it when an exception leaves the
        // block.
        platform::db::Transaction t(db);
        {
            Recordset rs = db.openTable(QStringLiteral("Centrale"));
            if (rs.eof()) throw ErroreStoreKest("Centrale has no row");
            rs.edit();
            rs.setField(QStringLiteral("Tipo"), s.tipo);
            if (s.buzzer) rs.setField(QStringLiteral("Buzzer"), *s.buzzer);
            rs.setField(QStringLiteral("Masking"), s.masking);
            if (s.tempoAllarme) rs.setField(QStringLiteral("TempoDiAlla"), *s.tempoAllarme);
            rs.setField(QStringLiteral("Ritardo"), s.ritardo);
            rs.setField(QStringLiteral("AND1"), s.and1);
            rs.setField(QStringLiteral("AND2"), s.and2);
            rs.update();
        }
        // Goes through every output row and looks its Sigla up in the map, so rows sharing a Sigla
        // all get the same program.
        for (Recordset rs = db.openTable(QStringLiteral("Uscite")); !rs.eof(); rs.moveNext()) {
            const auto prog = s.prog.constFind(rs.text(QStringLiteral("Sigla")));
            if (prog == s.prog.constEnd()) continue;
            rs.edit();
            rs.setField(QStringLiteral("Prog"), *prog);
            rs.update();
        }
        {
            Recordset rs = db.openTable(QStringLiteral("Zone"));
            // Only the first zone is looked up by number; the next ones are simply the rows that
            // follow in the table. With primaZona 11 and righeZone 3, zone[0] goes to the row of
            // zone 11 and zone[1] and zone[2] to the two rows after it.
            if (!rs.findFirst(QStringLiteral("Zona = ?"), {s.primaZona}))
                throw ErroreStoreKest("No zone row for the first zone on the page");
            for (int i = 0; i < s.righeZone; ++i, rs.moveNext()) {
                // The limit is met inside the loop, after earlier rows were updated: with
                // righeZone 12, ten rows are changed before index 10 throws. The missing commit is
                // what keeps those changes out of the database.
                if (i >= kZonePagina || i >= int(s.zone.size()))
                    throw ErroreStoreKest(QStringLiteral("Zone has %1 rows, the page ten").arg(s.righeZone).toStdString());
                if (rs.eof()) throw ErroreStoreKest("Zone ends before its count");
                const SalvaCentraleKest::Zona& z = s.zone[size_t(i)];
                rs.edit();
                rs.setField(QStringLiteral("NC_NO"), z.nc_no);
                rs.setField(QStringLiteral("Settore"), z.settore);
                rs.setField(QStringLiteral("Gong"), z.gong);
                rs.setField(QStringLiteral("LuceCortesia"), z.luce);
                rs.setField(QStringLiteral("TipoIngresso"), z.tipo);
                rs.update();
            }
        }
        {
            Recordset rs = db.openTable(QStringLiteral("Inseritori"));
            // A shorter table just ends the loop here, unlike in Leggi_InseritoriKest, where it is
            // a failure.
            for (int i = 0; i < kInseritori && !rs.eof(); ++i, rs.moveNext()) {
                rs.edit();
                rs.setField(QStringLiteral("Tipo"), s.inseritori[size_t(i)]);
                rs.update();
            }
        }
        // Must stay the last step, after all four tables and after their recordsets have gone out
        // of scope.
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCentrale.CmdSalva_Click"), e);
        return false;
    }
}
