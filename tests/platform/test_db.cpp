// The database layer: opening and refusing files, binding, recordsets, finds, transactions, schema helpers
// and the whole-file operations.

#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "support/ContaSync.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::db::Transaction;
namespace errors = platform::db::errors;

namespace {

// The error number of what `f` throws, 0 when it throws nothing.
template <typename F>
int errorOf(F&& f, QString* description = nullptr)
{
    // Only a PlatformError is turned into a number; another exception passes through and fails the
    // test. As 0 means that nothing was thrown, comparing the result with an error number also
    // fails when the call is wrongly accepted. The description is left untouched in that case.
    try {
        f();
    } catch (const PlatformError& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // must tell them apart asks for the file's existence as well.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A failed ASSERT leaves this helper only, not the test that called it. On success the data is
    // on its way to the file when the QFile closes at the return, so the next reader sees it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

class DbTest : public testsupport::FolderTest {
protected:
    QString pathOf(const QString& name) const { return folder.dataFolder() + "/" + name; }

    // A table with an integer key, a text, a number with a default and a flag; `rows` rows with long texts.
    QString makeSample(const QString& name, int rows, bool withIndex = false)
    {
        const QString path = pathOf(name);
        // The connection is local and closes at the return, which lets the callers read, spoil or
        // cut the file's bytes. The transaction is declared after it and is therefore destroyed
        // before it.
        Database db(path, OpenMode::CreateIfMissing);
        db.execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nome TEXT, Valore INTEGER DEFAULT 7, Flag INTEGER)");
        Transaction t(db);
        // Row i gets Valore i * 10 and Flag -1 when i is odd, 0 when it is even: row 3 holds 30
        // and -1. The repair test relies on the first relation to tell whole rows. The 150 filling
        // letters spread the rows over many pages: 400 rows need more than 14 pages of 4096 bytes.
        for (int i = 1; i <= rows; ++i)
            db.execute("INSERT INTO T (ID, Nome, Valore, Flag) VALUES (?, ?, ?, ?)",
                       {i, QString("row %1 ").arg(i) + QString(150, QChar('x')), i * 10, i % 2 ? -1 : 0});
        t.commit();
        if (withIndex)
            db.execute("CREATE INDEX IxNome ON T (Nome)");
        return path;
    }

    static int pageCount(const QString& path)
    {
        Database db(path, OpenMode::ReadOnly);
        return int(db.scalar("PRAGMA page_count").toLongLong());
    }

    // Fills one page (1-based) with bytes that no page type starts with.
    static void spoilPage(const QString& path, int page)
    {
        // Pages count from 1, so page 3 starts at byte 2 * 4096 = 8192. As many bytes go in as
        // come out, and the file keeps its size: the damage cannot be told from the length. Page 1
        // holds the file header and the schema, so the callers choose a page further in.
        QByteArray data = readAll(path);
        data.replace(qsizetype(page - 1) * 4096, 4096, QByteArray(4096, '\x55'));
        writeAll(path, data);
    }

    // Tests compare this whole list, so a journal, a copy or a temporary file left behind by an
    // operation makes them fail.
    QStringList filesInData() const { return QDir(folder.dataFolder()).entryList(QDir::Files, QDir::Name); }
};

// --- opening

TEST_F(DbTest, RefusedFilesAreLeftByteIdentical)
{
    const QString sound = makeSample("sound.mdb", 200);
    const QByteArray good = readAll(sound);

    struct Case {
        const char* name;
        QByteArray content;   // empty name content: the file is missing
        int expected;
        // False only for the missing file. The empty file has the same empty content, and this
        // flag alone keeps the two apart: one is not written at all and must not appear, the other
        // is there with no bytes.
        bool exists = true;
    };
    // The integer divisions keep whole pages: a file of 11 pages gives 11 / 2 = 5, so 5 * 4096 =
    // 20480 bytes stay. The length is still a multiple of the page size, while the header goes on
    // counting 11 pages.
    QByteArray truncated = good.left(good.size() / 4096 / 2 * 4096);  // whole pages: only the header tells
    QByteArray headerGone = good;
    // An SQLite file starts with a fixed text of 16 bytes. Only that is overwritten here; the
    // pages behind it are sound.
    headerGone.replace(0, 16, QByteArray(16, 'Z'));
    QByteArray schemaGone = good;
    // The header takes the first 100 bytes of page 1 and the schema follows it. With the header
    // intact the file looks like a database until the schema itself is read, so the opening has to
    // go that far.
    schemaGone.replace(100, 4096 - 100, QByteArray(4096 - 100, '\x55'));
    // 1000 bytes are less than a page, so the file now ends in the middle of one.
    QByteArray cutMidPage = good.left(good.size() - 1000);
    const std::vector<Case> cases = {
        {"missing.mdb", {}, errors::kFileNotFound, false},
        {"text.mdb", "Questo non e' un database\r\n", errors::kNotADatabase},
        {"empty.mdb", QByteArray(), errors::kNotADatabase},
        {"truncated.mdb", truncated, errors::kNotADatabase},
        {"cutmidpage.mdb", cutMidPage, errors::kNotADatabase},
        {"header.mdb", headerGone, errors::kNotADatabase},
        {"schema.mdb", schemaGone, errors::kNotADatabase},
    };
    for (const Case& c : cases) {
        const QString path = pathOf(c.name);
        if (c.exists)
            writeAll(path, c.content);
        // Both modes open the same file in turn, so the second round also meets whatever the first
        // one left. CreateIfMissing is kept out of the loop because it may make the missing file
        // and take the empty one.
        for (OpenMode mode : {OpenMode::Existing, OpenMode::ReadOnly}) {
            SCOPED_TRACE(std::string(c.name) + (mode == OpenMode::ReadOnly ? " read-only" : " read-write"));
            QString description;
            EXPECT_EQ(errorOf([&] { Database db(path, mode); }, &description), c.expected);
            EXPECT_TRUE(description.contains(c.name)) << description.toStdString();
            EXPECT_EQ(QFileInfo::exists(path), c.exists);
            if (c.exists) {
                EXPECT_EQ(readAll(path), c.content);
            }
            // SQLite takes a journal beside a file as the mark of an interrupted write, so a
            // refused opening must not leave one.
            EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
        }
    }
    // The only mode that may take an empty file is CreateIfMissing, which has nothing to lose in it.
    { Database db(pathOf("empty.mdb"), OpenMode::CreateIfMissing); }
    // No table was made, yet the file already counts as a database: opening it in this mode is
    // enough to write the header.
    EXPECT_TRUE(Database::isDatabaseFile(pathOf("empty.mdb")));
    EXPECT_EQ(errorOf([&] { Database db(pathOf("text.mdb"), OpenMode::CreateIfMissing); }), errors::kNotADatabase);
    // The index stands for the text.mdb row of the list above. A case put in before that row
    // changes what is compared here.
    EXPECT_EQ(readAll(pathOf("text.mdb")), cases[1].content);
}

// What stands in a database's place and is no file (a folder, a named pipe) is refused at once, never read:
// reading a pipe would wait for a writer that never comes.
TEST_F(DbTest, WhatIsNoFileIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(QDir().mkpath(pathOf("folder.mdb")));
    // An ASSERT, because without the pipe the loop would meet a missing file, which ends in
    // another error, or in a new database under CreateIfMissing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf("pipe.mdb")).constData(), 0600), 0);
    for (const char* name : {"folder.mdb", "pipe.mdb"}) {
        // CreateIfMissing belongs here too: the name is taken, though not by a file, so it must
        // not be treated as missing.
        for (OpenMode mode : {OpenMode::Existing, OpenMode::ReadOnly, OpenMode::CreateIfMissing}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(int(mode)));
            QString description;
            EXPECT_EQ(errorOf([&] { Database db(pathOf(name), mode); }, &description), errors::kCannotOpen);
            EXPECT_TRUE(description.contains("is not a file")) << description.toStdString();
        }
        EXPECT_FALSE(Database::isDatabaseFile(pathOf(name)));
        // The version comes as an optional, so this asks for the absence of a value and not for a
        // version of 0.
        EXPECT_FALSE(Database::storedUserVersion(pathOf(name)));
    }
}

TEST_F(DbTest, DamageInsideATableIsReportedWhenReadAndNothingIsWritten)
{
    const QString path = makeSample("inner.mdb", 400);
    // The sample fills at least 14 pages, so the middle one lies well away from page 1 with the
    // schema. That is why the opening below succeeds and the damage shows only when the rows are
    // read.
    spoilPage(path, pageCount(path) / 2);
    const QByteArray before = readAll(path);
    {
        Database db(path);  // the schema is sound, so it opens
        // The error comes out of openTable itself and not out of a later move: the rows are read
        // when the recordset is opened.
        EXPECT_EQ(errorOf([&] { db.openTable("T"); }), errors::kNotADatabase);
        // The update may have changed rows in memory before it meets the spoilt page. The
        // comparison after the block, made once the connection has closed, shows that none of it
        // reached the file.
        EXPECT_EQ(errorOf([&] { db.execute("UPDATE T SET Valore = 0"); }), errors::kNotADatabase);
    }
    EXPECT_EQ(readAll(path), before);
}

TEST_F(DbTest, CreateIfMissingWritesARealDatabase)
{
    const QString path = pathOf("Nuovo.mdb");
    {
        Database db(path, OpenMode::CreateIfMissing);
        EXPECT_TRUE(db.tables().isEmpty());
    }
    // SQLite by itself leaves a new file at zero bytes until something is written to it. A size
    // above 0 with no table made shows that the database layer writes the header at once.
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_TRUE(Database::isDatabaseFile(path));
    EXPECT_TRUE(Database::integrityCheck(path).isEmpty());
    { Database again(path); }
    // The mode creates the file but not the folder it should stand in, and the error is that of a
    // file that cannot be opened, not of a missing one.
    EXPECT_EQ(errorOf([&] { Database db(pathOf("nofolder/x.mdb"), OpenMode::CreateIfMissing); }),
              errors::kCannotOpen);
}

TEST_F(DbTest, TheStampIsReadFromTheHeaderOnlyWhenNothingCanRollItBack)
{
    const QString path = pathOf("Stamp.mdb");
    {
        Database db(path, OpenMode::CreateIfMissing);
        db.execute("CREATE TABLE T (ID INTEGER PRIMARY KEY)");
        db.execute("PRAGMA user_version = 123456789");
    }
    // The value is read from the file without a connection being opened here, after the block
    // above has closed its own.
    EXPECT_EQ(Database::storedUserVersion(path), 123456789);
    // The journal is left empty on purpose: its presence alone makes the stamp unknown, whatever
    // it holds. Once it is removed the way is clear for the other refusals.
    QFile journal(path + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    EXPECT_EQ(Database::storedUserVersion(path), std::nullopt);
    QFile::remove(path + "-journal");
    QFile text(pathOf("Text.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // These 21 bytes are fewer than the 100 of a database header, so the reader also has to cope
    // with a file that ends too early. The answer is no value, not an error.
    text.write("not a database at all");
    text.close();
    EXPECT_EQ(Database::storedUserVersion(text.fileName()), std::nullopt);
    EXPECT_EQ(Database::storedUserVersion(pathOf("Missing.mdb")), std::nullopt);
}

// --- statements and binding

TEST_F(DbTest, EveryParameterTypeRoundTrips)
{
    Database db(pathOf("bind.mdb"), OpenMode::CreateIfMissing);
    // Column v has no declared type, so SQLite stores a value as it was bound. In a TEXT column 42
    // would become "42", and typeof below would show the column's choice instead of the binding's.
    db.execute("CREATE TABLE V (ID INTEGER PRIMARY KEY, v)");
    // What goes in, the storage class SQLite should report for it, and what should come back. The
    // last differs from the first where a type has no storage of its own: true comes back as the
    // integer 1, a date as text.
    struct Case {
        QVariant in;
        const char* storedType;
        QVariant stored;
    };
    // Month, day and time have single digits, so the stored text 2024-03-05 07:08:09 shows the
    // padding with zeros. That text stops at the seconds; milliseconds would be lost on the way
    // and the value read back would differ.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    const std::vector<Case> cases = {
        {QVariant(), "null", QVariant()},
        {QVariant::fromValue(nullptr), "null", QVariant()},
        {true, "integer", qint64(1)},
        {false, "integer", qint64(0)},
        {42, "integer", qint64(42)},
        {-7, "integer", qint64(-7)},
        {4000000000u, "integer", qint64(4000000000LL)},
        {Q_INT64_C(-9000000000000000000), "integer", Q_INT64_C(-9000000000000000000)},
        {2.5, "real", 2.5},
        {QString("Città àèìòù"), "text", QString("Città àèìòù")},
        {QString(), "text", QString("")},
        {QString(""), "text", QString("")},
        {QByteArray("\x00\x01\xff", 3), "blob", QByteArray("\x00\x01\xff", 3)},
        {QByteArray(), "blob", QByteArray("")},
        {when, "text", QString("2024-03-05 07:08:09")},
        {QDateTime(), "null", QVariant()},
        {QDate(2024, 3, 5), "text", QString("2024-03-05 00:00:00")},
        {QTime(23, 59, 1), "text", QString("23:59:01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.typeName() ? c.in.typeName() : "invalid");
        // The table holds one row at a time, so the queries below need no condition to find the
        // value just written.
        db.execute("DELETE FROM V");
        EXPECT_EQ(db.execute("INSERT INTO V (v) VALUES (?)", {c.in}), 1);
        EXPECT_EQ(db.scalar("SELECT typeof(v) FROM V").toString(), c.storedType);
        const QVariant back = db.scalar("SELECT v FROM V");
        EXPECT_EQ(back.isValid(), c.stored.isValid());
        if (c.stored.isValid()) {
            // The type is compared on its own because QVariant treats numbers of different types
            // as equal when their values match: an int 42 would pass for the qint64 that is
            // expected.
            EXPECT_EQ(back.metaType(), c.stored.metaType());
            EXPECT_EQ(back, c.stored);
        }
        // The value compares equal to itself as a parameter, so WHERE col = ? finds what was written.
        if (c.stored.isValid()) {
            EXPECT_EQ(db.scalar("SELECT count(*) FROM V WHERE v = ?", {c.in}).toInt(), 1);
        }
    }
    auto r = db.openTable("V");
    // The last case left the time 23:59:01 in the row. It has no date, so reading it as a date and
    // time gives an invalid value and does not throw.
    EXPECT_EQ(r.dateTime("v"), QDateTime());
    db.execute("UPDATE V SET v = ?", {when});
    EXPECT_EQ(db.openTable("V").dateTime("v"), when);

    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO V (v) VALUES (?)", {QPoint(1, 2)}); }), errors::kFailure);
    // SQLite takes a parameter without a value as NULL, so a forgotten one would store an empty
    // field unnoticed. The count is therefore checked in both directions, too few and too many.
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO V (v) VALUES (?)", {}); }), errors::kParameterCount);
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO V (v) VALUES (?)", {1, 2}); }), errors::kParameterCount);
    // A query without rows gives an invalid QVariant, as a NULL field does. A caller that must
    // tell the two apart has to count the rows.
    EXPECT_EQ(db.scalar("SELECT v FROM V WHERE 0"), QVariant());
}

TEST_F(DbTest, ARowReadInPlaceGivesWhatItsFieldGives)
{
    Database db(pathOf("rows.mdb"), OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE V (ID INTEGER PRIMARY KEY, v)");
    const QVariantList valori = {QVariant(), 42, -7, 2.5, QString("Città"), QString(""), QByteArray("ab", 2)};
    for (const QVariant& v : valori) db.execute("INSERT INTO V (v) VALUES (?)", {v});
    // The recordset and the row reader run the same ordered query and are walked in step: the
    // callback moves the recordset on at its end, so both stand on the same row at the next call.
    Recordset rs = db.openRecordset("SELECT v FROM V ORDER BY ID");
    int righe = 0;
    db.forEachRow("SELECT v FROM V ORDER BY ID", {}, [&](const platform::db::RowReader& r) {
        SCOPED_TRACE(righe);
        // A failed ASSERT leaves only this call of the callback, not the test. The count after the
        // loop also catches a reading that hands over too few rows.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(r.isNull(0), rs.field("v").isNull());
        EXPECT_EQ(r.value(0), rs.field("v"));
        EXPECT_EQ(r.text(0), rs.text("v"));
        EXPECT_EQ(r.integer(0), rs.integer("v"));
        EXPECT_EQ(r.utf8(0).toByteArray(), rs.text("v").toUtf8());  // its text, without a copy
        rs.moveNext();
        ++righe;
    });
    EXPECT_EQ(righe, valori.size());
}

TEST_F(DbTest, OutsideTextNeverBecomesSql)
{
    const QString path = makeSample("inj.mdb", 2);
    Database db(path);
    // Pasted into the INSERT, this text would end the string and drop the table. Bound as a
    // parameter it is a name like another, stored and found again letter for letter.
    const QString evil = "x'); DROP TABLE T; --";
    db.execute("INSERT INTO T (Nome) VALUES (?)", {evil});
    EXPECT_TRUE(db.tableExists("T"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE Nome = ?", {evil}).toInt(), 1);

    auto r = db.openTable("T", "Nome = ?", {evil});
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_TRUE(r.findFirst("Nome = ?", {evil}));
    EXPECT_FALSE(r.findFirst("Nome = ?", {"' OR 1=1 --"}));

    // Two statements in one text are refused whole: the first does not run either.
    EXPECT_EQ(errorOf([&] { db.execute("DELETE FROM T; DROP TABLE T"); }), errors::kFailure);
    // The two sample rows and the one added above: the DELETE in front of the semicolon has not
    // run.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 3);
    db.execute("DELETE FROM T WHERE ID = 1; -- a comment is fine");

    // Names are plain identifiers or nothing.
    for (const QString& name : {QString("T; DROP TABLE T"), QString("T\""), QString("T T"), QString(""),
                                QString("T--")}) {
        // SQL has no parameters for names, so the layer has to check them before they enter a
        // statement. In the addColumn call the table is a sound one, and the refusal can only come
        // from the column name.
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorOf([&] { db.openTable(name); }), errors::kFailure);
        EXPECT_EQ(errorOf([&] { db.tableExists(name); }), errors::kFailure);
        EXPECT_EQ(errorOf([&] { db.addColumn("T", name, "TEXT"); }), errors::kFailure);
    }
    // Column types are SQL text as well and pass a check of their own. It lets through a length or
    // a plain default, as in TEXT(128) or INTEGER DEFAULT 0 in the schema test, but not a default
    // in brackets.
    for (const QString& type : {QString("TEXT); DROP TABLE T; --"), QString("TEXT DEFAULT (1)"), QString("")})
        EXPECT_EQ(errorOf([&] { db.addColumn("T", "Extra", type); }), errors::kFailure) << type.toStdString();
    EXPECT_EQ(errorOf([&] { db.openTable("T", {}, {}, "Nome; DROP TABLE T"); }), errors::kFailure);
    // Missing is a well-formed name and passes the check on names, so the error is the one for an
    // unknown field. The line before fails on the form of the name.
    EXPECT_EQ(errorOf([&] { db.openTable("T", {}, {}, "Missing"); }), errors::kNoSuchField);
    EXPECT_EQ(errorOf([&] { db.openRecordset("DELETE FROM T"); }), errors::kFailure);
    EXPECT_TRUE(db.tableExists("T"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 2);
}

TEST_F(DbTest, FailuresCarryTheirNumbersAndSqliteMessage)
{
    const QString path = makeSample("err.mdb", 1);
    Database db(path);
    struct Case {
        const char* sql;
        int number;
        const char* message;
    };
    // SQLite can take an unknown name in double quotes for a text, which would hide a misspelt
    // column; here it must fail like the unquoted one. The text 'abc' is refused because ID is an
    // integer primary key; an ordinary integer column would store it.
    const std::vector<Case> cases = {
        {"INSERT INTO T (ID) VALUES (1)", errors::kDuplicateKey, "UNIQUE constraint failed"},
        {"SELECT * FROM Missing", errors::kNoSuchTable, "no such table"},
        {"SELECT Missing FROM T", errors::kNoSuchField, "no such column"},
        {"SELECT \"Missing\" FROM T", errors::kNoSuchField, "no such column"},
        {"CREATE TABLE T (a)", errors::kTableExists, "already exists"},
        {"INSERT INTO T (ID) VALUES ('abc')", errors::kTypeMismatch, "datatype mismatch"},
        {"SELEC 1", errors::kFailure, "syntax error"},
    };
    for (const Case& c : cases) {
        QString description;
        EXPECT_EQ(errorOf([&] { db.execute(c.sql); }, &description), c.number) << c.sql;
        EXPECT_TRUE(description.contains(c.message)) << description.toStdString();
        EXPECT_TRUE(description.contains("err.mdb")) << description.toStdString();
    }
    // The column is called Nome: names are compared without regard to case, so nome is already
    // taken.
    EXPECT_EQ(errorOf([&] { db.addColumn("T", "nome", "TEXT"); }), errors::kFieldExists);
    EXPECT_EQ(errorOf([&] { db.openTable("Missing"); }), errors::kNoSuchTable);

    Database ro(path, OpenMode::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.execute("DELETE FROM T"); }), errors::kReadOnly);
    auto r = ro.openTable("T");
    // A read-only connection is noticed at edit and addNew, before the caller has filled in fields
    // for an update that could not succeed.
    EXPECT_EQ(errorOf([&] { r.edit(); }), errors::kReadOnly);
    EXPECT_EQ(errorOf([&] { r.addNew(); }), errors::kReadOnly);
    EXPECT_EQ(ro.scalar("SELECT count(*) FROM T").toInt(), 1);

    // A write that needs room the file may not take fails as on a full disk, and says so.
    db.execute("PRAGMA max_page_count = 1");
    QString description;
    // SQLite does not set the page limit below the file's present size, so the 1 above means no
    // further growth. The blob of 100000 bytes needs about 25 pages of 4096 and cannot fit.
    EXPECT_EQ(errorOf([&] { db.execute("CREATE TABLE Grande AS SELECT zeroblob(100000) AS Dati"); }, &description),
              errors::kDiskFull);
    EXPECT_TRUE(description.contains("full")) << description.toStdString();
    // The decision rests on the error number alone; the description is empty here.
    EXPECT_TRUE(platform::db::diskFull(platform::PlatformError(errors::kDiskFull, {})));
    EXPECT_FALSE(platform::db::diskFull(platform::PlatformError(errors::kReadOnly, {})));
}

// --- recordsets

TEST_F(DbTest, TableRecordsetsRunInKeyOrder)
{
    Database db(pathOf("order.mdb"), OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE K (Codice INTEGER PRIMARY KEY, Nome TEXT)");
    db.execute("CREATE TABLE R (Nome TEXT, Ordine INTEGER)");  // no key of its own: rowid
    // The keys go in out of order. Table K must return them sorted by Codice, while R, which has
    // only its rowid, returns them as they were inserted: 50, 10, 30, 20, 40.
    for (int id : {50, 10, 30, 20, 40}) {
        db.execute("INSERT INTO K VALUES (?, ?)", {id, QString("n%1").arg(id)});
        db.execute("INSERT INTO R VALUES (?, ?)", {QString("n%1").arg(id), id});
    }
    EXPECT_EQ(db.keyColumn("K"), "Codice");
    EXPECT_EQ(db.keyColumn("r"), "rowid");
    // A key whose name a file made up is refused, never handed on to be pasted into SQL.
    db.execute("CREATE TABLE H (\"a\"\" OR 1=1 --\" INTEGER PRIMARY KEY, Nome TEXT)");
    // The CREATE above succeeds, as SQLite accepts such a quoted name. The refusal has to come
    // from keyColumn, and the failure inside the block is reached only if it returns a name.
    try {
        db.keyColumn("H");
        ADD_FAILURE() << "a key column that is no identifier was taken";
    } catch (const platform::PlatformError& e) {
        EXPECT_EQ(e.number(), platform::db::errors::kFailure);
        EXPECT_TRUE(e.description().contains("key column")) << e.description().toStdString();
    }

    auto keys = [](Recordset r, const char* field) {
        QList<qint64> out;
        while (!r.eof()) {
            out << r.integer(field);
            r.moveNext();
        }
        return out;
    };
    EXPECT_EQ(keys(db.openTable("K"), "Codice"), (QList<qint64>{10, 20, 30, 40, 50}));
    EXPECT_EQ(keys(db.openTable("R"), "Ordine"), (QList<qint64>{50, 10, 30, 20, 40}));
    EXPECT_EQ(keys(db.openTable("K", "Codice > ? AND Codice < ?", {15, 45}), "Codice"), (QList<qint64>{20, 30, 40}));
    EXPECT_EQ(keys(db.openTable("R", {}, {}, "Ordine DESC"), "ordine"), (QList<qint64>{50, 40, 30, 20, 10}));
    EXPECT_EQ(db.openTable("K").fieldNames(), (QStringList{"Codice", "Nome"}));
    EXPECT_EQ(db.openTable("R").fieldNames(), (QStringList{"Nome", "Ordine"}));

    // A query's fields go by the names in its SELECT, computed ones included. Codes 50 and 40 pass
    // the condition, and doubled in descending order they give 100 and 80.
    auto q = db.openRecordset("SELECT Nome, Codice * 2 AS Doppio FROM K WHERE Codice >= ? ORDER BY Codice DESC", {40});
    EXPECT_EQ(keys(std::move(q), "doppio"), (QList<qint64>{100, 80}));
}

TEST_F(DbTest, MovesAndFieldReadsFollowTheRecordsetRules)
{
    Database db(pathOf("moves.mdb"), OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE B (ID INTEGER PRIMARY KEY, v)");
    // With no rows the recordset is at both ends at once and its position is -1. Even moveFirst
    // throws, so a caller has to look at eof before moving.
    auto empty = db.openTable("B");
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { empty.moveFirst(); }), errors::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveNext(); }), errors::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.field("v"); }), errors::kNoCurrentRecord);

    struct Case {
        QVariant stored;
        bool boolean;
        qint64 integer;
        const char* text;
    };
    // Numbers round instead of being cut: 2.6 reads as 3. The words True and true count as a true
    // flag although their integer is 0, and " 12 " gives 12 while its text keeps the spaces. NULL
    // reads as false, 0 and an empty text without an error.
    const std::vector<Case> cases = {
        {QVariant(), false, 0, ""},
        {0, false, 0, "0"},
        {-1, true, -1, "-1"},
        {1, true, 1, "1"},
        {2.6, true, 3, "2.6"},
        {"True", true, 0, "True"},
        {"true", true, 0, "true"},
        {"-1", true, -1, "-1"},
        {"False", false, 0, "False"},
        {"0", false, 0, "0"},
        {"", false, 0, ""},
        {" 12 ", true, 12, " 12 "},
    };
    for (const Case& c : cases)
        db.execute("INSERT INTO B (v) VALUES (?)", {c.stored});
    auto r = db.openTable("B");
    ASSERT_EQ(r.recordCount(), int(cases.size()));
    // The rows come in key order, which is the order they were inserted in, so row i belongs to
    // case i. The move in the loop header leaves the recordset past the last row, where the checks
    // below begin.
    for (size_t i = 0; i < cases.size(); ++i, r.moveNext()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.absolutePosition(), int(i));
        EXPECT_EQ(r.boolean("V"), cases[i].boolean);
        EXPECT_EQ(r.integer("v"), cases[i].integer);
        EXPECT_EQ(r.text("v"), cases[i].text);
    }
    EXPECT_TRUE(r.eof());
    EXPECT_FALSE(r.bof());
    EXPECT_EQ(r.absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { r.text("v"); }), errors::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { r.moveNext(); }), errors::kNoCurrentRecord);
    // From past the end, one step back leads to the last row: 12 cases, so position 11. In the
    // same way a step back from the first row reaches bof, and only a further one throws.
    r.movePrevious();
    EXPECT_EQ(r.absolutePosition(), int(cases.size()) - 1);
    r.moveFirst();
    r.movePrevious();
    EXPECT_TRUE(r.bof());
    EXPECT_EQ(errorOf([&] { r.movePrevious(); }), errors::kNoCurrentRecord);
    r.moveLast();
    EXPECT_EQ(r.integer("ID"), qint64(cases.size()));
    EXPECT_EQ(errorOf([&] { r.field("nope"); }), errors::kNoSuchField);
    EXPECT_FALSE(r.hasField("nope"));
    EXPECT_TRUE(r.hasField("id"));

    Recordset moved = std::move(r);
    // The position moves along with the rows: the new recordset stands on the last row, where the
    // old one was left.
    EXPECT_EQ(moved.integer("id"), qint64(cases.size()));
    EXPECT_FALSE(r.isOpen());  // NOLINT(bugprone-use-after-move): a moved-from recordset is closed
    EXPECT_EQ(errorOf([&] { r.eof(); }), errors::kFailure);
}

