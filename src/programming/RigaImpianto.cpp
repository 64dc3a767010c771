// The registry row of the programming windows (see RigaImpianto.h).

#include "programming/RigaImpianto.h"

#include "platform/db/Database.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

std::optional<CodiciRegistro> Codici_Registro(const QString& codice, const QString& colonna)
{
    Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = an.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()});
    if (rs.eof()) return std::nullopt;
    return CodiciRegistro{rs.text(colonna), rs.field(QStringLiteral("Utente2"))};
}

bool Codice_Registrato(const QString& codice)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()}).toInt() > 0;
}
