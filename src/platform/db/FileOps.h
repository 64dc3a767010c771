#pragma once
// Whole-file operations beyond those of Database: a repair that may not give up rows of some tables, and a
// one-step replace of a database by a copy of another.

#include <QString>
#include <QStringList>

namespace platform::db {

// Database::repair, except that a file whose repair would lose rows of one of `wholeTables` (tables no row of
// which may be given up) is left as it is and throws 3343.
void repairKeeping(const QString& path, const QStringList& wholeTables);

// Puts a copy of the database `source` in the place of `target` in one step (a checked copy beside `target`,
// then an atomic rename): `target` is always either what it was or the whole copy, never missing or half
// written. Neither file may be open here (3045); `source` is left as it is. Throws PlatformError.
void replaceDatabase(const QString& source, const QString& target);

}  // namespace platform::db
