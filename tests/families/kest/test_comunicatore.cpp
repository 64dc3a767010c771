// The Kest communicator window: what a load shows of the stored programming, the editors, the save and its
// refusals, then the two blocks on the line against the panel simulator on the in-process line.

#include "FixtureKest.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/kest/stores/ComunicatoreKest.h"
#include "families/kest/windows/FrmTelModem.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "registry/MenuImpianto.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace kesttest;

// Tests the plain functions under the window, with no database or panel. A repeated priority is
// reported as the pair of positions counted from 1: in the third list both 2 and 1 occur twice,
// and the pair found is 1 and 8, the one that starts earliest.
TEST(ComunicatoreKestDati, PrioritiesCodesAndLists)
{
    EXPECT_FALSE(kest::Priorita_Ripetuta({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(kest::Priorita_Ripetuta({1, 2, 0, 0, 0, 0, 0, 0})) << "positions without a class repeat nothing";
    EXPECT_EQ(kest::Priorita_Ripetuta({1, 2, 3, 2, 0, 0, 0, 1}), (std::pair{1, 8}));
    struct Caso {
        int protocollo;
        const char* testo;
        int atteso;  // -1 refused
    };
    // Protocols 3 and 6 read decimal digits and protocol 7 hexadecimal ones, in either case. The
    // limit is one byte for all: 1A is 16 + 10 = 26, ff is 255 and still passes, while 256 in
    // decimal and 100 in hexadecimal are both one too many. Blanks around the digits are ignored,
    // an empty text is refused.
    const Caso casi[] = {{3, "45", 45}, {3, " 7 ", 7}, {3, "255", 255}, {3, "256", -1}, {3, "1a", -1}, {3, "", -1},
                         {6, "-1", -1}, {7, "1A", 26}, {7, "ff", 255}, {7, "100", -1}, {7, "G", -1}};
    for (const Caso& c : casi) {
        const auto v = kest::Leggi_CodiceReport(c.protocollo, QLatin1String(c.testo));
        EXPECT_EQ(v ? *v : -1, c.atteso) << c.protocollo << " " << c.testo;
    }
    // Written without leading zeros: 31 gives 1F and 0 gives a single digit.
    EXPECT_EQ(kest::Testo_Tarvik(31), "1F");
    EXPECT_EQ(kest::Testo_Tarvik(0), "0");
    // The entries are padded to three places with a blank after them, so a comparison with a
    // list's text must include the blanks.
    EXPECT_EQ(kest::Voci_Ritardo().first(), "  0 ");
    EXPECT_EQ(kest::Voci_Ritardo().last(), " 90 ");
    EXPECT_EQ(kest::Voci_Intervallo().size(), 11);
}

namespace {

// Prepares a programming with values that the window's lists do not offer, such as a delay of 35
// and a pause of 5, so that the tests can tell a value kept from a value replaced.
class Comunicatore : public FixtureKest {
protected:
    // The rows are changed after the base set-up has made the database and before any window
    // opens. Number 1 keeps its FF, which stands for no number; number 2 gets blanks around its
    // digits.
    void SetUp() override
    {
        FixtureKest::SetUp();
        Esegui("UPDATE Modem SET Rete = 9, TRit = 35, TPausa = 5, Sel = 2, Abil = 100, AbiRisp = 0, NRisp = 3, NumVoc = 4, "
               "AbiTest = 1, TipoTest = 0, AbiChCicl = 1, TipoChCicl = 1, RipChCicl = 24, Proto = 15, IDCentro = 12, "
               "IDPeriferico = 7, CodAll5 = 26, Cesa1 = 11, Priorita01 = 2, Priorita02 = 1, Priorita03 = 0");
        Esegui("UPDATE NumTel SET Numero = ' 0551234 ', Protocollo = 2, Furto = 0, Guasto = 1 WHERE rowid = 2");
    }
    // Hides the fixture's template of the same name and calls it by its full name. The page number
    // goes first because the window reads it while opening.
    FrmTelModem* Apri(int pagina)
    {
        intPagina() = qint16(pagina);
        return FixtureKest::Apri<FrmTelModem>(QStringLiteral("FrmTelModem"));
    }
    // A real mouse click and not an emitted signal, so the widget must be enabled and able to
    // receive it.
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Insists that the list is open before picking, then moves the current row and emits the
    // click. A label that failed to open its list is caught here.
    static void Scegli(QListWidget* l, int riga)
    {
        ASSERT_TRUE(l->isVisible());
        l->setCurrentRow(riga);
        emit l->itemClicked(l->item(riga));
    }
};

}  // namespace

// Opens at page 4 and reads controls from all the pages, since one load fills them together. Menu
// tick, tab and shared page number agree from the start: page 4 is tab index 3.
TEST_F(Comunicatore, TheLoadShowsTheStoredProgrammingOnThePageAsked)
{
    FrmTelModem* f = Apri(4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 3);
    EXPECT_TRUE(Voce(f, "MnuProgModem_4")->isChecked());
    EXPECT_FALSE(Voce(f, "MnuProgModem_1")->isChecked());
    EXPECT_TRUE(f->OptAttLinea->isChecked());
    EXPECT_TRUE(f->Opt24HLinea->isChecked());
    EXPECT_TRUE(f->OptOnCiclico->isChecked());
    EXPECT_EQ(f->LblChiamata->text(), "24");
    // Only the low three bits choose the network: 9 And 7 is 1, and code 1 shows text 211.
    EXPECT_EQ(f->LblReteT->text(), Leggi_Dizionario(211)) << "9 And 7";
    EXPECT_EQ(f->LblTempoR->text(), "35");
    EXPECT_EQ(f->LblPausa->text(), "5");
    EXPECT_TRUE(f->OptDTMF->isChecked());
    EXPECT_TRUE(f->OptCoAttivo->isChecked());
    EXPECT_TRUE(f->OptAsAttivo->isChecked());
    EXPECT_TRUE(f->OptAttVocale->isChecked());
    EXPECT_TRUE(f->OptDisControllo->isChecked());
    EXPECT_EQ(f->LblProto->text(), "TARVIK");
    // The alarm code is stored as 26 and shown in hexadecimal under this protocol.
    EXPECT_EQ(f->LblCoTarvik[5]->text(), "1A");
    EXPECT_EQ(f->LblIdCentro->text(), "0012");
    EXPECT_EQ(f->LblTelSG[1]->text(), " 0551234 ");
    EXPECT_EQ(f->LblTelSG[0]->text(), "") << "FF is no number";
    // The text is 351 plus the class: class 2 at the first position gives 353, class 1 at the
    // second gives 352.
    EXPECT_EQ(Testo_Cella(f->Grid1, 0, 1), Leggi_Dizionario(353));
    EXPECT_EQ(Testo_Cella(f->Grid1, 1, 1), Leggi_Dizionario(352));
    EXPECT_EQ(Testo_Cella(f->Grid1, 2, 0), "") << "the first position without a class ends the list";
    f->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(f->Grid1->horizontalHeaderItem(1)->text(), T(117)) << "the class heading in the language chosen";
    f->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(Voce(f, "MnuProgModem_2")->isChecked());
    EXPECT_EQ(f->Label30->text(), Leggi_Dizionario(339)) << "number 1 is selected on showing the page";
}

// A long run through the editors, ended by a refused save and a good one. It shows that each edit
// reaches its own column, that a refusal writes nothing, and that whatever was not touched goes
// back as it came.
TEST_F(Comunicatore, EditsAreSavedAndWhatTheListsDoNotOfferStaysAsStored)
{
    FrmTelModem* f = Apri(2);
    ASSERT_TRUE(f);
    Clic(f->LblTelSG[2]);
    EXPECT_TRUE(f->P3DNum_telef->isVisible());
    QTest::keyClicks(f->TxtNum_tel, "06a#12*3");
    // The label follows the typing key by key; of the eight keys sent, six characters remain.
    EXPECT_EQ(f->LblTelSG[2]->text(), "0612*3") << "letters and hash signs cannot be typed";
    // The class and the protocol chosen here belong to the number selected last, number 3. The
    // click on number 2 that follows must show that number's own settings without losing these.
    f->ChkClasse[2]->click();  // fire
    f->OptModem->click();
    Clic(f->LblTelSG[1]);
    EXPECT_TRUE(f->OptNumerico->isChecked());
    EXPECT_TRUE(f->ChkClasse[7]->isChecked());
    f->SSTab1->setCurrentIndex(4);
    // The protocol: C200B, its first code typed out of range is refused where it shows, then a good one.
    Clic(f->LblProto);
    // Row 2 is C200B and is saved as protocol 3: the code is the row plus one.
    Scegli(f->LstProto, 2);
    EXPECT_EQ(f->LblProto->text(), "C200B");
    f->CmdTabelle->click();
    ASSERT_TRUE(f->FraCodici->isVisible());
    EXPECT_EQ(f->LblNCodici[0]->text(), "11");
    Clic(f->LblProto);
    EXPECT_FALSE(f->LstProto->isVisible()) << "no protocol change while its table is open";
    Clic(f->LblNCodici[0]);
    QTest::keyClicks(f->TxtSelCodice, "0");
    // Typing goes on after the text already there, so 0 after 11 makes 110. The field is therefore
    // cleared before the next attempt.
    EXPECT_EQ(f->LblNCodici[0]->text(), "110");
    f->TxtSelCodice->clear();
    QTest::keyClicks(f->TxtSelCodice, "300");
    f->CmdConferma->click();
    // The refusal brings back the code as it was before the editor opened, 11, and not the 110
    // shown in between.
    EXPECT_EQ(f->LblNCodici[0]->text(), "11");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(370));
    Clic(f->LblNCodici[9]);
    QTest::keyClicks(f->TxtSelCodice, "45");
    f->CmdConferma->click();
    EXPECT_FALSE(f->FraSelCodice->isVisible());
    // Priorities: the class of position 1 again at position 3 refuses the save.
    f->Grid1->setCurrentCell(2, 1);
    emit f->Grid1->cellClicked(2, 1);
    // Row 1 is class 2, already held by position 1. The window then moves to the first page so
    // that the refusal has to bring the priorities page forward by itself.
    Scegli(f->LstEvento, 1);
    f->SSTab1->setCurrentIndex(0);
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(380));
    EXPECT_EQ(f->SSTab1->currentIndex(), 4);
    EXPECT_EQ(Valore("SELECT Proto FROM Modem").toInt(), 15) << "nothing written";
    f->Grid1->setCurrentCell(2, 1);
    emit f->Grid1->cellClicked(2, 1);
    // Row 4 is class 5, used by no other position, so the same save now goes through and stores 5
    // at position 3.
    Scegli(f->LstEvento, 4);
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_EQ(Valore("SELECT Numero || '/' || Protocollo || '/' || Incendio FROM NumTel WHERE rowid = 3").toString(), "0612*3/3/1");
    // An empty label is written back as FF and not as an empty text.
    EXPECT_EQ(Valore("SELECT Numero FROM NumTel WHERE rowid = 1").toString(), "FF");
    // The protocol chosen, the first code unchanged after its refusal, the tenth code typed, and
    // the third priority as corrected.
    EXPECT_EQ(Valore("SELECT Proto || '/' || Cesa1 || '/' || Cesa10 || '/' || Priorita03 FROM Modem").toString(), "3/11/45/5");
    // The network is saved as 1 although 9 was loaded, because only the masked value survives the
    // load. The other four return unchanged.
    EXPECT_EQ(Valore("SELECT TPausa || '/' || TRit || '/' || Rete || '/' || Abil || '/' || CodAll5 FROM Modem").toString(),
              "5/35/1/100/26")
        << "a pause and a delay the lists do not offer stay as stored";
    EXPECT_EQ(Valore("SELECT IDCentro FROM Modem").toInt(), 12);
    EXPECT_EQ(RigheLog().count("74/350/7/42"), 1);
}

// A pick list used from the keyboard: the focus and the arrows move its highlight alone, Enter picks as a click
// does, and what is stored is always what the label shows.
TEST_F(Comunicatore, AListUsedFromTheKeyboardStoresWhatItsLabelShows)
{
    FrmTelModem* f = Apri(1);
    ASSERT_TRUE(f);
    // Presses Tab until the wanted widget has the focus, giving up after 60 steps so that a list
    // outside the tab order fails the test and does not hang it. The window itself takes the key
    // when nothing has the focus.
    const auto tabula = [f](QWidget* fino) {
        for (int i = 0; i < 60 && QApplication::focusWidget() != fino; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Tab);
        return QApplication::focusWidget() == fino;
    };
    const QString ritardo = f->LblTempoR->text();
    Clic(f->LblTempoR);
    ASSERT_TRUE(tabula(f->LstTempoR));
    QTest::keyClick(f->LstTempoR, Qt::Key_Down);
    QTest::keyClick(f->LstTempoR, Qt::Key_Down);
    EXPECT_EQ(f->LblTempoR->text(), ritardo) << "arrows choose nothing";
    Clic(f->LblReteT);
    ASSERT_TRUE(tabula(f->LstReteT));
    QTest::keyClick(f->LstReteT, Qt::Key_Down);
    QTest::keyClick(f->LstReteT, Qt::Key_Down);
    const int riga = f->LstReteT->currentRow();
    // Makes sure that the arrows did move the highlight; at row 0 the checks below could pass
    // without a choice having been made.
    ASSERT_GT(riga, 0);
    QTest::keyClick(f->LstReteT, Qt::Key_Return);
    EXPECT_EQ(f->LblReteT->text(), Leggi_Dizionario(211 + riga));
    EXPECT_FALSE(f->LstReteT->isVisible()) << "Enter closes the list as a click does";
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    // The network is stored as the row plus one, while its text is 211 plus the row. The delay
    // stays at 35 because its list was opened and walked through but never confirmed.
    EXPECT_EQ(Valore("SELECT Rete || '/' || TRit FROM Modem").toString(), QString::number(riga + 1) + "/35");
    EXPECT_EQ(f->LblTempoR->text(), ritardo);
}

// Tries levels 5 and 6 one after the other. Level 5 is sent to the numbers page whatever page was
// asked for and may save only the first two numbers; level 6 may look but not save.
TEST_F(Comunicatore, AnOperatorWithoutInstallerRightsSeesTwoNumbersAndSavesThemAlone)
{
    Accedi(5);
    FrmTelModem* f = Apri(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1) << "page 1 is not this operator's";
    EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
    EXPECT_FALSE(f->FraTeleG->isVisibleTo(f));
    EXPECT_FALSE(f->FraSegnala->isEnabled());
    // Level 5 saves the two numbers it reaches; the other four stay as stored.
    ASSERT_TRUE(f->CmdSalva->isEnabled());
    // Read before the edit and compared after the save. COALESCE turns a NULL number into an empty
    // text, so it still takes its place in the joined string.
    const QString altri = Colonna("SELECT COALESCE(Numero, '') FROM NumTel WHERE rowid > 2 ORDER BY rowid");
    Clic(f->LblTelSG[1]);
    QTest::keyClicks(f->TxtNum_tel, "12");
    f->CmdSalva->click();
    EXPECT_TRUE(Valore("SELECT Numero FROM NumTel WHERE rowid = 2").toString().endsWith("12"));
    EXPECT_EQ(Colonna("SELECT COALESCE(Numero, '') FROM NumTel WHERE rowid > 2 ORDER BY rowid"), altri);
    EXPECT_EQ(RigheLog().count("74/350/7/42"), 1);
    // Level 6 does not save: disabled, and refused when reached anyhow.
    Accedi(6);
    f = Apri(2);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    const QString prima = Valore("SELECT Numero FROM NumTel WHERE rowid = 1").toString();
    Clic(f->LblTelSG[0]);
    QTest::keyClicks(f->TxtNum_tel, "34");
    // Enabling the button by hand gets past the first barrier, to show that the save checks the
    // level itself and answers with text 850.
    f->CmdSalva->setEnabled(true);
    f->CmdSalva->click();
    EXPECT_EQ(Valore("SELECT Numero FROM NumTel WHERE rowid = 1").toString(), prima);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(850));
}

