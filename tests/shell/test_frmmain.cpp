// The main window: log-in, the lock after five wrong codes, level rules, log-out and the version label.
#include "Ambiente.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "shell/StatoLogin.h"
#include "platform/clock/Clock.h"
#include "platform/profile/Profile.h"
#include "platform/system/System.h"
#include "registry/StatoRegistro.h"
#include "shell/Agganci.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMain.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "support/Schermate.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

// Drives the main window with queued dialog answers and checks its labels, menu entries, shared
// log-in state and the operation log. The fixture stores five operators whose code, level and
// enabled flag choose each scenario; Apri shows the window, which asks for a code as it opens, and
// Accedi asks again through the menu. An answer has to be queued before the action that opens its
// dialog. Log-in, session, operator and hook state live outside the window, so tests set or read
// them through their accessors, and some put them back by hand.
class MainWindow : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        Crea_ParamOper();
        // The arguments are number, name, code, level and enabled flag. Anna, Bruno and Carla can
        // log in, at levels 1, 3 and 6.
        AggiungiOperatore(1, "Anna", "111111", 1, true);
        AggiungiOperatore(2, "Bruno", "333333", 3, true);
        AggiungiOperatore(3, "Carla", "666666", 6, true);
        // Dario has a level other than zero, so his flag alone is the reason to refuse him; Elsa
        // is enabled, so with her it is level 0.
        AggiungiOperatore(4, "Dario", "444444", 4, false);
        AggiungiOperatore(5, "Elsa", "000000", 0, true);
    }
    // Shows the main window and answers its first code request.
    FrmMain* Apri(const QString& codice)
    {
        // An empty code presses Cmdexit instead of cmdOK, so Apri("") gives an open window with
        // nobody logged in. The answer is queued first because showing the window already leads to
        // the request.
        Accoda_Testo("FrmAcces", codice, codice.isEmpty() ? "Cmdexit" : "cmdOK");
        auto* m = static_cast<FrmMain*>(Mostra_Form("FrmMain"));
        Elabora();
        return m;
    }
    // Unlike Apri it runs no events afterwards: callers read the outcome at once, so the request
    // must be over when trigger() returns.
    void Accedi(FrmMain* m, const QString& codice)
    {
        Accoda_Testo("FrmAcces", codice, codice.isEmpty() ? "Cmdexit" : "cmdOK");
        m->MnuAccedi->trigger();
    }
    // The message line, where the tests read the outcome of a log-in, a log-out or a refusal.
    static QString Stato(FrmMain* m) { return m->PMessaggi->text(); }
};

