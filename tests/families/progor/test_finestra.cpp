// The time-programming window of the wireless panels and of the Tuvio, opened from the programming menu and
// driven through its controls: the week and the switches, the job chains and their editor, the save, the
// Tuvio printout, and the upload and download with their read-back end to end through the real serial layer
// with the panel simulator. Each family's cases run in a build that has it: the window and the other's cases
// are in every build.

#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/StatiCondivisi.h"
#include "families/Famiglia.h"
#include "families/progor/FrmProgOrCatene.h"
#include "families/progor/ProgOrCatene.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using testsupport::PanelSimulator;

namespace {

// These codes are the first byte of a request. A Pask moves its whole programme under the two week
// codes, in numbered pieces; the job codes are used for the chains of a Tuvio, one chain per
// request.
constexpr int kUpWeek = 144, kDnWeek = 145, kUpJob = 146, kDnJob = 147;
// The same installation appears as the number 42 in the registry tables and as this eight-digit
// text in paths, selection and session, so the two forms must change together.
const QString kCodice = QStringLiteral("00000042");

// Trimmed because the windows join these words with others. Where a message box shows a dictionary
// entry on its own, the tests compare it with the untrimmed Leggi_Dizionario.
QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body,
// ahead of Impianto, which needs the model to be known.
#define RICHIEDE(modello, famiglia)                                                                                \
    if (!Modello_Conosciuto(QStringLiteral(modello))) GTEST_SKIP() << "a build without the " famiglia " family has no " modello

// Base fixture: one customer, one installation with its own database, and helpers that prepare the
// tables, drive the controls and read back what was stored. The line and the simulator are held
// here although only the transfer fixture creates them, so that one TearDown serves both.
class FinestraProgOrCatene : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        Prepara_Installatore();
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        // Null in the tests without a line. The simulator stops first, so that the events handled
        // next no longer meet a running panel, and it is destroyed before the line it was given by
        // reference.
        if (sim) sim->stop();
        Elabora();
        sim.reset();
        linea.reset();
        AmbienteApp::TearDown();
        Azzera_Stati();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // Registers installation 42, prepares its database and selects it; the window is opened
    // afterwards and works on that selection. The ASSERT macros end this helper alone, not the
    // calling test.
    void Impianto(const QString& modello)
    {
        QVariantMap v;
        // The installation's access code goes into the registry enciphered, with the installation
        // number as part of the input.
        v["CodInstalla"] = *Cifra_CodiceAccesso(QStringLiteral("123456"), QStringLiteral("42"), QStringLiteral("CodInstalla"));
        AggiungiImpianto(42, modello, 7, v);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), modello));
        ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
    }
    // Writes straight into the installation's database, behind the window's back. Tests use it
    // before opening the window to set the starting state, and later to make the store fail.
    void esegui(const QString& sql, const QVariantList& p = {})
    {
        platform::db::Database db(Percorso_Impianto(kCodice));
        db.execute(sql, p);
    }
    // The empty columns of a table's rows set to 0, as the store wants every number of an output.
    void senza_vuoti(const QString& tabella)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text.
        // The column list is read in full before the first UPDATE runs.
        platform::db::Database db(Percorso_Impianto(kCodice));
        QStringList colonne;
        for (auto rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(tabella)); !rs.eof(); rs.moveNext())
            colonne << rs.field("name").toString();
        for (const QString& c : colonne)
            db.execute(QStringLiteral("UPDATE %1 SET \"%2\" = 0 WHERE \"%2\" IS NULL").arg(tabella, c));
    }
    // `n` areas named "Area k".
    void Aree(int n)
    {
        // The limit is Max_Settori alone: the rows of Settori beyond n get a name too, so a list
        // that ignored the limit would show them.
        esegui("UPDATE Centrale SET Max_Settori = ?", {n});
        esegui("UPDATE Settori SET Nomina = 'Area ' || Num_Settore");
    }
    // The central unit's outputs in place of the template's: index, type, the program slot holding 13, code.
    struct Uscita {
        int indice, tipo, slot;
        const char* codice;
    };
    // Replaces every output of serial 0 and the node that carries them, so the lists under test
    // hold exactly the rows given here.
    void UsciteCentrale(std::initializer_list<Uscita> uscite)
    {
        esegui("DELETE FROM Uscite WHERE Seriale = 0");
        esegui("DELETE FROM Nodo_IO WHERE Seriale = 0");
        esegui("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, OutNum) VALUES (0, 0, 0, 1, 0, 4)");
        // The slot picks the column, padded to two digits: slot 3 writes 13 into OutProgMany03,
        // slot 17 into OutProgMany17. The other columns stay NULL until senza_vuoti sets them to
        // 0.
        for (const Uscita& u : uscite)
            esegui(QStringLiteral("INSERT INTO Uscite (Seriale, Nodo, DevSlot, DevClass, DevType, OutType, OutIndex, OutCode, "
                                  "OutProgMany%1) VALUES (0, 0, 0, 1, 0, ?, ?, ?, 13)").arg(u.slot, 2, 10, QLatin1Char('0')),
                   {u.tipo, u.indice, QString::fromLatin1(u.codice)});
        senza_vuoti("Uscite");
    }
    // Opened read-only, so that a check cannot change what it checks. The result is always
    // compared as text.
    QString valore(const QString& sql)
    {
        platform::db::Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql).toString();
    }
    // One job as task/parameter/hour/minute without padding: task 2 with parameter 4 at 07:30
    // reads "2/4/7/30". Chains count from 0 and jobs from 1, as in the table.
    QString job(int catena, int j)
    {
        return valore(QStringLiteral("SELECT JobTask || '/' || JobParam1 || '/' || JobHour || '/' || JobMinute FROM ChainJob "
                                     "WHERE JobChain = %1 AND JobIdn = %2").arg(catena).arg(j));
    }
    // Counts the log rows of one action on one object, so a test can see that a failure added
    // none. The tests find action 74 after a save, 240 after an upload and 241 after a download,
    // with object 629.
    static int LogOperazioni(int azione, int oggetto)
    {
        return int(RigheOperaz({"Parametro", "Operazione"}).count(QStringLiteral("%1/%2").arg(azione).arg(oggetto)));
    }
    // The inner SELECT fixes the order of the days, since group_concat follows the order its rows
    // arrive in. The result is seven values from day 1 to day 7, such as "0,1,0,0,0,0,5".
    QString settimana() { return valore("SELECT group_concat(DayType) FROM (SELECT DayType FROM WeekJob ORDER BY DayIdn)"); }
    // The window as the programming menu opens it, from the window shown before.
    FrmProgOrCatene* apri(const QString& da)
    {
        // The window is reached the way an operator does, through a programming window and its
        // menu entry, so the menu itself is tested too. Events are processed after each step
        // because the next one asks for the active window.
        Cambia_Form(Finestra_Attiva(), da);
        Elabora();
        QWidget* prima = Finestra_Attiva();
        // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
        // function that returns one. The null checks below let it run on to the end.
        EXPECT_TRUE(prima);
        QAction* voce = prima ? Voce(prima, QStringLiteral("MnuProg_9")) : nullptr;
        EXPECT_TRUE(voce && voce->isEnabled());
        if (voce) voce->trigger();
        Elabora();
        // Null when another window is in front, which is why callers assert the result before
        // using it.
        return qobject_cast<FrmProgOrCatene*>(Finestra_Attiva());
    }
    // A cell without an item counts as empty, so an empty row of the four-column job grid reads
    // "|||".
    static QString riga(QTableWidget* g, int r)
    {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k) c << (g->item(r, k) ? g->item(r, k)->text() : QString());
        return c.join(QLatin1Char('|'));
    }
    // A real click on the viewport, so the grid's own signals reach the window. The row must have
    // an item in column 0, and the grid must be on the page in front.
    static void clicRiga(QTableWidget* g, int r)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 0)).center());
    }
    // Qt emits activated only when a user chooses an entry, not on setCurrentIndex. It is emitted
    // by hand so that handlers tied to a user's choice run as well.
    static void scegli(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // A job chosen in the job tab: its chain button and its grid row.
    static void scegliJob(FrmProgOrCatene* f, int catena, int j)
    {
        // The page comes first, because the grid can take a mouse click only once it is shown. The
        // chain then fills the grid, and job j sits in row j - 1.
        f->SSTab1->setCurrentIndex(1);
        f->OptChain[size_t(catena)]->click();
        clicRiga(f->GridJob, j - 1);
    }

    // Declared before the simulator, so that even without TearDown the members would be destroyed
    // in the right order: the simulator first, then the line it refers to.
    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
};