TEST_F(DbTest, AddEditUpdateRemoveWriteAtOnce)
{
    Database db(makeSample("edit.mdb", 3));
    auto r = db.openTable("T");
    r.moveNext();  // on ID 2

    // A new row goes to the end, the position stays, the table's defaults fill what was not set.
    r.addNew();
    // During an addition the fields that were not set are empty. The default 7 of Valore comes
    // from the database when the row is written, and the recordset then reads it back.
    EXPECT_FALSE(r.field("Nome").isValid());
    r.setField("nome", "nuovo");
    r.update();
    EXPECT_EQ(r.integer("ID"), 2);
    EXPECT_EQ(r.recordCount(), 4);
    EXPECT_EQ(db.lastInsertId(), 4);
    r.moveLast();
    EXPECT_EQ(r.integer("ID"), 4);
    EXPECT_EQ(r.key(), 4);
    EXPECT_EQ(r.text("Nome"), "nuovo");
    EXPECT_EQ(r.integer("Valore"), 7);
    EXPECT_EQ(db.scalar("SELECT Valore FROM T WHERE ID = 4").toInt(), 7);

    // At eof, the new row does not become current.
    r.moveNext();
    // An addition with no field set is still a row: the update writes it with the defaults alone,
    // and the count rises to 5.
    r.addNew();
    r.update();
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.recordCount(), 5);

    // Edit writes only what was set, and the recordset shows what the database holds.
    r.moveFirst();
    r.edit();
    // The pending field shows the text as it was set. The column is declared INTEGER, so SQLite
    // stores the number 123, and after the update the recordset holds that number too.
    r.setField("Valore", "123");
    EXPECT_EQ(r.text("valore"), "123");
    r.update();
    EXPECT_EQ(db.scalar("SELECT Valore FROM T WHERE ID = 1"), QVariant(qint64(123)));
    EXPECT_EQ(r.field("Valore"), QVariant(qint64(123)));

    // Cancel, and the rules around a pending change.
    r.edit();
    r.setField("Nome", "scartato");
    r.cancelUpdate();
    EXPECT_TRUE(r.text("Nome").startsWith("row 1"));
    EXPECT_EQ(errorOf([&] { r.setField("Nome", "x"); }), errors::kNoEditPending);
    EXPECT_EQ(errorOf([&] { r.update(); }), errors::kNoEditPending);
    r.edit();
    r.setField("Nome", "perso");
    r.moveNext();  // a move drops the pending change
    EXPECT_EQ(errorOf([&] { r.update(); }), errors::kNoEditPending);
    EXPECT_TRUE(db.scalar("SELECT Nome FROM T WHERE ID = 1").toString().startsWith("row 1"));

    // A refused update keeps the pending change, so that it can be corrected.
    r.edit();
    // The move above left the recordset on the row with ID 2, so 1 collides with the first row.
    // The second try sets another ID without a new edit, since the change is still pending.
    r.setField("ID", 1);
    EXPECT_EQ(errorOf([&] { r.update(); }), errors::kDuplicateKey);
    r.setField("ID", 99);
    r.update();
    // The key follows the changed ID, so what is done to this row afterwards reaches it under its
    // new number.
    EXPECT_EQ(r.key(), 99);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE ID = 99").toInt(), 1);

    // Remove keeps the position on the deleted row until the next move.
    r.moveFirst();
    r.remove();
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(errorOf([&] { r.text("Nome"); }), errors::kRecordDeleted);
    r.moveNext();
    // The rows keep the order they were read in: 99 still comes second, where it stood as 2,
    // although its key is now the highest.
    EXPECT_EQ(r.integer("ID"), 99);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE ID = 1").toInt(), 0);

    // The usual loop empties the table.
    r.moveFirst();
    // After a remove the position stays on the deleted row, so the loop needs the moveNext to get
    // to the next one.
    while (!r.eof()) {
        r.remove();
        r.moveNext();
    }
    EXPECT_EQ(r.recordCount(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 0);

    // A snapshot cannot be changed.
    db.execute("INSERT INTO T (Nome) VALUES ('s')");
    // A recordset opened from a SELECT is a snapshot even when the query names one table and all
    // its columns. Changes need openTable.
    auto snap = db.openRecordset("SELECT * FROM T");
    QString description;
    EXPECT_EQ(errorOf([&] { snap.edit(); }, &description), errors::kReadOnly);
    EXPECT_TRUE(description.contains("read-only"));
    EXPECT_EQ(errorOf([&] { snap.remove(); }), errors::kReadOnly);
    EXPECT_EQ(errorOf([&] { snap.addNew(); }), errors::kReadOnly);
}

