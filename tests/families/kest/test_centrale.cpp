// The Kest central-unit window: its pages loaded from the installation database, the editors, the save and
// the whole-panel block moved to and from the simulated panel.

#include "FixtureKest.h"
#include "support/Impaginazione.h"
#include "shell/Vocabolario.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/kest/windows/FrmCentrale.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace kesttest;

namespace {

// Adds to the fixture the moves a test of this window needs: opening it at a page, clicking a
// label, picking from a list and reading an output's code. The helpers emit the widgets' own
// signals instead of sending mouse events, so they also reach a control whose tab is not in front.
class Centrale : public FixtureKest {
protected:
    // The page number is shared state that the window reads while it opens, so it has to be set
    // first. Pages count from 1 and tabs from 0: page 3 opens with tab index 2. EXPECT_NE lets the
    // test go on, so every caller asserts the pointer before using it.
    FrmCentrale* Finestra(int pagina = 1)
    {
        intPagina() = qint16(pagina);
        auto* f = Apri<FrmCentrale>(QStringLiteral("FrmCentrale"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Looks a child up by class and object name together. A miss is reported with the name sought
    // and still returns null, so callers that dereference the result at once must pass a name the
    // window really creates.
    template <class W>
    W* C(QWidget* f, const QString& nome)
    {
        W* w = f->findChild<W*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // Members of a control array carry their index after an underscore, so LblTipoZone_3 is the
    // widget reached elsewhere as LblTipoZone[3], the one for zone 4.
    void Clic(QWidget* f, const QString& nome) { emit C<EtichettaCliccabile>(f, nome)->clic(); }
    // Emits the list's signal for one row, counted from 0, without moving the current row and
    // without asking whether the list is visible. The method returns void because ASSERT_LT can
    // only leave such a function; a row out of range ends this helper, not the test that called
    // it.
    void Scegli(QWidget* f, const QString& lista, int riga)
    {
        auto* l = C<QListWidget>(f, lista);
        ASSERT_LT(riga, l->count());
        emit l->itemClicked(l->item(riga));
    }
    // The code comes back as text, so the tests compare it with strings such as "50" and not with
    // numbers.
    QString Prog(const char* sigla) { return Valore("SELECT Prog FROM Uscite WHERE Sigla = ?", {sigla}).toString(); }
};

// Every page of the window shows its options whole at the size it opens with: none squeezed or over another;
// the sector heading stands over the pair of sector options.
TEST_F(Centrale, EveryPageShowsItsControlsWhole)
{
    for (int pagina = 1; pagina <= 5; ++pagina) {
        SCOPED_TRACE(pagina);
        FrmCentrale* f = Finestra(pagina);
        ASSERT_TRUE(f);
        for (int i = 0; i < 3; ++i) Elabora();
        EXPECT_EQ(testsupport::Difetti_Impaginazione(f->SSTab1->currentWidget()), QStringList());
        if (pagina == 5) EXPECT_EQ(f->OptTotale[0]->text(), Testo_ImpiantoIntero()) << "the whole system, not installations";
        // The checks that follow measure controls of the first page, so the other pages stop here.
        if (pagina != 1) continue;
        auto* titolo = C<QLabel>(f, QStringLiteral("Label11"));
        // The parent of the first option is the box around the pair, and its centre is where the
        // heading should stand. Both centres are mapped to the window because the two widgets need
        // not share a parent; three pixels of difference are allowed.
        const QWidget* coppia = f->OptSettore1[0]->parentWidget();
        const int centro = coppia->mapTo(f, coppia->rect().center()).x();
        EXPECT_NEAR(titolo->mapTo(f, titolo->rect().center()).x(), centro, 3);
        // The second heading may be absent or merely hidden; either passes.
        EXPECT_FALSE(f->findChild<QLabel*>(QStringLiteral("Label12")) && f->findChild<QLabel*>(QStringLiteral("Label12"))->isVisible());
    }
}

// Writes the codes straight into the tables, then opens the window and reads each control. The
// updates must come before the window, whose load happens while it opens. Several codes are
// outside what the editors offer, to pin down how the load treats them.
TEST_F(Centrale, LoadShowsEveryStoredCodeOnItsControl)
{
    // An AND group packs two zone numbers in one value, the first times 16 plus the second: 53 is
    // 3 * 16 + 5, shown as 3 and 5. The alarm time is a code and not a number of units: 56 belongs
    // to row 9 of its list.
    Esegui("UPDATE Centrale SET TempoDiAlla = 56, AND1 = 53, AND2 = 0, Ritardo = 20, Buzzer = 2, Masking = 0");
    // The relay's code is a sum of fields: 123 is 3 for the function, 8 for bit 3, 16 for the
    // courtesy light and 3 * 32 for the time after the alarm, which counts in steps of 30 seconds
    // and so reads 90.
    Esegui("UPDATE Uscite SET Prog = 123 WHERE Sigla = 'RELE'");
    Esegui("UPDATE Uscite SET Prog = 9 WHERE Sigla = 'TC2'");
    Esegui("UPDATE Uscite SET Prog = 3 WHERE Sigla = 'RELEA'");
    Esegui("UPDATE Uscite SET Prog = 2 WHERE Sigla = 'RELEB'");
    Esegui("UPDATE Zone SET TipoIngresso = 99, Settore = 2 WHERE Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 12, NC_NO = 1 WHERE Zona = 2");
    Esegui("UPDATE Zone SET TipoIngresso = 2, Gong = 1 WHERE Zona = 3");
    // Only the first inserter is changed, so the second one, checked further down, still shows
    // what the fixture's database holds.
    Esegui("UPDATE Inseritori SET Tipo = 0 WHERE rowid = (SELECT min(rowid) FROM Inseritori)");
    FrmCentrale* f = Finestra(3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(Voce(f, "MnuProgCentrale_3")->isChecked());
    EXPECT_FALSE(Voce(f, "MnuProgCentrale_1")->isChecked());
    EXPECT_EQ(f->windowTitle(), T(100).toUpper());
    EXPECT_EQ(f->SSTab1->tabText(4), T(190));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(259)) << "opened offline, no panel status was checked";

    // The loaded text has a blank before the digit, while the same time picked from the list has
    // none, as the edit test expects. Comparisons on this label have to know which way it was
    // filled.
    EXPECT_EQ(f->LblTempoAll->text(), " 9 " + Leggi_Dizionario(291));
    EXPECT_EQ(f->intTempoAll, 9);
    EXPECT_EQ(f->LblAnd1[0]->text(), "3");
    EXPECT_EQ(f->LblAnd1[1]->text(), "5");
    EXPECT_EQ(f->LblAnd2[0]->text(), "0");
    EXPECT_EQ(f->LblRitZone->text(), "20");
    // Code 2 ticks two buzzer options together, so these buttons do not exclude one another.
    EXPECT_TRUE(f->OptBuzzer2->isChecked() && f->OptBuzzer3->isChecked());
    EXPECT_TRUE(f->OptMasking2->isChecked());
    // The relay: function 3, pre-alarm and courtesy light, 90 seconds after the alarm.
    EXPECT_EQ(f->LblInfoRele->text(), Leggi_Dizionario(354));
    EXPECT_EQ(f->intInfoRele, 3);
    EXPECT_TRUE(f->ChkPreAll->isChecked() && f->ChkLuceCortesia->isChecked());
    EXPECT_EQ(f->LblPost->text(), "90");
    EXPECT_EQ(f->intPost, 3);
    EXPECT_EQ(f->LblTC2->text(), Leggi_Dizionario(443));
    EXPECT_EQ(f->intTC2, 9);
    // Relay A in mode 3: remote command, held, the sector pair greyed; relay B's 2 changes nothing.
    EXPECT_TRUE(f->OptUTC->isChecked() && f->OptS2A->isChecked() && f->OptMantenuta->isChecked());
    EXPECT_FALSE(f->OptS1A->isEnabled());
    EXPECT_TRUE(f->OptImpulsiva->isEnabled());
    EXPECT_FALSE(f->OptOnSistema->isChecked() || f->OptUscitaTC->isChecked());
    // Zones: type 99 shows text 100 and greys its boxes; an unknown type leaves them as they were.
    EXPECT_EQ(f->LblTipoZone[0]->text(), T(100));
    EXPECT_FALSE(f->ChkGong[0]->isEnabled());
    EXPECT_TRUE(f->OptSettore2[0]->isChecked());
    // An unknown type leaves the text blank but does not stop the zone's load: the contact option
    // on the same row, stored as 1, is still shown two lines below.
    EXPECT_EQ(f->LblTipoZone[1]->text(), "");
    EXPECT_TRUE(f->ChkGong[1]->isEnabled());
    EXPECT_TRUE(f->OptNAZone[1]->isChecked());
    EXPECT_TRUE(f->ChkGong[2]->isChecked() && f->ChkGong[2]->isEnabled());
    EXPECT_TRUE(f->OptNCZone[2]->isChecked());
    EXPECT_EQ(f->Label7[9]->text(), "10");
    EXPECT_TRUE(f->OptIns2[0]->isChecked());
    EXPECT_TRUE(f->OptTotale[1]->isChecked());

    // The pages' captions: the inserters are numbered from 0.
    f->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(f->FraInseritori[0]->title(), T(439) + " 0");
    EXPECT_EQ(f->FraInseritori[3]->title(), T(439) + " 3");
    // Turning a tab writes the shared page number back and moves the menu's tick, so the three
    // stay in step in both directions.
    EXPECT_EQ(intPagina(), 5);
    EXPECT_TRUE(Voce(f, "MnuProgCentrale_5")->isChecked());
    // Codes without a list entry, such as zone type 12, are not load errors and must leave the
    // error log empty.
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

// Loads values that the controls cannot all represent and saves at once. What has no entry in a
// list is kept as stored, as the alarm time 54 is. What lies outside a pair of options comes back
// as the code of the option shown: masking 5 becomes 1, sector 3 becomes 1 and inserter type 9
// becomes 8.
TEST_F(Centrale, SavingWithoutEditsWritesBackWhatWasLoaded)
{
    Esegui("UPDATE Centrale SET TempoDiAlla = 54, AND1 = 0, AND2 = 0, Ritardo = 30, Buzzer = 3, Masking = 5");
    Esegui("UPDATE Uscite SET Prog = ? WHERE Sigla = ?", {2 + 32 + 8, "RELE"});  // bit 3 stale: no zone of type 8
    Esegui("UPDATE Uscite SET Prog = 9 WHERE Sigla = 'TC1'");
    Esegui("UPDATE Uscite SET Prog = 2 WHERE Sigla = 'RELEA'");
    Esegui("UPDATE Zone SET TipoIngresso = 1, LuceCortesia = 1, Settore = 3 WHERE Zona = 4");
    Esegui("UPDATE Inseritori SET Tipo = 9");
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    // The value -1 marks a time without a list row; the save then leaves the stored code alone,
    // which the 54 read below confirms.
    EXPECT_EQ(f->intTempoAll, -1) << "54 is no alarm time of the list";
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_EQ(Valore("SELECT TempoDiAlla FROM Centrale").toInt(), 54);
    EXPECT_EQ(Valore("SELECT Masking FROM Centrale").toInt(), 1);
    EXPECT_EQ(Valore("SELECT Buzzer FROM Centrale").toInt(), 3);
    EXPECT_EQ(Valore("SELECT Tipo FROM Centrale").toString(), "Kest");
    // The stored 42 was 2 + 8 + 32. The save works the zone bits out again: 8 goes because no zone
    // has type 8, and 16 comes in because zone 4 has its courtesy light on, giving 2 + 16 + 32 =
    // 50.
    EXPECT_EQ(Prog("RELE"), "50") << "function 2, 30 s after, courtesy light from zone 4";
    EXPECT_EQ(Prog("TC1"), "9");
    EXPECT_EQ(Prog("RELEA"), "2");
    EXPECT_EQ(Valore("SELECT Settore FROM Zone WHERE Zona = 4").toInt(), 1);
    EXPECT_EQ(Colonna("SELECT Tipo FROM Inseritori"), "8|8|8|8");
    EXPECT_GE(RigheLog().indexOf("74/100/7/42"), 0);
    EXPECT_TRUE(f->isEnabled());
    // The busy flag belongs to the session and not to the window, so a save has to release it as
    // well as enable the window again.
    EXPECT_FALSE(Sessione().booOccupato);
}

// Edits live in the labels and in the window's own fields until Save. The old alarm time is read
// from the database just before the click and the new codes just after it, so a picker that wrote
// directly would be caught.
TEST_F(Centrale, EditsReachTheDatabaseOnlyThroughSave)
{
    FrmCentrale* f = Finestra(2);
    ASSERT_TRUE(f);
    Clic(f, "LblTempoAll");
    // Row 9 of the alarm times is stored as 56, the code that the load test reads back as 9.
    Scegli(f, "LstRele", 9);
    EXPECT_EQ(f->LblTempoAll->text(), "9 " + Leggi_Dizionario(291));
    Clic(f, "LblPost");
    Scegli(f, "LstRele", 0);
    Clic(f, "LblTC1");
    // For this output the stored code is the row plus one: row 6 is saved as 7.
    Scegli(f, "LstRele", 6);
    EXPECT_EQ(f->LblTC1->text(), Leggi_Dizionario(445));
    // Zone 4 becomes type 8, which sets the relay's bit 3 at the save.
    f->SSTab1->setCurrentIndex(0);
    Clic(f, "LblTipoZone_3");
    // In the list of zone types the row is the type itself, so row 8 gives type 8.
    Scegli(f, "LstZone", 8);
    EXPECT_TRUE(f->LstZone->isVisible()) << "the list stays open";
    emit f->LblTipoZone[3]->doppioClic();
    EXPECT_FALSE(f->LstZone->isVisible());
    Clic(f, "LblRitZone");
    // The delays go up by ten for each row from 0: row 6 is 60. The single click chooses and the
    // double click closes the list, which is why both signals are emitted for the same row.
    emit f->LstRitardo->itemClicked(f->LstRitardo->item(6));
    emit f->LstRitardo->itemDoubleClicked(f->LstRitardo->item(6));
    EXPECT_FALSE(f->LstRitardo->isVisible());
    EXPECT_EQ(Valore("SELECT TempoDiAlla FROM Centrale").toInt(), 3);
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT TempoDiAlla FROM Centrale").toInt(), 56);
    EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 60);
    EXPECT_EQ(Prog("TC1"), "7");
    // No function, no time after the alarm and no courtesy light are left, so the code is bit 3
    // alone, set by the new type of zone 4.
    EXPECT_EQ(Prog("RELE"), "8");
    EXPECT_EQ(Valore("SELECT TipoIngresso FROM Zone WHERE Zona = 4").toInt(), 8);
}

// Follows a zone's type through the places that depend on it: which zones an AND group may hold,
// whether the zone's boxes are enabled, and whether a group survives a change of type. The steps
// build on each other, so their order matters.
TEST_F(Centrale, ZoneTypesRuleTheAndGroupsAndTheirBoxes)
{
    // Each zone gets its own number less one as type: zone 2 has type 1, zone 5 type 4 and zone 9
    // type 8.
    for (int z = 1; z <= 10; ++z) Esegui("UPDATE Zone SET TipoIngresso = ? WHERE Zona = ?", {z - 1, z});
    Esegui("UPDATE Zone SET Gong = 1 WHERE Zona = 5");
    // 53 puts zones 3 and 5 in group 2. Zone 5 has type 4 and zone 3 type 2, which matters when
    // zone 3 changes later.
    Esegui("UPDATE Centrale SET AND2 = ?", {16 * 3 + 5});
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ChkGong[4]->isEnabled());
    EXPECT_TRUE(f->ChkGong[4]->isChecked()) << "a load keeps the stored tick of a greyed box";
    Clic(f, "LblAnd1_0");
    QStringList righe;
    for (int i = 0; i < f->LstAnd->count(); ++i) righe << f->LstAnd->item(i)->text();
    const QString z = Leggi_Dizionario(267);
    // After the opening row come only the zones of types 1, 2, 3 and 8, here zones 2, 3, 4 and 9.
    // A row is therefore not a zone number: row 3, picked below, is zone 4.
    EXPECT_EQ(righe, QStringList({Leggi_Dizionario(273), z + "2", z + "3", z + "4", z + "9"}));
    // The zone-type list cannot open while the AND list is shown.
    Clic(f, "LblTipoZone_0");
    EXPECT_FALSE(f->LstZone->isVisible());
    Scegli(f, "LstAnd", 3);
    EXPECT_EQ(f->LblAnd1[0]->text(), "4");
    emit f->LblAnd1[0]->doppioClic();
    EXPECT_FALSE(f->LstAnd->isVisible());
    // Zone 5 from type 4 to 1: its boxes come back with their ticks.
    Clic(f, "LblTipoZone_4");
    Scegli(f, "LstZone", 1);
    // Greying kept the tick, so enabling the box shows the stored choice again without another
    // load.
    EXPECT_TRUE(f->ChkGong[4]->isEnabled() && f->ChkGong[4]->isChecked());
    // Zone 3, a member of group 2, becomes type 4: group 2 empties, group 1 stays.
    Clic(f, "LblTipoZone_2");
    Scegli(f, "LstZone", 4);
    // Losing one member clears both places of the group and not just the place of zone 3, since a
    // group with a single zone is refused at the save.
    EXPECT_EQ(f->LblAnd2[0]->text() + f->LblAnd2[1]->text(), "00");
    EXPECT_EQ(f->LblAnd1[0]->text(), "4");
    EXPECT_FALSE(f->ChkGong[2]->isEnabled());
    // With the courtesy light on, the relay's function list does not open.
    f->ChkLuceCortesia->setChecked(true);
    Clic(f, "LblInfoRele");
    EXPECT_FALSE(f->LstRele->isVisible());
}

// Runs three groups that the save must refuse and one it must accept. A refusal has to leave the
// database untouched, go to the first page, open the AND list on the offending group and keep the
// other edits on view.
TEST_F(Centrale, AnAndGroupThatCannotBeIsRefusedAndNothingIsWritten)
{
    struct Caso { int and1, and2, gruppo; };
    // Zone 2 of type 1, zones 4 and 6 of type 8.
    const Caso casi[] = {{16 * 3 + 0, 0, 1}, {0, 16 * 5 + 5, 2}, {16 * 2 + 4, 0, 1}, {16 * 4 + 6, 16 * 1 + 2, 0}};
    bool rifiutato = false;
    for (const Caso& c : casi) {
        Esegui("UPDATE Zone SET TipoIngresso = CASE Zona WHEN 4 THEN 8 WHEN 6 THEN 8 WHEN 2 THEN 1 ELSE 3 END");
        Esegui("UPDATE Centrale SET AND1 = ?, AND2 = ?, Ritardo = 10", {c.and1, c.and2});
        // The edits a refused save kept are asked for on the way out: left unsaved.
        if (rifiutato) Accoda_Pulsante("FrmMsgBox", "Command1");
        // Set only after the test above has used it, so that on each turn it still tells how the
        // previous case ended. A button queued without a question to answer would be left for a
        // later dialog.
        rifiutato = c.gruppo != 0;
        FrmCentrale* f = Finestra(4);
        ASSERT_TRUE(f);
        // The delay has nothing to do with the groups; it serves as the witness that a refused
        // save writes no part of the page.
        f->LblRitZone->setText("40");
        f->CmdSalva->click();
        if (c.gruppo == 0) {
            EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 40);
            continue;
        }
        EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 10) << c.and1 << "/" << c.and2;
        EXPECT_EQ(f->SSTab1->currentIndex(), 0);
        EXPECT_TRUE(f->LstAnd->isVisible());
        EXPECT_EQ(f->intGruppoAnd, c.gruppo);
        EXPECT_TRUE((c.gruppo == 1 ? f->LblAnd1 : f->LblAnd2)[0]->property("marcata").toBool());
        EXPECT_EQ(f->LblRitZone->text(), "40") << "the edits stay";
        EXPECT_TRUE(f->isEnabled());
    }
    // One log line for four saves: the refused ones leave no trace of a save.
    EXPECT_EQ(RigheLog().count("74/100/7/42"), 1);
}

// The table is dropped after the window has loaded, so the load succeeds and the save breaks part
// of the way through. The delay, written before that point, must return to its stored 0, which
// needs the whole save to be undone as one.
TEST_F(Centrale, AFailedSaveStoresNothingAndSaysSo)
{
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    Esegui("DROP TABLE Inseritori");
    f->LblRitZone->setText("50");
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(862));
    EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 0) << "the rows before the failure are not kept";
    EXPECT_EQ(f->LblRitZone->text(), "50");
    EXPECT_EQ(RigheErrore("FrmCentrale.CmdSalva_Click"), 1);
    EXPECT_TRUE(RigheLog().filter("74/").isEmpty());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// With the tenth zone missing, the load breaks off after some controls are already filled. Saving
// from such a page would write values that were never read, so Save stays disabled.
TEST_F(Centrale, AFailedLoadBlocksSave)
{
    Esegui("DELETE FROM Zone WHERE Zona = 10");
    // Gives the inserters a value of their own, so that an unticked first option shows that the
    // load never reached them.
    Esegui("UPDATE Inseritori SET Tipo = 7");
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_EQ(RigheErrore("FrmCentrale.DB_Centrale"), 1);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393)) << "Save is off, and the status says why";
    EXPECT_FALSE(f->OptIns1[0]->isChecked()) << "the load stopped before the inserters";
}

