// The operations log is emptied only once its copy is safely in the backup file.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "platform/db/Database.h"
#include "shell/Dialoghi.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "support/ContaSync.h"
#include "support/DiscoPieno.h"
#include "support/Figlio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <unistd.h>

class CopiaLog : public AmbienteOperatori {
protected:
    void Riempi(int n)
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        platform::db::Transaction t(db);
        for (int i = 0; i < n; ++i)
            db.execute("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) VALUES (?, 240, 32, 0)",
                       {QDateTime(QDate(2023, 3, 1), QTime(8, i))});
        t.commit();
    }
    int Righe()
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Sistema").toInt();
    }
};

TEST_F(CopiaLog, ACopyThatCannotBeWrittenWholeDeletesNothing)
{
    Impostazioni().intEventi = 5;
    Impostazioni().strFileBackup = "/dev/full";
    Riempi(5);
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 6) << "every row stays, and the new entry is added";
    EXPECT_EQ(Impostazioni().intBkpSistema, 0);
    EXPECT_TRUE(LogErrori().contains("Kest.Svuota_Operaz"));
}

TEST_F(CopiaLog, ADeletionThatFailsCutsTheCopyBack)
{
    Impostazioni().intEventi = 4;
    QFile prima(Impostazioni().strFileBackup);
    ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
    prima.write("\"earlier line\"\r\n");
    prima.close();
    Riempi(4);
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        db.execute("CREATE TRIGGER guasto BEFORE DELETE ON Sistema BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 5);
    QFile dopo(Impostazioni().strFileBackup);
    ASSERT_TRUE(dopo.open(QIODevice::ReadOnly));
    EXPECT_EQ(dopo.readAll(), "\"earlier line\"\r\n") << "no copy of rows that are still in the log";
    EXPECT_EQ(Impostazioni().intBkpSistema, 0);
}

namespace {
QMessageBox* AvvisoOperaz()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "AvvisoOperaz" && w->isVisible()) return qobject_cast<QMessageBox*>(w);
    return nullptr;
}
}  // namespace

// An entry that cannot be written is told in a notice once, until an entry is written again; a full disk is
// said as such. The notice waits for no one.
TEST_F(CopiaLog, AnEntryThatCannotBeWrittenIsToldOnceUntilOneIsWrittenAgain)
{
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        db.execute("CREATE TRIGGER rifiuta BEFORE INSERT ON Sistema BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    MemOperazione(7, 1);
    MemOperazione(7, 1);
    QMessageBox* avviso = AvvisoOperaz();
    ASSERT_TRUE(avviso);
    EXPECT_FALSE(avviso->isModal());
    EXPECT_EQ(avviso->text(), Leggi_Dizionario(833).trimmed());
    EXPECT_EQ(Dialoghi_Mostrati().count("AvvisoOperaz"), 1);
    EXPECT_EQ(LogErrori().count("Kest.MemOperazione"), 2);
    QTest::mouseClick(avviso->findChild<QAbstractButton*>("CmdOK"), Qt::LeftButton);
    Elabora();
    EXPECT_FALSE(AvvisoOperaz());
    MemOperazione(7, 1);
    EXPECT_FALSE(AvvisoOperaz()) << "told already";

    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        db.execute("DROP TRIGGER rifiuta");
    }
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 1);
    {
        testsupport::DiscoPieno disco(Percorso_Dati(kDbOperaz), "Sistema");
        MemOperazione(7, 1);
    }
    avviso = AvvisoOperaz();
    ASSERT_TRUE(avviso) << "a new spell is told again";
    EXPECT_EQ(avviso->text(), Leggi_Dizionario(833).trimmed() + "\n" + Leggi_Dizionario(513).trimmed());
    EXPECT_EQ(Righe(), 1);
    QTest::mouseClick(avviso->findChild<QAbstractButton*>("CmdOK"), Qt::LeftButton);
}

// An entry is on the disk for good when MemOperazione returns, at the cost of one sync: nothing it wrote is
// left unsynced for a power cut to take. The first entry opens the log.
TEST_F(CopiaLog, AnEntryCostsOneSyncAndIsWhollyOnTheDiskWhenItReturns)
{
    testsupport::ContaSync conta;
    Chiudi_Operazioni();  // opened anew, through the count
    MemOperazione(7, 1);
    for (int i = 0; i < 5; ++i) {
        conta.azzera();
        MemOperazione(240, 32, 1, "5");
        EXPECT_EQ(conta.totale(), 1) << i << ": " << QStringList(conta.sync().keys()).join(' ').toStdString();
        EXPECT_EQ(conta.nonSincronizzati(), QStringList()) << i;
    }
    EXPECT_EQ(Righe(), 6);
}

// The child of the kill test: writes its entries, says so, and waits to be killed.
TEST_F(CopiaLog, Figlio)
{
    if (qEnvironmentVariable("TRAVINEL_FIGLIO_OPERAZ").isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    MemOperazione(7, 1);
    MemOperazione(240, 32);
    MemOperazione_Testo("the last one");
    std::printf("SCRITTE %s\n", qPrintable(folder.dataFolder()));
    std::fflush(stdout);
    for (;;) ::pause();  // the parent kills it here
}

// A program killed right after an entry's write returned loses none of its entries: the next one to open
// the log reads them all.
TEST_F(CopiaLog, AKillRightAfterAnEntryLosesNoEntry)
{
    if (!qEnvironmentVariable("TRAVINEL_FIGLIO_OPERAZ").isEmpty()) GTEST_SKIP() << "the child's run";
    const QByteArray riga = testsupport::Uccidi_AlSegno(QStringLiteral("CopiaLog.Figlio"), QStringLiteral("TRAVINEL_FIGLIO_OPERAZ"),
                                                        QStringLiteral("1"), "SCRITTE ");
    ASSERT_FALSE(riga.isEmpty());
    const QString dati = QString::fromLocal8Bit(riga.mid(8));
    const QString radice = QFileInfo(QFileInfo(dati).absolutePath()).absolutePath();
    EXPECT_TRUE(QFileInfo::exists(dati + "/Operaz.mdb-wal")) << "the entries were left in the log's -wal";
    QStringList righe;
    {
        platform::db::Database db(dati + "/Operaz.mdb", platform::db::OpenMode::ReadOnly);
        for (auto rs = db.openTable("Sistema"); !rs.eof(); rs.moveNext())
            righe << rs.text("Parametro") + "/" + rs.text("Operazione") + "/" + rs.text("Descrizione");
    }
    EXPECT_EQ(righe, (QStringList{"7/1/", "240/32/", "//the last one"}));
    if (radice.startsWith(QDir::tempPath())) QDir(radice).removeRecursively();
}
