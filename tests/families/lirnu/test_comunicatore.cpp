// The communicator window of a Lirnu/Tuvio installation: what it loads and shows, what Save writes and what
// it refuses, and its transfers end to end through the link with the panel simulator on the in-process
// line, download then read-back.

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/windows/FrmTelModemLirnu.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using platform::db::Database;
using testsupport::PanelImage;
using testsupport::PanelSimulator;

namespace {

const QString kCodiceComunicatore = QStringLiteral("00003438");
QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
using testo_dizionario::T;

// Command codes of the simulated panel.
constexpr quint8 kUpModem = 34, kDnModem = 66, kUpNum = 124, kDnNum = 125, kUpCesa = 118, kUpCesaZona = 119,
                 kDnCesa = 120, kDnCesaZona = 121;

class ComunicatoreLirnu : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        Trama().reset();
        StatoCodec().reset();
        Archivi_PrimoAvvio();
        Impostazioni().intTipoLinea = 0;
        linea = std::make_unique<testsupport::LineaInterna>();
        ASSERT_TRUE(Porta_Aperta());
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 300;
        image.addLirnuDownloads();
        // The code tables come back as they went: the first payload byte is the bank or the board.
        image.downloads[kDnCesa] = [this](PanelImage& im, const QByteArray& r) {
            if (tuvio) im.set(B(kUpCesa) + r.mid(1, 1), r.mid(1));
            else im.set(B(kUpCesa), r.mid(1));
        };
        image.downloads[kDnCesaZona] = [](PanelImage& im, const QByteArray& r) { im.set(B(kUpCesaZona) + r.mid(1, 1), r.mid(1)); };
        sim->reply = image.reply();
        image.simulator = sim.get();
        Imposta_SoloRisposte(true);
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
        Svuota_Risposte();
        Imposta_SoloRisposte(false);
        AmbienteApp::TearDown();
        Trama().reset();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // The installation of `modello` in a session, the window opened on `pagina` from the card as the menus do.
    void Prepara(const QString& modello, bool nuovo = false)
    {
        tuvio = modello == "Tuvio";
        AggiungiImpianto(kCodiceComunicatore.toInt(), modello, 1);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceComunicatore), modello));
        ASSERT_TRUE(Seleziona_Impianto(kCodiceComunicatore, modello, "Rossi", "1"));
        if (nuovo) Esegui("UPDATE Nodo_IO SET Versione = '2.01' WHERE Indirizzo = 'V'");
    }
    // Another installation, whose firmware is not known, chosen while the window stays open (the alarm list, a
    // customer's list).
    void Scegli_Altro()
    {
        AggiungiImpianto(43, QStringLiteral("Lirne"), 1);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000043")), QStringLiteral("Lirne")));
        ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Lirne"), "Rossi", "1"));
    }
    FrmTelModemLirnu* Apri(int pagina, int livello = 1)
    {
        objParamOper().intLivello = qint16(livello);
        Operatori().booInstallatore = livello < 5;
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceComunicatore;
        s.intTipoTrama = tramaLunghezza;
        if (!avviato) sim->start();
        avviato = true;
        intPagina() = qint16(pagina);
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmTelModemLirnu"));
        Elabora();
        return qobject_cast<FrmTelModemLirnu*>(Finestra_Attiva());
    }
    void Esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceComunicatore));
        db.execute(sql);
    }
    QString Colonna(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceComunicatore), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) out << rs.text(rs.fieldNames().first());
        return out.join('|');
    }
    QVariant Anagrafe(const QString& sql)
    {
        Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    QList<QByteArray> Richieste(quint8 codice) const { return sim->requestsOf(codice); }
    template <typename W>
    static W* C(QWidget* f, const char* nome)
    {
        W* w = f->findChild<W*>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }
    static void Clic(QTableWidget* g, int riga, int colonna)
    {
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_TRUE(cella);
        g->setCurrentCell(riga, colonna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }
    static void Scegli(QListWidget* l, const QString& voce)
    {
        ASSERT_TRUE(l->isVisible());
        const auto trovate = l->findItems(voce, Qt::MatchExactly);
        ASSERT_FALSE(trovate.isEmpty()) << voce.toStdString();
        l->scrollToItem(trovate.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trovate.first()).center());
    }
    static void Menu(FrmTelModemLirnu* f) { emit f->MnuTrasferimento->aboutToShow(); }
    // A number field of the new firmware: its first byte, zeros, the numeric kind in its last byte.
    static QByteArray Campo_Numero(int primo)
    {
        QByteArray campo(12, '\0');
        campo[0] = char(primo);
        campo[11] = char(1);
        return campo;
    }
    // Number `i` typed and saved, then the numbers page downloaded, its question answered: the requests from
    // the save on (the numbers sent, their read-back).
    QList<QByteArray> Salva_E_Scarica(FrmTelModemLirnu* f, int i, const char* numero)
    {
        Clic(f->LblTelSG[size_t(i)]);
        f->TxtNum_tel->clear();
        QTest::keyClicks(f->TxtNum_tel, QLatin1String(numero));
        Clic(f->CmdSalva);
        sim->requests.clear();
        Accoda_Pulsante("FrmMsgBox", "Command1");
        Menu(f);
        EXPECT_TRUE(f->MnuScarica->isEnabled());
        f->MnuScarica->trigger();
        Elabora();
        return Richieste(kDnNum);
    }
    // The panel's six numbers "11" to "16", each with its class byte 0x40 + n.
    void Numeri_Pannello()
    {
        for (int n = 0; n < 6; ++n) image.set(B(kUpNum) + B(n), B(n) + Campo_Numero(0x10 | (n + 1)) + B(0x40 + n));
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
    PanelImage image;
    bool tuvio = false;
    bool avviato = false;
};

}  // namespace

