// Keypad (`Tastiere`) and remote-control (`Telecomandi`) rows of the wireless store. `DevClass` and the last
// key slot have no column: a record read keeps their defaults.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

using namespace pask;

namespace {

// Reads, appends and deletes the rows of keypads and remote controls, which share most columns and
// differ in the number of key slots and in how those are numbered. The two templates move the
// shared columns for both record types, with the slot count and a flag choosing the numbering, and
// the keypad adds its seven options through a pair of parallel tables. Reads start from a default
// record and overwrite it only if a row is found. The add helpers work in a database already open,
// so they can run alone or inside a larger transaction.
QString chiave(const char* radice, int n, const char* coda)
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(radice)).arg(n).arg(QLatin1String(coda));
}

// Column names of key slot `i`: keypads F1..F5, remote controls F10, F11 .. F50, F51.
int numero_tasto(bool telecomando, int i) { return telecomando ? (i / 2 + 1) * 10 + i % 2 : i + 1; }

// The caller must have checked that rs stands on a row. tasti must not exceed the key arrays of
// Rec: 5 is passed for keypads and 10 for remote controls.
template <class Rec>
void leggi_comune(const Recordset& rs, Rec& r, int tasti, bool telecomando)
{
    r.Seriale = Int16(rs, "Seriale");
    r.Nodo = Int16(rs, "Nodo");
    r.DevSlot = Int16(rs, "DevSlot");
    r.DevType = Int16(rs, "DevType");
    r.KeyNum = Int16(rs, "KeyNum");
    Testo(rs, "Versione", r.Versione);
    Testo(rs, "DevCode", r.DevCode);
    Testo(rs, "DevDesc", r.DevDesc);
    Testo(rs, "Settori", r.Settori);
    for (int i = 0; i < tasti; ++i) {
        // Keypad slot 3 gives 4, so the column is F4Funzione. Remote-control slot 3 gives (3 / 2 +
        // 1) * 10 + 1 = 21, so F21Funzione: the tens are the pair and the unit is 0 or 1 within
        // it.
        const int n = numero_tasto(telecomando, i);
        // The temporary byte array lives until the end of this statement, so the pointer is good
        // for the call but must not be kept in a variable.
        r.KeyFunzione[i] = Int16(rs, chiave("F", n, "Funzione").toLatin1().constData());
        Testo(rs, chiave("F", n, "Settori").toLatin1().constData(), r.KeySettori[i]);
        Testo(rs, chiave("F", n, "Rele").toLatin1().constData(), r.KeyRele[i]);
    }
}

// Mirror of leggi_comune: a column added to one must be added to the other, or a record loses it
// between saving and loading.
template <class Rec>
void scrivi_comune(Recordset& rs, const Rec& r, int tasti, bool telecomando)
{
    Imposta(rs, "Seriale", r.Seriale);
    Imposta(rs, "Nodo", r.Nodo);
    Imposta(rs, "DevSlot", r.DevSlot);
    Imposta(rs, "DevType", r.DevType);
    Imposta(rs, "KeyNum", r.KeyNum);
    Imposta(rs, "Versione", r.Versione);
    Imposta(rs, "DevCode", r.DevCode);
    Imposta(rs, "DevDesc", r.DevDesc);
    Imposta(rs, "Settori", r.Settori);
    for (int i = 0; i < tasti; ++i) {
        const int n = numero_tasto(telecomando, i);
        rs.setField(chiave("F", n, "Funzione"), r.KeyFunzione[i]);
        rs.setField(chiave("F", n, "Settori"), r.KeySettori[i]);
        rs.setField(chiave("F", n, "Rele"), r.KeyRele[i]);
    }
}

// Entry i names the column of the member at entry i of kCampiOpzioni. Both tables must keep the
// same order and length, and the loops that walk them count to 7 by hand.
constexpr const char* kOpzioni[] = {"Masking", "Buzzer", "TimInpOut", "Retroluce", "RitUnit", "RitDev", "RitIng"};

