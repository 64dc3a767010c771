// The transfer engine end to end: the real serial layer on a pseudo-terminal, the panel simulator at the far
// end, both framings.
#include "LinkFixture.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"

#include <QTimer>

using testsupport::PanelSimulator;
using Framing = PanelSimulator::Framing;

namespace linktest {
namespace {

QByteArray Testo(int n, char primo = 'A')
{
    QByteArray t;
    for (int i = 0; i < n; ++i) t += char(primo + i % 26);
    return t;
}

constexpr const char* kCodice = "00001234";
// The node byte of the requests that take one.
const QByteArray kNodo(1, char(0x10));

// One family of each framing: Kest speaks blocks, Lirnu the length framing (neither has a pause but Kest).
struct Famiglia {
    Framing framing;
    int famiglia;
    const char* download;  // a download the family sends
    const char* upload;    // and an upload with its reply code
    int rispostaLunghezza; // the reply's length, code included
    QByteArray parametro;  // the request parameter the two commands take (none on Kest)

    friend void PrintTo(const Famiglia& f, std::ostream* os) { *os << (f.framing == Framing::Blocks ? "blocks" : "length"); }
};

// The engine and its framing, on the in-process line: no poll of the panel can cross the PC's answer on a
// loaded machine, and the time limits cost no waiting.
class EngineTest : public LinkTest, public ::testing::WithParamInterface<Famiglia> {
protected:
    EngineTest() { lineaInterna = true; }
    PanelSimulator& avvia()
    {
        apriPorta();
        auto& p = pannello(GetParam().framing);
        p.pollIntervalMs = 300;
        sessione(kCodice, GetParam().famiglia);
        p.start();
        return p;
    }
};

TEST_P(EngineTest, DownloadCompletesOnTheAcknowledgementOfItsLastFrame)
{
    auto& p = avvia();
    const QByteArray dati = Testo(60);
    const qint64 inizio = platform::clock::nowMs();
    const EsitoTrasferimento esito = Scarica_Comando(kCodice, GetParam().download, dati, 35, "zones", GetParam().parametro);
    EXPECT_TRUE(esito.fatto());
    EXPECT_EQ(esito.testo(), kOK_MATE);
    const qint64 durata = trascorsi(inizio);
    // (A busy machine may see a repost at 15 s left: the same text again.)
    ASSERT_GE(p.requests.size(), 1);
    const QByteArray atteso = QByteArray(1, char(Cerca_ComandoScarico(GetParam().download)->codice)) + GetParam().parametro + dati;
    for (const auto& r : p.requests) EXPECT_EQ(r, atteso);
    QList<PanelSimulator::PcFrame> frames;
    for (const auto& f : p.received)
        if (!f.control && !f.data.isEmpty()) frames.append(f);
    if (GetParam().framing == Framing::Blocks) {
        ASSERT_GE(frames.size(), 3);  // 27, 27 and 7 bytes, counters 1 to 3
        EXPECT_EQ(frames[0].raw, PanelSimulator::pcFrame(Framing::Blocks, 1, atteso.left(27), false));
        EXPECT_EQ(frames[1].raw, PanelSimulator::pcFrame(Framing::Blocks, 2, atteso.mid(27, 27), false));
        EXPECT_EQ(frames[2].raw, PanelSimulator::pcFrame(Framing::Blocks, 3, atteso.mid(54), true));
        EXPECT_GE(durata, 6000);  // Kest pauses 6 s after a download
    } else {
        ASSERT_GE(frames.size(), 1);
        EXPECT_EQ(frames[0].raw, PanelSimulator::pcFrame(Framing::Length, 1, atteso, true));
    }
    // After the call: no status, nothing in flight; at most the empty frame of a later poll is held.
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
    EXPECT_TRUE(Trama().strCodiceInCorso.isEmpty());
    EXPECT_TRUE(Trama().strTramaTx.isEmpty() ||
                Trama().strTramaTx == PanelSimulator::pcFrame(GetParam().framing, 1, {}, true));
}

// The engine goes on as soon as the acknowledgement or the reply is in, not at the end of its second.
TEST_P(EngineTest, CompletionNoticedAtOnce)
{
    platform::clock::setTimeScale(0.5);  // real overheads stay small against the nominal times measured
    auto& p = avvia();
    const int codice = Cerca_ComandoCarico(GetParam().upload)->codice;
    p.reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == codice) return QByteArray(1, char(codice)) + Testo(GetParam().rispostaLunghezza - 1);
        return std::nullopt;
    };
    EXPECT_NE(Carica_Comando(kCodice, GetParam().upload, 35, "x", GetParam().parametro).testo(), Testo_TempoScaduto());
    qint64 fine = platform::clock::nowMs();
    ASSERT_FALSE(p.sent.isEmpty());
    EXPECT_LT(fine - p.sent.last().first, 400);
    if (GetParam().framing == Framing::Length) {  // Kest would pause 6 s
        QByteArray dati = Testo(5);
        EXPECT_EQ(Scarica_Comando(kCodice, GetParam().download, dati, 35, "x", GetParam().parametro).testo(), kOK_MATE);
        fine = platform::clock::nowMs();
        EXPECT_LT(fine - p.sent.last().first, 400);  // the panel's ACK is its last word
    }
}

