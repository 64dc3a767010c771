// The frame layer on the real port: what the PC writes in answer to the panel's bytes, and when.
#include "LinkFixture.h"

#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Smistamento.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"

using testsupport::PanelSimulator;
using Framing = PanelSimulator::Framing;

namespace linktest {
namespace {

// On the in-process line: the delays of the answers are exact on the virtual clock, and a wait for nothing
// more to come costs no real time.
class FrameLayer : public LinkTest {
protected:
    FrameLayer() { lineaInterna = true; }
    void SetUp() override
    {
        LinkTest::SetUp();
        apriPorta();
    }
    // Writes the panel's bytes in the given chunks, waits for as many bytes as the answer `atteso` has (or a
    // while, when none is due), and a little more for anything extra; returns what the PC wrote.
    QByteArray scambia(const QList<QByteArray>& pezzi, const QByteArray& atteso)
    {
        interna->clear();
        for (const QByteArray& p : pezzi) {
            interna->write(p);
            attendi([] { return false; }, 20);
        }
        if (atteso.isEmpty())
            attendi([] { return false; }, 600);
        else
            interna->waitForBytes(atteso.size(), 100000);
        attendi([] { return false; }, 400);
        return interna->readAll();
    }
    QByteArray scambia(const QByteArray& tutto, const QByteArray& atteso)
    {
        return scambia(QList<QByteArray>{tutto}, atteso);
    }
};

TEST_F(FrameLayer, BlockPollAnsweredWithTheEmptyFrameAfter200ms)
{
    const QByteArray poll = PanelSimulator::pollFrame(Framing::Blocks);
    interna->clear();
    interna->write(poll.left(4));
    attendi([] { return false; }, 100);
    EXPECT_EQ(interna->bytesAvailable(), 0);
    const qint64 t0 = platform::clock::nowMs();
    interna->write(poll.mid(4));
    ASSERT_TRUE(interna->waitForBytes(4, 100000));
    EXPECT_GE(trascorsi(t0), 200);
    attendi([] { return false; }, 500);
    EXPECT_EQ(interna->readAll(), B({1, '1', 3, '0'}));  // examined once
}

TEST_F(FrameLayer, PollAnsweredWithThePendingTextInBothFramings)
{
    Trama().strComandoTx = "hello";
    const QByteArray hello = PanelSimulator::pcFrame(Framing::Blocks, 1, "hello", true);
    EXPECT_EQ(scambia(QByteArray("xy") + PanelSimulator::pollFrame(Framing::Blocks), hello), hello);  // noise first
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    Trama().strComandoTx = QByteArray(255, 'z');
    const QByteArray atteso = PanelSimulator::pcFrame(Framing::Length, 1, QByteArray(255, 'z'), true);
    EXPECT_EQ(atteso.size(), 260);
    EXPECT_EQ(scambia(PanelSimulator::pollFrame(Framing::Length), atteso), atteso);
}

// An upload posted while the answer to a poll waits out its 200 ms: the answer still leaves, and the upload
// goes at the next poll (the upload's emptying of the held frame once left the poll unanswered).
TEST_F(FrameLayer, UploadPostedWhileAPollIsBeingAnsweredGoesAtTheNextPoll)
{
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    interna->clear();
    Ricevi_Dati(PanelSimulator::pollFrame(Framing::Length));
    ASSERT_TRUE(Trama_InUscita());
    ASSERT_TRUE(Prepara_UP_CONFIG(Sessione().impianto));
    const QByteArray richiesta = Trama().strComandoTx;
    const QByteArray vuota = PanelSimulator::pcFrame(Framing::Length, 1, {}, true);
    ASSERT_TRUE(interna->waitForBytes(vuota.size(), 100000));
    attendi([] { return false; }, 400);
    EXPECT_EQ(interna->readAll(), vuota);
    const QByteArray atteso = PanelSimulator::pcFrame(Framing::Length, 1, richiesta, true);
    EXPECT_EQ(scambia(PanelSimulator::pollFrame(Framing::Length), atteso), atteso);
}

TEST_F(FrameLayer, WrongCheckCharacterAnsweredWithOneNakAfter300ms)
{
    QByteArray frame = PanelSimulator::dataFrame(Framing::Blocks, "abc");
    frame.back() = '7';
    interna->clear();
    const qint64 t0 = platform::clock::nowMs();
    interna->write(frame);
    ASSERT_TRUE(interna->waitForBytes(1, 100000));
    EXPECT_GE(trascorsi(t0), 300);
    attendi([] { return false; }, 500);
    EXPECT_EQ(interna->readAll(), B({ctl::NAK}));
    // The same in the length framing, where a good data frame is not acknowledged by the frame layer.
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    QByteArray lungo = PanelSimulator::dataFrame(Framing::Length, "abc");
    lungo.back() = '7';
    EXPECT_EQ(scambia(lungo, B({ctl::NAK})), B({ctl::NAK}));
}

TEST_F(FrameLayer, MalformedFramesDroppedSilentlyAndTheNextOneTaken)
{
    const QByteArray poll = PanelSimulator::pollFrame(Framing::Blocks);
    // Block framing: ETX at position 33, or a 33-byte frame with its ETX at 32.
    QByteArray lungo(1, ctl::SOH);
    lungo += "D1" + QByteArray(29, 'a');
    lungo += ctl::ETX;
    lungo += '0';
    QByteArray lungo32(1, ctl::SOH);
    lungo32 += "D1" + QByteArray(28, 'a');
    lungo32 += ctl::ETX;
    lungo32 += '0';
    ASSERT_EQ(lungo32.size(), 33);
    EXPECT_EQ(scambia(lungo, QByteArray()), QByteArray());
    EXPECT_EQ(scambia(lungo32, QByteArray()), QByteArray());
    EXPECT_EQ(scambia(poll, B({1, '1', 3, '0'})), B({1, '1', 3, '0'}));

    // Length framing: the byte at N + 5 neither ETX nor ETB.
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    QByteArray fine = PanelSimulator::dataFrame(Framing::Length, "abc");
    fine[fine.size() - 2] = 'X';
    EXPECT_EQ(scambia(fine, QByteArray()), QByteArray());
    EXPECT_EQ(scambia(PanelSimulator::pollFrame(Framing::Length), B({1, '1', 0, 3, '0'})), B({1, '1', 0, 3, '0'}));
}

TEST_F(FrameLayer, PollsThatCarryDataOrAreMalformedGetANak)
{
    QByteArray bloccoDati = PanelSimulator::pollFrame(Framing::Blocks);
    bloccoDati.insert(3, 'q');
    bloccoDati.back() = PanelSimulator::check("q");
    EXPECT_EQ(scambia(bloccoDati, B({ctl::NAK})), B({ctl::NAK}));
    QByteArray bloccoContatore = PanelSimulator::pollFrame(Framing::Blocks);
    bloccoContatore[2] = '2';
    EXPECT_EQ(scambia(bloccoContatore, B({ctl::NAK})), B({ctl::NAK}));
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    // Accepted with a wrong counter (it ended with ETX), refused when it carries data.
    QByteArray lungoContatore = PanelSimulator::pollFrame(Framing::Length);
    lungoContatore[2] = '2';
    EXPECT_EQ(scambia(lungoContatore, B({1, '1', 0, 3, '0'})), B({1, '1', 0, 3, '0'}));
    QByteArray lungoDati = B({1, 7, '1', 1, 'q', 3, PanelSimulator::check("q")});
    EXPECT_EQ(scambia(lungoDati, B({ctl::NAK})), B({ctl::NAK}));
}

// The panel's bytes may reach the port in any chunks: every split gives the same answer.
TEST_F(FrameLayer, EverySplitOfAFrameGivesTheSameAnswer)
{
    struct Caso {
        int trama;
        QByteArray ingresso;
        QByteArray risposta;
    };
    const QByteArray datiBlocco = PanelSimulator::dataFrame(Framing::Blocks, QByteArray(1, char(99)) + "xyz");
    const QByteArray datiLungo = PanelSimulator::dataFrame(Framing::Length, QByteArray(1, char(99)) + "xy\x01\x03z");
    const Caso casi[] = {
        {tramaBlocchi, PanelSimulator::pollFrame(Framing::Blocks), B({1, '1', 3, '0'})},
        {tramaBlocchi, datiBlocco, B({ctl::ACK, ctl::NAK})},  // taken, then its unknown code rejected
        {tramaLunghezza, PanelSimulator::pollFrame(Framing::Length), B({1, '1', 0, 3, '0'})},
        {tramaLunghezza, datiLungo, B({ctl::NAK})},  // unknown code
    };
    for (const Caso& c : casi) {
        for (int k = 1; k < c.ingresso.size(); ++k) {
            SCOPED_TRACE(k);
            Sessione_Scrittura().intTipoTrama = qint16(c.trama);
            interna->clear();
            Ricevi_Dati(c.ingresso.left(k));  // the chunks exactly as split here
            Ricevi_Dati(c.ingresso.mid(k));
            interna->waitForBytes(c.risposta.size(), 100000);
            attendi([] { return false; }, 400);
            EXPECT_EQ(interna->readAll(), c.risposta);
        }
    }
}

// A frame ended by ETB is whole only once the line is quiet behind its check character (a data byte 23 has the
// rest of its frame behind it), yet its ACK leaves 200 ms after that character as ever: the panel's middle
// frames cost no more time.
TEST_F(FrameLayer, AMiddleFrameIsAcknowledged200msAfterItsCheckCharacter)
{
    interna->clear();
    const qint64 t0 = platform::clock::nowMs();
    interna->write(PanelSimulator::dataFrame(Framing::Blocks, "abc", false));
    ASSERT_TRUE(interna->waitForBytes(1, 100000));
    EXPECT_GE(trascorsi(t0), kRitardoACKMs);
    EXPECT_LT(trascorsi(t0), kRitardoACKMs + kQuieteBloccoMs / 2) << "the quiet wait is part of the 200 ms";
    attendi([] { return false; }, 500);
    EXPECT_EQ(interna->readAll(), B({ctl::ACK}));
    EXPECT_EQ(Trama().strMessaggioRx, "abc");
}

// The panel pauses inside a frame behind a data byte 23 whose next byte reads as the check of the bytes before
// it, longer than the quiet that ends a middle frame would be were it alone: what comes before that frame's ACK
// goes continues it, and the frame is taken whole at its ETX.
TEST_F(FrameLayer, APauseInsideAFrameBeforeItsMiddleFrameAckKeepsTheFrameWhole)
{
    const QByteArray dati = QByteArray("a\x17") + PanelSimulator::check("a") + "bc";
    const QByteArray trama = PanelSimulator::dataFrame(Framing::Blocks, dati);
    const int prima = int(trama.indexOf('\x17')) + 2;  // up to the byte that reads as a check character
    interna->clear();
    interna->write(trama.left(prima));
    attendi([] { return false; }, kRitardoACKMs - 50);
    EXPECT_EQ(interna->readAll(), QByteArray()) << "no ACK before the pause ends";
    interna->write(trama.mid(prima));
    attendi([] { return false; }, 1000);
    // Taken whole: its ACK, then the refusal of its unknown code.
    EXPECT_EQ(interna->readAll(), B({ctl::ACK, ctl::NAK}));
}

// Two frames back to back in one chunk, and a control byte in front of a frame, are all taken.
TEST_F(FrameLayer, BytesAreAStreamWhateverTheChunks)
{
    const QByteArray poll = PanelSimulator::pollFrame(Framing::Blocks);
    EXPECT_EQ(scambia(QByteArray(1, ctl::ACK) + poll, B({1, '1', 3, '0'})), B({1, '1', 3, '0'}));
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    const QByteArray pollL = PanelSimulator::pollFrame(Framing::Length);
    EXPECT_EQ(scambia(QByteArray(1, ctl::ACK) + pollL, B({1, '1', 0, 3, '0'})), B({1, '1', 0, 3, '0'}));
}

// A stray SOH cannot swallow the frames after it once the line has been silent.
TEST_F(FrameLayer, SilenceDropsAPartialFrame)
{
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    EXPECT_EQ(scambia(B({1, 'D', '1', 200}), QByteArray()), QByteArray());  // waits for 206 bytes
    attendi([] { return false; }, kSilenzioTramaMs + 30000);  // also a quarter second of real time
    EXPECT_EQ(scambia(PanelSimulator::pollFrame(Framing::Length), B({1, '1', 0, 3, '0'})), B({1, '1', 0, 3, '0'}));
}

TEST(Dispatch, MessagesByCodeAndFraming)
{
    using A = AzioneMessaggio;
    const auto m = [](int code, int length) { return QByteArray(1, char(code)) + QByteArray(length - 1, 'x'); };
    EXPECT_EQ(Classifica_MessaggioBlocchi({}), A::Vuoto);
    EXPECT_EQ(Classifica_MessaggioLunghezza({}), A::Vuoto);
    for (int c : {16, 17, 18, 19, 20, 22, 24, 25, 26, 30, 31}) EXPECT_EQ(Classifica_MessaggioBlocchi(m(c, 4)), A::ChiamataAllarme) << c;
    const int lunghezze[][2] = {{32, 81}, {33, 41}, {34, 115}, {35, 145}, {36, 41}, {37, 63}, {38, 99}, {39, 43}};
    for (const auto& l : lunghezze) {
        EXPECT_EQ(Classifica_MessaggioBlocchi(m(l[0], l[1])), A::Risposta) << l[0];
        EXPECT_EQ(Classifica_MessaggioBlocchi(m(l[0], l[1] - 1)), A::RispostaErrata) << l[0];
        EXPECT_EQ(Classifica_MessaggioBlocchi(m(l[0], l[1] + 1)), A::RispostaErrata) << l[0];
    }
    EXPECT_EQ(Classifica_MessaggioBlocchi(m(47, 20)), A::Identificazione);
    EXPECT_EQ(Classifica_MessaggioBlocchi(m(9, 2)), A::CommutaLirnu);
    EXPECT_EQ(Classifica_MessaggioBlocchi(m(138, 3)), A::Rifiuta);

    EXPECT_EQ(Classifica_MessaggioLunghezza(m(18, 5)), A::ChiamataAllarme);
    EXPECT_EQ(Classifica_MessaggioLunghezza(m(26, 3)), A::MessaggioPannello);
    EXPECT_EQ(Classifica_MessaggioLunghezza(m(138, 3)), A::ChiamataProgrammazione);
    EXPECT_EQ(Classifica_MessaggioLunghezza(m(111, 5)), A::CodiceBCD);
    // Every upload code but 32 is a reply, whatever its length.
    int n = 0;
    const VoceComando* voci = Voci_Comandi(&n);
    for (int i = 0; i < n; ++i) {
        if (voci[i].tipo != TipoComando::Carico) continue;
        EXPECT_EQ(Classifica_MessaggioLunghezza(m(voci[i].codice, 7)),
                  voci[i].codice == 32 ? A::Rifiuta : A::Risposta) << voci[i].nome;
    }
    for (int c : {66, 69, 82, 84, 85, 90, 93, 97, 145, 151}) EXPECT_EQ(Classifica_MessaggioLunghezza(m(c, 4)), A::Ignora) << c;
    for (int c : {9, 16, 17, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 47, 200})
        EXPECT_EQ(Classifica_MessaggioLunghezza(m(c, 4)), A::Rifiuta) << c;
}

}  // namespace
}  // namespace linktest
