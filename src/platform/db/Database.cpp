#include "platform/db/Database.h"

#include "platform/db/RecordsetImpl.h"
#include "platform/db/Sqlite.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace platform::db {

using namespace errors;
using detail::fail;
using detail::quoted;
using detail::Statement;

bool diskFull(const std::exception& e)
{
    const auto* p = dynamic_cast<const PlatformError*>(&e);
    return p && p->number() == kDiskFull;
}

bool readsOnThreads() { return sqlite3_threadsafe() != 0; }

namespace {

sqlite3* live(const std::shared_ptr<detail::Connection>& conn, const QString& path)
{
    if (!conn || !conn->handle)
        fail(kFailure, QStringLiteral("%1: the database is closed").arg(path));
    return conn->handle;
}

// A table's columns in declared order and its key, from one reading of its declaration: opening a table needs
// both, and each reading is a statement SQLite prepares anew. `key` stays empty when the table has no integer key.
struct Forma {
    QStringList names;
    QString key;
    bool keyDeclared = false;  // the key is a column of the file's, not a rowid alias
};

// The key of a table, for SQL: a declared key's name comes from the file, not from the program.
QString keyOf(const Forma& f, const QString& path, const QString& table)
{
    if (f.key.isEmpty())
        fail(kFailure, QStringLiteral("%1: table %2 has no integer key").arg(path, table));
    if (f.keyDeclared)
        detail::checkIdentifier(f.key, "key column");
    return f.key;
}

Forma forma(sqlite3* h, const QString& path, const QString& table)
{
    Statement st(h, path, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    st.bind({table});
    Forma f;
    QString pkName;
    int pkCount = 0;
    bool integerPk = false;
    while (st.step()) {
        f.names << st.value(0).toString();
        if (st.value(2).toLongLong() > 0) {
            ++pkCount;
            pkName = st.value(0).toString();
            integerPk = st.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    if (pkCount == 1 && integerPk) {
        f.key = pkName;
        f.keyDeclared = true;
        return f;
    }
    for (const char* alias : {"rowid", "_rowid_", "oid"})
        if (!f.names.contains(QLatin1String(alias), Qt::CaseInsensitive)) {
            f.key = QLatin1String(alias);
            break;
        }
    return f;
}

// Every attached file's commits sync its folder after the journal is deleted, as the main file's (see the
// constructor); the schema names come from SQLite's own list.
void syncAttached(sqlite3* h, const QString& path)
{
    QStringList schemi;
    {
        Statement st(h, path, QStringLiteral("SELECT name FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"));
        while (st.step()) schemi << st.value(0).toString();
    }
    for (const QString& s : schemi)
        detail::run(h, path, QStringLiteral("PRAGMA \"%1\".synchronous = EXTRA").arg(QString(s).replace('"', "\"\"")));
}

// The declared type of a new column: type words, an optional size, then words, numbers or quoted texts
// (DEFAULT 0, NOT NULL, DEFAULT 'x'). Nothing that could end the statement or open a sub-expression.
bool isColumnType(const QString& type)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_]*(\s*\(\s*\d+(\s*,\s*\d+)?\s*\))?)"
                       R"((\s+([A-Za-z_][A-Za-z0-9_]*|[-+]?\d+(\.\d+)?|'[^']*'))*\s*$)"));
    return re.match(type).hasMatch();
}

}  // namespace

