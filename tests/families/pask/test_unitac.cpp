// The wireless central-unit window opened as the programming menu opens it, and its inputs and outputs
// edited through the controls.

#include "FixturePask.h"
#include "common/Dizionario.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmConfPask.h"
#include "families/pask/windows/FrmSicurezzaPask.h"
#include "families/pask/windows/FrmUnitaCPask.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using platform::db::Database;
using pasktest::T;

namespace {

// The number 77 given to AggiungiImpianto, written as eight digits with leading zeros. The path,
// the selection and the direct database reads take this text, while the operations log is expected
// to hold plain 77, as the security test shows; change the two forms together.
const QString kCodiceUnitaC = QStringLiteral("00000077");

// Each test builds its own installation through Apri, works on the window's controls, then reads
// the result from two sides: the controls for what the window holds in memory, valore() for what
// has reached the installation's file. The two differ until Save, and several tests rest on that
// difference.
class UnitaCPask : public testsupport::AmbienteApp {
protected:
    // `sql` prepares the installation's rows before the window loads them.
    FrmUnitaCPask* Apri(int pagina = 1, int livello = 1, const QString& modello = QStringLiteral("Pask"), int aree = 3,
                        const QStringList& sql = {})
    {
        // Apri returns a pointer, so the ASSERT macros, which need a void function, cannot be used
        // here. The checks are EXPECTs, and each test must assert the pointer it gets before using
        // it.
        Archivi_PrimoAvvio();
        AggiungiImpianto(77, modello, 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceUnitaC), modello));
        EXPECT_TRUE(PaskDbAreaSaveSize(kCodiceUnitaC, qint16(aree)));
        {
            // The braces end this connection before the window opens and loads the same file.
            Database db(Percorso_Impianto(kCodiceUnitaC));
            // The first name is long on purpose, to overflow its box; the second is short enough
            // to stand whole. The first test compares the two.
            db.execute("UPDATE Settori SET Nomina = 'Giardino e garage lato nord' WHERE Num_Settore = 1");
            db.execute("UPDATE Settori SET Nomina = 'Casa' WHERE Num_Settore = 2");
            // A test's own statements run last, so they find the prepared rows and may overwrite
            // anything set above.
            for (const QString& s : sql) db.execute(s);
        }
        EXPECT_TRUE(Seleziona_Impianto(kCodiceUnitaC, modello, "Rossi", "1"));
        objParamOper().intLivello = qint16(livello);
        // Pages count from 1 and tabs from 0: Apri(2) is expected to open with tab index 1
        // current.
        intPagina() = qint16(pagina);
        // The installation window comes first because the window under test replaces it, as from
        // the menu. The exit tests expect to land on FrmAnImpianto again.
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCPask"));
        Elabora();
        // The cast gives null when another window is active, for instance if the change of form
        // was refused, so a wrong window is reported here and not as a crash later.
        auto* f = qobject_cast<FrmUnitaCPask*>(Finestra_Attiva());
        EXPECT_TRUE(f);
        return f;
    }
    // Opens a new read-only connection at each call, so the answer comes from the stored rows and
    // never from the window's image.
    QVariant valore(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceUnitaC), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    // Moving the current cell in code does not emit cellClicked, which Qt sends on a mouse click,
    // so the signal is emitted by hand. The current cell is set first so that a slot reading it
    // finds the clicked row.
    static void clicRiga(QTableWidget* g, int r)
    {
        g->setCurrentCell(r, 0);
        emit g->cellClicked(r, 0);
    }
    // setCurrentIndex changes the entry but does not emit activated, which Qt keeps for a choice
    // made by the user; it is emitted by hand afterwards. A text not in the list gives index -1,
    // and the ASSERT then leaves this helper, not the calling test, which goes on with the failure
    // recorded.
    static void scegli(QComboBox* c, const QString& testo)
    {
        const int i = c->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

// Follows one input from loading to storing: the row as read, the panel opened by a click, edits
// to program, name and areas that show in the grid at once, then a Save checked in the database
// and in the operations log.
TEST_F(UnitaCPask, InputsShowTheirRowsAndEditProgramNameAndAreas)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(100).trimmed().toUpper());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(259)) << "opened offline, no panel was checked";
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    ASSERT_EQ(f->GridIng->rowCount(), 2);
    EXPECT_EQ(f->GridIng->item(1, 0)->text(), "Z2-UC");
    EXPECT_EQ(f->LblVers->text(), "2.0");
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents, so
    // the check does not depend on the window being on screen.
    EXPECT_TRUE(f->PctInpProps->isHidden());
    // A long area name is cut to the box; the areas beyond the count keep their numbers.
    EXPECT_LT(f->ChkInpAreaSel[0]->text().size(), QString("Giardino e garage lato nord").size());
    // With the shorter length above, this means a plain beginning of the name: an ellipsis at the
    // end would fail.
    EXPECT_TRUE(QString("Giardino e garage lato nord").startsWith(f->ChkInpAreaSel[0]->text()));
    EXPECT_EQ(f->ChkInpAreaSel[1]->text(), "Casa");
    // Box indexes start at 0, so box 4 is area 5, beyond the three areas Apri sets by default.
    EXPECT_EQ(f->ChkInpAreaSel[4]->text(), "5");

    clicRiga(f->GridIng, 1);
    ASSERT_FALSE(f->PctInpProps->isHidden());
    EXPECT_EQ(f->LblInpCode->text(), Leggi_Dizionario(267) + " 2 : Z2-UC");
    // More than one entry is needed for the choice of the last one to be a real change from the
    // first.
    ASSERT_GT(f->CmbInpProg->count(), 1);
    // A program chosen: the excludable option is set where allowed, the chime cleared; the row shows both.
    const QString ultimo = f->CmbInpProg->itemText(f->CmbInpProg->count() - 1);
    scegli(f->CmbInpProg, ultimo);
    EXPECT_TRUE(f->booInpChanged);
    EXPECT_EQ(f->GridIng->item(1, 1)->text(), ultimo);
    // Written as an equality so that it holds for whichever program is last in the list: ticked if
    // the option is allowed, clear if it is not.
    EXPECT_EQ(f->ChkInpEsc->isChecked(), f->ChkInpEsc->isEnabled());
    EXPECT_FALSE(f->ChkInpGong->isChecked());

    // The name takes letters, digits, blank, "-" and "." only, ten at most; a double click empties it.
    QTest::keyClicks(f->TxtInpDesc, "Porta#1 cucina");
    // The "#" is dropped, leaving "Porta1 cucina" with 13 characters, and the first ten are
    // "Porta1 cuc".
    EXPECT_EQ(f->TxtInpDesc->text(), "Porta1 cuc");
    EXPECT_EQ(f->GridIng->item(1, 3)->text(), "Porta1 cuc");
    // Areas: area 2 of the three in use, then unticking it again ticks them all.
    f->ChkInpAreaSel[1]->click();
    // Column 2 of the grid lists area numbers from 1, so the tick in box 1 reads "2".
    EXPECT_EQ(f->GridIng->item(1, 2)->text(), "2");
    f->ChkInpAreaSel[1]->click();
    // Box 1 was the only area ticked, so clearing it would leave the input without areas; the
    // window goes back to all of them, and the row lists the three in use.
    EXPECT_TRUE(f->ChkInpAreaAll->isChecked());
    EXPECT_EQ(f->GridIng->item(1, 2)->text(), "1-2-3");
    f->ChkInpAreaAll->click();
    EXPECT_TRUE(f->ChkInpAreaAll->isChecked()) << "the all-areas box cannot be unticked";
    // Box 3 is area 4, the first one not in use: it stays in sight but cannot be ticked.
    EXPECT_FALSE(f->ChkInpAreaSel[3]->isEnabled());
    EXPECT_FALSE(f->ChkInpAreaSel[3]->isHidden());

    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_FALSE(f->booInpChanged);
    // InpIndex counts from 1 and grid rows from 0, so row 1 of the grid is InpIndex 2. Seriale 0
    // holds the central unit's own inputs.
    EXPECT_EQ(valore("SELECT InpDesc || '/' || Settori FROM Zone WHERE Seriale = 0 AND InpIndex = 2").toString(),
              "Porta1 cuc/111100000") << "nine characters: the all mark, then eight areas of which three in use";
    // RigheOperaz joins the named columns with "/", and count() looks for whole equal texts: one
    // Save must leave exactly one such row, however many fields were edited.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/100"), 1);
}

