/*
 * Wraps the SQLite C interface: it opens connections, runs single statements, converts between
 * QVariant and SQLite values, and turns result codes into PlatformError numbers. A Statement is
 * prepared in its constructor, bound, stepped until step returns false, and finalized by its
 * destructor; reset allows another round with the same bindings. The rest deals with files:
 * checkFile judges one from its header and length without opening it in the engine, and a registry
 * shared by the whole process, behind a mutex, counts which files are open here.
 */
#include "platform/db/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QRegularExpression>
#include <limits>

namespace platform::db::detail {

using namespace platform::db::errors;

// Callers rely on this never returning: many have no return statement after it.
void fail(int number, const QString& description) { throw PlatformError(number, description); }

QString fileLabel(const QString& path) { return path; }

int errorNumber(int rc, const QString& message)
{
    // Extended codes keep the primary code in the low byte, so the mask covers both: 2067 (a
    // unique constraint) becomes 19, SQLITE_CONSTRAINT. Every kind of constraint therefore gives
    // kDuplicateKey, a missing required value included.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return kDuplicateKey;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return kNotADatabase;
    case SQLITE_READONLY: return kReadOnly;
    case SQLITE_FULL: return kDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kLocked;
    case SQLITE_CANTOPEN: return kCannotOpen;
    case SQLITE_MISMATCH: return kTypeMismatch;
    case SQLITE_ERROR:
        // SQLITE_ERROR covers many causes, and only the start of the engine's English message
        // tells them apart. A message not recognised here ends as kFailure.
        if (message.startsWith(QLatin1String("no such table"))) return kNoSuchTable;
        if (message.startsWith(QLatin1String("no such column"))) return kNoSuchField;
        if (message.startsWith(QLatin1String("duplicate column name"))) return kFieldExists;
        if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String("already exists")))
            return kTableExists;
        break;
    default: break;
    }
    return kFailure;
}

void failSqlite(sqlite3* h, int rc, const QString& path, const QString& sql)
{
    // Must run before any other call on the handle, which could replace its message. Without a
    // handle only the general text for the code is available.
    const QString message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int number = errorNumber(rc, message);
    QString description = number == kNotADatabase
                              ? QStringLiteral("%1 is damaged or not a database: %2").arg(fileLabel(path), message)
                              : QStringLiteral("%1: %2").arg(fileLabel(path), message);
    // The statement is put on one line and cut to 300 characters; the values bound to it are not
    // included.
    if (!sql.isEmpty())
        description += QStringLiteral(" [%1]").arg(sql.simplified().left(300));
    fail(number, description);
}

bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (QChar c : name) {
        const ushort u = c.unicode();
        // Only ASCII counts, so accented letters fail. A leading digit passes, which works in SQL
        // only when the name is written through quoted().
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

void checkIdentifier(const QString& name, const char* what)
{
    if (!isIdentifier(name))
        fail(kFailure, QStringLiteral("Invalid %1 name \"%2\": only letters, digits and underscores are allowed")
                           .arg(QLatin1String(what), name.left(80)));
}

QString quoted(const QString& name)
{
    QString q = name;
    // Doubling the inner quotes keeps the name one token, whatever it contains: a"b becomes
    // "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// --- Statement

Statement::Statement(sqlite3* h, const QString& path, const QString& sql) : db_(h), path_(path), sql_(sql)
{
    if (!h)
        fail(kFailure, QStringLiteral("%1: the database is closed").arg(fileLabel(path)));
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt_, &tail);
    // A failed prepare leaves stmt_ null, so nothing needs releasing although the destructor will
    // not run.
    if (rc != SQLITE_OK)
        failSqlite(h, rc, path, sql);
    // Empty text or a comment alone prepares without error but yields no statement.
    if (!stmt_)
        fail(kFailure, QStringLiteral("%1: no statement in [%2]").arg(fileLabel(path), sql.simplified()));
    // Only one statement at a time: a second one (even a harmless one) is refused, comments are not.
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        // Whatever follows the first statement is compiled as a test and never run. "SELECT 1; --
        // note" leaves nothing to compile and passes; "SELECT 1; SELECT 2" gives a second
        // statement, and text that does not compile is refused too.
        const int rc2 = sqlite3_prepare_v2(h, tail, -1, &next, nullptr);
        const bool more = rc2 != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more) {
            // The destructor does not run when a constructor throws, so the statement is released
            // by hand.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            fail(kFailure, QStringLiteral("%1: only one statement may be run at a time [%2]")
                               .arg(fileLabel(path), sql.simplified().left(300)));
        }
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// This is the highest parameter number, not the count of marks: a named parameter used twice
// counts once, and a lone "?5" counts as 5.
int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