TEST_P(EngineTest, UploadReturnsTheReplyWithoutItsCode)
{
    auto& p = avvia();
    const int codice = Cerca_ComandoCarico(GetParam().upload)->codice;
    const QByteArray risposta = QByteArray(1, char(codice)) + Testo(GetParam().rispostaLunghezza - 1, 'a');
    p.reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == codice) return risposta;
        return std::nullopt;
    };
    const EsitoTrasferimento esito = Carica_Comando(kCodice, GetParam().upload, 35, " zones ", GetParam().parametro);
    EXPECT_TRUE(esito.fatto());
    EXPECT_EQ(esito.risposta(), risposta.mid(1));
    EXPECT_EQ(esito.testo(), risposta.mid(1));
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(240) + " zones ");  // the upload caption keeps its blanks
    // The PC acknowledges the reply (block framing: every frame).
    EXPECT_TRUE(attendi([&] { return p.countControls(ctl::ACK) >= 1; }, 100000));
}

// A reply longer than one frame arrives in several frames and is joined.
TEST_P(EngineTest, MultiFrameReply)
{
    auto& p = avvia();
    const bool blocchi = GetParam().framing == Framing::Blocks;
    const char* nome = blocchi ? "UP_NUM_TEL" : "UP_CONFIG";
    const int codice = Cerca_ComandoCarico(nome)->codice;
    const QByteArray risposta = QByteArray(1, char(codice)) + Testo(144, 'a');  // 145 bytes: the UP_NUM_TEL size
    p.replyFrameSize = blocchi ? 27 : 50;
    p.lengthFrameSize = 50;
    p.reply = [&](const QByteArray&) { return std::optional<QByteArray>(risposta); };
    EXPECT_EQ(Carica_Comando(kCodice, nome, 35, "numbers").testo(), risposta.mid(1));
    if (blocchi) {
        EXPECT_TRUE(attendi([&] { return p.countControls(ctl::ACK) >= 6; }, 100000));  // 6 frames
    }
}

// The panel rejects the PC's frame a few times: it is sent again, the same, and then taken.
TEST_P(EngineTest, ResentAfterNegativeAcknowledgements)
{
    auto& p = avvia();
    p.naksPerFrame = 3;
    QByteArray dati = Testo(10);
    EXPECT_EQ(Scarica_Comando(kCodice, GetParam().download, dati, 35, "x", GetParam().parametro).testo(), kOK_MATE);
    QList<PanelSimulator::PcFrame> frames;
    for (const auto& f : p.received) {
        if (!f.control && !f.data.isEmpty()) frames.append(f);
    }
    ASSERT_GE(frames.size(), 4);  // more only when a busy machine reached a repost: the same frame again
    for (int i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].raw, frames[0].raw);
        EXPECT_GE(frames[i].atMs - frames[i - 1].atMs, 200);  // the panel NAKs at once; the resend waits 200 ms
    }
}

// After 15 resends the PC gives up on the frame and sends the empty frame; the command is posted again at 15,
// 10 and 5 seconds left, refused each time the same way, and the transfer fails at its time limit as refused.
TEST_P(EngineTest, ACommandThePanelRefusesIsPostedAgainUntilItsTimeLimit)
{
    auto& p = avvia();
    for (const bool scarico : {true, false}) {
        SCOPED_TRACE(scarico ? "download" : "upload");
        p.naksPerFrame = 1000;
        p.received.clear();
        QByteArray dati = Testo(10);
        const qint64 inizio = platform::clock::nowMs();
        const EsitoTrasferimento esito =
            scarico ? Scarica_Comando(kCodice, GetParam().download, dati, 35, "x", GetParam().parametro)
                    : Carica_Comando(kCodice, GetParam().upload, 35, "x", GetParam().parametro);
        EXPECT_TRUE(esito.scaduto());
        EXPECT_EQ(esito.testo(), scarico ? kKO_MATES : Testo_TempoScaduto());  // an upload that got no reply in time
        EXPECT_GE(trascorsi(inizio), 35000);
        // The command's frame in runs of 16 (the frame and its 15 resends), the empty frame between them.
        const QByteArray vuoto = PanelSimulator::pcFrame(GetParam().framing, 1, {}, true);
        QByteArray comando;
        QList<int> serie;
        bool inSerie = false;
        for (const auto& f : p.received) {
            if (f.control) continue;
            if (f.raw == vuoto) {
                inSerie = false;
                continue;
            }
            if (comando.isEmpty()) comando = f.raw;
            EXPECT_EQ(f.raw, comando);
            if (!inSerie) serie.append(0);
            inSerie = true;
            ++serie.last();
        }
        EXPECT_EQ(serie, (QList<int>{16, 16, 16, 16})) << "posted at the start and at 15, 10 and 5 seconds left";
        EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Rifiutato) << "the panel's NAKs are its refusal";
        // Nothing left for a later poll to fetch.
        EXPECT_TRUE(Trama().strComandoTx.isEmpty());
        EXPECT_TRUE(Trama().strCodiceInCorso.isEmpty());
        p.naksPerFrame = 0;
    }
}

