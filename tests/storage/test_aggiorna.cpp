// The start-up upgrade on databases of an older release.

#include "Aiuti.h"

#include "storage/Aggiorna.h"
#include "storage/Compatta.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>

using namespace storagetest;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

// A registry table as the first release made it: every column but those the upgrade adds.
QString tabellaPrimaVersione(const char* nome)
{
    static const QStringList tardive{"Controchiamata", "DateLastCall", "TypeLastCall"};
    for (const schema::Tabella& t : schema::Tabelle(schema::Archivio::Anagraf)) {
        if (QLatin1String(t.nome) != QLatin1String(nome)) continue;
        QStringList colonne;
        for (const schema::Colonna& c : t.colonne)
            if (!tardive.contains(QLatin1String(c.nome))) colonne << QStringLiteral("\"%1\" %2").arg(c.nome, c.tipo);
        return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(nome), colonne.join(", "));
    }
    return {};
}

class AggiornaTest : public ArchiviTest {
protected:
    // An older release's registry, operations log and installation databases, without the late columns.
    void archiviVecchi()
    {
        CreaDatabaseVecchio(dati("Anagraf.mdb"),
                            {tabellaPrimaVersione("Impianti"), tabellaPrimaVersione("Clienti"),
                             "INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (11, 'Lirni', 1), "
                             "(12, 'Dorvmini', 1), (13, 'Kest', 1)"});
        CreaDatabaseVecchio(dati("Operaz.mdb"), {"CREATE TABLE Sistema (DataeOra TEXT, Parametro INTEGER)",
                                                 "INSERT INTO Sistema VALUES ('01/02/2003  10:00:00', 240)"});
        CreaDatabaseVecchio(dati("00000011.mdb"),
                            {"CREATE TABLE Nodo_IO (Indirizzo TEXT, Versione TEXT)", "CREATE TABLE Modem (Abil INTEGER)",
                             "CREATE TABLE Centrale (Tipo TEXT)", "INSERT INTO Modem VALUES (65)",
                             "INSERT INTO Centrale VALUES ('Lirni')", "INSERT INTO Nodo_IO VALUES ('-1', NULL)"});
        CreaDatabaseVecchio(dati("00000012.mdb"), {"CREATE TABLE Modem (Abil INTEGER)", "INSERT INTO Modem VALUES (1), (2)"});
        CreaDatabaseVecchio(dati("00000013.mdb"), {"CREATE TABLE Modem (Abil INTEGER)"});
    }
};

