// The wireless expansion-device window opened from the line menu of the installation card: its summary,
// the choice of a device, the input and output panels with their rules, saving and leaving. Its transfers
// run against the panel simulator in test_connessione.cpp.

#include "FixturePask.h"
#include "common/Dizionario.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmClusterPask.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

using platform::db::Database;
using pasktest::T;

namespace {

// Drives the window as an operator would, with clicks, list picks and typed text, and checks the
// outcome in the widgets, in the images held in memory and in the rows of the installation's
// archive. Each test starts with Apri, which seeds the archive, chooses the installation and opens
// the window through its menu entry. Answers to question boxes are queued before the action that
// raises them, and the count of boxes shown proves how often the window asked. Some tests rename a
// table or a column to make a read or a write fail, then rename it back so that the same window
// can go on working.
const QString kCodiceCluster = QStringLiteral("00000078");

// The test framework builds a new fixture object for each test, so no test finds another's devices
// through it: each seeds its own through Apri.
class ClusterPask : public testsupport::AmbienteApp {
protected:
    // The installation with three areas: an IR device at node 3 (one input), an MM at node 5 (three inputs),
    // on Pasq an FO at node 7; an HP at node 100 (one output, type 3) and one at node 101.
    FrmClusterPask* Apri(int voce, int livello = 1, const QString& modello = QStringLiteral("Pask"))
    {
        EXPECT_EQ(T(1065), "Smoke sensor") << "the English dictionary is loaded";
        Archivi_PrimoAvvio();
        AggiungiImpianto(78, modello, 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceCluster), modello));
        EXPECT_TRUE(PaskDbAreaSaveSize(kCodiceCluster, 3));
        {
            Database db(Percorso_Impianto(kCodiceCluster));
            // The name is 27 characters long, more than the area box can show; the MM test relies
            // on that to see it cut.
            db.execute("UPDATE Settori SET Nomina = 'Giardino e garage lato nord' WHERE Num_Settore = 1");
            // The input counter is 3 while a Pask gets only two input devices, so the summary test
            // can tell the stored counter from a count of the device rows.
            db.execute("UPDATE Configurazione SET ClsIngressi = 3, ClsUscite = 2");
        }
        dispositivo(3, 2, 1, {2}, 0);
        dispositivo(5, 2, 2, {3, 4, 4}, 0);
        if (modello == QLatin1String("Pasq")) dispositivo(7, 2, 3, {5}, 0);
        dispositivo(100, 3, 1, {}, 1);
        dispositivo(101, 3, 1, {}, 1);
        EXPECT_TRUE(Seleziona_Impianto(kCodiceCluster, modello, "Verdi", "1"));
        // Set after the selection, because the state is looked up for the installation just
        // chosen. The value 3 matches the area count saved above.
        StatoArchivi(Stato_Selezione()).intMaxSettori = 3;
        // The level must be in place before the card opens, as the window is reached from there;
        // the level 4 test depends on it.
        objParamOper().intLivello = qint16(livello);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        QAction* v = Voce(Finestra_Attiva(), QStringLiteral("MnuSeriale1_%1").arg(voce));
        EXPECT_TRUE(v && v->isEnabled());
        if (v) v->trigger();
        Elabora();
        auto* f = qobject_cast<FrmClusterPask*>(Finestra_Attiva());
        // Expectations are used here and not assertions: a fatal assertion returns without a
        // value, which a function giving a pointer cannot do. A failed cast gives null, so each
        // test asserts on the pointer before using it.
        EXPECT_TRUE(f);
        return f;
    }
    void dispositivo(int nodo, int classe, int tipo, const QList<int>& ingressi, int uscite)
    {
        PaskNodoRec n = PaskNodoNew();
        n.Seriale = 1, n.Nodo = n.DevSlot = qint16(nodo), n.DevClass = qint16(classe), n.DevType = qint16(tipo);
        n.Versione = QStringLiteral("1.2");
        n.InpNum = qint16(ingressi.size());
        n.OutNum = qint16(uscite);
        ASSERT_TRUE(PaskDbNodoAdd(kCodiceCluster, n));
        PaskImmagini img;
        for (int i = 0; i < ingressi.size(); ++i) {
            PaskInputRec r = PaskInputNew();
            r.Seriale = 1, r.Nodo = r.DevSlot = qint16(nodo), r.DevClass = qint16(classe), r.DevType = qint16(tipo);
            r.InpType = qint16(ingressi[i]);
            r.InpIndex = qint16(i + 1);
            // The code is built from class, type, node and position, with 0 for the output index.
            // For the MM at node 5, position 1 gives MM05 and position 3 gives MM05B.
            r.InpCode = PaskGetDevCode(qint16(classe), qint16(tipo), qint16(nodo), qint16(i + 1), 0);
            r.InpProg = r.InpType == 5 ? 12 : 1;
            // Only inputs of type 4 start with aux type 1. In the MM device {3, 4, 4} these are
            // the second and third, which therefore offer the long program list.
            r.AuxType = r.InpType == 4 ? 1 : 0;
            // Image slots count from 0 while InpIndex counts from 1: the input with index 2 lies
            // in slot 1. The checks on the images below use the same offset.
            img.aPaskInput[size_t(i)] = r;
        }
        if (!ingressi.isEmpty()) {
            ASSERT_TRUE(PaskDbInputAddImage(kCodiceCluster, img, 1, qint16(nodo)));
        }
        for (int i = 0; i < uscite; ++i) {
            PaskOutputRec o = PaskOutputNew();
            o.Seriale = 1, o.Nodo = o.DevSlot = qint16(nodo), o.DevClass = qint16(classe), o.DevType = qint16(tipo);
            o.OutType = 3;
            o.OutIndex = qint16(i + 1);
            o.OutCode = PaskGetDevCode(qint16(classe), qint16(tipo), qint16(nodo), 0, qint16(i + 1));
            img.aPaskOutput[size_t(i)] = o;
        }
        if (uscite > 0) {
            ASSERT_TRUE(PaskDbOutputAddImage(kCodiceCluster, img, 1, qint16(nodo)));
        }
    }
    // Opens the archive anew and read-only at each call, so it reports what was stored and not
    // what the window still holds in its images.
    QVariant valore(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceCluster), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    // The device of the page chosen from its list, as the operator picks it.
    static void scegliDispositivo(const PaginaDispositiviPask& p, const QString& voce)
    {
        // The click comes first because it brings up the list in which the node is then searched.
        p.PctClsIdn->click();
        const auto trovati = p.LstClsIdn->findItems(voce, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << voce.toStdString();
        p.LstClsIdn->setCurrentItem(trovati.first());
        // Setting the current item does not emit itemClicked, so the signal is sent by hand for
        // the window to take the choice.
        emit p.LstClsIdn->itemClicked(trovati.first());
    }
    static void clicRiga(QTableWidget* g, int r)
    {
        // Setting the current cell moves the selection but emits no cellClicked; both are needed
        // to imitate a click on the row.
        g->setCurrentCell(r, 0);
        emit g->cellClicked(r, 0);
    }
    static void scegli(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        // A combo box emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the helper adds it.
        emit c->activated(i);
    }
    static QString cella(FrmClusterPask* f, int r, int c)
    {
        // A missing item reads as an empty text, so a check against an empty string holds for a
        // blank cell and for one never created.
        return f->GridConf->item(r, c) ? f->GridConf->item(r, c)->text() : QString();
    }
    static QStringList voci(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(ClusterPask, TheLineMenuOpensItsPageAndTheSummaryCountsTheDevices)
{
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(574).trimmed().toUpper());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(259)) << "opened offline, no panel was checked";
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(Voce(f, "MnuSeriale1_2")->isChecked());
    EXPECT_FALSE(Voce(f, "MnuSeriale1_1")->isChecked());
    EXPECT_TRUE(f->Out.Grid->isHidden()) << "no device chosen yet";
    // The inputs entry switches the page in place; the mark stays where the window opened.
    Voce(f, "MnuSeriale1_1")->trigger();
    Elabora();
    EXPECT_EQ(Finestra_Attiva(), f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    // The shared page number runs one above the tab index: tab 1 gives 2.
    EXPECT_EQ(intPagina(), 2);
    EXPECT_TRUE(Voce(f, "MnuSeriale1_2")->isChecked());
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(cella(f, 0, 0), Leggi_Dizionario(982));
    EXPECT_EQ(cella(f, 0, 1), "3") << "the stored counter";
    EXPECT_EQ(cella(f, 1, 0) + "=" + cella(f, 1, 1) + " " + cella(f, 2, 0) + "=" + cella(f, 2, 1), "IR=1 MM=1");
    EXPECT_EQ(cella(f, 3, 0) + cella(f, 3, 1), "") << "no FO on a Pask";
    // The outputs' half of the summary lies in columns 3 and 4: the stored counter 2 in the first
    // row, then the two HP devices at nodes 100 and 101.
    EXPECT_EQ(cella(f, 0, 4) + " " + cella(f, 1, 3) + "=" + cella(f, 1, 4), "2 HP=2");
    EXPECT_EQ(f->GridConf->horizontalHeaderItem(1)->text(), T(79).left(1));
    // Counts that cannot be read show blank, not as no device; the stored counters still read.
    Database(Percorso_Impianto(kCodiceCluster)).execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO ClasseVia");
    // The summary is already on screen, and a tab widget signals only a real change of page. Going
    // to page 1 and back makes it read the archive again.
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(0);
    // The cells read in turn: input counter 3, IR and MM blank, output counter 2, HP blank.
    EXPECT_EQ(cella(f, 0, 1) + "|" + cella(f, 1, 1) + "|" + cella(f, 2, 1) + "|" + cella(f, 0, 4) + "|" + cella(f, 1, 4), "3|||2|");
    Database(Percorso_Impianto(kCodiceCluster)).execute("ALTER TABLE Nodo_IO RENAME COLUMN ClasseVia TO DevClass");
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
}

TEST_F(ClusterPask, TheTransferMenuFollowsTheSessionAtActivation)
{
    Sessione_Scrittura().booInLinea = true;
    // The link is up but belongs to installation 99, not 78, so an open line alone must not enable
    // the menu.
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000099");
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled()) << "the session of another installation";
    Sessione_Scrittura().strCodiceImpConn = kCodiceCluster;
    // The session's fields are written directly, with no connection made, so the activation is run
    // by hand to have the window look at them again.
    f->Form_Activate();
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    // The download entry as the menu opens: level 2 or lower, and not on the summary page.
    for (auto [livello, tab, scarica] : {std::tuple{3, 1, false}, std::tuple{2, 1, true}, std::tuple{2, 0, false}}) {
        objParamOper().intLivello = qint16(livello);
        f->SSTab1->setCurrentIndex(tab);
        // The signal is emitted without showing the menu, since the download entry is decided as
        // the menu opens. Level 2 on tab 1 is the enabled case; each other case changes one of the
        // two values.
        emit f->MnuTrasferimento->aboutToShow();
        EXPECT_EQ(f->MnuScarica->isEnabled(), scarica) << livello << " " << tab;
    }
    // The installation code still matches here, so the menu goes off because of the closed line
    // alone.
    Sessione_Scrittura().booInLinea = false;
    f->Form_Activate();
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
}