Database::Database(const QString& path, OpenMode mode, Journal journal) : path_(path)
{
    const bool exists = QFileInfo::exists(path);
    bool fresh = !exists;
    bool wal = false;
    if (exists || mode != OpenMode::CreateIfMissing) {
        const detail::FileCheck check = detail::checkFile(path);
        wal = check.wal;
        switch (check.kind) {
        case detail::FileKind::Database: break;
        case detail::FileKind::Missing: fail(kFileNotFound, check.problem);
        case detail::FileKind::Unreadable: fail(kCannotOpen, check.problem);
        case detail::FileKind::NotDatabase:
        case detail::FileKind::Damaged:
            // An empty file has nothing to lose: CreateIfMissing makes it the new database.
            if (mode == OpenMode::CreateIfMissing && QFileInfo(path).size() == 0) {
                fresh = true;
                break;
            }
            fail(kNotADatabase, check.problem);
        }
    }

    const int flags = mode == OpenMode::ReadOnly          ? SQLITE_OPEN_READONLY
                      : mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                          : SQLITE_OPEN_READWRITE;
    sqlite3* h = detail::openHandle(path, flags);
    try {
        // Reading the schema is the first thing that touches the file's pages: a damaged first page or schema
        // stops here, before any statement could write.
        detail::run(h, path, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        detail::run(h, path, QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (mode != OpenMode::ReadOnly) {
            // A commit in the rollback journal ends by deleting the journal: its folder is synced after it
            // (EXTRA), or a power cut just after could bring the journal back and roll the commit back.
            if (journal == Journal::Wal) {
                // Each commit synced once, so that it outlives a power cut once written; a file system
                // that cannot share the "-wal" index leaves the file in its rollback journal.
                bool inWal = false;
                {
                    Statement modo(h, path, QStringLiteral("PRAGMA journal_mode = WAL"));
                    inWal = modo.step() && modo.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
                }
                detail::run(h, path, inWal ? QStringLiteral("PRAGMA synchronous = FULL") : QStringLiteral("PRAGMA synchronous = EXTRA"));
            } else if (!wal || !detail::isOpenHere(path)) {
                // Out of WAL mode too, unless a connection of this program keeps the file there.
                detail::run(h, path, QStringLiteral("PRAGMA journal_mode = DELETE"));
                detail::run(h, path, QStringLiteral("PRAGMA synchronous = EXTRA"));
            }
            if (fresh)  // writes the header, so that the new file is a database on disk at once
                detail::run(h, path, QStringLiteral("PRAGMA user_version = 0"));
        }
    } catch (const PlatformError& e) {
        sqlite3_close(h);
        if (e.number() == kNotADatabase)
            fail(kNotADatabase, QStringLiteral("Cannot open %1: %2").arg(path, e.description()));
        throw;
    }
    conn_ = std::make_shared<detail::Connection>();
    conn_->handle = h;
    conn_->path = path;
    conn_->readOnly = mode == OpenMode::ReadOnly;
    conn_->openKey = detail::registerOpen(path);
}

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept : path_(std::move(other.path_)), conn_(std::move(other.conn_)) {}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        conn_ = std::move(other.conn_);
    }
    return *this;
}

void Database::close()
{
    if (!conn_)
        return;
    if (conn_->handle) {
        // Every statement of this layer is finalised when its call ends, so the handle closes at once;
        // an open transaction is rolled back by SQLite.
        sqlite3_close_v2(conn_->handle);
        conn_->handle = nullptr;
        detail::unregisterOpen(conn_->openKey);
    }
    conn_.reset();
}

bool Database::isOpen() const { return conn_ && conn_->handle; }

sqlite3* Database::handle() const { return conn_ ? conn_->handle : nullptr; }

int Database::execute(const QString& sql, const QVariantList& params)
{
    sqlite3* h = live(conn_, path_);
    Statement st(h, path_, sql);
    st.bind(params);
    const qint64 before = sqlite3_total_changes64(h);
    const qint64 lastBefore = sqlite3_last_insert_rowid(h);
    while (st.step()) {
    }
    if (sqlite3_last_insert_rowid(h) != lastBefore)
        conn_->lastInsertId = sqlite3_last_insert_rowid(h);
    const int changed = int(sqlite3_total_changes64(h) - before);
    // An attached file takes SQLite's default, FULL: its commits, alone in it, as durable as the main file's.
    if (sql.trimmed().startsWith(QLatin1String("ATTACH"), Qt::CaseInsensitive) && !conn_->readOnly)
        syncAttached(h, path_);
    return changed;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(live(conn_, path_), path_, sql);
    st.bind(params);
    return st.step() ? st.value(0) : QVariant();
}