TEST_F(ComunicatoreLirnu, OldFirmwareLoadingShowsTheStoredCodings)
{
    Prepara("Lirni");
    Esegui("UPDATE NumTel SET Numero = ' FF ' WHERE rowid = (SELECT MIN(rowid) FROM NumTel)");
    Esegui("UPDATE NumTel SET Numero = '0123*#', Protocollo = 1, Furto = -1, Guasto = 0 "
           "WHERE rowid = (SELECT MIN(rowid) + 1 FROM NumTel)");
    Esegui("UPDATE Modem SET Rete = 2, TRit = 30, Abil = 1 + 4 + 64 + 128, AbilRing = 0, NumRing = 5, AbiTest = 1, "
           "TipoTest = 0, AbiChCicl = 0, TipoChCicl = 1, RipChCicl = 3, OraChCicl = 7, Proto = 197");
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Caricato());
    EXPECT_EQ(f->LblReteT->text(), T(212));
    EXPECT_EQ(f->LblTempoR->text(), "30");
    EXPECT_TRUE(f->OptDTMF->isChecked());
    EXPECT_TRUE(f->OptCoDisattivo->isChecked());
    EXPECT_TRUE(f->OptAttBlM[0]->isChecked());
    EXPECT_FALSE(f->fraCommunicator->isVisibleTo(f)) << "bit 7 is the newer firmware's";
    EXPECT_TRUE(f->OptRingDis->isChecked());
    EXPECT_EQ(f->LblSquilli->text(), "0");
    EXPECT_EQ(f->Dati().modem.NumRing, 5);
    EXPECT_TRUE(f->OptAttLinea->isChecked());
    EXPECT_TRUE(f->Opt24HLinea->isChecked());
    EXPECT_TRUE(f->OptOnCiclico->isChecked());
    EXPECT_TRUE(f->OptDisCiclico->isChecked()) << "the periodic call is shown as stored, whatever its interval";
    EXPECT_EQ(f->LblChiamata->text(), "4") << "interval 3 is four hours";
    EXPECT_EQ(f->Dati().modem.RipChCicl, 3);
    EXPECT_EQ(f->LblOraSinc->text(), "07");
    // Proto 197 is no protocol of the old firmware: the label stays, no code tables, no parity or extension.
    EXPECT_TRUE(f->LblProto->text().isEmpty());
    EXPECT_FALSE(f->CmdTabelle->isEnabled());
    EXPECT_FALSE(f->chkParita->isVisibleTo(f));

    f->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(f->LblTelSG[0]->text().isEmpty());
    EXPECT_EQ(f->Dati().aNumTel[0].Numero, "FF");
    EXPECT_EQ(f->LblTelSG[1]->text(), "0123*#");
    Clic(f->LblTelSG[1]);
    EXPECT_EQ(f->TxtNum_tel->text(), "0123*#");
    EXPECT_TRUE(f->OptNumerico->isChecked());
    EXPECT_TRUE(C<QCheckBox>(f, "ChkFurto")->isChecked()) << "a stored -1 is reported";
    EXPECT_FALSE(C<QCheckBox>(f, "ChkGuasto")->isChecked());
    EXPECT_FALSE(C<QCheckBox>(f, "ChkRapina")->isVisibleTo(f));
}

TEST_F(ComunicatoreLirnu, NewFirmwareTuvioLoadsTheBitFieldsAndSavesThemBack)
{
    Prepara("Tuvio", true);
    Esegui("UPDATE Modem SET TestTelLin = 53, Proto = 197, Abil = 128 + 64, AbiTest = 1, TipoTest = 1, TipoChCicl = 1, "
           "RipChCicl = 6, Rete = 3");
    Esegui("UPDATE Zone SET Codici = 12, Codici1 = 13 WHERE Indirizzo = '1'");
    auto* f = Apri(4);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->LblReteT->isVisibleTo(f));
    EXPECT_TRUE(f->opt24H->isChecked());
    EXPECT_TRUE(f->chkManomissione->isChecked());
    EXPECT_TRUE(f->optANDSettC->isChecked());
    EXPECT_EQ(f->LblChiamata->text(), "24");
    f->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(f->LblProto->text(), "141820");
    EXPECT_TRUE(f->chkParita->isVisible());
    EXPECT_TRUE(f->chkParita->isChecked());
    EXPECT_TRUE(f->chkEsteso->isChecked());
    EXPECT_TRUE(f->CmdTabelle->isEnabled());

    // The operator changes the line test and clears the parity, then saves.
    f->SSTab1->setCurrentIndex(3);
    Clic(f->optORSett);
    f->SSTab1->setCurrentIndex(4);
    Clic(f->chkParita);
    Clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Colonna("SELECT TestTelLin || '/' || Proto || '/' || Abil || '/' || AbiChCicl || '/' || RipChCicl FROM Modem"),
              "54/133/192/1/6");
    EXPECT_EQ(Colonna("SELECT AbiTest || TipoTest || TipoChCicl FROM Modem"), "111") << "old-firmware columns stay";
    // Zones the panel has not keep their codes.
    EXPECT_EQ(Colonna("SELECT DISTINCT Codici || '/' || Codici1 FROM Zone WHERE Indirizzo = '1'"), "12/13");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/350"), 1);
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(ComunicatoreLirnu, SaveWritesTheNumbersKindsAndClassesEdited)
{
    Prepara("Tuvio");
    Esegui("UPDATE NumTel SET Furto = 0, Incendio = 0, Rapina = 0");
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    Clic(f->LblTelSG[2]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "0612a#x");  // "x" is no dial character
    EXPECT_EQ(f->LblTelSG[2]->text(), "0612A#");
    Clic(f->OptModem);
    Clic(C<QCheckBox>(f, "ChkRapina"));
    Clic(C<QCheckBox>(f, "ChkIncendio"));
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Numero || '/' || Protocollo || '/' || Rapina || Incendio || Furto FROM NumTel "
                      "ORDER BY rowid LIMIT 1 OFFSET 2"),
              "0612A#/2/110");
    // A number whose label is emptied is stored as none.
    Clic(f->LblTelSG[2]);
    f->TxtNum_tel->selectAll();
    QTest::keyClick(f->TxtNum_tel, Qt::Key_Delete);
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 2"), "FF");
}

