// The operator card with its level chooser and code dialog: loading, level rules, the code, the installations
// and sectors of the rights tab, saving, deleting and the printout.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/FrmDatiO.h"
#include "operators/FrmLivelliOp.h"
#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "operators/StampeOperatori.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/DiscoPieno.h"
#include "support/Preparati.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

// Each row gives the numbers in use and the proposal. In {0, 1, 7} the highest is 7 and the
// highest gap below it is 6. {1, 2, 3, 4, 5} gives 6, not 0: zero is not offered even when it is
// free. An empty list gives 1.
TEST(NumberProposal, HighestFreeNumberBelowTheHighestElseOneMore)
{
    const struct {
        QList<qint64> numeri;
        qint64 atteso;
    } casi[] = {{{1, 2, 3, 5}, 4}, {{1, 2, 3, 4, 5}, 6}, {{0}, 1}, {{}, 1}, {{0, 2, 3}, 1}, {{0, 1, 7}, 6}};
    for (const auto& c : casi) EXPECT_EQ(Proponi_NumeroOperatore(c.numeri), c.atteso);
}

// Starts every card test from the same data: installations 5 and 9, the operators Anna (0), Bruno
// (12) and Carla (3) with levels 1, 4 and 3, and Anna logged in. Tests that need another
// operator's rights call Accedi again with that operator's code before opening the card.
class Scheda : public AmbienteOperatori {
protected:
    void SetUp() override
    {
        AmbienteOperatori::SetUp();
        AggiungiImpianto(5, "Dorvmini");
        AggiungiImpianto(9, "Dorvmaxim");
        // Only installation 5 gets a prepared database. Installation 9 is left without one, and
        // the test of an installation without a database depends on that.
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto("00000005"), "Dorvmini"));
        {
            platform::db::Database db(Percorso_Impianto("00000005"));
            // An UPDATE on an empty table changes nothing, so a row must exist before the count is
            // set. Twelve is half of the card's 24 sector boxes, so tests can tell the panel's own
            // sectors from the rest.
            if (db.scalar("SELECT COUNT(*) FROM Centrale").toInt() == 0) db.execute("INSERT INTO Centrale (Max_Settori) VALUES (12)");
            db.execute("UPDATE Centrale SET Max_Settori = 12");
        }
        Crea_ParamOper();
        // The two lists run in parallel, with one eight-character slot per installation, each
        // ended by a bar. Dots mark an installation that is not assigned and spaces mark sectors
        // that are not set. The sector number adds 2^k for each box k, so 16777215 is 2^24 - 1,
        // all 24 sectors.
        AggiungiOperatore(0, "Anna", "111111", 1, true, "00000005|00000009|", "16777215|16777215|", true);
        AggiungiOperatore(12, "Bruno", "222222", 4, true, "00000005|........|", "16777215|" + QString(8, ' ') + "|");
        // Carla has only the second slot: installation 9 with 7 = 1 + 2 + 4, its first three
        // sectors. Her first slot stays in place as dots, so positions never shift.
        AggiungiOperatore(3, "Carla", "333333", 3, true, "........|00000009|", "        |00000007|");
        // The row with ID -1 is not one of the operators under test. Operatori_Righe leaves it
        // out, so the count starts at 3.
        AggiungiOperatore(-1, QString(25, '?'), "", 0, false, "", "");
        {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            db.execute("UPDATE Operator SET Indirizzo = 'Via Roma 1', Telefono = '0123' WHERE ID = 12");
        }
        Accedi("111111");
    }
    // Opens a fresh card for the given operator. The id must be in Operatori() before the form is
    // shown, because the card takes it from there. With nuovo, Apri_Nuovo asks for a code at once,
    // so the answer to the code dialog has to be queued before this call. Use the returned pointer
    // in place of the one from an earlier call.
    FrmDatiO* Apri(const QString& id, bool nuovo = false)
    {
        Chiudi_Finestre();
        Elabora();
        Operatori().strIdOperatore = id;
        auto* f = static_cast<FrmDatiO*>(Mostra_Form("FrmDatiO"));
        if (nuovo) f->Apri_Nuovo();
        Elabora();
        return f;
    }
    // Answers the code dialog with the two boxes filled.
    static void AccodaCodice(const QString& primo, const QString& secondo, const QString& pulsante = "CmdOkNo_0")
    {
        RispostaDialogo r;
        r.dialogo = "frmPassOperatore";
        r.pulsante = pulsante;
        // The texts are captured by value because the hook runs later, when the dialog opens, and
        // by then this function has returned. CmdOkNo_0 is the OK button and CmdOkNo_1 the cancel
        // button.
        r.prima = [primo, secondo](QDialog& d) {
            d.findChild<QLineEdit*>("txtPassword_0")->setText(primo);
            d.findChild<QLineEdit*>("txtPassword_1")->setText(secondo);
        };
        Accoda_Risposta(r);
    }
    // Queues a pick in the level chooser, confirmed with OK. It must be called before the action
    // that opens the chooser, and livello is used directly as the index into OptLivello.
    static void AccodaLivello(int livello)
    {
        RispostaDialogo r;
        r.dialogo = "FrmLivelliOp";
        r.pulsante = "cmdOK";
        r.prima = [livello](QDialog& d) {
            QRadioButton* o = static_cast<FrmLivelliOp&>(d).OptLivello[size_t(livello)];
            // A click without a position goes to the middle of the widget, which on a wide option
            // can lie past the text, where a radio button does not react.
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));  // on its circle
        };
        Accoda_Risposta(r);
    }
    // Walks the rows from the top, so the result is in list order whatever the order of selection,
    // and can be compared with a fixed list.
    static QStringList Selezionate(QListWidget* l)
    {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) s << l->item(i)->text();
        return s;
    }
    // Reads the code's hash stored in the row, as opposed to FrmDatiO::Login(), which gives the
    // one the card holds. The two differ while a new code is waiting for a save.
    QString Login(int id)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Login FROM Operator WHERE ID = ?", {id}).toString();
    }
    int Operatori_Righe()
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Operator WHERE ID <> -1").toInt();
    }
};

