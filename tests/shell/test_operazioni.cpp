// The operations-log writer: entries, the row limit, the backup file.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

class OperationsLog : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        // New entries take their operator number from this object. It is 0 until somebody logs in,
        // which is why entries such as "7/1/0///" carry a 0.
        Crea_ParamOper();
    }
    // Fills the log with n entries of object 32 and action 240 at increasing times.
    void Riempi(int n, const QVariant& operatore = 1)
    {
        // The rows are written straight into the table and not through MemOperazione, so filling
        // the log never triggers the row limit by itself.
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        platform::db::Transaction t(db);
        const QDateTime inizio(QDate(2023, 3, 1), QTime(8, 0));
        // Entry i is i minutes after 08:00 on 1 March 2023, so the lowest i is the oldest and the
        // first to go.
        for (int i = 0; i < n; ++i)
            db.execute("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) VALUES (?, 240, 32, ?)",
                       {inizio.addSecs(60 * i), operatore});
        t.commit();
    }
    int Righe()
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Sistema").toInt();
    }
    QStringList Backup()
    {
        QFile f(Impostazioni().strFileBackup);
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Every line of the file ends with CR LF, so the split gives an empty piece after the last
        // one: two lines give three pieces. That piece is dropped below. A missing file gives an
        // empty list.
        QStringList righe = platform::text::fromCp1252(f.readAll()).split("\r\n");
        righe.removeLast();
        return righe;
    }
};

// RigheLog gives each row as action, object, operator, customer, installation and free text,
// parted by '/'.
TEST_F(OperationsLog, EntriesCarryActionObjectOperatorAndOnRequestTheCustomer)
{
    Selezione().strCodiceImpLog = "00000012";
    MemOperazione(7, 1);
    objParamOper().intNumOper = 4;
    // The third argument asks for the customer and the installation. With 1, "15" and the selected
    // 00000012 are stored, as 15 and 12; with 0, as in the call for 74, the "15" is ignored.
    MemOperazione(241, 32, 1, "15");
    MemOperazione(240, 32, 1, "");
    MemOperazione(74, 147, 0, "15");
    MemOperazione_Testo("Sectors 1-3 armed");
    EXPECT_EQ(RigheLog(), (QStringList{"7/1/0///", "241/32/4/15/12/", "240/32/4//12/", "74/147/4///",
                                       "//4///Sectors 1-3 armed"}));
    platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    const QDateTime quando = db.openTable("Sistema").dateTime("DataeOra");
    EXPECT_TRUE(quando.isValid());
    EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(OperationsLog, AFullLogGivesItsOldestEntriesToTheBackupFileAndKeepsTheRest)
{
    AggiungiCliente(15, "Rossi Srl");
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        // This row is older than all that Riempi adds, so it is the first to leave. Its operator
        // 99 does not exist, while customer 15 does.
        db.execute("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore, ID_Cliente, CodiceImpianto) "
                   "VALUES ('2023-02-28 09:05:00', 241, 32, 99, 15, 12)");
    }
    // 1 + 298 rows and the next entry make 300, which just fits the limit, so the backup is still
    // empty. The two entries after that push out one row each, hence two lines in the backup.
    Riempi(298);
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 300);
    EXPECT_TRUE(Backup().isEmpty());
    MemOperazione(8, 1);
    EXPECT_EQ(Righe(), 300) << "only the oldest entry made room";
    MemOperazione(9, 1);
    EXPECT_EQ(Righe(), 300);
    const QStringList righe = Backup();
    ASSERT_EQ(righe.size(), 2);
    // A backup line is quoted and parted by tabs: date, time, object in capitals with the action,
    // operator, customer, installation. Numbers are replaced by names, except the installation,
    // which is padded to eight digits.
    EXPECT_EQ(righe[0], "\"28-02-2023\t09:05\t" + Leggi_Dizionario(32).trimmed().toUpper() + " " +
                              Leggi_Dizionario(241).trimmed() + "\t\tRossi Srl\t00000012\"")
        << "an operator who no longer exists leaves the field empty";
    const QString voce = Leggi_Dizionario(32).trimmed().toUpper() + " " + Leggi_Dizionario(240).trimmed();
    EXPECT_EQ(righe[1], "\"01-03-2023\t08:00\t" + voce + "\tAnna\t\t\"");
    // Of 300 rows, those from index 297 on are the last three.
    EXPECT_EQ(RigheLog().mid(297), (QStringList{"7/1/0///", "8/1/0///", "9/1/0///"})) << "the newest stay";
    EXPECT_EQ(Impostazioni().intBkpSistema, 1);
    // The flag is also written to the settings file, not only kept in memory.
    EXPECT_EQ(platform::profile::getInt(folder.settingsFile(), "setup", "BkpSistema", 0), 1);
}

TEST_F(OperationsLog, WithCancellaEventiTheOldestEntriesGoWithoutACopy)
{
    Impostazioni().intCancellaEventi = 1;
    Impostazioni().intEventi = 10;
    // 12 rows and the new one make 13, so with a limit of 10 the three oldest go.
    Riempi(12);
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 10);
    EXPECT_EQ(RigheLog().last(), "7/1/0///");
    EXPECT_FALSE(QFile::exists(Impostazioni().strFileBackup));
    EXPECT_EQ(Impostazioni().intBkpSistema, 1);
}

TEST_F(OperationsLog, ABackupFileThatCannotBeOpenedDeletesNothing)
{
    // The log is filled exactly to its limit, so the next entry has to make room and needs the
    // backup file.
    Impostazioni().intEventi = 5;
    Impostazioni().strFileBackup = folder.programFolder() + "/no/such/folder/Sistema.txt";
    Riempi(5);
    MemOperazione(7, 1);
    // Without a copy nothing may be deleted, so the log grows past its limit, from 5 to 6, and the
    // flag stays 0.
    EXPECT_EQ(Righe(), 6) << "the entry is still added";
    EXPECT_EQ(Impostazioni().intBkpSistema, 0);
    EXPECT_TRUE(LogErrori().contains("\tKest.Svuota_Operaz\t")) << LogErrori().toStdString();
}

TEST_F(OperationsLog, ALimitOfZeroSetsNoCapAndLoggingGoesOn)
{
    Impostazioni().intEventi = 0;
    Riempi(3);
    MemOperazione(7, 1);
    MemOperazione(8, 1);
    EXPECT_EQ(Righe(), 5) << "nothing is trimmed and every operation is still logged";
    EXPECT_TRUE(Backup().isEmpty());
}

TEST_F(OperationsLog, AMissingLogDatabaseIsLoggedAndLosesOnlyTheEntry)
{
    QFile::remove(Percorso_Dati(kDbOperaz));
    MemOperazione(7, 1);
    EXPECT_TRUE(LogErrori().contains("\tKest.MemOperazione\t")) << LogErrori().toStdString();
    EXPECT_FALSE(QFile::exists(Percorso_Dati(kDbOperaz))) << "no empty database is made in its place";
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"AvvisoOperaz"}) << "the operator is told";
    // The notice is a window of its own that stays open after the call, so it is closed here and
    // does not outlast the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AvvisoOperaz") w->close();
}