TEST_F(ComunicatoreLirnu, ANumberLongerThanTheFieldIsRefusedNeverCut)
{
    Prepara("Lirni");
    Esegui("UPDATE NumTel SET Numero = '01234567890123456789012' WHERE rowid = (SELECT MIN(rowid) + 3 FROM NumTel)");
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "01234567890123456789");  // 20 characters, the old field takes 19
    EXPECT_EQ(f->LblTelSG[0]->text(), "0123456789012345678");
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(413)));
    // A stored number the field cannot hold is not saved over: nothing is written.
    Clic(f->CmdSalva);
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(413)));
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1"), "FF");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/350"), 0);
}

// The window stays open on its installation of known firmware while another installation, whose firmware is
// not known, is chosen: the number field still takes what the installation's firmware takes, and Save stores it.
TEST_F(ComunicatoreLirnu, ANumberFollowsItsOwnInstallationsFirmwareWhenAnotherIsChosen)
{
    Prepara("Lirni", true);
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Scegli_Altro();
    if (HasFatalFailure()) return;
    Clic(f->LblTelSG[0]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "012345678901234567890");  // 21 digits: the new firmware's field takes 23
    EXPECT_EQ(f->LblTelSG[0]->text(), "012345678901234567890");
    EXPECT_FALSE(f->PMessaggi->text().startsWith(T(413))) << f->PMessaggi->text().toStdString();
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1"), "012345678901234567890");
}

// The dialler page's printout of an installation of known firmware, another installation chosen meanwhile:
// the lines of its own firmware (the communicator's line, no network line).
TEST_F(ComunicatoreLirnu, TheDiallerPrintoutFollowsItsOwnInstallationsFirmwareWhenAnotherIsChosen)
{
    Prepara("Lirni", true);
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    Scegli_Altro();
    if (HasFatalFailure()) return;
    const QString pagina = Testo_StampaPdf("combinatore.pdf", [&] { f->MnuStampaP->trigger(); });
    EXPECT_TRUE(pagina.contains("Communicator")) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(T(329))) << pagina.toStdString();
}

// A Tuvio of firmware 1.2 dials digits and pauses: the editor takes nothing else and the save refuses a stored
// number with other keys; any other Tuvio takes the keys and not the pause.
TEST_F(ComunicatoreLirnu, ATuvioOneTwoNumberHoldsDigitsAndPausesOnly)
{
    struct Caso {
        const char* versione;
        const char* battuto;
        const char* mostrato;
        const char* memorizzato;  // a number already stored
        bool salvato;
    };
    const Caso casi[] = {{"1.21", "0,1*#A2", "0,12", "12*3", false}, {"2.01", "0,1*#a2", "01*#A2", "12*3", true}};
    Prepara("Tuvio");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.versione);
        Esegui(QStringLiteral("UPDATE Nodo_IO SET Versione = '%1' WHERE Indirizzo = 'V'").arg(c.versione));
        Esegui(QStringLiteral("UPDATE NumTel SET Numero = '%1' WHERE rowid = (SELECT MIN(rowid) + 1 FROM NumTel)").arg(c.memorizzato));
        auto* f = Apri(2);
        ASSERT_TRUE(f);
        Clic(f->LblTelSG[0]);
        f->TxtNum_tel->clear();
        QTest::keyClicks(f->TxtNum_tel, QLatin1String(c.battuto));
        EXPECT_EQ(f->LblTelSG[0]->text(), QLatin1String(c.mostrato));
        const int prima = int(RigheOperaz({"Parametro", "Operazione"}).count("74/350"));
        Clic(f->CmdSalva);
        EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/350"), prima + (c.salvato ? 1 : 0));
        if (!c.salvato) {
            EXPECT_TRUE(f->PMessaggi->text().startsWith(T(413))) << f->PMessaggi->text().toStdString();
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // left without the refused save
        }
        Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
        Elabora();
    }
}

TEST_F(ComunicatoreLirnu, OneClassOnTwoChannelsIsRefusedAtEverySave)
{
    Prepara("Tuvio");
    auto* f = Apri(6);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 5);
    ASSERT_EQ(f->Grid1->rowCount(), 8);
    EXPECT_EQ(f->Grid1->item(2, 1)->text(), T(464));
    Clic(f->Grid1, 7, 1);
    Scegli(f->LstEvento, T(353));  // channel 8 now reports burglary, as channel 1 does
    EXPECT_EQ(f->Grid1->item(7, 1)->text(), T(353));
    for (int volta = 0; volta < 2; ++volta) {
        f->SSTab1->setCurrentIndex(0);
        Clic(f->CmdSalva);
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(380));
        EXPECT_EQ(f->SSTab1->currentIndex(), 5);
    }
    EXPECT_TRUE(Colonna("SELECT Canale8 FROM Modem").isEmpty()) << "nothing stored";
    // A priority is free; the channel set right, the save goes through.
    Clic(f->GrdPriori, 1, 1);
    Scegli(f->LstPriorita, "6");
    Clic(f->Grid1, 7, 1);
    Scegli(f->LstEvento, T(358));
    Clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Colonna("SELECT Canale8 || '/' || Priorita02 FROM Modem"), "7/6");
}