void Statement::bind(const QVariantList& params, int first, bool all)
{
    // Parameters are numbered from 1. With 5 in the statement and first = 4, two values are
    // expected. With `all` false the count is not checked, and parameters given no value keep
    // their earlier binding, or null.
    const int expected = parameterCount() - (first - 1);
    if (all && expected != params.size())
        fail(kParameterCount, QStringLiteral("%1: the statement has %2 parameters, %3 values were given [%4]")
                                  .arg(fileLabel(path_))
                                  .arg(expected)
                                  .arg(params.size())
                                  .arg(sql_.simplified().left(300)));
    for (int i = 0; i < params.size(); ++i)
        bindValue(first + i, params.at(i));
}

void Statement::bindValue(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    auto text = [&](const QString& s) {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, as `u` is gone when the lambda
        // returns.
        return sqlite3_bind_text64(stmt_, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    };
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        const int type = v.metaType().id();
        switch (type) {
        case QMetaType::Bool: rc = sqlite3_bind_int64(stmt_, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
            break;
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // SQLite integers are signed 64-bit. A value above 9223372036854775807 would turn
            // negative in the cast, so it is refused.
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                fail(kTypeMismatch, QStringLiteral("%1: the value %2 is out of range for a parameter")
                                        .arg(fileLabel(path_))
                                        .arg(u));
            rc = sqlite3_bind_int64(stmt_, index, qint64(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt_, index, v.toDouble()); break;
        case QMetaType::QString: rc = text(v.toString()); break;
        case QMetaType::QChar: rc = text(QString(v.toChar())); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // An empty array is stored as a blob of length zero, which stays distinct from null;
            // value() keeps the same distinction when reading.
            rc = b.isEmpty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                             : sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()),
                                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // Stored as text whose alphabetical order is its order in time. Fractions of a second
            // and the time zone are not kept.
            rc = dt.isValid() ? text(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                              : sqlite3_bind_null(stmt_, index);
            break;
        }
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            // Midnight is added so that dates and date-times have the same shape in a column and
            // compare correctly as text.
            rc = d.isValid() ? text(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))
                             : sqlite3_bind_null(stmt_, index);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            rc = t.isValid() ? text(t.toString(QStringLiteral("hh:mm:ss"))) : sqlite3_bind_null(stmt_, index);
            break;
        }
        default:
            // Enumerations have type ids of their own, given at run time, so no case label can
            // name them; they are stored by number.
            if (v.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
                rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
                break;
            }
            fail(kFailure, QStringLiteral("%1: a value of type %2 cannot be bound to a parameter")
                               .arg(fileLabel(path_), QLatin1String(v.typeName())));
        }
    }
    if (rc != SQLITE_OK)
        failSqlite(db_, rc, path_, sql_);
}

// True means a row is ready for value(), false that the statement has finished; any other result
// throws, including a lock that outlasts the busy timeout.
bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    failSqlite(db_, rc, path_, sql_);
}

// The result is ignored because it only repeats the error of the last step, which step has already
// thrown.
void Statement::reset() { sqlite3_reset(stmt_); }

bool Statement::readOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

QVariant Statement::value(int i) const
{
    // The type is that of the stored value, not of the column's declaration, so one column may
    // give different types from row to row. Null becomes an invalid QVariant.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        // The text is fetched before its length, so the length is that of the UTF-8 form. Passing
        // the length also keeps text that contains a zero character whole.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        const int n = sqlite3_column_bytes(stmt_, i);
        return QVariant(n > 0 ? QByteArray(p, n) : QByteArray(""));
    }
    default: return QVariant();
    }
}

// Returns the rows changed by the whole statement, those changed by its triggers and foreign key
// actions included; a plain query gives 0. Rows the statement returns are read and dropped.
int run(sqlite3* h, const QString& path, const QString& sql, const QVariantList& params)
{
    Statement st(h, path, sql);
    st.bind(params);
    const qint64 before = sqlite3_total_changes64(h);
    while (st.step()) {
    }
    return int(sqlite3_total_changes64(h) - before);
}

// --- files

namespace {

quint32 be32(const QByteArray& b, int at)
{
    // Each byte goes through quint8 because char may be signed, and a byte of 0x80 or more would
    // spread its sign over the higher bits. Bytes 00 00 10 00 give 4096. The caller makes sure
    // that at + 3 is within the array.
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8)
           | quint32(quint8(b[at + 3]));
}

const char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

}  // namespace

