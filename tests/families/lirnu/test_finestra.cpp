// The central-unit window opened as the programming menu opens it, driven through its controls.

#include "common/Dizionario.h"
#include "families/lirnu/windows/FrmUnitaCLirnu.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"
#include "support/Schermate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using platform::db::Database;

namespace {

// Apri counts up from here before it uses a code, so the first installation a test opens is 3436,
// the next 3437.
const int kCodiceFinestra = 3435;

using testo_dizionario::T;

// Each test opens its window through Apri. valore and esegui then work on the database of the last
// installation Apri made, whatever installation is selected at that moment.
class FinestraCentraleLirnu : public testsupport::AmbienteApp {
protected:
    // Every call prepares a new installation, so nothing carries over from an earlier window. The
    // checks are EXPECT because GoogleTest's fatal ASSERT needs a void function; callers therefore
    // assert the returned pointer themselves.
    FrmUnitaCLirnu* Apri(const QString& modello, int pagina = 1, int livello = 1, const QString& versione = "00.00")
    {
        // codice_ still has its starting value only on a test's first call, so the archives are
        // set up once per test even when Apri runs in a loop.
        if (codice_ == kCodiceFinestra) Archivi_PrimoAvvio();
        ++codice_;
        AggiungiImpianto(codice_, modello, 1);
        // The code is padded with zeros to eight digits: 3436 becomes "00003436".
        const QString codice = QStringLiteral("%1").arg(codice_, 8, 10, QLatin1Char('0'));
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
        {
            // The firmware version is stored before the window opens, since the window's controls
            // depend on it. The block ends this Database object before the installation is
            // selected.
            Database db(Percorso_Impianto(codice));
            db.execute("UPDATE Nodo_IO SET Versione = ? WHERE Indirizzo = 'V'", {versione});
        }
        EXPECT_TRUE(Seleziona_Impianto(codice, modello, "Rossi", "1"));
        // Level and page are set before the window is shown: it takes its starting tab and the
        // state of its save button from them.
        objParamOper().intLivello = qint16(livello);
        intPagina() = qint16(pagina);
        if (Nome_FinestraAttiva() != QLatin1String("FrmAnImpianto")) Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCLirnu"));
        Elabora();
        // The cast gives null when another window is active, so a failed opening reaches the
        // caller as a null pointer.
        auto* f = qobject_cast<FrmUnitaCLirnu*>(Finestra_Attiva());
        EXPECT_TRUE(f);
        return f;
    }
    // Reads through a Database of its own, so it gives what is stored and not what the window
    // holds in memory. An edit shows here only after a save.
    QVariant valore(const QString& sql)
    {
        Database db(Percorso_Impianto(QStringLiteral("%1").arg(codice_, 8, 10, QLatin1Char('0'))));
        return db.scalar(sql);
    }
    // Writes straight to the database while the window may be open. The records the window has
    // already loaded don't follow, so a test that needs them fresh must leave the window and open
    // it again.
    void esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(QStringLiteral("%1").arg(codice_, 8, 10, QLatin1Char('0'))));
        db.execute(sql);
    }
    int codice_ = kCodiceFinestra;
};

TEST_F(FinestraCentraleLirnu, ALirnaShowsFourZonesAndNoTuvioFrames)
{
    auto* f = Apri("Lirna");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GridIng->rowCount(), 4);
    EXPECT_TRUE(f->frmTipol->isVisibleTo(f));
    // isHidden looks at the control's own state, while isVisibleTo also counts its parents up to
    // the window. Only isHidden tells the two cases apart for a control on a tab that isn't in
    // front.
    EXPECT_TRUE(f->OptMasking1->isHidden());
    EXPECT_FALSE(f->FraMask->isHidden());
    EXPECT_EQ(f->SSTab1->tabText(2), T(189));
    for (QGroupBox* g : {f->FraBlocco, f->FraEsclusione, f->FraActive, f->FraAbilBuzzer, f->FraProgOrario})
        EXPECT_TRUE(g->isHidden()) << g->objectName().toStdString();
    EXPECT_FALSE(f->lblVers->isVisibleTo(f));
}

