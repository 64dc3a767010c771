#pragma once
// Reading the numeric columns of the programming tables: a Null or a non-number stops the load with a
// clear error, as does an attribute byte out of range.

#include "platform/PlatformError.h"
#include "platform/db/Database.h"

#include <QString>

namespace lirnu {

[[noreturn]] inline void Fallisci(const QString& perche)
{
    throw platform::PlatformError(platform::db::errors::kTypeMismatch, perche);
}

inline qint64 Numero(const platform::db::Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok) Fallisci(QStringLiteral("%1 holds no number").arg(QLatin1String(colonna)));
    return n;
}

inline quint8 Prog(const platform::db::Recordset& rs)
{
    const qint64 p = Numero(rs, "Prog");
    if (p < 0 || p > 255) Fallisci(QStringLiteral("Prog %1 is not a byte").arg(p));
    return quint8(p);
}

}  // namespace lirnu