// Anna's level 1 is the widest one tested: configuration and closing are both open to her.
TEST_F(MainWindow, AcceptedCodeLogsInWithTheLevelAndItsMenus)
{
    FrmMain* m = Apri("111111");
    // The whole list is compared, so a second dialog of another kind would fail here too.
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmAcces"});
    EXPECT_EQ(Stato(m), Leggi_Dizionario(17));
    EXPECT_EQ(m->lblLivello->text(), "1");
    EXPECT_TRUE(m->chkAbilitato->isChecked());
    EXPECT_TRUE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_FALSE(m->MnuAccedi->isEnabled());
    EXPECT_TRUE(m->MnuEsci->isEnabled() && m->MnuChiudi->isEnabled() && m->MnuConfig->isEnabled());
    EXPECT_EQ(objParamOper().strNome, "Anna");
    EXPECT_EQ(m->LblLevelOp->text(), "Anna") << "who logged in shows at once";
    // The first number tells the operation and the third the operator: here 7 for a log-in by
    // operator 1, while Bruno's log-out further down gives 8 and 2.
    EXPECT_EQ(RigheLog(), QStringList{"7/1/1///"});
    // The default of -1 is no operator's level, so a missing key cannot pass for a written one.
    EXPECT_EQ(platform::profile::getInt(folder.settingsFile(), "setup", "Livello", -1), 1);
    EXPECT_EQ(m->windowTitle(), "TRAVINEL") << "the program's name, not the log-in's caption";
    EXPECT_EQ(m->MnuAzioni->title(), Leggi_Dizionario(6).toUpper());
    EXPECT_EQ(m->MnuClienti->text(), Leggi_Dizionario(11));
    // Its two dates read alike, each captioned as what it is: today's, and the program file's with its time.
    EXPECT_EQ(m->Label5->text(), Leggi_Dizionario(45));
    EXPECT_EQ(m->Label7->text(), Leggi_Dizionario(136));
    EXPECT_NE(m->Label5->text().trimmed(), m->Label7->text().trimmed());
    EXPECT_EQ(m->LblDataAt->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    // The program file's time changes with every build, so its shape is checked and not its value.
    EXPECT_TRUE(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(m->Label8->text()).hasMatch())
        << m->Label8->text().toStdString();
}

// Apri gives the first wrong code, the loop the next three and a last Accedi the fifth, which
// locks.
TEST_F(MainWindow, FiveWrongCodesLockTheWindowForAMinute)
{
    FrmMain* m = Apri("999991");
    EXPECT_EQ(Stato(m), Leggi_Dizionario(22) + "1");
    // Sends 999992 to 999994. The count shown follows n, and the window is still open to a new try
    // after the fourth.
    for (int n = 2; n <= 4; ++n) {
        Accedi(m, QStringLiteral("99999%1").arg(n));
        EXPECT_EQ(Stato(m), Leggi_Dizionario(22) + QString::number(n));
        EXPECT_FALSE(m->MnuEsci->isEnabled());
    }
    // The minute runs on the virtual clock, so a busy machine cannot stretch a wait past it.
    platform::clock::setVirtual(true);
    // The destructor puts the real clock back also when one of the ASSERT lines below leaves the
    // test early; otherwise later tests would run on virtual time.
    struct Reale {
        ~Reale() { platform::clock::setVirtual(false); }
    } reale;
    // Taken before the fifth code, so that the end of the lock shown can be measured from it.
    const QTime prima = QTime::currentTime();
    Accedi(m, "999995");
    // Why nothing answers, and until when.
    const QString blocco = Leggi_Dizionario(22) + "5 - " + Leggi_Dizionario(testiShell::kBloccoAccesso) + " ";
    ASSERT_TRUE(Stato(m).startsWith(blocco)) << Stato(m).toStdString();
    // What follows the fixed text is the time the lock ends.
    const QTime fine = QTime::fromString(Stato(m).mid(blocco.size()), "hh:mm:ss");
    ASSERT_TRUE(fine.isValid()) << Stato(m).toStdString();
    // The minute is scaled like the window's own timer. At scale 1 a lock begun at 10:00:00 should
    // show 10:01:00; two seconds either way allow for whole-second display and the time spent in
    // between.
    EXPECT_LE(qAbs(prima.addMSecs(platform::clock::scaledMs(60000)).secsTo(fine)), 2);
    EXPECT_FALSE(m->isEnabled());
    EXPECT_TRUE(m->Timer1->isActive());
    // The counter holds the number of the next attempt: 1 when none has failed, so 6 after five
    // wrong codes.
    EXPECT_EQ(Login().intTentativi, 6);
    // The two waits bracket the end: still locked at 59.5 seconds, open at 60.5.
    Attendi_Secondi(59.5);
    EXPECT_FALSE(m->isEnabled()) << "the lock lasts a whole minute";
    Attendi_Secondi(1);
    EXPECT_TRUE(m->isEnabled());
    EXPECT_FALSE(m->Timer1->isActive());
    EXPECT_EQ(Stato(m), Leggi_Dizionario(17));
    // Nobody is logged in: only the log-in is offered.
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_TRUE(m->MnuAzioni->menuAction()->isEnabled());
    EXPECT_TRUE(m->MnuAccedi->isEnabled());
    EXPECT_FALSE(m->MnuEsci->isEnabled());
    // The sixth wrong code shows 1 and not 6, so the end of the lock has started the count afresh.
    Accedi(m, "999999");
    EXPECT_EQ(Stato(m), Leggi_Dizionario(22) + "1");
    // Neither the six wrong codes nor the lock leave a row in the operation log.
    EXPECT_TRUE(RigheLog().isEmpty());
}

// Four wrong codes, an exit from the dialog and one more wrong code must lock. Had the exit reset
// the count, the last message would show 1 and the window would stay enabled.
TEST_F(MainWindow, LeavingTheDialogDoesNotResetTheCount)
{
    FrmMain* m = Apri("");
    EXPECT_EQ(Stato(m), Leggi_Dizionario(17));
    EXPECT_TRUE(m->MnuAzioni->menuAction()->isEnabled());
    EXPECT_FALSE(m->MnuEsci->isEnabled());
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    for (int n = 1; n <= 4; ++n) Accedi(m, "12345" + QString::number(n));
    Accedi(m, "");
    Accedi(m, "123459");
    // The comparison stops at the separator because the rest of the line carries the end time,
    // which differs at each run.
    EXPECT_TRUE(Stato(m).startsWith(Leggi_Dizionario(22) + "5 - ")) << Stato(m).toStdString();
    EXPECT_FALSE(m->isEnabled());
}

// Three wrong codes come before Bruno's good one, so the next wrong code would show 4 if the
// log-in had not reset the count.
TEST_F(MainWindow, AcceptedCodeAfterWrongOnesResetsTheCount)
{
    FrmMain* m = Apri("000001");
    Accedi(m, "000002");
    Accedi(m, "000003");
    Accedi(m, "333333");
    EXPECT_EQ(Login().intTentativi, 1);
    // The log-out comes first because the log-in entry is disabled while an operator is logged in.
    m->MnuEsci_Click();
    Accedi(m, "000004");
    EXPECT_EQ(Stato(m), Leggi_Dizionario(22) + "1");
    EXPECT_TRUE(m->chkAbilitato->isChecked()) << "the last operator found was enabled";
}

// Each code is tried twice, once at the opening and once from the menu, so an attempt counted by
// mistake would move the counter.
TEST_F(MainWindow, DisabledOrLevelZeroOperatorIsRefusedWithoutCounting)
{
    for (const char* codice : {"444444", "000000"}) {
        // The log-in state outlives the window, so each pass puts it back to its start before
        // opening a new one.
        Login_Avvio();
        NuovoImpianto_Azzera();
        FrmMain* m = Apri(QLatin1String(codice));
        // The counter is a running total that already includes the refusal at the opening; the
        // difference isolates the four beeps of the second one.
        const int beep = platform::sys::beepCount();
        Accedi(m, QLatin1String(codice));
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        EXPECT_EQ(Stato(m), Leggi_Dizionario(159));
        EXPECT_FALSE(m->chkAbilitato->isChecked());
        EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
        // Still 1 after two refusals: a known code that may not enter is not a wrong code, and
        // does not lead to the lock.
        EXPECT_EQ(Login().intTentativi, 1);
        EXPECT_EQ(objParamOper().intNumOper, 0) << "the object is not filled";
        Chiudi_Finestre();
        Elabora();
    }
}

namespace {
// Whether the window of an archive entry is in this build: the entry is disabled otherwise.
bool Costruita(const QAction* a) { return Finestra_Registrata(Finestra_Archivio(a->objectName())); }
}  // namespace

// An entry must be enabled exactly when its window is registered, both after the log-in and when
// the main window is loaded again with Anna still logged in.
TEST_F(MainWindow, EntriesWhoseWindowIsNotBuiltStayDisabled)
{
    FrmMain* m = Apri("111111");
    for (QAction* a : {m->MnuClienti, m->MnuOperatori, m->MnuConfig, m->MnuSistema, m->MnuImpianti, m->MnuAllarmi})
        EXPECT_EQ(a->isEnabled(), Costruita(a)) << a->objectName().toStdString();
    Cambia_Form(m, "FrmMain");  // loaded again, logged in
    Elabora();
    // The switch loads a new main window, so the checks go on with the active one and leave the
    // old pointer alone.
    auto* n = static_cast<FrmMain*>(Finestra_Attiva());
    for (QAction* a : {n->MnuSistema, n->MnuAllarmi}) EXPECT_EQ(a->isEnabled(), Costruita(a));
    // Asserted outright, so the comparisons above cannot pass with all the entries simply switched
    // off.
    EXPECT_TRUE(n->MnuClienti->isEnabled());
}

// A lower level number gives more rights. Level 6 keeps only the alarms among the entries checked,
// level 3 opens the others except the configuration, and level 1 has that too.
TEST_F(MainWindow, LevelRules)
{
    FrmMain* m = Apri("666666");
    for (QAction* a : {m->MnuConfig, m->MnuClienti, m->MnuSistema, m->MnuImpianti, m->MnuOperatori, m->MnuChiudi})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(m->MnuAllarmi->isEnabled(), Costruita(m->MnuAllarmi));
    m->MnuChiudi_Click();  // refused by the handler too
    EXPECT_EQ(terminazioni, 0);
    // Called directly to log Carla out, so that Bruno can log in on the same window.
    m->MnuEsci_Click();
    EXPECT_FALSE(m->MnuChiudi->isEnabled()) << "stays disabled until an operator below 6 logs in";
    Accedi(m, "333333");
    EXPECT_FALSE(m->MnuConfig->isEnabled());
    for (QAction* a : {m->MnuClienti, m->MnuSistema, m->MnuImpianti, m->MnuOperatori, m->MnuAllarmi})
        EXPECT_EQ(a->isEnabled(), Costruita(a)) << a->objectName().toStdString();
    EXPECT_TRUE(m->MnuChiudi->isEnabled());
}

// The code dialog and the code check are the operators'; without them nobody logs in, and the log says why.
TEST_F(MainWindow, WithoutTheOperatorsLogInNoCodeIsAskedOrAccepted)
{
    // A copy, not a reference: the hooks are cleared next and this is what restores them. The
    // check that both are set comes before the clearing, so a failure there leaves them in place.
    const AgganciShell installati = Agganci_Shell();
    ASSERT_TRUE(installati.chiediCodice && installati.verificaCodice) << "the operators install them when they load";
    Agganci_Shell().chiediCodice = nullptr;
    Agganci_Shell().verificaCodice = nullptr;
    // Apri is not used because it would queue an answer for a dialog that must not appear.
    auto* m = static_cast<FrmMain*>(Mostra_Form("FrmMain"));
    Elabora();
    // The hooks are shared by the tests of this program, so they go back before any expectation is
    // checked.
    Agganci_Shell() = installati;
    EXPECT_FALSE(Login().booOperatoreAttivo);
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_EQ(Stato(m), Leggi_Dizionario(17));
    EXPECT_TRUE(LogErrori().contains("Agganci.Chiedi_CodiceOperatore"));
}

// Each state is first set to the opposite of what the log-out must leave: the bus line goes from 2
// back to 0, busy and new installation to false, the installer flag to true.
TEST_F(MainWindow, LogOutResetsTheStateButKeepsTheOperatorObject)
{
    FrmMain* m = Apri("333333");
    Imposta_LineaBus("2");
    Sessione_Scrittura().booOccupato = true;
    Operatori().booInstallatore = false;
    NuovoImpianto_Inizia();
    m->MnuEsci_Click();
    EXPECT_EQ(Stato(m), Leggi_Dizionario(19));
    EXPECT_EQ(m->LblLevelOp->text(), "TRAVINEL");
    EXPECT_EQ(m->lblLivello->text(), "0");
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_TRUE(m->MnuAccedi->isEnabled());
    EXPECT_FALSE(m->MnuEsci->isEnabled());
    EXPECT_TRUE(Login().booLogout && Login().booRichiediLogin && Operatori().booInstallatore);
    // What the operators and the registry reset at a log-out is theirs, and is reset.
    EXPECT_TRUE(Operatori().strCodiceLogin.isEmpty());
    EXPECT_FALSE(NuovoImpianto().booNuovoImp);
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(LineaBus(), "0");
    // The window already shows level 0, yet the object still holds Bruno, number 2 and level 3.
    // Code that needs to know whether someone is logged in cannot go by this object.
    EXPECT_EQ(objParamOper().intNumOper, 2);
    EXPECT_EQ(objParamOper().intLivello, 3);
    EXPECT_EQ(RigheLog(), (QStringList{"7/1/2///", "8/1/2///"}));
    // The archive handlers refuse while nobody is logged in.
    m->MnuArchivi->menuAction()->setEnabled(true);
    // The menu has just been enabled by hand, so the refusal cannot come from its disabled state
    // and must come from the handler.
    m->MnuAllarmi->trigger();
    EXPECT_EQ(Finestra_Attiva(), m);
}

// An open session blocks the log-out: four beeps, a message naming the other side, and the
// operator stays logged in.
TEST_F(MainWindow, LogOutIsRefusedWhileASessionIsOpen)
{
    FrmMain* m = Apri("111111");
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = "00000012";
    Sessione_Scrittura().strNomeClienteConn = "Rossi";
    const int beep = platform::sys::beepCount();
    ASSERT_TRUE(Premi_Controllo(m, "MnuEsci"));
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    // Why, in one sentence, with whom the session is; without a customer name, the installation.
    EXPECT_EQ(Stato(m), Leggi_Dizionario(123).trimmed().arg("Rossi"));
    Sessione_Scrittura().strNomeClienteConn.clear();
    ASSERT_TRUE(Premi_Controllo(m, "MnuEsci"));
    // With the name empty, the installation code takes its place in the same sentence.
    EXPECT_EQ(Stato(m), Leggi_Dizionario(123).trimmed().arg("00000012"));
    Sessione_Scrittura().strNomeClienteConn = "Rossi";
    EXPECT_FALSE(Login().booLogout);
    EXPECT_EQ(m->lblLivello->text(), "1");
    QTest::mouseClick(m->PctConn, Qt::LeftButton);
    EXPECT_EQ(Stato(m), Leggi_Dizionario(216).trimmed() + " Rossi");
    // Only the flag is cleared and the name stays, so the message must follow booInLinea and not
    // what is left in the name.
    Sessione_Scrittura().booInLinea = false;
    QTest::mouseClick(m->PctConn, Qt::LeftButton);
    EXPECT_EQ(Stato(m), Leggi_Dizionario(217));
}

TEST_F(MainWindow, ComingBackLoggedInShowsTheOperator)
{
    FrmMain* m = Apri("111111");
    Cambia_Form(m, "FrmMain");  // any window change loads it afresh
    Elabora();
    auto* n = static_cast<FrmMain*>(Finestra_Attiva());
    EXPECT_EQ(n->LblLevelOp->text(), "Anna");
    EXPECT_EQ(n->lblLivello->text(), "1");
    EXPECT_FALSE(n->MnuAccedi->isEnabled());
    EXPECT_EQ(Stato(n), Leggi_Dizionario(17));
    // The list covers the whole test, so the one entry is the request answered by Apri.
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1) << "no second code request";
    const int beep = platform::sys::beepCount();
    QTest::mouseClick(n->Image1, Qt::LeftButton);
    EXPECT_EQ(platform::sys::beepCount() - beep, 1);
}