TEST_F(AggiornaTest, LateColumnsAreAddedWithTheirFirstValuesOnce)
{
    archiviVecchi();
    Aggiorna_Database();

    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Impianti WHERE TypeLastCall = 0 AND DateLastCall IS NOT NULL "
                                   "AND Controchiamata IS NULL"), 3);
    const QDateTime chiamata = QDateTime::fromString(valore("Anagraf.mdb", "SELECT DateLastCall FROM Impianti").toString(),
                                                     "yyyy-MM-dd hh:mm:ss");
    EXPECT_LE(qAbs(chiamata.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(valore("Operaz.mdb", "SELECT Descrizione FROM Sistema").isNull());
    EXPECT_EQ(conta("Operaz.mdb", "SELECT count(*) FROM Sistema"), 1);

    EXPECT_EQ(conta("00000011.mdb", "SELECT TestTelLin FROM Modem"), 0);
    EXPECT_EQ(conta("00000011.mdb", "SELECT count(*) FROM Centrale WHERE TimeOutRete = 1 AND AbilBuzzer = 0"), 1);
    EXPECT_EQ(valore("00000011.mdb", "SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'").toString(), "00.00");
    EXPECT_EQ(conta("00000012.mdb", "SELECT count(*) FROM Modem WHERE Backup = 0 AND Ciclica IS NULL"), 2);
    EXPECT_EQ(conta("00000012.mdb", "SELECT count(*) FROM Modem WHERE Abil IN (1, 2)"), 2);
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();

    // Values changed since are not first values any more: a second start leaves them.
    {
        Database db(dati("00000011.mdb"));
        db.execute("UPDATE Centrale SET TimeOutRete = 4, AbilBuzzer = 1");
        Database an(dati("Anagraf.mdb"));
        an.execute("UPDATE Impianti SET TypeLastCall = 2, DateLastCall = '2001-01-01 00:00:00'");
    }
    const auto prima = Istantanea(folder.dataFolder());
    QThread::msleep(20);
    Aggiorna_Database();
    EXPECT_EQ(Istantanea(folder.dataFolder()), prima);
}

TEST_F(AggiornaTest, EveryDatabaseGetsItsStampAndIndexesAndAStampedArchiveGetsALostTableBack)
{
    archiviVecchi();
    Aggiorna_Database();
    for (const char* nome : {"00000011.mdb", "00000012.mdb", "00000013.mdb"})
        EXPECT_EQ(conta(nome, "PRAGMA user_version"), schema::Versione_Schema(schema::Archivio::Impianto)) << nome;
    const struct { const char* file; const char* indice; } indici[] = {
        {"Anagraf.mdb", "ix_Impianti_CodiceImp"}, {"Anagraf.mdb", "ix_Impianti_DateLastCall"},
        {"Anagraf.mdb", "ix_Impianti_Centrale_CodiceImp"},
        {"Anagraf.mdb", "ix_Clienti_Nome"},       {"Allarmi.mdb", "ix_Allarmi_Flag"},
        {"Allarmi.mdb", "ix_Allarmi_DataOra"},    {"Allarmi.mdb", "ix_Allarmi_CodiceImpianto_DataOra"},
        {"Allarmi.mdb", "ix_Allarmi_ID_Cliente_DataOra"}, {"Operaz.mdb", "ix_Sistema_DataeOra"},
        {"Operaz.mdb", "ix_Sistema_ID_Operatore_DataeOra"}, {"Operaz.mdb", "ix_Sistema_CodiceImpianto_DataeOra"},
        {"Operaz.mdb", "ix_Sistema_ID_Cliente_DataeOra"},
        {"Eventi.mdb", "ix_Eventi_CodiceImpianto"}};
    for (const auto& i : indici)
        EXPECT_EQ(conta(i.file, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {i.indice}), 1)
            << i.file << " " << i.indice;

    // A table dropped from a stamped archive (by hand, by a tool) is made again at the next start. An
    // installation database is judged by the stamp in its header alone (thousands are looked at every start):
    // one whose stamp is not current is examined and gets the table back.
    {
        Database allarmi(dati("Allarmi.mdb"));
        allarmi.execute("DROP TABLE Allarmi");
        Database impianto(dati("00000013.mdb"));
        impianto.execute("DROP TABLE Zone");
        impianto.execute("PRAGMA user_version = 7");
    }
    Aggiorna_Database();
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'Allarmi'"), 1);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'ix_Allarmi_Flag'"), 1);
    EXPECT_EQ(conta("00000013.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'Zone'"), 1);
    EXPECT_EQ(conta("00000013.mdb", "PRAGMA user_version"), schema::Versione_Schema(schema::Archivio::Impianto));
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
}

