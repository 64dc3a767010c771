// Start-up and shut-down of the workstation, end to end: settings, dictionary, port, operators, main window.
#include "Ambiente.h"

#include "archive/Ripristino.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/Agganci.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/CodiciAccesso.h"
#include "registry/ControlloChiamate.h"
#include "platform/db/Database.h"
#include "platform/profile/Profile.h"
#include "platform/serial/CommPort.h"
#include "app/Avvio.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMain.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"
#include "common/LogErrore.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"
#include "support/VerificaTrattenuta.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
void ScriviFile(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}
QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void ScegliLingua(int indice)
{
    RispostaDialogo r;
    r.dialogo = "FrmLingua";
    r.pulsante = "Command1";
    r.prima = [indice](QDialog& d) { d.findChild<QAbstractButton*>(QStringLiteral("OptL_%1").arg(indice))->click(); };
    Accoda_Risposta(r);
}
// Overwrites the first page of the operator table's tree: the file still opens, its operators cannot be read.
void DanneggiaOperatori()
{
    qint64 pagina = 0, dimensione = 0;
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        pagina = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Operator'").toLongLong();
        dimensione = db.scalar("PRAGMA page_size").toLongLong();
    }
    QFile f(Percorso_Dati(kDbAnagraf));
    ASSERT_TRUE(pagina > 1 && f.open(QIODevice::ReadWrite));
    f.seek((pagina - 1) * dimensione);
    f.write(QByteArray(int(dimensione), '\x5a'));
}
// Answers the next message box, keeping its three lines.
void LeggiBox(QStringList* righe)
{
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [righe](QDialog& d) {
        for (const char* n : {"Label1", "Label2", "Label3"}) *righe << d.findChild<QLabel*>(QLatin1String(n))->text();
    };
    Accoda_Risposta(r);
}
// Makes a folder unwritable for this process (for root too: the immutable flag, where the file system has
// it) and gives it back when it goes. ok() is false when the folder could not be made unwritable.
class SoloLettura {
public:
    explicit SoloLettura(const QString& cartella) : cartella_(cartella)
    {
        QFile::setPermissions(cartella_, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0) immutabile_ = imposta(true);
    }
    ~SoloLettura()
    {
        if (immutabile_) imposta(false);
        QFile::setPermissions(cartella_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool ok() const { return ::access(QFile::encodeName(cartella_).constData(), W_OK) != 0 || immutabile_; }

private:
    bool imposta(bool si)
    {
        const int fd = ::open(QFile::encodeName(cartella_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flag = 0;
        bool fatto = ::ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
        flag = si ? flag | FS_IMMUTABLE_FL : flag & ~FS_IMMUTABLE_FL;
        fatto = fatto && ::ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
        ::close(fd);
        return fatto;
    }
    QString cartella_;
    bool immutabile_ = false;
};
// Whether the main window has had its first paint since this was made.
class PrimoDisegno : public QObject {
public:
    PrimoDisegno() { QCoreApplication::instance()->installEventFilter(this); }
    bool fatto = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("FrmMain")) fatto = true;
        return false;
    }
};
void PrimoOperatore(const QString& codice)
{
    RispostaDialogo r;
    r.dialogo = "FrmPrimoOperatore";
    r.pulsante = "CmdOkNo_0";
    r.prima = [codice](QDialog& d) {
        d.findChild<QLineEdit*>("txtPassword_0")->setText(codice);
        d.findChild<QLineEdit*>("txtPassword_1")->setText(codice);
    };
    Accoda_Risposta(r);
}
}  // namespace

// Runs in a child process started by the single-instance test: the other copy, holding the program folder's
// lock until its input ends.
TEST(AvvioFiglio, TieneIlBlocco)
{
    if (qEnvironmentVariable("TRAVINEL_FIGLIO_BLOCCO").isEmpty()) GTEST_SKIP() << "only as the child of the lock test";
    ASSERT_EQ(Blocca_Istanza(), BloccoIstanza::Preso);
    std::printf("PRESO\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    Rilascia_Istanza();
}

class StartUp : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
        Elenco_Processi() = [] { return QStringList(); };
        Ripara_Interrotti() = Pulisci_Residui;  // as the program's entry installs it
    }
    void TearDown() override
    {
        Ripara_Interrotti() = nullptr;
        Elenco_Processi() = nullptr;
        AmbienteShell::TearDown();
    }
    QByteArray Porta() const { return "[setup]\r\nCommDevice=" + pty.slavePath().toLocal8Bit() + "\r\n"; }
    QByteArray PortaDiretta() const { return Porta() + "Tel_232=0\r\n"; }
    FrmMain* Principale() { return qobject_cast<FrmMain*>(Finestra_Attiva()); }
    // A start that the registry (or the alarm archive) stops: one box with its title, naming the file, and the
    // file kept as it was. The box's lines.
    QStringList AvvioFermatoDalRegistro(const QString& nome = kDbAnagraf, int titolo = 1017)
    {
        const QByteArray prima = LeggiFile(Percorso_Dati(nome));
        QStringList righe;
        LeggiBox(&righe);
        Main();
        EXPECT_TRUE(Programma_Terminato());
        EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmMsgBox"}) << "no log-in, no first operator, no key message";
        EXPECT_EQ(righe.value(0), Leggi_Dizionario(titolo));
        EXPECT_EQ(righe.value(2), Percorso_Dati(nome));
        EXPECT_TRUE(LeggiFile(Percorso_Dati(nome)) == prima) << "the file is kept as it is";
        EXPECT_EQ(Finestra_Attiva(), nullptr);
        return righe;
    }
    // A start that shows one notice, the log-in then left: the notice's lines. While the notice waits, the
    // panel on the direct line (PortaDiretta) polls and has its poll answered. `sopraPrincipale`: the notice
    // comes over the main window, once that has been painted (the log-in asked first), which `dipinta` tells.
    QStringList AvvioConAvviso(bool sopraPrincipale = false, bool* dipinta = nullptr)
    {
        QStringList righe;
        bool risposto = false;
        RispostaDialogo r;
        r.dialogo = "FrmMsgBox";
        r.pulsante = "Command3";
        PrimoDisegno disegno;
        if (sopraPrincipale) Accoda_Pulsante("FrmAcces", "Cmdexit");
        r.prima = [&](QDialog& d) {
            if (dipinta) *dipinta = Principale() && disegno.fatto;
            if (sopraPrincipale) Foto(&d, QStringLiteral("avvio-avviso-sopra-principale"));
            for (const char* n : {"Label1", "Label2", "Label3"}) righe << d.findChild<QLabel*>(QLatin1String(n))->text();
            testsupport::PanelSimulator pannello(pty, testsupport::PanelSimulator::Framing::Blocks);
            pannello.pollIntervalMs = 100;
            pannello.start();
            risposto = pty.waitFor([&] {
                return std::any_of(pannello.received.begin(), pannello.received.end(), [](const auto& f) { return !f.control; });
            }, 10000);
            pannello.stop();
        };
        Accoda_Risposta(r);
        if (!sopraPrincipale) Accoda_Pulsante("FrmAcces", "Cmdexit");
        Main();
        EXPECT_FALSE(Programma_Terminato());
        Elabora();
        // On a real display the window's first paint waits for the server's expose.
        QElapsedTimer attesa;
        attesa.start();
        while (sopraPrincipale && righe.isEmpty() && attesa.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(risposto) << "the line answers while the notice waits for the operator";
        return righe;
    }
    // A start with one operator, the log-in left: the main window.
    FrmMain* AvviaConOperatore()
    {
        ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
        CreaArchivi();
        AggiungiOperatore(1, "Anna", "111111", 1, true);
        Main();
        Accoda_Pulsante("FrmAcces", "Cmdexit");
        Elabora();
        return Principale();
    }
    testsupport::PtyPair pty;
};

TEST_F(StartUp, FirstRunChoosesALanguageCreatesTheFirstOperatorAndLogsIn)
{
    QDir(folder.dataFolder()).removeRecursively();
    ScriviFile(folder.settingsFile(), Porta());
    ScegliLingua(0);
    PrimoOperatore("246810");
    Main();
    ASSERT_FALSE(Programma_Terminato());
    EXPECT_EQ(Dialoghi_Mostrati(), (QStringList{"FrmLingua", "FrmPrimoOperatore"}));
    const QString ini = QString::fromLatin1(LeggiFile(folder.settingsFile()));
    for (const char* chiave : {"dizionario=Italian.dic", "ModemIni=Not Used", "BaudRate= 4800", "Tel_232= 1",
                               "FileBackup=", "CommDevice=" })
        EXPECT_TRUE(ini.contains(QLatin1String(chiave))) << chiave;
    for (const QString& db : {kDbAnagraf, kDbSistema, kDbAllarmi, kDbEventi, kDbOperaz})
        EXPECT_TRUE(QFile::exists(Percorso_Dati(db))) << db.toStdString();
    EXPECT_TRUE(FrmPass::Caricata());
    EXPECT_TRUE(FrmPass::Istanza().MSComm1().portOpen());
    EXPECT_EQ(Percorso_PlantSelect(), folder.programFolder() + "/PlantSelect.txt");
    EXPECT_EQ(StatoPromemoria().vntDataAvvio, QDate::currentDate());
    EXPECT_EQ(frmPrecedente(), "FrmMain");

    FrmMain* m = Principale();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->LblAccess->text(), Leggi_Dizionario(1).trimmed());
    EXPECT_EQ(m->LblAccess->text(), "Accesso operatore");
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    Accoda_Testo("FrmAcces", "246810", "cmdOK");
    Elabora();  // the activation asks for the code
    EXPECT_EQ(m->lblLivello->text(), "1");
    EXPECT_EQ(m->PMessaggi->text(), Leggi_Dizionario(17));
    EXPECT_EQ(objParamOper().intNumOper, 0);
}