// The panel takes the request and never answers: reposted at 15, 10 and 5 seconds left, then text 162.
TEST_P(EngineTest, LostReplyRunsIntoTheTimeLimit)
{
    auto& p = avvia();
    const qint64 inizio = platform::clock::nowMs();
    EXPECT_EQ(Carica_Comando(kCodice, GetParam().upload, 35, "x", GetParam().parametro).testo(), Testo_TempoScaduto());
    const qint64 durata = trascorsi(inizio);
    EXPECT_GE(durata, 35000);
    // Never early. How late depends on the machine's load (each one-second step may run long), so the bound
    // only catches a wait that does not end.
    EXPECT_LT(durata, 10 * 35000);
    // Posted at the start and at 15, 10 and 5 seconds left; on a loaded machine a repost may replace the
    // previous one before the panel's next poll fetched it, so only the bounds are certain.
    ASSERT_GE(p.requests.size(), 1);
    ASSERT_LE(p.requests.size(), 4);
    for (const auto& r : p.requests) EXPECT_EQ(r, p.requests.first());
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::SenzaRisposta) << "heard, never answered";
}

// The panel's ACK of the download and its next poll come in one write: the ACK completes the download and
// the poll is answered all the same, however early the acknowledgement ended the engine's wait.
TEST_P(EngineTest, AckAndNextPollInOneWrite)
{
    auto& p = avvia();
    p.ackWithNextPoll = true;
    QByteArray dati = Testo(5);
    EXPECT_EQ(Scarica_Comando(kCodice, GetParam().download, dati, 35, "x", GetParam().parametro).testo(), kOK_MATE);
    ASSERT_EQ(p.requests.size(), 1);
    // An empty frame of the PC after its download frame: the answer to the poll that came with the ACK.
    const auto rispostaAllaPoll = [&p] {
        bool scarico = false;
        for (const auto& f : p.received) {
            if (f.control) continue;
            if (!f.data.isEmpty()) scarico = true;
            else if (scarico) return true;
        }
        return false;
    };
    EXPECT_TRUE(attendi([&] { return rispostaAllaPoll() || p.unansweredPolls > 0; }, 100000));
    EXPECT_EQ(p.unansweredPolls, 0);
    EXPECT_TRUE(rispostaAllaPoll());
}

// The panel polls again while the PC's answer to its last poll is still in hand: before that answer left
// (a slow PC, a panel with a short answer wait) or after it was lost on the line. The download is what the
// later poll gets, not an empty frame in its place; and the panel is handed it once per frame it took.
TEST_P(EngineTest, PollAgainWhileTheDownloadIsInHand)
{
    const struct {
        const char* caso;
        qint64 attesa;  // the panel's answer wait (the PC answers 200 ms after a poll)
        int ignorate;   // the PC's frames the panel never takes
    } casi[] = {{"before it left", 100, 0}, {"lost on the line", 5000, 1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto& p = avvia();
        p.answerTimeoutMs = c.attesa;
        p.pollIntervalMs = 50;
        p.ignoreRequests = c.ignorate;
        QByteArray dati = Testo(5);
        EXPECT_EQ(Scarica_Comando(kCodice, GetParam().download, dati, 35, "x", GetParam().parametro).testo(), kOK_MATE);
        EXPECT_GE(p.polls, 2) << "the panel did poll again";
        if (!c.ignorate) {
            EXPECT_GE(p.unansweredPolls, 1) << "a poll came before the answer left";
        }
        ASSERT_EQ(p.requests.size(), 1 + c.ignorate);
        EXPECT_EQ(p.requests.last(), p.requests.first());
        sim->stop();
        sim.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, EngineTest,
                         ::testing::Values(Famiglia{Framing::Blocks, famKest, "DN_KEST", "UP_ZONE", 41},
                                           Famiglia{Framing::Length, famLirnu, "DN_ZONEGLO", "UP_ZONEGLO", 40, kNodo}),
                         [](const auto& info) { return info.param.framing == Framing::Blocks ? "Blocks" : "Length"; });

// The armed-sector poll of a call names what it reads by the two words "Status" and "Sectors": a refusal says
// that it failed and on what.
class PollSettori : public LinkTest {
protected:
    PollSettori() { lineaInterna = true; }
};

TEST_F(PollSettori, ARefusedPollNamesTheSectorsStatus)
{
    apriPorta();
    auto& p = pannello(Framing::Length);
    sessione(kCodice, famDorvo);
    p.reply = [](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 117) return QByteArray(1, char(117)) + QByteArray(1, '\0');  // too short a mask
        return std::nullopt;
    };
    p.start();
    ImpiantoScelto impianto;
    impianto.strCodiceImp = QLatin1String(kCodice);
    impianto.strTipoCentrale = QStringLiteral("Dorvmaxim");
    impianto.intFamiglia = famDorvo;
    EXPECT_FALSE(UpSettoriAttivi(impianto));
    const QString voce = Leggi_Dizionario(327).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(326).trimmed();
    EXPECT_EQ(Sessione().strDescrTrasf, voce);
    EXPECT_TRUE(pannelloStato().endsWith(voce)) << pannelloStato().toStdString();
}

}  // namespace
}  // namespace linktest