qint64 Database::lastInsertId() const { return conn_ ? conn_->lastInsertId : 0; }

Recordset Database::openTable(const QString& table, const QString& where, const QVariantList& params,
                              const QString& orderBy)
{
    detail::checkIdentifier(table, "table");
    sqlite3* h = live(conn_, path_);
    if (!tableExists(table))
        fail(kNoSuchTable, QStringLiteral("%1: no such table: %2").arg(path_, table));
    const Forma f = forma(h, path_, table);
    const QString key = keyOf(f, path_, table);
    const QStringList& declared = f.names;

    QStringList order;
    if (!orderBy.trimmed().isEmpty()) {
        static const QRegularExpression term(QStringLiteral(R"(^\s*([A-Za-z0-9_]+)(?:\s+(ASC|DESC))?\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const QString& part : orderBy.split(QLatin1Char(','))) {
            const auto m = term.match(part);
            if (!m.hasMatch())
                fail(kFailure, QStringLiteral("Invalid sort order \"%1\"").arg(orderBy.left(80)));
            if (!declared.contains(m.captured(1), Qt::CaseInsensitive))
                fail(kNoSuchField, QStringLiteral("%1: no such field: %2.%3").arg(path_, table, m.captured(1)));
            const QString direction = m.captured(2).toUpper();
            order << quoted(m.captured(1)) + (direction.isEmpty() ? QString() : QLatin1Char(' ') + direction);
        }
    }
    order << quoted(key);

    auto impl = std::make_unique<detail::RecordsetImpl>();
    impl->conn = conn_;
    impl->table = table;
    impl->key = key;
    impl->updatable = !conn_->readOnly;
    impl->setNames(declared);
    impl->keyField = impl->indexOf(key);

    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(quoted(key), impl->columnList(), quoted(table));
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (%1\n)").arg(where);
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    Statement st(h, path_, sql);
    st.bind(params);
    while (st.step()) {
        detail::Row row;
        row.key = st.value(0).toLongLong();
        row.values.reserve(declared.size());
        for (int i = 0; i < declared.size(); ++i)
            row.values.push_back(st.value(i + 1));
        impl->rows.push_back(std::move(row));
    }
    return Recordset(std::move(impl));
}

Recordset Database::openRecordset(const QString& sql, const QVariantList& params)
{
    Statement st(live(conn_, path_), path_, sql);
    if (!st.readOnly() || st.columnCount() == 0)
        fail(kFailure, QStringLiteral("%1: a recordset needs a query that writes nothing [%2]")
                           .arg(path_, sql.simplified().left(300)));
    st.bind(params);
    auto impl = std::make_unique<detail::RecordsetImpl>();
    impl->conn = conn_;
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    impl->setNames(names);
    while (st.step()) {
        detail::Row row;
        row.values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.values.push_back(st.value(i));
        impl->rows.push_back(std::move(row));
    }
    return Recordset(std::move(impl));
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowReader&)>& row)
{
    Statement st(live(conn_, path_), path_, sql);
    if (!st.readOnly() || st.columnCount() == 0)
        fail(kFailure, QStringLiteral("%1: a row reader needs a query that writes nothing [%2]")
                           .arg(path_, sql.simplified().left(300)));
    st.bind(params);
    const RowReader lettore(st);
    while (st.step()) row(lettore);
}

QVariant RowReader::value(int column) const { return st_.value(column); }

bool RowReader::isNull(int column) const { return sqlite3_column_type(st_.get(), column) == SQLITE_NULL; }

bool RowReader::isInteger(int column) const { return sqlite3_column_type(st_.get(), column) == SQLITE_INTEGER; }