// Bruno's row is compared with the card field by field. The code field shows a fixed mask behind
// password echo, so the only way to check the code is to verify it against the hash the card
// holds.
TEST_F(Scheda, LoadsTheOperatorAndShowsThatACodeIsSetNeverTheCode)
{
    FrmDatiO* f = Apri("12");
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(129).toUpper());
    EXPECT_EQ(f->SSTab1->tabText(0), Leggi_Dizionario(69).trimmed()) << "the tab's caption as written, capital and all";
    EXPECT_EQ(f->lblNumOpe->text(), "12");
    EXPECT_EQ(f->txtNome->text(), "Bruno");
    EXPECT_EQ(f->txtIndirizzo->toPlainText(), "Via Roma 1");
    EXPECT_EQ(f->txtTelefono->text(), "0123");
    EXPECT_EQ(f->lblLivello->text(), "4");
    EXPECT_EQ(f->Lblmessaggio->text(), Leggi_Dizionario(427));
    EXPECT_TRUE(f->chkAbilitato->isChecked());
    EXPECT_FALSE(f->chkAssociazione->isChecked());
    EXPECT_EQ(f->TxtLogin->text(), "******");
    EXPECT_EQ(f->TxtLogin->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Verifica_Codice("222222", f->Login()));
    EXPECT_EQ(Selezionate(f->lstCentrali), QStringList{"00000005"});
    EXPECT_EQ(f->lstCentrali->count(), 2);
    // The card keeps three sector slots although two installations are listed. A slot with nothing
    // set holds eight spaces, not an empty string.
    EXPECT_EQ(f->aSettoriOper, (QStringList{"16777215", "        ", "        "}));
    EXPECT_TRUE(f->CmdElimina->isEnabled());
    EXPECT_TRUE(f->SSTab1->isTabEnabled(1));
    EXPECT_FALSE(f->Picture1->isVisible());

    // The level is changed in the row and the card opened anew each time, since the description is
    // filled in while loading. The inner block closes the connection before the card reads the
    // row.
    for (const auto& [livello, testo] : {std::pair{6, 229}, std::pair{5, 338}, std::pair{0, 423}}) {
        {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            db.execute("UPDATE Operator SET Livello = ? WHERE ID = 3", {livello});
        }
        f = Apri("3");
        EXPECT_EQ(f->Lblmessaggio->text(), Leggi_Dizionario(testo)) << livello;
    }
}

// The chooser's levels are options, reached with the keyboard as with the mouse; it opens on the level the
// card shows, so that OK keeps it; Cancel leaves the card's level and description as they were.
TEST_F(Scheda, LevelChooserPicksOkAndCancel)
{
    FrmDatiO* f = Apri("12");
    ASSERT_EQ(f->lblLivello->text(), "4");
    // Stays false if the chooser never opens, so the later check proves both that the dialog ran
    // and that it started on level 4. Capturing it by reference is sound here because the dialog
    // runs inside the click below.
    bool aperto = false;
    RispostaDialogo primo;
    primo.dialogo = "FrmLivelliOp";
    primo.pulsante = "cmdOK";
    primo.prima = [&aperto](QDialog& d) {
        auto& w = static_cast<FrmLivelliOp&>(d);
        aperto = w.OptLivello[4]->isChecked() && w.cmdOK->isEnabled();
    };
    Accoda_Risposta(primo);
    QTest::mouseClick(f->lblLivello, Qt::LeftButton);
    EXPECT_TRUE(aperto) << "opened on the level shown";
    EXPECT_EQ(f->lblLivello->text(), "4") << "OK without a new pick keeps the level";
    EXPECT_EQ(f->Lblmessaggio->text(), Leggi_Dizionario(427));

    AccodaLivello(5);
    QTest::keyClick(f->lblLivello, Qt::Key_Space);  // the level's button from the keyboard
    EXPECT_EQ(f->lblLivello->text(), "5");
    EXPECT_EQ(f->Lblmessaggio->text(), Leggi_Dizionario(338));

    RispostaDialogo r;
    r.dialogo = "FrmLivelliOp";
    r.pulsante = "CmdAnnulla";
    QString pannello;
    r.prima = [&pannello](QDialog& d) {
        auto& w = static_cast<FrmLivelliOp&>(d);
        // Arrow keys move the pick together with the focus, which needs a window that is shown and
        // active. Level 1 is clicked, then Down goes to level 2, and that is what the panel must
        // read.
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.OptLivello[1], Qt::LeftButton, {}, QPoint(8, w.OptLivello[1]->height() / 2));
        QTest::keyClick(w.OptLivello[1], Qt::Key_Down);  // the arrows move the pick
        pannello = w.Panel3D1->text();
    };
    Accoda_Risposta(r);
    f->lblLivello->click();
    EXPECT_EQ(pannello, "2  " + Leggi_Dizionario(425));
    EXPECT_EQ(f->lblLivello->text(), "5") << "cancel keeps the level the card had";
    EXPECT_EQ(f->Lblmessaggio->text(), Leggi_Dizionario(338)) << "and its description";

    // With -1 no option matches, so none is checked and OK stays off. The dialog is built directly
    // here and its widgets are read without running it.
    Operatori().intLivelloScelto = -1;  // a card that shows no level
    FrmLivelliOp d;
    EXPECT_FALSE(d.cmdOK->isEnabled()) << "OK waits for a pick";
    EXPECT_EQ(d.FraTeleG->title(), Leggi_Dizionario(148).trimmed() + " " + Leggi_Dizionario(92).trimmed());
    EXPECT_TRUE(d.OptLivello[6]->text().endsWith(Leggi_Dizionario(229).trimmed()));
    EXPECT_EQ(d.OptLivello[4]->parentWidget(), d.FraTeleG);
    EXPECT_EQ(d.OptLivello[5]->parentWidget(), d.FraTeleS);
    for (QRadioButton* o : d.OptLivello) EXPECT_NE(o->focusPolicy(), Qt::NoFocus);
}

