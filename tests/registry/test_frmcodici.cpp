// The new-installation wizard as the operator drives it: refusals, copy mode, cancel and new customer.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/FrmCodici.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "registry/Anagrafica.h"
#include "storage/StatoArchivi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Empty window that SetUp opens behind the wizard, so the tests have a message line that must stay
// blank when the wizard refuses something.
class FrmSchedaWizard : public Finestra {
public:
    FrmSchedaWizard() : Finestra("FrmSchedaWizard") {}
};
TRAVINEL_REGISTRA_FINESTRA(FrmSchedaWizard);
}  // namespace

// Fixture with two customers and a new installation already begun. The customer list is in name
// order, so index 0 is Bianchi (id 4) and index 1 is Verdi (id 5); the tests pass these indexes,
// not ids.
class Wizard : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Apri("FrmSchedaWizard");
        AggiungiCliente(4, "Bianchi");
        AggiungiCliente(5, "Verdi");
        // Must come after the base setup and before a wizard runs: the tests expect booNuovoImp to
        // be true until the wizard is cancelled.
        NuovoImpianto_Inizia();
    }
    // Fills the wizard and clicks Continue; returns whether it closed.
    bool Continua(FrmCodici& w, int cliente, const QString& codice, int modello, int versione = 0)
    {
        // Negative arguments have meanings of their own: cliente -1 clears the customer, modello
        // -1 keeps the model already shown, versione -1 leaves the version list alone and -2
        // deselects its entry.
        w.CmbClienti->setCurrentIndex(cliente);
        w.TxtCodiceimp->setText(codice);
        if (modello >= 0) {
            w.CmbCentrale->setCurrentIndex(modello);
            // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
            // user, so it is sent by hand. It goes before the version is set, so that the wizard's
            // reaction to the model cannot undo that choice.
            emit w.CmbCentrale->activated(modello);
        }
        if (versione >= 0) w.cmbVersione->setCurrentIndex(versione);
        if (versione == -2) w.cmbVersione->setCurrentIndex(-1);
        w.CmdContinua->click();
        // A dialog not yet finished has result 0, which equals Rejected, so a refusal that leaves
        // the wizard open reads as false.
        return w.result() == QDialog::Accepted;
    }
};

TEST_F(Wizard, RefusalsShowInTheWizardsOwnPanelWithThreeBeepsAndChangeNothing)
{
    // Takes code 00001234. The row with that code gets 227, while the bare 1234 gets 390: the
    // number is not padded to eight digits before it is checked.
    AggiungiImpianto(1234, "Kest", 4);
    FrmCodici w;
    // The lambda runs while Esegui has the dialog open, and the named button is clicked
    // afterwards. With an empty button name the dialog stays open for the next queued reply, here
    // the Cancel below.
    Accoda_Risposta({"FrmCodici", "", {}, {}, [&](QDialog&) {
        // One refused attempt: the arguments for Continua, then in testo the dictionary number of
        // the expected text.
        struct Caso { int cliente; QString codice; int modello; int versione; int testo; };
        const Caso casi[] = {
            {-1, "00000001", 0, -1, 23},   // no customer
            {0, "", 0, -1, 23},            // no code
            {0, "00000001", -1, -1, 23},   // no model
            {0, "00000001", 1, -2, 23},    // a Dorvo model needs its version
            {0, "1234567", 0, -1, 390},    // seven digits
            {0, "123456789", 0, -1, 390},
            {0, "0000001x", 0, -1, 390},   // pasted text
            {0, "00001234", 0, -1, 227},   // in use
            {0, "1234", 0, -1, 390},
        };
        for (const Caso& c : casi) {
            // Continua leaves model and version alone for -1, so they are reset here. Otherwise
            // the third row, meant to have no model, would inherit model 0 from the second and not
            // be refused with 23.
            w.CmbCentrale->setCurrentIndex(-1);
            w.cmbVersione->clear();
            // The counter runs on across rows, so each row compares the difference.
            const int beep = platform::sys::beepCount();
            // Blanks the message of the window behind, so that any text found there after the
            // click was written by this attempt.
            Scrivi_Messaggio({});
            EXPECT_FALSE(Continua(w, c.cliente, c.codice, c.modello, c.versione)) << c.codice.toStdString();
            EXPECT_EQ(w.PMessaggi->text(), Leggi_Dizionario(c.testo)) << c.codice.toStdString();
            EXPECT_EQ(Messaggio(), QString()) << "nothing in the window behind";
            EXPECT_EQ(platform::sys::beepCount() - beep, 3);
        }
        EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000001")));
        EXPECT_TRUE(Selezione().strCodiceImp.isEmpty());
        // booImpSalvato turns false once an installation is created, as the next test shows; still
        // true means no refusal got that far.
        EXPECT_TRUE(NuovoImpianto().booImpSalvato);
    }});
    Accoda_Pulsante("FrmCodici", "CmdAnnulla");
    // The last row leaves a customer and a code filled in, so Cancel asks for confirmation first;
    // Command1 is the Yes.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    w.Esegui();
    EXPECT_FALSE(NuovoImpianto().booNuovoImp) << "then Cancel abandons the wizard";
    EXPECT_FALSE(NuovoImpianto().booContinuaNuovoImp);
    EXPECT_EQ(Selezione().intFamiglia, famNessuna);
}