// Reads only the first 100 bytes, so the result Database means that header and length agree, not
// that the pages are intact. The tests go from general to specific: a file with the wrong
// signature is NotDatabase, one with the right signature and a later fault is Damaged.
FileCheck checkFile(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return {FileKind::Missing, QStringLiteral("File not found: %1").arg(path)};
    if (!fi.isFile())
        return {FileKind::Unreadable, QStringLiteral("%1 is not a file").arg(path)};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {FileKind::Unreadable, QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString())};
    const QByteArray h = f.read(100);
    const bool magic = h.size() >= 16 && std::equal(h.constData(), h.constData() + 16, kMagic);
    if (!magic)
        return {FileKind::NotDatabase, h.isEmpty() ? QStringLiteral("%1 is empty, not a database").arg(path)
                                                   : QStringLiteral("%1 is not a database").arg(path)};
    if (h.size() < 100)
        return {FileKind::Damaged, QStringLiteral("%1 is damaged: the file is truncated").arg(path)};
    quint32 pageSize = (quint32(quint8(h[16])) << 8) | quint32(quint8(h[17]));
    // The field has 16 bits and cannot hold 65536, which the format writes as 1.
    if (pageSize == 1)
        pageSize = 65536;
    const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo || quint8(h[21]) != 64 || quint8(h[22]) != 32 || quint8(h[23]) != 32)
        return {FileKind::Damaged, QStringLiteral("%1 is damaged: its header is not valid").arg(path)};
    const qint64 size = fi.size();
    // With pages of 4096 bytes, a file of 10000 leaves a remainder of 1808 and was cut inside a
    // page.
    if (size % pageSize != 0)
        return {FileKind::Damaged,
                QStringLiteral("%1 is damaged: its size is not a whole number of pages (truncated)").arg(path)};
    // The page count in the header counts only when the header says it was written together with it.
    const quint32 pages = be32(h, 28);
    // Catches a cut exactly between pages: 10 pages of 4096 need 40960 bytes, so a file of 32768
    // is damaged. A file longer than the header says is accepted.
    if (pages != 0 && be32(h, 24) == be32(h, 92) && size < qint64(pages) * pageSize)
        return {FileKind::Damaged, QStringLiteral("%1 is damaged: truncated to %2 of %3 bytes")
                                       .arg(path)
                                       .arg(size)
                                       .arg(qint64(pages) * pageSize)};
    // Besides the kind, this passes on the user version stored in the header and whether both
    // format version bytes are 2, which marks write-ahead logging.
    return {FileKind::Database, {}, qint32(be32(h, 60)), quint8(h[18]) == 2 && quint8(h[19]) == 2};
}

sqlite3* openHandle(const QString& path, int flags)
{
    // Before the engine's first use: no count of its memory, which takes one lock shared by every
    // connection at each allocation (databases read on several threads at once would queue on it).
    static const int avvio = [] {
        // SQLite accepts this setting only before it is initialized, hence the order. The static
        // runs once even if several threads open at the same time, and a failed start is
        // remembered, so every later open throws as well.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize();
    }();
    if (avvio != SQLITE_OK)
        fail(errorNumber(avvio, QString()), QStringLiteral("Cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(avvio))));
    // Without the connection's own lock: every connection of this layer, and each statement of it, is used by
    // one thread at a time (one kept across threads is kept behind a lock of its owner's), and the engine would
    // otherwise take that lock at each column of each row read.
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which must be closed. The message
        // belongs to that handle and is copied first.
        const QString message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(h);
        const int number = errorNumber(rc, message);
        fail(number, QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(h, 1);
    // A call that meets another connection's lock retries for up to 2 seconds before it gives up
    // and ends as kLocked.
    sqlite3_busy_timeout(h, 2000);
    // A double-quoted name is always a name: a misspelt column must not silently become a text.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    return h;
}

namespace {

QMutex& registryMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, int>& registry()
{
    static QHash<QString, int> r;
    return r;
}

QString registryKey(const QString& path)
{
    const QFileInfo fi(path);
    // Links and relative paths lead to the same key as the file itself. A file that does not exist
    // has no canonical path, so its absolute path is used.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

}  // namespace

// The caller must keep the returned key for unregisterOpen: once the file is renamed or deleted,
// its path could give a different key and the count would never fall.
QString registerOpen(const QString& path)
{
    const QString key = registryKey(path);
    // Taken after the key is worked out, so no other thread waits on the file system.
    QMutexLocker lock(&registryMutex());
    ++registry()[key];
    return key;
}

void unregisterOpen(const QString& key)
{
    QMutexLocker lock(&registryMutex());
    auto it = registry().find(key);
    // A file opened twice has a count of 2 and is still open after one close; the entry goes at 0.
    // An unknown key is ignored.
    if (it != registry().end() && --it.value() <= 0)
        registry().erase(it);
}

// Knows only files announced through registerOpen in this process, not those another program has
// open. The answer holds for the moment of the call, as another thread may open the file right
// after it.
bool isOpenHere(const QString& path)
{
    const QString key = registryKey(path);
    QMutexLocker lock(&registryMutex());
    return registry().value(key) > 0;
}

}  // namespace platform::db::detail
