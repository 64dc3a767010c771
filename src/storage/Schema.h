#pragma once
// The schema of every database of the data folder, in one place: each table is a declarative list of columns
// with their SQL types, each database a list of tables plus its preset rows. The code makes the databases
// that the original shipped (registry, configuration, archives, the per-model templates) from here, and the
// start-up upgrade brings older files up to it. A later feature extends the schema by adding a column or a
// table entry below; existing files get it at the next start (Completa_Schema).
//
// Conventions: every table has the integer key `IdRiga` as its first column (copies of rows between databases
// leave it out); dates are TEXT "yyyy-MM-dd hh:mm:ss"; yes/no values INTEGER 0/1 (a stored -1 also reads as
// true); panel byte strings BLOB; a column that families fill differently (an integer mask for one, an area
// text for another) has no declared type, so that what is stored is read back unchanged.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace platform::db { class Database; }

namespace schema {

inline constexpr const char* kChiave = "IdRiga";

struct Colonna {
    const char* nome;
    const char* tipo;  // SQL type: "INTEGER", "TEXT", "TEXT(128)", "BLOB", or "" (kept as stored)
};

struct Tabella {
    const char* nome;
    std::vector<Colonna> colonne;
};

// An index on one column, named "ix_<tabella>_<colonna>": every column a query filters, joins or sorts by.
// With `colonna2` it covers both columns ("ix_<tabella>_<colonna>_<colonna2>"); `unico` makes it refuse a
// second row with the same values ("ux_..."): what must never be stored twice; `colonna3` adds a third. With
// `espressione`, the term named `kEspressione` is that SQL expression of the row: a query that writes the
// same expression is served by the index.
inline constexpr const char* kEspressione = "TipoLista";
struct Indice {
    const char* tabella;
    const char* colonna;
    const char* colonna2 = nullptr;
    bool unico = false;
    const QString* espressione = nullptr;
    const char* colonna3 = nullptr;
};

// The registry's operator row numbered -1 is no operator: it is the placeholder technician of the planned
// service visits (its name is 25 question marks), which no list shows and nobody logs in with; its level, -1
// once an operator was stored, marks a registry that has had operators. Its address says so, for whoever
// reads the registry with a database tool.
inline const QString kDescrizioneSegnaposto = QStringLiteral(
    "Not an operator: the technician of planned service visits. Level -1: this registry has had operators.");

// Preset rows of one table: the columns named, one value list per row (in key order).
struct Righe {
    QString tabella;
    QStringList colonne;
    std::vector<QVariantList> valori;
};

enum class Archivio {
    Anagraf,   // registry
    Sistema,   // configuration
    Allarmi,   // alarm archive
    Storico,   // alarm history of one installation: the archive's table without `Flag`
               // (a new, empty one: Crea_Archivio(Percorso_Storico(codice), Archivio::Storico))
    Eventi,    // event archive
    Operaz,    // operations log
    Impianto,  // installation database and model template
};

const std::vector<Tabella>& Tabelle(Archivio archivio);
const std::vector<Indice>& Indici(Archivio archivio);
// The stamp of a database's schema, kept in PRAGMA user_version: it changes whenever an entry above changes.
int Versione_Schema(Archivio archivio);

// The preset rows of a database; for Impianto those of the model text `modello` (empty for other archives).
std::vector<Righe> Righe_Iniziali(Archivio archivio, const QString& modello = {});

// The alarm descriptions the configuration database ships, one per alarm code the decoders store (code 0,
// an event no table names, has none), in code order: the code, the dictionary text of its name and the
// fixed descriptive text. New files get them all; the start-up upgrade adds the codes an older file lacks.
struct DescrizioneAllarme {
    int allarme;
    int descr;
    const char* descrittivo;
};
const std::vector<DescrizioneAllarme>& Descrizioni_Allarmi();

// The nine model texts ("Kest", "Dorvmini", "Dorvmaxim", "Lirne", "Lirni", "Lirna", "Tuvio", "Pask", "Pasq").
const QStringList& Modelli();
bool Modello_Valido(const QString& modello);
// The template database of a model in the data folder ("Dorvmaxim" has "Dorvmaxi.mdb"); empty when unknown.
QString Percorso_Modello(const QString& modello);

// Whether `db` carries the stamp of `archivio` and has every one of its tables: such a file is not examined
// further. Throws platform::PlatformError.
bool Schema_Corrente(platform::db::Database& db, Archivio archivio);
// The columns ("Table.Column") that tables of `db` lack although every release had them (a late column, one
// the start-up upgrade adds, is not counted, nor a missing table, which the upgrade makes): such a file is not
// an older one but another layout, and no upgrade may write into it. For the five fixed archives. Throws
// platform::PlatformError.
QStringList Colonne_Mancanti(platform::db::Database& db, Archivio archivio);
// Creates the tables and indexes of `archivio` that `db` lacks and adds the missing columns of those it has
// (rows that existed get the empty value), then stamps the file. Nothing is written when the database is
// current; returns true when it changed a table, a column or an index. Throws platform::PlatformError.
bool Completa_Schema(platform::db::Database& db, Archivio archivio);

// Makes a new database file at `percorso` with the tables and preset rows, built beside it and moved into
// place only when complete, so that an interrupted creation never leaves a half-made file under the name.
// Throws platform::PlatformError (3000 when the file exists: an existing file is never replaced).
void Crea_Archivio(const QString& percorso, Archivio archivio, const QString& modello = {});

}  // namespace schema

// Creates every database of the data folder that is missing (registry, configuration, alarm and event
// archives, operations log, model templates), with its tables and preset rows. A file that exists is never
// replaced, even when it is damaged: the damage goes to the error log and the file is left for repair.
void Crea_Archivi_Mancanti();
// The databases that the start-up found unreadable (damaged, or not a database), kept as they are for a
// repair or a restore: Crea_Archivi_Mancanti and the upgrade add to it, the start says them on screen.
QStringList& Archivi_Illeggibili();
// Creates the installation database `percorso` for the model text `modello` from the model's definition.
// False (with an error-log line) when the model is unknown, the file exists or it cannot be made.
bool Crea_Database_Impianto(const QString& percorso, const QString& modello);