TEST_F(Wizard, KestNeedsNoVersionAndAMissingTemplateIsSaid)
{
    FrmCodici w;
    Accoda_Risposta({"FrmCodici", "", {}, {}, [&](QDialog&) {
        // Without the template the fields are all valid but the database cannot be made, so this
        // refusal comes later than those of the field checks.
        QFile::remove(Percorso_Dati("Kest.mdb"));
        EXPECT_FALSE(Continua(w, 1, "00000077", 0, -1));
        EXPECT_EQ(w.PMessaggi->text(), Leggi_Dizionario(856));
        EXPECT_TRUE(Selezione().strCodiceImp.isEmpty()) << "nothing selected for a database that was not made";
        Crea_Archivi_Mancanti();  // the template is back: a second Continue repeats the whole sequence
        // Model -1 keeps the Kest chosen by the first attempt, which shows that a failed creation
        // leaves the wizard's fields usable.
        EXPECT_TRUE(Continua(w, 1, "00000077", -1, -1));
    }});
    EXPECT_EQ(w.Esegui(), QDialog::Accepted);
    EXPECT_EQ(Selezione().strCodiceImp, "00000077");
    EXPECT_EQ(Selezione().strNomeCliente, "Verdi");
    EXPECT_EQ(Selezione().strIdCliente, "5");
    EXPECT_EQ(Selezione().intFamiglia, famKest);
    EXPECT_FALSE(NuovoImpianto().booImpSalvato);
    EXPECT_TRUE(QFileInfo::exists(Percorso_Impianto("00000077")));
    // The comparison is exact, so a single group or other bit fails it. Qt reports the owner's
    // bits a second time as those of the current user, hence both pairs.
    EXPECT_EQ(QFile::permissions(Percorso_Impianto("00000077")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << "the customer's programming is the owner's alone";
}

// Clicks three sources in turn: one without a database, one without a model, and a good one. The
// refused clicks must leave nothing behind that spoils the last.
TEST_F(Wizard, CopyModeTakesTheSourceLocallyAndReadsItsVersion)
{
    AggiungiImpianto(21, "Dorvmaxim", 4);
    CreaDatabase(21, "Dorvmaxim");
    {
        // The inner block ends the life of this connection before the wizard opens the same file.
        platform::db::Database d(Percorso_Impianto("00000021"));
        d.execute("UPDATE Nodo_IO SET Versione = '1.6' WHERE Seriale = 0 AND Nodo = 0");
    }
    AggiungiImpianto(22, "Tuvio", 99);  // a customer record that is missing: listed with an empty name
    AggiungiImpianto(23, "", 5);        // no model
    // A selection made beforehand, so that the check after the grid click can tell whether
    // choosing a source overwrites it.
    Selezione().strCodiceImp = "00000555";
    FrmCodici w;
    Accoda_Risposta({"FrmCodici", "", {}, {}, [&](QDialog&) {
        ASSERT_TRUE(w.CmdCopia->isEnabled());
        w.CmdCopia->click();
        EXPECT_TRUE(w.booCopia());
        EXPECT_FALSE(w.CmbCentrale->isEnabled());
        EXPECT_EQ(w.CmdAnnulla->text(), Leggi_Dizionario(442));
        // Rows follow the installation codes: 21, 22, 23. Column 0 holds the customer's name and
        // column 2 the code.
        ASSERT_EQ(w.Grid1->rowCount(), 3);
        EXPECT_EQ(w.Grid1->item(0, 0)->text(), "Bianchi");
        EXPECT_EQ(w.Grid1->item(0, 2)->text(), "00000021");
        EXPECT_EQ(w.Grid1->item(1, 0)->text(), "");

        // CreaDatabase was called for 21 only, so 22 has no file to read a version from.
        emit w.Grid1->cellClicked(1, 2);  // Tuvio: no version read, so the copy is refused with 23
        EXPECT_TRUE(w.cmbVersione->currentText().isEmpty());
        w.CmbClienti->setCurrentIndex(0);
        w.TxtCodiceimp->setText("00000031");
        w.CmdContinua->click();
        EXPECT_EQ(w.PMessaggi->text(), Leggi_Dizionario(23));

        emit w.Grid1->cellClicked(2, 2);  // an installation without a model is refused, not taken as Dorvo
        w.CmdContinua->click();
        EXPECT_EQ(w.PMessaggi->text(), Leggi_Dizionario(23));

        // Column 0 here and column 2 above: the row alone decides the source. Customer and code
        // typed earlier still stand.
        emit w.Grid1->cellClicked(0, 0);
        EXPECT_EQ(w.cmbVersione->currentIndex(), 2) << "1.6 is band 1, the third entry";
        EXPECT_EQ(Selezione().strCodiceImp, "00000555") << "the source is the wizard's own";
        // The version read from the source stays in the wizard until Continue; only after
        // acceptance does the selection's state hold band 1.
        EXPECT_EQ(StatoArchivi(Stato_Selezione()).intVersioneCentrale, 0);
        w.CmdContinua->click();
    }});
    EXPECT_EQ(w.Esegui(), QDialog::Accepted);
    EXPECT_EQ(Selezione().strCodiceImp, "00000031");
    EXPECT_EQ(Selezione().strTipoCentrale, "Dorvmaxim");
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intVersioneCentrale, 1);
    // Read from the new file itself: the copy carries the source's data, not just its model.
    EXPECT_EQ(Valore(Percorso_Impianto("00000031"), "SELECT Versione FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0").toString(), "1.6");
    EXPECT_EQ(QFile::permissions(Percorso_Impianto("00000031")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// The new installation becomes the selection as a chosen one does: what belonged to the one selected before
// (its limits) is not read as the new one's.
TEST_F(Wizard, TheNewInstallationStartsFromNothingOfThePreviousOne)
{
    AggiungiImpianto(21, "Pask", 4);
    CreaDatabase(21, "Pask");
    ASSERT_TRUE(Seleziona_Impianto("00000021", "Pask", "Bianchi", "4"));
    // Any values other than zero would do: they mark the old installation's state, and finding 8
    // or 64 after the wizard would mean it was carried over.
    LimitiImpianto(Stato_Selezione()).intLimSettori = 8;
    LimitiImpianto(Stato_Selezione()).intNumZone = 64;
    FrmCodici w;
    Accoda_Risposta({"FrmCodici", "", {}, {}, [&](QDialog&) { EXPECT_TRUE(Continua(w, 1, "00000077", 0, -1)); }});
    EXPECT_EQ(w.Esegui(), QDialog::Accepted);
    EXPECT_EQ(Selezione().strCodiceImp, "00000077");
    EXPECT_EQ(Selezione().strIdCliente, "5");
    EXPECT_EQ(LimitiImpianto(Stato_Selezione()).intLimSettori, 0);
    EXPECT_EQ(LimitiImpianto(Stato_Selezione()).intNumZone, 0);
}

// The wizard keeps its close box: a close request is its cancel button, with that button's check.
TEST_F(Wizard, TheTitleBarCloseIsTheCancelButton)
{
    AggiungiImpianto(21, "Kest", 4);
    NuovoImpianto_Inizia();
    FrmCodici w;
    ASSERT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Shown without Esegui, so no nested event loop runs and the test can look at the wizard
    // between the two close requests.
    w.show();
    w.CmdCopia->click();
    ASSERT_TRUE(w.booCopia());
    // The native window exists only once the widget has been shown; the calls below go through
    // this pointer.
    ASSERT_NE(w.windowHandle(), nullptr);
    // Closing the native window sends the close event that the title bar would, whereas calling a
    // button would not test that road.
    w.windowHandle()->close();
    EXPECT_TRUE(w.isVisible()) << "in copy mode it only leaves copy mode";
    EXPECT_FALSE(w.booCopia());
    EXPECT_TRUE(NuovoImpianto().booNuovoImp);
    // Out of copy mode with nothing typed, so no question is expected and no reply is queued for
    // one.
    w.windowHandle()->close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_FALSE(NuovoImpianto().booNuovoImp) << "the new installation is given up as by the cancel button";
}

// Runs the same wizard object twice, with a customer added in between, to show what survives the
// trip to the customer card.
TEST_F(Wizard, CancelInCopyModeOnlyLeavesCopyModeAndNewCustomerHandsOverToTheCustomerCard)
{
    AggiungiImpianto(21, "Kest", 4);
    FrmCodici w;
    // CmdNuovoCliente is clicked after the lambda, so the code typed on its last line is already
    // in the box when the wizard closes.
    Accoda_Risposta({"FrmCodici", "CmdNuovoCliente", {}, {}, [&](QDialog&) {
        w.CmdCopia->click();
        emit w.Grid1->cellClicked(0, 0);
        w.CmdAnnulla->click();
        EXPECT_FALSE(w.booCopia());
        EXPECT_TRUE(w.Grid1->isHidden());
        EXPECT_TRUE(w.CmbCentrale->isEnabled());
        EXPECT_EQ(w.CmbCentrale->currentText(), "Kest") << "the model of the last grid click stays";
        EXPECT_EQ(w.CmdAnnulla->text(), Leggi_Dizionario(61));
        EXPECT_TRUE(NuovoImpianto().booNuovoImp);
        w.TxtCodiceimp->setText("00000040");
    }});
    // Set so that the emptied id below is a result of the button and not merely the starting
    // state.
    Selezione().strIdCliente = "4";
    EXPECT_EQ(w.Esegui(), FrmCodici::kNuovoCliente);
    EXPECT_FALSE(NuovoImpianto().booClienteScelto);
    EXPECT_TRUE(Selezione().strIdCliente.isEmpty());
    EXPECT_TRUE(NuovoImpianto().booNuovoImp);

    // Back from the customer card: the same wizard again, the new customer in the list, the code kept.
    AggiungiCliente(6, "Azzurri");
    Accoda_Risposta({"FrmCodici", "CmdAnnulla", {}, {}, [&](QDialog&) {
        // The list is read again at each Esegui: three customers now, with Azzurri moving ahead of
        // Bianchi.
        EXPECT_EQ(w.CmbClienti->count(), 3);
        EXPECT_EQ(w.CmbClienti->itemText(0), "Azzurri");
        EXPECT_EQ(w.TxtCodiceimp->text(), "00000040");
    }});
    // The kept code 00000040 counts as typed text, so this Cancel asks and needs its Yes.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    EXPECT_EQ(w.Esegui(), QDialog::Rejected);
    EXPECT_FALSE(NuovoImpianto().booNuovoImp);
}

TEST_F(Wizard, TypedKeysInTheListsAreDiscardedAndTheCodeBoxTakesDigitsOnly)
{
    FrmCodici w;
    Accoda_Risposta({"FrmCodici", "CmdAnnulla", {}, {}, [&](QDialog&) {
        w.CmbCentrale->setCurrentIndex(3);
        // A plain QComboBox would jump to an entry starting with the typed letter, such as Kest;
        // the index must stay at 3.
        QTest::keyClick(w.CmbCentrale, Qt::Key_K);
        EXPECT_EQ(w.CmbCentrale->currentIndex(), 3);
        QTest::keyClick(w.CmbCentrale, Qt::Key_Down);
        EXPECT_EQ(w.CmbCentrale->currentIndex(), 4) << "the arrows choose";
        const int beep = platform::sys::beepCount();
        // Six keys, of which a and - are refused with one beep each: 1234 remains and the counter
        // rises by 2.
        QTest::keyClicks(w.TxtCodiceimp, "12a3-4");
        EXPECT_EQ(w.TxtCodiceimp->text(), "1234");
        EXPECT_EQ(platform::sys::beepCount() - beep, 2);
        // Backspace is no digit either, but the filter has to let it through or a typing error
        // could not be corrected.
        QTest::keyClick(w.TxtCodiceimp, Qt::Key_Backspace);
        EXPECT_EQ(w.TxtCodiceimp->text(), "123");
    }});
    Accoda_Pulsante("FrmMsgBox", "Command1");
    w.Esegui();
}

// The keyboard alone fills the wizard: Tab follows the fields in order, the arrows choose in the lists and
// Return presses Continue; the model without versions hides its row and the buttons stay where they were.
TEST_F(Wizard, TabFollowsTheFieldsTheArrowsChooseAndReturnContinues)
{
    FrmCodici w;
    QStringList fuochi;
    Accoda_Risposta({"FrmCodici", {}, {}, {}, [&](QDialog& d) {
        // Focus and isVisible depend on the dialog being on screen, so it is shown before any key
        // is sent.
        d.show();
        w.CmbClienti->setFocus();
        QTest::keyClick(w.CmbClienti, Qt::Key_Down);
        for (int i = 0; i < 3; ++i) {
            // Each Tab goes to whichever widget has the focus, so the loop follows the real order:
            // code box, model, version. The code is typed on the first pass, while its box has the
            // focus.
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            fuochi << d.focusWidget()->objectName();
            if (i == 0) QTest::keyClicks(d.focusWidget(), "12345678");
        }
        // Measured while the version row is still visible, to compare with the position after the
        // row is hidden.
        const QPoint prima = w.CmdContinua->mapTo(&d, QPoint());
        QTest::keyClick(w.CmbCentrale, Qt::Key_Up);
        QTest::keyClick(w.CmbCentrale, Qt::Key_Home);
        EXPECT_EQ(w.CmbCentrale->currentIndex(), 0);
        EXPECT_FALSE(w.cmbVersione->isVisible()) << "the first model has no versions";
        EXPECT_EQ(w.CmdContinua->mapTo(&d, QPoint()), prima);
        QTest::keyClick(w.CmbCentrale, Qt::Key_Return);
    }});
    // On failure the panel's text is printed, which tells why the wizard refused.
    EXPECT_EQ(w.Esegui(), QDialog::Accepted) << w.PMessaggi->text().toStdString();
    EXPECT_EQ(fuochi, (QStringList{"TxtCodiceimp", "CmbCentrale", "cmbVersione"}));
    EXPECT_EQ(Selezione().strCodiceImp, "12345678");
    EXPECT_EQ(Selezione().strTipoCentrale, Modelli_Wizard().first());
}

// The wizard's own Exit, Escape and its close box drop what was typed and chosen only when the operator says so,
// with the question every road out of a window with typing asks; No keeps it all. Nothing typed: nothing asked.
TEST_F(Wizard, ItsOwnExitAsksBeforeDroppingWhatWasTyped)
{
    FrmCodici w;
    QString domanda;
    bool chiuso = false;
    // result() cannot tell an open wizard from a cancelled one, since both give Rejected; the
    // finished signal can.
    QObject::connect(&w, &QDialog::finished, [&] { chiuso = true; });
    Accoda_Risposta({"FrmCodici", "", {}, {}, [&](QDialog&) {
        w.CmbClienti->setCurrentIndex(0);
        QTest::keyClicks(w.TxtCodiceimp, "0000007");
        // The three ways out: 0 is the cancel button, 1 Escape, 2 the close box. The seven digits
        // typed are not a valid code, yet they are enough to be asked about.
        for (int via = 0; via < 3; ++via) {
            // Built anew on each pass because it is moved into the queue.
            RispostaDialogo no;
            no.dialogo = QStringLiteral("FrmMsgBox");
            no.pulsante = QStringLiteral("Command2");
            // Collects the label texts of the box before No is clicked, so the question can be
            // counted at the end.
            no.prima = [&](QDialog& d) {
                for (auto* l : d.findChildren<QLabel*>()) domanda += l->text() + "|";
            };
            Accoda_Risposta(std::move(no));
            if (via == 0) w.CmdAnnulla->click();
            else if (via == 1) QTest::keyClick(&w, Qt::Key_Escape);
            else {
                QCloseEvent chiudi;  // the close box
                QCoreApplication::sendEvent(&w, &chiudi);
            }
            // An empty queue proves that the box really appeared and used up the No; without this,
            // a wizard that ignored the request would pass too.
            EXPECT_EQ(Risposte_InAttesa(), 0) << via;
            EXPECT_FALSE(chiuso) << via;
            EXPECT_EQ(w.TxtCodiceimp->text(), "0000007") << via;
            EXPECT_EQ(w.CmbClienti->currentIndex(), 0) << via;
            EXPECT_TRUE(NuovoImpianto().booNuovoImp) << via;
        }
        Accoda_Pulsante("FrmMsgBox", "Command1");
        w.CmdAnnulla->click();
    }});
    EXPECT_EQ(w.Esegui(), QDialog::Rejected);
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_FALSE(NuovoImpianto().booNuovoImp) << "Yes gives the new installation up";
    // Three and not four: the Yes is queued without a lambda, so its box adds no text to domanda.
    EXPECT_EQ(domanda.count(Leggi_Dizionario(1054)), 3) << domanda.toStdString();

    NuovoImpianto_Inizia();
    FrmCodici vuoto;
    // No reply for FrmMsgBox is queued: an untouched wizard must close at once. The count below,
    // still 4, confirms that it asked nothing.
    Accoda_Pulsante("FrmCodici", "CmdAnnulla");
    EXPECT_EQ(vuoto.Esegui(), QDialog::Rejected);
    EXPECT_FALSE(NuovoImpianto().booNuovoImp);
    EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 4);  // three Noes and the Yes
}