TEST_F(StartUp, LeavingTheLanguageChooserEndsBeforeAnythingIsWritten)
{
    QDir(folder.dataFolder()).removeRecursively();
    QFile::remove(folder.programFolder() + "/English.dic");
    Accoda_Pulsante("FrmLingua", "Command2");
    const QStringList prima = QDir(folder.programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Main();
    EXPECT_TRUE(Programma_Terminato());
    EXPECT_EQ(terminazioni, 1);
    EXPECT_FALSE(QFile::exists(folder.settingsFile()));
    EXPECT_FALSE(QDir(folder.dataFolder()).exists());
    // Only the single-instance lock, taken before the chooser, is new in the program folder.
    QStringList dopo = QDir(folder.programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    dopo.removeAll(QStringLiteral("travinel.lock"));
    EXPECT_EQ(dopo, prima);
    EXPECT_EQ(Finestra_Attiva(), nullptr);
}

// What a start writes is its owner's alone, whatever mode the session gives new files: the settings file (an
// older release's, which every user could read, included), the lock, the databases it makes and the error log.
TEST_F(StartUp, NothingAStartWritesIsOpenToOtherUsers)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    ASSERT_TRUE(QFile::setPermissions(folder.settingsFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                                 QFile::ReadOther));
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    ASSERT_TRUE(QFile::remove(Percorso_Dati(kDbEventi)));
    Main();
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Elabora();
    ASSERT_NE(Principale(), nullptr);
    ASSERT_TRUE(QFile::exists(Percorso_Dati(kDbEventi)));
    ASSERT_TRUE(QFile::exists(folder.programFolder() + "/travinel.lock"));
    Scrivi_LogErrore(QStringLiteral("Test.Avvio"), 0, QStringLiteral("a line of the error log"));
    EXPECT_EQ(Aperti_AdAltri_Sotto({folder.programFolder(), QFileInfo(folder.settingsFile()).absolutePath()}), QStringList());
    EXPECT_TRUE(LogErrori().contains("a line of the error log"));
}

TEST_F(StartUp, ASecondCopyIsRefusedBeforeItWritesAnything)
{
    const QByteArray ini = "[linguaggio]\r\ndizionario=Italian.dic\r\n" + Porta() + "BaudRate=junk\r\n";
    ScriviFile(folder.settingsFile(), ini);
    // The other copy runs on the same program folder (its settings folder may be another).
    QLockFile altra(folder.programFolder() + "/travinel.lock");
    ASSERT_TRUE(altra.tryLock(0));
    QString seconda, terza;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&](QDialog& d) {
        seconda = d.findChild<QLabel*>("Label2")->text();
        terza = d.findChild<QLabel*>("Label3")->text();
    };
    Accoda_Risposta(r);
    Main();
    EXPECT_TRUE(Programma_Terminato());
    EXPECT_EQ(seconda, "Operazione non consentita");
    EXPECT_EQ(terza, QString::fromUtf8("Il programma è già in esecuzione")) << "the refusal says why";
    EXPECT_EQ(LeggiFile(folder.settingsFile()), ini);
    EXPECT_TRUE(QDir(folder.dataFolder()).isEmpty());
    EXPECT_FALSE(FrmPass::Caricata());
    EXPECT_EQ(Finestra_Attiva(), nullptr);
    altra.unlock();
}

