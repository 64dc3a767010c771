#pragma once
// The frame of the wireless store, for its own sources and the block codec: one call opens the database,
// works inside one transaction when it writes, closes, and turns a failure into one error-log line with the
// operation's bare name. The `...Db` functions work on a database the caller holds, so that a codec can run
// several of them in one transaction.

#include "families/pask/RecordPask.h"

#include "platform/db/Database.h"

#include <functional>

namespace pask {

using platform::db::Database;
using platform::db::Recordset;

[[noreturn]] void Fallisci(int numero, const QString& descrizione);
// A 16-bit column: an empty column or a value that does not fit fails.
qint16 Int16(const Recordset& rs, const char* colonna);
qint32 Int32(const Recordset& rs, const char* colonna);
// A text column into `campo` only when it holds a value.
void Testo(const Recordset& rs, const char* colonna, QString& campo);
void Imposta(Recordset& rs, const char* colonna, const QVariant& valore);

// Runs `corpo` on the installation database (`scrive`: read-write inside one transaction, committed when
// `corpo` returns). True when it ran to its end; a failure is logged under `nome` and gives false.
bool Esegui(const char* nome, const QString& codice, bool scrive, const std::function<void(Database&)>& corpo);
// The same on the registry database.
bool EseguiAnagrafe(const char* nome, bool scrive, const std::function<void(Database&)>& corpo);

// Rows of a table selected by `where` in key order (the order the rows were appended).
Recordset Righe(Database& db, const char* tabella, const QString& where = {}, const QVariantList& parametri = {});
// The rows of one device.
Recordset Righe_Nodo(Database& db, const char* tabella, qint16 linea, qint16 nodo);
// Removes the rows of one device, or with `tutti` those of every device (lines above 0).
void Cancella_Righe(Database& db, const char* tabella, qint16 linea, qint16 nodo, bool tutti);
// `InpNum` or `OutNum` of the node row (0 without one).
qint16 Conteggio_Nodo(Database& db, qint16 linea, qint16 nodo, const char* colonna);

// Fills `r` field by field in record order, so a failure part way leaves the fields read so far.
void Leggi_Nodo(const Recordset& rs, PaskNodoRec& r);
void Scrivi_Nodo(Recordset& rs, const PaskNodoRec& r);
PaskNodoRec NodoGetDb(Database& db, qint16 linea, qint16 nodo);
bool NodoEditDescDb(Database& db, qint16 linea, qint16 nodo, const QString& testo, bool rigaDispositivo);
bool InputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);
bool OutputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);
QString InputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice);
QString OutputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice);
QString NodoGetDescDb(Database& db, qint16 linea, qint16 nodo);

// The area image and count on a held database (see PaskDbAreaGetImage and the others).
qint16 AreaGetSizeDb(Database& db);
qint16 AreaGetImageDb(Database& db);
bool AreaSaveSizeDb(Database& db, qint16 conteggio);
bool AreaSaveImageDb(Database& db);

}  // namespace pask