TEST_F(AggiornaTest, ScratchFilesOfAnInterruptedRunAreRemovedAtStart)
{
    preparaArchivi();
    for (const char* nome : {"Dati/ALL00000001.mdb.nuovo-a1B2c3", "Dati/ALL00000001.mdb.nuovo-a1B2c3-journal",
                             "Dati/Anagraf.mdb.compact-Zz9yX8", "Dati/note.txt"})
        folder.writeFile(nome, "left over");
    Aggiorna_Database();
    EXPECT_EQ(QDir(folder.dataFolder()).entryList({"*.nuovo-*", "*.compact-*"}, QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(dati("note.txt")));
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Operator"), 1);
}

TEST_F(AggiornaTest, PerModelUpgradesTouchOnlyTheirFamiliesAndSurviveAMissingDatabase)
{
    archiviVecchi();
    {
        Database an(dati("Anagraf.mdb"));
        an.execute("DELETE FROM Impianti");
        // 9's database is missing; it is listed first, so the others must still be upgraded after it.
        an.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (9, 'Tuvio', 1), (11, 'Lirni', 1), (12, 'Dorvmini', 1), (13, 'Kest', 1)");
        Database kest(dati("00000013.mdb"));
        kest.execute("INSERT INTO Modem VALUES (3)");
    }
    Aggiorna_DB_Impianti();
    EXPECT_EQ(righeLog("General.Aggiorna_impianto_Lirni"), 1);
    EXPECT_EQ(righeLog().size(), 1);
    EXPECT_FALSE(QFile::exists(dati("00000009.mdb")));
    EXPECT_EQ(conta("00000011.mdb", "SELECT count(*) FROM Modem WHERE TestTelLin = 0"), 1);
    EXPECT_EQ(conta("00000012.mdb", "SELECT count(*) FROM Modem WHERE Backup = 0"), 2);
    // The Kest database gets no family upgrade: no version row, no first values.
    EXPECT_EQ(conta("00000013.mdb", "SELECT count(*) FROM Nodo_IO"), 0);
    EXPECT_EQ(conta("00000013.mdb", "SELECT count(*) FROM Modem WHERE Backup IS NULL AND TestTelLin IS NULL"), 1);

    // A `Lirnu` database keeps the version it has.
    {
        Database db(dati("00000011.mdb"));
        db.execute("UPDATE Nodo_IO SET Versione = '1.20' WHERE Indirizzo = 'V'");
    }
    Aggiorna_impianto_Lirni(dati("00000011.mdb"));
    EXPECT_EQ(conta("00000011.mdb", "SELECT count(*) FROM Nodo_IO WHERE Indirizzo = 'V'"), 1);
    EXPECT_EQ(valore("00000011.mdb", "SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'").toString(), "1.20");
}

TEST_F(AggiornaTest, ConfigurationRowsAreAddedOrRenamedAndAnOperatorChoiceIsKept)
{
    CreaDatabaseVecchio(dati("Sistema.mdb"),
                        {"CREATE TABLE DESC_ALARM (Allarme INTEGER, Descr INTEGER, ModoManuale INTEGER, Descrittivo TEXT)",
                         "CREATE TABLE MODEMS (Modem TEXT, Config TEXT, HangUp TEXT)",
                         "INSERT INTO DESC_ALARM VALUES (35, 356, -1, 'Panico')",
                         "INSERT INTO MODEMS VALUES ('DIGICOM SNM46', 'ATZ', 'ATH'), ('DIGICOM SNM46', 'ATX', 'ATH')"});
    Aggiorna_DESC_ALARM();
    Aggiorna_Modem();
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM DESC_ALARM"), int(schema::Descrizioni_Allarmi().size()))
        << "an older file gets every code it lacks";
    EXPECT_EQ(conta("Sistema.mdb", "SELECT ModoManuale FROM DESC_ALARM WHERE Allarme = 35"), -1);
    EXPECT_EQ(valore("Sistema.mdb", "SELECT Descr FROM DESC_ALARM WHERE Allarme = 79").toInt(), 1033);
    EXPECT_EQ(valore("Sistema.mdb", "SELECT Config FROM MODEMS WHERE Modem = 'DIGICOM SNM46-SNM46F'").toString(), "ATZ");
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM MODEMS WHERE Modem = 'DIGICOM SNM46'"), 1);  // only the first
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM MODEMS WHERE Modem IN ('US ROBOTICS FLASH', 'TARVIK SORVALENTE')"), 2);
    // A renamed row is not found again.
    Aggiorna_Modem();
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM MODEMS WHERE Modem = 'DIGICOM SNM46-SNM46F'"), 2);
    Aggiorna_Modem();
    EXPECT_EQ(conta("Sistema.mdb", "SELECT count(*) FROM MODEMS"), 4);
}

// --- alarm histories and the trim of the archive

class StoriciTest : public ArchiviTest {
protected:
    void SetUp() override
    {
        ArchiviTest::SetUp();
        preparaArchivi();
        registraImpianto("00000001", "Dorvmini", false);
        registraImpianto("00000002", "Kest", false);
    }
};

TEST_F(StoriciTest, MissingHistoryIsMadeFromItsOwnRowsAndTheArchiveKeepsItsNewestHundredMarked)
{
    for (int i = 0; i < 120; i += 2) {  // alternately one installation and the other
        aggiungiAllarme("00000002", i, 0);
        aggiungiAllarme("00000001", i + 1, 0);
    }
    aggiungiAllarme("00000099", 500, 0);  // an installation that is not registered
    Aggiorna_Allarmi();

    EXPECT_EQ(conta("ALL00000001.mdb", "SELECT count(*) FROM Allarmi"), 60);
    EXPECT_EQ(conta("ALL00000001.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto <> 1"), 0);
    EXPECT_EQ(conta("ALL00000002.mdb", "SELECT count(*) FROM Allarmi"), 60);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi"), 100);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE Flag = 1"), 100);
    EXPECT_EQ(valore("Allarmi.mdb", "SELECT min(DataOra) FROM Allarmi").toString(), "2024-05-01 08:00:21");
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 99"), 1);  // newest of all

    // Every installation has its history now: a second start trims nothing, however many rows.
    aggiungiAllarmi("00000001", 1000, 30, 1);
    Aggiorna_Allarmi();
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi"), 130);
}