namespace linktest {
namespace {

// Every split of the panel's reply frames, through the real port.
TEST_P(EngineTest, ReplySplitAtEveryByteBoundary)
{
    auto& p = avvia();
    const int codice = Cerca_ComandoCarico(GetParam().upload)->codice;
    const QByteArray risposta = QByteArray(1, char(codice)) + Testo(GetParam().rispostaLunghezza - 1, 'a');
    p.reply = [&](const QByteArray&) { return std::optional<QByteArray>(risposta); };
    const int lunghezzaTrama = int(PanelSimulator::dataFrame(GetParam().framing, risposta.left(27)).size());
    for (int k = 1; k < lunghezzaTrama; ++k) {
        SCOPED_TRACE(k);
        p.splitAt = k;
        ASSERT_EQ(Carica_Comando(kCodice, GetParam().upload, 35, "x", GetParam().parametro).testo(), risposta.mid(1));
    }
}

class EngineRules : public LinkTest {
protected:
    EngineRules() { lineaInterna = true; }
    PanelSimulator& avvia(Framing f, int famiglia)
    {
        apriPorta();
        auto& p = pannello(f);
        p.pollIntervalMs = 300;
        sessione(kCodice, famiglia);
        p.start();
        return p;
    }
};

// Noise before the panel's ACK, as a chunk of its own: bytes between frames, and a stray SOH (alone, or
// beginning a frame it never ends) that the line's silence ends before the ACK comes (within the silence
// limit the bytes behind an SOH are its frame's). The ACK still completes the download, which the panel is
// therefore handed once.
TEST_F(EngineRules, NoiseBeforeTheAcknowledgement)
{
    platform::clock::setTimeScale(10 * testsupport::kTestTimeScale);  // the silence long enough in real time too
    for (const QByteArray& rumore : {QByteArray("xy"), QByteArray("\x01"), QByteArray("\x01" "D1ab")}) {
        SCOPED_TRACE(rumore.toHex().toStdString());
        auto& p = avvia(Framing::Blocks, famKest);
        p.noiseBeforeAck = rumore;
        p.splitPauseMs = kSilenzioTramaMs + 100;
        p.pollIntervalMs = 2 * kSilenzioTramaMs;  // nothing else comes meanwhile
        QByteArray dati = Testo(5);
        EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONE", dati, 35, "x").testo(), kOK_MATE);
        EXPECT_EQ(p.requests.size(), 1);
        EXPECT_EQ(p.unansweredPolls, 0);
        sim->stop();
        sim.reset();
    }
}

// On the in-process line the link's timers are the line's own: the port window's never run during a
// download and its read-back, so nothing of the exchange waits on the wall clock.
TEST_F(EngineRules, ThePortWindowsTimersStayIdleOnTheInProcessLine)
{
    auto& p = avvia(Framing::Length, famLirnu);
    FrmPass& porta = FrmPass::Istanza();
    const QList<QTimer*> suoi = {porta.TmrDati, porta.TmrACK,  porta.TmrNACK, porta.TmrSicur,
                                 porta.TmrSgancio, porta.TmrRing, porta.TmrSgAll, porta.tmr232};
    QStringList visti;
    QTimer sonda;  // looks every nominal millisecond of the virtual clock
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        for (QTimer* t : suoi)
            if (t->isActive() && !visti.contains(t->objectName())) visti << t->objectName();
    });
    platform::clock::start(sonda, 1);
    QByteArray dati = Testo(5);
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo).testo(), kOK_MATE);
    p.reply = [](const QByteArray&) { return std::optional<QByteArray>(QByteArray(1, char(96)) + "zones"); };
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo).testo(), QByteArray("zones"));
    // The reply's acknowledgement, 200 ms later, written by the line's own timer.
    EXPECT_TRUE(attendi([&] { return p.countControls(ctl::ACK) >= 1; }, 10000));
    sonda.stop();
    EXPECT_TRUE(visti.isEmpty()) << visti.join(" ").toStdString();
}

// A status nobody asked for, during the pause that follows a Kest or Dorvo download: not kept, and the polls
// that follow are answered.
TEST_F(EngineRules, StrayStatusDuringThePauseAfterADownload)
{
    platform::clock::setTimeScale(10 * testsupport::kTestTimeScale);  // the stray well inside the 1 s pause
    const struct {
        Framing framing;
        int famiglia;
        const char* download;
        QByteArray stray;
    } casi[] = {{Framing::Blocks, famKest, "DN_ZONE", QByteArray(1, char(36)) + QByteArray(40, 'z')},
                {Framing::Length, famDorvo, "DN_ZONEGLO", QByteArray(1, char(112)) + "abc"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.download);
        auto& p = avvia(c.framing, c.famiglia);
        p.strayAfterAck = c.stray;
        p.strayDelayMs = 100;
        QByteArray dati = Testo(5);
        EXPECT_EQ(Scarica_Comando(kCodice, c.download, dati, 35, "x", kNodo).testo(), kOK_MATE);
        EXPECT_TRUE(p.strayAfterAck.isEmpty());  // it went out
        EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
        const int vuote = p.countFrames() - p.countFrames(true);
        EXPECT_TRUE(attendi([&] { return p.countFrames() - p.countFrames(true) >= vuote + 2; }, 100000))
            << "polls " << p.polls << ", unanswered " << p.unansweredPolls;
        sim->stop();
        sim.reset();
    }
}

TEST_F(EngineRules, NoSessionOrAnotherInstallationRefusedAtOnce)
{
    apriPorta();
    Pannello_Testo("before");
    QByteArray dati("x");
    const EsitoTrasferimento scarico = Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo);
    EXPECT_EQ(scarico.tipo(), EsitoTrasferimento::Tipo::NonInviato);
    EXPECT_EQ(scarico.testo(), kKO_MATES);
    const EsitoTrasferimento carico = Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo);
    EXPECT_EQ(carico.tipo(), EsitoTrasferimento::Tipo::NonInviato);
    EXPECT_EQ(carico.testo(), kKO_MATES);
    EXPECT_EQ(pannelloStato(), "before");  // no session: no message
    sessione("00000001", famDorvo);
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo).testo(), kKO_MATES);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(237));
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());  // nothing posted
}