qint16 PaskTastieraRec::*const kCampiOpzioni[] = {&PaskTastieraRec::Masking,   &PaskTastieraRec::Buzzer,
                                                  &PaskTastieraRec::TimInpOut, &PaskTastieraRec::Retroluce,
                                                  &PaskTastieraRec::RitUnit,   &PaskTastieraRec::RitDev,
                                                  &PaskTastieraRec::RitIng};

// nome is the name of the public operation, passed on to Esegui so that a failure is logged under
// it. Finding no row to remove is not a failure.
bool cancella(const char* nome, const char* tabella, const QString& codice, qint16 linea, qint16 nodo, bool tutti)
{
    return Esegui(nome, codice, true, [&](Database& db) {
        if (tutti) {
            for (Recordset rs = Righe(db, tabella); !rs.eof(); rs.moveNext()) rs.remove();
        } else if (Recordset rs = Righe_Nodo(db, tabella, linea, nodo); !rs.eof()) {
            rs.remove();
        }
    });
}

}  // namespace

std::optional<PaskTastieraRec> PaskDbTastieraGet(const QString& codice, qint16 linea, qint16 nodo)
{
    PaskTastieraRec r = PaskTastieraNew();
    if (!Esegui("PaskDbTastieraGet", codice, false, [&](Database& db) {
            const Recordset rs = Righe_Nodo(db, "Tastiere", linea, nodo);
            // Leaving here is a success for Esegui, so the caller gets the untouched default
            // record; nullopt is kept for a failed read.
            if (rs.eof()) return;
            leggi_comune(rs, r, 5, false);
            for (int i = 0; i < 7; ++i) r.*kCampiOpzioni[i] = Int16(rs, kOpzioni[i]);
        }))
        return std::nullopt;
    return r;
}

std::optional<PaskTelecomandoRec> PaskDbTelecomandoGet(const QString& codice, qint16 linea, qint16 nodo)
{
    PaskTelecomandoRec r = PaskTelecomandoNew();
    if (!Esegui("PaskDbTelecomandoGet", codice, false, [&](Database& db) {
            const Recordset rs = Righe_Nodo(db, "Telecomandi", linea, nodo);
            // Ten slots run from F10 to F51; the remote control has no option columns to read
            // after them.
            if (!rs.eof()) leggi_comune(rs, r, 10, true);
        }))
        return std::nullopt;
    return r;
}

// Runs in the caller's transaction: PaskDbObjectAdd joins it to the node row and the counter,
// while PaskDbTastieraAdd runs it alone. The recordset is opened only to append, and the new row
// is stored by update().
void pask::TastieraAddDb(Database& db, const PaskTastieraRec& t)
{
    Recordset rs = Righe_Nodo(db, "Tastiere", t.Seriale, t.Nodo);
    rs.addNew();
    scrivi_comune(rs, t, 5, false);
    for (int i = 0; i < 7; ++i) Imposta(rs, kOpzioni[i], t.*kCampiOpzioni[i]);
    rs.update();
}

void pask::TelecomandoAddDb(Database& db, const PaskTelecomandoRec& t)
{
    Recordset rs = Righe_Nodo(db, "Telecomandi", t.Seriale, t.Nodo);
    rs.addNew();
    scrivi_comune(rs, t, 10, true);
    rs.update();
}

bool PaskDbTastieraAdd(const QString& codice, const PaskTastieraRec& t)
{
    return Esegui("PaskDbTastieraAdd", codice, true, [&](Database& db) { TastieraAddDb(db, t); });
}

bool PaskDbTelecomandoAdd(const QString& codice, const PaskTelecomandoRec& t)
{
    return Esegui("PaskDbTelecomandoAdd", codice, true, [&](Database& db) { TelecomandoAddDb(db, t); });
}

bool PaskDbTastieraDelete(const QString& codice, qint16 linea, qint16 nodo, bool tutti)
{
    return cancella("PaskDbTastieraDelete", "Tastiere", codice, linea, nodo, tutti);
}

bool PaskDbTelecomandoDelete(const QString& codice, qint16 linea, qint16 nodo, bool tutti)
{
    return cancella("PaskDbTelecomandoDelete", "Telecomandi", codice, linea, nodo, tutti);
}