// A copy started while another runs a capture or a restore leaves that work alone: the guard copy of the
// database being rebuilt and the restore's staging folder are the other copy's, not leftovers to mend.
TEST_F(StartUp, ACopyRefusedByTheLockLeavesTheOtherCopysGuardAndRestoreAlone)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    AggiungiImpianto(12, "Kest");
    ASSERT_TRUE(Crea_Database_Impianto(Percorso_Impianto("00000012"), "Kest"));
    const QString guardia = Percorso_Dati("00000012.ricostruzione");
    ASSERT_TRUE(QFile::copy(Percorso_Impianto("00000012"), guardia));
    int zone = 0;
    {
        platform::db::Database db(Percorso_Impianto("00000012"));
        zone = db.scalar("SELECT COUNT(*) FROM Zone").toInt();
        db.execute("DELETE FROM Zone");  // the capture under way
    }
    ASSERT_GT(zone, 0);
    const QByteArray catturato = LeggiFile(Percorso_Impianto("00000012")), copia = LeggiFile(guardia);
    const QString appoggio = folder.programFolder() + "/.Dati-ripristino-abc123";
    ASSERT_TRUE(QDir().mkpath(appoggio));
    ScriviFile(appoggio + "/Anagraf.mdb", "staged");

    QProcess altra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRAVINEL_HOME", folder.programFolder());
    env.insert("TRAVINEL_FIGLIO_BLOCCO", "1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    altra.setProcessEnvironment(env);
    altra.setWorkingDirectory(folder.root());  // a start before this one left the current folder in a removed one
    altra.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AvvioFiglio.TieneIlBlocco"});
    ASSERT_TRUE(altra.waitForStarted(10000));
    QByteArray uscita;
    while (!uscita.contains("PRESO\n") && altra.waitForReadyRead(30000)) uscita += altra.readAllStandardOutput();
    ASSERT_TRUE(uscita.contains("PRESO\n")) << uscita.toStdString() << altra.readAllStandardError().toStdString();

    QStringList righe;
    LeggiBox(&righe);
    Main();
    EXPECT_TRUE(Programma_Terminato());
    EXPECT_EQ(righe.value(2), Leggi_Dizionario(821));
    EXPECT_TRUE(LeggiFile(Percorso_Impianto("00000012")) == catturato) << "the capture is not undone";
    EXPECT_TRUE(LeggiFile(guardia) == copia) << "its guard copy is kept";
    EXPECT_EQ(LeggiFile(appoggio + "/Anagraf.mdb"), "staged") << "the staging folder is kept";
    altra.closeWriteChannel();
    ASSERT_TRUE(altra.waitForFinished(30000));

    // With the other copy gone, the next start takes them as leftovers of a kill: the guard puts its copy back.
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Main();
    ASSERT_FALSE(Programma_Terminato());
    Elabora();
    EXPECT_FALSE(QFileInfo::exists(guardia));
    platform::db::Database db(Percorso_Impianto("00000012"), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Zone").toInt(), zone);
    EXPECT_FALSE(QFileInfo::exists(appoggio));
}

// A program folder that cannot be written is said as such, also when a copy killed there left its lock (which
// no one can then remove); in a folder that can be written that lock is taken over.
TEST_F(StartUp, AProgramFolderThatCannotBeWrittenIsNotTakenForASecondCopy)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    const struct { const char* caso; bool bloccoMorto; bool scrivibile; } casi[] = {
        {"unwritable", false, false}, {"unwritable with a dead copy's lock", true, false}, {"dead copy's lock", true, true}};
    for (const auto& c : casi) {
        if (c.bloccoMorto) {
            QProcess altra;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TRAVINEL_HOME", folder.programFolder());
            env.insert("TRAVINEL_FIGLIO_BLOCCO", "1");
            env.insert("ASAN_OPTIONS", "detect_leaks=0");
            altra.setProcessEnvironment(env);
            altra.setWorkingDirectory(folder.root());
            altra.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AvvioFiglio.TieneIlBlocco"});
            ASSERT_TRUE(altra.waitForStarted(10000));
            QByteArray uscita;
            while (!uscita.contains("PRESO\n") && altra.waitForReadyRead(30000)) uscita += altra.readAllStandardOutput();
            ASSERT_TRUE(uscita.contains("PRESO\n")) << c.caso;
            altra.kill();
            ASSERT_TRUE(altra.waitForFinished(30000));
            ASSERT_TRUE(QFile::exists(folder.programFolder() + "/travinel.lock")) << c.caso;
        }
        QStringList righe;
        {
            std::optional<SoloLettura> ro;
            if (!c.scrivibile) {
                ro.emplace(folder.programFolder());
                if (!ro->ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
            }
            if (c.scrivibile) Accoda_Pulsante("FrmAcces", "Cmdexit");
            else LeggiBox(&righe);
            Main();
            Elabora();
        }
        if (c.scrivibile) {
            EXPECT_FALSE(Programma_Terminato()) << c.caso;
            EXPECT_NE(Principale(), nullptr) << c.caso;
            Chiudi_Finestre();
            FrmPass::Scarica();
            Rilascia_Istanza();
            continue;
        }
        EXPECT_TRUE(Programma_Terminato()) << c.caso;
        EXPECT_EQ(righe.value(1), Leggi_Dizionario(107).trimmed()) << c.caso;
        EXPECT_EQ(righe.value(2), Leggi_Dizionario(1040) + ' ' + folder.programFolder()) << c.caso;
        EXPECT_FALSE(FrmPass::Caricata()) << c.caso;
    }
}

TEST_F(StartUp, AFirstStartWithoutASettingsFolderIsNoSecondCopy)
{
    QDir(QFileInfo(folder.settingsFile()).absolutePath()).removeRecursively();
    QDir(folder.dataFolder()).removeRecursively();
    ScegliLingua(1);
    PrimoOperatore("246810");
    Main();
    EXPECT_FALSE(Programma_Terminato());
    EXPECT_EQ(Dialoghi_Mostrati(), (QStringList{"FrmLingua", "FrmPrimoOperatore"}));
    EXPECT_TRUE(QFile::exists(folder.settingsFile()));
    EXPECT_NE(Principale(), nullptr);
}

TEST_F(StartUp, ModemInitialisationUnlessNotUsed)
{
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    const std::pair<QByteArray, QByteArray> casi[] = {{"", ""}, {"ModemIni=Not Used\r\n", ""},
                                                      {"ModemIni=ATZ\r\n", "ATZ\r"}, {"ModemIni=\r\n", "\r"}};
    for (const auto& [riga, atteso] : casi) {
        ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta() + riga);
        Accoda_Pulsante("FrmAcces", "Cmdexit");  // the main window asks as soon as the loop runs
        Main();
        ASSERT_FALSE(Programma_Terminato());
        if (atteso.isEmpty()) {
            pty.waitForBytes(1, 100);
            EXPECT_EQ(pty.readAll(), "") << riga.constData();
        } else {
            EXPECT_TRUE(pty.waitForBytes(atteso.size(), 2000)) << riga.constData();
            EXPECT_EQ(pty.readAll(), atteso);
        }
        Elabora();
        Chiudi_Finestre();
        FrmPass::Scarica();
        Rilascia_Istanza();
    }
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList(4, "FrmAcces")) << "no first-operator dialog: one exists";
}