TEST_F(ClusterPask, AnMMDeviceOffersItsProgramsByInputAndAuxType)
{
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    f->Inp.PctClsIdn->click();
    ASSERT_FALSE(f->Inp.LstClsIdn->isHidden());
    ASSERT_EQ(f->Inp.LstClsIdn->count(), 2);
    // Only the input devices are listed, with two digits for the node; nodes 100 and 101 belong to
    // the outputs page.
    EXPECT_EQ(f->Inp.LstClsIdn->item(0)->text() + " " + f->Inp.LstClsIdn->item(1)->text(), "03 05");
    scegliDispositivo(f->Inp, "05");
    EXPECT_EQ(f->intInpNodo, 5);
    EXPECT_TRUE(f->Inp.LstClsIdn->isHidden());
    EXPECT_EQ(f->Inp.LblClsIdn->text(), "05");
    EXPECT_EQ(f->Inp.LblClsTipo->text() + " " + f->Inp.LblClsVers->text() + " " + f->Inp.LblClsNum->text(), "MM 1.2 3");
    ASSERT_EQ(f->Inp.Grid->rowCount(), 3);
    EXPECT_EQ(f->Inp.Grid->item(2, 0)->text(), "MM05B");
    EXPECT_TRUE(f->Inp.PctProps->isHidden());
    // A long area name is cut to its box.
    EXPECT_TRUE(QString("Giardino e garage lato nord").startsWith(f->InpAree.aree[0]->text()));
    EXPECT_LT(f->InpAree.aree[0]->text().size(), 27);

    const QStringList corti = {T(446), T(447), T(448)};
    clicRiga(f->Inp.Grid, 0);
    ASSERT_FALSE(f->Inp.PctProps->isHidden());
    EXPECT_EQ(f->LblInpCode->text(), Leggi_Dizionario(267) + " 1 : MM05");
    EXPECT_EQ(voci(f->CmbInpProg), corti) << "the first input of an MM";
    EXPECT_FALSE(f->CmbInpAuxType->isEnabled());

    clicRiga(f->Inp.Grid, 1);
    EXPECT_EQ(f->CmbInpProg->count(), 9) << "a further input with aux type 1";
    EXPECT_TRUE(f->OptInpNOC[0]->isEnabled());
    EXPECT_FALSE(f->CmbInpAuxParam->isEnabled());
    // Aux type 2: the short list, a sensitivity of 1, no contact; the stored program stays.
    scegli(f->CmbInpAuxType, 1);
    EXPECT_EQ(voci(f->CmbInpProg), corti);
    EXPECT_TRUE(f->CmbInpAuxParam->isEnabled());
    EXPECT_EQ(f->CmbInpAuxParam->currentText(), "1");
    EXPECT_FALSE(f->OptInpNOC[0]->isEnabled());
    EXPECT_TRUE(f->Inp.Grid->item(1, 4)->text().endsWith("/" + PaskAuxTypeText(2))) << f->Inp.Grid->item(1, 4)->text().toStdString();
    // A sensitivity other than the first is chosen so that the return to aux type 1 has a value to
    // clear.
    scegli(f->CmbInpAuxParam, 3);
    // Back to aux type 1: normally closed, no sensitivity, the long list again.
    scegli(f->CmbInpAuxType, 0);
    EXPECT_EQ(f->CmbInpProg->count(), 9);
    EXPECT_TRUE(f->OptInpNOC[0]->isChecked());
    EXPECT_EQ(f->CmbInpAuxParam->currentIndex(), -1);
    EXPECT_TRUE(f->booInpChanged);
    const PaskInputRec& r = ImmaginiPask(f->Stato()).aPaskInput[1];
    // Read as aux type 1, sensitivity cleared to 0 and contact normally closed.
    EXPECT_EQ(QString("%1/%2/%3").arg(r.AuxType).arg(r.AuxParam).arg(r.NOC), "1/0/1");

    // Another device asks first; No drops the edits of this one.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    scegliDispositivo(f->Inp, "03");
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
    EXPECT_FALSE(f->booInpChanged);
    // The image had NOC at 1 a moment ago; the 0 still in the archive shows that the dropped edit
    // was never written.
    EXPECT_EQ(valore("SELECT NOC FROM Zone WHERE Seriale = 1 AND Nodo = 5 AND InpIndex = 2").toInt(), 0);
    // An IR input: program 1 makes it excludable and leaves the chime free but off.
    clicRiga(f->Inp.Grid, 0);
    EXPECT_EQ(voci(f->CmbInpProg), (QStringList{T(447), T(448)}));
    EXPECT_TRUE(f->FraInpPulse->isEnabled());
    scegli(f->CmbInpProg, 0);
    EXPECT_TRUE(f->ChkInpEsc->isChecked());
    EXPECT_TRUE(f->ChkInpGong->isEnabled());
    EXPECT_FALSE(f->ChkInpGong->isChecked());
    // Slot 0 now belongs to node 3, since the images follow the chosen device. WorkSwitch at 1
    // goes with the ticked exclusion box.
    EXPECT_EQ(ImmaginiPask(f->Stato()).aPaskInput[0].WorkSwitch, 1);
    EXPECT_EQ(f->Inp.Grid->item(0, 4)->text(), T(576));
    f->OptInpPulse[1]->click();
    EXPECT_EQ(f->Inp.Grid->item(0, 4)->text(), T(576) + "/" + T(999) + " x 2");
    // A click on the device label closes its view without asking.
    f->Inp.LblClsIdn->click();
    EXPECT_TRUE(f->Inp.Grid->isHidden());
    EXPECT_FALSE(f->booInpChanged);
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
}