// An alarm stored in a session that did not end normally is not yet in the history its installation has:
// the trim must neither delete it nor mark it as copied.
TEST_F(StoriciTest, TrimKeepsEveryAlarmNotYetCopiedIntoAnExistingHistory)
{
    ASSERT_TRUE(QFile::copy(dati("Allarmi.mdb"), dati("ALL00000002.mdb")));  // 2 has its history already
    aggiungiAllarmi("00000001", 0, 150, 0);
    aggiungiAllarmi("00000002", 0, 5, 0);   // among the oldest, not yet copied
    aggiungiAllarmi("00000002", 10, 5, 1);  // copied already
    Aggiorna_Allarmi();

    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 2 AND Flag = 0"), 5);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 2 AND Flag = 1"), 0);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 1 AND Flag = 1"), 100);
    EXPECT_EQ(conta("ALL00000002.mdb", "SELECT count(*) FROM Allarmi"), 0);  // an existing history is not touched
}

TEST_F(StoriciTest, ArchiveWithoutFlagGetsTheColumnAfterTheHistoriesAreCopied)
{
    QFile::remove(dati("Allarmi.mdb"));
    CreaDatabaseVecchio(dati("Allarmi.mdb"), {"CREATE TABLE Allarmi (DataOra TEXT, CodiceImpianto INTEGER, Allarme INTEGER, "
                                              "Info BLOB, ID_Cliente INTEGER, Tipo TEXT)"});
    aggiungiAllarmi("00000001", 0, 3, {});
    Aggiorna_Allarmi();
    {
        Database storico(dati("ALL00000001.mdb"), OpenMode::ReadOnly);
        EXPECT_FALSE(storico.columnExists("Allarmi", "Flag"));
        EXPECT_EQ(storico.scalar("SELECT count(*) FROM Allarmi").toInt(), 3);
    }
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE Flag = 1"), 3);
    EXPECT_EQ(conta("ALL00000002.mdb", "SELECT count(*) FROM Allarmi"), 0);
}

