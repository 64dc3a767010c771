// The communicator window of a wireless installation: loading, editing through its controls, the save, and
// the block's upload and download end to end through the real serial layer with the panel simulator.

#include "FixturePask.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/StatiCondivisi.h"
#include "families/pask/stores/ModemPask.h"
#include "families/pask/windows/FrmTelModemPask.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using testsupport::PanelSimulator;
using pasktest::kDnModem;
using pasktest::kUpConfig;
using pasktest::kUpModem;
using pasktest::kUpNodoIO;
using pasktest::kUpStatoSettori;

namespace {

// The same installation appears in three forms: this zero-padded text for paths and selection, the
// number 42 for AggiungiImpianto, and CodiceImp = 42 in the registry queries. They have to be
// changed together.
const QString kCodiceTelModem = QStringLiteral("00000042");

// Fixture with one Pask installation prepared and selected. The database helpers open a connection
// of their own for the single call, so a test compares the window's controls with what is really
// stored, not with data the window holds in memory.
class TelModemPask : public testsupport::AmbienteApp {
protected:
    // The base environment comes first, then client 7, which installation 42 refers to, then the
    // installation's database, and the selection last. A failed ASSERT here makes GoogleTest skip
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        AmbienteApp::SetUp();
        pasktest::Prepara_FinestrePask();
        QVariantMap v;
        v["CodInstalla"] = *Cifra_CodiceAccesso(QStringLiteral("123456"), QStringLiteral("42"), QStringLiteral("CodInstalla"));
        v["TelefonoImp1"] = QStringLiteral("555");
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, QStringLiteral("Pask"), 7, v);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceTelModem), QStringLiteral("Pask")));
        ASSERT_TRUE(Seleziona_Impianto(kCodiceTelModem, QStringLiteral("Pask"), QStringLiteral("Rossi"), QStringLiteral("7")));
    }
    void TearDown() override
    {
        // The simulator was built on a reference to the line, so it is stopped and destroyed
        // before the line goes. Tests without a transfer never create it, hence the null check.
        if (sim) sim->stop();
        sim.reset();
        linea.reset();
        AmbienteApp::TearDown();
        Azzera_Stati();
        // This switch is static and would outlive the test, so it is put back for the tests that
        // follow.
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // Values in p are bound to the question marks in order. The connection closes on return, so
    // none is left open beside the window's own work on the same file.
    void esegui(const QString& sql, const QVariantList& p = {})
    {
        platform::db::Database db(Percorso_Impianto(kCodiceTelModem));
        db.execute(sql, p);
    }
    // Yields a single value, which is why several tests fold columns into one number, such as
    // AlertMode * 10 + AlertEvent01. Read-only mode keeps a check from altering what it checks.
    QVariant valore(const QString& sql)
    {
        platform::db::Database db(Percorso_Impianto(kCodiceTelModem), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    // The bound list follows the column order of the statement, not the parameter order: codice
    // goes to InpCode ahead of programma, which goes to InpProg. The last one, codici, fills the
    // per-input code that the load and save test reads back.
    void ingresso(int nodo, int indice, int programma, int codici, const QString& codice)
    {
        esegui("INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, Settori, "
               "InpProg, AuxType, AuxParam, Codici) VALUES (1, ?, 0, 2, 1, ?, 1, ?, 'n', '000000000', ?, 0, 0, ?)",
               {nodo, indice, codice, programma, codici});
    }
    // The page travels through the shared intPagina, so it must be set before the window is
    // changed. Page numbers are not tab indexes: page 4 opens tab 3, while page 1 opens tab 1. The
    // result is null if another window came up, so callers assert it before use.
    FrmTelModemPask* apri(int pagina)
    {
        intPagina() = qint16(pagina);
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmTelModemPask"));
        Elabora();
        return qobject_cast<FrmTelModemPask*>(Finestra_Attiva());
    }
    template <class W>
    W* w(QWidget* f, const QString& n)
    {
        W* x = f->findChild<W*>(n);
        EXPECT_TRUE(x) << n.toStdString();
        return x;
    }
    // A button's click() works even when its tab is not in front, and does nothing when the button
    // is disabled. Other widgets, such as the telephone labels, need a real mouse event.
    static void clic(QWidget* l)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(l)) b->click();
        else QTest::mouseClick(l, Qt::LeftButton);
    }

    // Declared before sim so that, with members destroyed in reverse order, the line outlives the
    // simulator that refers to it.
    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
};