TEST_F(FinestraCentraleLirnu, ATuvioWithThe12FirmwareShowsActivationAndBuzzerEnabling)
{
    auto* f = Apri("Tuvio", 3, 1, "1.20");
    ASSERT_TRUE(f);
    // Pages count from 1 and tabs from 0, so page 3 is tab 2.
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(f->SSTab1->tabText(2), T(189)) << "named as on the other models";
    EXPECT_TRUE(f->FraActive->isVisibleTo(f));
    EXPECT_TRUE(f->FraAbilBuzzer->isVisibleTo(f));
    EXPECT_FALSE(f->FraBlocco->isVisibleTo(f));
    EXPECT_FALSE(f->ChkLPA[7]->isHidden());
    EXPECT_TRUE(f->lblVers->isVisibleTo(f));
    EXPECT_EQ(f->lblVers->text(), "1.20");

    // Arming block through its button, then Save: Blocco 1, Esclusione 0, and buzzer disabled with AbilBuzzer.
    f->OptActive[1]->click();
    f->OptAbilBuzzer2->click();
    // The buzzer frame is greyed by the click itself, before anything is saved.
    EXPECT_FALSE(f->FraBuzzer->isEnabled());
    f->findChild<QPushButton*>("CmdSalva")->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    // The three columns come back as one string, so a single comparison covers them: Blocco 1,
    // Esclusione 0, AbilBuzzer 1. A NULL in one of them would turn the whole string empty.
    EXPECT_EQ(valore("SELECT Blocco || ',' || Esclusione || ',' || AbilBuzzer FROM Centrale").toString(), "1,0,1");
    // The requested columns are joined by a slash: Parametro 74 with Operazione 100. One save must
    // log that pair exactly once.
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/100"), 1);
}

TEST_F(FinestraCentraleLirnu, OutputsPageAndLpaBoxesSaveTheWord)
{
    auto* f = Apri("Lirni", 2, 1, "2.05");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_EQ(f->GridOut->rowCount(), 5);
    EXPECT_EQ(f->GridOut->item(0, 1)->text(), T(376));
    // The stored word is read first, so the expectation doesn't depend on the value the prepared
    // installation starts with.
    const int prima = valore("SELECT ProgLPA FROM Centrale").toInt();
    f->ChkLPA[5]->setChecked(!f->ChkLPA[5]->isChecked());
    f->CmdSalva->click();
    // Box 5 stands for bit 5, worth 32. The exclusive or flips that bit alone: 0 would become 32
    // and 255 would become 223, so a save that disturbed another box's bit would fail here.
    EXPECT_EQ(valore("SELECT ProgLPA FROM Centrale").toInt(), prima ^ 32);
}

