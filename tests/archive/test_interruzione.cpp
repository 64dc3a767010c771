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

#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs in a child process started by the test below: reads the set named by the environment, says so, waits
// for a line on its input (the test may meanwhile make one of the set's files a pipe), restores, and says
// how it ended.
TEST(InterruzioneFiglio, Ripristina)
{
    const QString set = qEnvironmentVariable("TRAVINEL_FIGLIO_SET");
    if (set.isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    const InsiemeLetto insieme = Leggi_Insieme(set);
    ASSERT_TRUE(insieme.valido) << insieme.errore.toStdString();
    QString lista = insieme.elenco;
    std::printf("LETTO\n");
    std::fflush(stdout);
    for (int c = 0; c != '\n' && c != EOF;) c = std::getchar();
    const EsitoRipristino e = Applica_Ripristino(set, insieme, ModoRipristino::SostituisciTutto, lista, true);
    std::printf("FINE %d\n", e.riuscito ? 1 : 0);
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
    static QProcessEnvironment Ambiente_Figlio()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TRAVINEL_HOME", platform::sys::programFolder());
        env.insert("XDG_CONFIG_HOME", platform::sys::settingsFolder());
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }
    // Runs the child's restore of `set`. With `tubo`, a file of the set, that file is a pipe once the child has
    // read the set, so that the child stops where it opens it to copy it, and is killed there. 1 restored,
    // 0 failed, -1 killed where it was meant to be, -2 anything else.
    int Figlio(const QString& set, const QString& tubo = {})
    {
        QProcess p;
        QProcessEnvironment env = Ambiente_Figlio();
        env.insert("TRAVINEL_FIGLIO_SET", set);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InterruzioneFiglio.Ripristina"});
        EXPECT_TRUE(p.waitForStarted(10000));
        QByteArray uscita;
        while (!uscita.contains("LETTO\n") && p.waitForReadyRead(30000)) uscita += p.readAllStandardOutput();
        if (!uscita.contains("LETTO\n")) return -2;
        const QString vero = tubo + ".vero";
        if (!tubo.isEmpty()) {
            EXPECT_TRUE(QFile::rename(tubo, vero));
            EXPECT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
        }
        p.write("\n");
        int esito = -2;
        if (tubo.isEmpty()) {
            p.waitForFinished(60000);
            uscita += p.readAllStandardOutput();
            const int i = int(uscita.indexOf("FINE "));
            if (i >= 0) esito = uscita.at(i + 5) == '1' ? 1 : 0;
        } else {
            // A writer can open the pipe without waiting only once its reader has: the child is there.
            QElapsedTimer attesa;
            attesa.start();
            for (;;) {
                const int fd = ::open(QFile::encodeName(tubo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    esito = -1;
                    break;
                }
                if (p.waitForFinished(20) || attesa.elapsed() > 60000) break;
            }
            p.kill();
            p.waitForFinished(30000);
            EXPECT_TRUE(QFile::remove(tubo));
            EXPECT_TRUE(QFile::rename(vero, tubo));
        }
        return esito;
    }
    static void Copia(const QString& da, const QString& a)
    {
        QDir(a).removeRecursively();
        QDir().mkpath(a);
        for (const QString& f : QDir(da).entryList(QDir::Files | QDir::Hidden)) QFile::copy(da + "/" + f, a + "/" + f);
    }
};

// A restore killed while it copies the set's files into its staging copy leaves the data as they were, at
// the first file as at the last; one let finish leaves the data as restored.
TEST_F(Interruzione, AKilledRestoreLeavesTheOldDataAndAFinishedOneTheRestored)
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

    ASSERT_EQ(Figlio(b.cartella), 1) << "the uninterrupted restore must succeed";
    Pulisci_Residui();  // what the next start does
    const Istantanea nuovi = Fotografa(Dati());
    ASSERT_NE(nuovi, vecchi);

    // The set's files in the order the restore copies them: the first, one of the middle, the last.
    const InsiemeLetto insieme = Leggi_Insieme(b.cartella);
    ASSERT_GE(insieme.file.size(), 3u);
    for (const InsiemeLetto::File* f : {&insieme.file.front(), &insieme.file[insieme.file.size() / 2], &insieme.file.back()}) {
        SCOPED_TRACE(f->nelSet.toStdString());
        Copia(copiaVecchi, Dati());
        ASSERT_EQ(Figlio(b.cartella, b.cartella + "/" + f->nelSet), -1);
        Pulisci_Residui();
        EXPECT_EQ(Fotografa(Dati()), vecchi);
        EXPECT_TRUE(QDir(platform::sys::programFolder()).entryList({".Dati-*", "Dati.scambio"}, QDir::Dirs | QDir::Hidden).isEmpty());
    }
    EXPECT_TRUE(Leggi_Insieme(b.cartella).valido) << "the set is as it was";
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

// A backup killed after the removal of its mark and before its final name leaves a whole set under its hidden
// name: the next backup into the folder gives it the name its backup would have given it. One that is not a
// whole set goes, and one that a running backup holds stays.
TEST_F(Interruzione, ASetLeftUnderItsHiddenNameIsCompletedByTheNextBackup)
{
    Popola();
    const QString destinazione = folder.root() + "/chiavetta";
    QDir().mkpath(destinazione);
    const QString scritta = Salva(destinazione, {"00000012"});
    ASSERT_FALSE(scritta.isEmpty());
    const QString lasciata = destinazione + "/.Backup-abc123";
    ASSERT_TRUE(QDir().rename(scritta, lasciata));
    const QString elenco = Leggi_Insieme(lasciata).elenco;
    ASSERT_FALSE(elenco.isEmpty());
    const QString monca = destinazione + "/.Backup-def456";
    Copia(lasciata, monca);
    ASSERT_TRUE(QFile::remove(monca + "/ALL00000012.mdb"));
    const QString viva = destinazione + "/.Backup-ghi789";
    Copia(lasciata, viva);
    const int fd = ::open(QFile::encodeName(viva).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(Salva(destinazione, {"00000345"}).isEmpty()) << LogErrori().toStdString();
    ::close(fd);
    EXPECT_FALSE(QFileInfo::exists(lasciata));
    EXPECT_FALSE(QFileInfo::exists(monca));
    EXPECT_TRUE(QFileInfo::exists(viva + "/" + kDbAnagraf)) << "a running backup's folder stays";
    QStringList elenchi;
    for (const QString& insieme : QDir(destinazione).entryList({"Backup *"}, QDir::Dirs)) {
        const InsiemeLetto letto = Leggi_Insieme(destinazione + "/" + insieme);
        EXPECT_TRUE(letto.valido) << insieme.toStdString();
        elenchi << letto.elenco;
    }
    EXPECT_EQ(elenchi.size(), 2);
    EXPECT_TRUE(elenchi.contains(elenco)) << "the set left behind, under a name a restore lists";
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