TEST_F(DbTest, RecordsetsSurviveTheirDatabaseSafely)
{
    const QString path = makeSample("life.mdb", 2);
    Database db(path);
    auto r = db.openTable("T");
    Database moved = std::move(db);  // the connection moves with it: the recordset still writes
    r.edit();
    r.setField("Valore", 5);
    r.update();
    EXPECT_EQ(moved.scalar("SELECT Valore FROM T WHERE ID = 1").toInt(), 5);
    moved.close();
    EXPECT_EQ(r.integer("Valore"), 5);  // rows stay readable
    // The rows are held in memory, so edit is still accepted after the close. The update is the
    // first step that needs the connection, and it fails there.
    r.edit();
    EXPECT_EQ(errorOf([&] { r.update(); }), errors::kFailure);
    EXPECT_EQ(errorOf([&] { moved.execute("SELECT 1"); }), errors::kFailure);
    EXPECT_FALSE(moved.isOpen());
}

TEST_F(DbTest, FindFirstAndNextEvaluateCriteriaWithParameters)
{
    Database db(pathOf("find.mdb"), OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE F (ID INTEGER PRIMARY KEY, Nome TEXT, N INTEGER)");
    const QStringList names = {"a", "b", "a", "c", "a"};
    // N counts from 0 while ID counts from 1. The name a therefore stands at N 0, 2 and 4, the
    // values the finds below stop at.
    for (int i = 0; i < names.size(); ++i)
        db.execute("INSERT INTO F (Nome, N) VALUES (?, ?)", {names[i], i});
    auto r = db.openTable("F");

    EXPECT_TRUE(r.findFirst("Nome = ?", {"a"}));
    EXPECT_EQ(r.integer("N"), 0);
    // The search starts behind the current row. From N 0 it goes to 2; starting on the row itself,
    // it would find the same one again and a loop over the matches would not end.
    EXPECT_TRUE(r.findNext("Nome = ?", {"a"}));
    EXPECT_EQ(r.integer("N"), 2);
    EXPECT_TRUE(r.findNext("nome = ? AND n > ?", {"a", 2}));
    EXPECT_EQ(r.integer("N"), 4);
    EXPECT_FALSE(r.findNext("Nome = ?", {"a"}));
    // A find without a match does not go back to the row it started from: the recordset is at eof,
    // and the old position is gone.
    EXPECT_TRUE(r.eof());
    EXPECT_TRUE(r.findFirst("N = 3"));
    EXPECT_EQ(r.text("Nome"), "c");
    EXPECT_FALSE(r.findFirst("Nome = ?", {"z"}));
    EXPECT_TRUE(r.eof());

    // findNext after a remove starts at the row that followed the deleted one.
    r.findFirst("N = 2");
    r.remove();
    // No name is zz, so the criterion fits each row left, and landing on N 3 shows that the row
    // after the deleted one was not skipped.
    EXPECT_TRUE(r.findNext("Nome <> ?", {"zz"}));
    EXPECT_EQ(r.integer("N"), 3);

    // One a was deleted just above, which leaves two of a, one b and one c. The first group with a
    // count of 1 is b, found through a column that exists only in the query.
    auto q = db.openRecordset("SELECT Nome, count(*) AS Quanti FROM F GROUP BY Nome ORDER BY Nome");
    EXPECT_TRUE(q.findFirst("Quanti = ?", {1}));
    EXPECT_EQ(q.text("Nome"), "b");

    EXPECT_EQ(errorOf([&] { r.findFirst("Nome = ?"); }), errors::kParameterCount);
    EXPECT_EQ(errorOf([&] { r.findFirst("Manca = 1"); }), errors::kNoSuchField);
    EXPECT_EQ(errorOf([&] { r.findFirst("1); DELETE FROM F; --"); }), errors::kFailure);
    // Five rows less the one removed: the DELETE carried in the criterion did not run.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM F").toInt(), 4);
}

// --- transactions

TEST_F(DbTest, TransactionsLandWholeOrNotAtAll)
{
    const QString path = makeSample("tx.mdb", 1);
    Database db(path);
    // The recordset's row goes through the same connection and belongs to the transaction. The
    // duplicate key throws before the commit, t is destroyed on the way to the catch, and both a
    // and b are undone.
    try {
        Transaction t(db);
        db.execute("INSERT INTO T (Nome) VALUES ('a')");
        auto r = db.openTable("T");
        r.addNew();
        r.setField("Nome", "b");
        r.update();
        db.execute("INSERT INTO T (ID) VALUES (1)");  // duplicate key: throws out of the transaction
        t.commit();
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.number(), errors::kDuplicateKey);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1);

    {
        Transaction t(db);
        EXPECT_TRUE(db.inTransaction());
        // Transactions do not nest. The refused second beginning leaves the first one open, and
        // the row added after it is committed as usual.
        EXPECT_EQ(errorOf([&] { db.beginTrans(); }), errors::kFailure);
        db.execute("INSERT INTO T (Nome) VALUES ('c')");
        t.commit();
        // After a commit the object holds no open transaction, so a second commit is an error and
        // the row c outlives the end of the block.
        EXPECT_EQ(errorOf([&] { t.commit(); }), errors::kNoTransaction);
    }
    EXPECT_EQ(errorOf([&] { db.commitTrans(); }), errors::kNoTransaction);
    EXPECT_EQ(errorOf([&] { db.rollback(); }), errors::kNoTransaction);

    db.beginTrans();
    db.execute("INSERT INTO T (Nome) VALUES ('d')");
    db.close();  // closing rolls back
    Database again(path);
    // The sample's row and c. The row d was inserted without a commit and went with the close.
    EXPECT_EQ(again.scalar("SELECT count(*) FROM T").toInt(), 2);
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
}