TEST_F(EngineRules, TimeLimitZero)
{
    avvia(Framing::Length, famDorvo);
    QByteArray dati("x");
    Pannello_Testo("before");
    const qint64 t0 = platform::clock::nowMs();
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 0, "x", kNodo).testo(), kKO_MATES);
    EXPECT_GE(trascorsi(t0), 1000);  // the Dorvo pause all the same
    EXPECT_EQ(pannelloStato(), "before");  // no step was run
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    Pannello_Testo("before");
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 0, "x", kNodo).testo(), Testo_TempoScaduto());
    EXPECT_EQ(pannelloStato(), "before");  // no step was run
}

TEST_F(EngineRules, CaptionsOfTheProgress)
{
    auto& p = avvia(Framing::Length, famPask);
    p.silent = true;
    QByteArray dati("x");
    EXPECT_TRUE(Scarica_Comando(kCodice, "DN_CALLBACK", dati, 1, "  call back  ").scaduto());
    EXPECT_EQ(pannelloStato(), "call back");
    EXPECT_TRUE(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 1, "  zones ", kNodo).scaduto());
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(241) + "zones");
}

TEST_F(EngineRules, SessionDroppedDuringTheWait)
{
    auto& p = avvia(Framing::Length, famLirnu);
    p.silent = true;
    QObject contesto;
    platform::clock::after(2500, &contesto, [] {
        Sessione_Scrittura().booInLinea = false;
        Sveglia_Trasferimento();
    });
    const qint64 t0 = platform::clock::nowMs();
    const EsitoTrasferimento esito = Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo);
    EXPECT_EQ(esito.tipo(), EsitoTrasferimento::Tipo::Interrotto);
    EXPECT_EQ(esito.testo(), kKO_MATES);  // not text 162: it did not run out its time
    EXPECT_LT(trascorsi(t0), 3 * 35000);
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Caduta);
}

// A request left without the parameter its command takes is not sent: it fails at once, not at the end of
// its wait, and the download the same.
// The status panel's colour is given back on that road too.
TEST_F(EngineRules, ACommandWithoutItsParameterFailsAtOnce)
{
    auto& p = avvia(Framing::Length, famDorvo);
    QColor colore;
    QObject contesto;
    QObject::connect(&Notizie_Linea(), &NotizieLinea::coloreStato, &contesto, [&](const QColor& c) { colore = c; });
    const qint64 t0 = platform::clock::nowMs();
    const EsitoTrasferimento esito = Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x");
    EXPECT_EQ(esito.tipo(), EsitoTrasferimento::Tipo::NonInviato);
    EXPECT_EQ(esito.testo(), kKO_MATES);
    EXPECT_LT(trascorsi(t0), 35000);
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Errore);
    EXPECT_EQ(colore, kTestoBlu) << "the upload";
    QByteArray dati("zone");
    colore = QColor();
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x").testo(), kKO_MATES);
    EXPECT_EQ(colore, kTestoBlu) << "the download";
    EXPECT_TRUE(p.requests.isEmpty());
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
}

TEST_F(EngineRules, SecondTransferRefusedWhileOneRuns)
{
    auto& p = avvia(Framing::Length, famLirnu);
    p.silent = true;
    std::optional<EsitoTrasferimento> interno;
    QObject contesto;
    platform::clock::after(1500, &contesto, [&] { interno = Carica_Comando(kCodice, "UP_CLOCK", 35, "y"); });
    QByteArray dati("abc");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_CLOCK", dati, 3, "x").testo(), kKO_MATES);
    ASSERT_TRUE(interno);
    EXPECT_EQ(interno->tipo(), EsitoTrasferimento::Tipo::NonInviato);
    EXPECT_EQ(interno->testo(), kKO_MATES);
    EXPECT_FALSE(Trasferimento_InCorso());
}

// A block-framing reply of the wrong length fails the upload at once; a wrong check gets a NAK and the
// panel's resend is taken.
TEST_F(EngineRules, BadRepliesInTheBlockFraming)
{
    auto& p = avvia(Framing::Blocks, famKest);
    p.reply = [](const QByteArray&) { return std::optional<QByteArray>(QByteArray(1, char(32)) + QByteArray(79, 'k')); };
    const EsitoTrasferimento rifiutato = Carica_Comando(kCodice, "UP_KEST", 35, "x");
    EXPECT_EQ(rifiutato.tipo(), EsitoTrasferimento::Tipo::Rifiutato);
    EXPECT_EQ(rifiutato.testo(), kKO_MATES);  // not text 162: refused, not timed out
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Illeggibile);

    const QByteArray buona = QByteArray(1, char(36)) + QByteArray(40, 'z');
    p.reply = [&](const QByteArray&) { return std::optional<QByteArray>(buona); };
    p.corruptReplyFrames = 1;
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONE", 35, "x").testo(), buona.mid(1));
    EXPECT_GE(p.countControls(ctl::NAK), 1);
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Nessuna);
}

