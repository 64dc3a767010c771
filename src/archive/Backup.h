#pragma once
// The archive backup: a backup set of the chosen installations, written into a new folder inside the target
// folder. The set is built in a temporary folder beside it, renamed when every file, the list and the
// manifest are on disk, and read back and checked before the backup counts as done. Nothing already in the
// target folder is touched; a backup that fails removes only the temporary folder it made.

#include <QString>
#include <QStringList>

namespace platform::db { class Database; }

struct EsitoBackup {
    bool riuscito = false;
    QString cartella;      // the set's folder (on success)
    QString elenco;        // the plain list written
    int numero = 0;        // error number of a failure (53 missing file, 61 disk full, 75 other file error...)
    QString errore;        // what failed
    QString fileInCorso;   // the file being written when it failed
};

// The codes of every installation of the customer named `nome` (eight digits, ascending). The name is a
// bound parameter. Throws platform::PlatformError.
QStringList Impianti_DelCliente(const QString& nome);
// Whether a `Clienti` row has this name.
bool Cliente_Esiste(const QString& nome);

// Whether a backup carries an access-code key, which then needs a passphrase: this machine has one.
bool Backup_ChiedeFrase();
// Writes the set of `codici` (eight digits each, ascending; `tutti`: every installation, nothing pruned) into
// a new folder of `destinazione` named after the date and time, with this machine's access-code key wrapped
// under `frase` (a backup that would carry the key fails without a passphrase of kMinimoFrase characters or
// more). Never throws.
EsitoBackup Esegui_Backup(const QString& destinazione, const QStringList& codici, bool tutti, const QString& frase = {});

// Prunes the registry copy `db` to the installations `codici`: their rows, their customers (all of them
// when none is left), their service visits, and operator lists with one slot per chosen Dorvo installation.
void Pota_Anagrafe(platform::db::Database& db, const QStringList& codici);
// Deletes the rows of `tabella` whose `colonna` is not one of `codici` (an empty code never is).
void CancellaRecord(platform::db::Database& db, const QString& tabella, const QString& colonna,
                    const QStringList& codici);