TEST_F(ComunicatoreLirnu, AFailedLoadBlocksSaveAndLevelsFourAndSixCannotSave)
{
    Prepara("Lirne");
    Esegui("UPDATE NumTel SET Numero = NULL WHERE rowid = (SELECT MIN(rowid) + 1 FROM NumTel)");
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Caricato());
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_FALSE(f->SSTab1->isEnabled());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(393));
    Esegui("UPDATE NumTel SET Numero = 'FF'");
    for (int livello : {4, 6}) {
        Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
        f = Apri(2, livello);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->Caricato());
        EXPECT_FALSE(f->CmdSalva->isEnabled()) << livello;
    }
}

// A closed page is never brought, neither when the window comes forward on it nor from its menu entry; back
// through the logo, the next window opens on its first page.
TEST_F(ComunicatoreLirnu, AClosedPageIsNeverBroughtAndTheLogoGoesBackToTheFirstPage)
{
    Prepara("Lirne");
    auto* f = Apri(3);  // the answering page, closed on a Lirne
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(intPagina(), 1);
    Voce(f, "MnuProgModem_3")->trigger();
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    Voce(f, "MnuProgModem_5")->trigger();
    EXPECT_EQ(f->SSTab1->currentIndex(), 4);
    EXPECT_EQ(intPagina(), 5);
    EXPECT_TRUE(Voce(f, "MnuProgModem_5")->isChecked());
    QTest::mouseClick(f->findChild<QWidget*>("Image1"), Qt::LeftButton);
    EXPECT_EQ(intPagina(), 1);
}

TEST_F(ComunicatoreLirnu, ALevelFiveOperatorSeesTheFirstTwoNumbersAndSavesThemAlone)
{
    Prepara("Lirni");
    Esegui("UPDATE NumTel SET Numero = '555'");
    auto* f = Apri(3, 5);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1) << "page 3 opens as page 2";
    EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
    EXPECT_FALSE(f->FraTeleG->isVisibleTo(f));
    // Level 5 saves the numbers it reaches; the other four stay as stored.
    ASSERT_TRUE(f->CmdSalva->isEnabled());
    QTest::keyClicks(f->TxtNum_tel, "1");
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid"), "5551|555|555|555|555|555");
    // Level 6 does not: disabled, and refused when reached anyhow.
    Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
    f = Apri(2, 6);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    QTest::keyClicks(f->TxtNum_tel, "2");
    f->CmdSalva->setEnabled(true);
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid"), "5551|555|555|555|555|555");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(850));
}

// ---- transfers

TEST_F(ComunicatoreLirnu, TheNumbersAreReadOneByOneAndSentBackWithTheirClasses)
{
    Prepara("Lirni", true);
    Numeri_Pannello();
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Menu(f);
    QSignalSpy barra(f->ProgressBar1, &QProgressBar::valueChanged);
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Telephone numbers");
    // Fourteen steps fill the bar: the start, a request and its reply for each number, the end.
    ASSERT_EQ(barra.size(), 15);
    EXPECT_NEAR(barra.at(0).at(0).toInt(), 714, 2);
    EXPECT_NEAR(barra.at(13).at(0).toInt(), 10000, 10);
    const auto richieste = Richieste(kUpNum);
    ASSERT_EQ(richieste.size(), 6);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(richieste[n], B(kUpNum) + B(n));
    EXPECT_EQ(Colonna("SELECT Numero || '/' || Protocollo FROM NumTel ORDER BY rowid"), "11/1|12/1|13/1|14/1|15/1|16/1");
    EXPECT_EQ(f->LblTelSG[3]->text(), "14");
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/193"), 1);

    // The operator edits and saves number 2; the download sends the saved number with the class byte kept.
    const auto inviati = Salva_E_Scarica(f, 1, "99");
    ASSERT_EQ(inviati.size(), 6);
    EXPECT_EQ(inviati[1], B(kDnNum) + B(1) + Campo_Numero(0x99) + B(0x41));
    EXPECT_EQ(Richieste(kUpNum).size(), 6) << "the read-back";
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 1"), "99");
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/193"), 1);
    EXPECT_EQ(log.count("240/193"), 2);
    EXPECT_FALSE(Anagrafe("SELECT DownNumTel FROM Impianti WHERE CodiceImp = 3438").isNull());
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// The numbers' upload replaces the numbers alone: the dialler option clicked on its page stays on view, is
// asked for on the way out, and Save stores it with the panel's numbers.
TEST_F(ComunicatoreLirnu, ANumbersUploadKeepsTheDiallerEditsForTheirSave)
{
    Prepara("Lirni", true);
    Numeri_Pannello();
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    const int abil = Colonna("SELECT Abil FROM Modem").toInt();
    QRadioButton* scelta = f->OptCoAttivo->isChecked() ? f->OptCoDisattivo : f->OptCoAttivo;
    Clic(scelta);
    ASSERT_TRUE(scelta->isChecked());
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblTelSG[1]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "77");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Menu(f);
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Telephone numbers");
    EXPECT_EQ(f->LblTelSG[1]->text(), "12") << "the panel's number replaced the one typed";
    f->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(scelta->isChecked()) << "the dialler's edit on view";

    Dialoghi_Mostrati().clear();
    Accoda_Pulsante("FrmMsgBox", "Command2");  // No: stay
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1);
    ASSERT_EQ(Finestra_Attiva(), f) << "the dialler's edit kept the window";
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Abil FROM Modem").toInt() & 2, (abil & 2) ^ 2);
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1 OFFSET 1"), "12");
    Dialoghi_Mostrati().clear();
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    Elabora();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// Below the installer grade a download reads nothing again first: the six numbers go as the installation
// database holds them, the two this level edits as saved and the four it does not reach as stored, each with
// the class byte the panel last gave; a number the panel refuses ends the download there.
TEST_F(ComunicatoreLirnu, ALevelFiveDownloadSendsTheSixNumbersAsStored)
{
    Prepara("Lirni", true);
    Numeri_Pannello();
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    ASSERT_EQ(f->PMessaggi->text(), "Upload completed: Telephone numbers");
    Cambia_Form(f, QStringLiteral("FrmAnImpianto"));

    f = Apri(2, 5);
    ASSERT_TRUE(f);
    const auto inviati = Salva_E_Scarica(f, 0, "77");
    EXPECT_EQ(Colonna("SELECT Numero FROM NumTel ORDER BY rowid LIMIT 1"), "77");
    ASSERT_EQ(inviati.size(), 6) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(inviati[0], B(kDnNum) + B(0) + Campo_Numero(0x77) + B(0x40)) << "as saved";
    for (int n = 1; n < 6; ++n) EXPECT_EQ(inviati[n], B(kDnNum) + B(n) + Campo_Numero(0x10 | (n + 1)) + B(0x40 + n)) << n;
    EXPECT_EQ(Richieste(kUpNum).size(), 6) << "the read-back alone: nothing is read before";
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("241/193"), 1);

    // The panel refuses the third number: nothing after it goes, nothing is logged or read back.
    sim->requests.clear();
    image.downloads[kDnNum] = [this](PanelImage&, const QByteArray& r) {
        if (quint8(r.at(1)) == 1) sim->naksPerFrame = 1000;  // the second taken, the third refused
    };
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Menu(f);
    f->MnuScarica->trigger();
    Elabora();
    sim->naksPerFrame = 0;
    EXPECT_LE(Richieste(kDnNum).size(), 3);
    EXPECT_TRUE(Richieste(kUpNum).isEmpty());
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(219) + " " + T(193) + " 3")) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("241/193"), 1);
    EXPECT_TRUE(f->isEnabled());
}