TEST_F(FinestraCentraleLirnu, APageNumberFromAnotherWindowIsClampedAndHighLevelsCannotSave)
{
    auto* f = Apri("Lirne", 6, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    // The clamped page is also written back to the shared page number: 6 becomes 3, the last page.
    EXPECT_EQ(intPagina(), 3);
    // Level 4 finds the button disabled, while the tests that save open the window at level 1.
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_EQ(f->GridIng->rowCount(), 8);
}

// The option clicked is the one not chosen at the time, because a click on a radio button already
// chosen changes nothing and the window would have no reason to ask.
TEST_F(FinestraCentraleLirnu, LeavingWithChangedOptionsAsksFirst)
{
    auto* f = Apri("Lirni", 3);
    ASSERT_TRUE(f);
    (f->OptBuzzer1->isChecked() ? f->OptBuzzer2 : f->OptBuzzer1)->click();
    // The answer is queued before the click that brings up the question.
    Accoda_Pulsante("FrmMsgBox", "Command2");  // stay
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmUnitaCLirnu");
    Accoda_Pulsante("FrmMsgBox", "Command1");  // leave without saving
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
}

// Picks entry `voce` of a type list as the operator does.
void ScegliFinestra(QComboBox* c, int voce)
{
    c->setCurrentIndex(voce);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand. The index is set first so that a handler reading the box finds the new entry.
    emit c->activated(voce);
}

// The zone and output panels open beside their grids, never over them, in the window's first size.
TEST_F(FinestraCentraleLirnu, TheEditingPanelsOpenBesideTheirGrids)
{
    for (const char* modello : {"Lirni", "Tuvio"}) {
        SCOPED_TRACE(modello);
        auto* f = Apri(modello, 1, 1, "2.05");
        ASSERT_TRUE(f);
        // Kept from before a panel opens, to show at the end that opening the panels didn't resize
        // the window.
        const QSize finestra = f->size();
        const struct { int pagina; QTableWidget* griglia; QWidget* pannello; } casi[] = {
            {0, f->GridIng, f->Picture5},
            {1, f->GridOut, f->Picture4},
        };
        for (const auto& c : casi) {
            // The tab must be in front first, because isVisible is false for a panel on a page
            // that isn't showing.
            f->SSTab1->setCurrentIndex(c.pagina);
            emit c.griglia->cellClicked(1, 0);
            ASSERT_TRUE(c.pannello->isVisible());
            // Grid and panel need not share a parent, so both rectangles are brought into the
            // window's coordinates before they are compared.
            const QRect griglia(c.griglia->mapTo(f, QPoint()), c.griglia->size());
            const QRect pannello(c.pannello->mapTo(f, QPoint()), c.pannello->size());
            EXPECT_FALSE(griglia.intersects(pannello)) << c.pannello->objectName().toStdString();
            EXPECT_TRUE(f->rect().contains(pannello)) << c.pannello->objectName().toStdString();
        }
        EXPECT_EQ(f->size(), finestra);
        // Going back to FrmAnImpianto leaves the next round's Apri the window it starts from.
        Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
        Elabora();
    }
}

TEST_F(FinestraCentraleLirnu, TheZonePanelEditsTheRecordAndItsRowAndSaveWritesThem)
{
    auto* f = Apri("Lirni", 1, 1, "2.05");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Picture5->isVisible());
    // Rows count from 0 and zones from 1: row 1 is zone 2, held in aZone[1].
    emit f->GridIng->cellClicked(1, 0);
    ASSERT_TRUE(f->Picture5->isVisible());
    EXPECT_EQ(f->Picture5->Titolo->text(), T(267) + " 2");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(592));
    EXPECT_EQ(f->Picture5->CmbIngressi->count(), 5);  // zone 2, firmware known
    // The zone type and the frame of the zone's state are named apart.
    auto* tipo = f->Picture5->findChild<QLabel*>("Label35");
    ASSERT_TRUE(tipo);
    EXPECT_EQ(tipo->text(), T(544));
    EXPECT_EQ(f->Picture5->FraStatoIng->title(), T(327));
    // Lirni has three sectors, so boxes 0 to 2 show and 3 to 7 are hidden.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f->Picture5->ChkSetIng[size_t(i)]->isHidden(), i >= 3);

    // A type without a sector choice: all sectors, no attributes, sector boxes greyed.
    ScegliFinestra(f->Picture5->CmbIngressi, 3);
    // A reference into the window's own data, not a copy: the expectations below follow each edit
    // without fetching the record again.
    const ZonaRec& z = f->Dati().aZone[1];
    EXPECT_EQ(z.TipoIngresso, 3);
    // One bit for each sector: 1 + 2 + 4 = 7, which the grid writes as "1-2-3".
    EXPECT_EQ(z.Settori, 7);
    EXPECT_EQ(z.Prog, 0);
    EXPECT_FALSE(f->Picture5->FraSectIng->isEnabled());
    EXPECT_EQ(f->GridIng->item(1, 2)->text(), "1-2-3");
    EXPECT_EQ(f->GridIng->item(1, 4)->text(), "");
    // Back to type 0: an instantaneous zone; delayed with last exit, then sector 2 dropped.
    ScegliFinestra(f->Picture5->CmbIngressi, 0);
    EXPECT_TRUE(f->Picture5->FraSectIng->isEnabled());
    EXPECT_FALSE(f->Picture5->ChkUltOut->isEnabled());
    f->Picture5->OptRitardato->click();
    // Clicking a disabled box does nothing, so the box has to be enabled before the next click can
    // mean anything.
    ASSERT_TRUE(f->Picture5->ChkUltOut->isEnabled());
    f->Picture5->ChkUltOut->click();
    f->Picture5->ChkSetIng[1]->click();
    EXPECT_EQ(z.Prog, ATTR_RITARDATA | ATTR_ULTIMA_USCITA);
    // Dropping sector 2 takes its bit, worth 2, from 7 and leaves 5, sectors 1 and 3.
    EXPECT_EQ(z.Settori, 5);
    EXPECT_EQ(f->GridIng->item(1, 4)->text(), T(448) + "/" + T(449));
    // Instantaneous again clears both bits; the word stands alone, no slash after it.
    f->Picture5->OptIstantaneo->click();
    EXPECT_EQ(z.Prog, 0);
    EXPECT_EQ(f->GridIng->item(1, 4)->text(), T(447));
    // The central unit's names take letters, digits, blanks, "-" and "." only.
    f->Picture5->TxtNomeIng->clear();
    // The keys are sent one by one because setText would not pass through the box's input check.
    // "_" and "/" are refused and four characters remain.
    QTest::keyClicks(f->Picture5->TxtNomeIng, "Ab_1/.");
    EXPECT_EQ(f->Picture5->TxtNomeIng->text(), "Ab1.");
    // The record keeps the name filled with blanks to 16 characters, here 4 letters and 12 blanks,
    // while the box and the grid show it without them.
    EXPECT_EQ(z.Descrizione, QString("Ab1.").leftJustified(16));
    EXPECT_EQ(f->GridIng->item(1, 3)->text(), "Ab1.");

    f->CmdSalva->click();
    // The stored row must match the last edits: type 0, sectors 5, no attributes and the padded
    // name.
    EXPECT_EQ(valore("SELECT TipoIngresso || ',' || Settori || ',' || Prog || ',' || Descrizione FROM Zone "
                     "WHERE Indirizzo = '0' AND Zona = 2").toString(),
              "0,5,0,Ab1.            ");
    // A double click closes the panel; Enter in the grid opens it on the current row.
    emit f->GridIng->cellDoubleClicked(1, 0);
    EXPECT_FALSE(f->Picture5->isVisible());
    // Only the current cell moves, without a click, so the title "4" proves that Enter goes by the
    // current row.
    f->GridIng->setCurrentCell(3, 0);
    QTest::keyClick(f->GridIng, Qt::Key_Return);
    EXPECT_TRUE(f->Picture5->isVisible());
    EXPECT_EQ(f->Picture5->Titolo->text(), T(267) + " 4");
    // Typed on the grid once the panel is closed again, text opens it on the current row and goes into the name.
    emit f->GridIng->cellDoubleClicked(3, 0);
    // With the panel still open the next keys would not test the opening by typing.
    ASSERT_FALSE(f->Picture5->isVisible());
    f->GridIng->setCurrentCell(2, 0);
    QTest::keyClicks(f->GridIng, "Xy");
    EXPECT_TRUE(f->Picture5->isVisible());
    EXPECT_EQ(f->Picture5->Titolo->text(), T(267) + " 3");
    // The name already stored isn't known here, so only its end is checked. "X" must not be lost
    // in opening the panel.
    EXPECT_TRUE(f->Picture5->TxtNomeIng->text().endsWith("Xy")) << f->Picture5->TxtNomeIng->text().toStdString();
    EXPECT_TRUE(f->GridIng->item(2, 3)->text().endsWith("Xy"));
}