TEST_F(StartUp, ExitIsRefusedWhileConnectedAndLogsOperatorZeroBeforeAnyLogIn)
{
    FrmMain* m = AvviaConOperatore();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->MnuChiudi->isEnabled()) << "exit is possible before any log-in";

    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = "00000012";
    Sessione_Scrittura().strNomeClienteConn = "Rossi";
    QStringList righe;
    LeggiBox(&righe);
    m->MnuChiudi->trigger();
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527), Leggi_Dizionario(107).trimmed().toUpper(),
                                  Leggi_Dizionario(216).trimmed() + " Rossi"}));
    EXPECT_EQ(terminazioni, 0);
    EXPECT_TRUE(RigheLog().isEmpty());

    Sessione_Scrittura().reset();
    // At the end the window still takes no input and shows the hourglass the compaction set.
    bool abilitata = true;
    Qt::CursorShape puntatore = Qt::ArrowCursor;
    Gestore_Termina() = [&] {
        ++terminazioni;
        abilitata = m->isEnabled();
        puntatore = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    m->MnuChiudi->trigger();
    EXPECT_EQ(terminazioni, 1);
    EXPECT_FALSE(abilitata);
    EXPECT_EQ(puntatore, Qt::WaitCursor);
    EXPECT_EQ(RigheLog(), QStringList{"9/1/0///"});
    EXPECT_EQ(m->PMessaggi->text(), Leggi_Dizionario(345));
    EXPECT_FALSE(FrmPass::Istanza().MSComm1().portOpen());
}