// One call of TxtLogin_Click goes through all the refused codes: after each refusal the dialog
// asks again, until a code is accepted or the dialog is cancelled. The queued answers are used in
// order, so each wrong code is followed by a look at the state it left.
TEST_F(Scheda, CodeDialogAcceptsASixCharacterCodeNoOtherOperatorHolds)
{
    FrmDatiO* f = Apri("12");
    const QString prima = f->Login();

    // Box 0 too short (OK enabled by box 1), then the boxes differ, then another operator's code; then cancel.
    QStringList stati;
    // The three attempts each meet a different rule. 12345 has five characters and gives text 226,
    // 123456 against 123457 gives the mismatch message, and 111111 is Anna's code and gives text
    // 227.
    AccodaCodice("12345", "123456");
    RispostaDialogo guarda;
    guarda.dialogo = "frmPassOperatore";
    // Runs after each refusal. It records the message left on the card and checks that the second
    // box is empty and OK disabled again, so a refused code cannot be confirmed by pressing OK
    // once more.
    guarda.prima = [&](QDialog& d) {
        stati << f->PMessaggi->text();
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPassword_1")->text(), "");
        EXPECT_FALSE(d.findChild<QPushButton*>("CmdOkNo_0")->isEnabled());
    };
    Accoda_Risposta(guarda);
    AccodaCodice("123456", "123457");
    Accoda_Risposta(guarda);
    AccodaCodice("111111", "111111");
    Accoda_Risposta(guarda);
    AccodaCodice("", "", "CmdOkNo_1");
    f->TxtLogin_Click();
    EXPECT_EQ(stati, (QStringList{Leggi_Dizionario(226), "Password errata", Leggi_Dizionario(227)}));
    EXPECT_FALSE(Operatori().booCodiceAccettato);
    EXPECT_EQ(f->Login(), prima);

    // Keeping one's own code is accepted; the card gets a fresh hash of it.
    AccodaCodice("222222", "222222");
    f->TxtLogin_Click();
    EXPECT_TRUE(Operatori().booCodiceAccettato);
    // The same code gives a different hash each time, so two hashes cannot be compared to find out
    // whether the codes match. Verifica_Codice is needed for that.
    EXPECT_NE(f->Login(), prima);
    EXPECT_TRUE(Verifica_Codice("222222", f->Login()));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(437));
    EXPECT_EQ(Login(12), prima) << "nothing is stored before the card is saved";
    EXPECT_EQ(Selezionate(f->lstCentrali), (QStringList{"00000005", "00000009"}))
        << "while a new code is pending every installation is selected";

    AccodaCodice("", "", "CmdOkNo_1");
    f->TxtLogin_Click();
    EXPECT_FALSE(Operatori().booCodiceAccettato) << "any button of the dialog clears it";
}

// Carla, level 3, looks first at another operator's card, where everything is refused, and then at
// her own, where she may change the code once.
TEST_F(Scheda, LevelsAboveOneSeeNoRightsAndChangeOnlyTheirOwnCode)
{
    Accedi("333333");
    FrmDatiO* f = Apri("12");
    EXPECT_FALSE(f->SSTab1->isTabEnabled(1));
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    QTest::mouseClick(f->TxtLogin, Qt::LeftButton);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(456));
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    // Each handler of the rights checks the level again and says why.
    for (QAbstractButton* b : {f->CmdElimina, f->lblLivello, f->cmdAssociaC, f->cmdSelSettori, f->cmdConferma, f->CmdNuovo}) {
        // Clearing the message first makes sure that the text found afterwards comes from this
        // handler and not from the one before.
        f->PMessaggi->clear();
        // click() does nothing on a disabled button. Emitting the signal reaches the handler
        // anyway, so the check inside it is tested apart from the disabled state.
        emit b->clicked();
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(456)) << b->objectName().toStdString();
    }
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    EXPECT_EQ(Operatori_Righe(), 3);
    EXPECT_EQ(f->lblLivello->text(), "4");

    // On her own card the first change goes through and leaves a code pending. The second click
    // opens no dialog, which is why the count of dialogs stays at one.
    f = Apri("3");
    AccodaCodice("654321", "654321");
    QTest::mouseClick(f->TxtLogin, Qt::LeftButton);
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"frmPassOperatore"});
    EXPECT_TRUE(Verifica_Codice("654321", f->Login()));
    QTest::mouseClick(f->TxtLogin, Qt::LeftButton);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(456)) << "a new code blocks further changes until the next log-in";
    EXPECT_EQ(Dialoghi_Mostrati().size(), 1);
}

