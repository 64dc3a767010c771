#pragma once
// Brings every database of the data folder to the current schema and content at start-up (and after a
// restore of archives). Every step tests first whether its change is there, so a database that is already
// current is not written at all. Problems reach the error log only; nothing is shown, nothing is thrown.

#include "storage/NomiDati.h"

#include <QString>

#include <functional>

namespace platform::db { class Database; }

// Creates the missing databases, then runs the steps below in this order, each whatever the previous one
// did, then adds any table or column of the schema that a database still lacks, and then the installation
// databases' step (Aggiorna_DB_Impianti), which needs no other step's work: the look at their files runs
// beside the others. A registry of another layout (schema::Colonne_Mancanti) is not written: the steps that
// write it are left out.
void Aggiorna_Database();
// Starts the part of the next Aggiorna_Database that grows with the registry, the read of its installations
// and the look at their databases' files, on a thread of its own, so that the start's steps before the upgrade
// run beside it; the next Aggiorna_Database of the same data folder takes it. Only once nothing before that
// upgrade replaces a database any more. Scarta_LetturaImpianti drops one not taken.
void Avvia_LetturaImpianti();
void Scarta_LetturaImpianti();

// What the start shows while one of its steps runs long (an index made over a large archive): called with
// the database's file name when the step has run longer than the threshold and then now and then until it
// ends (to keep the notice painted), with an empty name when it has ended. Installed by the shell.
void Installa_AvvisoAggiornamento(std::function<void(const QString& database)> avviso);
// The threshold in milliseconds (1000; tests make it 0 to see the notice at once).
void Imposta_SogliaAvviso(int ms);

void Aggiorna_DESC_ALARM();   // alarm descriptions 34, 35, 36, 79 when missing
void Aggiorna_Allarmi();      // missing alarm histories, the Flag column, the trim of the archive
// The per-model upgrade of every installation database, then the rest of the schema it lacks. A database that
// the last exit recorded current (Registra_Impianti_Correnti) and that has not been replaced or written since
// is not read; any other is judged by the stamp in its header, opened when that is not current, and made
// readable by its owner alone, with its history.
void Aggiorna_DB_Impianti();
// At exit, after the installation databases were checked: records in the registry (VersioniImpianti) which
// of `codici` carry the current stamp, and which file each is (inode, times, size), in place of what was
// recorded before. Nothing without that table. Throws platform::PlatformError.
void Registra_Impianti_Correnti(const QStringList& codici);
void Aggiorna_Modem();        // modem table rows
void Aggiorna_Anagraf();      // late registry columns
void Aggiorna_Operaz();       // free-text column of the operations log

// The per-model upgrades of one installation database; the new-installation wizard also calls them right
// after it has made a database from a template. `strPathDB` is the database's full path.
void Aggiorna_impianto_Dorvo(const QString& strPathDB);
void Aggiorna_impianto_Lirni(const QString& strPathDB);

// Copies the alarms of installation `codice` from the open alarm archive into the history file `storico` and
// marks them copied, in one transaction over the two files: a kill leaves both done or neither, so no row is
// copied twice and none stays unmarked after its copy. `soloNuovi`: only the rows not yet copied (`Flag`
// False); else every row of the installation, into a history under construction (a scratch file that takes
// its name only once complete: it is written without journal). Returns the rows the history holds then. A
// missing history is never made here. Throws platform::PlatformError.
qint64 Copia_In_Storico(platform::db::Database& archivio, const QString& storico, qlonglong codice, bool soloNuovi);