namespace {

// The same prepared programming with the simulated panel added. The tests ask for the connection
// themselves before they open the window.
class ComunicatoreLinea : public Comunicatore {
protected:
    void SetUp() override
    {
        Comunicatore::SetUp();
        Linea();
    }
    // The panel's telephone block, six numbers, as the panel gives it.
    static QByteArray Blocco_Telefoni()
    {
        QByteArray blocco;
        for (int k = 0; k < 6; ++k) blocco += QByteArray("0551234").leftJustified(24, char('0' + k));
        return blocco;
    }
};

}  // namespace

// A block stored that the window cannot read back from the database is no upload done: the status says the
// programming could not be read, nothing is logged, and Save and the download stay off.
TEST_F(ComunicatoreLinea, AnUploadWhoseReloadFailsSaysSoAndLogsNothing)
{
    image.set(B(35), Blocco_Telefoni());
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    FrmTelModem* f = Apri(2);
    ASSERT_TRUE(f);
    Esegui("CREATE TRIGGER guasto AFTER UPDATE ON NumTel BEGIN DELETE FROM Modem; END");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393));
    EXPECT_TRUE(RigheLog().filter("240/193/").isEmpty());
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    EXPECT_TRUE(f->isEnabled());
}

// The block from the panel is kept whole beside the numbers shown, and a download sends that kept
// block. Hence the order: a download with nothing kept sends nothing, then comes the upload, and
// only then a download that works.
TEST_F(ComunicatoreLinea, TheTelephoneBlockIsUploadedKeptAndSentBackAsThePanelGaveIt)
{
    const QByteArray blocco = Blocco_Telefoni();
    image.set(B(35), blocco);
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    FrmTelModem* f = Apri(2);
    ASSERT_TRUE(f);
    // A download before any block came from the panel sends nothing.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    f->MnuScarica->trigger();
    Elabora();
    // The telephone block is read with command 35 and written with command 67. The entry was
    // enabled and the question answered, yet no write reached the panel.
    EXPECT_EQ(image.count(67), 0);
    EXPECT_EQ(f->PMessaggi->text(), T(219) + " " + f->SSTab1->tabText(1));

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_FALSE(Anagrafe("SELECT UpNumTel FROM Impianti").isNull()) << LogErrori().toStdString();
    EXPECT_GE(RigheLog().indexOf("240/193/7/42"), 0);
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Telephone numbers");

    // The download says what it sends, sends the kept block and reads it back.
    image.set(B(35), QByteArray());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Abilita_Trasferimento();
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(image.get(B(35)), blocco) << "the panel holds again what it gave";
    EXPECT_EQ(image.count(67), 1);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(473)) << "the numbers the page shows did not go";
    EXPECT_GE(RigheLog().indexOf("241/193/7/42"), 0);
    EXPECT_FALSE(Anagrafe("SELECT DownNumTel FROM Impianti").isNull());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // Levels 3 and 4 do not download; 5 and 6 do.
    for (int livello : {3, 4, 5, 6}) {
        Accedi(livello);
        f->Abilita_Trasferimento();
        // The limit runs the other way from the save's: levels 3 and 4 may save in the central
        // unit's window or not, but here it is 5 and 6 that get the download.
        EXPECT_EQ(f->MnuScarica->isEnabled(), livello >= 5) << livello;
    }
}

