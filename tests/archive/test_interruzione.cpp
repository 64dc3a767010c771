// A restore killed at any moment leaves either the data as they were or the data as restored, never a mix.
#include "Ambiente.h"

#include "archive/Backup.h"
#include "archive/FrmSistema.h"
#include "archive/InsiemeBackup.h"
#include "archive/Ripristino.h"
#include "common/Dizionario.h"
#include "shell/Dialoghi.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"
#include "storage/Salvaguardia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs in a child process started by the test below: restores the set named by the environment and says
// when it starts and how long it took.
TEST(InterruzioneFiglio, Ripristina)
{
    const QString set = qEnvironmentVariable("TRAVINEL_FIGLIO_SET");
    if (set.isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    const InsiemeLetto insieme = Leggi_Insieme(set);
    ASSERT_TRUE(insieme.valido) << insieme.errore.toStdString();
    QString lista = insieme.elenco;
    std::printf("INIZIO\n");
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    const EsitoRipristino e = Applica_Ripristino(set, insieme, ModoRipristino::SostituisciTutto, lista, true);
    std::printf("FINE %lld %d\n", static_cast<long long>(t.nsecsElapsed() / 1000), e.riuscito ? 1 : 0);
    std::fflush(stdout);
}

// Runs in a child process: starts a rebuild of the installation the environment names (its guard copies the
// database), wipes what a capture replaces, and dies before the rebuild ends.
TEST(InterruzioneFiglio, Ricostruzione)
{
    const QString codice = qEnvironmentVariable("TRAVINEL_FIGLIO_RICOSTRUZIONE");
    if (codice.isEmpty()) GTEST_SKIP() << "only as the child of the rebuild kill test";
    Salvaguardia guardia(codice, QStringLiteral("Prova"));
    ASSERT_TRUE(guardia.pronta());
    {
        platform::db::Database db(Percorso_Impianto(codice));
        db.execute("DELETE FROM Zone");
        db.execute("DELETE FROM Nodo_IO");
    }
    std::_Exit(9);
}

// Runs in a child process: backs up every installation into the folder the environment names. The test makes
// one of the data folder's files a pipe, so that the backup stops there until the test kills it.
TEST(InterruzioneFiglio, Backup)
{
    const QString destinazione = qEnvironmentVariable("TRAVINEL_FIGLIO_BACKUP");
    if (destinazione.isEmpty()) GTEST_SKIP() << "only as the child of the backup kill test";
    const EsitoBackup e = Esegui_Backup(destinazione, {"00000007", "00000012", "00000345"}, true,
                                        QStringLiteral("a passphrase long enough"));
    std::printf("FINE %d\n", e.riuscito ? 1 : 0);
}

class Interruzione : public AmbienteArchivio {
protected:
    // Runs the child; kills it `dopoMicro` microseconds after it started restoring (never when negative).
    // Returns the restore's duration in microseconds when it finished, -1 when it was killed.
    static QProcessEnvironment Ambiente_Figlio()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TRAVINEL_HOME", platform::sys::programFolder());
        env.insert("XDG_CONFIG_HOME", platform::sys::settingsFolder());
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }
    qint64 Figlio(const QString& set, qint64 dopoMicro)
    {
        QProcess p;
        QProcessEnvironment env = Ambiente_Figlio();
        env.insert("TRAVINEL_FIGLIO_SET", set);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InterruzioneFiglio.Ripristina"});
        EXPECT_TRUE(p.waitForStarted(10000));
        QByteArray uscita;
        while (!uscita.contains("INIZIO\n")) {
            if (!p.waitForReadyRead(30000)) break;
            uscita += p.readAllStandardOutput();
        }
        if (dopoMicro >= 0) {
            QThread::usleep(static_cast<unsigned long>(dopoMicro));
            p.kill();
            p.waitForFinished(30000);
            return -1;
        }
        p.waitForFinished(60000);
        uscita += p.readAllStandardOutput();
        const int i = int(uscita.indexOf("FINE "));
        if (i < 0) return -2;
        const QList<QByteArray> campi = uscita.mid(i + 5).split('\n').first().split(' ');
        return campi.value(1) == "1" ? campi.value(0).toLongLong() : -2;
    }
    static void Copia(const QString& da, const QString& a)
    {
        QDir(a).removeRecursively();
        QDir().mkpath(a);
        for (const QString& f : QDir(da).entryList(QDir::Files | QDir::Hidden)) QFile::copy(da + "/" + f, a + "/" + f);
    }
};