// Why a transfer ended without its result comes from what the line carried: nothing at all, or only replies
// that could not be read.
TEST_F(EngineRules, TheCauseOfAFailureIsWhatThePanelDid)
{
    auto& p = avvia(Framing::Length, famLirnu);
    p.silent = true;
    QByteArray dati("abc");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_CLOCK", dati, 5, "x").testo(), kKO_MATES);
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::LineaMuta);

    p.silent = false;
    p.start();
    p.reply = [](const QByteArray&) { return std::optional<QByteArray>(QByteArray(1, char(96)) + "zones"); };
    p.corruptReplyFrames = 1000;
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 15, "x", kNodo).testo(), Testo_TempoScaduto());
    EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Illeggibile);
    EXPECT_EQ(Con_Causa("Transfer failed: Zones"), "Transfer failed: Zones - " + Leggi_Dizionario(533).trimmed());
}

// The same in the length framing: a wrong check is rejected, and the panel's resend completes the upload.
TEST_F(EngineRules, BadReplyCheckInTheLengthFraming)
{
    auto& p = avvia(Framing::Length, famLirnu);
    const QByteArray buona = QByteArray(1, char(96)) + "zones";
    p.reply = [&](const QByteArray&) { return std::optional<QByteArray>(buona); };
    p.corruptReplyFrames = 1;
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo).testo(), "zones");
    EXPECT_EQ(p.countControls(ctl::NAK), 1);
}

// A message of an unknown code is answered with a NAK and changes nothing.
TEST_F(EngineRules, UnknownMessageRejected)
{
    auto& p = avvia(Framing::Length, famLirnu);
    attendi([&] { return p.polls >= 1; }, 100000);
    p.sendRaw(PanelSimulator::dataFrame(Framing::Length, QByteArray(1, char(200)) + "??"));
    EXPECT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 1; }, 100000));
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
}

TEST_F(EngineRules, OversizedLengthFramingTextRefused)
{
    auto& p = avvia(Framing::Length, famLirnu);
    QByteArray dati(300, 'x');
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo).testo(), kKO_MATES);
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(90));
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    attendi([] { return false; }, 1000);
    EXPECT_EQ(p.countFrames(true), 0);  // nothing of it reached the line
}

// A reply that comes when no transfer waits for it is not kept: it does not stop the line.
TEST_F(EngineRules, StrayReplyDoesNotBlockTheLine)
{
    auto& p = avvia(Framing::Length, famLirnu);
    attendi([&] { return p.polls >= 1; }, 100000);
    p.sendRaw(PanelSimulator::dataFrame(Framing::Length, QByteArray(1, char(96)) + "stray"));
    attendi([] { return false; }, 500);
    EXPECT_TRUE(Sessione().strStatoComando.isEmpty());
    const int prima = p.polls;
    attendi([&] { return p.polls >= prima + 2; }, 100000);
    EXPECT_GE(p.countFrames(), 2);  // the polls are still answered
    p.reply = [](const QByteArray&) { return std::optional<QByteArray>(QByteArray(1, char(96)) + "fresh"); };
    EXPECT_EQ(Carica_Comando(kCodice, "UP_ZONEGLO", 35, "x", kNodo).testo(), "fresh");
}

// The panel's acknowledgement of the empty frame that replaced a rejected download completes nothing.
TEST_F(EngineRules, AcknowledgedEmptyFrameIsNoSuccess)
{
    auto& p = avvia(Framing::Blocks, famKest);
    p.naksPerFrame = 1000;
    QObject::connect(&p, &PanelSimulator::frameFromPc, &p, [&p](const PanelSimulator::PcFrame& f) {
        if (!f.control && f.data.isEmpty() && p.countFrames(true) >= 16) p.sendRaw(QByteArray(1, ctl::ACK));
    });
    QByteArray dati("keys");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_CHIAVI", dati, 35, "x").testo(), kKO_MATES);
    EXPECT_GE(p.countFrames(true), 16);
}

// A panel that answers a download with a message right behind its ACK did not take it, in whatever pieces the
// port hands the ACK and the message over, also where the family pauses after a download (Dorvo): the engine
// returns that answer, which is the cause it tells. A message that comes once the line was quiet behind the ACK
// is none: the download stands done.
TEST_F(EngineRules, AMessageRightBehindTheAcknowledgementIsTheAnswerInEveryGrouping)
{
    using Writes = PanelSimulator::Writes;
    const QByteArray rifiuto("\x22\x00", 2);
    const struct {
        const char* caso;
        Writes writes;
        quint32 seed;
        bool subito;  // the message right behind the ACK, else 100 ms later
        int famiglia;
    } casi[] = {{"whole", Writes::Whole, 1, true, famLirnu},
                {"bytes", Writes::ByteByByte, 1, true, famLirnu},
                {"groups 4800", Writes::Groups, 4800, true, famLirnu},
                {"groups 7", Writes::Groups, 7, true, famLirnu},
                {"bytes, later", Writes::ByteByByte, 1, false, famLirnu},
                {"groups, later", Writes::Groups, 4800, false, famLirnu},
                {"Dorvo, whole", Writes::Whole, 1, true, famDorvo},
                {"Dorvo, bytes", Writes::ByteByByte, 1, true, famDorvo},
                {"Dorvo, groups, later", Writes::Groups, 4800, false, famDorvo}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto& p = avvia(Framing::Length, c.famiglia);
        p.writes = c.writes;
        p.seed = c.seed;
        const int codice = Cerca_ComandoScarico("DN_ZONEGLO")->codice;
        if (c.subito) {
            p.reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
                if (quint8(req.at(0)) == codice) return rifiuto;
                return std::nullopt;
            };
        } else {
            p.strayAfterAck = rifiuto;
            p.strayDelayMs = 100;
        }
        QByteArray dati = Testo(5);
        const EsitoTrasferimento esito = Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo);
        EXPECT_EQ(esito.tipo(), c.subito ? EsitoTrasferimento::Tipo::Rifiutato : EsitoTrasferimento::Tipo::Fatto);
        EXPECT_EQ(esito.risposta(), c.subito ? rifiuto.mid(1) : QByteArray());
        EXPECT_EQ(esito.testo(), c.subito ? rifiuto.mid(1) : kOK_MATE);
        EXPECT_FALSE(p.requestsOf(codice).isEmpty());
        if (c.subito) {
            EXPECT_EQ(Causa_Trasferimento(), CausaTrasferimento::Risposta);
            EXPECT_EQ(Risposta_Pannello(), rifiuto);
            EXPECT_EQ(Con_Causa("Download failed: Zones").toStdString(),
                      ("Download failed: Zones - " + Leggi_Dizionario(1075).trimmed().arg("22 00")).toStdString());
        }
        sim->stop();
        sim.reset();
    }
}

