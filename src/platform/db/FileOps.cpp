// Whole-file operations of the database layer: check, compact, repair.

#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "platform/db/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace platform::db {

using namespace errors;
using detail::fail;
using detail::quoted;
using detail::Statement;

namespace {

// A temporary file beside `path`, removed (with any journal) unless kept.
class TempFile {
public:
    // The unique name is made in the folder of the file itself because replaceFile later renames
    // one over the other, and a rename works only within one file system. For "/data/shop.db" and
    // the purpose "compact" the file is "/data/shop.db.compact-" followed by six random
    // characters.
    explicit TempFile(const QString& path, const char* purpose)
    {
        const QFileInfo fi(path);
        QTemporaryFile t(fi.absolutePath() + QLatin1Char('/') + fi.fileName() + QLatin1Char('.')
                         + QLatin1String(purpose) + QStringLiteral("-XXXXXX"));
        // The QTemporaryFile dies at the end of this constructor and would take the file with it.
        // With auto-removal off, the empty file stays and its name is reserved; removing it is
        // then the destructor's job.
        t.setAutoRemove(false);
        if (!t.open())
            fail(kCannotOpen,
                 QStringLiteral("Cannot create a temporary file beside %1: %2").arg(path, t.errorString()));
        path_ = t.fileName();
    }
    // Also runs when an exception leaves the caller, so a failed compact, replace or repair leaves
    // no half-built copy in the folder.
    ~TempFile()
    {
        if (!kept_) {
            QFile::remove(path_);
            QFile::remove(path_ + QStringLiteral("-journal"));
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const QString& path() const { return path_; }
    // To be called only once replaceFile has succeeded: until then the destructor must still clean
    // up, and afterwards the temporary name no longer belongs to this object.
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

// A raw handle closed on every path.
class Handle {
public:
    Handle(const QString& path, int flags) : h_(detail::openHandle(path, flags)) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    sqlite3* get() const { return h_; }
    void close()
    {
        // The _v2 form accepts a handle that still has unfinished statements and puts off the real
        // close until they are finalized. The pointer is cleared below, so the destructor does
        // nothing after an explicit close().
        if (h_)
            sqlite3_close_v2(h_);
        h_ = nullptr;
    }

private:
    sqlite3* h_;
};

// Flushes a file, or with `directory` the entries of a folder, to disk. A read-only descriptor is
// enough for fsync. O_DIRECTORY makes the open fail if the path is not a folder.
bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | (directory ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves `from` over `to` in one step: `to` is the old file or the new one, never missing or half written.
void replaceFile(const QString& from, const QString& to)
{
    // The contents must be on disk before the name changes. In the other order a power cut could
    // leave `to` naming a file whose data was never written.
    if (!syncPath(from, false))
        fail(kFailure,
             QStringLiteral("Cannot write %1 to disk: %2").arg(from, QString::fromLocal8Bit(std::strerror(errno))));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(kFailure, QStringLiteral("Cannot replace %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno))));
    // The rename itself is a change to the folder, so the folder is synced too. The result is
    // ignored because the replacement has already happened and cannot be taken back here.
    syncPath(QFileInfo(to).absolutePath(), true);
}

// Called before a file is replaced. A connection left open across the rename would go on working
// on the old, now nameless file, and its later writes would be lost with it.
void refuseOpenHere(const QString& path)
{
    if (detail::isOpenHere(path))
        fail(kInUse, QStringLiteral("Could not use %1: the file is already in use").arg(path));
}

// A hot journal beside the file can only be rolled back by a connection that may write; without one the
// file is opened read-only.
int readFlags(const QString& path)
{
    return QFileInfo::exists(path + QStringLiteral("-journal")) ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
}

// PRAGMA quick_check or integrity_check as a list of problems (empty when sound).
QStringList check(sqlite3* h, const QString& path, const char* pragma)
{
    QStringList problems;
    // An exception while checking becomes one more entry in the list, after the problems already
    // read, so callers treat an unreadable page like a reported one. A sound file yields the
    // single row "ok", which is left out, and so an empty list.
    try {
        Statement st(h, path, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        while (st.step()) {
            const QString line = st.value(0).toString();
            if (line != QLatin1String("ok"))
                problems << line;
        }
    } catch (const PlatformError& e) {
        problems << e.description();
    }
    return problems;
}

// One row of sqlite_master: `type` is table, index, view or trigger, and `sql` is the statement
// that created the entry and is run again on the fresh file.
struct SchemaEntry {
    QString type, name, sql;
};

// Copies the rows of one table from a damaged source: forwards in key order until damage stops the scan,
// then backwards from the end down to the last row read, so that only the rows on damaged pages are lost.
// Returns false when rows were lost.
bool copyRows(sqlite3* src, sqlite3* dst, const QString& path, const QString& table)
{
    // `names` holds the bare names for comparing, `cols` the same names quoted for the SQL texts.
    // Both follow the declared order.
    QStringList cols, names;
    {
        Statement st(src, path, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
        st.bind({table});
        while (st.step()) {
            names << st.value(0).toString();
            cols << quoted(names.last());
        }
    }
    if (cols.isEmpty())
        return false;
    QString rowid;
    // A column may itself be called "rowid" and then hides the key under that name. Such a table
    // is read through "_rowid_", or "oid" if that is taken as well. With all three taken, `rowid`
    // stays empty and the table is copied like one without a key.
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        if (!names.contains(QLatin1String(alias), Qt::CaseInsensitive)) {
            rowid = QLatin1String(alias);
            break;
        }
    }
    if (!rowid.isEmpty()) {  // a table without rowid has none to keep
        sqlite3_stmt* probe = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2").arg(rowid, quoted(table)).toUtf8();
        // Preparing compiles the query without reading a row, so damaged pages of the table do not
        // matter here. On a WITHOUT ROWID table the name is unknown and the prepare fails.
        // Finalizing the null statement that is left is harmless.
        if (sqlite3_prepare_v2(src, sql.constData(), -1, &probe, nullptr) != SQLITE_OK)
            rowid.clear();
        sqlite3_finalize(probe);
    }
    // The key goes first, so it is column 0 of each row read and is written back unchanged; rows
    // of other tables that refer to it still match. A table with columns Nome and Data selects
    // three values and gets three marks.
    const QString selected =
        (rowid.isEmpty() ? QString() : rowid + QStringLiteral(", ")) + cols.join(QStringLiteral(", "));
    QStringList marks;
    for (int i = 0; i < cols.size() + (rowid.isEmpty() ? 0 : 1); ++i)
        marks << QStringLiteral("?");
    Statement insert(dst, path,
                     QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                         .arg(quoted(table), selected, marks.join(QStringLiteral(", "))));
    const int width = int(marks.size());

    bool lost = false;
    qint64 last = 0;
    bool any = false;
    // Runs one pass and tells whether it reached the end of the rows. The two kinds of failure are
    // kept apart: an error reading the source ends the pass with false, while a row the target
    // throws on only sets `lost` and the pass goes on.
    auto scan = [&](const QString& sql, const QVariantList& params) {
        try {
            Statement st(src, path, sql);
            st.bind(params);
            while (st.step()) {
                for (int i = 0; i < width; ++i)
                    insert.bindValue(i + 1, st.value(i));
                try {
                    insert.step();
                } catch (const PlatformError&) {
                    lost = true;  // a row the fresh table refuses
                }
                // Needed after a refused row as well as after a stored one, since SQLite does not
                // let a statement be bound again before it is reset.
                insert.reset();
                // The key counts as read even if the insert was refused, so the backward pass does
                // not try that row again.
                if (!rowid.isEmpty()) {
                    last = st.value(0).toLongLong();
                    any = true;
                }
            }
            return true;
        } catch (const PlatformError&) {
            return false;
        }
    };
    const QString from = QStringLiteral("SELECT %1 FROM %2").arg(selected, quoted(table));
    // Without a key there is nothing to resume from behind the damage, so the one forward pass is
    // all that can be had.
    if (rowid.isEmpty())
        return scan(from, {}) && !lost;
    if (scan(from + QStringLiteral(" ORDER BY ") + rowid, {}))
        return !lost;
    // Suppose the forward pass reads keys 1 to 500 and then fails, and the table ends at 900. The
    // second pass asks for keys above 500 from 900 downwards and stops at the damage, say after
    // 640, so 501 to 639 are lost and no row is copied twice. If no row was read forwards, the
    // bound is the lowest 64-bit number.
    const qint64 lastForward = any ? last : std::numeric_limits<qint64>::min();
    scan(from + QStringLiteral(" WHERE %1 > ? ORDER BY %1 DESC").arg(rowid), {lastForward});
    return false;
}

}  // namespace

// A damaged file still counts as a database here, as it does for repair; only a file of kind
// NotDatabase is turned away there as something else.
bool Database::isDatabaseFile(const QString& path)
{
    const auto kind = detail::checkFile(path).kind;
    return kind == detail::FileKind::Database || kind == detail::FileKind::Damaged;
}

std::optional<int> Database::storedUserVersion(const QString& path)
{
    // With either file present the header on disk may not be the current one: a "-wal" can hold a
    // newer first page, and a journal can hold the older one to go back to.
    if (QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal")))
        return std::nullopt;
    const detail::FileCheck file = detail::checkFile(path);
    if (file.kind != detail::FileKind::Database) return std::nullopt;
    return file.userVersion;
}

QStringList Database::integrityCheck(const QString& path)
{
    const detail::FileCheck file = detail::checkFile(path);
    if (file.kind == detail::FileKind::Missing)
        fail(kFileNotFound, file.problem);
    if (file.kind == detail::FileKind::Unreadable || file.kind == detail::FileKind::NotDatabase)
        return {file.problem};
    QStringList problems;
    // The header's problem is listed first and the full check still runs, so one damaged file can
    // give entries from both.
    if (file.kind == detail::FileKind::Damaged)
        problems << file.problem;
    try {
        Handle h(path, readFlags(path));
        problems << check(h.get(), path, "integrity_check");
    } catch (const PlatformError& e) {
        problems << e.description();
    }
    return problems;
}

void Database::compact(const QString& path)
{
    const detail::FileCheck file = detail::checkFile(path);
    // Each failing case leaves by the exception that fail throws, so none runs on into the next.
    switch (file.kind) {
    case detail::FileKind::Database: break;
    case detail::FileKind::Missing: fail(kFileNotFound, file.problem);
    case detail::FileKind::Unreadable: fail(kCannotOpen, file.problem);
    default: fail(kNotADatabase, file.problem);
    }
    refuseOpenHere(path);

    TempFile temp(path, "compact");
    {
        // The block closes the source before the rename below. VACUUM INTO accepts a target that
        // exists only if it is empty, which is how TempFile leaves it.
        Database source(path, OpenMode::Existing);
        source.execute(QStringLiteral("VACUUM INTO ?"), {temp.path()});
    }
    {
        Handle copy(temp.path(), SQLITE_OPEN_READONLY);
        const QStringList problems = check(copy.get(), temp.path(), "quick_check");
        if (!problems.isEmpty())
            fail(kFailure, QStringLiteral("%1: the compacted copy failed its check: %2").arg(path, problems.first()));
    }
    // QTemporaryFile creates its file for the owner alone. Without this step other users who could
    // open the database would be shut out after the replacement.
    QFile::setPermissions(temp.path(), QFile::permissions(path));
    replaceFile(temp.path(), path);
    temp.keep();
}

// Puts a compacted copy of `source` in the place of `target`, which need not exist. The copy is
// built beside the target, so the final rename works even when the source lies on another disk.
void replaceDatabase(const QString& source, const QString& target)
{
    const detail::FileCheck file = detail::checkFile(source);
    switch (file.kind) {
    case detail::FileKind::Database: break;
    case detail::FileKind::Missing: fail(kFileNotFound, file.problem);
    case detail::FileKind::Unreadable: fail(kCannotOpen, file.problem);
    default: fail(kNotADatabase, file.problem);
    }
    refuseOpenHere(source);
    refuseOpenHere(target);
    TempFile temp(target, "replace");
    {
        Database from(source, OpenMode::Existing);  // rolls back a journal a crash left beside it
        from.execute(QStringLiteral("VACUUM INTO ?"), {temp.path()});
    }
    {
        Handle copy(temp.path(), SQLITE_OPEN_READONLY);
        const QStringList problems = check(copy.get(), temp.path(), "quick_check");
        if (!problems.isEmpty())
            fail(kFailure, QStringLiteral("%1: the copy of %2 failed its check: %3").arg(target, source, problems.first()));
    }
    // A journal or a "-wal" of the file being replaced would be played into the copy: they go first.
    for (const char* beside : {"-journal", "-wal", "-shm"})
        QFile::remove(target + QLatin1String(beside));
    if (QFileInfo::exists(target))
        QFile::setPermissions(temp.path(), QFile::permissions(target));
    replaceFile(temp.path(), target);
    temp.keep();
}

void Database::leaveWal(const QString& path)
{
    if (!detail::checkFile(path).wal)
        return;
    Handle h(path, SQLITE_OPEN_READWRITE);
    // Leaving WAL mode makes SQLite copy the "-wal" into the file and delete it, for which it
    // needs the file to itself. The statement is declared after the handle and so is finalized
    // before the handle closes.
    Statement st(h.get(), path, QStringLiteral("PRAGMA journal_mode = DELETE"));
    // SQLite gives the mode it keeps: WAL while another connection holds the file.
    if (!st.step() || st.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        fail(kLocked, QStringLiteral("%1 is in use elsewhere: it stays in WAL mode").arg(path));
}

// With no table named, any loss of rows is accepted and only reported as a warning.
void Database::repair(const QString& path) { repairKeeping(path, {}); }

// Like Database::repair, but losing rows of a table in `wholeTables` (compared without regard to
// case) makes the whole repair fail. The new file is built and checked completely before the
// rename, so a failure up to that point only discards the temporary file.
void repairKeeping(const QString& path, const QStringList& wholeTables)
{
    const detail::FileCheck file = detail::checkFile(path);
    switch (file.kind) {
    case detail::FileKind::Database:
    case detail::FileKind::Damaged: break;
    case detail::FileKind::Missing: fail(kFileNotFound, file.problem);
    case detail::FileKind::Unreadable: fail(kCannotOpen, file.problem);
    case detail::FileKind::NotDatabase: fail(kNotADatabase, file.problem + QStringLiteral("; it was left as it is"));
    }
    refuseOpenHere(path);
    // A file whose header already shows damage goes straight to the rebuild; one that looks sound
    // is rebuilt only if the full check finds something.
    if (file.kind == detail::FileKind::Database && Database::integrityCheck(path).isEmpty())
        return;

    QStringList lost;
    TempFile temp(path, "repair");
    {
        Handle src(path, readFlags(path));
        // Lets the pages that are there be read when the header counts more than the file holds.
        detail::run(src.get(), path, QStringLiteral("PRAGMA writable_schema = ON"));
        std::vector<SchemaEntry> schema;
        try {
            // Entries without SQL are the indexes SQLite makes itself for UNIQUE and PRIMARY KEY;
            // they come back with their tables. The rowid order keeps the order in which the
            // entries were recorded.
            Statement st(src.get(), path,
                         QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                        "ORDER BY rowid"));
            while (st.step())
                schema.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
        } catch (const PlatformError& e) {
            fail(kNotADatabase,
                 QStringLiteral("%1 cannot be repaired, its schema cannot be read (%2); it was left as it is")
                     .arg(path, e.description()));
        }

        Handle dst(temp.path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // A scratch file until it replaces the original: no journal, synced once at the end.
        detail::run(dst.get(), temp.path(), QStringLiteral("PRAGMA journal_mode = OFF"));
        detail::run(dst.get(), temp.path(), QStringLiteral("PRAGMA synchronous = OFF"));
        // A value that cannot be read is skipped and stays 0 in the fresh file; this alone does
        // not stop the repair.
        for (const char* pragma : {"user_version", "application_id"}) {
            try {
                Statement st(src.get(), path, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
                if (st.step())
                    detail::run(dst.get(), temp.path(),
                                QStringLiteral("PRAGMA %1 = %2")
                                    .arg(QLatin1String(pragma))
                                    .arg(st.value(0).toLongLong()));
            } catch (const PlatformError&) {
            }
        }
        detail::run(dst.get(), temp.path(), QStringLiteral("BEGIN"));
        // Tables and their rows come first, the other entries after them: a trigger already in
        // place would fire on every copied row. The "sqlite_" tables are skipped because their
        // names are reserved and SQLite creates them itself when they are needed.
        for (const SchemaEntry& e : schema) {
            if (e.type != QLatin1String("table") || e.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            bool created = true;
            try {
                detail::run(dst.get(), temp.path(), e.sql);
            } catch (const PlatformError&) {
                created = false;
                lost << QStringLiteral("table %1").arg(e.name);
            }
            bool whole = false;
            if (created) {
                // copyRows can also throw before its scan starts, for example while preparing the
                // insert. That counts as lost rows, and the next table is still tried.
                try {
                    whole = copyRows(src.get(), dst.get(), path, e.name);
                } catch (const PlatformError&) {
                }
                if (!whole)
                    lost << QStringLiteral("rows of %1").arg(e.name);
            }
            // `whole` is also false when the table could not be created, so a required table that
            // is missing altogether stops the repair too.
            if (!whole && wholeTables.contains(e.name, Qt::CaseInsensitive))
                fail(kNotADatabase, QStringLiteral("%1 cannot be repaired without losing rows of %2; it was left as it is")
                                        .arg(path, e.name));
        }
        // If the copied rows end at key 90 but the source counter says 120, because later rows
        // were deleted, max keeps 120 and those keys are not given out again. A table copied
        // without rows has no counter yet: the UPDATE changes nothing and the INSERT adds it.
        // Without AUTOINCREMENT tables the source has no sqlite_sequence, and the exception is
        // ignored.
        try {  // the counters of AUTOINCREMENT keys, never below what the copied rows set them to
            Statement st(src.get(), path, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
            while (st.step()) {
                const QVariantList row = {st.value(1), st.value(0)};
                if (detail::run(dst.get(), temp.path(),
                                QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), row)
                    == 0)
                    detail::run(dst.get(), temp.path(),
                                QStringLiteral("INSERT INTO sqlite_sequence (seq, name) VALUES (?, ?)"), row);
            }
        } catch (const PlatformError&) {
        }
        // An index, view or trigger that cannot be made again costs no rows, so it is only added
        // to the list, for example as "index" and its name.
        for (const SchemaEntry& e : schema) {
            if (e.type == QLatin1String("table"))
                continue;
            try {
                detail::run(dst.get(), temp.path(), e.sql);
            } catch (const PlatformError&) {
                lost << QStringLiteral("%1 %2").arg(e.type, e.name);
            }
        }
        detail::run(dst.get(), temp.path(), QStringLiteral("COMMIT"));
        const QStringList problems = check(dst.get(), temp.path(), "integrity_check");
        if (!problems.isEmpty())
            fail(kFailure, QStringLiteral("%1: the repaired copy failed its check: %2").arg(path, problems.first()));
    }

    // Keep the damaged file (and a journal that could not be rolled back) under a free name beside it.
    QString damaged = path + QStringLiteral(".damaged");
    // For "shop.db" the names tried are "shop.db.damaged", "shop.db-2.damaged",
    // "shop.db-3.damaged" and so on, so copies kept by earlier repairs are not overwritten.
    for (int n = 2; QFileInfo::exists(damaged); ++n)
        damaged = path + QStringLiteral("-%1.damaged").arg(n);
    // Copied and not renamed, so that `path` goes on naming a file until replaceFile swaps in the
    // new one.
    if (!QFile::copy(path, damaged))
        fail(kFailure, QStringLiteral("Cannot keep a copy of the damaged file %1 as %2").arg(path, damaged));
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal)) {
        // Left beside the fresh file it would be rolled back into it.
        if (!QFile::copy(journal, damaged + QStringLiteral("-journal")) || !QFile::remove(journal))
            fail(kFailure, QStringLiteral("Cannot move the journal of the damaged file %1 aside").arg(path));
    }
    QFile::setPermissions(temp.path(), QFile::permissions(path));
    replaceFile(temp.path(), path);
    temp.keep();
    // Reported only once the new file is in place. The caller sees a normal return, and this
    // warning is the only sign that something was lost.
    if (!lost.isEmpty())
        reportWarning(QStringLiteral("Database"), QStringLiteral("repair"), kNotADatabase,
                      QStringLiteral("%1 was repaired; damaged beyond recovery: %2 (the damaged file is kept as %3)")
                          .arg(path, lost.join(QStringLiteral(", ")), damaged));
}

}  // namespace platform::db
