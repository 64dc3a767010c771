// The end of a session that a panel opened with a programming call, seen from the installation cards: the
// card of the calling installation ends it with its Close whether or not an access code is stored, a panel
// that falls quiet is hung up by the link's own timers, and the card of another installation says who holds
// the line. On the direct line and over the modem, with the panel simulator on the in-process line.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "support/LineaInterna.h"
#include "support/MessaggiPannello.h"
#include "support/PanelSimulator.h"
#include "support/Schermate.h"

#include <QPushButton>
#include <QTest>

using testsupport::PanelSimulator;

namespace {

const QString kChiamante = QStringLiteral("00000042");  // a Pask with no access code stored
const QString kAltro = QStringLiteral("00000043");

class FineSessione : public AmbienteRegistro, public ::testing::WithParamInterface<bool> {
protected:
    bool Modem() const { return GetParam(); }
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiCliente(8, QStringLiteral("Bianchi"));
        AggiungiImpianto(42, QStringLiteral("Pask"), 7);
        CreaDatabase(42, QStringLiteral("Pask"));
        AggiungiImpianto(43, QStringLiteral("Pask"), 8,
                         {{"CodInstalla", *Cifra_CodiceAccesso("123456", "43", "CodInstalla")}});
        CreaDatabase(43, QStringLiteral("Pask"));
        Impostazioni().intTipoLinea = Modem() ? 1 : 0;
        Impostazioni().strModemHangUp = QStringLiteral("+++");
        linea = std::make_unique<testsupport::LineaInterna>();
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Blocks);
        sim->pollIntervalMs = 300;
        sim->ownAckTimeoutMs = 100000;
        sim->modem = Modem();
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }
    // The card of `codice`, opened through the navigation.
    FrmAnImpianto* Scheda(const QString& codice, const QString& cliente)
    {
        EXPECT_TRUE(Seleziona_Impianto(codice, QStringLiteral("Pask"), cliente, codice == kChiamante ? "7" : "8"));
        return qobject_cast<FrmAnImpianto*>(Apri(QStringLiteral("FrmAnImpianto")));
    }
    // The panel of installation 42 calls to be programmed; true once its session is up.
    bool Chiamata()
    {
        sim->queueMessage(testsupport::Identificazione(kChiamante.toLatin1(), "54"), PanelSimulator::Framing::Blocks);
        sim->queueMessage(QByteArray(1, char(138)), PanelSimulator::Framing::Length);
        if (Modem()) sim->incomingCall();
        else sim->start();
        return Attendi([this] {
            return sim->sentMessages.size() == 2 && Sessione().booInLinea && Sessione().strCodiceImpConn == kChiamante;
        });
    }
    bool Attendi(const std::function<bool()>& fatto, qint64 ms = 400000) { return linea->attendi(fatto, ms); }
    static bool Finita() { return !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty(); }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> sim;
};

// The access code logs in; the end of the session needs none: Close on the calling installation's card ends
// it and logs the end, and the card can call again.
TEST_P(FineSessione, CloseEndsAProgrammingCallOfAnInstallationWithoutAccessCode)
{
    FrmAnImpianto* card = Scheda(kChiamante, QStringLiteral("Rossi"));
    ASSERT_TRUE(card);
    ASSERT_TRUE(Chiamata());
    ASSERT_EQ(card->CmdChiama->text(), Leggi_Dizionario(9));
    ASSERT_TRUE(card->CmdChiama->isEnabled());
    QTest::mouseClick(card->CmdChiama, Qt::LeftButton);
    EXPECT_NE(card->PMessaggi->text(), Leggi_Dizionario(105));
    ASSERT_TRUE(Attendi(&FineSessione::Finita)) << card->PMessaggi->text().toStdString();
    if (Modem()) EXPECT_FALSE(sim->requestsOf(127).isEmpty()) << "the end call went to the panel";
    EXPECT_EQ(RigheLog().filter("217/32").size(), 1) << RigheLog().join(",").toStdString();
    Attendi([card] { return card->CmdChiama->text() == Leggi_Dizionario(89); }, 5000);
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(89));
    EXPECT_TRUE(card->CmdChiama->isEnabled());
}

// A panel that falls quiet (no poll, no byte) is hung up by the link's timers; the card follows.
TEST_P(FineSessione, AQuietPanelsSessionEndsByTheLinksTimers)
{
    FrmAnImpianto* card = Scheda(kChiamante, QStringLiteral("Rossi"));
    ASSERT_TRUE(card);
    ASSERT_TRUE(Chiamata());
    sim->silent = true;
    // The safety timer (10 s after the PC's last byte), the hang-up 2 s later, on a modem its answers.
    EXPECT_TRUE(Attendi(&FineSessione::Finita, 40000));
    EXPECT_EQ(RigheLog().filter("217/32").size(), 1) << RigheLog().join(",").toStdString();
    EXPECT_EQ(card->CmdChiama->text(), Leggi_Dizionario(89));
    EXPECT_TRUE(card->CmdChiama->isEnabled());
}

// The card of another installation: its Call is greyed while the line is held, and says by whom, on the button
// and in the status panel; once the session has ended the card is free to call again and names nobody.
TEST_P(FineSessione, ACallGreyedByAnotherSessionNamesTheInstallationHoldingTheLine)
{
    FrmAnImpianto* card = Scheda(kAltro, QStringLiteral("Bianchi"));
    ASSERT_TRUE(card);
    ASSERT_EQ(card->PMessaggi->text(), Leggi_Dizionario(437));
    ASSERT_TRUE(Chiamata());
    const QString occupata = Leggi_Dizionario(237).trimmed() + QStringLiteral(": ") + kChiamante;
    const auto nomina = [&](FrmAnImpianto* c) {
        EXPECT_FALSE(c->CmdChiama->isEnabled());
        EXPECT_EQ(c->CmdChiama->text(), Leggi_Dizionario(89));
        EXPECT_TRUE(c->CmdChiama->toolTip().startsWith(occupata)) << c->CmdChiama->toolTip().toStdString();
        EXPECT_TRUE(c->PMessaggi->text().contains(kChiamante)) << c->PMessaggi->text().toStdString();
    };
    nomina(card);  // on screen when the call came
    EXPECT_NE(card->PMessaggi->text(), Leggi_Dizionario(437));
    card = Scheda(kAltro, QStringLiteral("Bianchi"));  // opened while the session lasts
    ASSERT_TRUE(card);
    nomina(card);
    EXPECT_TRUE(card->PMessaggi->text().startsWith(occupata)) << "in place of the idle text";
    testsupport::Schermata(card, QStringLiteral("FrmAnImpianto-linea-occupata"));
    sim->silent = true;
    ASSERT_TRUE(Attendi(&FineSessione::Finita, 40000));
    EXPECT_TRUE(card->CmdChiama->isEnabled());
    EXPECT_TRUE(card->CmdChiama->toolTip().isEmpty());
    EXPECT_FALSE(card->PMessaggi->text().contains(kChiamante)) << card->PMessaggi->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Linee, FineSessione, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Modem" : "Diretta"; });

}  // namespace