// Each level logs in before the window opens, because the rights are looked at on opening. Save
// needs level 3 or lower and the page menu a level below 5; the tabs are free to all three levels
// tried.
TEST_F(Centrale, LevelsGateSaveAndThePageMenu)
{
    for (int livello : {3, 4, 5}) {
        Accedi(livello);
        FrmCentrale* f = Finestra();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->CmdSalva->isEnabled(), livello <= 3) << livello;
        EXPECT_EQ(Voce(f, "MnuConfig")->isEnabled(), false);
        EXPECT_EQ(Voce(f, "MnuProg_1")->isEnabled(), livello < 5) << livello;
        f->SSTab1->setCurrentIndex(3);
        EXPECT_EQ(intPagina(), 4) << "the tabs change pages at every level";
    }
}

// A printout is made from the database and not from the controls, so the unsaved 60 must not
// appear. The first print covers the page in front, the second all five pages.
TEST_F(Centrale, PrintingShowsTheStoredProgramming)
{
    Esegui("UPDATE Centrale SET Ritardo = 30, Buzzer = 1, Masking = 0");
    FrmCentrale* f = Finestra(4);
    ASSERT_TRUE(f);
    f->LblRitZone->setText("60");  // not saved, not printed
    const QString pagina = Testo_StampaPdf(QStringLiteral("pagina.pdf"), [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(pagina.contains(T(189))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(T(312))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(T(316)));
    EXPECT_FALSE(pagina.contains(T(287))) << "the buzzer page only";
    const QString tutte = Testo_StampaPdf(QStringLiteral("tutte.pdf"), [&] { f->MnuStampaPG->trigger(); });
    int ultimo = -1;
    for (int id : {186, 287, 187, 188, 189, 190}) {
        // Searching on from the last find checks the order as well as the presence. A missing text
        // gives -1, which is never greater than the previous position.
        const int dove = int(tutte.indexOf(T(id), ultimo + 1));
        EXPECT_GT(dove, ultimo) << id << tutte.toStdString();
        ultimo = dove;
    }
    QString ritardo;  // the zone delay: the first line so labelled (the relay's delay follows)
    for (const QString& r : tutte.split('\n'))
        if (ritardo.isEmpty() && r.simplified().startsWith(T(287))) ritardo = r.simplified();
    // The stored 30 is printed, not the 60 typed in the label. Runs of blanks are collapsed first,
    // since text taken from a PDF does not keep its spacing.
    EXPECT_EQ(ritardo, T(287) + " : 30");
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

// Goes out to the status window and back: a page entry there opens this window again at the page
// it names. The window found at the end is therefore looked up anew instead of using the first
// pointer.
TEST_F(Centrale, TheMenusTurnPagesAndLeadToTheOtherKestWindows)
{
    FrmCentrale* f = Finestra(1);
    ASSERT_TRUE(f);
    Voce(f, "MnuProgCentrale_3")->trigger();
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(intPagina(), 3);
    Voce(f, "MnuStatoI")->trigger();
    Elabora();
    ASSERT_EQ(Finestra_Attiva()->objectName(), "FrmStatoIm");
    Voce(Finestra_Attiva(), "MnuProgCentrale_2")->trigger();
    Elabora();
    auto* c = qobject_cast<FrmCentrale*>(Finestra_Attiva());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->SSTab1->currentIndex(), 1);
    emit c->Image1->clic();
    Elabora();
    EXPECT_EQ(intPagina(), 1);
    EXPECT_EQ(Finestra_Attiva()->objectName(), "FrmStatoIm");
}

// ---- the block on the line

class CentraleLinea : public Centrale {
protected:
    // The line is added after the base set-up. The connection itself is made in each test before
    // the window opens, since the window looks at the session while opening.
    void SetUp() override
    {
        Centrale::SetUp();
        Linea();
    }
};

// Sends the central unit's block as the database holds it, then reads it back through the upload
// path. The read-back stores the block and reloads the page, which is why the unsaved 60 gives way
// to 20.
TEST_F(CentraleLinea, DownloadSendsTheStoredBlockThenReadsItBack)
{
    Esegui("UPDATE Zone SET TipoIngresso = Zona % 4");
    Esegui("UPDATE Centrale SET TempoDiAlla = 18, Ritardo = 20");
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    // The expected block is built by the same codec from the same database, before the edit, and
    // so carries a delay of 20.
    const QByteArray atteso = DownCentrale(FinestraProgrammazione::Contesto(Selezione())).dati;
    ASSERT_EQ(atteso.size(), 80);
    f->LblRitZone->setText("60");  // an edit not saved is not sent
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    const int prima = image.count(32);
    f->MnuScarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Central unit") << LogErrori().toStdString();
    EXPECT_EQ(image.get(B(32)), atteso);
    for (char c : image.get(B(32))) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "seven-bit text";
    EXPECT_EQ(image.count(32), prima + 1) << "the read-back";
    const QStringList log = RigheLog();
    // The download is logged before its read-back, which leaves the line of an ordinary upload.
    EXPECT_LT(log.indexOf("241/100/7/42"), log.lastIndexOf("240/100/7/42"));
    EXPECT_FALSE(f->LblUSD->text().isEmpty());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_FALSE(Anagrafe("SELECT DownCentrale FROM Impianti").isNull());
    EXPECT_EQ(f->LblRitZone->text(), "20") << "the read-back reloads the page";
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    EXPECT_EQ(f->dblCoeffProgress, 1.0);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// A block stored that the window cannot read back from the database is no upload done: the status says the
// programming could not be read, nothing is logged, and Save and the download stay off until a load reads it.
TEST_F(CentraleLinea, AnUploadWhoseReloadFailsSaysSoAndLogsNothing)
{
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    image.set(B(32), DownCentrale(FinestraProgrammazione::Contesto(Selezione())).dati);
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    // The trigger is created once the window has loaded. The upload's own write of the delay fires
    // it and leaves NULL behind, so the store succeeds and only the reload that follows fails.
    Esegui("CREATE TRIGGER guasto AFTER UPDATE OF Ritardo ON Centrale BEGIN UPDATE Centrale SET Ritardo = NULL; END");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393));
    EXPECT_TRUE(RigheLog().filter("240/100/").isEmpty());
    EXPECT_FALSE(f->Dati_Letti());
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    // The transfer entries are worked out on request, so the method is called before each look at
    // the download entry. The upload stays possible meanwhile, and it is the way out of this
    // state.
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    // Stored readable again: the next upload gives Save and the download back.
    Esegui("DROP TRIGGER guasto");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(RigheLog().filter("240/100/").size(), 1);
    EXPECT_TRUE(f->CmdSalva->isEnabled());
    f->Abilita_Trasferimento();
    EXPECT_TRUE(f->MnuScarica->isEnabled());
}

// Takes one window through a refused question, a good upload, an unreadable reply, the conditions
// of the download and a silent panel. The log count is carried along, so only the good upload may
// add its line.
TEST_F(CentraleLinea, UploadWritesThePanelsBlockAndRefusalsLeaveEverything)
{
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    Esegui("UPDATE Centrale SET Ritardo = 40");
    // The panel's block is built while the database says 40, and then the database goes back to
    // 10. The two now differ, so a changed delay proves that the upload wrote it.
    image.set(B(32), DownCentrale(FinestraProgrammazione::Contesto(Selezione())).dati);
    Esegui("UPDATE Centrale SET Ritardo = 10");
    FrmCentrale* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144)) << "opened in this installation's session";
    Elabora();
    const int largo = f->width();
    // The second button of the question: nothing moves.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 10);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(Valore("SELECT Ritardo FROM Centrale").toInt(), 40) << LogErrori().toStdString();
    EXPECT_EQ(f->LblRitZone->text(), "40");
    EXPECT_GE(RigheLog().indexOf("240/100/7/42"), 0);
    Elabora();
    EXPECT_EQ(f->width(), largo) << "the window keeps its width after an upload";
    // A reply the parser refuses is a failed upload.
    image.set(B(32), QByteArray(80, 'x'));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    EXPECT_EQ(f->PMessaggi->text(), T(218) + " " + f->windowTitle());
    EXPECT_EQ(RigheLog().count("240/100/7/42"), 1);
    // The download entry follows the level and the armed panel.
    Accedi(3);
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    Accedi(1);
    StatoCodec().booImpInserito = true;
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    // This state is shared and not owned by the window; it must be put back before the entry can
    // be enabled again and before the next upload.
    StatoCodec().booImpInserito = false;
    f->Abilita_Trasferimento();
    EXPECT_TRUE(f->MnuScarica->isEnabled());
    // A panel that falls silent: the time-out's text shows and the bar goes at once, with no further wait (a
    // poll would run inside any wait and find the text with the bar still up).
    image.answerLimit = 0;
    bool attesa = false;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, f, [&] {
        // Catches the one state that must not last: the time-out's text with the bar still shown.
        // If both change without the clock running in between, the probe never sees them together.
        if (f->PMessaggi->text() == Leggi_Dizionario(162) && f->ProgressBar1->isVisible()) attesa = true;
    });
    platform::clock::start(sonda, 5);  // on the virtual clock: it looks every 5 nominal ms of the upload
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica_Click();
    sonda.stop();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(162));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_FALSE(attesa) << "the final second is not waited after a time-out";
}

}  // namespace