// Every output's name stands whole on one line of its column ("Relay U1", not wrapped).
TEST_F(UnitaCPask, TheOutputsNamesStandWholeInTheirColumn)
{
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Elabora();
    ASSERT_EQ(f->GridOut->rowCount(), 3);
    // Measured with the grid's own font, so the limit follows the font in use and is not a fixed
    // number of pixels.
    const QFontMetrics fm(f->GridOut->font());
    for (int r = 0; r < f->GridOut->rowCount(); ++r) {
        const QString nome = f->GridOut->item(r, 0)->text();
        EXPECT_LE(fm.horizontalAdvance(nome) + 6, f->GridOut->columnWidth(0)) << nome.toStdString();  // with its margins
    }
    EXPECT_FALSE(f->GridOut->wordWrap());
}

// Takes one output through three saves, each starting from the list the one before has left, so
// the steps cannot be reordered. Box indexes and stored codes are two numberings: boxes 0, 2, 7
// and 10 store codes 1, 3, 7 and 13.
TEST_F(UnitaCPask, OutputProgramsFollowTheirKinds)
{
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    ASSERT_EQ(f->GridOut->rowCount(), 3);
    clicRiga(f->GridOut, 0);
    ASSERT_FALSE(f->PctOutProps->isHidden());
    // An output of type 2 of a Pask: boxes 0 to 11, not the state program nor the Pasq programs.
    for (int k : {0, 5, 8, 11}) EXPECT_TRUE(f->ChkOutProg[size_t(k)]->isEnabled()) << k;
    for (int k : {12, 14, 15}) EXPECT_FALSE(f->ChkOutProg[size_t(k)]->isEnabled()) << k;
    EXPECT_TRUE(f->ChkOutProg[13]->isHidden());

    // Reads the first three entries of the program list and the service mode from the file, so it
    // shows a change after Save and not before. Grid row 0 is OutIndex 1.
    const auto lista = [&] {
        return valore("SELECT OutProgMany01 || ',' || OutProgMany02 || ',' || OutProgMany03 || '/' || ServiceMode FROM Uscite "
                      "WHERE Seriale = 0 AND OutIndex = 1").toString();
    };
    f->ChkOutProg[1]->click();
    f->ChkOutProg[2]->click();
    EXPECT_FALSE(f->ChkOutProg[1]->isChecked()) << "tamper 24H and tamper On exclude each other";
    f->ChkOutProg[0]->click();
    f->CmdSalva->click();
    // The list keeps the order in which programs were added, not that of their codes: 3 from box 2
    // holds the first entry and 1 from box 0 the second. Code 2 from box 1 is gone.
    EXPECT_EQ(lista(), "3,1,0/0");
    // An exclusive program without areas: the only one, the areas off; the service program sets the pulse.
    f->ChkOutProg[10]->click();
    EXPECT_FALSE(f->ChkOutProg[0]->isChecked());
    EXPECT_FALSE(f->ChkOutAreaAll->isEnabled());
    EXPECT_TRUE(f->OptOutService[1]->isChecked());
    // The two service options behave as alternatives, and the stored value is not the index:
    // option 0 is saved as ServiceMode 2.
    f->OptOutService[0]->click();
    EXPECT_FALSE(f->OptOutService[1]->isChecked());
    f->CmdSalva->click();
    EXPECT_EQ(lista(), "13,0,0/2");
    // A combinable one again: the service goes, every usable area comes back ticked.
    f->ChkOutProg[7]->click();
    EXPECT_TRUE(f->ChkOutAreaAll->isEnabled());
    EXPECT_TRUE(f->ChkOutAreaSel[2]->isChecked());
    EXPECT_FALSE(f->OptOutService[0]->isEnabled());
    f->CmdSalva->click();
    // From 13,0,0 the new code 7 takes the second entry, giving 13,7,0, and clearing 13 leaves
    // 0,7,0. A zero may thus stand before a code, and a reader of the list must not stop at the
    // first zero.
    EXPECT_EQ(lista(), "0,7,0/0") << "added in the first free entry, then the exclusive code removed";
    EXPECT_EQ(f->GridOut->item(0, 1)->text(), PaskOutProgText(7)) << "the grid row follows the ticks";
}

