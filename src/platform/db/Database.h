#pragma once
// Databases over the SQLite C API, shaped after what the procedures do with recordsets: open by table or by
// SQL with bound parameters, walk the rows, read and write fields by name, add, edit, update and delete.
//
// Every failure throws platform::PlatformError with a number (see `errors` below) and a description that
// names the file and carries SQLite's own message; the calling procedure traps it at its boundary.
//
// Values bound to `?` parameters: a null or invalid QVariant (and an invalid QDateTime) is NULL; bool is 0/1;
// integers and enums are integers; float and double are reals; QString and QChar are text (an empty QString
// is '' and never NULL); QByteArray is a BLOB; QDateTime is the text "yyyy-MM-dd hh:mm:ss", QDate the same at
// midnight, QTime "hh:mm:ss". Any other type is refused (3000).
//
// Table and column names given to this layer (openTable, the schema helpers, orderBy) must be plain
// identifiers: letters, digits and underscores. They are quoted in the SQL; nothing else is ever pasted.
// The SQL texts (statements, `where`, find criteria) are the program's own, with `?` for every value.

#include "platform/PlatformError.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace platform::db {

namespace errors {
constexpr int kFailure = 3000;           // any other failure
constexpr int kDiskFull = 61;            // a write that needed room the disk does not have
constexpr int kTableExists = 3010;       // CREATE TABLE of a table that is there already
constexpr int kNoEditPending = 3020;     // setField/update/cancelUpdate without addNew or edit
constexpr int kNoCurrentRecord = 3021;   // at eof or bof, or a move past either end
constexpr int kDuplicateKey = 3022;      // a duplicate key or any other constraint
constexpr int kFileNotFound = 3024;
constexpr int kReadOnly = 3027;          // a write to a snapshot or to a database opened ReadOnly
constexpr int kNoTransaction = 3034;     // commit or rollback without beginTrans
constexpr int kCannotOpen = 3044;        // the path cannot be opened or created (folder missing, no right)
constexpr int kInUse = 3045;             // compact or repair of a file this program holds open
constexpr int kParameterCount = 3061;    // the number of `?` and of values differ
constexpr int kNoSuchTable = 3078;
constexpr int kRecordDeleted = 3167;     // the current row was deleted
constexpr int kFieldExists = 3191;       // addColumn of a column that is there already
constexpr int kLocked = 3260;            // another connection holds the file locked
constexpr int kNoSuchField = 3265;
constexpr int kNotADatabase = 3343;      // not a database, or damaged
constexpr int kTypeMismatch = 3421;      // a value the column cannot hold (text into an integer key)
}  // namespace errors
// Whether a trapped failure is a full disk: the operator is told so, not just that the step failed.
bool diskFull(const std::exception& e);
// Whether databases may be opened and read on worker threads, each thread through connections of its own
// (the database engine was built for threads). Nothing else of this layer is shared between connections
// but the count of open files, which is locked. A connection (a Database, the recordsets opened from it, a raw
// handle) takes no lock of its own: it may pass from one thread to another, never be used by two at once.
bool readsOnThreads();

enum class OpenMode {
    Existing,        // the file must exist; it is opened read-write
    CreateIfMissing, // a missing file is created empty
    ReadOnly,        // the file must exist; nothing is written
};

// How a connection that writes commits. Rollback: a journal beside the file for each transaction, and a
// transaction over attached files commits in all of them or in none; every file is kept so, but one that
// another connection of this program holds in WAL mode. Wal: commits are appended to the "-wal" file beside
// the database, one sync each, and copied into the file itself now and then; a transaction over attached
// files then commits file by file, and the file alone, without its "-wal", may lack the last commits
// (Database::leaveWal puts them in). For a file one connection writes often and keeps open.
enum class Journal { Rollback, Wal };

class Recordset;
namespace detail { struct Connection; struct RecordsetImpl; class Statement; }

// One row of Database::forEachRow, read by column position straight from the statement; valid only
// during the call that receives it.
class RowReader {
public:
    QVariant value(int column) const;    // as a recordset's field: NULL is a null QVariant
    QString text(int column) const;      // NULL reads as ""
    qint64 integer(int column) const;    // NULL or text that is not a number reads as 0
    bool isNull(int column) const;
    bool isInteger(int column) const;    // stored as an integer (integer() then gives it as it is)
    // The value as its UTF-8 text, without a copy: valid until the next row. NULL reads as empty.
    QByteArrayView utf8(int column) const;

private:
    friend class Database;
    explicit RowReader(const detail::Statement& st) : st_(st) {}
    const detail::Statement& st_;
};

class Database {
public:
    // A file that is not a database or is damaged throws 3343 and is left as it was: its header is checked
    // and its schema read before anything could write to it. Damage found later (in a page the schema read
    // does not touch) throws 3343 from the operation that meets it.
    explicit Database(const QString& path, OpenMode mode = OpenMode::Existing, Journal journal = Journal::Rollback);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    const QString& path() const { return path_; }
    // Closes the file; an open transaction is rolled back. Recordsets opened from it keep their rows but
    // their writes then fail (3000).
    void close();
    bool isOpen() const;

    // Runs one statement with its `?` parameters bound in order; returns the rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query, or a null QVariant when it returns no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The key of the last row inserted through this database (execute or a recordset's addNew/update).
    qint64 lastInsertId() const;