// The answer right behind the ACK is the reply code alone: the download is still not done, and with no later
// completion it fails at its time limit, in whatever pieces the port hands the ACK and the reply over.
TEST_F(EngineRules, AnEmptyReplyRightBehindTheAcknowledgementIsNoCompletion)
{
    using Writes = PanelSimulator::Writes;
    const struct {
        const char* caso;
        Writes writes;
    } casi[] = {{"whole", Writes::Whole}, {"bytes", Writes::ByteByByte}, {"groups", Writes::Groups}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto& p = avvia(Framing::Length, famLirnu);
        p.writes = c.writes;
        const int codice = Cerca_ComandoScarico("DN_ZONEGLO")->codice;
        p.reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
            if (quint8(req.at(0)) == codice) return QByteArray("\x22", 1);
            return std::nullopt;
        };
        QByteArray dati = Testo(5);
        EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo).testo(), kKO_MATES);
        EXPECT_GE(p.requests.size(), 2) << "posted again while not done";
        EXPECT_NE(Causa_Trasferimento(), CausaTrasferimento::Risposta) << "no answer in place of the completion";
        sim->stop();
        sim.reset();
    }
}

// The quiet behind the panel's ACK that a length-framed download waits for runs inside the family's pause: a
// Dorvo download returns its pause after the ACK, not the quiet and then the pause; a family without a pause
// waits for the quiet alone.
TEST_F(EngineRules, TheQuietBehindTheAcknowledgementRunsInsideThePause)
{
    const struct {
        int famiglia;
        qint64 dopoACK;  // nominal ms from the panel's ACK to the engine's return
    } casi[] = {{famDorvo, 1000}, {famLirnu, kQuieteACKMs}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.famiglia);
        auto& p = avvia(Framing::Length, c.famiglia);
        QByteArray dati = Testo(5);
        EXPECT_TRUE(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo).fatto());
        const qint64 fine = platform::clock::nowMs();
        qint64 ack = -1;
        for (const auto& [quando, scritto] : p.sent)
            if (scritto == QByteArray(1, ctl::ACK)) ack = quando;
        ASSERT_GE(ack, 0);
        EXPECT_GE(fine - ack, c.dopoACK);
        EXPECT_LT(fine - ack, c.dopoACK + kQuieteACKMs / 2);
        sim->stop();
        sim.reset();
    }
}

// A repost carries the node byte again; the next request carries its own parameter, none left from this one.
TEST_F(EngineRules, RepostKeepsTheRequestParameters)
{
    auto& p = avvia(Framing::Length, famDorvo);
    p.ignoreRequests = 1;  // takes the first posting without a word
    QByteArray dati("zone");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", QByteArray(1, char(0x12))).testo(), kOK_MATE);
    ASSERT_EQ(p.requests.size(), 2);
    EXPECT_EQ(p.requests[0], QByteArray("\x61\x12zone"));
    EXPECT_EQ(p.requests[1], p.requests[0]);
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ZONEGLO", dati, 35, "x", kNodo).testo(), kOK_MATE);
    ASSERT_EQ(p.requests.size(), 3);
    EXPECT_EQ(p.requests[2], QByteArray("\x61\x10zone"));
}

// A download that failed leaves nothing for the panel to fetch later.
TEST_F(EngineRules, FailedDownloadLeavesNothingPending)
{
    auto& p = avvia(Framing::Length, famLirnu);
    p.ignoreRequests = 1;
    QObject::connect(&p, &PanelSimulator::frameFromPc, &p, [&p](const PanelSimulator::PcFrame& f) {
        if (!f.data.isEmpty()) p.silent = true;  // no more polls: the repost stays pending
    });
    QByteArray dati("arm");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_ATTIVA_SETTORI", dati, 8, "x").testo(), kKO_MATES);
    ASSERT_EQ(p.requests.size(), 1);
    p.silent = false;
    p.start();
    attendi([&] { return p.polls >= 3; }, 100000);
    EXPECT_EQ(p.requests.size(), 1);  // the panel was never handed the failed command again
    EXPECT_TRUE(Trama().strCodiceInCorso.isEmpty());
}

// An installation database holding only the outputs' time-out a Pasq output block carries.
void Scrivi_TimeOut(const QString& codice, int timeOut)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::CreateIfMissing);
    db.execute("CREATE TABLE IF NOT EXISTS Centrale (Id INTEGER PRIMARY KEY, TimeOut TEXT)");
    db.execute("DELETE FROM Centrale");
    db.execute("INSERT INTO Centrale (TimeOut) VALUES (?)", {QString::number(timeOut)});
}