TEST_F(ClusterPask, PasqSmokeSensorsAndTheUnexcludableProgram)
{
    auto* f = Apri(1, 1, QStringLiteral("Pasq"));
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(cella(f, 3, 0) + "=" + cella(f, 3, 1), "FO=1");
    f->SSTab1->setCurrentIndex(1);
    scegliDispositivo(f->Inp, "07");
    clicRiga(f->Inp.Grid, 0);
    EXPECT_FALSE(f->FraSensFumo->isHidden());
    EXPECT_EQ(voci(f->CmbInpProg), QStringList{T(354)});
    EXPECT_FALSE(f->ChkInpGong->isEnabled());
    EXPECT_FALSE(f->ChkInpEsc->isEnabled());
    EXPECT_EQ(f->CmbSensFumo->currentIndex(), 0);
    EXPECT_TRUE(f->OptResetLed[0]->isChecked());
    scegli(f->CmbSensFumo, 1);
    f->OptTacita[1]->click();
    const PaskInputRec& fo = ImmaginiPask(f->Stato()).aPaskInput[0];
    // For a smoke sensor AuxParam and NOC carry the two choices just made: index 1 of the combo
    // box and the second button of the pair. On an MM the same fields hold the sensitivity and the
    // contact.
    EXPECT_EQ(QString("%1/%2").arg(fo.AuxParam).arg(fo.NOC), "1/1");

    Accoda_Pulsante("FrmMsgBox", "Command2");
    scegliDispositivo(f->Inp, "05");
    clicRiga(f->Inp.Grid, 2);
    EXPECT_EQ(f->CmbInpProg->count(), 10) << "program 17 on a Pasq";
    // The chime is clicked before the program is chosen, because the choice itself is expected to
    // leave Gong at 0 and the input not excludable.
    f->ChkInpGong->click();
    scegli(f->CmbInpProg, f->CmbInpProg->findText(T(354)));
    EXPECT_FALSE(f->ChkInpEsc->isEnabled());
    EXPECT_FALSE(f->ChkInpEsc->isChecked());
    EXPECT_EQ(ImmaginiPask(f->Stato()).aPaskInput[2].WorkSwitch, 0);
    EXPECT_EQ(ImmaginiPask(f->Stato()).aPaskInput[2].Gong, 0);
}