// A zone name longer than its model takes is not cut unsaid: the box's tooltip gives the limit, and the
// character it refuses beeps and says it.
TEST_F(FinestraCentraleLirnu, AZoneNameSaysItsLimitWhereItStops)
{
    const struct {
        const char* modello;
        const char* versione;
        int lunghezza;
    } casi[] = {{"Tuvio", "1.20", 8}, {"Lirni", "2.05", 16}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modello);
        // The round before leaves a typed name unsaved, so the next one starts with the windows
        // closed.
        Chiudi_Finestre();
        Elabora();
        auto* f = Apri(c.modello, 1, 1, c.versione);
        ASSERT_TRUE(f);
        emit f->GridIng->cellClicked(1, 0);
        ASSERT_TRUE(f->Picture5->isVisible());
        QLineEdit* nome = f->Picture5->TxtNomeIng;
        const QString limite = T(811).arg(c.lunghezza);
        EXPECT_EQ(nome->toolTip(), limite);
        nome->clear();
        // Cleared so that the text found below can only come from the typing.
        f->PMessaggi->clear();
        // One character more than the limit: for 8 it types "Garage T2" and keeps "Garage T"; for
        // 16 it types "Garage T2 Garage" and a blank, and the blank is refused.
        const QString digitato = QString("Garage T2 Garage T2").left(c.lunghezza + 1);
        QTest::keyClicks(nome, digitato);
        EXPECT_EQ(nome->text(), digitato.left(c.lunghezza));
        EXPECT_EQ(f->PMessaggi->text(), limite) << "the last character is refused in a word";
        testsupport::Schermata(f, QStringLiteral("nome-zona-") + c.modello);
    }
}