// An upload that fails part way (the third number's reply too short) leaves on screen what the operator typed,
// whatever the numbers before it stored; nothing is logged as uploaded.
TEST_F(ComunicatoreLirnu, AFailedUploadKeepsTheEditsOnScreen)
{
    Prepara("Lirni", true);
    for (int n = 0; n < 2; ++n) {
        QByteArray campo(12, '\0');
        campo[0] = char(0x10 | (n + 1));
        campo[11] = char(1);
        image.set(B(kUpNum) + B(n), B(n) + campo + B(0x40 + n));
    }
    image.set(B(kUpNum) + B(2), B(2) + B(0x11));
    auto* f = Apri(2);
    ASSERT_TRUE(f);
    Clic(f->LblTelSG[1]);
    f->TxtNum_tel->clear();
    QTest::keyClicks(f->TxtNum_tel, "77");
    ASSERT_EQ(f->LblTelSG[1]->text(), "77");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Menu(f);
    f->MnuCarica->trigger();
    Elabora();
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(218))) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(f->LblTelSG[1]->text(), "77");
    EXPECT_EQ(f->TxtNum_tel->text(), "77");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/193"), 0);
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(ComunicatoreLirnu, TheCommunicatorBlockGoesBackAsThePanelGaveIt)
{
    Prepara("Lirne");
    const QByteArray blocco = QByteArray::fromHex("0102030405060708090a");
    image.set(B(kUpModem), blocco);
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    Menu(f);
    // Before any upload there is no block to send: nothing goes.
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_TRUE(Richieste(kDnModem).isEmpty());
    EXPECT_TRUE(f->PMessaggi->text().startsWith(T(219)));

    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCarica->trigger();
    Elabora();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QSignalSpy barra(f->ProgressBar1, &QProgressBar::valueChanged);
    f->MnuScarica->trigger();
    Elabora();
    // The download fills half the bar in four steps, its read-back the other half.
    QList<int> passi;
    for (const auto& v : barra) passi << v.at(0).toInt();
    EXPECT_EQ(passi, (QList<int>{1250, 2500, 3750, 5000, 6250, 7500, 8750, 10000, 0}));
    ASSERT_EQ(Richieste(kDnModem).size(), 1);
    EXPECT_EQ(Richieste(kDnModem).first(), B(kDnModem) + blocco);
    EXPECT_EQ(image.count(kUpModem), 2) << "upload and read-back";
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/350"), 1);
    EXPECT_EQ(log.count("240/350"), 2);

    // The one question says what is sent; declining it sends nothing.
    sim->requests.clear();
    QString domanda;
    Accoda_Risposta({QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"), {}, {}, [&](QDialog& d) {
                         for (QLabel* l : d.findChildren<QLabel*>()) domanda += l->text() + '\n';
                     }});
    f->MnuScarica->trigger();
    Elabora();
    EXPECT_TRUE(Richieste(kDnModem).isEmpty());
    EXPECT_TRUE(domanda.contains(Leggi_Dizionario(392))) << domanda.toStdString();
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(ComunicatoreLirnu, DownloadsAreRefusedAtLevelsThreeAndFourAnArmedSectorOrAnAlarm)
{
    Prepara("Lirni");
    struct Caso {
        int livello;
        bool inserito, allarmi, consentito;
    };
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    for (const Caso& c : {Caso{3, false, false, false}, {4, false, false, false}, {5, false, false, true},
                          {6, false, false, true}, {6, true, false, false}, {5, false, true, false}, {1, true, false, false},
                          {2, false, true, false}, {2, false, false, true}}) {
        objParamOper().intLivello = qint16(c.livello);
        StatoCodec().booImpInserito = c.inserito;
        Sessione_Scrittura().booAllarmiRicevuti = c.allarmi;
        Menu(f);
        f->Abilita_Trasferimento();
        EXPECT_EQ(f->MnuScarica->isEnabled(), c.consentito) << c.livello;
        EXPECT_EQ(f->MnuScaricaP->isEnabled(), c.consentito) << c.livello;
        EXPECT_TRUE(f->MnuCarica->isEnabled());
        // The handler refuses too, without a question; where it may, the operator declines.
        if (c.consentito) Accoda_Pulsante("FrmMsgBox", "Command2");
        f->MnuScarica_Click();
        Elabora();
        EXPECT_TRUE(Richieste(kDnModem).isEmpty());
    }
    StatoCodec().booImpInserito = false;
    Sessione_Scrittura().booAllarmiRicevuti = false;
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

TEST_F(ComunicatoreLirnu, ATuvioSendsAndReadsBothCodeBanksOfEveryBoard)
{
    Prepara("Tuvio", true);
    Esegui("UPDATE Modem SET Proto = 4");
    Esegui("UPDATE Zone SET Codici = 20 + Zona, Codici1 = 40 + Zona WHERE Indirizzo IN ('0', '3')");
    Esegui("UPDATE Zone SET Presente = 1 WHERE Indirizzo = '3'");
    for (int i = 1; i <= 14; ++i) Esegui(QStringLiteral("UPDATE Modem SET Cesa%1 = %1, CesaF%1 = %2").arg(i).arg(100 + i));
    Esegui("UPDATE Zone SET TipoIngresso = 2 WHERE Indirizzo = '0' AND Zona IN (1, 2)");
    Esegui("UPDATE Zone SET TipoIngresso = 2, Presente = 0 WHERE Indirizzo = '0' AND Zona = 3");
    auto* f = Apri(5);
    ASSERT_TRUE(f);
    // The operator types general codes of the second bank through the code table: hexadecimal, two digits.
    Clic(f->CmdTabelle);
    Clic(f->OptProto[0]);
    ASSERT_TRUE(f->Grid2->isVisible());
    ASSERT_EQ(f->Grid2->rowCount(), 14);
    EXPECT_EQ(f->Grid2->item(0, 1)->text(), "01");
    EXPECT_EQ(f->Grid2->item(2, 2)->text(), "67") << "103 in hexadecimal";
    Clic(f->Grid2, 0, 2);
    ASSERT_TRUE(f->FraSelCodice->isVisible());
    EXPECT_EQ(f->TxtSelCodice->text(), "65");
    f->TxtSelCodice->clear();
    QTest::keyClicks(f->TxtSelCodice, "CG8");  // "G" is no hexadecimal digit; two characters at most
    EXPECT_EQ(f->TxtSelCodice->text(), "C8");
    Clic(f->CmdConferma);
    EXPECT_EQ(f->Grid2->item(0, 2)->text(), "C8");
    // The robbery code of bank 2 passes on to the present robbery zones, bank 1 untouched.
    Clic(f->Grid2, 2, 2);
    f->TxtSelCodice->setText("1A");
    Clic(f->CmdConferma);
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT CesaF1 || '/' || CesaF3 || '/' || Cesa3 FROM Modem"), "200/26/3");
    EXPECT_EQ(Colonna("SELECT Codici || '/' || Codici1 FROM Zone WHERE Indirizzo = '0' AND Zona IN (1, 2, 3) ORDER BY Zona"),
              "21/26|22/26|23/43");

    Menu(f);
    ASSERT_TRUE(f->MnuScaricaP->isEnabled());
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuScaricaP->trigger();
    Elabora();
    const auto generali = Richieste(kDnCesa);
    ASSERT_EQ(generali.size(), 2);
    EXPECT_EQ(generali[0].mid(1, 3), B(0) + B(1) + B(2));
    EXPECT_EQ(generali[1].mid(1, 2), B(128) + B(200));
    QList<int> schede;
    for (const QByteArray& r : Richieste(kDnCesaZona)) schede << quint8(r.at(1));
    EXPECT_EQ(schede, (QList<int>{0, 128, 1, 129, 2, 130, 3, 131, 4, 132}));
    EXPECT_EQ(Richieste(kDnCesaZona)[6].mid(2, 2), B(21) + B(22));
    EXPECT_EQ(Richieste(kDnCesaZona)[7].mid(2, 2), B(200) + B(200)) << "the burglary code of bank 2 went to the burglary zones";
    // The read-back asked for the same tables, bank by bank.
    QList<int> letti;
    for (const QByteArray& r : Richieste(kUpCesaZona)) letti << quint8(r.at(1));
    EXPECT_EQ(letti, schede);
    EXPECT_EQ(Richieste(kUpCesa).size(), 2);
    const QStringList log = RigheOperaz({"Parametro", "Operazione"});
    EXPECT_EQ(log.count("241/197"), 1);
    EXPECT_EQ(log.count("240/197"), 1);
    EXPECT_FALSE(Anagrafe("SELECT DownCodici200B FROM Impianti WHERE CodiceImp = 3438").isNull());
    EXPECT_EQ(Colonna("SELECT CesaF1 FROM Modem"), "200");
    EXPECT_EQ(f->Grid2->item(0, 2)->text(), "C8") << "the open table shows what was read back";
}

TEST_F(ComunicatoreLirnu, ALirnaHasNoCodeTablesAndTheSingleNumberItemsFollowThePage)
{
    Prepara("Lirna");
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    Menu(f);
    EXPECT_FALSE(f->MnuCaricaP->isEnabled());
    EXPECT_FALSE(f->MnuScaricaP->isEnabled());
    EXPECT_FALSE(f->MnuCaricaTel->isEnabled());
    f->SSTab1->setCurrentIndex(1);
    Menu(f);
    EXPECT_TRUE(f->MnuCaricaTel->isEnabled());
    QByteArray campo(10, '\0');
    campo[0] = char(0x77);
    image.set(B(kUpNum) + B(4), B(4) + campo + B(3));
    Clic(f->LblTelSG[4]);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->MnuCaricaTel->trigger();
    Elabora();
    EXPECT_EQ(Richieste(kUpNum), (QList<QByteArray>{B(kUpNum) + B(4)}));
    EXPECT_EQ(f->LblTelSG[4]->text(), "77");
}

// ---- receiver code tables

TEST(CodiciLirnu, CodeTextsAndTypedValues)
{
    using namespace lirnu;
    struct Testo {
        int codice, protocollo;
        const char* atteso;
    };
    for (const Testo& c : {Testo{5, 3, "05"}, {42, 3, "42"}, {42, 4, "2A"}, {255, 4, "FF"}, {150, 3, "FF"}, {0, 8, "00"}})
        EXPECT_EQ(Testo_CodiceProto(c.codice, c.protocollo), c.atteso) << c.codice << "/" << c.protocollo;
    EXPECT_EQ(Testo_CodiceTabella(150, false, 3), "150") << "a Lirnu shows a code above 99 as it is";
    EXPECT_EQ(Testo_CodiceTabella(150, true, 3), "FF");
    EXPECT_EQ(Testo_CodiceTabella(7, false, 3), "07");
    struct Valore {
        const char* testo;
        bool tuvio;
        int protocollo, atteso;
    };
    for (const Valore& c : {Valore{"1A", true, 4, 26}, {"5", true, 4, 5}, {"g1", true, 4, 1}, {"5F", true, 3, 5}, {"", true, 4, 255},
                            {"FF", true, 3, 255}, {"7", false, 3, 7}, {"1F", false, 3, 255}, {"F", false, 3, 255}, {"", false, 3, 255}})
        EXPECT_EQ(Valore_CodiceDigitato(QString::fromLatin1(c.testo), c.tuvio, c.protocollo), c.atteso) << c.testo;
    EXPECT_EQ(Testo_CodiceConfermato("5F", 5, true, 3, true), "5F") << "the cell keeps what was typed";
    EXPECT_EQ(Testo_CodiceConfermato("7", 7, false, 3, true), "07");
    EXPECT_EQ(Testo_CodiceConfermato("7", 7, false, 3, false), "7");
    EXPECT_EQ(Testo_CodiceConfermato("C8", 200, true, 3, true), "FF");
}

TEST_F(ComunicatoreLirnu, C200BCodesPassFromTheGeneralTableToTheZonesOfTheirClass)
{
    Prepara("Lirne");
    Esegui("UPDATE Modem SET Proto = 3");
    Esegui("UPDATE Zone SET TipoIngresso = 1, Descrizione = 'Garage' WHERE Indirizzo = '0' AND Zona = 2");
    Esegui("UPDATE Zone SET TipoIngresso = 3 WHERE Indirizzo = '0' AND Zona = 3");
    Esegui("UPDATE Modem SET Cesa6 = 150");
    Esegui("UPDATE Zone SET TipoIngresso = 4, Presente = 1 WHERE Indirizzo = '1' AND Zona = 5");
    auto* f = Apri(5);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->CmdTabelle->isEnabled());
    Clic(f->CmdTabelle);
    EXPECT_EQ(f->CmdTabelle->text(), T(9).toLower());
    ASSERT_TRUE(f->FraProto->isVisible());
    EXPECT_FALSE(f->OptProto[0]->isChecked() || f->OptProto[1]->isChecked());
    Clic(f->OptProto[0]);
    ASSERT_EQ(f->Grid2->rowCount(), 14);
    EXPECT_TRUE(f->Grid2->isColumnHidden(2)) << "one bank";
    EXPECT_EQ(f->Grid2->item(0, 0)->text(), T(353));
    EXPECT_EQ(f->Grid2->item(3, 0)->text(), T(464).toLower());
    EXPECT_EQ(f->Grid2->item(7, 0)->text(), T(118) + " " + T(805));
    EXPECT_EQ(f->Grid2->item(0, 1)->text(), "00");
    EXPECT_EQ(f->Grid2->item(5, 1)->text(), "150") << "a code above 99 from the panel shows as it is";

    // Burglary 7 goes to every present zone of class 0; "A" is no decimal digit.
    Clic(f->Grid2, 0, 1);
    EXPECT_EQ(f->FraSelCodice->title(), T(353));
    f->TxtSelCodice->clear();
    QTest::keyClicks(f->TxtSelCodice, "A7");
    EXPECT_EQ(f->TxtSelCodice->text(), "7");
    Clic(f->CmdConferma);
    EXPECT_EQ(f->Grid2->item(0, 1)->text(), "07");
    // Code 5 (panic) seeds classes 3 and 4; code 4 seeds nothing; "1F" is no code.
    Clic(f->Grid2, 4, 1);
    f->TxtSelCodice->setText("33");
    Clic(f->CmdConferma);
    Clic(f->Grid2, 3, 1);
    f->TxtSelCodice->setText("1F");
    Clic(f->CmdConferma);
    EXPECT_EQ(f->Grid2->item(3, 1)->text(), "FF");

    // The per-zone view: class tabs, the robbery tab is a Tuvio's only.
    Clic(f->OptProto[1]);
    ASSERT_TRUE(f->SSTab2->isVisible());
    ASSERT_TRUE(f->CmdChiudi->isVisible());
    EXPECT_FALSE(f->SSTab2->isTabVisible(1));
    EXPECT_EQ(f->intVistaCodici, 2);
    QTableWidget* furto = f->GridProto[0];
    ASSERT_EQ(furto->rowCount(), 6) << "zones 1, 4 to 8 of the central unit";
    EXPECT_EQ(furto->item(0, 0)->text(), "UC0-01");
    EXPECT_EQ(furto->item(0, 2)->text(), "07");
    f->SSTab2->setCurrentIndex(2);
    QTableWidget* panico = f->GridProto[2];
    ASSERT_EQ(panico->rowCount(), 2);
    EXPECT_EQ(panico->item(1, 0)->text(), "UR1-05");
    EXPECT_EQ(panico->item(1, 2)->text(), "33");
    // A zone code typed "5" shows "5" until the tab is filled again.
    Clic(panico, 0, 2);
    ASSERT_TRUE(f->FraSelProto->isVisible());
    f->TxtProto->setText("5");
    Clic(f->CmdProto);
    EXPECT_EQ(panico->item(0, 2)->text(), "5");
    f->SSTab2->setCurrentIndex(3);
    EXPECT_FALSE(f->FraSelProto->isVisible());
    EXPECT_EQ(f->GridProto[3]->item(0, 1)->text(), "Garage          ") << "the description in its 16 characters";
    f->SSTab2->setCurrentIndex(2);
    EXPECT_EQ(panico->item(0, 2)->text(), "05");
    // The page of every zone shows the classes and takes no entry.
    f->SSTab2->setCurrentIndex(5);
    EXPECT_EQ(f->SSTab2->tabText(5), Testo_ImpiantoIntero()) << "the whole system, not text 320 (installations)";
    QTableWidget* tutte = f->GridProto[5];
    ASSERT_EQ(tutte->rowCount(), 9);
    EXPECT_EQ(tutte->item(1, 1)->text(), T(355));
    EXPECT_EQ(tutte->item(2, 1)->text(), T(606));
    Clic(tutte, 0, 3);
    EXPECT_FALSE(f->FraSelProto->isVisible());

    // A general code typed with the per-zone view chosen seeds nothing.
    Clic(f->Grid2, 0, 1);
    f->TxtSelCodice->setText("9");
    Clic(f->CmdConferma);
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Cesa1 || '/' || Cesa4 || '/' || Cesa5 FROM Modem"), "9/255/33");
    EXPECT_EQ(Colonna("SELECT Codici FROM Zone WHERE Presente <> 0 ORDER BY rowid"), "7|255|5|7|7|7|7|7|33");
    // The closing button closes both views.
    Clic(f->CmdChiudi);
    EXPECT_FALSE(f->SSTab2->isVisible());
    EXPECT_FALSE(f->Grid2->isVisible());
    EXPECT_FALSE(f->FraProto->isVisible());
    EXPECT_EQ(f->CmdTabelle->text(), T(375));
    EXPECT_EQ(f->intVistaCodici, 0);
}