TEST_F(Scheda, ANewOperatorGetsAProposedNumberACodeAndEveryInstallation)
{
    // The answer is queued before Apri because the new card asks for its code while it is being
    // opened.
    AccodaCodice("555555", "555555");
    FrmDatiO* f = Apri("", true);
    // 0, 3 and 12 are in use. The highest is 12, and 11 just below it is free.
    EXPECT_EQ(f->lblNumOpe->text(), "11") << "the highest free number below the highest in use";
    EXPECT_EQ(Operatori().strIdOperatore, "11");
    EXPECT_TRUE(f->chkAssociazione->isChecked());
    EXPECT_FALSE(f->cmdAssociaC->isEnabled());
    EXPECT_EQ(Selezionate(f->lstCentrali), (QStringList{"00000005", "00000009"}));
    EXPECT_FALSE(f->CmdElimina->isEnabled());

    // The checks come first: a name, then a level.
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(23));
    f->txtNome->setText("Dora");
    // The second save finds a name but no level, so it opens the chooser itself and then stops:
    // the level is on the card and the table still has three rows. Only the third save writes the
    // operator.
    AccodaLivello(2);
    f->CmdSalva->click();
    EXPECT_EQ(f->lblLivello->text(), "2");
    EXPECT_EQ(Operatori_Righe(), 3);
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    // A new operator starts with all installations and all their sectors, so both slots are filled
    // although nothing was chosen on the rights tab.
    EXPECT_EQ(Liste(11), "00000005|00000009| / 16777215|16777215|");
    EXPECT_TRUE(Verifica_Codice("555555", Login(11)));
    EXPECT_TRUE(f->CmdElimina->isEnabled());
    EXPECT_FALSE(Operatori().booCodiceAccettato);
    // The last number is the operator logged in, not the one edited: 0 for Anna here, and 12 when
    // Bruno saves his own card in a later test.
    EXPECT_EQ(RigheLog(), QStringList{"74/129/0"});
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(Dialoghi_Mostrati().count("frmPassOperatore"), 1) << "the add mode ends with the accepted code";
}

// The card has its own New, as the list has: typing meant for a new operator never lands on the operator on
// show. What was typed there is asked about first, as on every road out: the card stays, or drops it and opens
// empty.
TEST_F(Scheda, TheCardsNewOpensAnEmptyCardAndAsksAboutWhatWasTyped)
{
    FrmDatiO* f = Apri("12");
    ASSERT_TRUE(f->CmdNuovo->isEnabled());
    EXPECT_EQ(f->CmdNuovo->text(), Leggi_Dizionario(73));
    QTest::keyClicks(f->txtNome, " Rossi");
    // The answers decide the road taken: Command2 keeps the card and the typed text, while
    // Command1 further down drops them. Only after Command1 does a code dialog follow, so its
    // answer is queued together with that one.
    Accoda_Pulsante("FrmMsgBox", "Command2");  // No: stay
    f->CmdNuovo->click();
    Elabora();
    EXPECT_EQ(Finestra_Attiva(), f);
    EXPECT_EQ(f->txtNome->text(), "Bruno Rossi");
    Accoda_Pulsante("FrmMsgBox", "Command1");  // leave without saving
    AccodaCodice("444444", "444444");
    f->CmdNuovo->click();
    Elabora();
    Elabora();
    // f is the card that was left, so the new card has to be fetched from the active window.
    auto* nuova = qobject_cast<FrmDatiO*>(Finestra_Attiva());
    ASSERT_TRUE(nuova);
    EXPECT_EQ(nuova->lblNumOpe->text(), "11") << "a proposed number, not operator 12";
    EXPECT_EQ(nuova->txtNome->text(), "");
    EXPECT_TRUE(Operatori().booCodiceAccettato);
    QTest::keyClicks(nuova->txtNome, "Elena");
    AccodaLivello(3);
    nuova->CmdSalva->click();  // asks for the level first
    nuova->CmdSalva->click();
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        EXPECT_EQ(db.scalar("SELECT Nome FROM Operator WHERE ID = 12").toString(), "Bruno") << "operator 12 untouched";
        EXPECT_EQ(db.scalar("SELECT Nome FROM Operator WHERE ID = 11").toString(), "Elena");
    }
    Accedi("333333");  // level 3: no New on the card either
    EXPECT_FALSE(Apri("3")->CmdNuovo->isEnabled());
}

