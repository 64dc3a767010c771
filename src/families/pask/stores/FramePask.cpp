/*
 * Reads and writes the rows of wireless devices on a database the caller holds, without opening a
 * transaction, so several calls can succeed or fail together. Rows are found by line (column
 * `Seriale`) and node, plus an index for inputs and outputs. Where one row is expected the first
 * is taken, and a missing row shows as 0, false, an empty text or a default record instead of an
 * exception.
 */
#include "families/pask/stores/FramePask.h"

namespace pask {

Recordset Righe_Nodo(Database& db, const char* tabella, qint16 linea, qint16 nodo)
{
    return Righe(db, tabella, QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
}

void Cancella_Righe(Database& db, const char* tabella, qint16 linea, qint16 nodo, bool tutti)
{
    Recordset rs = tutti ? Righe(db, tabella, QStringLiteral("Seriale > 0")) : Righe_Nodo(db, tabella, linea, nodo);
    // The loop steps on by itself after each removal, so it relies on `remove()` not advancing the
    // cursor.
    for (; !rs.eof(); rs.moveNext()) rs.remove();
}

// A missing node row and a count of 0 look the same; the image functions then load or save
// nothing.
qint16 Conteggio_Nodo(Database& db, qint16 linea, qint16 nodo, const char* colonna)
{
    const Recordset rs = Righe_Nodo(db, "Nodo_IO", linea, nodo);
    return rs.eof() ? qint16(0) : Int16(rs, colonna);
}

// ---- nodes

void Leggi_Nodo(const Recordset& rs, PaskNodoRec& r)
{
    r.Seriale = Int16(rs, "Seriale");
    r.Nodo = Int16(rs, "Nodo");
    r.DevSlot = Int16(rs, "DevSlot");
    r.DevClass = Int16(rs, "DevClass");
    r.DevType = Int16(rs, "DevType");
    Testo(rs, "Versione", r.Versione);
    Testo(rs, "DevCode", r.DevCode);
    Testo(rs, "DevDesc", r.DevDesc);
    r.InpNum = Int16(rs, "InpNum");
    r.OutNum = Int16(rs, "OutNum");
    r.ContAcc = Int16(rs, "ContAcc");
    r.StatoIO = Int16(rs, "StatoIO");
    r.StatoIO1 = Int16(rs, "StatoIO1");
    r.StatoIO2 = Int16(rs, "StatoIO2");
}

// Mirrors `Leggi_Nodo` column by column, so a new column belongs in both. The caller opens the row
// with `addNew()` or `edit()` beforehand and calls `update()` afterwards.
void Scrivi_Nodo(Recordset& rs, const PaskNodoRec& r)
{
    Imposta(rs, "Seriale", r.Seriale);
    Imposta(rs, "Nodo", r.Nodo);
    Imposta(rs, "DevSlot", r.DevSlot);
    Imposta(rs, "DevClass", r.DevClass);
    Imposta(rs, "DevType", r.DevType);
    Imposta(rs, "Versione", r.Versione);
    Imposta(rs, "DevCode", r.DevCode);
    Imposta(rs, "DevDesc", r.DevDesc);
    Imposta(rs, "InpNum", r.InpNum);
    Imposta(rs, "OutNum", r.OutNum);
    Imposta(rs, "ContAcc", r.ContAcc);
    Imposta(rs, "StatoIO", r.StatoIO);
    Imposta(rs, "StatoIO1", r.StatoIO1);
    Imposta(rs, "StatoIO2", r.StatoIO2);
}

PaskNodoRec NodoGetDb(Database& db, qint16 linea, qint16 nodo)
{
    // Starts from the defaults, which are what the caller gets when the node has no row.
    PaskNodoRec r = PaskNodoNew();
    const Recordset rs = Righe_Nodo(db, "Nodo_IO", linea, nodo);
    if (!rs.eof()) Leggi_Nodo(rs, r);
    return r;
}

namespace {

// Takes the record set by value so that a query result can be passed directly and still be edited.
bool edita_prima(Recordset rs, const char* colonna, const QString& testo)
{
    if (rs.eof()) return false;
    rs.edit();
    Imposta(rs, colonna, testo);
    rs.update();
    return true;
}

QString testo_primo(const Recordset& rs, const char* colonna)
{
    QString t;
    if (!rs.eof()) Testo(rs, colonna, t);
    return t;
}

// Only the column name is put into the condition text, and it comes from constants in this file;
// the values are bound.
Recordset righe_indice(Database& db, const char* tabella, const char* indice, qint16 linea, qint16 nodo, qint16 n)
{
    return Righe(db, tabella, QStringLiteral("Seriale = ? AND Nodo = ? AND %1 = ?").arg(QLatin1String(indice)),
                 {linea, nodo, n});
}

}  // namespace

// A keypad or remote control keeps its name in a second table as well, chosen by the class in the
// node row. True means at least one row was written: a keypad without its `Tastiere` row still
// succeeds through the node row.
bool NodoEditDescDb(Database& db, qint16 linea, qint16 nodo, const QString& testo, bool rigaDispositivo)
{
    bool fatto = edita_prima(Righe_Nodo(db, "Nodo_IO", linea, nodo), "DevDesc", testo);
    if (rigaDispositivo) {
        const PaskNodoRec n = NodoGetDb(db, linea, nodo);
        const char* tabella = n.DevClass == cdTastiera ? "Tastiere" : n.DevClass == cdTelecomando ? "Telecomandi" : nullptr;
        if (tabella && edita_prima(Righe_Nodo(db, tabella, linea, nodo), "DevDesc", testo)) fatto = true;
    }
    return fatto;
}

bool InputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome)
{
    return edita_prima(righe_indice(db, "Zone", "InpIndex", linea, nodo, indice), "InpDesc", nome);
}

bool OutputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome)
{
    return edita_prima(righe_indice(db, "Uscite", "OutIndex", linea, nodo, indice), "OutDesc", nome);
}

// An empty result can also mean that the input has no row.
QString InputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice)
{
    return testo_primo(righe_indice(db, "Zone", "InpIndex", linea, nodo, indice), "InpDesc");
}

QString OutputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice)
{
    return testo_primo(righe_indice(db, "Uscite", "OutIndex", linea, nodo, indice), "OutDesc");
}

QString NodoGetDescDb(Database& db, qint16 linea, qint16 nodo) { return testo_primo(Righe_Nodo(db, "Nodo_IO", linea, nodo), "DevDesc"); }

}  // namespace pask