// Four areas of six, three chains and two outputs of four: the lists are checked against data that
// holds more than a Pask may show.
TEST_F(FinestraProgOrCatene, PaskShowsThreeChainsTheSwitchesAndItsListsAndNoPrintout)
{
    RICHIEDE("Pask", "wireless");
    Impianto(QStringLiteral("Pask"));
    esegui("UPDATE Centrale SET ProgOrario = 1, Preavviso = 10");
    Aree(6);
    esegui("UPDATE Settori SET Nomina = '' WHERE Num_Settore = 2");
    // Central-unit outputs: of type 2 with program 13 among the first 17 slots only.
    UsciteCentrale({{1, 2, 3, "OUT1"}, {2, 1, 3, "OUT2"}, {3, 2, 18, "OUT3"}, {4, 2, 17, "OUT4"}});
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(629).toUpper());
    EXPECT_TRUE(Voce(f, QStringLiteral("MnuProg_9"))->isChecked());
    Voce(f, QStringLiteral("MnuProg_9"))->trigger();
    Elabora();
    EXPECT_EQ(Finestra_Attiva(), f) << "its own entry does nothing";
    EXPECT_FALSE(f->MnuStampa->menuAction()->isVisible());
    // isHidden asks for the button's own flag. isVisible would also be false for a button whose
    // tab page is not in front.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(!f->OptChain[size_t(i)]->isHidden(), i < 3) << i;
    EXPECT_EQ(f->TxtTipologia[2]->text(), T(1057));
    EXPECT_FALSE(f->TxtTipologia[0]->isEnabled());
    EXPECT_TRUE(f->boxTask->isVisibleTo(f));
    EXPECT_TRUE(f->ChkTaskEnable->isChecked());
    EXPECT_TRUE(f->ChkPreavvisoEnable->isChecked());
    EXPECT_EQ(f->CmbPreavvisoTime->currentText(), "10");
    // One entry for each chain of the model.
    EXPECT_EQ(f->cbxWeekDay[6]->count(), 3);
    EXPECT_EQ(f->CmbJobTask->itemText(3), T(720) + " " + T(613));
    EXPECT_EQ(f->CmbJobHour->itemText(7), "07");
    EXPECT_EQ(f->CmbJobMinute->count(), 60);
    // OUT2 falls out for its type 1 and OUT3 for slot 18, one past the limit. OUT4 in slot 17 is
    // the last slot that still counts.
    ASSERT_EQ(f->CmbJobOutDesc->count(), 2);
    EXPECT_EQ(f->CmbJobOutDesc->itemText(0), "OUT1");
    EXPECT_EQ(f->CmbJobOutDesc->itemText(1), "OUT4");
    // All areas and the first four of six, the unnamed one by its number.
    ASSERT_EQ(f->CmbJobArea->count(), 5);
    EXPECT_EQ(f->CmbJobArea->itemText(1), "Area 1");
    EXPECT_EQ(f->CmbJobArea->itemText(2), T(326) + " 2");
    EXPECT_TRUE(f->CmdSalva->isEnabled());
}