// The code dialog opens over its card, wherever the card stands, not at a fixed place of the screen.
// The code dialog stands over its card: centred when the card is wholly on the screen off its middle; given way
// to the edge, wholly on the screen and still over the card, when the card stands half off it.
TEST_F(Scheda, TheCodeDialogOpensOverItsCard)
{
    FrmDatiO* f = Apri("12");
    const QRect area = f->screen()->availableGeometry();
    const QSize cornice = f->frameGeometry().size();
    struct Caso {
        QPoint angolo;  // the card's top left corner
        bool centrato;
    };
    // QRect::bottomRight() lies one pixel inside the true corner, hence the added point. With a
    // screen area of 1000 x 800 at the origin and a card of 600 x 400, the first place is (1000,
    // 800) - (600, 400) = (400, 400), wholly on the screen. The second is (699, 599) and the third
    // (-300, -200), each with half the card's width and height past the edge.
    for (const Caso c : {Caso{area.bottomRight() + QPoint(1, 1) - QPoint(cornice.width(), cornice.height()), true},
                         Caso{area.bottomRight() - QPoint(cornice.width() / 2, cornice.height() / 2), false},
                         Caso{area.topLeft() - QPoint(cornice.width() / 2, cornice.height() / 2), false}}) {
        f->move(c.angolo);
        Elabora();
        // If the card stood in the middle of the screen, a dialog centred on the screen would pass
        // as one centred on its card.
        ASSERT_NE(f->frameGeometry().center(), area.center());
        QRect dialogo;
        RispostaDialogo r;
        r.dialogo = "frmPassOperatore";
        r.pulsante = "CmdOkNo_1";
        r.prima = [&dialogo](QDialog& d) {
            // The dialog is shown within the hook so that its frame has its real place and size
            // when it is measured. If the hook never runs, dialogo stays null and the assertion
            // after the click stops the test.
            d.show();
            Elabora();
            dialogo = d.frameGeometry();
        };
        Accoda_Risposta(r);
        QTest::mouseClick(f->TxtLogin, Qt::LeftButton);
        ASSERT_FALSE(dialogo.isNull()) << "the dialog ran";
        const std::string caso = std::to_string(c.angolo.x()) + "," + std::to_string(c.angolo.y());
        EXPECT_TRUE(area.contains(dialogo)) << caso;
        // A card half off the screen leaves no room for a centred dialog that is also wholly
        // visible, so there only the dialog's centre has to fall on the card. In the centred case
        // the two centres may differ by four pixels, x and y added, which leaves room for
        // rounding.
        if (c.centrato)
            EXPECT_LE((dialogo.center() - f->frameGeometry().center()).manhattanLength(), 4) << caso;
        else
            EXPECT_TRUE(f->frameGeometry().contains(dialogo.center())) << "over its card: " << caso;
    }
}

// The pointer Apri returns is not used: cancelling the code gives the card up and the list becomes
// the active window.
TEST_F(Scheda, CancellingTheCodeOfANewOperatorReturnsToTheListAndAddsNothing)
{
    AccodaCodice("", "", "CmdOkNo_1");
    Apri("", true);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmOper");
    EXPECT_EQ(Operatori_Righe(), 3);
}

// A row without a code shows an empty field in place of the mask. Saving then opens the code
// dialog, and cancelling it ends the save before anything is logged.
TEST_F(Scheda, SavingWithoutACodeAsksForOne)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Operator SET Login = NULL WHERE ID = 3");
    }
    FrmDatiO* f = Apri("3");
    EXPECT_EQ(f->TxtLogin->text(), "");
    AccodaCodice("", "", "CmdOkNo_1");
    f->CmdSalva->click();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"frmPassOperatore"});
    EXPECT_EQ(RigheLog(), QStringList{});
}

// The stored level is shown as it is, even when it is not a number, but the card cannot be saved
// with it. Save opens the chooser, and cancelling that leaves text 23 on the card. The typed name
// differs from the stored one so that a write would be noticed.
TEST_F(Scheda, ADamagedLevelIsShownWithoutDescriptionAndMustBeChosenAgain)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Operator SET Livello = 'x9', Nome = 'Carla C.' WHERE ID = 3");
    }
    FrmDatiO* f = Apri("3");
    EXPECT_EQ(f->lblLivello->text(), "x9");
    EXPECT_EQ(f->Lblmessaggio->text(), "");
    Accoda_Pulsante("FrmLivelliOp", "CmdAnnulla");
    f->txtNome->setText("Carla D.");
    f->CmdSalva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(23));
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmLivelliOp"});
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Operator WHERE ID = 3").toString(), "Carla C.") << "nothing saved";
    EXPECT_EQ(RigheLog(), QStringList{});
}