// A Dorvo outputs download the panel takes only at its second posting, while a Pasq installation is picked in
// the alarm archive: the second posting is the first one again, its byte 8 the panel's own.
TEST_F(EngineRules, ARepostedCommandIsTheSessionsWhateverIsPickedMeanwhile)
{
    constexpr const char* kPasq = "00000077";
    Scrivi_TimeOut(kPasq, 9);
    auto& p = avvia(Framing::Length, famDorvo);
    // The first posting is refused through all its resends; the panel takes the command posted again.
    p.naksPerFrame = 1000;
    int trame = 0;
    QObject::connect(&p, &PanelSimulator::frameFromPc, &p, [&](const PanelSimulator::PcFrame& f) {
        if (f.control || f.data.isEmpty()) return;
        if (++trame == 1) ASSERT_TRUE(Seleziona_Impianto(kPasq, "Pasq", "B", "2"));
        if (trame > kMaxRitrasmissioni + 1) p.naksPerFrame = 0;
    });
    QByteArray dati("ABCDEFGHIJ");
    EXPECT_EQ(Scarica_Comando(kCodice, "DN_USCITEDORVO", dati, 35, "x", kNodo).testo(), kOK_MATE);
    EXPECT_EQ(Selezione().strCodiceImp, kPasq);
    EXPECT_GT(trame, kMaxRitrasmissioni + 1);
    EXPECT_EQ(p.requests, QList<QByteArray>{QByteArray("\x52\x10" "ABCDEFGHIJ")}) << "the second posting, taken";
    EXPECT_EQ(dati, "ABCDEFGHIJ");
}

// Every command of the list, with an installation of every other family or model selected: what reaches the
// panel is built by the rules of the installation in session (its parameters, its Pasq time-out byte).
TEST_F(EngineRules, EveryCommandIsBuiltForTheInstallationInSessionWhateverIsSelected)
{
    struct Caso {
        int famiglia;
        const char* modello;
        const char* codice;
    };
    const Caso casi[] = {{famKest, "Kest", "00000101"},   {famDorvo, "Dorvmini", "00000102"},
                         {famLirnu, "Lirni", "00000103"}, {famLirnu, "Tuvio", "00000104"},
                         {famPask, "Pask", "00000105"},   {famPasq, "Pasq", "00000106"}};
    for (const Caso& c : casi) Scrivi_TimeOut(c.codice, 100 + c.famiglia);
    const QByteArray p1("\x11"), p2("\x22"), dati("ABCDEFGHIJ");
    int n = 0;
    const VoceComando* voci = Voci_Comandi(&n);
    for (const Caso& sessione : casi) {
        apriPorta();
        auto& p = pannello(sessione.famiglia == famKest ? Framing::Blocks : Framing::Length);
        p.pollIntervalMs = 300;
        ImpiantoScelto impianto;
        impianto.strCodiceImp = sessione.codice;
        impianto.strTipoCentrale = sessione.modello;
        impianto.intFamiglia = sessione.famiglia;
        Sessione_Scrittura().booInLinea = true;
        Imposta_ImpiantoConn(impianto);
        Sessione_Scrittura().intTipoTrama = sessione.famiglia == famKest ? tramaBlocchi : tramaLunghezza;
        p.start();
        for (const Caso& scelta : casi) {
            if (&scelta == &sessione) continue;
            Selezione().strCodiceImp = scelta.codice;
            Selezione().strTipoCentrale = scelta.modello;
            Selezione().intFamiglia = scelta.famiglia;
            for (int i = 0; i < n; ++i) {
                const VoceComando& v = voci[i];
                SCOPED_TRACE(std::string(v.nome) + " in session with " + sessione.modello + ", " + scelta.modello +
                             " selected");
                const bool senzaFili = sessione.famiglia == famPask || sessione.famiglia == famPasq;
                const bool conP1 = v.parametri == ParametriComando::P1 || v.parametri == ParametriComando::P1P2 ||
                                   (v.parametri == ParametriComando::P1_SoloPask && senzaFili) ||
                                   (v.parametri == ParametriComando::P1_SoloTuvio && QLatin1String(sessione.modello) == "Tuvio");
                QByteArray dato = dati;
                if (QLatin1String(v.nome) == "DN_USCITEDORVO" && sessione.famiglia == famPasq) dato[7] = char(100 + famPasq);
                const QByteArray atteso = QByteArray(1, char(v.codice)) + (conP1 ? p1 : QByteArray()) +
                                          (v.parametri == ParametriComando::P1P2 ? p2 : QByteArray()) +
                                          (v.conDati ? dato : QByteArray());
                // Only what the panel was handed counts here: the one-second limit ends every transfer early.
                const auto prima = p.requests.size();
                QByteArray inviati = dati;
                if (v.tipo == TipoComando::Carico)
                    (void)Carica_Comando(sessione.codice, v.nome, 1, "x", p1, p2);
                else
                    (void)Scarica_Comando(sessione.codice, v.nome, inviati, 1, "x", p1, p2);
                ASSERT_GT(p.requests.size(), prima);
                EXPECT_EQ(p.requests.last().toHex(' '), atteso.toHex(' '));
            }
        }
        sim->stop();
        sim.reset();
    }
}

}  // namespace
}  // namespace linktest
