// The serial port and modem output, and the sessions the workstation opens and ends.
#include "LinkFixture.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/Smistamento.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/PlatformError.h"
#include "platform/clock/Clock.h"
#include "platform/serial/CommPort.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Sconnessione.h"

#include <QFile>
#include <QLabel>

using testsupport::PanelSimulator;
using Framing = PanelSimulator::Framing;

namespace linktest {
namespace {

constexpr const char* kCodiceSessione = "00004321";

using Porta = LinkTest;

TEST_F(Porta, SettingsTextIsSpeedAndFraming)
{
    apriPorta();
    ::Setup().intBaudRate = 9600;
    Sessione_Scrittura().strFormatoCom = kFormatoPanel;
    Imposta_Porta();
    EXPECT_EQ(FrmPass::Istanza().MSComm1().settings(), "9600,N,8,1");
    EXPECT_TRUE(FrmPass::Istanza().MSComm1().dtrEnable());
    EXPECT_TRUE(FrmPass::Istanza().MSComm1().rtsEnable());
}

TEST_F(Porta, MissingPortShownOnceAndLeftClosed)
{
    ::Setup().intComm = 99;
    ::Setup().strCommDevice = folder.root() + "/no-such-tty";
    Apri_Porta();
    EXPECT_FALSE(Porta_Aperta());
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"MsgSistema"});
}

TEST_F(Porta, ReopenedWhenOpenAndClosedQuietly)
{
    apriPorta();
    Apri_Porta();  // closes and opens again
    ASSERT_TRUE(Porta_Aperta());
    Sessione_Scrittura().strComandoModem = "ATDP0123";
    Invia_ComandoModem();
    ASSERT_TRUE(pty.waitForBytes(9, 100000));
    EXPECT_EQ(pty.readAll(), QByteArray("ATDP0123\r"));
    Chiudi_Porta();
    EXPECT_FALSE(Porta_Aperta());
    Chiudi_Porta();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
}

TEST_F(Porta, ModemTextsOnAClosedPort)
{
    FrmPass::Istanza();
    Sessione_Scrittura().strComandoModem = "ATDP1";
    Invia_ComandoModem();  // told, then carries on
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"MsgSistema"});
    ::Setup().strModemIni = "ATZ";
    Inizializza_Modem();
    EXPECT_FALSE(Sessione().booInitModem);
    ::Setup().strModemHangUp = "+++";
    EXPECT_THROW(Invia_Sgancio(), platform::PlatformError);  // for the caller's error path
}

TEST_F(Porta, ModemTextsOnAnOpenPort)
{
    apriPorta();
    ::Setup().strModemIni = "ATZ";
    Inizializza_Modem();
    EXPECT_TRUE(Sessione().booInitModem);
    ::Setup().strModemHangUp = "+++";
    Invia_Sgancio();
    ::Setup().strModemHangUp = kNonUsato;
    Invia_Sgancio();  // the placeholder is not a hang-up string
    EXPECT_EQ(inviati(), QByteArray("ATZ\r+++"));
}

// Log-ins, calls and their end, on the in-process line (the port's own behaviour is Porta's, on the
// pseudo-terminal).
// An installation a session is opened for by its code alone (no registry row, no family).
ImpiantoScelto soloCodice(const QString& codice)
{
    ImpiantoScelto i;
    i.strCodiceImp = codice;
    i.intFamiglia = famNessuna;
    return i;
}