// Both windows of the frame: the icon and the Transfer menu follow the session at every activation.
TEST_F(FinestraProgOrCatene, TheTransferMenuFollowsTheSessionOfThisInstallation)
{
    RICHIEDE("Pask", "wireless");
    Impianto(QStringLiteral("Pask"));
    // The same three session states are run on two windows that share the base
    // FinestraProgrammazione, which holds the Transfer menu.
    for (const char* nome : {"FrmProgOrCatene", "FrmSicurezzaPask"}) {
        SCOPED_TRACE(nome);
        Sessione_Scrittura().booInLinea = true;
        Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000099");
        FrmProgOrCatene* orario = apri(QStringLiteral("FrmSicurezzaPask"));
        ASSERT_TRUE(orario);
        QWidget* f = orario;
        // The second window is reached from the first through its menu entry, while the session
        // still belongs to the other installation.
        if (QLatin1String(nome) == QLatin1String("FrmSicurezzaPask")) {
            Voce(orario, QStringLiteral("MnuProg_5"))->trigger();
            Elabora();
            f = Finestra_Attiva();
        }
        ASSERT_EQ(f->objectName(), QLatin1String(nome));
        auto* finestra = qobject_cast<FinestraProgrammazione*>(f);
        ASSERT_TRUE(finestra);
        EXPECT_FALSE(finestra->MnuTrasferimento->menuAction()->isEnabled()) << "the session of another installation";
        Sessione_Scrittura().strCodiceImpConn = kCodice;
        // The session changes with the window already in front, so no activation arrives by
        // itself; calling the handler makes the window look at the session again.
        finestra->Form_Activate();
        EXPECT_TRUE(finestra->MnuTrasferimento->menuAction()->isEnabled());
        Sessione_Scrittura().booInLinea = false;
        finestra->Form_Activate();
        EXPECT_FALSE(finestra->MnuTrasferimento->menuAction()->isEnabled()) << "the session ended";
    }
}

// Covers the week page from the stored values to the controls and back, then the saves that must
// store nothing or leave no log entry.
TEST_F(FinestraProgOrCatene, PaskWeekAndSwitchesAreEditedAndSavedWhole)
{
    RICHIEDE("Pask", "wireless");
    Impianto(QStringLiteral("Pask"));
    esegui("UPDATE WeekJob SET DayType = 1 WHERE DayIdn = 2");
    // A Pask has chains 0 to 2, so 5 is a value no entry of the weekday's list can show.
    esegui("UPDATE WeekJob SET DayType = 5 WHERE DayIdn = 7");
    esegui("UPDATE Centrale SET ProgOrario = 0, Preavviso = 0");
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cbxWeekDay[1]->currentText(), T(1056));
    EXPECT_EQ(f->cbxWeekDay[6]->currentIndex(), -1) << "a chain the model lacks shows no choice";
    EXPECT_FALSE(f->CmbPreavvisoTime->isEnabled());

    scegli(f->cbxWeekDay[0], 2);
    f->ChkTaskEnable->click();
    f->ChkPreavvisoEnable->click();
    EXPECT_TRUE(f->CmbPreavvisoTime->isEnabled());
    // Ticking the box enables the minutes but chooses none; the stored 0 is not among the entries.
    EXPECT_EQ(f->CmbPreavvisoTime->currentIndex(), -1);
    scegli(f->CmbPreavvisoTime, 2);
    EXPECT_EQ(settimana(), "0,1,0,0,0,0,5") << "nothing is written before the save";
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    // The save writes the whole week as the page holds it. Day 7 had no choice, so its stored 5
    // becomes -1, while the untouched day 2 keeps its 1.
    EXPECT_EQ(settimana(), "2,1,0,0,0,0,-1");
    EXPECT_EQ(valore("SELECT ProgOrario || '/' || Preavviso FROM Centrale"), "1/20");
    EXPECT_EQ(LogOperazioni(74, 629), 1);

    // A pre-warning ticked without minutes saves as none; the box unticked saves as none.
    f->ChkPreavvisoEnable->click();
    // Unticked and ticked again, the box has lost the 20 minutes chosen before, so the save below
    // stores 0.
    f->ChkPreavvisoEnable->click();
    f->CmdSalva->click();
    EXPECT_EQ(valore("SELECT Preavviso FROM Centrale"), "0");

    // A write that fails says so and logs no save.
    esegui("DROP TABLE ChainJob");
    // The save writes the job chains along with the week, so the missing ChainJob table is enough
    // to make it fail.
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(1026));
    // Still the two saves that succeeded; the failed one added nothing.
    EXPECT_EQ(LogOperazioni(74, 629), 2);

    // Above level 3 the window edits but does not save.
    objParamOper().intLivello = 4;
    // Opened again, because the operator's level changed after the first window was built.
    f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
}

TEST_F(FinestraProgOrCatene, PaskJobsShowTheirAreaOrOutputAndTheEditorConfirmsAndClears)
{
    RICHIEDE("Pask", "wireless");
    Impianto(QStringLiteral("Pask"));
    Aree(4);
    UsciteCentrale({{3, 2, 1, "Sirena"}});
    // The area parameter is a bit mask: 4 is bit 2, hence Area 3, and 15 has the bits of all four
    // areas, shown as the entry for all. JobParam2 is given a 9, which no control edits, to see
    // that a save keeps it.
    esegui("UPDATE ChainJob SET JobTask = 2, JobParam1 = 4, JobHour = 7, JobMinute = 30, JobParam2 = 9 WHERE JobChain = 1 AND JobIdn = 2");
    esegui("UPDATE ChainJob SET JobTask = 1, JobParam1 = 15, JobHour = 22, JobMinute = 5 WHERE JobChain = 1 AND JobIdn = 3");
    esegui("UPDATE ChainJob SET JobTask = 5, JobParam1 = 1, JobHour = 9, JobMinute = 0 WHERE JobChain = 1 AND JobIdn = 4");
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(intPagina(), 2);
    // The page opens without a chain chosen, and the grid must not show the jobs of any chain yet.
    EXPECT_EQ(riga(f->GridJob, 0), "|||") << "no chain chosen: empty rows";
    f->OptChain[1]->click();
    ASSERT_EQ(f->GridJob->rowCount(), 8);
    const QString taskAree2 = T(720) + " " + T(326);
    EXPECT_EQ(riga(f->GridJob, 0), "1|||");
    EXPECT_EQ(riga(f->GridJob, 1), "2|07.30|" + taskAree2 + "|Area 3");
    EXPECT_EQ(riga(f->GridJob, 2), "3|22.05|" + T(118) + " " + T(326) + "|" + Leggi_Dizionario(171));
    EXPECT_EQ(riga(f->GridJob, 3), "4|09.00||") << "an unknown task shows its time alone";

    clicRiga(f->GridJob, 1);
    EXPECT_TRUE(f->BoxJob->isVisibleTo(f));
    // Entry 0 of the list stands for all areas, so Area 3 is entry 3.
    EXPECT_EQ(f->CmbJobArea->currentIndex(), 3);
    EXPECT_EQ(f->CmbJobHour->currentText(), "07");
    EXPECT_FALSE(f->CmbJobOutDesc->isVisibleTo(f));
    // To an output task: the output list shows and must be chosen before a confirm changes anything.
    scegli(f->CmbJobTask, 3);
    EXPECT_TRUE(f->CmbJobOutDesc->isVisibleTo(f));
    EXPECT_FALSE(f->CmbJobArea->isVisibleTo(f));
    // The first button confirms and the second clears. With no output chosen this confirm is
    // ignored, and the row keeps its old task and area.
    f->CmdJobConfirm[0]->click();
    EXPECT_EQ(riga(f->GridJob, 1), "2|07.30|" + taskAree2 + "|Area 3");
    scegli(f->CmbJobOutDesc, 0);
    scegli(f->CmbJobMinute, 45);
    f->CmdJobConfirm[0]->click();
    EXPECT_EQ(riga(f->GridJob, 1), "2|07.45|" + T(720) + " " + T(613) + "|" + T(581)) << "the siren in the language chosen";
    // Clearing keeps the row and its number; a chain change hides the editor.
    clicRiga(f->GridJob, 2);
    f->CmdJobConfirm[1]->click();
    EXPECT_EQ(riga(f->GridJob, 2), "3|||");
    f->OptChain[0]->click();
    EXPECT_FALSE(f->BoxJob->isVisibleTo(f));
    EXPECT_EQ(f->CmbJobTask->currentIndex(), -1);
    EXPECT_EQ(job(1, 2), "2/4/7/30") << "nothing is written before the save";

    f->CmdSalva->click();
    // The task is stored as its list position plus one, so entry 3 becomes 4. The parameter is the
    // output's own index 3, not its position 0 in the list.
    EXPECT_EQ(job(1, 2), "4/3/7/45");
    EXPECT_EQ(valore("SELECT JobParam2 FROM ChainJob WHERE JobChain = 1 AND JobIdn = 2"), "9");
    // A cleared job is stored as zeros; its row stays in the table.
    EXPECT_EQ(job(1, 3), "0/0/0/0");
    // The task the window could not name goes back to the store unchanged.
    EXPECT_EQ(job(1, 4), "5/1/9/0");
}