// The copy into a new history and the marks in the archive land together or not at all: a failure (or a
// kill) between the two copies nothing twice and loses no mark.
TEST_F(StoriciTest, AnInterruptedHistoryIsMadeAgainWholeAndNothingIsCopiedTwice)
{
    aggiungiAllarmi("00000001", 0, 5, 0);
    aggiungiAllarmi("00000002", 10, 4, 1);  // copied into a history since lost
    {
        Database db(dati("Allarmi.mdb"));
        db.execute("CREATE TRIGGER ferma BEFORE UPDATE OF Flag ON Allarmi WHEN NEW.CodiceImpianto = 1 "
                   "BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    }
    Aggiorna_Allarmi();  // stops after the rows went into the history, before the marks
    EXPECT_EQ(righeLog("General.Aggiorna_Allarmi"), 1);
    EXPECT_FALSE(QFile::exists(dati("ALL00000001.mdb")));
    EXPECT_EQ(QDir(folder.dataFolder()).entryList({"*.nuovo-*"}).size(), 0);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 1 AND Flag = 0"), 5);

    {
        Database db(dati("Allarmi.mdb"));
        db.execute("DROP TRIGGER ferma");
    }
    // What a kill after the commit and before the history took its name leaves: the archive marked, the
    // complete history under its scratch name.
    Aggiorna_Allarmi();
    ASSERT_TRUE(QFile::rename(dati("ALL00000002.mdb"), dati("ALL00000002.mdb.nuovo-k1ll3d")));
    Aggiorna_Database();
    EXPECT_EQ(conta("ALL00000002.mdb", "SELECT count(*) FROM Allarmi"), 4);
    EXPECT_EQ(conta("ALL00000001.mdb", "SELECT count(*) FROM Allarmi"), 5);
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM Allarmi WHERE Flag = 1"), 9);
    EXPECT_EQ(QDir(folder.dataFolder()).entryList({"*.nuovo-*"}).size(), 0);
}

TEST_F(StoriciTest, FailedCopyEndsTheStepWithOneLineAndLeavesNoHalfHistory)
{
    folder.writeFile("Dati/Allarmi.mdb", "garbage where the archive should be");
    Aggiorna_Allarmi();
    EXPECT_EQ(righeLog("General.Aggiorna_Allarmi"), 1);
    EXPECT_FALSE(QFile::exists(dati("ALL00000001.mdb")));
    EXPECT_EQ(QDir(folder.dataFolder()).entryList({"*.nuovo-*"}).size(), 0);
}

}  // namespace

namespace {
int modo(const QString& percorso)
{
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}  // namespace

// Customers' programming and alarm histories are no other local user's to read: files an older release made
// readable by all are closed at the next start, and what the start makes is closed from the outset.
TEST_F(AggiornaTest, EveryDatabaseAndTheDataFolderAreTheOwnersAlone)
{
    archiviVecchi();
    ASSERT_TRUE(QFile::copy(dati("Operaz.mdb"), dati("ALL00000012.mdb")));  // a history of the older release
    ASSERT_EQ(::chmod(QFile::encodeName(folder.dataFolder()).constData(), 0755), 0);
    for (const QString& f : QDir(folder.dataFolder()).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(dati(f)).constData(), 0644), 0);
    Aggiorna_Database();
    EXPECT_EQ(modo(folder.dataFolder()), 0700);
    for (const char* f : {"Anagraf.mdb", "Operaz.mdb", "Sistema.mdb", "Allarmi.mdb", "Kest.mdb", "00000011.mdb",
                          "00000012.mdb", "00000013.mdb", "ALL00000011.mdb", "ALL00000012.mdb", "ALL00000013.mdb"})
        EXPECT_EQ(modo(dati(f)), 0600) << f;
}

// A registry whose table lacks the columns every release had is another layout, not an older one: the upgrade
// (also the one after a restore) writes nothing into it and names what is missing.
TEST_F(AggiornaTest, ARegistryOfAnotherLayoutIsLeftAsItIs)
{
    preparaArchivi();
    {
        Database db(dati("Anagraf.mdb"));
        db.execute("DROP TABLE Impianti");
        db.execute("CREATE TABLE Impianti (IdRiga INTEGER PRIMARY KEY, CodiceImp INTEGER)");
        db.execute("INSERT INTO Impianti (CodiceImp) VALUES (11)");
    }
    const auto prima = Istantanea(folder.dataFolder()).value("Anagraf.mdb");
    Aggiorna_Database();
    EXPECT_TRUE(Istantanea(folder.dataFolder()).value("Anagraf.mdb") == prima);
    EXPECT_TRUE(righeLog().join('\n').contains("lacks the columns Impianti.ID_Cliente")) << righeLog().join('\n').toStdString();
}

// The exit records which installation databases it found current; the next start reads only those replaced or
// written since (a daily start of a large centre), and a file changed meanwhile is still brought up to date.
TEST_F(AggiornaTest, AStartAfterAnExitReadsOnlyTheDatabasesChangedSince)
{
    preparaArchivi();
    // Registered out of the codes' order: each record is found by its code.
    registraImpianto("00000012", "Kest");
    registraImpianto("00000011", "Lirni");
    Aggiorna_Database();
    ASSERT_TRUE(CompattaDB());
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM VersioniImpianti"), 2);
    // Both lose a table and their stamp; only 00000011 shows it in its times: the other is trusted unread.
    struct stat st12 {};
    ASSERT_EQ(::stat(QFile::encodeName(dati("00000012.mdb")).constData(), &st12), 0);
    for (const char* f : {"00000011.mdb", "00000012.mdb"}) {
        Database db(dati(f));
        db.execute("DROP TABLE Zone");
        db.execute("PRAGMA user_version = 7");
    }
    ASSERT_EQ(QFileInfo(dati("00000012.mdb")).size(), qint64(st12.st_size));
    const timespec tempi[2] = {st12.st_atim, st12.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dati("00000012.mdb")).constData(), tempi, 0), 0);
    Aggiorna_Database();
    EXPECT_EQ(conta("00000011.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'Zone'"), 1);
    EXPECT_EQ(conta("00000011.mdb", "PRAGMA user_version"), schema::Versione_Schema(schema::Archivio::Impianto));
    EXPECT_EQ(conta("00000012.mdb", "PRAGMA user_version"), 7) << "not read: its record still held";
    // A file put in its place is read again, whatever its times.
    ASSERT_TRUE(QFile::rename(dati("00000012.mdb"), dati("vecchio.mdb")));
    ASSERT_TRUE(QFile::copy(dati("vecchio.mdb"), dati("00000012.mdb")));
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dati("00000012.mdb")).constData(), tempi, 0), 0);
    Aggiorna_Database();
    EXPECT_EQ(conta("00000012.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'Zone'"), 1);
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
}