// The numbers' upload replaces the numbers alone: a test-line option changed on its page stays on view, is
// asked for on the way out, and Save stores it with the panel's numbers.
TEST_F(ComunicatoreLinea, ANumbersUploadKeepsTheOtherPagesEditsForTheirSave)
{
    image.set(B(35), Blocco_Telefoni());
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    FrmTelModem* f = Apri(4);
    ASSERT_TRUE(f);
    ASSERT_EQ(Valore("SELECT AbiTest FROM Modem").toInt(), 1);
    Clic(f->OptDisLinea);
    ASSERT_TRUE(f->OptDisLinea->isChecked());
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[1]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "0299");
    ASSERT_EQ(f->LblTelSG[1]->text(), "0299");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Telephone numbers");
    const QString numero = Valore("SELECT trim(Numero) FROM NumTel WHERE rowid = 2").toString();
    // The expected text comes from the database after the upload; FF there means an empty label,
    // as after a load.
    EXPECT_EQ(f->LblTelSG[1]->text().trimmed(), numero == "FF" ? QString() : numero) << "the panel's number on view";
    EXPECT_NE(f->LblTelSG[1]->text(), "0299");
    f->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(f->OptDisLinea->isChecked()) << "the option's edit on view";

    // Emptied so that the count below covers only the question raised by leaving, and not the one
    // the upload asked.
    Dialoghi_Mostrati().clear();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));  // No: stay
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1);
    ASSERT_EQ(Finestra_Attiva(), f) << "the option's edit kept the window";
    f->CmdSalva->click();
    // The option's edit arrives at last, 1 to 0, and the next line checks that the same save did
    // not bring back the typed 0299.
    EXPECT_EQ(Valore("SELECT AbiTest FROM Modem").toInt(), 0);
    EXPECT_EQ(Valore("SELECT trim(Numero) FROM NumTel WHERE rowid = 2").toString(), numero);
    Dialoghi_Mostrati().clear();
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    // With everything saved, leaving asks nothing and another window comes to the front.
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// Below the installer grade a download first reads the panel's numbers again and sends its six slots as the
// panel holds them now: the number saved here has no slot to go in, and the slots kept from the last upload
// are older than the panel's. The page says that the typed number stayed here. A re-read the panel refuses
// sends nothing.
TEST_F(ComunicatoreLinea, ALevelFiveDownloadReadsThePanelAgainAndSendsItsNumbers)
{
    image.set(B(35), Blocco_Telefoni());
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    FrmTelModem* f = Apri(2);
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_FALSE(Anagrafe("SELECT UpNumTel FROM Impianti").isNull()) << LogErrori().toStdString();
    QByteArray pannello;  // the panel's numbers, changed since
    // Another number and letters as filler, so this block differs from the kept one in every slot.
    for (int k = 0; k < 6; ++k) pannello += QByteArray("0669").leftJustified(24, char('a' + k));
    image.set(B(35), pannello);

    Accedi(5);
    f = Apri(2);
    ASSERT_TRUE(f);
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "0299");
    f->CmdSalva->click();
    ASSERT_EQ(Valore("SELECT Numero FROM NumTel WHERE rowid = 1").toString().trimmed(), "0299");
    // Counted from here, so that the reads made by the first upload stay out of the sum.
    const int letture = image.count(35);
    QList<QByteArray> inviati;
    // Takes the place of the simulator's handling of the write: it records what arrives without
    // its first byte and stores the same bytes as the panel's block, so that the read-back finds
    // them.
    image.downloads[67] = [&](testsupport::PanelImage& im, const QByteArray& r) {
        inviati << r.mid(1);
        im.set(B(35), r.mid(1));
    };
    f->Abilita_Trasferimento();
    ASSERT_TRUE(f->MnuScarica->isEnabled());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_EQ(image.count(35) - letture, 2) << "the re-read, then the read-back";
    // One write, holding the panel's present block. The kept block would show 0551234 and the
    // typed number 0299.
    EXPECT_EQ(inviati, QList<QByteArray>{pannello});
    EXPECT_EQ(RigheLog().count("241/193/7/42"), 1);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(473));
    EXPECT_EQ(f->LblTelSG[0]->text().trimmed(), "0299");

    // The panel refuses the re-read: nothing goes down, nothing is logged or stamped.
    const QVariant timbro = Anagrafe("SELECT DownNumTel FROM Impianti");
    // The panel now refuses every frame, more often than the line is expected to repeat it, so the
    // read that opens the download fails. It is set back to 0 once the attempt is over.
    sim->naksPerFrame = 1000;
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->Abilita_Trasferimento();
    f->MnuScarica->trigger();
    Elabora();
    sim->naksPerFrame = 0;
    EXPECT_EQ(inviati.size(), 1);
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(219) + " " + f->SSTab1->tabText(1))) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(RigheLog().count("241/193/7/42"), 1);
    // The date of the last download is still that of the good one, so a failed attempt does not
    // pass for a transfer.
    EXPECT_EQ(Anagrafe("SELECT DownNumTel FROM Impianti"), timbro);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}