class Sessioni : public LinkTest {
protected:
    Sessioni() { lineaInterna = true; }
    PanelSimulator& pannelloDiretto(Framing f = Framing::Length)
    {
        apriPorta();
        auto& p = pannello(f);
        p.pollIntervalMs = 300;
        Selezione().strCodiceImp = kCodiceSessione;
        Selezione().intFamiglia = f == Framing::Blocks ? famKest : famLirnu;
        Sessione_Scrittura().intTipoTrama = f == Framing::Blocks ? tramaBlocchi : tramaLunghezza;
        p.start();
        return p;
    }
    PanelSimulator& pannelloModem()
    {
        apriPorta(true);
        ::Setup().strModemHangUp = "+++";
        auto& p = pannello(Framing::Length);
        p.modem = true;
        p.pollIntervalMs = 300;
        Selezione().strCodiceImp = kCodiceSessione;
        Selezione().intFamiglia = famLirnu;
        Sessione_Scrittura().intTipoTrama = tramaLunghezza;
        p.start();
        return p;
    }
};

TEST_F(Sessioni, DirectLineLogIn)
{
    auto& p = pannelloDiretto();
    const QByteArray password = *Codifica_Cifre("1234", 6) + *Codifica_Cifre(kCodiceSessione, 8);
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "", password, 99), Leggi_Dizionario(216));
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_EQ(Sessione().strCodiceImpConn, kCodiceSessione);
    ASSERT_EQ(p.requests.size(), 1);
    EXPECT_EQ(p.requests.first(), QByteArray(1, char(73)) + password);
    EXPECT_TRUE(Verifica_Connessione(kCodiceSessione));
}

// A panel that refuses the log-in leaves the line up for the caller to end, but no transfer passes.
TEST_F(Sessioni, RefusedLogInStopsTransfers)
{
    auto& p = pannelloDiretto();
    p.ignoreRequests = 1000;
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "", "000000", 99), Leggi_Dizionario(236));
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_FALSE(Verifica_Connessione(kCodiceSessione));
    EXPECT_EQ(Carica_Comando(kCodiceSessione, "UP_CLOCK", 35, "x").testo(), kKO_MATES);
    Sconnetti();
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
}

// A panel that answers the log-in with a message, not by taking it, did not let the workstation in.
TEST_F(Sessioni, LogInAnsweredWithAMessageIsRefused)
{
    auto& p = pannelloDiretto();
    p.reply = [](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 73) return QByteArray("\x22\x00", 2);
        return std::nullopt;
    };
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "", "000000", 99), Leggi_Dizionario(236));
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_FALSE(Verifica_Connessione(kCodiceSessione));
}

TEST_F(Sessioni, VerificaConnessione)
{
    FrmPass::Istanza();
    Pannello_Testo("before");
    EXPECT_FALSE(Verifica_Connessione(kCodiceSessione));
    EXPECT_EQ(pannelloStato(), "before");
    Connetti_Diretta(soloCodice("00000001"));
    EXPECT_FALSE(Verifica_Connessione(kCodiceSessione));
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(237));
    EXPECT_TRUE(Verifica_Connessione("00000001"));
}

TEST_F(Sessioni, ModemNoCarrier)
{
    auto& p = pannelloModem();
    p.connectOnDial = false;
    ::Setup().strSquillo = "DP";
    const qint64 t0 = platform::clock::nowMs();
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "5551234", "x", 99), Leggi_Dizionario(236));
    const qint64 durata = trascorsi(t0);
    EXPECT_GE(durata, 99000);
    EXPECT_LT(durata, 3 * 99000);  // never early; late only on a busy machine
    EXPECT_EQ(p.modemLines, QList<QByteArray>{"ATDP5551234"});  // no hang-up string without a carrier
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    EXPECT_FALSE(Sessione().booInLinea);
}

TEST_F(Sessioni, ModemConnectsAndLogsIn)
{
    auto& p = pannelloModem();
    ::Setup().strSquillo = "DT";
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "5551234", "pw", 99), Leggi_Dizionario(216));
    EXPECT_EQ(p.modemLines.first(), "ATDT5551234");
    ASSERT_EQ(p.requests.size(), 1);
    EXPECT_EQ(p.requests.first(), QByteArray("\x49pw"));
    EXPECT_TRUE(Sessione().booInLinea);
}