// With every entry of the program list taken, a tick would store nothing: it is refused and says so.
TEST_F(UnitaCPask, AProgramTickedWithEveryEntryTakenIsRefused)
{
    QStringList pieni;
    // The width of two with "0" as filler gives the column names OutProgMany01 to OutProgMany17.
    // Code 20 has no output text, so it merely occupies the entries.
    for (int k = 1; k <= 17; ++k)
        pieni << QStringLiteral("UPDATE Uscite SET OutProgMany%1 = 20 WHERE Seriale = 0 AND OutIndex = 1").arg(k, 2, 10, QChar('0'));
    auto* f = Apri(2, 1, QStringLiteral("Pask"), 3, pieni);
    ASSERT_TRUE(f);
    clicRiga(f->GridOut, 0);
    // Kept to prove that the refused tick leaves the grid row as it was, besides being taken back
    // in the box.
    const QString prima = f->GridOut->item(0, 1)->text();
    f->ChkOutProg[0]->click();
    EXPECT_FALSE(f->ChkOutProg[0]->isChecked());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(828).trimmed());
    EXPECT_EQ(f->GridOut->item(0, 1)->text(), prima);
}

// Program 12 of the Pasq's central unit excludes the exclusion and chime options: choosing it clears them,
// merely showing an input that has it does not, nor does the next Save.
TEST_F(UnitaCPask, TheProgramTwelveRuleAppliesOnAnEditOnly)
{
    // Both inputs start with the two options on, and input 1 already has program 12, a state the
    // editing rule would not produce. Type 1 is needed because code 12 must be among the programs
    // offered.
    auto* f = Apri(1, 1, QStringLiteral("Pasq"), 3,
                   {"UPDATE Zone SET InpType = 1, WorkSwitch = 1, Gong = 1 WHERE Seriale = 0",
                    "UPDATE Zone SET InpProg = 12 WHERE Seriale = 0 AND InpIndex = 1"});
    ASSERT_TRUE(f);
    clicRiga(f->GridIng, 0);
    // If the panel did not show program 12 here, the rest of the test would prove nothing about
    // merely showing it.
    ASSERT_EQ(f->CmbInpProg->currentText(), PaskInpProgText(12));
    // Editing the name marks the page as changed without touching the program, so Save has work to
    // do while input 1 must keep its options.
    QTest::keyClicks(f->TxtInpDesc, "A");
    clicRiga(f->GridIng, 1);
    scegli(f->CmbInpProg, PaskInpProgText(12));
    f->CmdSalva->click();
    // The inner SELECT sorts the rows before they are joined. Input 1, shown and renamed, gives
    // "11"; input 2, where program 12 was chosen, gives "00".
    EXPECT_EQ(valore("SELECT group_concat(WorkSwitch || Gong) FROM (SELECT * FROM Zone WHERE Seriale = 0 ORDER BY InpIndex)").toString(),
              "11,00");
}