TEST_F(ClusterPask, OutputProgramsFillTheSlotsAndTheStatusProgramSetsItsLevel)
{
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    f->Out.PctClsIdn->click();
    EXPECT_EQ(f->Out.LstClsIdn->item(0)->text() + " " + f->Out.LstClsIdn->item(1)->text(), "01 02") << "the node less 99";
    scegliDispositivo(f->Out, "02");
    // The list shows 02, but the window keeps the real node: 101 - 99 = 2. Queries and transfers
    // need the 101.
    EXPECT_EQ(f->intOutNodo, 101);
    ASSERT_EQ(f->Out.Grid->rowCount(), 1);
    EXPECT_EQ(f->Out.Grid->item(0, 1)->text(), Leggi_Dizionario(446).trimmed());
    clicRiga(f->Out.Grid, 0);
    ASSERT_FALSE(f->Out.PctProps->isHidden());
    EXPECT_EQ(f->ChkOutProg[3]->text(), T(480) + " " + T(972));
    EXPECT_FALSE(f->CmbOutStatoLevel->isEnabled());
    // This is a reference into the window's own image, not a copy: each click shows in it at once,
    // and the test can also prepare slots through it.
    auto& slot = ImmaginiPask(f->Stato()).aPaskOutput[0].OutProgMany;
    const auto programmi = [&] { return QString("%1,%2,%3").arg(slot[0]).arg(slot[1]).arg(slot[2]); };
    f->ChkOutProg[1]->click();
    f->ChkOutProg[2]->click();
    EXPECT_FALSE(f->ChkOutProg[1]->isChecked()) << "tamper 24H and tamper On exclude each other";
    f->ChkOutProg[0]->click();
    // Codes take the first free slot in the order of the ticks, and a code is not its box's index:
    // box 2 stored 3, then box 0 stored 1. Box 1 left nothing behind when box 2 replaced it.
    EXPECT_EQ(programmi(), "3,1,0");
    f->ChkOutProg[7]->click();
    EXPECT_EQ(programmi(), "3,1,15");
    EXPECT_TRUE(f->CmbOutStatoLevel->isEnabled());
    EXPECT_EQ(ImmaginiPask(f->Stato()).aPaskOutput[0].StatoLevel, 1);
    scegli(f->CmbOutStatoLevel, 2);
    // The level is the chosen index plus one: index 2 stores 3.
    EXPECT_EQ(ImmaginiPask(f->Stato()).aPaskOutput[0].StatoLevel, 3);
    // Unticking removes every slot of the code; with every slot taken a tick adds nothing.
    slot[5] = 1;
    // Code 1 now lies in slots 1 and 5, and a single click on its box must clear both.
    f->ChkOutProg[0]->click();
    EXPECT_EQ(slot[5], 0);
    // Fills each free slot among the first 17 with 99, so that the next tick finds no room.
    for (int j = 0; j < 17; ++j)
        if (slot[size_t(j)] == 0) slot[size_t(j)] = 99;
    f->ChkOutProg[4]->click();
    // Code 7 belongs to box 4. It is stored nowhere, yet the box stays ticked.
    EXPECT_EQ(std::count(slot.begin(), slot.end(), qint16(7)), 0);
    EXPECT_TRUE(f->ChkOutProg[4]->isChecked());
    EXPECT_EQ(slot[17], 0) << "the slots beyond the Pask's 17 stay untouched";
    // Areas: unticking the only area ticks them all; the all box cannot be unticked.
    f->OutAree.aree[1]->click();
    EXPECT_EQ(f->Out.Grid->item(0, 2)->text(), "2");
    f->OutAree.aree[1]->click();
    EXPECT_TRUE(f->OutAree.tutte->isChecked());
    EXPECT_EQ(f->Out.Grid->item(0, 2)->text(), "1-2-3");
    f->OutAree.tutte->click();
    EXPECT_TRUE(f->OutAree.tutte->isChecked());
    // The installation has three areas, so the box of the fourth, at index 3, cannot be chosen.
    EXPECT_FALSE(f->OutAree.aree[3]->isEnabled());
    QTest::keyClicks(f->TxtOutDesc, "Sirena esterna");
    // The name stops at ten characters: "Sirena esterna" becomes "Sirena est".
    EXPECT_EQ(f->Out.Grid->item(0, 3)->text(), "Sirena est");

    // The filler is taken out before saving, so that the stored row holds only the programs chosen
    // through the boxes.
    for (int j = 0; j < 17; ++j)
        if (slot[size_t(j)] == 99) slot[size_t(j)] = 0;
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_FALSE(f->booOutChanged);
    // The slots are stored where they lie, without closing gaps: 3, then 0 where code 1 was
    // removed, then 15. The area text has four ones for three areas, as the all box is ticked too.
    EXPECT_EQ(valore("SELECT OutProgMany01 || ',' || OutProgMany02 || ',' || OutProgMany03 || '/' || StatoLevel || '/' || "
                     "Settori || '/' || OutDesc FROM Uscite WHERE Seriale = 1 AND Nodo = 101").toString(),
              "3,0,15/3/111100000/Sirena est");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/574"), 1);
    // The reload shows what was stored; the panel is closed.
    EXPECT_TRUE(f->Out.PctProps->isHidden());
    EXPECT_EQ(f->Out.Grid->item(0, 1)->text(), PaskOutProgText(3) + " " + Leggi_Dizionario(825).trimmed());
}