// A commit in the rollback journal ends by deleting the journal: until that deletion is on the disk, a power cut
// brings the journal back and the next open rolls the commit back. Each commit, by statement or transaction, in
// the main file or an attached one, is on the disk whole when it returns: nothing written unsynced, no journal
// whose deletion a power cut undoes.
TEST_F(DbTest, ACommitIsOnTheDiskForGoodWhenItReturns)
{
    const QString path = makeSample("durevole.mdb", 1);
    testsupport::ContaSync conta;
    Database db(path);
    // This comes after the opening, so that the lists read below speak of the insert alone.
    conta.azzera();
    db.execute("INSERT INTO T (Nome) VALUES ('a')");
    EXPECT_EQ(conta.nonSincronizzati(), QStringList());
    // The list of unsynced files would also be empty if no write had been noticed. The journal's
    // name among the written ones shows that the counting works and that the commit went through
    // the journal.
    EXPECT_TRUE(conta.scritti().contains("durevole.mdb-journal")) << conta.scritti().join(' ').toStdString();
    conta.azzera();
    {
        Transaction t(db);
        db.execute("INSERT INTO T (Nome) VALUES ('b')");
        t.commit();
    }
    EXPECT_EQ(conta.nonSincronizzati(), QStringList());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 3);

    // An attached file written alone commits through its own journal: so does it.
    const QString altro = makeSample("attaccato.mdb", 1);
    db.execute("ATTACH DATABASE ? AS altro", {altro});
    conta.azzera();
    db.execute("INSERT INTO altro.T (Nome) VALUES ('c')");
    EXPECT_EQ(conta.nonSincronizzati(), QStringList());
    EXPECT_TRUE(conta.scritti().contains("attaccato.mdb-journal")) << conta.scritti().join(' ').toStdString();
    db.execute("DETACH DATABASE altro");
}