TEST_F(TelModemPask, LoadShowsTheStoredValuesAndSaveWritesTheEditsBack)
{
    // Written before the window opens, because loading happens then. NetCountry 12 and NetMode 3
    // are picked as values the lists do not offer: they show as empty text and index -1, and must
    // still survive the save.
    esegui("UPDATE Modem SET NetCountry = 12, NetMode = 3, DialDelay = 7, IncCallRingPSTN = 5, PabxOn = 1, "
           "PabxPrefix = '3', TestCallMode = 2, TestCallLoop = 24, TestCallHour = 5, TestCallPhone1 = 1, "
           "TestCallPhone3 = 1, Cesa13 = 9, Cesa18 = 9");
    // Telephones are addressed by position from the lowest rowid, so + 2 is the third. The second
    // gets no number here and is filled in later through the window.
    esegui("UPDATE NumTel SET NumeroTelefono = '0123', AlertMode = 5 WHERE rowid = (SELECT MIN(rowid) FROM NumTel)");
    esegui("UPDATE NumTel SET NumeroTelefono = '777', AlertMode = 6 WHERE rowid = (SELECT MIN(rowid) + 2 FROM NumTel)");
    esegui("UPDATE MsgSms SET Testo = 'Furto' WHERE Codice = 1");
    // Both inputs start with code 20 and differ in node and program. Changing just one of them
    // later shows whether the save finds the right row although InpCode is the same.
    ingresso(3, 1, 1, 20, "IR3");
    ingresso(4, 1, 9, 20, "IR3");  // a second input with the same input code

    FrmTelModemPask* f = apri(4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(259)) << "opened offline, no panel was checked";
    EXPECT_EQ(f->SSTab1->currentIndex(), 3);
    // Both stored test-call telephones show ticked; the hidden interval list is not on screen.
    EXPECT_TRUE(f->ChkTestCallPhone[0]->isChecked());
    EXPECT_TRUE(f->ChkTestCallPhone[2]->isChecked());
    EXPECT_FALSE(f->ChkTestCallPhone[1]->isEnabled());
    EXPECT_TRUE(f->FraTestCallPhone->isVisibleTo(f));
    EXPECT_EQ(f->LblTestCallLoop->text(), "24");
    EXPECT_EQ(f->CmbNetMode->currentIndex(), -1);
    EXPECT_EQ(f->LblNetCountry->text(), "");
    EXPECT_EQ(f->CmbPabxPrefix->currentText(), "3");
    EXPECT_TRUE(f->CmdTabelle->isEnabled());

    // Telephones: the number of telephone 1 and the C200B mode; a new mode clears the events.
    f->SSTab1->setCurrentIndex(1);
    Elabora();
    EXPECT_EQ(f->LblTelSG[0]->text(), "0123");
    EXPECT_TRUE(f->OptAlertMode[5]->isChecked());
    EXPECT_FALSE(f->ChkEventi[0]->isEnabled());
    // The clicked label chooses which telephone the edit box writes to. Of the typed "55a,6" the
    // letter is refused and the comma kept, leaving "55,6".
    clic(f->LblTelSG[1]);
    QTest::keyClicks(f->TxtNum_tel, "55a,6");
    EXPECT_EQ(f->LblTelSG[1]->text(), "55,6");
    // Mode 5 ticks all 29 events by itself. Going on to mode 1 must clear them, so that the one
    // event ticked next is the one stored.
    clic(f->OptAlertMode[5]);
    for (int j = 0; j < 29; ++j) EXPECT_TRUE(f->ChkEventi[size_t(j)]->isChecked()) << j;
    clic(f->OptAlertMode[1]);
    EXPECT_FALSE(f->ChkEventi[0]->isChecked());
    clic(f->ChkEventi[0]);
    EXPECT_TRUE(f->ChkBackupTeleS->isEnabled());  // two receiver telephones now

    // Event codes: row 6 writes Cesa13 and Cesa18; the per-input code goes to the input chosen.
    f->SSTab1->setCurrentIndex(4);
    Elabora();
    clic(f->CmdTabelle);
    ASSERT_TRUE(f->FraProto->isVisibleTo(f));
    clic(f->OptProto[0]);
    EXPECT_EQ(f->Grid2->item(6, 1)->text(), "9");
    // The signal is emitted directly, which spares the test from working out where the cell lies
    // on screen.
    emit f->Grid2->cellClicked(6, 1);
    f->TxtSelCodice->clear();
    QTest::keyClicks(f->TxtSelCodice, "b17");  // lower-case b dropped
    EXPECT_EQ(f->TxtSelCodice->text(), "17");
    clic(f->CmdConferma);
    clic(f->CmdTabelle);
    clic(f->CmdTabelle);
    clic(f->OptProto[1]);
    f->SSTab2->setCurrentIndex(1);  // program 9: the second input only
    Elabora();
    QTableWidget* g = f->GridProto[1];
    ASSERT_EQ(g->rowCount(), 1);
    // Setting the current cell does not emit cellClicked, so the signal is sent as well, as a
    // user's click would cause both.
    g->setCurrentCell(0, 0);
    emit g->cellClicked(0, 0);
    f->TxtProto->setText("33");
    clic(f->CmdProto);
    EXPECT_EQ(f->GridProto[6]->rowCount(), 0);  // filled only when shown

    // SMS: the text of entry 1 from character 37 on, a new one confirmed.
    f->SSTab1->setCurrentIndex(5);
    Elabora();
    ASSERT_EQ(f->LstSms->count(), 18);
    EXPECT_TRUE(f->LstSms->item(0)->text().startsWith("01 : "));
    EXPECT_EQ(f->LstSms->item(0)->text().mid(36), "Furto");
    f->LstSms->setCurrentRow(1);
    // 41 characters are one more than a text may hold, so the last is cut.
    f->TxtSms->setText(QString(41, 'x'));
    EXPECT_EQ(f->TxtSms->text().size(), 40);
    clic(f->CmdSmsOk);
    EXPECT_EQ(f->LstSms->item(1)->text().mid(36), QString(40, 'x'));

    // A single save covers edits made on several tabs; the queries below look in NumTel, Modem,
    // Zone and MsgSms in turn.
    clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_EQ(valore("SELECT NumeroTelefono FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 1").toString(), "55,6");
    // Mode 1 and event 1 ticked give 1 * 10 + 1 = 11.
    EXPECT_EQ(valore("SELECT AlertMode * 10 + AlertEvent01 FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 1").toInt(), 11);
    // Both fields must have taken the 17 typed in row 6: 17 * 1000 + 17 = 17017. Had Cesa18 kept
    // its 9, the result would be 17009.
    EXPECT_EQ(valore("SELECT Cesa13 * 1000 + Cesa18 FROM Modem").toInt(), 17017);
    EXPECT_EQ(valore("SELECT Codici FROM Zone WHERE Nodo = 3").toInt(), 20);
    EXPECT_EQ(valore("SELECT Codici FROM Zone WHERE Nodo = 4").toInt(), 33);
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 2").toString(), QString(40, 'x'));
    // Values no list offers are kept.
    EXPECT_EQ(valore("SELECT NetCountry * 100 + NetMode * 10 FROM Modem").toInt(), 1230);
    EXPECT_EQ(valore("SELECT DialDelay * 10 + IncCallRingPSTN FROM Modem").toInt(), 75);
    EXPECT_EQ(valore("SELECT TestCallPhone1 + TestCallPhone3 FROM Modem").toInt(), 2);

    // Switching the test call off: interval 0 and hour 0 saved.
    f->SSTab1->setCurrentIndex(3);
    Elabora();
    clic(f->OptTestCallMode[0]);
    EXPECT_FALSE(f->FraTestCallPhone->isVisibleTo(f));
    clic(f->CmdSalva);
    // With the interval of 24, hour 5 and mode 2 set at the start, this sum would be 2407. Zero
    // means all three were cleared.
    EXPECT_EQ(valore("SELECT TestCallLoop * 100 + TestCallHour + TestCallMode FROM Modem").toInt(), 0);
}