// A registry of hundreds is looked at in shares, side by side: each answer is its own installation's. Pairs of
// files written since the exit, spread over the whole registry and at both its ends: of each pair one keeps its
// times (trusted unread), its neighbour shows the write (read again); an answer given to the wrong row reads
// the first or skips the second.
TEST_F(AggiornaTest, InALargeRegistryEachFileWrittenSinceTheExitAndOnlyItIsReadAgain)
{
    preparaArchivi();
    constexpr int kImpianti = 600;
    const int versione = schema::Versione_Schema(schema::Archivio::Impianto);
    const auto codice = [](int i) { return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')); };
    {
        // Small current files: what is looked at is the file, not what it holds.
        Database db(dati("modello.piccolo"), OpenMode::CreateIfMissing);
        db.execute(QStringLiteral("PRAGMA user_version = %1").arg(versione));
    }
    QStringList codici;
    {
        Database anagraf(dati("Anagraf.mdb"));
        platform::db::Transaction tr(anagraf);
        for (int i = 0; i < kImpianti; ++i) {
            codici << codice(i);
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, 'Kest', 1)", {i + 1});
            ASSERT_TRUE(QFile::copy(dati("modello.piccolo"), dati(codici.last() + ".mdb")));
            ASSERT_TRUE(QFile::copy(dati("modello.piccolo"), dati("ALL" + codici.last() + ".mdb")));
        }
        tr.commit();
    }
    Registra_Impianti_Correnti(codici);
    QList<int> fidati, riletti;
    for (int i = 0; i + 1 < kImpianti; i += 37) fidati << i, riletti << i + 1;
    fidati << kImpianti - 2;
    riletti << kImpianti - 1;
    for (int i : fidati + riletti) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dati(codici[i] + ".mdb")).constData(), &st), 0);
        Database(dati(codici[i] + ".mdb")).execute("PRAGMA user_version = 7");
        if (!fidati.contains(i)) continue;
        const timespec tempi[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dati(codici[i] + ".mdb")).constData(), tempi, 0), 0);
    }
    Aggiorna_Database();
    for (int i : fidati) EXPECT_EQ(conta(codici[i] + ".mdb", "PRAGMA user_version"), 7) << "trusted: " << i;
    for (int i : riletti) EXPECT_EQ(conta(codici[i] + ".mdb", "PRAGMA user_version"), versione) << "read again: " << i;
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
}