// --- schema helpers

TEST_F(DbTest, SchemaHelpers)
{
    Database db(makeSample("schema.mdb", 2));
    db.execute("CREATE TABLE Altra (a TEXT, b TEXT)");
    EXPECT_TRUE(db.tableExists("t"));
    EXPECT_TRUE(db.tableExists("ALTRA"));
    EXPECT_FALSE(db.tableExists("Manca"));
    // T was made before Altra, so the list is in order of name and not of creation.
    EXPECT_EQ(db.tables(), (QStringList{"Altra", "T"}));
    EXPECT_EQ(db.columns("T"), (QStringList{"ID", "Nome", "Valore", "Flag"}));
    EXPECT_TRUE(db.columnExists("t", "VALORE"));
    EXPECT_FALSE(db.columnExists("T", "Manca"));
    // Asking for a column of a missing table is answered with false, while listing that table's
    // columns throws.
    EXPECT_FALSE(db.columnExists("Manca", "ID"));
    EXPECT_EQ(errorOf([&] { db.columns("Manca"); }), errors::kNoSuchTable);

    db.addColumn("T", "TypeLastCall", "INTEGER DEFAULT 0");
    db.addColumn("T", "Descrizione", "TEXT(128)");
    db.addColumn("T", "Testo", "TEXT DEFAULT 'nessuno'");
    EXPECT_EQ(db.columns("T").mid(4), (QStringList{"TypeLastCall", "Descrizione", "Testo"}));
    auto r = db.openTable("T");
    // The two rows were there before the columns. They read the default where one was given, and
    // Descrizione, which has none, is NULL in them.
    EXPECT_EQ(r.field("TypeLastCall"), QVariant(qint64(0)));
    EXPECT_FALSE(r.field("Descrizione").isValid());
    EXPECT_EQ(r.text("Testo"), "nessuno");
    EXPECT_EQ(errorOf([&] { db.addColumn("Manca", "x", "TEXT"); }), errors::kNoSuchTable);
}

