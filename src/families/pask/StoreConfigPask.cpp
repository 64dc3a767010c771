// Configuration counters and check word (`Configurazione`, first row = line 0 in key order) and the reset of
// every device of an installation.

#include "families/pask/FramePask.h"
#include "families/pask/StorePask.h"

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

void aggiungi(Recordset& rs, const char* colonna, int delta)
{
    rs.edit();
    if (colonna) Imposta(rs, colonna, Int16(rs, colonna) + delta);
    rs.update();
}

bool sposta(const char* nome, const QString& codice, qint16 classe, qint16 linea, int delta)
{
    bool trovato = false;
    const bool ok = Esegui(nome, codice, true, [&](Database& db) { trovato = ConfSpostaDb(db, classe, linea, delta); });
    return ok && trovato;
}

}  // namespace

// The first row (the installation's totals) and the row of the line.
bool pask::ConfSpostaDb(Database& db, qint16 classe, qint16 linea, int delta)
{
    Recordset rs = Righe(db, "Configurazione");
    if (rs.eof()) Fallisci(3021, QStringLiteral("Configurazione has no row"));
    const char* colonna = contatore(classe);
    aggiungi(rs, colonna, delta);
    rs.moveFirst();
    if (!trova(rs, linea)) return false;
    aggiungi(rs, colonna, delta);
    return true;
}

PaskConfRec PaskDbConfGet(const QString& codice, qint16 linea)
{
    PaskConfRec r = PaskConfNew();
    Esegui("PaskDbConfGet", codice, false, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (!trova(rs, linea)) return;
        r.Seriale = Int16(rs, "Seriale");
        r.NumSeriali = Int16(rs, "NumSeriali");
        r.ClsIngressi = Int16(rs, "ClsIngressi");
        r.ClsUscite = Int16(rs, "ClsUscite");
        r.Tastiere = Int16(rs, "Tastiere");
        r.Telecomandi = Int16(rs, "Telecomandi");
        r.CRC = Int32(rs, "CRC");
    });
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

bool PaskDbConfCheck(const QString& codice, qint32 crc, bool memorizza)
{
    qint32 memorizzato = -1;
    const bool ok = Esegui("PaskDbConfCheck", codice, memorizza, [&](Database& db) {
        Recordset rs = Righe(db, "Configurazione");
        if (rs.eof()) return;
        if (memorizza) {
            rs.edit();
            Imposta(rs, "CRC", crc);
            rs.update();
        }
        memorizzato = Int32(rs, "CRC");
    });
    return ok && crc == memorizzato;
}

void PaskDbDeviceReset(const QString& codice)
{
    // Every step runs whatever the steps before it did; each logs its own failure.
    PaskDbTastieraDelete(codice, -1, -1, true);
    PaskDbTelecomandoDelete(codice, -1, -1, true);
    PaskDbInputReset(codice);
    PaskDbOutputReset(codice);
    PaskDbNodoDelete(codice, -1, -1, true);
    PaskDbConfReset(codice, 1);
    PaskDbAreaSaveSize(codice, 0);
}