// The window works on the installation it was opened for: an installation selected meanwhile (an alarm list
// behind it, a customer's installations) is not the one its Save writes, its stamps read or its log names.
TEST_F(FinestraProgOrCatene, SaveWritesTheInstallationTheWindowWasOpenedFor)
{
    // The rule holds for both families, so the test takes the model the build has and skips only
    // if there is neither.
    const bool pask = Modello_Conosciuto(QStringLiteral("Pask"));
    if (!pask) RICHIEDE("Tuvio", "Lirnu");
    const QString modello = QLatin1String(pask ? "Pask" : "Tuvio");
    Impianto(modello);
    FrmProgOrCatene* f = apri(QLatin1String(pask ? "FrmSicurezzaPask" : "FrmConfLirnu"));
    ASSERT_TRUE(f);
    const QString altro = QStringLiteral("00000043");
    AggiungiImpianto(43, modello, 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(altro), modello));
    // This changes the global selection while the window stays open. From here on, anything the
    // window took from the selection would go to installation 43.
    ASSERT_TRUE(Seleziona_Impianto(altro, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
    scegli(f->cbxWeekDay[0], 2);
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(settimana().section(',', 0, 0), "2");
    // Opened directly, since the fixture's helpers read installation 42 only.
    platform::db::Database db(Percorso_Impianto(altro), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT DayType FROM WeekJob WHERE DayIdn = 1").toInt(), 0) << "the installation selected since";
    const QStringList log = RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"});
    EXPECT_EQ(log.count(QStringLiteral("74/629/42")), 1) << log.join(' ').toStdString();
}

// On a Tuvio the window's menus lead to the windows of its own family.
TEST_F(FinestraProgOrCatene, TuvioMenusLeadToTheTuvioWindows)
{
    RICHIEDE("Tuvio", "Lirnu");
    Impianto(QStringLiteral("Tuvio"));
    // Each case pairs a menu entry with the name of the window it must bring to the front.
    const struct {
        const char* voce;
        const char* finestra;
    } casi[] = {{"MnuProg_5", "FrmTempCicl"}, {"MnuProg_6", "FrmConfLirnu"}, {"MnuStatoI", "FrmStatoLirnu"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        // The first time from the configuration list, then back from the window the last entry opened.
        FrmProgOrCatene* f = nullptr;
        if (QWidget* prima = Finestra_Attiva()) {
            Voce(prima, QStringLiteral("MnuProg_9"))->trigger();
            Elabora();
            f = qobject_cast<FrmProgOrCatene*>(Finestra_Attiva());
        } else {
            f = apri(QStringLiteral("FrmConfLirnu"));
        }
        ASSERT_TRUE(f);
        QAction* voce = Voce(f, QLatin1String(c.voce));
        ASSERT_TRUE(voce);
        voce->trigger();
        Elabora();
        EXPECT_EQ(Nome_FinestraAttiva(), QLatin1String(c.finestra));
    }
}

// One pass over a Tuvio's programme: shown from the store, edited, printed before the save and
// then saved, so each step checks what the one before left in the window.
TEST_F(FinestraProgOrCatene, TuvioEditsAJobChainWithAreaBoxesAndPrintsTheProgrammeAsHeld)
{
    RICHIEDE("Tuvio", "Lirnu");
    Impianto(QStringLiteral("Tuvio"));
    esegui("UPDATE WeekJob SET DayType = 3 WHERE DayIdn = 1");
    esegui("UPDATE WeekJob SET DayType = -1 WHERE DayIdn = 2");
    // Mask 5 has bits 0 and 2, so areas 1 and 3: the grid shows " 1 _ 3 _ _ _ _ _" and the third
    // box is ticked.
    esegui("UPDATE ChainJob SET JobTask = 1, JobParam1 = 5, JobHour = 6, JobMinute = 0 WHERE JobChain = 2 AND JobIdn = 1");
    FrmProgOrCatene* f = apri(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(f);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f->OptChain[size_t(i)]->isHidden());
    EXPECT_FALSE(f->boxTask->isVisibleTo(f));
    EXPECT_FALSE(f->boxPreavviso->isVisibleTo(f));
    EXPECT_TRUE(f->MnuStampa->menuAction()->isVisible());
    EXPECT_TRUE(f->MnuStampaPG->isVisible() && f->MnuStampaPG->isEnabled());
    EXPECT_FALSE(f->MnuStampaP->isVisible());
    EXPECT_EQ(f->cbxWeekDay[0]->currentText(), T(269) + " 4") << "a weekday follows a chain, named by its type";
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(259)) << "opened with no session, no panel was checked";

    scegliJob(f, 2, 1);
    EXPECT_EQ(riga(f->GridJob, 0), "1|06.00|" + T(118) + " " + T(326) + "| 1 _ 3 _ _ _ _ _");
    EXPECT_TRUE(f->BoxJobArea->isVisibleTo(f));
    EXPECT_FALSE(f->CmbJobArea->isVisibleTo(f));
    EXPECT_TRUE(f->ChkJobArea[2]->isChecked());
    // Job 2: an area task with no box ticked is the mask 0; then every box, 255.
    clicRiga(f->GridJob, 1);
    scegli(f->CmbJobTask, 1);
    // Job 2 is empty, so the boxes of job 1 edited just before must not carry over into it.
    EXPECT_FALSE(f->ChkJobArea[2]->isChecked());
    scegli(f->CmbJobHour, 23);
    scegli(f->CmbJobMinute, 59);
    f->CmdJobConfirm[0]->click();
    EXPECT_EQ(riga(f->GridJob, 1), "2|23.59|" + T(720) + " " + T(326) + "| _ _ _ _ _ _ _ _");
    clicRiga(f->GridJob, 2);
    scegli(f->CmbJobTask, 0);
    scegli(f->CmbJobHour, 8);
    scegli(f->CmbJobMinute, 15);
    // The boxes start unticked for an empty job, so one click each ticks all eight.
    for (QCheckBox* c : f->ChkJobArea) c->click();
    f->CmdJobConfirm[0]->click();
    EXPECT_EQ(riga(f->GridJob, 2).section('|', 3), " 1 2 3 4 5 6 7 8");

    // Printed before the save: the confirmed jobs show; a weekday changed and not saved does not.
    f->SSTab1->setCurrentIndex(0);
    scegli(f->cbxWeekDay[0], 0);
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // The address is set after the window was opened, so finding it in the printout shows that
        // it is read from the registry later than that.
        db.execute("UPDATE Impianti SET IndirizzoImp = 'Via Roma 1' WHERE CodiceImp = 42");
    }
    // The print entry is triggered inside the callback, and the text of the PDF it produces comes
    // back for the checks below.
    const QString testo = Testo_StampaPdf(QStringLiteral("programma.pdf"), [&] { f->MnuStampaPG->trigger(); });
    EXPECT_TRUE(testo.contains(T(629).toUpper())) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Via Roma 1"));
    // Each line is reduced to single blanks, and the blank before an underscore is dropped, so an
    // empty mask reads as eight underscores right after the task's words.
    QStringList righe;
    // The area marks are glyphs the PDF's text keeps without their blanks.
    for (const QString& r : testo.split('\n')) righe << r.simplified().replace(" _", "_");
    // Chain 4 is the stored value 3. The page already shows entry 0 for that day, so a printout
    // taken from the controls would fail here.
    EXPECT_TRUE(righe.contains(T(694) + " " + T(269) + " 4")) << testo.toStdString();
    EXPECT_TRUE(righe.contains(T(695))) << "a weekday without a valid chain prints its name alone";
    EXPECT_TRUE(righe.contains(T(368) + " " + T(269) + " 3"));
    EXPECT_TRUE(righe.contains("2 23.59 " + T(720) + " " + T(326) + "________")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("3 08.15 " + T(118) + " " + T(326) + " 12345678"));
    // The pattern also accepts a lone digit, because an empty job prints just its number.
    EXPECT_EQ(righe.filter(QRegularExpression("^[1-8]( |$)")).size(), 32) << "four chains of eight job lines";
    EXPECT_FALSE(Sessione().booOccupato);

    f->CmdSalva->click();
    // No box ticked is a valid choice and is stored as mask 0, unlike an output task without an
    // output, which is not confirmed.
    EXPECT_EQ(job(2, 2), "2/0/23/59");
    EXPECT_EQ(job(2, 3), "1/255/8/15");
    EXPECT_EQ(settimana(), "0,-1,0,0,0,0,0");
}

// ---- the transfers, on the in-process line (virtual time)

class TrasferimentiProgOrCatene : public FinestraProgOrCatene {
protected:
    // Builds the line and opens the port on it, then fills the simulated panel's memory. The
    // contents follow simple formulas, so each value expected on screen can be worked out.
    void SetUp() override
    {
        FinestraProgOrCatene::SetUp();
        Impostazioni().intTipoLinea = 0;
        linea = std::make_unique<testsupport::LineaInterna>();
        Imposta_Porta();
        ASSERT_TRUE(Porta_Aperta());
        // Pask programme of 100 bytes: four leading bytes, set just below, then groups of four
        // whose first byte is 0. It spans three pieces of at most 40 bytes.
        for (int i = 0; i < 100; ++i) blocco[i] = char(i >= 4 && (i - 4) % 4 == 0 ? 0 : i % 9);
        blocco.replace(0, 4, QByteArray::fromHex("05000101"));
        // Tuvio week: one byte for each day, the day in the low half and the chain in the high
        // half. Day 3 gives 3 + 16 * 3 = 0x33, so the fourth weekday follows the fourth chain.
        for (int d = 0; d < 7; ++d) settimana[d] = char(d + 16 * (d % 4));
        // Tuvio job records of six bytes: task 1, hour, minute, area mask and two filler bytes.
        // Chain 3, job 2 is 01 0d 02 08 ff ff, which is 13.02 on area 4; eight of them make 48
        // bytes for a chain.
        for (int c = 0; c < 4; ++c)
            for (int j = 1; j <= 8; ++j) jobs[c] += QByteArray::fromHex("01") + char(c + 10) + char(j) + char(1 << c) + QByteArray::fromHex("ffff");
    }
    // Session with the installation, as the link leaves it after a call.
    void Collega(const QString& modello)
    {
        // The installation comes first: risposta asks the current selection for the family to know
        // which message format to speak.
        Impianto(modello);
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 300;
        sim->ownAckTimeoutMs = 100000;
        // The reply captures the fixture, so the simulator must not outlive it; TearDown sees to
        // that. A test may replace this reply to make the panel misbehave.
        sim->reply = [this](const QByteArray& req) { return risposta(req); };
        sim->start();
        // The session fields are set by hand, without a call being made, so that the window opened
        // afterwards finds itself connected to this installation.
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodice;
        s.intTipoTrama = tramaLunghezza;
    }
    // Plays the panel: uploads are answered from memory, downloads are written into it. That is
    // why the read-back after a download returns what was really sent.
    std::optional<QByteArray> risposta(const QByteArray& req)
    {
        const int codice = quint8(req.at(0));
        // Recorded before a refusal is decided, so the list tells what the window asked for, not
        // what the panel accepted.
        richieste << codice;
        // These two bytes appear in the window's error text as "22 00". The starting value -1
        // matches no code, so nothing is refused until a test sets it.
        if (codice == rifiuta) return QByteArray("\x22\x00", 2);
        const QByteArray c(1, char(codice));
        const bool tuvio = Selezione().intFamiglia == famLirnu;
        if (codice == kUpWeek && !tuvio) {
            const int n = quint8(req.at(1));
            // Pieces count from 1, and 0x80 tells that more follow. For 100 bytes, pieces 1 and 2
            // carry it (40 and 80 are below 100); piece 3 does not and holds the remaining 20
            // bytes.
            return c + char(n * 40 < blocco.size() ? 0x80 : 0) + blocco.mid((n - 1) * 40, 40);
        }
        if (codice == kUpWeek) return c + settimana;
        // The chain number is repeated ahead of the jobs, which lets the window compare it with
        // the chain it asked for.
        if (codice == kUpJob) return c + char(req.at(1)) + jobs[quint8(req.at(1))];
        if (codice == kDnWeek && !tuvio) {
            pezzi << req.mid(1);
            // Written in place at (piece - 1) * 40, the length being what follows the code and the
            // piece number. Piece 3 fills bytes 80 to 99, so the block keeps its size.
            blocco.replace((quint8(req.at(1)) - 1) * 40, req.size() - 2, req.mid(2));
        }
        if (codice == kDnWeek && tuvio) settimana = req.mid(1);
        if (codice == kDnJob) jobs[quint8(req.at(1))] = req.mid(2);
        // Without a reply of its own, a download request is left to the simulator's normal
        // handling.
        return std::nullopt;
    }
    // Reads the stamp from the registry, not from the window. A column without a date in this
    // format gives an invalid QDateTime, which the tests take as never stamped.
    QDateTime stamp(const char* colonna)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return QDateTime::fromString(db.scalar(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 42").arg(QLatin1String(colonna))).toString(),
                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }

    // A download the panel refuses at `rifiutato`, after a job of chain 0 was edited and not saved: the
    // window still holds every chain, and the edit.
    void Scarico_Rifiutato(const QString& modello, const QString& da, int rifiutato, const QString& testo)
    {
        Collega(modello);
        Aree(4);
        // Gives each chain a first job of its own: chain 0 at 06.01, chain 1 at 07.01, chain 2 at
        // 08.01. A chain lost or swapped by the failed download would show.
        esegui("UPDATE ChainJob SET JobTask = 1, JobParam1 = 1, JobHour = 6 + JobChain, JobMinute = JobIdn");
        FrmProgOrCatene* f = apri(da);
        ASSERT_TRUE(f);
        const int catene = StatoProgOr(f->Stato()).WwChain;
        QStringList righe;
        // Chain 0 is left out because its job is the one edited next; its row is remembered after
        // the edit.
        for (int c = 1; c < catene; ++c) {
            scegliJob(f, c, 1);
            righe << riga(f->GridJob, 0);
        }
        scegliJob(f, 0, 1);
        scegli(f->CmbJobHour, 5);
        // Confirmed but not saved: the edit now exists only in the window's own copy of the
        // programme.
        f->CmdJobConfirm[0]->click();
        const QString modificato = riga(f->GridJob, 0);
        ASSERT_TRUE(modificato.contains("|05.")) << modificato.toStdString();
        rifiuta = rifiutato;
        // The answer is queued before the handler is called, since the question box opens inside
        // that call and waits there for a button.
        Accoda_Pulsante("FrmMsgBox", "Command1");
        f->MnuScarica_Click();
        // The message joins the failure, the step that was refused and the bytes the panel
        // answered.
        EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + testo + " - " + T(1075).arg("22 00"));
        // The chain is chosen again so that the grid is filled anew from the window's copy, not
        // left over from before the download.
        scegliJob(f, 0, 1);
        EXPECT_EQ(riga(f->GridJob, 0), modificato);
        for (int c = 1; c < catene; ++c) {
            scegliJob(f, c, 1);
            EXPECT_EQ(riga(f->GridJob, 0), righe[c - 1]) << "chain " << c;
        }
        EXPECT_TRUE(f->isEnabled());
    }

    // The panel's memory: blocco serves a Pask, the week and the chains a Tuvio. The member
    // settimana hides the base's method of that name, so the tests here call that one with its
    // class name.
    QByteArray blocco = QByteArray(100, '\0'), settimana = QByteArray(7, '\0');
    std::array<QByteArray, 4> jobs;
    // The Pask pieces as received, each with its piece number in front of the data.
    QList<QByteArray> pezzi;
    QList<int> richieste;
    int rifiuta = -1;
};

TEST_F(TrasferimentiProgOrCatene, PaskProgrammeComesUpWithItsStampAndGoesDownInPiecesWithReadBack)
{
    RICHIEDE("Pask", "wireless");
    Collega(QStringLiteral("Pask"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->MnuTrasferimento->isEnabled());

    // The second button of the question: nothing moves.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_TRUE(richieste.isEmpty());

    // One second back, because the stamp keeps whole seconds: a stamp made at 10:00:00.700 reads
    // 10:00:00 and would otherwise seem older than this moment.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Time programmer") << LogErrori().toStdString();
    // The 100 bytes need three requests, the last one answered without the mark for more.
    EXPECT_EQ(richieste.count(kUpWeek), 3);
    // The week of the block is on screen: days 1 and 3 on the second chain (bits 0 and 2 of its first byte).
    EXPECT_EQ(f->cbxWeekDay[0]->currentIndex(), 1);
    EXPECT_EQ(f->cbxWeekDay[2]->currentIndex(), 1);
    EXPECT_EQ(f->cbxWeekDay[1]->currentIndex(), 0);
    EXPECT_TRUE(f->ChkTaskEnable->isChecked());
    const QDateTime su = stamp("UpComandi");
    ASSERT_TRUE(su.isValid());
    EXPECT_GE(su, prima);
    EXPECT_EQ(f->LblUCD->text(), su.toString("dd/MM/yyyy     hh:mm")) << "the upload's real date and time";
    EXPECT_EQ(LogOperazioni(240, 629), 1);
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    // Edited and saved, then sent: three pieces of 40, 40 and 20 bytes, and read back.
    scegli(f->cbxWeekDay[6], 2);
    f->CmdSalva->click();
    // Emptied so that the count below covers the read-back alone and not the first upload.
    richieste.clear();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScarica_Click();
    ASSERT_EQ(pezzi.size(), 3) << f->PMessaggi->text().toStdString();
    // 40 bytes of data and the piece number; the last piece has 20 and the number.
    EXPECT_EQ(pezzi[0].size(), 41);
    EXPECT_EQ(pezzi[2].size(), 21);
    // The second byte marks the days on the third chain, and bit 6 is the seventh day: 1 << 6 is
    // 0x40.
    EXPECT_EQ(quint8(blocco.at(1)), 0x40) << "Sunday on the third chain";
    EXPECT_EQ(richieste.count(kUpWeek), 3) << "the read-back";
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Time programmer");
    EXPECT_EQ(f->cbxWeekDay[6]->currentIndex(), 2);
    EXPECT_TRUE(stamp("DownComandi").isValid());
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_EQ(LogOperazioni(241, 629), 1);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // Changing tab reads the stamps back from the registry.
    f->LblUSD->clear();
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->LblUSD->text(), stamp("DownComandi").toString("dd/MM/yyyy     hh:mm"));
}

// An upload whose programme cannot be stored, or whose chain reply is another chain's, fails and names why:
// no stamp, no upload entry, the store as it was.
TEST_F(TrasferimentiProgOrCatene, AnUploadThatCannotBeStoredFailsAndStoresNothing)
{
    RICHIEDE("Pask", "wireless");
    Collega(QStringLiteral("Pask"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    // The base's method is named in full because the panel's week, a member of the derived
    // fixture, hides it.
    const QString prima = FinestraProgOrCatene::settimana();
    const auto giorni = [f] {
        QList<int> g;
        for (QComboBox* c : f->cbxWeekDay) g << c->currentIndex();
        return g;
    };
    const QList<int> giorniPrima = giorni();
    const bool attivaPrima = f->ChkTaskEnable->isChecked();
    // Only the rows of chain 2 are refused, so the failure can come after other parts were
    // written. The unchanged week below shows that those are taken back too.
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON ChainJob WHEN NEW.JobChain = 2 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    EXPECT_EQ(f->PMessaggi->text(), T(218) + " " + T(629) + " - " + T(809));
    EXPECT_EQ(FinestraProgOrCatene::settimana(), prima);
    EXPECT_FALSE(stamp("UpComandi").isValid());
    EXPECT_EQ(LogOperazioni(240, 629), 0);
    EXPECT_TRUE(f->isEnabled());
    // The window's copy holds what is stored, not the panel's week and switches: the page shows them again
    // as they were, and a Save writes them back unchanged.
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(giorni(), giorniPrima);
    EXPECT_EQ(f->ChkTaskEnable->isChecked(), attivaPrima);
    // The trigger has to go before the save, which writes the chains as well and would be refused
    // in the same way.
    esegui("DROP TRIGGER rifiuta");
    f->CmdSalva->click();
    // Had the window kept the panel's values in memory, this save would have put them into the
    // store.
    EXPECT_EQ(FinestraProgOrCatene::settimana(), prima);
}

// The Tuvio's week the store refuses: the window keeps the stored week, which the page shows again.
TEST_F(TrasferimentiProgOrCatene, ATuvioWeekThatCannotBeStoredLeavesTheWindowTheStoredWeek)
{
    RICHIEDE("Tuvio", "Lirnu");
    Collega(QStringLiteral("Tuvio"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(f);
    const QString prima = FinestraProgOrCatene::settimana();
    QList<int> giorniPrima;
    for (QComboBox* c : f->cbxWeekDay) giorniPrima << c->currentIndex();
    // Here every weekday is refused, so not even the first can be stored.
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON WeekJob BEGIN SELECT RAISE(ABORT, 'locked'); END");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica_Click();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(218))) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(FinestraProgOrCatene::settimana(), prima);
    // Leaving the page and coming back fills it again from the window's copy, which is what the
    // test wants to see.
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(0);
    QList<int> giorni;
    for (QComboBox* c : f->cbxWeekDay) giorni << c->currentIndex();
    EXPECT_EQ(giorni, giorniPrima);
}

// The stored jobs of the chain wrongly named in the reply must stay as they were, and the message
// must name the chain that was asked for.
TEST_F(TrasferimentiProgOrCatene, ATuvioChainReplyOfAnotherChainIsRefused)
{
    RICHIEDE("Tuvio", "Lirnu");
    Collega(QStringLiteral("Tuvio"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(f);
    // The panel answers chain 1 with chain 3's jobs: chain 3 must not be overwritten.
    sim->reply = [this](const QByteArray& req) -> std::optional<QByteArray> {
        // Chains count from 0 on the line and from 1 on screen: request 1 is the chain the message
        // calls 2. The other requests go on to the usual replies.
        if (quint8(req.at(0)) == kUpJob && req.at(1) == 1) return QByteArray(1, char(kUpJob)) + char(3) + jobs[3];
        return risposta(req);
    };
    const QString prima = job(3, 1);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    EXPECT_EQ(f->PMessaggi->text(), T(218) + " " + T(368) + " 2");
    EXPECT_EQ(job(3, 1), prima);
    EXPECT_EQ(LogOperazioni(240, 629), 0);
}

TEST_F(TrasferimentiProgOrCatene, DownloadRightsAreCheckedInTheHandler)
{
    RICHIEDE("Pask", "wireless");
    Collega(QStringLiteral("Pask"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmSicurezzaPask"));
    ASSERT_TRUE(f);
    struct Caso {
        int livello;
        bool inserito, allarmi;
    };
    // Each case brings one obstacle alone: the operator's level, the system armed, or alarms
    // received. In the last two the level is low enough, so it cannot be what stops the download.
    for (const Caso c : {Caso{3, false, false}, Caso{2, true, false}, Caso{1, false, true}}) {
        objParamOper().intLivello = c.livello;
        StatoCodec().booImpInserito = c.inserito;
        Sessione_Scrittura().booAllarmiRicevuti = c.allarmi;
        f->Abilita_Trasferimento();
        EXPECT_FALSE(f->MnuScarica->isEnabled()) << c.livello;
        // Called directly, as if the disabled menu entry did not matter: the handler must repeat
        // the check itself. No button is queued, as no question is expected.
        f->MnuScarica_Click();
        EXPECT_TRUE(pezzi.isEmpty()) << c.livello;
    }
    EXPECT_FALSE(richieste.contains(kDnWeek));
}

TEST_F(TrasferimentiProgOrCatene, TuvioWeekAndChainsComeUpAndGoDownWithReadBack)
{
    RICHIEDE("Tuvio", "Lirnu");
    Collega(QStringLiteral("Tuvio"));
    // An output of the type the Tuvio's list takes, with number 3, to be chosen for a job further
    // down.
    esegui("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Indirizzo, Descrizione, Tipo) VALUES (0, 0, 3, '0', 'Luci', 18)");
    FrmProgOrCatene* f = apri(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(f);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Time programmer") << LogErrori().toStdString();
    EXPECT_EQ(richieste.count(kUpJob), 4);
    EXPECT_EQ(f->cbxWeekDay[3]->currentIndex(), 3);
    scegliJob(f, 3, 2);
    // From the record 01 0d 02 08: task 1, hour 13, minute 2, and mask 8, which is bit 3 and so
    // area 4.
    EXPECT_EQ(riga(f->GridJob, 1), "2|13.02|" + T(118) + " " + T(326) + "| _ _ _ 4 _ _ _ _");
    EXPECT_TRUE(stamp("UpComandi").isValid());

    // A job edited and saved goes down with its chain and comes back.
    scegli(f->CmbJobTask, 2);
    const int luci = f->CmbJobOutDesc->findText("Luci");
    ASSERT_GE(luci, 0) << "the outputs of type 18";
    scegli(f->CmbJobOutDesc, luci);
    f->CmdJobConfirm[0]->click();
    f->CmdSalva->click();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    richieste.clear();
    f->MnuScarica_Click();
    ASSERT_EQ(richieste.count(kDnJob), 4) << f->PMessaggi->text().toStdString();
    // Records are six bytes long, so job 2 starts at byte 6. It went down as task 3, hour 13,
    // minute 2 and 2 for the output numbered 3; the time is the one the edit left alone.
    EXPECT_EQ(jobs[3].mid(6, 4), QByteArray::fromHex("030d0202"));
    EXPECT_EQ(richieste.count(kUpJob), 4) << "the read-back";
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Time programmer");
    EXPECT_EQ(job(3, 2).section('/', 0, 0), "3");
    EXPECT_TRUE(f->isEnabled());

    // A refused week sends no chain and names its step.
    rifiuta = kDnWeek;
    richieste.clear();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + T(348) + " - " + T(1075).arg("22 00"));
    // The week goes first, and its refusal ends the download before any chain is sent.
    EXPECT_FALSE(richieste.contains(kDnJob));
    // The one entry is from the download that succeeded above.
    EXPECT_EQ(LogOperazioni(241, 629), 1);
    EXPECT_TRUE(f->isEnabled());
}


TEST_F(TrasferimentiProgOrCatene, AFailedPaskDownloadLeavesTheWindowItsWholeProgrammeAndItsEdits)
{
    RICHIEDE("Pask", "wireless");
    // A Pask is refused at its first piece, so the step carries the number 1.
    Scarico_Rifiutato(QStringLiteral("Pask"), QStringLiteral("FrmSicurezzaPask"), kDnWeek, T(629) + " 1");
}

TEST_F(TrasferimentiProgOrCatene, AFailedTuvioDownloadLeavesTheWindowItsWholeProgrammeAndItsEdits)
{
    RICHIEDE("Tuvio", "Lirnu");
    // Refusing the chains lets the week through first, so this download fails half-way, at the
    // first chain.
    Scarico_Rifiutato(QStringLiteral("Tuvio"), QStringLiteral("FrmConfLirnu"), kDnJob, T(368) + " 1");
}

// The blocks are built from the store, so a missing table must stop the download before anything
// reaches the panel.
TEST_F(TrasferimentiProgOrCatene, ATuvioBlockTheStoreCannotGiveSendsNothing)
{
    RICHIEDE("Tuvio", "Lirnu");
    Collega(QStringLiteral("Tuvio"));
    FrmProgOrCatene* f = apri(QStringLiteral("FrmConfLirnu"));
    ASSERT_TRUE(f);
    const struct {
        const char* tabella;
        QString testo;
    } casi[] = {{"WeekJob", T(348)}, {"ChainJob", T(368) + " 1"}};
    for (const auto& c : casi) {
        // Renaming the table makes reading it fail while keeping its rows, so it can be put back
        // for the next case.
        esegui(QStringLiteral("ALTER TABLE %1 RENAME TO Altra").arg(QLatin1String(c.tabella)));
        richieste.clear();
        Accoda_Pulsante("FrmMsgBox", "Command1");
        f->MnuScarica_Click();
        EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + c.testo) << c.tabella;
        // With ChainJob gone the week could still be read, yet it is not sent either: the chains
        // are read before the first request goes out.
        EXPECT_FALSE(richieste.contains(kDnWeek) || richieste.contains(kDnJob)) << c.tabella;
        EXPECT_EQ(LogOperazioni(241, 629), 0) << c.tabella;
        EXPECT_TRUE(f->isEnabled());
        // Put back so that the second case fails for its own table and not for the week's.
        esegui(QStringLiteral("ALTER TABLE Altra RENAME TO %1").arg(QLatin1String(c.tabella)));
    }
}

}  // namespace