TEST_F(Interruzione, AKillAtAnyMomentLeavesTheOldOrTheRestoredData)
{
    Popola();
    const QString destinazione = folder.root() + "/set";
    QDir().mkpath(destinazione);
    const EsitoBackup b = Esegui_Backup(destinazione, {"00000007", "00000012", "00000345"}, true);
    ASSERT_TRUE(b.riuscito) << b.errore.toStdString();
    // The live data move on after the backup: a restore must go back to the set's state, whole.
    Esegui(kDbAllarmi, "INSERT INTO Allarmi (CodiceImpianto, Allarme) VALUES (12, 9)");
    Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Changed' WHERE ID = 5");
    Esegui(Percorso_Impianto("00000012"), "DELETE FROM Zone");
    QFile::remove(Percorso_Storico("00000007"));
    const Istantanea vecchi = Fotografa(Dati());
    const QString copiaVecchi = folder.root() + "/vecchi";
    Copia(Dati(), copiaVecchi);

    const qint64 durata = Figlio(b.cartella, -1);
    ASSERT_GT(durata, 0) << "the uninterrupted restore must succeed";
    const Istantanea nuovi = Fotografa(Dati());
    ASSERT_NE(nuovi, vecchi);

    int dati[2] = {0, 0};
    for (int giro = 0; giro < 12; ++giro) {
        Copia(copiaVecchi, Dati());
        const qint64 dopo = QRandomGenerator::global()->bounded(durata + durata / 4 + 1);
        Figlio(b.cartella, dopo);
        Pulisci_Residui();  // what the next start does
        const Istantanea ora = Fotografa(Dati());
        const bool comeVecchi = ora == vecchi, comeNuovi = ora == nuovi;
        EXPECT_TRUE(comeVecchi || comeNuovi) << "killed " << dopo << " us after the start of a " << durata << " us restore";
        ++dati[comeNuovi ? 1 : 0];
        EXPECT_TRUE(QDir(platform::sys::programFolder()).entryList({".Dati-*", "Dati.scambio"}, QDir::Dirs | QDir::Hidden).isEmpty());
    }
    RecordProperty("old", dati[0]);
    RecordProperty("restored", dati[1]);
}

