#pragma once
// The frame of a store's call on a database: one call opens the database, works inside one transaction when
// it writes, closes, and turns a failure into one error-log line with the operation's bare name; the column
// readers fail (thrown, so the call's transaction writes nothing) where a value is missing or does not fit.
// The body of a call works on the database it is handed, so that several writes land in one transaction.

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace accessodb {

using platform::db::Database;
using platform::db::Recordset;

// Fails the call with error `numero` (thrown: the caller's transaction writes nothing).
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

}  // namespace accessodb