// --- whole files

TEST_F(DbTest, IntegrityCheckReportsWithoutThrowing)
{
    const QString sound = makeSample("ok.mdb", 50);
    EXPECT_TRUE(Database::integrityCheck(sound).isEmpty());
    EXPECT_TRUE(Database::isDatabaseFile(sound));

    const QString text = folder.writeFile("Dati/text.mdb", "not a database at all, just words\n");
    // A file that is no database is reported as one line in the list. Only the missing file at the
    // end of the test throws, so an empty list can be read as a sound file.
    EXPECT_EQ(Database::integrityCheck(text).size(), 1);
    EXPECT_FALSE(Database::isDatabaseFile(text));

    const QString inner = makeSample("inner.mdb", 400);
    spoilPage(inner, pageCount(inner) / 2);
    const QByteArray before = readAll(inner);
    EXPECT_FALSE(Database::integrityCheck(inner).isEmpty());
    // isDatabaseFile does not notice a spoilt page inside a table. It tells what kind of file this
    // is; whether its content is sound is the question for integrityCheck.
    EXPECT_TRUE(Database::isDatabaseFile(inner));
    EXPECT_EQ(readAll(inner), before);

    EXPECT_EQ(errorOf([&] { Database::integrityCheck(pathOf("missing.mdb")); }), errors::kFileNotFound);
}