// The system's end of the program (a log-out, a shutdown) goes through the exit: the exit is logged and the
// port closed; a question open then is closed first.
TEST_F(StartUp, SigtermEndsTheProgramThroughItsExit)
{
    FrmMain* m = AvviaConOperatore();
    ASSERT_NE(m, nullptr);
    bool domandaChiusa = false;
    Gestore_Termina() = [&] { ++terminazioni; };
    QTimer::singleShot(0, [&] { ::raise(SIGTERM); });
    QMessageBox domanda(QMessageBox::Question, "travinel", "?", QMessageBox::Yes | QMessageBox::No, m);
    domanda.setEscapeButton(QMessageBox::No);
    domandaChiusa = domanda.exec() != QMessageBox::Yes;
    EXPECT_TRUE(domandaChiusa);
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminazioni > 0; }, 10000));
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(RigheLog(), QStringList{"9/1/0///"});
    EXPECT_FALSE(FrmPass::Istanza().MSComm1().portOpen());
}

// The system ends a start that the registry stopped while its box is up: the exit runs without a question of
// its own (the compaction's refusal to repair away the operators goes to the error log only), and the program
// ends.
TEST_F(StartUp, SigtermWhileTheStartSaysTheRegistryIsDamagedAsksNothingMore)
{
    ASSERT_NE(AvviaConOperatore(), nullptr);
    Chiudi_Finestre();
    FrmPass::Scarica();
    Rilascia_Istanza();
    Dialoghi_Mostrati().clear();
    DanneggiaOperatori();
    // The start's check of the codes is still reading the registry when the system ends the program.
    std::optional<testsupport::VerificaTrattenuta> trattenuta(std::in_place, Percorso_Dati(kDbAnagraf));
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&](QDialog&) {
        trattenuta->attendiTrattenuta();
        ::raise(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminazioni > 0; }, 10000));
    };
    Accoda_Risposta(r);
    Main();
    trattenuta.reset();
    EXPECT_TRUE(Programma_Terminato());
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmMsgBox"}) << "no question after the system's end";
    EXPECT_TRUE(RigheLog().contains("9/1/0///")) << RigheLog().join(' ').toStdString();
    EXPECT_TRUE(LogErrori().contains("without losing rows of Operator")) << LogErrori().toStdString();
    EXPECT_EQ(Finestra_Attiva(), nullptr);
}

TEST_F(StartUp, AFailedCompactionGivesTheWindowAndThePointerBack)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    AggiungiImpianto(7, "Kest");
    Main();
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Elabora();
    FrmMain* m = Principale();
    ASSERT_NE(m, nullptr);
    ScriviFile(Percorso_Dati("ALL00000007.mdb"), "not a database");
    bool abilitata = false;
    const QCursor* puntatore = reinterpret_cast<const QCursor*>(1);
    Gestore_Termina() = [&] {
        ++terminazioni;
        abilitata = m->isEnabled();
        puntatore = QApplication::overrideCursor();
    };
    m->MnuChiudi->trigger();
    EXPECT_EQ(terminazioni, 1);
    EXPECT_TRUE(abilitata);
    EXPECT_EQ(puntatore, nullptr);
    EXPECT_TRUE(LogErrori().contains("FrmMain.CompattaDB"));
}

TEST_F(StartUp, AccessCodesLeftInTheClearAreEncryptedOnce)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    AggiungiImpianto(12, "Kest", 0, {{"CodInstalla", "123456"}, {"TeleSorvegl", ""}});
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Main();
    ASSERT_FALSE(Programma_Terminato());
    Elabora();
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    const QString installa = db.scalar("SELECT CodInstalla FROM Impianti WHERE CodiceImp = 12").toString();
    EXPECT_TRUE(CodiceAccesso_Cifrato(installa)) << installa.toStdString();
    EXPECT_EQ(Decifra_CodiceAccesso(installa, "12", "CodInstalla"), std::optional<QString>("123456"));
    EXPECT_EQ(db.scalar("SELECT TeleSorvegl FROM Impianti WHERE CodiceImp = 12").toString(), "") << "no code stays none";
}

TEST_F(StartUp, LeavingTheFirstOperatorDialogEndsTheProgram)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    Accoda_Pulsante("FrmPrimoOperatore", "CmdOkNo_1");
    Main();
    EXPECT_TRUE(Programma_Terminato());
    EXPECT_EQ(Finestra_Attiva(), nullptr);
}