// Beside the open detail panel every column of both grids shows whole with its heading, and the boxes and
// frames of the panels say what they hold.
TEST_F(UnitaCPask, EveryGridColumnShowsWholeBesideTheDetailPanel)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    // Column widths and viewport sizes mean something only once the window is shown and laid out.
    f->show();
    for (QTableWidget* g : {f->GridIng, f->GridOut}) {
        SCOPED_TRACE(g->objectName().toStdString());
        // The output grid is on the second tab, which must be the current one for its columns to
        // get their real widths.
        if (g == f->GridOut) f->SSTab1->setCurrentIndex(1);
        clicRiga(g, 0);
        // Opening the panel narrows the grid; the pending layout events must run before the
        // columns are measured.
        QApplication::processEvents();
        const QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < g->columnCount(); ++c) {
            const QString titolo = g->horizontalHeaderItem(c)->text();
            // Position plus size is the column's right edge in the viewport. A column pushed out
            // by the open panel, or scrolled partly away, goes past the width and fails.
            EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), g->viewport()->width()) << titolo.toStdString();
            // A column can lie inside the viewport and still cut its heading, hence the second
            // measure.
            EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(titolo)) << titolo.toStdString();
        }
    }
    for (const QCheckBox* c : {f->ChkInpAreaAll, f->ChkOutAreaAll}) EXPECT_EQ(c->text(), Leggi_Dizionario(171).trimmed());
    EXPECT_EQ(f->FraOutProg->title(), Leggi_Dizionario(187).trimmed());
}