TEST_F(DbTest, CompactShrinksAndKeepsEverything)
{
    const QString path = makeSample("Eventi.mdb", 1000, true);
    {
        Database db(path);
        db.execute("DELETE FROM T WHERE ID > 100");
        db.execute("PRAGMA user_version = 5");
    }
    // The size is taken after the deletion, as SQLite keeps the freed pages in the file. With 100
    // of 1000 rows left, the compacted file should need about a tenth, well under the quarter
    // asked for.
    const qint64 before = QFileInfo(path).size();
    Database::compact(path);
    EXPECT_LT(QFileInfo(path).size(), before / 4);
    EXPECT_TRUE(Database::integrityCheck(path).isEmpty());
    {
        Database db(path);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 100);
        // The version stamp and the index have to be carried over along with the rows.
        EXPECT_EQ(db.scalar("PRAGMA user_version").toInt(), 5);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'IxNome'").toInt(), 1);
        // A file this program holds open is not replaced under it.
        EXPECT_EQ(errorOf([&] { Database::compact(path); }), errors::kInUse);
    }
    EXPECT_EQ(filesInData(), QStringList{"Eventi.mdb"});

    const QString text = folder.writeFile("Dati/text.mdb", "words\n");
    EXPECT_EQ(errorOf([&] { Database::compact(text); }), errors::kNotADatabase);
    EXPECT_EQ(readAll(text), "words\n");
    const QString inner = makeSample("inner.mdb", 400);
    spoilPage(inner, pageCount(inner) / 2);
    const QByteArray damaged = readAll(inner);
    // Compacting a damaged file would have to drop the rows it cannot read, so it is refused and
    // the bytes stay. Saving what can be read is left to repair.
    EXPECT_EQ(errorOf([&] { Database::compact(inner); }), errors::kNotADatabase);
    EXPECT_EQ(readAll(inner), damaged);
    EXPECT_EQ(errorOf([&] { Database::compact(pathOf("missing.mdb")); }), errors::kFileNotFound);
    EXPECT_EQ(filesInData(), (QStringList{"Eventi.mdb", "inner.mdb", "text.mdb"}));
}