TEST_F(StartUp, AnUnreadableRegistryIsSaidAndKeptWithoutLogInOrFirstOperator)
{
    const auto tronca = [] { QFile::resize(Percorso_Dati(kDbAnagraf), QFileInfo(Percorso_Dati(kDbAnagraf)).size() / 2); };
    const auto vuota = [] { QFile::resize(Percorso_Dati(kDbAnagraf), 0); };
    const auto senzaOperatori = [] {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Operator WHERE ID <> -1");
    };
    const std::pair<const char*, std::function<void()>> casi[] = {
        {"truncated", tronca}, {"empty", vuota}, {"damaged operator table", DanneggiaOperatori},
        {"operators gone", senzaOperatori}};
    for (const auto& [nome, danno] : casi) {
        SCOPED_TRACE(nome);
        QDir(folder.dataFolder()).removeRecursively();
        // A start with operators marks the registry as one that has had them.
        ASSERT_NE(AvviaConOperatore(), nullptr);
        for (int i = 1; i <= 40; ++i) AggiungiImpianto(1000 + i, "Kest");  // a registry of some pages
        Chiudi_Finestre();
        FrmPass::Scarica();
        Rilascia_Istanza();
        Dialoghi_Mostrati().clear();

        danno();
        AvvioFermatoDalRegistro();
        EXPECT_TRUE(LogErrori().contains("Kest.Main")) << LogErrori().toStdString();
        FrmPass::Scarica();
        Rilascia_Istanza();
        Dialoghi_Mostrati().clear();
    }
}

// A registry whose table lacks the columns every release had is not an older one to upgrade: the start stops
// before the upgrade writes anything into it, and says which columns are missing, not that the key is wrong.
TEST_F(StartUp, ARegistryOfAnotherLayoutIsRefusedBeforeAnyUpgradeWritesIt)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DROP TABLE Impianti");  // the file keeps the current stamp
        db.execute("CREATE TABLE Impianti (IdRiga INTEGER PRIMARY KEY, CodiceImp INTEGER, Centrale TEXT)");
    }
    const QStringList righe = AvvioFermatoDalRegistro();  // no upgrade step wrote into it
    EXPECT_EQ(righe.value(1), Leggi_Dizionario(1034) +
                                  " Impianti.ID_Cliente, Impianti.IndirizzoImp, Impianti.TelefonoImp1, "
                                  "Impianti.TelefonoImp2 (+80)");
    EXPECT_TRUE(LogErrori().contains("Impianti.DownCodici200B")) << "the log names every missing column";
    EXPECT_FALSE(FrmPass::Caricata());
}

TEST_F(StartUp, AnAlarmArchiveOfAnotherLayoutIsRefusedBeforeAnyUpgradeWritesIt)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    {
        platform::db::Database db(Percorso_Dati(kDbAllarmi));
        db.execute("DROP TABLE Allarmi");  // the file keeps the current stamp
        db.execute("CREATE TABLE Allarmi (IdRiga INTEGER PRIMARY KEY, DataOra TEXT, Stato TEXT)");
    }
    // Said as what it is, not as a damaged registry.
    const QStringList righe = AvvioFermatoDalRegistro(kDbAllarmi, 163);
    EXPECT_TRUE(righe.value(1).startsWith(Leggi_Dizionario(264) + " Allarmi.CodiceImpianto")) << righe.value(1).toStdString();
    EXPECT_FALSE(FrmPass::Caricata());
}

// What the start can run with but should not keep quiet: databases it cannot read, kept for repair, and a
// data folder that cannot be written. The notice waits for the operator with the line open.
TEST_F(StartUp, UnreadableDatabasesAreSaidAtStartAndKept)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + PortaDiretta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    AggiungiImpianto(12, "Dorvmini");
    ScriviFile(Percorso_Dati(kDbSistema), "not a database");
    ScriviFile(Percorso_Impianto("00000012"), "not a database either");
    const QStringList righe = AvvioConAvviso();
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(1032), "Sistema.mdb, 00000012.mdb"}));
    EXPECT_EQ(LeggiFile(Percorso_Dati(kDbSistema)), "not a database");
    EXPECT_EQ(LeggiFile(Percorso_Impianto("00000012")), "not a database either");
    EXPECT_NE(Principale(), nullptr);
}

// A damaged dictionary or settings file still starts (another dictionary, the defaults), and says so with the
// line open. A language not shipped says nothing (see the first start without a settings folder).
struct ConfigurazioneDanneggiata {
    const char* caso;
    const char* dizionario;   // the [linguaggio] line
    const char* danneggiato;  // a file of that name written damaged into the program folder ("" none)
    const char* setup;        // further [setup] lines
    int testo;
    const char* elenco;
};
class DamagedConfiguration : public StartUp, public ::testing::WithParamInterface<ConfigurazioneDanneggiata> {};

