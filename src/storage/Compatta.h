#pragma once
// Compaction of the databases at exit.

#include <QString>
#include <QStringList>

// Compacts the registry, the archives and every alarm history, and checks the configuration database, the
// templates and the installation databases (repairing a damaged one), in the fixed order of the exit. False
// when something failed (written to the error log as "FrmMain.CompattaDB"): the main window then takes input
// again. A file that does not exist is skipped. A damaged registry is never repaired at the cost of rows of
// `Operator` (that would leave the program without its operators): it is left as it is, and
// *registroDanneggiato tells the caller to say so.
bool CompattaDB(bool* registroDanneggiato = nullptr);

// Compacts one database through a complete, checked copy that replaces it in one step: the file is always
// either the original or the compacted copy. A damaged file is repaired first (the damaged original is kept
// beside it as "<name>.damaged"). `temp` is the name a compaction interrupted by an older release may have
// left behind: when `file` is missing and `temp` is a sound database, `temp` takes its name again.
// A repair that would lose rows of one of `tabelleIntere` is not made: the file stays as it was and 3343 is
// thrown. Throws platform::PlatformError.
void Compatta_Archivio(const QString& file, const QString& temp, const QStringList& tabelleIntere = {});
// The same for the databases that change little: they are only opened and checked (every file of this
// engine is of its current format), and repaired when damaged.
void Verifica_Archivio(const QString& file, const QString& temp);