// The siren's panel opens beside the grid with every group whole: its boxes neither squeezed nor over each
// other. The central unit's outputs read in the language chosen, and the name box says what it refuses.
TEST_F(UnitaCPask, TheOutputPanelShowsItsGroupsWholeAndSaysTheNameLimit)
{
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GridOut->item(0, 0)->text(), T(581));
    EXPECT_EQ(f->GridOut->item(1, 0)->text(), T(282) + " U1");
    clicRiga(f->GridOut, 0);
    for (int i = 0; i < 3; ++i) Elabora();
    ASSERT_TRUE(f->PctOutProps->isVisible());
    EXPECT_EQ(f->LblOutCode->text(), T(613) + " 1 : " + T(581));
    // Every pair of buttons is compared within one frame, not across frames, because geometry() is
    // relative to the parent widget.
    for (QGroupBox* g : {f->FraOutProg, f->FraOutArea, f->FraOutService}) {
        const QList<QAbstractButton*> caselle = g->findChildren<QAbstractButton*>();
        for (QAbstractButton* c : caselle) {
            // Boxes hidden by the rules, as box 13 is for a Pask, take no part in the layout and
            // may keep an old rectangle, so they are left out.
            if (!c->isVisibleTo(f)) continue;
            // A layout short of space squeezes widgets below their minimum hint, which cuts the
            // caption; height and width are checked apart to tell which one gave way.
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
            EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
            for (QAbstractButton* d : caselle)
                if (d != c && d->isVisibleTo(f))
                    EXPECT_FALSE(c->geometry().intersects(d->geometry())) << c->objectName().toStdString();
        }
    }
    EXPECT_EQ(f->TxtOutDesc->toolTip(), T(811).arg(10));
    // Eleven characters, one over the limit: the final "n" is the one refused.
    QTest::keyClicks(f->TxtOutDesc, "Porta cucin");
    EXPECT_EQ(f->TxtOutDesc->text(), "Porta cuci");
    EXPECT_EQ(f->PMessaggi->text(), T(811).arg(10)) << "the eleventh character is refused in a word";
}

// The counterpart of the check on a Pask output, where boxes 14 and 15 are disabled: here the
// model alone opens them.
TEST_F(UnitaCPask, PasqOffersItsTwoExtraPrograms)
{
    auto* f = Apri(2, 1, QStringLiteral("Pasq"));
    ASSERT_TRUE(f);
    clicRiga(f->GridOut, 2);
    EXPECT_TRUE(f->ChkOutProg[14]->isEnabled());
    EXPECT_TRUE(f->ChkOutProg[15]->isEnabled());
}

