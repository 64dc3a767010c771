#pragma once
// Private helpers of the database layer: the shared connection, statements with bound values, error numbers
// and the check of a file's header.

#include "platform/db/Database.h"

#include <sqlite3.h>

namespace platform::db::detail {

// Shared by a Database and the recordsets opened from it, so that a moved or closed Database leaves the
// recordsets with a closed handle rather than a dangling one.
struct Connection {
    sqlite3* handle = nullptr;
    QString path;
    qint64 lastInsertId = 0;
    bool readOnly = false;
    QString openKey;   // as registered by registerOpen
};

[[noreturn]] void fail(int number, const QString& description);
// Throws the error of a failed SQLite call on `h`, numbered after its code and message.
[[noreturn]] void failSqlite(sqlite3* h, int rc, const QString& path, const QString& sql = {});
int errorNumber(int rc, const QString& message);

// The file name (not the whole path) for descriptions.
QString fileLabel(const QString& path);

bool isIdentifier(const QString& name);
// Throws 3000 when `name` is not a plain identifier.
void checkIdentifier(const QString& name, const char* what);
// "name" with any double quote doubled (safe for names read from the database itself).
QString quoted(const QString& name);

class Statement {
public:
    // Prepares exactly one statement (a second one after it throws 3000).
    Statement(sqlite3* h, const QString& path, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    // Binds params to parameters first.. in order; with `all` the count must match the statement's (3061).
    void bind(const QVariantList& params, int first = 1, bool all = true);
    void bindValue(int index, const QVariant& value);
    // Runs to the next row: true on a row, false when done; failures throw.
    bool step();
    void reset();
    bool readOnly() const;

    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString path_;
    QString sql_;
};

// Runs a statement to its end; returns the rows changed.
int run(sqlite3* h, const QString& path, const QString& sql, const QVariantList& params = {});

enum class FileKind { Missing, Unreadable, NotDatabase, Damaged, Database };
struct FileCheck {
    FileKind kind;
    QString problem;   // what is wrong, for all kinds but Database
    qint32 userVersion = 0;  // the header's user_version, for a Database
    bool wal = false;        // the header says WAL mode (its read and write versions are 2)
};
// Looks at the file's header and size without opening it with SQLite.
FileCheck checkFile(const QString& path);

// Opens a raw handle (no checks beyond SQLite's own), with this layer's settings; throws on failure.
sqlite3* openHandle(const QString& path, int flags);

// Paths this program holds open, so that whole-file operations refuse them.
QString registerOpen(const QString& path);   // returns the key to unregister with
void unregisterOpen(const QString& key);
bool isOpenHere(const QString& path);

}  // namespace platform::db::detail