// On the central unit a double click empties a zone's or an output's name; a typed blank stays a blank.
TEST_F(FinestraCentraleLirnu, ADoubleClickEmptiesANameAndATypedBlankStays)
{
    auto* f = Apri("Lirni", 1, 1, "2.05");
    ASSERT_TRUE(f);
    emit f->GridIng->cellClicked(1, 0);
    ASSERT_TRUE(f->Picture5->isVisible());
    QTest::keyClicks(f->Picture5->TxtNomeIng, "Ab");
    ASSERT_FALSE(f->Picture5->TxtNomeIng->text().isEmpty());
    QTest::mouseDClick(f->Picture5->TxtNomeIng, Qt::LeftButton);
    EXPECT_TRUE(f->Picture5->TxtNomeIng->text().isEmpty());
    // An emptied name is stored as 16 blanks, not as an empty string, though the grid shows
    // nothing.
    EXPECT_EQ(f->Dati().aZone[1].Descrizione, QString(16, ' '));
    EXPECT_EQ(f->GridIng->item(1, 3)->text(), "");

    f->SSTab1->setCurrentIndex(1);
    emit f->GridOut->cellClicked(0, 0);
    ASSERT_TRUE(f->Picture4->isVisible());
    auto* nome = f->Picture4->TxtNomeLirnu;
    nome->clear();
    QTest::keyClicks(nome, " ");
    EXPECT_EQ(nome->text(), " ");
    // The box now holds a blank and "Ab", and the double click must remove all of it, not just the
    // word under the pointer.
    QTest::keyClicks(nome, "Ab");
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_EQ(f->Dati().aUscite[0].Descrizione, QString(16, ' '));
    EXPECT_EQ(f->GridOut->item(0, 2)->text(), "");
}

// The cases differ in one thing at a time. Lirne's zone 8 has 6 entries without a known version
// but 5 with 2.01, and zone 7 has 5; on a Tuvio 1.20 gives 6 and 1.05 gives 5.
TEST_F(FinestraCentraleLirnu, TypeListsFollowZoneModelAndFirmware)
{
    struct Caso {
        const char* modello;
        const char* versione;
        int riga, voci;
    } casi[] = {{"Lirne", "00.00", 7, 6}, {"Lirne", "00.00", 6, 5}, {"Lirne", "2.01", 7, 5},
                {"Tuvio", "1.20", 0, 6}, {"Tuvio", "1.05", 0, 5}};
    for (const Caso& c : casi) {
        auto* f = Apri(c.modello, 1, 1, c.versione);
        ASSERT_TRUE(f);
        emit f->GridIng->cellClicked(c.riga, 0);
        EXPECT_EQ(f->Picture5->CmbIngressi->count(), c.voci) << c.modello << " " << c.versione << " " << c.riga;
        EXPECT_EQ(f->Picture5->TxtNomeIng->maxLength(), QString(c.modello) == "Tuvio" ? 8 : 16);
        Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
        Elabora();
    }
}