// Covers both answers. No clears the changed flag but leaves the edit in the window's image, so a
// later Yes stores it together with the newer one.
TEST_F(UnitaCPask, LeavingAPageWithEditsAsksOnceAndNoKeepsTheEditsUnsaved)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    clicRiga(f->GridIng, 0);
    QTest::keyClicks(f->TxtInpDesc, "Ingresso");
    // The answer is queued before the tab changes because the question opens and closes inside
    // that call. Command2 is No and Command1 is Yes.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
    EXPECT_EQ(intPagina(), 2);
    // The flag is cleared although nothing was stored; this is why going back to the first tab
    // asks nothing.
    EXPECT_FALSE(f->booInpChanged);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1) << "nothing left to ask";
    EXPECT_EQ(f->GridIng->item(0, 3)->text(), "Ingresso") << "the edit stays in the image";
    EXPECT_EQ(valore("SELECT InpDesc FROM Zone WHERE Seriale = 0 AND InpIndex = 1").toString(), "");
    // Yes saves before the page changes.
    clicRiga(f->GridIng, 0);
    QTest::keyClicks(f->TxtInpDesc, "X");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    // "Ingresso" from the edit answered with No and "X" typed afterwards are stored as one name.
    EXPECT_EQ(valore("SELECT InpDesc FROM Zone WHERE Seriale = 0 AND InpIndex = 1").toString(), "IngressoX");
}

// At level 4 the fields still take edits, but with Save disabled a question would offer something
// the operator cannot do. The page therefore changes at once and the flag is dropped.
TEST_F(UnitaCPask, LevelFourEditsButCannotSaveAndIsNotAsked)
{
    auto* f = Apri(1, 4);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    clicRiga(f->GridIng, 0);
    QTest::keyClicks(f->TxtInpDesc, "Y");
    f->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    EXPECT_FALSE(f->booInpChanged);
}

TEST_F(UnitaCPask, AFailedSaveKeepsItsFlagAndSaysSo)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    clicRiga(f->GridIng, 0);
    QTest::keyClicks(f->TxtInpDesc, "Z");
    {
        // The window has already loaded its rows, so renaming the table makes the write fail and
        // not the opening.
        Database db(Percorso_Impianto(kCodiceUnitaC));
        db.execute("ALTER TABLE Zone RENAME TO ZoneVia");
    }
    f->CmdSalva->click();
    EXPECT_TRUE(f->booInpChanged);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(862));
    // The operation is logged for a save that succeeded; a failed one must leave no row.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/100"), 0);
}

TEST_F(UnitaCPask, TheProgrammingMenuSwitchesThePage)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    QAction* uscite = Voce(f, "MnuProgCentrale_2");
    ASSERT_TRUE(uscite);
    uscite->trigger();
    Elabora();
    // The same window object must still be active: choosing the other page from inside the window
    // moves the tab and does not open a second window.
    EXPECT_EQ(Finestra_Attiva(), f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(uscite->isChecked());
    EXPECT_FALSE(Voce(f, "MnuProgCentrale_1")->isChecked());
}

// The live-status entry of the data menu opens the status window; the configuration list has none.
TEST_F(UnitaCPask, TheStatusEntryOpensTheLiveStatusWindow)
{
    auto* f = Apri();
    ASSERT_TRUE(f);
    QAction* stato = Voce(f, "MnuStatoI");
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->text(), Leggi_Dizionario(242).trimmed());
    Voce(f, "MnuProg_10")->trigger();
    Elabora();
    ASSERT_EQ(Nome_FinestraAttiva(), "FrmConfPask");
    // Voce gives a null action when the window's menu has no such entry.
    EXPECT_FALSE(Voce(Finestra_Attiva(), "MnuStatoI"));
    // From here on the active window is asked for again at each step, since f points to the window
    // that was left.
    Voce(Finestra_Attiva(), "MnuProgCentrale_1")->trigger();
    Elabora();
    ASSERT_EQ(Nome_FinestraAttiva(), "FrmUnitaCPask");
    Voce(Finestra_Attiva(), "MnuStatoI")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmStatoPask");
}

