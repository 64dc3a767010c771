// Configuration counters and check word (`Configurazione`, first row = line 0 in key order) and the reset of
// every device of an installation.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

#include <algorithm>
#include <optional>

using namespace pask;

namespace {

const char* contatore(qint16 classe)
{
    switch (classe) {
    case cdIngresso: return "ClsIngressi";
    case cdUscita: return "ClsUscite";
    case cdTastiera: return "Tastiere";
    case cdTelecomando: return "Telecomandi";
    default: return nullptr;
    }
}

bool trova(Recordset& rs, qint16 linea) { return rs.findFirst(QStringLiteral("Seriale = ?"), {linea}); }

// A counter moved by `delta`, never below 0.
void aggiungi(Recordset& rs, const char* colonna, int delta)
{
    rs.edit();
    Imposta(rs, colonna, std::max(0, Int16(rs, colonna) + delta));
    rs.update();
}

bool sposta(const char* nome, const QString& codice, qint16 classe, qint16 linea, int delta)
{
    bool trovato = false;
    const bool ok = Esegui(nome, codice, true, [&](Database& db) { trovato = ConfSpostaDb(db, classe, linea, delta); });
    return ok && trovato;
}

}  // namespace

// The first row in key order (the installation's totals) and the row of the line, each once (for line 0 they
// are one row); nothing moves when the line has no row.
bool pask::ConfSpostaDb(Database& db, qint16 classe, qint16 linea, int delta)
{
    Recordset rs = Righe(db, "Configurazione");
    if (rs.eof()) Fallisci(3021, QStringLiteral("Configurazione has no row"));
    const qint64 totali = rs.key();
    if (!trova(rs, linea)) return false;
    const char* colonna = contatore(classe);
    if (!colonna) return true;  // a class without a counter moves none
    if (rs.key() != totali) aggiungi(rs, colonna, delta);
    rs.moveFirst();
    aggiungi(rs, colonna, delta);
    return true;
}

std::optional<PaskConfRec> PaskDbConfGet(const QString& codice, qint16 linea)
{
    PaskConfRec r = PaskConfNew();
    bool trovato = false;
    const bool ok = Esegui("PaskDbConfGet", codice, false, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (!trova(rs, linea)) return;
        r.Seriale = Int16(rs, "Seriale");
        r.NumSeriali = Int16(rs, "NumSeriali");
        r.ClsIngressi = Int16(rs, "ClsIngressi");
        r.ClsUscite = Int16(rs, "ClsUscite");
        r.Tastiere = Int16(rs, "Tastiere");
        r.Telecomandi = Int16(rs, "Telecomandi");
        r.CRC = Int32(rs, "CRC");
        trovato = true;
    });
    if (!ok) return std::nullopt;
    if (!trovato) {
        Scrivi_LogErrore(QStringLiteral("PaskDbConfGet"), 3021, QStringLiteral("Configurazione has no row for line %1").arg(linea));
        return std::nullopt;
    }
    return r;
}

bool PaskDbConfSetUp(const QString& codice, qint16 classe, qint16 linea) { return sposta("PaskDbConfSetUp", codice, classe, linea, 1); }

bool PaskDbConfSetDown(const QString& codice, qint16 classe, qint16 linea)
{
    return sposta("PaskDbConfSetDown", codice, classe, linea, -1);
}

bool PaskDbConfReset(const QString& codice, qint16 linea)
{
    bool trovato = false;
    const bool ok = Esegui("PaskDbConfReset", codice, true, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (!trova(rs, linea)) return;
        rs.edit();
        for (const char* c : {"ClsIngressi", "ClsUscite", "Tastiere", "Telecomandi"}) Imposta(rs, c, 0);
        rs.update();
        trovato = true;
    });
    return ok && trovato;
}

bool PaskDbConfEdit(const QString& codice, qint16 linea, const PaskConfRec& conf)
{
    bool trovato = false;
    const bool ok = Esegui("PaskDbConfEdit", codice, true, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (!trova(rs, linea)) return;
        rs.edit();
        Imposta(rs, "ClsIngressi", conf.ClsIngressi);
        Imposta(rs, "ClsUscite", conf.ClsUscite);
        Imposta(rs, "Tastiere", conf.Tastiere);
        Imposta(rs, "Telecomandi", conf.Telecomandi);
        Imposta(rs, "CRC", conf.CRC);
        rs.update();
        trovato = true;
    });
    return ok && trovato;
}

ConfrontoConfPask PaskDbConfCheck(const QString& codice, qint32 crc, bool memorizza)
{
    std::optional<qint32> memorizzato;
    const bool ok = Esegui("PaskDbConfCheck", codice, memorizza, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (rs.eof()) Fallisci(3021, QStringLiteral("Configurazione has no row"));
        if (memorizza) {
            rs.edit();
            Imposta(rs, "CRC", crc);
            rs.update();
        }
        memorizzato = Int32(rs, "CRC");
    });
    if (!ok || !memorizzato) return ConfrontoConfPask::Illeggibile;
    return *memorizzato == crc ? ConfrontoConfPask::Uguale : ConfrontoConfPask::Diverso;
}

bool PaskDbDeviceReset(const QString& codice, const QList<qint16>& tenuti)
{
    return Esegui("PaskDbDeviceReset", codice, true, [&](Database& db) {
        QStringList segni;
        QVariantList nodi;
        for (const qint16 n : tenuti) segni << QStringLiteral("?"), nodi << n;
        const QString fuori = tenuti.isEmpty() ? QString() : QStringLiteral(" AND Nodo NOT IN (%1)").arg(segni.join(u','));
        for (const char* tabella : {"Tastiere", "Telecomandi", "Zone", "Uscite", "Nodo_IO"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE Seriale > 0").arg(QLatin1String(tabella)) + fuori, nodi);
        // The counters of every line above 0 follow the devices kept, found by the row's key.
        const QString chiave = db.keyColumn(QStringLiteral("Configurazione"));
        for (Recordset rs = Righe(db, "Configurazione", QStringLiteral("Seriale > 0")); !rs.eof(); rs.moveNext()) {
            const qint16 linea = Int16(rs, "Seriale");
            const auto conta = [&](qint16 classe) {
                return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = ? AND DevClass = ?"), {linea, classe}).toInt();
            };
            db.execute(QStringLiteral("UPDATE Configurazione SET ClsIngressi = ?, ClsUscite = ?, Tastiere = ?, Telecomandi = ? "
                                      "WHERE \"%1\" = ?").arg(chiave),
                       {conta(cdIngresso), conta(cdUscita), conta(cdTastiera), conta(cdTelecomando), rs.key()});
        }
    });
}