TEST_F(Scheda, SectorsOfAnInstallationAreEditedOnlyForLevelFourOrFive)
{
    // 24 is set on purpose to differ from the 12 of the listed installation 5. If opening the
    // sector panel wrote its count into the shared state, the check below would find 12.
    StatoArchivi(Stato_Selezione()).intMaxSettori = 24;  // the selected installation's
    FrmDatiO* f = Apri("12");
    f->cmdAssociaC->click();
    EXPECT_FALSE(f->Picture1->isHidden());
    // NoUpdate moves the current row without touching the selection. The selection is the list of
    // assigned installations, so an ordinary change of row could alter the operator's rights.
    f->lstCentrali->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    f->cmdSelSettori->click();
    EXPECT_FALSE(f->Picture2->isHidden());
    EXPECT_FALSE(f->lstCentrali->isEnabled());
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, 24) << "the listed installation's count is the window's own";
    // Bruno's stored number has all 24 bits set, but only the boxes the panel really has, 0 to 11,
    // come up checked and enabled.
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(f->ChkSetIng[k]->isChecked(), k < 12) << k;
        EXPECT_EQ(f->ChkSetIng[k]->isEnabled(), k < 12) << k;
    }
    f->cmdConferma->click();
    // Boxes 0 to 11 add up to 2^12 - 1 = 4095, padded with spaces to the eight characters of a
    // slot. Confirming changes only the card's own array; the row follows with the save.
    EXPECT_EQ(f->aSettoriOper[0], "4095    ") << "all 24 sectors of a 12-sector panel confirmed as 12";
    EXPECT_TRUE(f->CmdSalva->isEnabled());

    f->cmdSelSettori->click();
    f->CmdNoAssIng->click();
    f->cmdConferma->click();
    // CmdNoAssIng does not clear every box: the first stays checked, and its value is 2^0 = 1.
    EXPECT_EQ(f->aSettoriOper[0], "1       ");
    f->cmdSelSettori->click();
    for (QCheckBox* c : f->ChkSetIng) c->setChecked(false);
    f->ChkSetIng[1]->setChecked(true);
    f->ChkSetIng[2]->setChecked(true);
    f->cmdConferma->click();
    // Boxes 1 and 2 count 2 + 4 = 6; the index starts at zero, so these are the second and third
    // sectors.
    EXPECT_EQ(f->aSettoriOper[0], "6       ");
    f->CmdSalva->click();
    EXPECT_EQ(Liste(12), "00000005|........| / 6       |        |");

    // An unselected entry opens nothing; an edited operator of level 3 gets the message.
    f->lstCentrali->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    f->cmdSelSettori->click();
    EXPECT_TRUE(f->Picture2->isHidden());
    // Carla does hold installation 9, the second row, so it is her level 3 that stops the panel
    // here and not a missing assignment.
    f = Apri("3");
    f->cmdAssociaC->click();
    f->lstCentrali->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    Accoda_Pulsante("FrmMsgBox", "Command3");
    f->cmdSelSettori->click();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmMsgBox"});
    EXPECT_TRUE(f->Picture2->isHidden());
}

TEST_F(Scheda, AnInstallationWithoutADatabaseKeepsTheSectorBoxes)
{
    FrmDatiO* f = Apri("3");
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Operator SET Livello = 5 WHERE ID = 3");
    }
    // The card was opened before the row was changed, so its label is set to 5 as well. The level
    // then agrees in both places and cannot be what keeps the sectors from being shown.
    f->lblLivello->setText("5");
    // Seven and the checked box 3 are markers. Visualizza_Settori fails for installation 9, and
    // both must come through unchanged, with the failure written to the error log.
    StatoArchivi(Stato_Selezione()).intMaxSettori = 7;
    f->ChkSetIng[3]->setChecked(true);
    f->Visualizza_Settori("00000009");
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, 7);
    EXPECT_TRUE(f->ChkSetIng[3]->isChecked());
    EXPECT_TRUE(LogErrori().contains("FrmDatiO.Visualizza_Settori"));
}

TEST_F(Scheda, WithoutDorvoInstallationsTheAssignmentGivesThemAll)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti");
    }
    // The operator's data is created and Anna logged in again after the table is emptied, so that
    // both start from a list without installations.
    Crea_ParamOper();
    Accedi("111111");
    FrmDatiO* f = Apri("12");
    QStringList righe;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    // The three lines are read in the hook, while the box is open and before its button is
    // pressed.
    r.prima = [&righe](QDialog& d) {
        auto& m = static_cast<FrmMsgBox&>(d);
        righe << m.Label1->text() << m.Label2->text() << m.Label3->text();
    };
    Accoda_Risposta(r);
    f->cmdAssociaC->click();
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(894), Leggi_Dizionario(895), Leggi_Dizionario(896)}));
    EXPECT_TRUE(f->chkAssociazione->isChecked());
    EXPECT_FALSE(f->cmdAssociaC->isEnabled());
    EXPECT_TRUE(f->Picture1->isHidden());
}

TEST_F(Scheda, AllInstallationsAndActivationRefillTheSelection)
{
    FrmDatiO* f = Apri("12");
    f->cmdAssociaC->click();
    f->lstCentrali->item(1)->setSelected(true);  // an unsaved change
    AccodaLivello(4);
    // Picking a level loads the stored assignment into the list again, so the selection made just
    // before is lost. Bruno's row has only installation 5.
    f->lblLivello_Click();
    EXPECT_EQ(Selezionate(f->lstCentrali), QStringList{"00000005"}) << "the stored selection comes back";

    f->chkAssociazione->click();
    EXPECT_EQ(Selezionate(f->lstCentrali), (QStringList{"00000005", "00000009"}));
    EXPECT_TRUE(f->Picture1->isHidden());
    f->chkAssociazione->click();
    EXPECT_EQ(Selezionate(f->lstCentrali), (QStringList{"00000005", "00000009"})) << "clearing keeps the selection";
    f->chkAssociazione->click();
    f->CmdSalva->click();
    // The check box assigns both installations but fills in no sectors: the second slot gets its
    // number while its sector slot stays blank, as it was stored.
    EXPECT_EQ(Liste(12), "00000005|00000009| / 16777215|        |");
}