TEST_F(FinestraCentraleLirnu, TheOutputPanelSetsTypeSectorsAndAttributes)
{
    auto* f = Apri("Lirni", 2, 1, "2.05");
    ASSERT_TRUE(f);
    auto* p = f->Picture4;
    // The first output has no type choice; its extra attributes can be set.
    emit f->GridOut->cellClicked(0, 0);
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(p->CmbAllarme->isEnabled());
    EXPECT_TRUE(p->ChkSabOff->isEnabled());
    EXPECT_FALSE(p->fraTC->isVisibleTo(p));
    // Unticked first, so that the click surely ticks the box, whatever was stored.
    p->ChkNH->setChecked(false);
    p->ChkNH->click();
    p->ChkSabOff->setChecked(false);
    p->ChkSabOff->click();
    EXPECT_EQ(f->GridOut->item(0, 3)->text(), T(546) + "/" + T(280));

    // Output 2, entry 0: all three sectors under OR, the sector frame shown.
    emit f->GridOut->cellClicked(1, 0);
    EXPECT_FALSE(p->ChkSabOff->isEnabled());
    EXPECT_EQ(p->CmbAllarme->count(), 14);
    ScegliFinestra(p->CmbAllarme, 0);
    const UscitaRec& u = f->Dati().aUscite[1];
    // Bits 16, 32 and 64 stand for sectors 1 to 3, and their sum is 112.
    EXPECT_EQ(u.Tipo, 112);
    ASSERT_TRUE(p->fraTC->isVisibleTo(p));
    EXPECT_TRUE(p->optOR->isChecked());
    EXPECT_TRUE(p->chkTC[0]->isChecked() && p->chkTC[1]->isChecked() && p->chkTC[2]->isChecked());
    EXPECT_TRUE(p->chkTC[3]->isHidden());
    EXPECT_EQ(f->GridOut->item(1, 1)->text(), T(376) + "   " + T(288).toUpper() + " 1 - 2 - 3");
    // Sector 2 dropped, then AND: the word and the row follow.
    p->chkTC[1]->click();
    p->optAND->click();
    // Sector 2's 32 is gone and AND adds 128, which makes 208.
    EXPECT_EQ(u.Tipo, 16 + 64 + 128);
    EXPECT_EQ(f->GridOut->item(1, 1)->text(), T(376) + "   " + T(272).toUpper() + " 1 - 3");
    // A type without sectors hides the frame.
    ScegliFinestra(p->CmbAllarme, 1);
    // The new type replaces the whole word: neither the sector bits nor the AND bit stay behind.
    EXPECT_EQ(u.Tipo, 1);
    EXPECT_FALSE(p->fraTC->isVisibleTo(p));

    f->CmdSalva->click();
    EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 2").toInt(), 1);
    // The two boxes ticked above are the lowest two bits of Prog. The mask leaves the other bits
    // out of the check.
    EXPECT_EQ(valore("SELECT Prog FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 1").toInt() & 3, 3);
}

TEST_F(FinestraCentraleLirnu, ATuvioOutputTakesAllEightSectorsAndTheSaveCompletesLirnuWords)
{
    {
        auto* f = Apri("Tuvio", 2, 1, "1.20");
        ASSERT_TRUE(f);
        emit f->GridOut->cellClicked(2, 0);
        ScegliFinestra(f->Picture4->CmbAllarme, 0);
        EXPECT_EQ(f->Dati().aUscite[2].Tipo, 0);
        // On a Tuvio the sectors have a word of their own, Tipo1, with eight bits: 255 is all of
        // them, and dropping sector 8 takes away 128 and leaves 127.
        EXPECT_EQ(f->Dati().aUscite[2].Tipo1, 255);
        EXPECT_FALSE(f->Picture4->chkTC[7]->isHidden());
        f->Picture4->chkTC[7]->click();
        EXPECT_EQ(f->Dati().aUscite[2].Tipo1, 127);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // left without saving
        Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
        Elabora();
    }
    // A Lirnu output stored as a sector-driven word without a sector is completed by the save, row included.
    auto* f = Apri("Lirni", 2, 1, "2.05");
    ASSERT_TRUE(f);
    // Apri has moved on to a new installation, so this reaches the Lirni and not the Tuvio above.
    // The open window still holds the old record, hence the way out and back in.
    esegui("UPDATE Uscite SET Tipo = 8 WHERE Indirizzo = '0' AND Num_Uscita = 2");
    Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
    Elabora();
    Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCLirnu"));
    Elabora();
    // The earlier pointer belongs to the window that was left, so f is taken again from the active
    // one.
    f = qobject_cast<FrmUnitaCLirnu*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    f->CmdSalva->click();
    // The save adds all three sectors to the bare 8: 8 + 16 + 32 + 64 = 120.
    EXPECT_EQ(valore("SELECT Tipo FROM Uscite WHERE Indirizzo = '0' AND Num_Uscita = 2").toInt(), 120);
    EXPECT_EQ(f->GridOut->item(1, 1)->text(), Testo_TipoUscita(f->Dati().aUscite[1], true, f->Dati().variante));
    EXPECT_TRUE(f->GridOut->item(1, 1)->text().endsWith(" 3"));
}

