// Compaction at exit: every archive is rewritten compactly, and at every step the file is the original or
// the complete compacted copy.

#include "Aiuti.h"

#include "storage/Compatta.h"
#include "storage/Operazioni.h"
#include "storage/Schema.h"

#include <QFile>
#include <QFileInfo>

using namespace storagetest;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

class CompattaTest : public ArchiviTest {
protected:
    void SetUp() override
    {
        ArchiviTest::SetUp();
        preparaArchivi();
    }
    // Grows a database with rows, then deletes them: the file keeps its free pages until it is compacted.
    void gonfia(const QString& nome)
    {
        Database db(dati(nome));
        platform::db::Transaction tr(db);
        db.execute("CREATE TABLE Zavorra (Dati BLOB)");
        for (int i = 0; i < 200; ++i) db.execute("INSERT INTO Zavorra VALUES (?)", {QByteArray(4000, 'x')});
        tr.commit();
        db.execute("DELETE FROM Zavorra");
    }
};

TEST_F(CompattaTest, ArchivesAndHistoriesAreCompactedAndTheRestOnlyChecked)
{
    registraImpianto("00000005", "Dorvmini");
    ASSERT_TRUE(QFile::copy(dati("Allarmi.mdb"), dati("ALL00000005.mdb")));
    for (const char* nome : {"Anagraf.mdb", "Allarmi.mdb", "Eventi.mdb", "Operaz.mdb", "ALL00000005.mdb", "Sistema.mdb",
                             "00000005.mdb", "Kest.mdb"})
        gonfia(nome);
    QMap<QString, qint64> prima;
    for (const char* nome : {"Anagraf.mdb", "Allarmi.mdb", "Eventi.mdb", "Operaz.mdb", "ALL00000005.mdb", "Sistema.mdb",
                             "00000005.mdb", "Kest.mdb"})
        prima[nome] = QFileInfo(dati(nome)).size();
    MemOperazione(7, 1);  // the log holds its file open, its entry in the file's -wal

    EXPECT_TRUE(CompattaDB());
    EXPECT_EQ(conta("Operaz.mdb", "SELECT count(*) FROM Sistema WHERE Parametro = 7"), 1);
    EXPECT_FALSE(QFile::exists(dati("Operaz.mdb-wal")));
    for (const char* nome : {"Anagraf.mdb", "Allarmi.mdb", "Eventi.mdb", "Operaz.mdb", "ALL00000005.mdb"})
        EXPECT_LT(QFileInfo(dati(nome)).size(), prima[nome] / 4) << nome;
    for (const char* nome : {"Sistema.mdb", "00000005.mdb", "Kest.mdb"})  // of the current format: left as they are
        EXPECT_EQ(QFileInfo(dati(nome)).size(), prima[nome]) << nome;
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Impianti WHERE CodiceImp = 5"), 1);
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
    EXPECT_EQ(QDir(folder.dataFolder()).entryList(QDir::Files).filter("compact").size(), 0);
}

TEST_F(CompattaTest, MissingFilesAreSkippedWithoutAWord)
{
    registraImpianto("00000006", "Kest", false);  // neither its database nor its history exists
    QFile::remove(dati("Lirne.mdb"));
    EXPECT_TRUE(CompattaDB());
    EXPECT_TRUE(righeLog().isEmpty());
    EXPECT_FALSE(QFile::exists(dati("ALL00000006.mdb")));
}

