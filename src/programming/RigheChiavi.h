#pragma once
// The row readers the models' key stores share (families/*/Attivatori*.cpp): the `Chiavi` rows of one query
// as records of the editor, their columns checked. Implemented in Attivatori.cpp.

#include "platform/db/Database.h"
#include "programming/Attivatori.h"

#include <QVariantList>
#include <functional>
#include <vector>

namespace righe_chiavi {

[[noreturn]] void Errore(const QString& testo);
// A column the load cannot do without: an empty value ends it.
qint64 Richiesto(const platform::db::Recordset& rs, const char* colonna);
qint64 Facoltativo(const platform::db::Recordset& rs, const char* colonna, qint64 vuoto = 0);
// The holder as the record keeps it (`pulito`: without its blanks first).
QString Portatore(const platform::db::Recordset& rs, bool pulito);
// The holder's first 16 characters without blanks, as the bus panels' rows store it.
QString Nome_Corto(const QString& portatore);
// The sector, the holder without its blanks and the number of a row.
void Base(const platform::db::Recordset& rs, ChiaveRec& r);
// Records of the rows of `sql` (at most `limite`, -1: all), each remembering its row, then the spare one.
void Carica(platform::db::Database& db, const QString& sql, const QVariantList& p, int limite, std::vector<ChiaveRec>& out,
            qint16& conteggio, const std::function<void(const platform::db::Recordset&, ChiaveRec&)>& leggi);

}  // namespace righe_chiavi
