#pragma once
// A new installation: its programming database, made from the model's template or from another
// installation's database and then prepared (the firmware version chosen, the family's defaults, or the
// cleaning of what belonged to the other site); then its registry row.
//
// The database is built under a temporary name in the data folder and moved into place only when it is
// complete, so that a failure at any step leaves no half-prepared file under the installation's name. The
// registry row is written (with the alarm history, the operators' slots and the operations-log entry) only
// while the database exists, and the database of a new installation is discarded only while no row has its
// code: neither is ever left without the other by these procedures.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace platform::db { class Database; class Recordset; }

// The model list of the wizard: every model of the family index (common/Famiglia.h), in its order.
const QStringList& Modelli_Wizard();
// The entries of the version box for a model, the first preset (t941..t943: dictionary texts 941 to 943
// trimmed): none for a family without versions (and for an unknown model).
QStringList Versioni_Modello(const QString& modello);

// What a preparation leaves in the firmware flags: the `Dorvo` band (-1: not set) and the `Lirnu` flag
// (-1: not set).
struct VersioneImpianto {
    int intVersioneCentrale = -1;
    int intVersioneNota = -1;
};

// The template preparation of a copied template (database at `percorso`, closed): the family's upgrade, the
// chosen version, the `Lirnu` defaults. Throws platform::PlatformError when a step fails (a missing table
// or row); the file is then in an unknown state and is to be thrown away.
VersioneImpianto Prepara_DatabaseModello(const QString& percorso, int famiglia, const QString& modello,
                                         const QString& versione);
// The first row (in key order) of a template's table that matches `where`, and one column of it written;
// both throw when there is no such row.
platform::db::Recordset Prima_RigaModello(platform::db::Database& db, const QString& tabella, const QString& where = {},
                                          const QVariantList& params = {});
void Scrivi_PrimaRigaModello(platform::db::Database& db, const QString& tabella, const QString& colonna,
                             const QVariant& valore, const QString& where = {}, const QVariantList& params = {});
// Cleaning of a database copied from another installation of family `famiglia`: telephone numbers reset, keys
// freed or dropped, contact sheet emptied; in one transaction. Throws.
void PulisciDB(const QString& percorso, int famiglia);

// The firmware recorded in an installation database, read without touching the shared flags: the `Dorvo`
// band of the central unit (-1 when unreadable) or whether a `Lirnu`/`Tuvio` version is known (-1 when
// unreadable).
int Banda_Database(const QString& percorso);
int VersioneNota_Database(const QString& percorso);

enum class ErroreNuovoImpianto {
    Nessuno,
    CodiceNonValido,     // not eight digits
    CodiceInUso,         // a registry row has that number
    ModelloSconosciuto,  // not one of the nine model texts
    ModelloMancante,     // the model's template file is missing
    OrigineMancante,     // the database of the installation to copy is missing
    Preparazione,        // copy or preparation failed (details in the error log)
};

struct EsitoNuovoImpianto {
    ErroreNuovoImpianto errore = ErroreNuovoImpianto::Nessuno;
    VersioneImpianto versione;
    QString descrizione;  // what failed, for the error log
    bool riuscito() const { return errore == ErroreNuovoImpianto::Nessuno; }
};

// Makes the database of new installation `codice` (eight digits, not in the registry) for model `modello`:
// from the model's template, prepared with `versione`; or, when `codiceOrigine` is not empty, from that
// installation's database, cleaned. An older file under the new name (no registry row has the code) is
// replaced, but only once the new one is complete. Failures are logged as "FrmCodici.CmdContinua_Click" and
// leave the data folder as it was. The firmware flags are not touched: the caller applies `versione`.
EsitoNuovoImpianto Crea_DatabaseNuovoImpianto(const QString& codice, const QString& modello, const QString& versione,
                                              const QString& codiceOrigine = {});

// Whether a registry row has installation number `codice` (compared as a number). Throws.
bool Codice_InUso(platform::db::Database& anagraf, const QString& codice);

// The registry row of a new installation, for the installation card's first save: `CodiceImp`, `ID_Cliente`,
// `Centrale`, `DateLastCall` now and `TypeLastCall` 0, and the card's other columns in `campi` (column name
// -> value; `CodInstalla` and `TeleSorvegl` given in clear are stored encrypted). Needs the installation's
// database; writes the row and makes the alarm history together (a failure leaves neither), then gives the
// operators their slots (Dorvo) and writes the operations-log entry (74, 32) with the customer. False, with
// an error-log line "FrmAnImpianto.CmdSalva_Click", when nothing was stored.
bool Registra_NuovoImpianto(const QString& codice, const QString& modello, const QString& idCliente,
                            const QVariantMap& campi = {});
// Discards the database of a new installation that was never saved (the installation card's "do not save"):
// only while no registry row has the code. False (logged) when a row has it or the file cannot be removed.
bool Scarta_NuovoImpianto(const QString& codice);