TEST_P(DamagedConfiguration, IsSaidAtStartAndTheStartGoesOn)
{
    const ConfigurazioneDanneggiata& c = GetParam();
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\n" + QByteArray(c.dizionario) + "\r\n" + PortaDiretta() + c.setup);
    const QString danneggiato = folder.programFolder() + "/" + QString::fromLatin1(c.danneggiato);
    if (*c.danneggiato) ScriviFile(danneggiato, QByteArray(300, 'x'));
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    const QStringList righe = AvvioConAvviso();
    ASSERT_FALSE(Leggi_Dizionario(c.testo).isEmpty());
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(c.testo), c.elenco}));
    EXPECT_NE(Principale(), nullptr);
    if (*c.danneggiato) {
        EXPECT_EQ(LeggiFile(danneggiato), QByteArray(300, 'x')) << "the damaged file is kept";
    }
    // Refused settings are written back as their defaults: the next start has nothing to say of them.
    if (*c.setup) {
        EXPECT_TRUE(QString::fromLatin1(LeggiFile(folder.settingsFile())).contains("BaudRate= 4800"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, DamagedConfiguration,
    ::testing::Values(
        ConfigurazioneDanneggiata{"damaged_dictionary", "dizionario=Italian.dic", "Italian.dic", "", 877, "Italian.dic"},
        ConfigurazioneDanneggiata{"settings_not_numbers", "dizionario=English.dic", "",
                                  "BaudRate=junk\r\nEventi=99999\r\n", 952, "BaudRate=junk, Eventi=99999"}),
    [](const ::testing::TestParamInfo<ConfigurazioneDanneggiata>& i) { return std::string(i.param.caso); });

// A settings file that holds no settings is said and logged before the language chooser, which follows.
TEST_F(StartUp, AGarbageSettingsFileIsSaidBeforeTheLanguageChooser)
{
    QByteArray garbage(600, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 37 + 11) % 256);
    ScriviFile(folder.settingsFile(), garbage.replace('[', '{'));
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    QStringList righe;
    QString pulsante, titolo;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&](QDialog& d) {
        for (const char* n : {"Label1", "Label2", "Label3"}) righe << d.findChild<QLabel*>(QLatin1String(n))->text();
        pulsante = d.findChild<QPushButton*>("Command3")->text();
        titolo = d.windowTitle();
    };
    Accoda_Risposta(r);
    ScegliLingua(1);
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Azzera_Dizionario();  // as a program that has just started holds none
    Main();
    ASSERT_FALSE(Programma_Terminato());
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().mid(0, 2), (QStringList{"FrmMsgBox", "FrmLingua"}));
    EXPECT_EQ(righe, (QStringList{"WARNING!", "Settings not valid, defaults used:", folder.settingsFile()}));
    EXPECT_EQ(pulsante, "OK") << "no dictionary is loaded yet: the box's own words";
    EXPECT_EQ(titolo, "Message");
    EXPECT_TRUE(LogErrori().contains("Setup.Leggi_Setup")) << LogErrori().toStdString();
    EXPECT_NE(Principale(), nullptr);
}

TEST_F(StartUp, ADataFolderThatCannotBeWrittenIsSaidAtStart)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    QStringList righe;
    {
        SoloLettura ro(folder.dataFolder());
        if (!ro.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
        LeggiBox(&righe);
        Accoda_Pulsante("FrmAcces", "Cmdexit");
        Main();
        Elabora();
    }
    EXPECT_FALSE(Programma_Terminato());
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(1001), folder.dataFolder()}));
}

TEST_F(StartUp, TheExitNeverRepairsAwayTheOperators)
{
    FrmMain* m = AvviaConOperatore();
    ASSERT_NE(m, nullptr);
    DanneggiaOperatori();
    const QByteArray prima = LeggiFile(Percorso_Dati(kDbAnagraf));
    QStringList righe;
    LeggiBox(&righe);
    m->MnuChiudi->trigger();
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(1017), Leggi_Dizionario(1022), Percorso_Dati(kDbAnagraf)}));
    EXPECT_EQ(LeggiFile(Percorso_Dati(kDbAnagraf)), prima) << "the original is kept";
    EXPECT_TRUE(LogErrori().contains("without losing rows of Operator")) << LogErrori().toStdString();
}

TEST_F(StartUp, AMissingOrWrongAccessCodeKeyIsSaidAndNeverReplaced)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + PortaDiretta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    AggiungiImpianto(12, "Kest", 0, {{"CodInstalla", *Cifra_CodiceAccesso("123456", "12", "CodInstalla")}});
    const QString chiave = Percorso_ChiaveCodici();
    ASSERT_TRUE(QFile::rename(chiave, chiave + ".saved"));
    // The check runs on while the main window comes: its notice follows the window's first paint.
    bool dipinta = false;
    const QStringList righe = AvvioConAvviso(true, &dipinta);
    EXPECT_TRUE(dipinta) << "the notice of the key came before the main window was on screen";
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(1019),
                                  Leggi_Dizionario(1020) + ' ' + chiave}));
    EXPECT_FALSE(QFileInfo::exists(chiave)) << "no new key over the stored codes";
    EXPECT_TRUE(LogErrori().contains("Kest.Cifra_CodiciRegistro")) << LogErrori().toStdString();
    EXPECT_TRUE(LogErrori().contains(chiave));
}