TEST_F(DbTest, RepairRebuildsFromWhatCanBeRead)
{
    struct Case {
        const char* name;
        bool truncate;   // else one page inside the table is spoilt
    };
    for (const Case& c : {Case{"spoilt.mdb", false}, Case{"truncated.mdb", true}}) {
        SCOPED_TRACE(c.name);
        const int rows = 400;
        // Only the spoilt file gets the index. It is built after the rows, so its pages follow the
        // table's, and a page a third of the way in holds rows.
        const QString path = makeSample(c.name, rows, !c.truncate);
        const int pages = pageCount(path);
        if (c.truncate)
            writeAll(path, readAll(path).left(qsizetype(pages * 3 / 4) * 4096));
        else
            spoilPage(path, pages / 3);
        const QByteArray damaged = readAll(path);

        Database::repair(path);
        // The damaged file is kept byte for byte under a second name, so what the repair could not
        // read is not lost with it.
        EXPECT_EQ(readAll(path + ".damaged"), damaged);
        EXPECT_TRUE(Database::integrityCheck(path).isEmpty());
        Database db(path);
        const int recovered = db.scalar("SELECT count(*) FROM T").toInt();
        // Some rows must be missing, or the damage did not reach the table, and more than 100 of
        // the 400 must have come back.
        EXPECT_LT(recovered, rows);
        EXPECT_GT(recovered, rows / 4);
        // The rows that came back are whole, the last rows of the spoilt file came back too, and the index
        // was built again.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE Valore = ID * 10 AND Nome LIKE 'row %'").toInt(), recovered);
        if (!c.truncate) {
            // The highest ID lies behind the spoilt page: the recovery has to go on past the
            // damage and not stop at the first error.
            EXPECT_EQ(db.scalar("SELECT max(ID) FROM T").toInt(), rows);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'IxNome'").toInt(), 1);
        }
        // The rebuilt table must still take a new row with no field set, which needs its key to
        // number rows by itself.
        auto r = db.openTable("T");
        r.addNew();
        r.update();
    }

    // A sound file is left alone; a file that is not a database is refused and left alone.
    const QString sound = makeSample("sound.mdb", 10);
    const QByteArray soundBytes = readAll(sound);
    Database::repair(sound);
    EXPECT_EQ(readAll(sound), soundBytes);
    const QString text = folder.writeFile("Dati/text.mdb", "words\n");
    EXPECT_EQ(errorOf([&] { Database::repair(text); }), errors::kNotADatabase);
    EXPECT_EQ(readAll(text), "words\n");
    // Only the two repaired files have a copy beside them: neither the sound file nor the refused
    // text got one.
    EXPECT_EQ(filesInData(), (QStringList{"sound.mdb", "spoilt.mdb", "spoilt.mdb.damaged", "text.mdb",
                                          "truncated.mdb", "truncated.mdb.damaged"}));

    // A repair that would lose rows of a table that must stay whole is not made: the file stays as it was.
    const QString whole = makeSample("whole.mdb", 400);
    spoilPage(whole, pageCount(whole) / 3);
    const QByteArray spoilt = readAll(whole);
    // The table is called T: the list of tables to keep is matched without regard to case. The
    // refusal comes before the file is replaced, so there is no .damaged copy either.
    EXPECT_EQ(errorOf([&] { platform::db::repairKeeping(whole, {"t"}); }), errors::kNotADatabase);
    EXPECT_EQ(readAll(whole), spoilt);
    EXPECT_FALSE(QFileInfo::exists(whole + ".damaged"));
    platform::db::repairKeeping(whole, {"Other"});  // another table's rows may go
    EXPECT_TRUE(Database::integrityCheck(whole).isEmpty());
}

TEST_F(DbTest, ReplacePutsACopyInPlaceInOneStep)
{
    const QString source = makeSample("source.mdb", 50);
    const QString target = makeSample("target.mdb", 5);
    platform::db::replaceDatabase(source, target);
    EXPECT_TRUE(Database::integrityCheck(target).isEmpty());
    // The two files start with 50 and 5 rows, so the count tells which content the target now has.
    EXPECT_EQ(Database(target).scalar("SELECT count(*) FROM T").toInt(), 50);
    EXPECT_TRUE(QFileInfo::exists(source)) << "the source stays";
    // A source that is no database leaves the target as it was.
    const QString text = folder.writeFile("Dati/text.mdb", "words\n");
    const QByteArray before = readAll(target);
    EXPECT_EQ(errorOf([&] { platform::db::replaceDatabase(text, target); }), errors::kNotADatabase);
    EXPECT_EQ(readAll(target), before);
    {
        Database open(target);
        // An open connection to the target blocks the replacement, as it does for compact: that
        // connection would otherwise go on working with a file that is no longer there under its
        // name.
        EXPECT_EQ(errorOf([&] { platform::db::replaceDatabase(source, target); }), errors::kInUse);
    }
    EXPECT_EQ(filesInData(), (QStringList{"source.mdb", "target.mdb", "text.mdb"}));
}

// A file one connection keeps in WAL mode stays so for the others, which write through it without waiting;
// it leaves WAL mode only once its keeper lets it go, and then holds every commit by itself, with the header
// of a rollback journal. A file in WAL mode that nothing here keeps is made rollback by its next writer.
TEST_F(DbTest, AFileKeptInWalModeStaysSoUntilItsKeeperLetsItGo)
{
    const QString path = makeSample("log.mdb", 3);
    // Bytes 18 and 19 of an SQLite header are the write and read versions of the format: 1 for a
    // rollback journal, 2 for WAL. They are read from the file itself, so no connection can change
    // the mode by looking.
    const auto versions = [&] { return readAll(path).mid(18, 2); };
    Database keeper(path, OpenMode::Existing, platform::db::Journal::Wal);
    keeper.execute("INSERT INTO T (ID, Nome) VALUES (100, 'kept')");
    EXPECT_EQ(versions(), QByteArray("\x02\x02", 2));
    EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
    {
        Database other(path);
        other.execute("INSERT INTO T (ID, Nome) VALUES (101, 'other')");
    }
    EXPECT_EQ(errorOf([&] { Database::leaveWal(path); }), errors::kLocked);
    // Three sample rows and one from each connection: the keeper sees what the other one wrote,
    // though neither has left WAL mode.
    EXPECT_EQ(keeper.scalar("SELECT count(*) FROM T").toInt(), 5);
    keeper.close();
    Database::leaveWal(path);
    EXPECT_EQ(versions(), QByteArray("\x01\x01", 2));
    EXPECT_EQ(filesInData(), QStringList{"log.mdb"});
    // After the file has left WAL mode, a read-only connection finds both rows in the database
    // file alone, with no log beside it.
    EXPECT_EQ(Database(path, OpenMode::ReadOnly).scalar("SELECT group_concat(Nome) FROM T WHERE ID >= 100").toString(),
              "kept,other");

    { Database(path, OpenMode::Existing, platform::db::Journal::Wal).execute("DELETE FROM T WHERE ID = 100"); }
    EXPECT_EQ(versions(), QByteArray("\x02\x02", 2)) << "closed, the file is still marked WAL";
    { Database writer(path); }
    // No statement was run: opening the file for writing, with nobody keeping it in WAL mode, is
    // enough to turn it back.
    EXPECT_EQ(versions(), QByteArray("\x01\x01", 2));
    // Three sample rows, plus 100 and 101, less the deleted 100.
    EXPECT_EQ(Database(path).scalar("SELECT count(*) FROM T").toInt(), 4);
}

}  // namespace