QString RowReader::text(int column) const
{
    sqlite3_stmt* s = st_.get();
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                 sqlite3_column_bytes(s, column));
    default: return st_.value(column).toString();
    }
}

QByteArrayView RowReader::utf8(int column) const
{
    sqlite3_stmt* s = st_.get();
    // The text first, then its length: the length of what the conversion to text made.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? QByteArrayView(t, sqlite3_column_bytes(s, column)) : QByteArrayView();
}

qint64 RowReader::integer(int column) const
{
    sqlite3_stmt* s = st_.get();
    if (sqlite3_column_type(s, column) == SQLITE_INTEGER) return sqlite3_column_int64(s, column);
    return detail::integerOf(st_.value(column));
}

void Database::beginTrans()
{
    sqlite3* h = live(conn_, path_);
    if (!sqlite3_get_autocommit(h))
        fail(kFailure, QStringLiteral("%1: a transaction is already open (they do not nest)").arg(path_));
    // IMMEDIATE takes the write lock now, so that a save never fails half-way for want of it.
    detail::run(h, path_, conn_->readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commitTrans()
{
    sqlite3* h = live(conn_, path_);
    if (sqlite3_get_autocommit(h))
        fail(kNoTransaction, QStringLiteral("%1: commit without a transaction").arg(path_));
    detail::run(h, path_, QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    sqlite3* h = live(conn_, path_);
    if (sqlite3_get_autocommit(h))
        fail(kNoTransaction, QStringLiteral("%1: rollback without a transaction").arg(path_));
    detail::run(h, path_, QStringLiteral("ROLLBACK"));
}

bool Database::inTransaction() const
{
    const sqlite3* h = handle();
    return h && !sqlite3_get_autocommit(const_cast<sqlite3*>(h));
}

bool Database::tableExists(const QString& table)
{
    detail::checkIdentifier(table, "table");
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
        .isValid();
}

bool Database::columnExists(const QString& table, const QString& column)
{
    detail::checkIdentifier(column, "column");
    if (!tableExists(table))
        return false;
    return columns(table).contains(column, Qt::CaseInsensitive);
}

QStringList Database::tables()
{
    Statement st(live(conn_, path_), path_,
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                "ESCAPE '\\' ORDER BY name COLLATE NOCASE"));
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

QStringList Database::columns(const QString& table)
{
    detail::checkIdentifier(table, "table");
    if (!tableExists(table))
        fail(kNoSuchTable, QStringLiteral("%1: no such table: %2").arg(path_, table));
    return forma(live(conn_, path_), path_, table).names;
}

void Database::addColumn(const QString& table, const QString& column, const QString& type)
{
    detail::checkIdentifier(table, "table");
    detail::checkIdentifier(column, "column");
    if (!isColumnType(type))
        fail(kFailure, QStringLiteral("Invalid column type \"%1\"").arg(type.left(80)));
    if (!tableExists(table))
        fail(kNoSuchTable, QStringLiteral("%1: no such table: %2").arg(path_, table));
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table), quoted(column), type.trimmed()));
}

QString Database::keyColumn(const QString& table)
{
    detail::checkIdentifier(table, "table");
    if (!tableExists(table))
        fail(kNoSuchTable, QStringLiteral("%1: no such table: %2").arg(path_, table));
    return keyOf(forma(live(conn_, path_), path_, table), path_, table);
}

// --- Transaction

Transaction::Transaction(Database& db) : db_(db) { db_.beginTrans(); }

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        if (db_.inTransaction())
            db_.rollback();
    } catch (...) {
        // A rollback that fails leaves the transaction to SQLite, which rolls it back when the file closes.
    }
}

void Transaction::commit()
{
    if (done_)
        fail(kNoTransaction, QStringLiteral("%1: the transaction was committed already").arg(db_.path()));
    db_.commitTrans();
    done_ = true;
}

}  // namespace platform::db