TEST_F(ComunicatoreLirnu, ATuvioOneTwoShowsWhatItsConfigurationReported)
{
    Prepara("Tuvio");
    Esegui("UPDATE Nodo_IO SET Versione = '1.21' WHERE Indirizzo = 'V'");
    auto* f = Apri(1);
    ASSERT_TRUE(f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f->chkTipoX[size_t(i)]->isVisible()) << i;
        EXPECT_FALSE(f->chkTipoX[size_t(i)]->isChecked()) << "no configuration read in this run";
        EXPECT_FALSE(f->lblTipoX[size_t(i)]->text().isEmpty());
    }
    EXPECT_EQ(f->lblTipoX[2]->text(), "OFF " + T(326) + " " + T(1002));
    StatoConfigLirnu(f->Stato()).intTipoX1 = 1;
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(f->chkTipoX[1]->isChecked());
    EXPECT_FALSE(f->chkTipoX[0]->isChecked());
    // A box only shows: a click changes nothing.
    Clic(f->chkTipoX[0]);
    EXPECT_FALSE(f->chkTipoX[0]->isChecked());
    StatoConfigLirnu(f->Stato()).reset();
    // Other firmware, other models: no such boxes.
    Cambia_Form(f, QStringLiteral("FrmAnImpianto"));
    Esegui("UPDATE Nodo_IO SET Versione = '2.01' WHERE Indirizzo = 'V'");
    f = Apri(1);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->chkTipoX[0]->isVisibleTo(f));
}