TEST_F(Scheda, SavingOnesOwnCardUpdatesTheLoggedInOperator)
{
    Accedi("222222");
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Operator SET Livello = 1 WHERE ID = 12");  // so that the rights tab can be used
    }
    // Bruno logs in again after the row is changed, so that level 1 is the level in force when the
    // card opens.
    Accedi("222222");
    FrmDatiO* f = Apri("12");
    EXPECT_FALSE(f->chkAbilitato->isEnabled()) << "a level-1 operator is always enabled";
    f->txtNome->setText("Bruno B.");
    f->cmdAssociaC->click();
    f->lstCentrali->item(0)->setSelected(false);
    f->lstCentrali->item(1)->setSelected(true);
    f->CmdSalva->click();
    const c_ParamOper& o = objParamOper();
    EXPECT_EQ(o.strNome, "Bruno B.");
    // Slots belong to positions in the installation list. Dropping the first leaves dots in slot
    // 0, and installation 9 stays in slot 1. The logged-in operator's data follows the save
    // without a new log-in.
    EXPECT_EQ(o.strCentAss(0), "........");
    EXPECT_EQ(o.strCentAss(1), "00000009");
    EXPECT_TRUE(o.booConfronta_Centrali("Dorvmaxim", "9"));
    EXPECT_FALSE(o.booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_EQ(RigheLog(), QStringList{"74/129/12"});
}

TEST_F(Scheda, DeletingRemovesTheRowAndTheOperatorsLogButNeverOperatorZero)
{
    // A log entry is written under the number in objParamOper(), so setting it makes one entry for
    // Bruno and one for Carla. It goes back to 0 before the card opens, so that the deletion is
    // logged as Anna's.
    objParamOper().intNumOper = 12;
    MemOperazione(7, 1);
    objParamOper().intNumOper = 3;
    MemOperazione(7, 1);
    objParamOper().intNumOper = 0;

    FrmDatiO* f = Apri("0");
    // Operator 0 is refused before any question is asked; no answer is queued for this click.
    f->CmdElimina->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(134));
    EXPECT_EQ(Operatori_Righe(), 3);

    f = Apri("12");
    Accoda_Pulsante("FrmMsgBox", "Command2");
    f->CmdElimina->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_EQ(Operatori_Righe(), 3);

    RispostaDialogo si;
    si.dialogo = "FrmMsgBox";
    si.pulsante = "Command1";
    QString nome;
    si.prima = [&nome](QDialog& d) { nome = static_cast<FrmMsgBox&>(d).Label3->text(); };
    Accoda_Risposta(si);
    f->CmdElimina->click();
    EXPECT_EQ(nome, "Bruno");
    EXPECT_EQ(Liste(12), "<no row>");
    // Bruno's own entry has gone with his row and Carla's is kept. The last line is the entry for
    // the deletion itself, made by operator 0.
    EXPECT_EQ(RigheLog(), (QStringList{"7/1/3", "72/129/0"}));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(429));
    EXPECT_EQ(f->txtNome->text(), "");
    EXPECT_EQ(f->TxtLogin->text(), "");
    // The number stays on the emptied card to show who was deleted, while the delete button goes
    // off so that the deletion cannot be repeated.
    EXPECT_EQ(f->lblNumOpe->text(), "12");
    EXPECT_FALSE(f->CmdElimina->isEnabled());
}

// A save or a deletion that fails is told with four beeps, and a full disk is told as such; nothing is
// written, and the card is usable again.
TEST_F(Scheda, ASaveOrDeletionThatFailsSaysSoAndAFullDiskSaysWhy)
{
    // A refused write has one text for saving and another for deleting, 862 and 861. A full disk
    // gives 513 in both cases.
    const struct {
        bool elimina;
        bool pieno;
        int testo;
    } casi[] = {{false, false, 862}, {false, true, 513}, {true, false, 861}, {true, true, 513}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.elimina ? "delete" : "save") + (c.pieno ? ", disk full" : ", refused"));
        FrmDatiO* f = Apri("12");
        f->txtNome->setText("Bruno B.");
        // Optional, so that the full disk exists only in the cases that ask for it and can be
        // ended with reset() before the row, the log and the triggers are dealt with.
        std::optional<testsupport::DiscoPieno> disco;
        if (c.pieno) {
            disco.emplace(Percorso_Dati(kDbAnagraf), "Operator");
        } else {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            // Both triggers are made whichever action is tried; only the one for that action
            // fires. RAISE(ABORT) makes the statement fail and undoes what it had changed.
            db.execute("CREATE TRIGGER rifiuta_s BEFORE UPDATE ON Operator BEGIN SELECT RAISE(ABORT, 'refused'); END");
            db.execute("CREATE TRIGGER rifiuta_e BEFORE DELETE ON Operator BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // The counter runs on through all the cases, so the beeps of one case are the difference
        // from its value here.
        const int beep = platform::sys::beepCount();
        if (c.elimina) Accoda_Pulsante("FrmMsgBox", "Command1");
        (c.elimina ? f->CmdElimina : f->CmdSalva)->click();
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(c.testo));
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_FALSE(Sessione().booOccupato);
        disco.reset();
        EXPECT_EQ(Liste(12), "00000005|........| / 16777215|        |") << "the row stays as it was";
        EXPECT_EQ(RigheLog(), QStringList{});
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        EXPECT_EQ(db.scalar("SELECT Nome FROM Operator WHERE ID = 12").toString(), "Bruno");
        // IF EXISTS is needed because the full-disk cases create no triggers. Those left from a
        // refused case would make the next one fail for the wrong reason.
        db.execute("DROP TRIGGER IF EXISTS rifiuta_s");
        db.execute("DROP TRIGGER IF EXISTS rifiuta_e");
    }
}