TEST_F(Sessioni, DialAbortedHangsUp)
{
    auto& p = pannelloModem();
    p.connectOnDial = false;
    QObject contesto;
    platform::clock::after(3000, &contesto, [] { Sessione_Scrittura().booAnnullaChiamata = true; });
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "123", "x", 99), Leggi_Dizionario(238));
    EXPECT_TRUE(attendi([&] { return p.modemLines.size() >= 3; }, 100000));
    EXPECT_EQ(p.modemLines, (QList<QByteArray>{"ATDP123", "+++", "ATH0"}));
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    EXPECT_FALSE(Sessione().booAnnullaChiamata);

    p.modemLines.clear();
    p.busyOnDial = true;  // a busy line aborts the same way
    EXPECT_EQ(Connetti(soloCodice(kCodiceSessione), "123", "x", 99), Leggi_Dizionario(238));
}

TEST_F(Sessioni, RingForACallback)
{
    auto& p = pannelloModem();
    p.connectOnDial = false;
    struct Caso { const char* modo; const char* numero; qint64 secondi; } casi[] = {
        {"DT", "5551234", 16}, {"DP", "5551234", 16}, {"DP", "12345678901234567890", 21}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numero);
        ::Setup().strSquillo = c.modo;
        p.modemLines.clear();
        const qint64 t0 = platform::clock::nowMs();
        Squilla_Impianto(kCodiceSessione, c.numero);
        const qint64 durata = trascorsi(t0);
        // The ring, the hang-up string and 2 s, then the link reset's own 2 s.
        EXPECT_GE(durata, (c.secondi + 2 + 2) * 1000);
        EXPECT_LT(durata, (c.secondi + 2 + 2) * 3000);
        EXPECT_EQ(p.modemLines.value(0), QByteArray("AT") + c.modo + c.numero);
        EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    }
    // Nothing for the installation already in session.
    Sessione_Scrittura().strCodiceImpConn = kCodiceSessione;
    p.modemLines.clear();
    Squilla_Impianto(kCodiceSessione, "1");
    attendi([] { return false; }, 300);
    EXPECT_TRUE(p.modemLines.isEmpty());
}

TEST_F(Sessioni, EndOnAModemLineWithoutACodeOnlyClearsTheStatus)
{
    apriPorta(true);
    Sessione_Scrittura().strStatoComando = "OK_MATE";
    Sconnetti();
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
}

// On a modem line the end call goes out at the next poll; its acknowledgement hangs up 2 s later.
TEST_F(Sessioni, EndCallOnAModemLine)
{
    auto& p = pannelloModem();
    ASSERT_EQ(Connetti(soloCodice(kCodiceSessione), "1", "pw", 99), Leggi_Dizionario(216));
    Sconnetti();
    EXPECT_EQ(Trama().strComandoTx, B({127}));
    ASSERT_TRUE(attendi([&] { return p.requests.size() >= 2; }, 100000));
    EXPECT_EQ(p.requests.last(), B({127}));
    const qint64 ack = platform::clock::nowMs();
    ASSERT_TRUE(attendi([&] { return p.modemLines.contains("+++"); }, 100000));
    EXPECT_GE(trascorsi(ack), 2000);
    ASSERT_TRUE(attendi([&] { return p.modemLines.contains("ATH0") && Sessione().strCodiceImpConn.isEmpty(); }, 100000))
        << p.modemLines.join('|').toStdString() << " inLinea " << Sessione().booInLinea << " ok "
        << Modem().booModemOK << " ath0 " << Modem().booATH0Inviato << " call " << Modem().booChiamataInCorso;
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_EQ(Sessione().strFormatoCom, kFormatoKest);
    EXPECT_EQ(::Setup().intBaudRate, 4800);
}

TEST_F(Sessioni, EndOnADirectLineResetsTheLink)
{
    pannelloDiretto();
    ASSERT_EQ(Connetti(soloCodice(kCodiceSessione), "", "pw", 99), Leggi_Dizionario(216));
    Sconnetti();
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    EXPECT_EQ(Sessione().intTipoTrama, tramaNessuna);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(217));
}