TEST_F(UnitaCPask, ConfigurationListShowsTheStoredCountsAndListsAClass)
{
    auto* u = Apri();
    ASSERT_TRUE(u);
    {
        // The rows change while the central-unit window is open and before the configuration
        // window is, so what the latter shows has been read at its own opening.
        Database db(Percorso_Impianto(kCodiceUnitaC));
        db.execute("UPDATE Configurazione SET ClsUscite = 1, Tastiere = 2 WHERE Seriale = 0");
        // Each tuple is node, class and type. The node number is bound twice, as Nodo and as
        // DevSlot.
        for (auto [nodo, classe, tipo] : {std::tuple{105, 3, 1}, std::tuple{120, 4, 1}, std::tuple{121, 4, 9}})
            db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, "
                       "OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, ?, ?, ?, ?, '1.0', '', '', 0, 0, 0, 0, 0, 0)",
                       {nodo, nodo, classe, tipo});
    }
    QAction* voce = Voce(u, "MnuProg_10");
    ASSERT_TRUE(voce);
    voce->trigger();
    Elabora();
    auto* f = qobject_cast<FrmConfPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(565).trimmed().toUpper());
    EXPECT_EQ(f->GridConf->item(2, 1)->text(), "1");
    EXPECT_EQ(f->GridConf->item(3, 1)->text(), "2");
    EXPECT_TRUE(f->CmdNuovo->isVisible() && f->CmdNuovo->isEnabled());
    const auto clic = [&](int r, int c) {
        f->GridConf->setCurrentCell(r, c);
        emit f->GridConf->cellClicked(r, c);
    };
    clic(3, 1);
    ASSERT_FALSE(f->FraInd->isHidden());
    EXPECT_EQ(f->FraInd->title(), Leggi_Dizionario(554).trimmed());
    ASSERT_EQ(f->LstInd->count(), 2);
    // The list shows the place within the class, not the node: node 120 is keypad 01 and 121 is
    // 02. In the same way node 105 of class 3 reads 06, counting from 100.
    EXPECT_EQ(f->LstInd->item(0)->text(), "01 - " + PaskDevTypeText(4, 1));
    EXPECT_EQ(f->LstInd->item(1)->text(), "02 - ") << "a type without a text";
    clic(2, 1);
    EXPECT_EQ(f->LstInd->item(0)->text().left(2), "06");
    // The click before the loop left the list open, so the first cell proves that it is closed and
    // the others that it stays closed.
    for (auto [r, c] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{3, 0}, std::pair{5, 1}}) {
        clic(r, c);
        EXPECT_TRUE(f->FraInd->isHidden()) << r << "," << c;
    }
    // Entry 10 is this window: checked, and choosing it does nothing.
    ASSERT_TRUE(Voce(f, "MnuProg_10")->isChecked());
    Voce(f, "MnuProg_10")->trigger();
    Elabora();
    EXPECT_EQ(Finestra_Attiva(), f);
}