TEST_F(ComunicatoreLirnu, TheProtocolListFollowsTheModelAndAFreshPickClearsTheFlags)
{
    Prepara("Lirna", true);
    Esegui("UPDATE Modem SET Proto = 5 + 64 + 128");
    auto* f = Apri(5);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->chkParita->isChecked());
    Clic(f->LblProto);
    QStringList voci;
    for (int i = 0; i < f->LstProto->count(); ++i) voci << f->LstProto->item(i)->text();
    EXPECT_EQ(voci, (QStringList{"ADF", "IDP", "S1400", "141910", "141820", "231820", "231840", "SIA"})) << "a Lirna has no C200B nor DGF";
    Scegli(f->LstProto, "141820");
    EXPECT_FALSE(f->chkParita->isChecked()) << "the stored flags do not pass to a protocol picked again";
    EXPECT_FALSE(f->chkEsteso->isChecked());
    EXPECT_FALSE(f->CmdTabelle->isEnabled());
    Clic(f->LblProto);
    Scegli(f->LstProto, "SIA");
    EXPECT_FALSE(f->chkParita->isVisible());
    Clic(f->CmdSalva);
    EXPECT_EQ(Colonna("SELECT Proto FROM Modem"), "8") << "the list of a Lirna skips C200B: position 7 is protocol 8";
}