// An archive of an older release gets the indexes of the alarm types at the next start, once; a step that
// runs longer than the threshold is told on screen while it runs, and the notice ends with it.
TEST_F(AggiornaTest, TheTypeIndexesAreAddedToAnOlderArchiveOnceWithANoticeWhileTheyAreMade)
{
    preparaArchivi();
    registraImpianto("00000001", "Kest");
    aggiungiAllarmi("00000001", 0, 500, 1);
    {
        Database allarmi(dati("Allarmi.mdb"));
        for (const char* nome : {"ix_Allarmi_TipoLista_DataOra", "ix_Allarmi_CodiceImpianto_TipoLista_DataOra",
                                 "ix_Allarmi_ID_Cliente_TipoLista_DataOra"})
            allarmi.execute(QStringLiteral("DROP INDEX \"%1\"").arg(nome));
        allarmi.execute("PRAGMA user_version = 7");
    }
    QStringList avvisi;  // what the notice was told, and whether the index was there at each call
    Installa_AvvisoAggiornamento([&](const QString& database) {
        const int indici = conta("Allarmi.mdb", "SELECT count(*) FROM sqlite_master WHERE name LIKE '%TipoLista%'");
        avvisi << database + "/" + QString::number(indici);
    });
    Imposta_SogliaAvviso(0);
    Aggiorna_Database();
    EXPECT_EQ(conta("Allarmi.mdb", "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%TipoLista%'"), 3);
    const int inizio = int(avvisi.indexOf("Allarmi.mdb/0"));
    ASSERT_GE(inizio, 0) << "told while the indexes are being made: " << avvisi.join(' ').toStdString();
    EXPECT_EQ(avvisi.value(avvisi.lastIndexOf(QRegularExpression("Allarmi.*")) + 1), "/3") << "the notice ends with the step";
    avvisi.clear();
    Aggiorna_Database();
    EXPECT_EQ(avvisi.filter(QRegularExpression("^Allarmi")), QStringList()) << "made once: the next start has nothing to do";
    Installa_AvvisoAggiornamento({});
    Imposta_SogliaAvviso(1000);
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
}

// The start's steps share one listing of the data folder, listed again once a name was added or removed.
TEST_F(AggiornaTest, TheSharedListingOfTheDataFolderSeesANameAddedOrRemovedSince)
{
    preparaArchivi();
    const QByteArray cartella = QFile::encodeName(folder.dataFolder());
    const timespec ora_fa[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, cartella.constData(), ora_fa, 0), 0);
    EXPECT_TRUE(Nomi_Dati().contains("Allarmi.mdb"));
    EXPECT_FALSE(Nomi_Dati().contains("00000009.ricostruzione"));
    folder.writeFile("Dati/00000009.ricostruzione", "copy");
    EXPECT_TRUE(Nomi_Dati().contains("00000009.ricostruzione"));
    ASSERT_EQ(::utimensat(AT_FDCWD, cartella.constData(), ora_fa, 0), 0);
    EXPECT_TRUE(Nomi_Dati().contains("00000009.ricostruzione"));
    ASSERT_TRUE(QFile::remove(dati("00000009.ricostruzione")));
    EXPECT_FALSE(Nomi_Dati().contains("00000009.ricostruzione"));
}