TEST_F(MainWindow, VersionLabel)
{
    const std::pair<const char*, const char*> casi[] = {
        {"3.20.0.0", "V 3.20"}, {"3.20.0.1", "V 3.20 a"}, {"3.2.0.2", "V 3.2 b"}, {"1.0.0", "V 1.0"},
        {"1.0.3", "V 1.0 c"}, {"", ""}, {"x", ""},
    };
    for (const auto& [v, atteso] : casi) EXPECT_EQ(Etichetta_Versione(QLatin1String(v)), QLatin1String(atteso)) << v;
}

// The title bar's close box ends nothing, logged out or in: only ACTIONS > Close ends the program.
TEST_F(MainWindow, TheCloseBoxEndsNothing)
{
    FrmMain* m = Apri("");
    // The native window is used below, so the test stops here if showing the form did not create
    // it.
    ASSERT_TRUE(m && m->windowHandle());
    // The empty code leaves the window logged out for the first pass; the second logs Anna in and
    // repeats the same close request.
    for (const QString& codice : {QString(), QString("111111")}) {
        if (!codice.isEmpty()) Accedi(m, codice);
        m->windowHandle()->close();  // what the window manager's close request does
        Elabora();
        EXPECT_EQ(terminazioni, 0) << codice.toStdString();
        EXPECT_EQ(Finestra_Attiva(), m);
        EXPECT_TRUE(m->isVisible());
        // The placeholder in the message is filled with the menu's title and the entry's text,
        // taken from the same dictionary numbers as the menu, so the hint matches in each
        // language.
        EXPECT_EQ(m->PMessaggi->text(), Leggi_Dizionario(146).trimmed().arg(Leggi_Dizionario(6).trimmed().toUpper() + " > " +
                                                                            Leggi_Dizionario(9).trimmed()))
            << "it names the way out";
        testsupport::Schermata(m, "main-chiusura");
    }
    // The refused close request has not logged Anna out either.
    EXPECT_EQ(m->lblLivello->text(), "1");
    m->MnuChiudi->trigger();
    EXPECT_EQ(terminazioni, 1) << "the exit command still ends it";
    // The end leaves the log's file the whole log, with the exit's entry, in the rollback journal's header.
    EXPECT_FALSE(QFile::exists(Percorso_Dati(kDbOperaz) + "-wal"));
    QFile log(Percorso_Dati(kDbOperaz));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Bytes 18 and 19 of an SQLite file are its write and read format versions: 1 stands for the
    // rollback journal, 2 for write-ahead logging. Reading 20 bytes and taking two from offset 18
    // gives just that pair.
    EXPECT_EQ(log.read(20).mid(18, 2), QByteArray("\x01\x01", 2));
    // The exit must be the last row: operation 9, after 7 for a log-in and 8 for a log-out.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).last(), "9/1");
}