TEST_F(FinestraCentraleLirnu, LeavingWithAnEditedZoneAsksFirst)
{
    auto* f = Apri("Lirni", 1);
    ASSERT_TRUE(f);
    emit f->GridIng->cellClicked(0, 0);
    f->Picture5->CmdNoAssIng->click();
    Accoda_Pulsante("FrmMsgBox", "Command2");  // stay
    f->Image1->clic();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmUnitaCLirnu");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    emit f->Image1->clic();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    // Leaving keeps the page number.
    EXPECT_EQ(intPagina(), 1);
}

// A page printed while another installation is chosen in its print chooser speaks of the window's model: a
// Tuvio zone of type 3 is a panic zone, a Lirnu one an auto-bypass.
TEST_F(FinestraCentraleLirnu, APagePrintedWhileAnotherIsChosenSpeaksOfTheWindowsModel)
{
    auto* f = Apri("Tuvio", 1, 1, "1.20");
    ASSERT_TRUE(f);
    // The window isn't opened again after this change, so the printout must take the zone's type
    // from the database.
    esegui("UPDATE Zone SET TipoIngresso = 3 WHERE Indirizzo = '0' AND Zona = 1");
    AggiungiImpianto(80, "Lirne", 1);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto("00000080"), "Lirne"));
    f->SSTab1->setCurrentIndex(0);
    // The last function selects the Lirne while the printing is under way, after the window was
    // opened for the Tuvio.
    const QString pagina = Testo_StampaPdf("zone.pdf", [&] { f->MnuStampaP->trigger(); }, [] {
        ASSERT_TRUE(Seleziona_Impianto("00000080", "Lirne", "Bianchi", "1"));
    });
    EXPECT_TRUE(pagina.contains(T(356))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(T(606))) << pagina.toStdString();
}

TEST_F(FinestraCentraleLirnu, ThePrintoutsCarryThePageOrEveryPageUnderTheirTitles)
{
    auto* f = Apri("Tuvio", 3, 1, "1.20");
    ASSERT_TRUE(f);
    // The name belongs to the zones page while the window stands on page 3, so it tells the two
    // printouts apart: absent from the single page, present in the full one.
    esegui("UPDATE Zone SET Descrizione = 'Garage' WHERE Indirizzo = '0' AND Zona = 3");
    const QString pagina = Testo_StampaPdf("pagina.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(pagina.contains(Leggi_Dizionario(100).trimmed().toUpper())) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(T(189))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(T(629)));
    EXPECT_FALSE(pagina.contains("Garage"));
    const QString tutto = Testo_StampaPdf("tutto.pdf", [&] { f->MnuStampaPG->trigger(); });
    EXPECT_TRUE(tutto.contains(Leggi_Dizionario(681).trimmed())) << tutto.toStdString();
    for (int tab = 0; tab < 3; ++tab) EXPECT_TRUE(tutto.contains(f->SSTab1->tabText(tab))) << tab;
    EXPECT_TRUE(tutto.contains("Garage"));
    // Both printouts must leave the session's busy flag down.
    EXPECT_FALSE(Sessione().booOccupato);
}

}  // namespace