// Runs `azione`, which opens the dialog `dialogo`: gives back the text its label `etichetta` showed before its
// button `pulsante` was pressed.
QString testoDialogo(const char* dialogo, const char* pulsante, const char* etichetta, const std::function<void()>& azione)
{
    QString testo;
    RispostaDialogo r;
    r.dialogo = dialogo;
    r.pulsante = pulsante;
    r.prima = [&](QDialog& d) { testo = d.findChild<QLabel*>(etichetta)->text(); };
    Accoda_Risposta(r);
    azione();
    return testo;
}

TEST_F(Sessioni, AskedBeforeEnding)
{
    pannelloDiretto();
    Connetti_Diretta(soloCodice(kCodiceSessione));
    Sessione_Scrittura().strNomeClienteConn = "Rossi";
    Accoda_Pulsante("FrmMsgBox", "Command2");
    Opzione_Sconnetti();
    EXPECT_TRUE(Sessione().booInLinea);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Opzione_Sconnetti();
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());

    // Without the customer's name the question names the installation in session, whatever is selected.
    Connetti_Diretta(soloCodice(kCodiceSessione));
    Sessione_Scrittura().strNomeClienteConn.clear();
    Selezione().strCodiceImp = "00000077";
    EXPECT_EQ(testoDialogo("FrmMsgBox", "Command2", "Label3", [] { Opzione_Sconnetti(); }), QString(kCodiceSessione) + " ?");
}

// Hands a panel message to its handler and gives back what the message window showed.
QString testoMessaggio(const QByteArray& messaggio)
{
    return testoDialogo("FrmGestMess", "CmdOk", "PMessaggi", [&] { Gestisci_MessaggioPannello(messaggio); });
}

TEST_F(Sessioni, PanelMessage)
{
    FrmPass::Istanza();
    ::Setup().intTipoLinea = 0;
    Gestisci_MessaggioPannello(QByteArray("\x1a" "10", 3));  // no session
    Connetti_Diretta(soloCodice(kCodiceSessione));
    Gestisci_MessaggioPannello(QByteArray("\x19" "10", 3));  // not a panel message
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    const QString testo = testoMessaggio(QByteArray("\x1a" "20", 3));
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"FrmGestMess"});
    EXPECT_EQ(testo, Leggi_Dizionario(478));
    EXPECT_EQ(Sessione().vntTipoMessaggio, "20");
    EXPECT_TRUE(Selezione().strCodiceImpLog.isEmpty());  // the selection is the operator's to choose
    EXPECT_FALSE(Sessione().booInLinea);  // a direct line ends with the message
}

// A type "10" message names the kind by the family of the installation in session, whatever is selected.
TEST_F(Sessioni, PanelMessageType10FollowsTheInstallationInSession)
{
    FrmPass::Istanza();
    ::Setup().intTipoLinea = 0;
    const struct { int inSessione; int selezionata; QString testo; } casi[] = {
        {famKest, famDorvo, Leggi_Dizionario(477).trimmed()},
        {famDorvo, famKest, Leggi_Dizionario(387).trimmed().toUpper()},
        {famLirnu, famKest, Leggi_Dizionario(387).trimmed().toUpper()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.inSessione);
        Selezione().intFamiglia = c.selezionata;
        ImpiantoScelto impianto = soloCodice(kCodiceSessione);
        impianto.intFamiglia = c.inSessione;
        Connetti_Diretta(impianto);
        EXPECT_EQ(testoMessaggio(QByteArray("\x1a" "10", 3)), c.testo);
    }
}

