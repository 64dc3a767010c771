/*
 * Opens a database for the length of one call, runs the caller's body on it and turns a thrown
 * std::exception into a log line and false. The column readers report bad values by throwing
 * through Fallisci, so a failure inside a writing body skips the commit. Esegui and EseguiAnagrafe
 * differ in how they find the file and share the inner esegui for the rest.
 */
#include "storage/AccessoDb.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "storage/Percorsi.h"

#include <cmath>
#include <limits>

using platform::PlatformError;
using platform::db::OpenMode;

namespace accessodb {

namespace {

constexpr int kNullo = 94;   // an empty column where a number is needed
constexpr int kTipo = 13;    // a value that is no whole number, or does not fit

qint64 intero(const Recordset& rs, const char* colonna, qint64 minimo, qint64 massimo)
{
    const QString nome = QString::fromLatin1(colonna);
    const QVariant v = rs.field(nome);
    // Null is tested first because QVariant would convert it to 0.
    if (v.isNull()) Fallisci(kNullo, QStringLiteral("%1 is empty").arg(nome));
    bool ok = false;
    qint64 n = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        n = v.toLongLong(), ok = true;
        break;
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Below this bound a double holds whole numbers exactly and llround cannot overflow.
        // Infinity and NaN fail.
        ok = std::isfinite(d) && std::fabs(d) < 9.0e15;
        // A fraction is rounded, not refused, with halves going away from zero: 2.5 gives 3.
        if (ok) n = std::llround(d);
        break;
    }
    case QMetaType::QString:
        // Text that is empty or not a plain integer, such as "2.5", leaves ok false and fails
        // below.
        n = v.toString().trimmed().toLongLong(&ok);
        break;
    default:
        break;
    }
    // The range test lets Int16 and Int32 narrow the result without changing it: 40000 fails for
    // Int16.
    if (!ok || n < minimo || n > massimo)
        Fallisci(kTipo, QStringLiteral("%1 = '%2' is not a whole number from %3 to %4").arg(nome, v.toString()).arg(minimo).arg(massimo));
    return n;
}

bool esegui(const char* nome, const QString& percorso, bool scrive, const std::function<void(Database&)>& corpo)
{
    try {
        Database db(percorso, scrive ? OpenMode::Existing : OpenMode::ReadOnly);
        if (scrive) {
            // Declared after the database, so it is destroyed before the database closes. An
            // exception from the body leaves this block without reaching the commit.
            platform::db::Transaction tr(db);
            corpo(db);
            tr.commit();
        } else {
            corpo(db);
        }
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nome), e);
        return false;
    }
}

}  // namespace

void Fallisci(int numero, const QString& descrizione) { throw PlatformError(numero, descrizione); }

qint16 Int16(const Recordset& rs, const char* colonna)
{
    return static_cast<qint16>(intero(rs, colonna, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 Int32(const Recordset& rs, const char* colonna)
{
    return static_cast<qint32>(intero(rs, colonna, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

void Testo(const Recordset& rs, const char* colonna, QString& campo)
{
    const QVariant v = rs.field(QString::fromLatin1(colonna));
    if (!v.isNull()) campo = v.toString();
}

void Imposta(Recordset& rs, const char* colonna, const QVariant& valore) { rs.setField(QString::fromLatin1(colonna), valore); }

bool Esegui(const char* nome, const QString& codice, bool scrive, const std::function<void(Database&)>& corpo)
{
    QString percorso;
    try {
        // The path is found before esegui and its handler are entered, so a failure here is caught
        // apart and logged under the same name.
        percorso = Percorso_Impianto(codice);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nome), e);
        return false;
    }
    return esegui(nome, percorso, scrive, corpo);
}

bool EseguiAnagrafe(const char* nome, bool scrive, const std::function<void(Database&)>& corpo)
{
    return esegui(nome, Percorso_Dati(kDbAnagraf), scrive, corpo);
}

Recordset Righe(Database& db, const char* tabella, const QString& where, const QVariantList& parametri)
{
    return db.openTable(QString::fromLatin1(tabella), where, parametri);
}

}  // namespace accessodb