    // All rows of a table in key order, optionally filtered by `where` (with `?` parameters); updatable.
    // `orderBy`, when given, is a list of the table's columns each with an optional ASC or DESC
    // ("DataOra DESC, Nome"); the key then breaks ties.
    Recordset openTable(const QString& table, const QString& where = {}, const QVariantList& params = {},
                        const QString& orderBy = {});
    // The rows of a query (a snapshot: it cannot be edited). Only a statement that writes nothing is taken.
    Recordset openRecordset(const QString& sql, const QVariantList& params = {});
    // The rows of such a query handed one by one to `row`, nothing kept: for lists of thousands of rows.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& row);

    // Transactions; they do not nest (a second beginTrans throws 3000). Prefer Transaction below.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Schema helpers; names are compared case-insensitively.
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    QStringList tables();
    QStringList columns(const QString& table);   // in declared order
    // `type` is the declared type with any default: "TEXT", "TEXT(128)", "INTEGER DEFAULT 0" ...
    void addColumn(const QString& table, const QString& column, const QString& type);
    // The integer key column of a table: its INTEGER PRIMARY KEY column, else "rowid".
    QString keyColumn(const QString& table);

    // The raw handle, for the few helpers of this layer that need it.
    sqlite3* handle() const;

    // Whole-file operations. None of them overwrites a file they cannot read as a database, and none runs
    // on a file that this program holds open (3045).
    // True when the file carries the header of a database (it may still be damaged).
    static bool isDatabaseFile(const QString& path);
    // The user_version stamped in the file's header, read without opening it with SQLite; empty when the file
    // is not a sound-looking database or a journal beside it may still roll the header back.
    static std::optional<int> storedUserVersion(const QString& path);
    // An empty list when the file is sound, else the problems found; a file that is not a database gives
    // one problem. A missing file throws 3024.
    static QStringList integrityCheck(const QString& path);
    // Rewrites the file compactly (VACUUM into a temporary file in the same folder, then an atomic replace);
    // the original stays as it was when anything fails.
    static void compact(const QString& path);
    // Takes a file out of WAL mode: what its "-wal" holds goes into the file, the "-wal" and "-shm" beside
    // it go, and its header says rollback journal again, so that the file alone is the whole database (for
    // a raw copy, an older release, a transaction over attached files). Nothing is done to a missing file or
    // one that is not in WAL mode. Throws 3260 while another connection holds the file.
    static void leaveWal(const QString& path);
    // Rebuilds a damaged file into a fresh one from what can still be read (schema, then the readable rows
    // table by table); the damaged file is kept beside it as "<name>.damaged". A sound file is left alone;
    // a file that is not a database, or whose schema cannot be read, throws 3343 and is left alone.
    static void repair(const QString& path);

private:
    friend class Recordset;
    QString path_;
    std::shared_ptr<detail::Connection> conn_;
};

// Commits when commit() is called, rolls back when it goes out of scope without.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// The rows are read when the recordset opens; writes go to the database at once (update(), remove()).
// The Database must stay open while a recordset writes through it; a recordset outliving its Database keeps
// its rows readable and throws on writes. A moved-from or default recordset is closed: every call throws.
class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool isOpen() const;
    void close();

    bool eof() const;
    bool bof() const;
    // moveFirst/moveLast on an empty recordset and moveNext at eof / movePrevious at bof throw 3021.
    // Any move drops a pending addNew or edit.
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;
    int absolutePosition() const;  // -1 at eof or bof

    // Moves to the first row, in recordset order, for which `criteria` (an SQL expression over the row's
    // columns with `?` parameters) is true. Returns false and leaves the position at eof when none matches.
    bool findFirst(const QString& criteria, const QVariantList& params = {});
    // The same, searching from the row after the current one.
    bool findNext(const QString& criteria, const QVariantList& params = {});

    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    // Field of the current row (or of the row being added or edited). Null when the column holds NULL.
    QVariant field(const QString& name) const;
    QString text(const QString& name) const;        // NULL reads as ""
    qint64 integer(const QString& name) const;      // NULL or text that is not a number reads as 0
    double real(const QString& name) const;         // likewise 0.0
    bool boolean(const QString& name) const;        // 0 is false, anything else (Jet's -1 too) is true
    QByteArray bytes(const QString& name) const;
    // A date stored as "yyyy-MM-dd hh:mm:ss" (or "yyyy-MM-dd"); invalid when NULL or not a date.
    QDateTime dateTime(const QString& name) const;
    // The key of the current row (table recordsets; a snapshot has none and throws 3027).
    qint64 key() const;

    // addNew() or edit(), then setField(), then update(); cancelUpdate() drops the pending change.
    // After addNew()+update() the new row is the last of the recordset and the position is where it was
    // before addNew(); Database::lastInsertId() gives its key. Only the fields set are written, so a new
    // row takes the table's defaults in the others; the row is read back after each update.
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    // Deletes the current row; the position stays on it (eof() stays false) until the next move.
    void remove();

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<detail::RecordsetImpl> impl);
    detail::RecordsetImpl& impl() const;
    std::unique_ptr<detail::RecordsetImpl> d;
};

}  // namespace platform::db