// The steps share one window and build on each other: edits and a first save, a save after another
// installation was selected, and a write that fails. The last step renames the table and so must
// stay at the end.
TEST_F(UnitaCPask, SecuritySettingsFollowTheirBoxesAndSave)
{
    auto* u = Apri();
    ASSERT_TRUE(u);
    QAction* voce = Voce(u, "MnuProg_5");
    ASSERT_TRUE(voce);
    voce->trigger();
    Elabora();
    auto* f = qobject_cast<FrmSicurezzaPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmbMonitorTime->isEnabled());
    f->ChkMonitorEnable->click();
    EXPECT_TRUE(f->CmbMonitorTime->isEnabled());
    EXPECT_EQ(f->CmbMonitorTime->currentData().toInt(), 1);
    // On and off again: switching the option off must also empty the choice of its type, which
    // then goes to the file as 0.
    f->ChkJammingEnable->click();
    f->ChkJammingEnable->click();
    EXPECT_EQ(f->CmbJammingType->currentIndex(), -1);
    // TC with three areas of eight: the first three enabled, the all box ticks them.
    f->ChkTCEnable->click();
    EXPECT_TRUE(f->ChkTCAreaSel[2]->isEnabled());
    EXPECT_FALSE(f->ChkTCAreaSel[3]->isEnabled());
    EXPECT_FALSE(f->ChkTCAreaSel[7]->isHidden());
    f->ChkTCAreaAll->click();
    EXPECT_TRUE(f->ChkTCAreaSel[1]->isChecked());
    f->ChkTCAreaSel[1]->click();
    EXPECT_FALSE(f->ChkTCAreaAll->isChecked());
    f->CmdSave->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    // Reads as monitoring on with time 1, jamming off with type 0, TC on. In the area string the
    // first character is the all mark, cleared when area 2 was unticked, then areas 1 and 3 of the
    // three in use.
    EXPECT_EQ(valore("SELECT MonitorEnable || MonitorTime || JammingEnable || JammingType || TCEnable || '/' || TCArea FROM TabSafe")
                  .toString(),
              "11001/010100000");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/574"), 1);
    // Another installation chosen meanwhile (a list behind an alarm): the save is still the window's
    // installation's, and the other's settings are untouched.
    AggiungiImpianto(78, QStringLiteral("Pask"), 2);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000078")), QStringLiteral("Pask")));
    const auto sorveglianza = [](const QString& codice) {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT MonitorEnable FROM TabSafe").toInt();
    };
    // Taken before the second save and compared after it, so the check does not depend on the
    // default the prepared file holds.
    const int altroPrima = sorveglianza(QStringLiteral("00000078"));
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000078"), QStringLiteral("Pask"), "Bianchi", "2"));
    // Monitoring was saved as 1, so this click turns it off and the window's installation must now
    // hold 0.
    f->ChkMonitorEnable->click();
    f->CmdSave->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(sorveglianza(kCodiceUnitaC), 0);
    EXPECT_EQ(sorveglianza(QStringLiteral("00000078")), altroPrima);
    // filter() keeps the rows containing the text, here the two saves made so far. Both name
    // customer 1 and installation 77, though customer 2 and installation 78 were selected at the
    // second.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}).filter("74/574/"),
              (QStringList{"74/574/1/77", "74/574/1/77"}));
    // A failed write keeps the edit and says so.
    f->ChkMonitorEnable->click();
    {
        Database db(Percorso_Impianto(kCodiceUnitaC));
        db.execute("ALTER TABLE TabSafe RENAME TO TabVia");
    }
    f->CmdSave->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(1026));
    // The flag must survive the failure, or leaving the window would drop the edit without a
    // question.
    EXPECT_TRUE(f->booSafeChanged);
}

// The security window's Exit asks its own save question once: No leaves without saving and without a second
// question.
TEST_F(UnitaCPask, SecurityExitAsksOnceAndNoLeavesUnsaved)
{
    auto* u = Apri();
    ASSERT_TRUE(u);
    Voce(u, "MnuProg_5")->trigger();
    Elabora();
    auto* f = qobject_cast<FrmSicurezzaPask*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    QTest::mouseClick(f->ChkMonitorEnable, Qt::LeftButton);
    ASSERT_TRUE(f->booSafeChanged);
    // Queued before the click on Exit, because the question is answered while that click is being
    // handled.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    QTest::mouseClick(f->findChild<QPushButton*>("CmdEsci"), Qt::LeftButton);
    Elabora();
    // The titles of the dialogs shown are joined into the failure message, so a second question
    // can be recognised from the output.
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    EXPECT_EQ(valore("SELECT MonitorEnable FROM TabSafe").toInt(), 0);
}

}  // namespace