// A backup killed half way leaves a folder that no restore takes for a set, whatever it is renamed to, and the
// next backup into the same folder removes it; a backup still running keeps its folder.
TEST_F(Interruzione, AKilledBackupLeavesNoSetAndTheNextBackupRemovesItsFolder)
{
    Popola();
    const QString destinazione = folder.root() + "/chiavetta";
    QDir().mkpath(destinazione);
    // The backup of the child copies the registry, the archives and installations 7 and 12, then waits on 345.
    const QString vero = folder.root() + "/00000345.mdb";
    ASSERT_TRUE(QFile::rename(Percorso_Impianto("00000345"), vero));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Percorso_Impianto("00000345")).constData(), 0600), 0);
    QProcess p;
    QProcessEnvironment env = Ambiente_Figlio();
    env.insert("TRAVINEL_FIGLIO_BACKUP", destinazione);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InterruzioneFiglio.Backup"});
    ASSERT_TRUE(p.waitForStarted(10000));
    // The child has copied the history of 12 when it is written whole: nothing then takes it past the pipe,
    // which no one opens for writing.
    QString lasciata;
    const qint64 storico12 = QFileInfo(Percorso_Storico("00000012")).size();
    QElapsedTimer attesa;
    attesa.start();
    for (;;) {
        const QStringList inCorso = QDir(destinazione).entryList({".Backup-*"}, QDir::Dirs | QDir::Hidden);
        if (inCorso.size() == 1) lasciata = destinazione + "/" + inCorso.first();
        if (!lasciata.isEmpty() && QFileInfo(lasciata + "/ALL00000012.mdb").size() == storico12) break;
        ASSERT_FALSE(p.waitForFinished(20)) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
        ASSERT_LT(attesa.elapsed(), 120000);
    }

    // A backup meanwhile leaves the running one's folder alone.
    EXPECT_FALSE(Salva(destinazione, {"00000012"}).isEmpty()) << LogErrori().toStdString();
    EXPECT_TRUE(QFileInfo::exists(lasciata + "/" + kFileInScrittura));

    p.kill();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_TRUE(QFile::remove(Percorso_Impianto("00000345")));
    ASSERT_TRUE(QFile::rename(vero, Percorso_Impianto("00000345")));
    EXPECT_TRUE(QFileInfo::exists(lasciata + "/" + kDbAnagraf));
    EXPECT_FALSE(Leggi_Insieme(lasciata).valido);

    // Renamed so that the browser lists it, it is refused before anything changes.
    const QString rinominata = destinazione + "/Backup killed";
    Copia(lasciata, rinominata);
    const Istantanea prima = Fotografa(Dati());
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(rinominata);
    Accoda_Pulsante("FrmMsgBox", "Command3");  // no list file
    Accoda_Pulsante("FrmMsgBox", "Command1");  // go on
    Accoda_Pulsante("FrmMsgBox", "Command3");  // the refusal
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Fotografa(Dati()), prima);
    EXPECT_FALSE(QFileInfo::exists(Cartella_Sicurezza()));
    // Without its mark (a backup of an older version stopped so) its registry names files it lacks.
    ASSERT_TRUE(QFile::remove(rinominata + "/" + kFileInScrittura));
    const InsiemeLetto senzaMarca = Leggi_Insieme(rinominata);
    EXPECT_FALSE(senzaMarca.valido);
    EXPECT_TRUE(senzaMarca.errore.contains("00000345.mdb")) << senzaMarca.errore.toStdString();

    // The next backup into the folder removes what the killed one left, and nothing else.
    const QStringList prima_ = QDir(destinazione).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(Salva(destinazione).isEmpty()) << LogErrori().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lasciata));
    EXPECT_TRUE(QDir(destinazione).entryList({".Backup-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(destinazione).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), prima_.size() + 1);
}

// Where the file system cannot exchange two folders in one step, the data folder is moved aside before the
// staged copy takes its place: a stop between the two moves is undone at the next start.
TEST_F(Interruzione, AnExchangeStoppedHalfWayIsUndoneAtTheNextStart)
{
    Popola();
    const QString programma = platform::sys::programFolder();
    const Istantanea vecchi = Fotografa(Dati());
    QDir().mkpath(Dati() + "/kept");
    // Stopped after the data folder was moved aside, before the copy was moved in.
    ASSERT_TRUE(QDir().rename(Dati(), programma + "/Dati.scambio"));
    QDir().mkpath(programma + "/.Dati-ripristino-abc123");
    Copia(programma + "/Dati.scambio", programma + "/.Dati-ripristino-abc123");
    Esegui(programma + "/.Dati-ripristino-abc123/Anagraf.mdb", "DELETE FROM Clienti");
    Pulisci_Residui();
    EXPECT_EQ(Fotografa(Dati()), vecchi);
    EXPECT_TRUE(QFileInfo(Dati() + "/kept").isDir());
    EXPECT_FALSE(QFileInfo::exists(programma + "/.Dati-ripristino-abc123"));

    // Stopped after the copy was moved in: the old folder aside goes, what it kept comes back.
    ASSERT_TRUE(QDir().rename(Dati() + "/kept", folder.root() + "/kept"));
    Copia(Dati(), programma + "/Dati.scambio");
    ASSERT_TRUE(QDir().rename(folder.root() + "/kept", programma + "/Dati.scambio/kept"));
    Esegui(kDbAnagraf, "DELETE FROM Clienti");
    const Istantanea nuovi = Fotografa(Dati());
    Pulisci_Residui();
    EXPECT_EQ(Fotografa(Dati()), nuovi);
    EXPECT_TRUE(QFileInfo(Dati() + "/kept").isDir());
    EXPECT_FALSE(QFileInfo::exists(programma + "/Dati.scambio"));
}

// A rebuild of an installation's database killed half way is undone at the next start; a copy left for an
// installation that has no database any more is removed. Both are logged.
TEST_F(Interruzione, ARebuildKilledHalfWayIsUndoneAtTheNextStart)
{
    Popola();
    const Istantanea prima = Fotografa(Dati());
    QProcess p;
    QProcessEnvironment env = Ambiente_Figlio();
    env.insert("TRAVINEL_FIGLIO_RICOSTRUZIONE", "00000012");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InterruzioneFiglio.Ricostruzione"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 9) << p.readAllStandardOutput().toStdString();
    const QString copia = Dati() + "/00000012.ricostruzione";
    ASSERT_TRUE(QFileInfo::exists(copia)) << "the kill left the copy";
    ASSERT_NE(Fotografa(Dati()), prima) << "and the database wiped";
    // A copy whose installation was deleted since.
    const QString orfana = Dati() + "/00000099.ricostruzione";
    ASSERT_TRUE(QFile::copy(copia, orfana));

    Pulisci_Residui();  // what the next start does
    EXPECT_EQ(Fotografa(Dati()), prima);
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(orfana));
    EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000099")));
    const QString log = LogErrori();
    EXPECT_TRUE(log.contains("Installation 00000012: an interrupted rebuild was undone")) << log.toStdString();
    EXPECT_TRUE(log.contains("Installation 00000099: the copy of an interrupted rebuild was removed")) << log.toStdString();
}