// Every stored code is checked against the key: one code among many that does not match, first, between or
// last, is said as a wrong key is and counted alone (the codes after it still match).
TEST_F(StartUp, OneStoredAccessCodeOfManyThatDoesNotMatchItsKeyIsSaid)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    constexpr int kImpianti = 5;
    for (int i = 1; i <= kImpianti; ++i)
        AggiungiImpianto(i, "Kest", 0,
                         {{"CodInstalla", *Cifra_CodiceAccesso(QString::number(100000 + i), QString::number(i), "CodInstalla")},
                          {"TeleSorvegl", *Cifra_CodiceAccesso(QString::number(200000 + i), QString::number(i), "TeleSorvegl")}});
    const auto valore = [](int impianto, const char* colonna) {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna), {impianto}).toString();
    };
    const auto alterato = [](const QString& v, int posizione) {
        QByteArray b = QByteArray::fromBase64(v.mid(6).toLatin1());
        b[posizione < 0 ? b.size() + posizione : posizione] ^= 0x01;
        return v.left(6) + QString::fromLatin1(b.toBase64());
    };
    const QString inst2 = valore(2, "CodInstalla");
    struct Caso {
        const char* caso;
        int impianto;
        const char* colonna;
        QString guasto;
    };
    const Caso casi[] = {
        {"copied from another row", 1, "CodInstalla", inst2},
        {"moved from the other column", 3, "TeleSorvegl", valore(3, "CodInstalla")},
        {"a nonce byte altered", 5, "TeleSorvegl", alterato(valore(5, "TeleSorvegl"), 0)},
        {"a ciphertext byte altered", 3, "CodInstalla", alterato(valore(3, "CodInstalla"), 12)},
        {"the tag altered", 4, "CodInstalla", alterato(valore(4, "CodInstalla"), -1)},
        {"too short to be a code", 2, "TeleSorvegl", "$gcm2$AAAA"},
        {"not base64", 1, "TeleSorvegl", "$gcm2$" + QString(40, '!')},
        {"the older form under another key", 5, "CodInstalla",
         "$gcm1$AQEBAQEBAQEBAQEBRvHWAV2zSUU6okUVhhrxmlXpQzL0VQ=="},
    };
    const auto avvia = [this](QStringList* righe) {
        Accoda_Pulsante("FrmAcces", "Cmdexit");
        if (righe) LeggiBox(righe);  // over the main window, the log-in asked
        Dialoghi_Mostrati().clear();
        Main();
        EXPECT_FALSE(Programma_Terminato());
        Elabora();
        EXPECT_NE(Principale(), nullptr);
        Chiudi_Finestre();
        FrmPass::Scarica();
        Rilascia_Istanza();
    };
    avvia(nullptr);
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmAcces"}) << "every code matches: no notice";
    const QString chiave = Percorso_ChiaveCodici();
    for (const Caso& c : casi) {
        const QString proprio = valore(c.impianto, c.colonna);
        const auto scrivi = [&](const QString& v) {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            db.execute(QStringLiteral("UPDATE Impianti SET %1 = ? WHERE CodiceImp = ?").arg(c.colonna), {v, c.impianto});
        };
        scrivi(c.guasto);
        QStringList righe;
        avvia(&righe);
        EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(1019),
                                      Leggi_Dizionario(1020) + ' ' + chiave}))
            << c.caso;
        // Each start writes an error log of its own.
        EXPECT_EQ(LogErrori().count("1 stored access codes do not match the key file " + chiave), 1)
            << c.caso << "\n" << LogErrori().toStdString();
        EXPECT_EQ(valore(c.impianto, c.colonna), c.guasto) << c.caso << ": nothing converted over a code that does not match";
        EXPECT_FALSE(LogErrori().contains(QString::number(100000 + c.impianto))) << "no code in the clear in the log";
        scrivi(proprio);
    }
    avvia(nullptr);
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmAcces"}) << "every code matches again";
    EXPECT_FALSE(LogErrori().contains("do not match"));
}

// The start checks the stored codes on a thread of its own while it goes on; a call taken meanwhile (while an
// earlier notice of the start waits, the line open) that sends a stored code waits for the check first.
TEST_F(StartUp, ACallThatSendsAStoredCodeBeforeTheStartsCheckEndsWaitsForIt)
{
    ScriviFile(folder.settingsFile(), "[linguaggio]\r\ndizionario=English.dic\r\n" + Porta());
    CreaArchivi();
    AggiungiOperatore(1, "Anna", "111111", 1, true);
    // Nobody is logged in yet: the call sends the monitoring code.
    const QString memorizzato = *Cifra_CodiceAccesso("123456", "12", "TeleSorvegl");
    AggiungiImpianto(12, "Kest", 0, {{"TeleSorvegl", memorizzato}});
    ScriviFile(Percorso_Dati(kDbSistema), "not a database");  // a notice before the check's answer
    // The check is held before it reads until someone waits for it.
    std::optional<testsupport::VerificaTrattenuta> trattenuta(std::in_place);
    bool inCorso = false, finita = false;
    std::optional<QString> inviato;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&](QDialog&) {
        inCorso = VerificaCodici_InCorso();
        inviato = linea::Decifra_CodiceAccesso(memorizzato, "00000012");
        finita = !VerificaCodici_InCorso();
    };
    Accoda_Risposta(r);
    Accoda_Pulsante("FrmAcces", "Cmdexit");
    Main();
    Elabora();
    const bool atteso = trattenuta->atteso();
    trattenuta.reset();
    EXPECT_TRUE(inCorso) << "the call came while the check ran";
    EXPECT_TRUE(atteso && finita) << "the code left before the check had ended";
    EXPECT_EQ(inviato, QString("123456"));
    EXPECT_EQ(Dialoghi_Mostrati(), (QStringList{"FrmMsgBox", "FrmAcces"})) << "the codes match: no notice of the key";
}

TEST_F(StartUp, ProcessCountMatchesUpperCasedNamesContainingTheText)
{
    Elenco_Processi() = [] { return QStringList{"travinel", "Perlomandra3d.exe", "xperlomandra3dx", "bash"}; };
    EXPECT_EQ(Conta_Processi("TRAVINEL"), 1);
    EXPECT_EQ(Conta_Processi("PERLOMANDRA3D"), 2);
    EXPECT_EQ(Conta_Processi("perlomandra3d"), 0) << "the text is not upper-cased";
    EXPECT_EQ(Conta_Processi("NOTHING"), 0);
    EXPECT_EQ(Conta_Processi(""), 0) << "an unset viewer's name is no process";
    Elenco_Processi() = [] { return QStringList(); };
    EXPECT_EQ(Conta_Processi("TRAVINEL"), 0);
}