// Message 9 "_" moves a Lirnu panel to the length framing at the configured speed; anything else ends the call.
TEST_F(Sessioni, SwitchToTheLirnuFraming)
{
    apriPorta();
    ::Setup().intBaudRate = 9600;
    Trama().strMessaggioRx = "\x09_";
    Smista_MessaggioBlocchi(Trama().strMessaggioRx);
    EXPECT_EQ(Sessione().intTipoTrama, tramaLunghezza);
    EXPECT_EQ(Sessione().strFamigliaConn, "Lirnu");
    EXPECT_EQ(interna->impostazioni, "9600,N,8,1");
    Trama().strMessaggioRx = "\x09x";
    Smista_MessaggioBlocchi(Trama().strMessaggioRx);
    EXPECT_EQ(Trama().strComandoTx, B({127}));
    EXPECT_EQ(Trama().strCodiceInCorso, B({127}));
}

}  // namespace
}  // namespace linktest

namespace linktest {
namespace {

TEST_F(Porta, LoadingRunsTheUpgradesAndStartsTheReminder)
{
    FrmPass::saltaAggiornamentoPerTest(false);
    FrmPass& f = FrmPass::Istanza();
    EXPECT_FALSE(booVisore3D);
    EXPECT_TRUE(f.TmrInterv->isActive());
    EXPECT_EQ(f.TmrInterv->interval(), platform::clock::scaledMs(60000));
    EXPECT_TRUE(QFile::exists(folder.dataFolder() + "/Sistema.mdb"));
    EXPECT_FALSE(f.isWidgetType()) << "the port is no window";
}

// The modem's result lines while no session is up: numeric codes closed by CR, however they arrive.
TEST_F(Porta, ModemResultLines)
{
    apriPorta(true);
    pty.write("10");
    ASSERT_TRUE(attendi([] { return Trama().strRigaModem == "10"; }, 100000));  // taken, and held
    EXPECT_FALSE(Sessione().booInLinea);  // not without its CR
    pty.write("\r");
    EXPECT_TRUE(attendi([] { return Sessione().booInLinea; }, 100000));
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(216).trimmed());
    EXPECT_TRUE(FrmPass::Istanza().TmrSicur->isActive());

    Sessione_Scrittura().booInLinea = false;
    Modem().reset();  // no call in hand: the "0" only answers the initialisation
    ::Setup().strTipoModem = "Tarvik Sorvalente";
    Sessione_Scrittura().booInitModem = true;
    pty.clear();
    pty.write("0");
    ASSERT_TRUE(attendi([] { return Trama().strRigaModem == "0"; }, 100000));
    pty.write("\r");
    ASSERT_TRUE(pty.waitForBytes(19, 100000));
    EXPECT_EQ(pty.readAll(), QByteArray("AT+MS=9,1,300,9600\r"));  // the maker's modem gets its extra line
    EXPECT_FALSE(Sessione().booInitModem);
    pty.write("CONNECT 9600\r");  // a verbal result is not one of ours
    pty.write("1");                // a mark behind it: once it is held, the line before was handled
    ASSERT_TRUE(attendi([] { return Trama().strRigaModem == "1"; }, 100000)) << Trama().strRigaModem.toStdString();
    EXPECT_FALSE(Sessione().booInLinea);
}

// A change of CTS on COM1 or COM2 is shown in the status panel; on other ports nothing happens.
TEST_F(Porta, CtsChangeShown)
{
    apriPorta();
    Pannello_Testo("before");
    FrmPass::Istanza().MSComm1().simulateCtsForTests(true);
    attendi([] { return false; }, 100);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(755).trimmed());
    FrmPass::Istanza().MSComm1().simulateCtsForTests(false);
    attendi([] { return false; }, 100);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(527).trimmed() + " " + Leggi_Dizionario(754).trimmed());

    Chiudi_Porta();
    ::Setup().intComm = 3;
    Apri_Porta();
    Pannello_Testo("before");
    FrmPass::Istanza().MSComm1().simulateCtsForTests(true);
    attendi([] { return false; }, 100);
    EXPECT_EQ(pannelloStato(), "before");
}

}  // namespace
}  // namespace linktest