TEST_F(ClusterPask, AFailedSaveKeepsItsEditsAndExitAsksOnceForBothPages)
{
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    scegliDispositivo(f->Inp, "03");
    clicRiga(f->Inp.Grid, 0);
    QTest::keyClicks(f->TxtInpDesc, "Porta");
    {
        Database db(Percorso_Impianto(kCodiceCluster));
        // With the table under another name the save of the inputs cannot write, while the rest of
        // the archive stays usable.
        db.execute("ALTER TABLE Zone RENAME TO ZoneVia");
    }
    f->CmdSalva->click();
    EXPECT_TRUE(f->booInpChanged);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(862));
    EXPECT_EQ(f->Inp.Grid->item(0, 3)->text(), "Porta") << "the edit stays on screen";
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/574"), 0);
    // A tab change asks; Yes fails the same way and keeps the flag.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
    EXPECT_TRUE(f->booInpChanged);
    {
        Database db(Percorso_Impianto(kCodiceCluster));
        db.execute("ALTER TABLE ZoneVia RENAME TO Zone");
    }
    // Choosing an output device asks nothing about the input edits still pending: the count of two
    // boxes at the end leaves room only for the tab change and the exit.
    scegliDispositivo(f->Out, "01");
    clicRiga(f->Out.Grid, 0);
    QTest::keyClicks(f->TxtOutDesc, "Sirena");
    // Exit with edits on both pages asks once; Yes saves the inputs, then the outputs.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().size(), 2);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    EXPECT_EQ(valore("SELECT InpDesc FROM Zone WHERE Seriale = 1 AND Nodo = 3").toString(), "Porta");
    EXPECT_EQ(valore("SELECT OutDesc FROM Uscite WHERE Seriale = 1 AND Nodo = 100").toString(), "Sirena");
    // One entry for the inputs and one for the outputs; the two failed attempts left none.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/574"), 2);
}