TEST_F(Scheda, ANewOperatorKeepsTheSectorsSetBeforeTheFirstSave)
{
    AccodaCodice("555555", "555555");
    FrmDatiO* f = Apri("", true);
    f->txtNome->setText("Dora");
    AccodaLivello(5);
    // The level is picked before the first save, so that save opens no chooser and writes at once.
    // The sector panel also needs level 4 or 5.
    f->lblLivello_Click();
    // A new card starts with this box checked, which keeps the assignment button disabled.
    // Clearing it leaves both installations selected, so the first can have its sectors reduced
    // while the second keeps them all.
    f->chkAssociazione->click();  // cleared: the panel can be opened
    f->cmdAssociaC->click();
    f->lstCentrali->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    f->cmdSelSettori->click();
    f->CmdNoAssIng->click();
    f->cmdConferma->click();
    f->CmdSalva->click();
    EXPECT_EQ(Liste(11), "00000005|00000009| / 1       |16777215|");
}

TEST_F(Scheda, CardPrintoutLines)
{
    SchedaOperatoreStampa s;
    s.nome = "Bruno";
    s.indirizzo = "Via Roma 1";
    s.telefono = "0123";
    s.livello = "4";
    s.abilitato = true;
    s.centrali = QStringList{"00000005", "00000009", "00000012"};
    platform::printer::PrintDocument doc;
    Componi_SchedaOperatore(doc, s);
    // Pads to one character less than the column, so that what follows starts in that column,
    // counted from 1: column 22 means 21 characters before it. A longer text is not cut.
    const auto pad = [](const QString& t, int colonna) { return t.leftJustified(colonna - 1, ' '); };
    // Builds the expected line of a field: the label fills 19 characters, the colon stands in
    // column 20 and the value starts in column 22. The final trim matches the trimmed lines it is
    // compared with.
    const auto riga = [&](int id, const QString& valore) {
        return (pad(pad(Leggi_Dizionario(id).trimmed(), 20) + ":", 22) + valore).trimmed();
    };
    QStringList righe = doc.plainLines();
    for (QString& r : righe) r = r.trimmed();
    ASSERT_EQ(righe.size(), 14);
    EXPECT_EQ(righe[1], Leggi_Dizionario(129).toUpper());
    EXPECT_EQ(righe[3], pad(Leggi_Dizionario(69).trimmed(), 22) + "Bruno");
    EXPECT_EQ(righe[5], riga(24, "Bruno"));
    EXPECT_EQ(righe[8], riga(3, "4"));
    EXPECT_EQ(righe[9], riga(4, "X"));
    EXPECT_TRUE(righe[10].endsWith(Leggi_Dizionario(579).trimmed().toUpper()));
    EXPECT_EQ(righe[11], riga(76, "00000005"));
    EXPECT_EQ(righe[12], "00000009");
    EXPECT_EQ(righe[13], "00000012");
    // The other comparisons use trimmed lines and cannot see indentation. This one takes the line
    // as printed and proves that further installations stand under the first, after 21 spaces.
    EXPECT_EQ(doc.plainLines()[12], pad("", 22) + "00000009");

    // All installations: text 578 and no installation lines; an empty card keeps its labels.
    platform::printer::PrintDocument tutto;
    // The three installations are still in s.centrali, but the flag takes precedence: 14 lines
    // less the 3 for installations leaves 11.
    s.tutte = true;
    Componi_SchedaOperatore(tutto, s);
    EXPECT_EQ(tutto.plainLines().size(), 11);
    EXPECT_TRUE(tutto.plainLines().last().trimmed().endsWith(Leggi_Dizionario(578).trimmed().toUpper()));
    platform::printer::PrintDocument vuota;
    Componi_SchedaOperatore(vuota, SchedaOperatoreStampa{});
    EXPECT_EQ(vuota.plainLines()[9].trimmed(), (pad(Leggi_Dizionario(4).trimmed(), 20) + ":"));
    EXPECT_EQ(vuota.plainLines().last().trimmed(), (pad(Leggi_Dizionario(76).trimmed(), 20) + ":"));
}

TEST_F(Scheda, CardPrintsToPdfAsShownAndACancelPrintsNothing)
{
    FrmDatiO* f = Apri("12");
    // A name that is only typed, not saved, shows whether the printout is taken from the card or
    // from the row.
    f->txtNome->setText("Bruno Unsaved");
    int chiamate = 0;
    // Takes the place of the printer choice; returning nullopt is the user's cancel. The program
    // must be marked busy while the choice is open and free again afterwards, even though nothing
    // was printed.
    platform::printer::setChoiceForTests([&]() -> std::optional<platform::printer::PrintTarget> {
        ++chiamate;
        EXPECT_TRUE(Sessione().booOccupato);
        return std::nullopt;
    });
    f->MnuStampaP->trigger();
    EXPECT_EQ(chiamate, 1);
    EXPECT_FALSE(Sessione().booOccupato);

    const QString testo = Testo_StampaPdf("scheda.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(testo.contains("Bruno Unsaved"));
    EXPECT_TRUE(testo.contains("00000005"));
    EXPECT_FALSE(testo.contains("00000009")) << "only the selected installations";
    EXPECT_EQ(f->PMessaggi->text(), Testo_StampaSuFile(folder.root() + "/scheda.pdf")) << "where the file went is said";
    EXPECT_FALSE(Sessione().booOccupato);
}
