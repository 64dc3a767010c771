#include "support/DiscoPieno.h"

#include "platform/db/Database.h"
#include "storage/Operazioni.h"

#include <sqlite3.h>

namespace testsupport {

namespace {
// Run by SQLite at every new connection: the file may not grow past the pages it has.
int Limita(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}
using Estensione = void (*)();
Estensione estensione() { return reinterpret_cast<Estensione>(&Limita); }
}  // namespace

DiscoPieno::DiscoPieno(const QString& percorso, const QString& tabella)
{
    {
        platform::db::Database db(percorso);
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Zavorra (Dati BLOB)"));
        for (const char* quando : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS zavorra_%1 BEFORE %1 ON \"%2\" "
                                      "BEGIN INSERT INTO Zavorra VALUES (zeroblob(1000000)); END")
                           .arg(QLatin1String(quando), tabella));
    }
    sqlite3_auto_extension(estensione());
    Chiudi_Operazioni();  // the connection the log keeps is opened anew, under the limit too
}

DiscoPieno::~DiscoPieno() { sqlite3_cancel_auto_extension(estensione()); }

}  // namespace testsupport