TEST_F(ClusterPask, LevelFourLooksButCannotEditOrSave)
{
    auto* f = Apri(1, 4);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    scegliDispositivo(f->Inp, "03");
    clicRiga(f->Inp.Grid, 0);
    EXPECT_FALSE(f->Inp.PctProps->isHidden());
    // The panel opens to show the values but is disabled as a whole, so no edit can begin and the
    // exit has nothing to ask.
    EXPECT_FALSE(f->Inp.PctProps->isEnabled());
    f->CmdEsci->click();
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
}

// The images a window edits are its installation's: another wireless installation chosen while the window is on
// screen (as the registry list chooses one) neither empties nor takes them. Save stores the rows the window
// showed, with the name typed, into its own installation and leaves the other as it was.
TEST_F(ClusterPask, AWindowsImagesStayItsOwnWhenAnotherInstallationIsChosen)
{
    auto* cluster = Apri(1);
    ASSERT_TRUE(cluster);
    const QString altro = QStringLiteral("00000079");
    AggiungiImpianto(79, QStringLiteral("Pask"), 1);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(altro), QStringLiteral("Pask")));
    // Hashes the whole archive file, so a change in whichever table of the other installation
    // shows in the comparison at the end of each turn.
    const auto file = [](const QString& codice) {
        QFile f(Percorso_Impianto(codice));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
    };
    // Joins the device's rows into one text in input order, fields split by colons and rows by
    // semicolons. The name is left out of the columns asked for below, because it is the one value
    // the test changes.
    const auto righe = [this](const QString& dove, const char* colonne) {
        return valore(QStringLiteral("SELECT group_concat(%1, ';') FROM (SELECT * FROM Zone WHERE %2 ORDER BY InpIndex)")
                          .arg(QLatin1String(colonne), dove))
            .toString();
    };
    struct Caso {
        const char* finestra;
        QString dove;  // the device's rows
        std::function<QTableWidget*(QWidget*)> apri;  // opens the device's inputs, gives their grid
    };
    const Caso casi[] = {
        {"FrmClusterPask", QStringLiteral("Seriale = 1 AND Nodo = 5"),
         [](QWidget* f) {
             // The cast is unchecked, so it relies on the window's object name having been
             // compared before apri is called.
             auto* c = static_cast<FrmClusterPask*>(f);
             scegliDispositivo(c->Inp, "05");
             return c->Inp.Grid;
         }},
        {"FrmUnitaCPask", QStringLiteral("Seriale = 0 AND Nodo = 0"),
         [](QWidget* f) { return f->findChild<QTableWidget*>(QStringLiteral("GridIng")); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        // The turn before left the other installation chosen, so the window's own must be chosen
        // again before the next window opens.
        ASSERT_TRUE(Seleziona_Impianto(kCodiceCluster, QStringLiteral("Pask"), "Verdi", "1"));
        // The first window is already open from Apri; only the second has to be reached, with its
        // page number set beforehand.
        if (Nome_FinestraAttiva() != QLatin1String(c.finestra)) {
            intPagina() = 1;
            Cambia_Form(Finestra_Attiva(), QString::fromLatin1(c.finestra));
            Elabora();
        }
        QWidget* f = Finestra_Attiva();
        ASSERT_TRUE(f && f->objectName() == QLatin1String(c.finestra));
        QTableWidget* griglia = c.apri(f);
        ASSERT_TRUE(griglia && griglia->rowCount() >= 2);
        // Taken before the edit and the change of installation, as the reference for the grid and
        // for the rows after the save.
        const QString codici = righe(c.dove, "InpIndex || ':' || InpCode || ':' || Settori || ':' || InpProg");
        ASSERT_FALSE(codici.isEmpty());
        clicRiga(griglia, 1);
        auto* nome = f->findChild<QLineEdit*>(QStringLiteral("TxtInpDesc"));
        ASSERT_TRUE(nome && nome->isVisibleTo(f));
        nome->clear();
        QTest::keyClicks(nome, "Cantina");

        const QByteArray altroPrima = file(altro);
        // The other installation is chosen while the typed name is still unsaved, which is the
        // moment when shared images would be emptied or replaced.
        ASSERT_TRUE(Seleziona_Impianto(altro, QStringLiteral("Pask"), QStringLiteral("Bianchi"), QStringLiteral("1")));
        // Grid row 1 is the second input: the text is split at the semicolons, row 1 is taken, and
        // its field 1 is the InpCode.
        EXPECT_EQ(griglia->item(1, 0)->text().toStdString(), codici.split(';').value(1).section(':', 1, 1).toStdString());
        ASSERT_TRUE(Premi_Controllo(f, QStringLiteral("CmdSalva")));
        Elabora();
        EXPECT_EQ(righe(c.dove, "InpIndex || ':' || InpCode || ':' || Settori || ':' || InpProg").toStdString(), codici.toStdString())
            << "the rows were written from an image that is not the window's";
        EXPECT_EQ(valore(QStringLiteral("SELECT InpDesc FROM Zone WHERE %1 AND InpIndex = 2").arg(c.dove)).toString().trimmed().toStdString(),
                  "Cantina");
        EXPECT_EQ(file(altro), altroPrima);
    }
}

}  // namespace