// The listing is the folder's that the path names now: a folder put in the old one's place, even with its
// times, is listed again. A listing started ahead that the swap overtook is not taken either.
TEST_F(AggiornaTest, TheSharedListingIsOfTheFolderNowInPlace)
{
    preparaArchivi();
    const QString cartella = folder.dataFolder();
    const QByteArray nome = QFile::encodeName(cartella);
    const timespec ora_fa[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nome.constData(), ora_fa, 0), 0);
    for (const bool anticipato : {false, true}) {
        SCOPED_TRACE(anticipato ? "listed ahead" : "listed before");
        EXPECT_TRUE(Nomi_Dati().contains("Allarmi.mdb"));
        if (anticipato) Avvia_ElencoDati();
        // The other folder, as a finished restore leaves it: another installation, the same times.
        const QString altra = cartella + ".altra";
        ASSERT_TRUE(QDir().mkpath(altra));
        QFile f(altra + "/00000042.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(altra).constData(), ora_fa, 0), 0);
        ASSERT_TRUE(QDir().rename(cartella, cartella + ".vecchia"));
        ASSERT_TRUE(QDir().rename(altra, cartella));
        EXPECT_TRUE(Nomi_Dati().impianto(42));
        EXPECT_FALSE(Nomi_Dati().contains("Allarmi.mdb"));
        // And back, for the next round.
        ASSERT_TRUE(QDir(cartella).removeRecursively());
        ASSERT_TRUE(QDir().rename(cartella + ".vecchia", cartella));
        ASSERT_EQ(::utimensat(AT_FDCWD, nome.constData(), ora_fa, 0), 0);
    }
}

// The names by their form: an installation's database and its history by the code, any other name as it is.
TEST_F(AggiornaTest, TheListingKnowsEachNameByItsForm)
{
    preparaArchivi();
    for (const char* n : {"00000007.mdb", "ALL00000007.mdb", "ALL00000008.mdb", "0000009.mdb", "00000010.mdb-journal",
                          "all00000011.mdb", "ALL0000001x.mdb", "00000012.mdb.nuovo-abcdef"})
        folder.writeFile(QStringLiteral("Dati/") + n, "x");
    const NomiDati& nomi = Nomi_Dati();
    EXPECT_TRUE(nomi.impianto(7));
    EXPECT_TRUE(nomi.storico(7));
    EXPECT_TRUE(nomi.storico(8));
    EXPECT_FALSE(nomi.impianto(8));
    EXPECT_FALSE(nomi.impianto(9)) << "seven digits name no installation";
    EXPECT_FALSE(nomi.impianto(10));
    EXPECT_FALSE(nomi.storico(11));
    for (const char* n : {"00000007.mdb", "ALL00000008.mdb", "0000009.mdb", "00000010.mdb-journal", "all00000011.mdb",
                          "ALL0000001x.mdb", "00000012.mdb.nuovo-abcdef", "Allarmi.mdb"})
        EXPECT_TRUE(nomi.contains(n)) << n;
    EXPECT_FALSE(nomi.contains("00000008.mdb"));
    EXPECT_TRUE(nomi.altri().contains("00000012.mdb.nuovo-abcdef"));
    EXPECT_FALSE(nomi.altri().contains("00000007.mdb"));
}

// The start reads the installations ahead, while the steps before the upgrade run. A registry that was not
// there to read then is made by the upgrade and read by it, without a line of its own; a row whose code names
// no file is said once, and every installation of the others gets what it lacks.
TEST_F(AggiornaTest, TheInstallationsReadAheadAreTheUpgradesOwn)
{
    preparaArchivi();
    ASSERT_TRUE(QFile::remove(dati("Anagraf.mdb")));
    Avvia_LetturaImpianti();
    Aggiorna_Database();
    EXPECT_EQ(conta("Anagraf.mdb", "SELECT count(*) FROM Impianti"), 0);
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();

    registraImpianto("00000021", "Kest");
    registraImpianto("00000022", "Dorvmini");
    Database(dati("Anagraf.mdb")).execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES ('x1', 'Kest', 1)");
    Avvia_LetturaImpianti();
    Aggiorna_Database();
    EXPECT_TRUE(QFile::exists(dati("ALL00000021.mdb")));
    EXPECT_TRUE(QFile::exists(dati("ALL00000022.mdb")));
    EXPECT_EQ(conta("00000022.mdb", "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%Ciclica%'"), 1);
    EXPECT_EQ(righeLog().size(), 1) << righeLog().join('\n').toStdString();
    EXPECT_EQ(righeLog().filter("'x1' skipped").size(), 1) << righeLog().join('\n').toStdString();
}