// The save is made to fail by removing the Modem row after the window has loaded. The edited text
// could still be written by itself, so unchanged texts show that the tables are saved together.
TEST_F(TelModemPask, AFailedWriteIsReportedNotShownAsSaved)
{
    FrmTelModemPask* f = apri(6);
    ASSERT_TRUE(f);
    // GROUP_CONCAT leaves out nulls. COALESCE gives a null text an empty place instead, so a text
    // changing between null and empty does not alter the number of separators.
    const auto testi = [&] { return valore("SELECT GROUP_CONCAT(COALESCE(Testo, ''), '|') FROM MsgSms").toString(); };
    const QString prima = testi();
    f->LstSms->setCurrentRow(1);
    f->TxtSms->setText("Incendio");
    clic(f->CmdSmsOk);
    esegui("DELETE FROM Modem");
    clic(f->CmdSalva);
    EXPECT_NE(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(862));
    EXPECT_EQ(testi(), prima) << "the page is saved whole or not at all";
    EXPECT_EQ(f->LstSms->item(1)->text().mid(36), "Incendio") << "the edit stays on screen";
}

TEST_F(TelModemPask, LevelsAndPagesOfAnOperatorBelowTheInstaller)
{
    // The operator's rights are set before the window opens, since the enabled tabs and controls
    // are checked straight after loading.
    Operatori().booInstallatore = false;
    objParamOper().intLivello = 6;
    FrmTelModemPask* f = apri(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_FALSE(f->FraAlertMode->isEnabled());
}

// The transmitter type and the call by sector state are captioned in the language chosen.
TEST_F(TelModemPask, SettingsAreCaptionedFromTheDictionary)
{
    FrmTelModemPask* f = apri(1);
    ASSERT_TRUE(f);
    const auto T = [](int id) { return Leggi_Dizionario(id).trimmed(); };
    EXPECT_EQ(f->FraNetMode->title(), T(738));
    const auto* chiamata = f->findChild<QGroupBox*>(QStringLiteral("FraCallByState"));
    ASSERT_TRUE(chiamata);
    EXPECT_EQ(chiamata->title(), T(742));
    // The captions are joined so that one comparison covers both and their order.
    EXPECT_EQ(f->OptCallByState[0]->text() + "|" + f->OptCallByState[1]->text(), T(771) + "|" + T(787));
    // The whole system by its own word (320 names installations): alert events 6 and 24, the seventh code tab.
    EXPECT_EQ(f->ChkEventi[6]->text(), T(118) + " " + T(805));
    EXPECT_EQ(f->ChkEventi[24]->text(), T(720) + " " + T(805));
    f->SSTab1->setCurrentIndex(4);
    Elabora();
    EXPECT_EQ(f->SSTab2->tabText(6), Testo_ImpiantoIntero());
}

// Another installation chosen while the window is open (a list behind an alarm): the save keeps to the
// window's, a Pasq, with its SIM PIN stored encrypted and its nineteen texts; the other is untouched.
TEST_F(TelModemPask, ASaveKeepsToTheWindowsInstallationAndItsFamily)
{
    const QString pasq = QStringLiteral("00000044");
    AggiungiImpianto(44, QStringLiteral("Pasq"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(pasq), QStringLiteral("Pasq")));
    ASSERT_TRUE(Seleziona_Impianto(pasq, QStringLiteral("Pasq"), QStringLiteral("Rossi"), QStringLiteral("7")));
    // Takes the installation explicitly, because the fixture's valore reads the Pask one whatever
    // is selected.
    const auto di = [](const QString& codice, const char* sql) {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar(QString::fromLatin1(sql)).toString();
    };
    const QString testiPask = di(kCodiceTelModem, "SELECT group_concat(Testo, '|') FROM MsgSms");
    FrmTelModemPask* f = apri(1);
    ASSERT_TRUE(f);
    // A click toggles the box, so it is made just when the box is not yet ticked; otherwise it
    // would switch the option off and hide the PIN frame.
    if (!f->ChkNetGSM->isChecked()) clic(f->ChkNetGSM);
    ASSERT_TRUE(f->FraPinCode->isVisibleTo(f));
    f->TxtPinCode->clear();
    QTest::keyClicks(f->TxtPinCode, "4711");
    f->SSTab1->setCurrentIndex(5);
    Elabora();
    ASSERT_EQ(f->LstSms->count(), 19);
    // Row 18 is text 19, which a Pask with its eighteen texts does not have. Writing it shows that
    // the window works by the Pasq's family.
    f->LstSms->setCurrentRow(18);
    f->TxtSms->setText(QStringLiteral("Sabotaggio"));
    clic(f->CmdSmsOk);

    // The shared selection now points to the Pask, while f was loaded from the Pasq. A save that
    // went by the selection would reach the wrong database.
    ASSERT_TRUE(Seleziona_Impianto(kCodiceTelModem, QStringLiteral("Pask"), QStringLiteral("Rossi"), QStringLiteral("7")));
    clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    EXPECT_TRUE(di(pasq, "SELECT PinCode FROM Modem").startsWith("$gcm"));
    EXPECT_EQ(di(pasq, "SELECT Testo FROM MsgSms WHERE Codice = 19"), "Sabotaggio");
    EXPECT_TRUE(di(kCodiceTelModem, "SELECT PinCode FROM Modem").isEmpty());
    EXPECT_EQ(di(kCodiceTelModem, "SELECT group_concat(Testo, '|') FROM MsgSms"), testiPask);
    EXPECT_EQ(f->TxtPinCode->text(), "4711") << "read back from the window's installation";
}

// The block up and down from the window, on the in-process line.
TEST_F(TelModemPask, TheBlockGoesUpAndDownFromTheWindowWithReadBack)
{
    Impostazioni().intTipoLinea = 0;
    // The in-process line is created before the port is set up, and the assertion on the open port
    // stops the test early if that did not work.
    linea = std::make_unique<testsupport::LineaInterna>();
    Imposta_Porta();
    ASSERT_TRUE(Porta_Aperta());
    // The panel's block is 526 bytes of settings followed by eighteen texts of 40: 526 + 720 =
    // 1246. In pieces of 40 bytes that makes 31 full ones and a last one of 6.
    QByteArray pannello(1246, '\0');
    // The pattern repeats after 251 bytes, not a multiple of 40, so the full pieces of settings
    // differ from one another and a mix-up would change the data.
    for (int p = 0; p < 526; ++p) pannello[p] = char(p % 251);
    pannello.replace(526, 5, "Furto");
    QList<QByteArray> ricevuti;
    sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
    sim->pollIntervalMs = 300;
    sim->ownAckTimeoutMs = 100000;
    // Plays the panel: the first request byte selects the block and is repeated at the head of the
    // data replies. Upload and download work on the same pannello, so the read-back returns what
    // was really sent down.
    sim->reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
        const int codice = quint8(req.at(0));
        if (codice == kUpNodoIO) return QByteArray(1, char(codice)) + QByteArray::fromHex("001202050203");
        if (codice == kUpConfig) return QByteArray(1, char(codice)) + QByteArray(8, '\0');
        if (codice == kUpStatoSettori) return QByteArray(1, char(codice)) + QByteArray(21, '\0');
        if (codice == kUpModem) {
            const int n = quint8(req.at(1));
            // Pieces count from 1. The byte after the code is 0x80 while more follow: for piece
            // 31, 1240 is below 1246, so it is set; for piece 32, 1280 is not, and mid returns the
            // remaining 6 bytes.
            return QByteArray(1, char(codice)) + char(n * 40 < pannello.size() ? 0x80 : 0) + pannello.mid((n - 1) * 40, 40);
        }
        if (codice == kDnModem) {
            ricevuti << req.mid(1);
            // A request is code, piece number, then data, hence size - 2 bytes placed at (number -
            // 1) * 40. As many bytes go in as come out, so the image keeps its length.
            pannello.replace((quint8(req.at(1)) - 1) * 40, req.size() - 2, req.mid(2));
        }
        return std::nullopt;
    };
    sim->start();
    Mostra_Form(QStringLiteral("FrmAnImpianto"));
    Elabora();
    auto* card = qobject_cast<FrmAnImpianto*>(Finestra_Attiva());
    ASSERT_TRUE(card);
    // The call must succeed first: the transfer menu and both transfers below are tried with this
    // installation connected.
    card->CmdChiama->click();
    ASSERT_EQ(Sessione().strCodiceImpConn, kCodiceTelModem) << LogErrori().toStdString();

    FrmTelModemPask* f = apri(6);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->MnuTrasferimento->isEnabled());
    // The answer to the message box is queued beforehand, because the handler is called directly
    // and the test gets no turn until it returns.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Communicator") << LogErrori().toStdString();
    EXPECT_EQ(f->LstSms->item(0)->text().mid(36), "Furto");
    EXPECT_FALSE(f->LblUCD->text().isEmpty());

    // A text edited and saved goes down in 32 pieces and is read back.
    f->LstSms->setCurrentRow(1);
    f->TxtSms->setText("Incendio");
    clic(f->CmdSmsOk);
    clic(f->CmdSalva);
    // Marks where the download's requests begin, so that the pieces read by the earlier upload are
    // not counted as read-back.
    const int prima = sim->requests.size();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScarica_Click();
    ASSERT_EQ(ricevuti.size(), 32) << f->PMessaggi->text().toStdString();
    // One byte of piece number plus the 6 data bytes of piece 32; the request code was stripped
    // when the piece was recorded.
    EXPECT_EQ(ricevuti.last().size(), 1 + 6);
    // The second text starts at 526 + 40 = 566.
    EXPECT_EQ(pannello.mid(566, 8), "Incendio");
    int letture = 0;
    for (int i = prima; i < sim->requests.size(); ++i)
        if (quint8(sim->requests[i].at(0)) == kUpModem) ++letture;
    EXPECT_EQ(letture, 32);  // the read-back
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: Communicator");
    EXPECT_EQ(f->LstSms->item(1)->text().mid(36), "Incendio");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    // The registry's stamps, after each transfer and when the window opens again.
    const auto timbro = [](const char* colonna) {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        const QString v = db.scalar(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 42").arg(colonna)).toString();
        return Testo_Etichetta_Data(QDateTime::fromString(v, "yyyy-MM-dd hh:mm:ss"));
    };
    ASSERT_FALSE(timbro("DownModem").isEmpty());
    EXPECT_EQ(f->LblUSD->text(), timbro("DownModem"));
    EXPECT_EQ(f->LblUCD->text(), timbro("UpModem"));
    // Every page is of the one block: the numbers page shows its stamps too, and a download from there.
    Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
    Elabora();
    // The earlier window has been left, so f is replaced by the new one, whose labels have to come
    // from the registry rather than from the transfer just made.
    f = apri(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblUCD->text(), timbro("UpModem"));
    EXPECT_EQ(f->LblUSD->text(), timbro("DownModem"));
    {
        // Clearing the stamp makes the next check meaningful: without it, the stamp of the first
        // download could pass for that of the second. The inner block closes this connection
        // before the transfer writes to the registry.
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET DownModem = NULL WHERE CodiceImp = 42");
    }
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScarica_Click();
    ASSERT_EQ(f->PMessaggi->text(), "Download completed and read back: Communicator");
    ASSERT_FALSE(timbro("DownModem").isEmpty());
    EXPECT_EQ(f->LblUSD->text(), timbro("DownModem"));
    EXPECT_EQ(f->LblUCD->text(), timbro("UpModem"));
    Foto(f, QStringLiteral("telmodem-pask-timbri"));
}

}  // namespace