// A file that is not a database at all cannot be repaired: it is reported and left as it is, and the
// files after it are still compacted.
TEST_F(CompattaTest, UnreadableFileIsReportedAndTheOthersStillCompacted)
{
    registraImpianto("00000007", "Kest", false);
    const QByteArray rotto = "not a database";
    folder.writeFile("Dati/ALL00000007.mdb", rotto);
    gonfia("Operaz.mdb");
    const qint64 prima = QFileInfo(dati("Operaz.mdb")).size();
    EXPECT_FALSE(CompattaDB());
    EXPECT_EQ(righeLog("FrmMain.CompattaDB"), 1);
    QFile f(dati("ALL00000007.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), rotto);
    EXPECT_LT(QFileInfo(dati("Operaz.mdb")).size(), prima);
}

TEST_F(CompattaTest, DamagedArchiveIsRepairedThenCompacted)
{
    {
        Database db(dati("Eventi.mdb"));
        platform::db::Transaction tr(db);
        for (int i = 0; i < 400; ++i) db.execute("INSERT INTO Eventi (CodiceImpianto, Tipo) VALUES (?, ?)", {i, i});
        tr.commit();
    }
    {   // damage a page of the table (not the first, which holds the header and schema)
        QFile f(dati("Eventi.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 3 * 4096);
        f.seek(2 * 4096);
        f.write(QByteArray(4096, '\xA5'));
    }
    ASSERT_FALSE(Database::integrityCheck(dati("Eventi.mdb")).isEmpty());
    CompattaDB();
    EXPECT_TRUE(Database::integrityCheck(dati("Eventi.mdb")).isEmpty());
    EXPECT_TRUE(QFile::exists(dati("Eventi.mdb.damaged")));
}

// Opening a file reads its header and schema only: the exit checks every page of the files it does not
// rewrite, and a damaged one is reported and repaired (the damaged file kept beside it).
TEST_F(CompattaTest, DamagedPageOfAnInstallationDatabaseIsReportedAtExit)
{
    registraImpianto("00000005", "Kest");
    {
        Database db(dati("00000005.mdb"));
        platform::db::Transaction tr(db);
        for (int i = 0; i < 400; ++i) db.execute("INSERT INTO Annotaz (Note) VALUES (?)", {QString(100, 'n')});
        tr.commit();
    }
    {
        QFile f(dati("00000005.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pagine = f.size() / 4096;
        ASSERT_GT(pagine, 10);
        f.seek((pagine - 3) * 4096);  // a page of the rows just added
        f.write(QByteArray(4096, '\xA5'));
    }
    { Database db(dati("00000005.mdb")); }  // it opens: the damage is not in the schema
    CompattaDB();
    ASSERT_EQ(righeLog().size(), 1) << righeLog().join('\n').toStdString();
    EXPECT_TRUE(righeLog().first().contains("00000005.mdb"));
    EXPECT_TRUE(QFile::exists(dati("00000005.mdb.damaged")));
    EXPECT_TRUE(Database::integrityCheck(dati("00000005.mdb")).isEmpty());
}

// What an interrupted compaction can leave: the original beside a stale copy, or (with the older
// delete-then-rename order) only the complete copy under the temporary name.
TEST_F(CompattaTest, InterruptedCompactionNeverLosesTheDatabase)
{
    folder.writeFile("Dati/Anagraf1.mdb", "half a copy");
    Compatta_Archivio(dati("Anagraf.mdb"), dati("Anagraf1.mdb"));
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Operator"), 1);

    ASSERT_TRUE(QFile::rename(dati("Operaz.mdb"), dati("Operaz1.mdb")));
    Compatta_Archivio(dati("Operaz.mdb"), dati("Operaz1.mdb"));
    EXPECT_TRUE(QFile::exists(dati("Operaz.mdb")));
    EXPECT_FALSE(QFile::exists(dati("Operaz1.mdb")));
    EXPECT_TRUE(Database::integrityCheck(dati("Operaz.mdb")).isEmpty());

    // A copy that is not complete does not take the name.
    QFile::remove(dati("Operaz.mdb"));
    folder.writeFile("Dati/Operaz1.mdb", "half a copy");
    Compatta_Archivio(dati("Operaz.mdb"), dati("Operaz1.mdb"));
    EXPECT_FALSE(QFile::exists(dati("Operaz.mdb")));
    EXPECT_TRUE(QFile::exists(dati("Operaz1.mdb")));
}

TEST_F(CompattaTest, FailedCompactionLeavesTheOriginal)
{
    gonfia("Eventi.mdb");
    const auto prima = Istantanea(folder.dataFolder());
    Database aperto(dati("Eventi.mdb"), OpenMode::ReadOnly);  // compaction needs the file to itself
    EXPECT_FALSE(CompattaDB());
    EXPECT_EQ(righeLog("FrmMain.CompattaDB"), 1);
    EXPECT_EQ(Istantanea(folder.dataFolder()).value("Eventi.mdb"), prima.value("Eventi.mdb"));
    EXPECT_EQ(aperto.scalar("SELECT count(*) FROM Eventi").toInt(), 0);
}

}  // namespace
