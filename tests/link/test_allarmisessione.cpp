// A panel that sends a further alarm record before it hangs up, in every family's framing: whenever the record
// comes (the first alarm window up, the first call's wait before the window, a Kest status upload, the first
// record still being decoded), it is stored in its turn with its installation, and the one alarm window names
// it and counts the alarms to handle.
#include "AllarmiFixture.h"

#include "alarms/BIG_AL.h"
#include "alarms/FrmAllarmi.h"
#include "alarms/ReazioneAllarmi.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/MessaggiPannello.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using testsupport::Identificazione;
using testsupport::PanelSimulator;
using testsupport::RecordDorvo;
using Framing = PanelSimulator::Framing;

namespace linktest {
namespace insessione {

constexpr const char* kImpianto = "00000042";
constexpr qint64 kAttesa = 60000;  // nominal: a call, with what the panel repeats, is handled well within it

// How many times the panel wrote `trama` as one piece.
int volteScritta(const PanelSimulator& p, const QByteArray& trama)
{
    int n = 0;
    for (const auto& [quando, byte] : p.sent) n += byte == trama;
    return n;
}

QByteArray RecordPask(int evento)
{
    QByteArray r(14, '\0');
    r[0] = char(evento);
    return B({18}) + r;
}

// Each family's two alarm messages: records that read as alarms 18 and 19, both set to need handling.
struct Famiglia {
    const char* nome;
    const char* identificazione;  // the family code of the identification
    const char* modello;
    const char* tipo;             // the family the archive stores
    Framing trama;
    QByteArray primo, secondo;
    QList<int> codici;            // what the archive stores of the two, in order
    // Queued right behind the first, the second comes while the Kest status is uploaded, while the first is
    // decoded (Lirnu, Tuvio, Dorvo: the frame layer drops it unacknowledged and the panel sends it again), or
    // during the wait before the window rises (Pask, Pasq).
    bool ripetuto;
};
const std::vector<Famiglia>& Famiglie()
{
    static const std::vector<Famiglia> f{
        {"Kest", "51", "Kest", "Kest", Framing::Blocks, "\x12xx", "\x13xx", {18, 19}, false},
        {"Lirnu", "52", "Lirne", "Lirnu", Framing::Length, B({18, 1, 0}), B({18, 2, 0}), {18, 19}, true},
        {"Tuvio", "52", "Tuvio", "Lirnu", Framing::Length, B({18, 1, 0, 0}), B({18, 2, 0, 0}), {18, 19}, true},
        {"Dorvo", "53", "Dorvmini", "Dorvo", Framing::Length, B({18}) + RecordDorvo(21, 0), B({18}) + RecordDorvo(0, 1),
         {18, 19}, true},
        {"Pask", "54", "Pask", "Pask", Framing::Length, RecordPask(21), RecordPask(0), {21, 0}, false},
        {"Pasq", "55", "Pasq", "Pasq", Framing::Length, RecordPask(21), RecordPask(0), {21, 0}, false},
    };
    return f;
}

class AllarmiInSessione : public ChiamateTest {
protected:
    // The panel of family `f` with its identification and first alarm queued; a Kest panel answers its status.
    PanelSimulator& panel(const Famiglia& f, bool modem)
    {
        impianto(kImpianto, 7, true, f.modello);
        descrizione(18, 100, true);
        descrizione(19, 101, true);
        apriPorta(modem);
        if (modem) ::Setup().strModemHangUp = "+++";
        auto& p = pannello(Framing::Blocks);
        p.modem = modem;
        p.pollIntervalMs = 300;
        p.ownAckTimeoutMs = 3000;
        p.repeatUnacknowledged = true;
        p.reply = [](const QByteArray& r) -> std::optional<QByteArray> {
            if (r != B({38})) return std::nullopt;
            return B({38}) + QByteArray(98, '0');
        };
        p.queueMessage(Identificazione(kImpianto, f.identificazione), Framing::Blocks);
        p.queueMessage(f.primo, f.trama);
        return p;
    }
    static QStringList Righe() { return BIG_AL::Aperta() ? BIG_AL::Aperta()->PMessaggi->text().split('\n') : QStringList(); }
    static QString Conto(int n) { return Leggi_Dizionario(263).trimmed() + ' ' + QString::number(n); }
    static int Finestre()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<BIG_AL*>(w) && w->isVisible();
        return n;
    }
    // The archive's rows, oldest first, as "code installation family".
    QStringList Righe_Archivio() const
    {
        QStringList r;
        for (const RigaAllarme& a : allarmi()) r << QStringLiteral("%1 %2 %3").arg(a.allarme).arg(a.codice, a.tipo);
        return r;
    }
    static QStringList Attese(const Famiglia& f)
    {
        QStringList r;
        for (int codice : f.codici) r << QStringLiteral("%1 %2 %3").arg(codice).arg(kImpianto, f.tipo);
        return r;
    }
    std::string Stato() const
    {
        return (Righe_Archivio().join(", ") + " | " + Righe().join("/") + " | " + Nome_FinestraAttiva() + " | " +
                LogErrori())
            .toStdString();
    }
    // Once the panel wrote `trama` and the line falls quiet behind it, the program's loop stalls 1.5 s, so that
    // the frame's ACK goes late; `alFermo` runs first. `guarda` runs on the virtual clock, inside the program's
    // waits too.
    void Stalla_DopoTrama(QTimer& guarda, const PanelSimulator& p, const QByteArray& trama, bool& fermo,
                          std::function<void()> alFermo = {})
    {
        Stalla(
            guarda, fermo,
            [&p, trama] { return !p.sent.isEmpty() && p.sent.last().second == trama && Linea().attivo(TimerLinea::Quiete); },
            1500, std::move(alFermo));
    }
    // Once `quando` holds, the program's loop stalls `ms`; `alFermo` runs first.
    void Stalla(QTimer& guarda, bool& fermo, std::function<bool()> quando, qint64 ms, std::function<void()> alFermo = {})
    {
        QObject::connect(&guarda, &QTimer::timeout, [&, quando, ms, alFermo] {
            if (fermo || !quando()) return;
            fermo = true;
            if (alFermo) alFermo();
            interna->blocca(ms);
        });
        platform::clock::start(guarda, 1);
    }
};

// The second record of a modem call, sent after the first window rose or queued right behind the first.
struct Caso {
    size_t famiglia;
    bool dopoLaFinestra;
};
class SecondoRecord : public AllarmiInSessione, public ::testing::WithParamInterface<Caso> {};

TEST_P(SecondoRecord, IsStoredInItsTurnAndTheOneWindowNamesItAndCounts)
{
    const Famiglia& f = Famiglie()[GetParam().famiglia];
    const bool dopo = GetParam().dopoLaFinestra;
    auto& p = panel(f, true);
    if (!dopo) p.queueMessage(f.secondo, f.trama);
    p.incomingCall(2);
    if (dopo) {
        ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << Stato();
        ASSERT_EQ(Righe().value(1), Leggi_Dizionario(100).trimmed().toUpper());
        p.queueMessage(f.secondo, f.trama);
    }
    ASSERT_TRUE(attendi([&] { return Righe().contains(Conto(2)) && allarmi().size() == 2; }, kAttesa)) << Stato();
    EXPECT_EQ(Righe_Archivio(), Attese(f)) << "in the order they came, each with its installation";
    const QStringList righe = Righe();
    EXPECT_TRUE(righe.value(0).startsWith(kImpianto)) << Stato();
    EXPECT_EQ(righe.value(1), Leggi_Dizionario(101).trimmed().toUpper()) << "the latest alarm";
    EXPECT_EQ(righe.last(), Conto(2));
    EXPECT_EQ(Finestre(), 1);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(Chiamata().booAllarmeAperto);
    EXPECT_TRUE(Linea().attivo(TimerLinea::SgAll)) << "the session still ends 60 s after";
    // Each message has its Kest status uploaded before its alarms, none refused for the other's.
    if (QLatin1String(f.nome) == "Kest") {
        EXPECT_EQ(p.requests.count(B({38})), 2);
    }
    EXPECT_EQ(LogErrori(), "");
    if (!dopo && f.ripetuto) {
        const QByteArray trama = PanelSimulator::messageFrames(f.trama, f.secondo, 255).value(0);
        EXPECT_EQ(volteScritta(p, trama), 2) << "dropped while the first was decoded, then taken";
    }
}

std::vector<Caso> Casi()
{
    std::vector<Caso> c;
    for (size_t i = 0; i < Famiglie().size(); ++i)
        for (bool dopo : {true, false}) c.push_back({i, dopo});
    return c;
}
INSTANTIATE_TEST_SUITE_P(Famiglie, SecondoRecord, ::testing::ValuesIn(Casi()), [](const auto& info) {
    return std::string(Famiglie()[info.param.famiglia].nome) + (info.param.dopoLaFinestra ? "AfterTheWindow" : "Queued");
});

// A second record that needs no handling, on the direct line: while the first Kest call uploads its status,
// or while the first Pask call waits before its window rises. The first alarm keeps its installation and family
// in the archive, and its window names them.
class SenzaGestione : public AllarmiInSessione, public ::testing::WithParamInterface<size_t> {};

TEST_P(SenzaGestione, ASecondRecordTakesNothingFromTheFirst)
{
    const Famiglia& f = Famiglie()[GetParam()];
    auto& p = panel(f, false);
    descrizione(19, 101, false);
    p.queueMessage(f.secondo, f.trama);
    p.start();
    ASSERT_TRUE(attendi([&] { return BIG_AL::Aperta() && allarmi().size() == 2; }, kAttesa)) << Stato();
    EXPECT_EQ(Righe_Archivio(), Attese(f));
    const QStringList righe = Righe();
    EXPECT_EQ(righe.value(0), QString(kImpianto) + " Cliente 7") << Stato();
    EXPECT_EQ(righe.value(1), Leggi_Dizionario(100).trimmed().toUpper());
    EXPECT_FALSE(righe.last().startsWith(Leggi_Dizionario(263).trimmed())) << "one alarm to handle: no count";
    EXPECT_EQ(Finestre(), 1);
}
INSTANTIATE_TEST_SUITE_P(Famiglie, SenzaGestione, ::testing::Values(size_t(0), size_t(4)),
                         [](const auto& info) { return std::string(Famiglie()[info.param].nome); });

// The acknowledgement is for every alarm the window counts: the session is no longer ended by itself, and a
// later record raises the window afresh, for itself alone. A record that comes while the operator works in
// the archive brings the window to the front, active, as the first did.
TEST_F(AllarmiInSessione, TheAcknowledgementIsForAllTheWindowCounts)
{
    const Famiglia& f = Famiglie()[0];
    auto& p = panel(f, true);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << Stato();
    QWidget* archivio = Finestra_Attiva();
    ASSERT_TRUE(archivio);
    archivio->activateWindow();
    ASSERT_TRUE(attendi([archivio] { return QApplication::activeWindow() == archivio; }, 1000));
    p.queueMessage(f.secondo, f.trama);
    ASSERT_TRUE(attendi([] { return Righe().contains(Conto(2)); }, kAttesa)) << Stato();
    EXPECT_TRUE(attendi([] { return QApplication::activeWindow() == BIG_AL::Aperta(); }, 1000));
    EXPECT_TRUE(BIG_AL::Aperta()->Command1->hasFocus());

    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    EXPECT_FALSE(Chiamata().booAllarmeAperto);
    EXPECT_FALSE(Linea().attivo(TimerLinea::SgAll));
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() == nullptr; }, 1000));
    p.queueMessage(f.primo, f.trama);
    ASSERT_TRUE(attendi([this] { return BIG_AL::Aperta() && allarmi().size() == 3; }, kAttesa)) << Stato();
    EXPECT_EQ(Righe().value(1), Leggi_Dizionario(100).trimmed().toUpper());
    EXPECT_FALSE(Righe().contains(Conto(1)));
    EXPECT_FALSE(Righe().contains(Conto(3)));
    EXPECT_TRUE(Linea().attivo(TimerLinea::SgAll));
}

// The archive already on screen and no alarm window up (the first acknowledged): a new alarm that needs
// handling refills the list, so that it shows the alarm the window names.
TEST_F(AllarmiInSessione, TheArchiveOnScreenListsTheAlarmTheNewWindowNames)
{
    const Famiglia& f = Famiglie()[0];
    auto& p = panel(f, true);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << Stato();
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    ASSERT_TRUE(archivio);
    const auto descrizioni = [archivio] {
        QStringList d;
        for (int r = 0; r < archivio->GridAll->Modello()->rowCount(); ++r) d << archivio->GridAll->Modello()->Testo(r, 4);
        return d;
    };
    ASSERT_EQ(descrizioni(), QStringList{Leggi_Dizionario(100).trimmed().toUpper()});
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() == nullptr; }, 1000));
    p.queueMessage(f.secondo, f.trama);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << Stato();
    EXPECT_EQ(Righe().value(1), Leggi_Dizionario(101).trimmed().toUpper());
    ASSERT_EQ(Finestra_Attiva(), archivio) << "the archive stayed on screen";
    EXPECT_EQ(descrizioni().size(), 2);
    EXPECT_TRUE(descrizioni().contains(Leggi_Dizionario(101).trimmed().toUpper())) << descrizioni().join('|').toStdString();
}

// A Tuvio zone alarm and a Pasq device alarm of a modem call: the alarm window names the zone or the device
// as the archive's information column does, as the other families' alarms are named.
class DettaglioAllarme : public AllarmiInSessione, public ::testing::WithParamInterface<size_t> {};

TEST_P(DettaglioAllarme, TheAlarmWindowAndTheArchiveNameTheZoneOrDevice)
{
    QByteArray pasq(14, '\0');
    pasq[0] = char(21);  // instant zone, phase 1, of input AUX1 of expansion MM number 5
    pasq[1] = char(1);
    pasq[8] = char(2);
    pasq[9] = char(4);
    pasq[10] = char(1);
    const bool tuvio = GetParam() == 2;
    Famiglia f = Famiglie()[GetParam()];
    f.primo = tuvio ? B({18, 0x01, 0x13, 0x00}) : B({18}) + pasq;  // Tuvio: a burglary on zone 3 of unit 1
    const QString dettaglio = tuvio ? QStringLiteral("UR1-03") : QStringLiteral("MM-05  AUX1 ") + Leggi_Dizionario(124).trimmed();
    descrizione(21, 100, true);
    auto& p = panel(f, true);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([&] { return BIG_AL::Aperta() && allarmi().size() == 1; }, kAttesa)) << Stato();
    EXPECT_EQ(Righe().value(2), dettaglio) << Stato();
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    ASSERT_TRUE(archivio);
    EXPECT_EQ(archivio->GridAll->Modello()->Testo(0, 5).trimmed(), dettaglio);
}
INSTANTIATE_TEST_SUITE_P(Famiglie, DettaglioAllarme, ::testing::Values(size_t(2), size_t(5)),
                         [](const auto& info) { return std::string(Famiglie()[info.param].nome); });

// The registry cannot be read when the alarm message arrives (it is away from the identification's ACK to the
// PC's first NAK): the message is refused as one the archive cannot store, and the panel, not told to end its
// call, sends it again; the repeat finds the registry and is stored once.
class RegistroIlleggibile : public AllarmiInSessione, public ::testing::WithParamInterface<size_t> {};

TEST_P(RegistroIlleggibile, TheMessageIsRefusedAndItsRepeatStored)
{
    const Famiglia& f = Famiglie()[GetParam()];
    auto& p = panel(f, false);
    const QString registro = Percorso_Dati(kDbAnagraf), altrove = registro + ".via";
    bool via = false;
    QTimer guarda;  // on the virtual clock: it runs inside the program's waits too
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (!via && p.sentMessages.size() == 1) via = QFile::rename(registro, altrove);
        if (via && p.countControls(ctl::NAK) > 0 && QFile::exists(altrove)) QFile::rename(altrove, registro);
    });
    platform::clock::start(guarda, 1);
    p.start();
    ASSERT_TRUE(attendi([&] { return BIG_AL::Aperta() && allarmi().size() == 1; }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_TRUE(via);
    EXPECT_EQ(Righe_Archivio(), Attese(f).mid(0, 1));
    EXPECT_EQ(p.sentMessages.size(), 2) << "the alarm was acknowledged once, its repeat";
    EXPECT_FALSE(p.requests.contains(B({127}))) << "the panel was not told to end its call";
    EXPECT_TRUE(LogErrori().contains(QStringLiteral("An alarm of installation %1 was not stored").arg(kImpianto)))
        << Stato();
    EXPECT_TRUE(Sessione().booInLinea);
}
INSTANTIATE_TEST_SUITE_P(Famiglie, RegistroIlleggibile, ::testing::Range(size_t(0), Famiglie().size()),
                         [](const auto& info) { return std::string(Famiglie()[info.param].nome); });

// The ACK of an alarm message comes later than the panel's patience (a slow store delays it so; on the virtual
// clock the store takes no time, and the panel waits 100 ms for the PC's 200): the panel sends the frame again
// while its ACK is still to be written. The one ACK answers both and the alarm is stored once.
class AckTardivo : public AllarmiInSessione, public ::testing::WithParamInterface<size_t> {
protected:
    void ripetutoPrimaDellACK(const Famiglia& f)
    {
        auto& p = panel(f, false);
        p.ownAckTimeoutMs = 100;
        p.pollIntervalMs = 20;
        p.start();
        ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
        const QByteArray trama = PanelSimulator::messageFrames(f.trama, f.primo, 255).value(0);
        EXPECT_GE(volteScritta(p, trama), 2) << "the panel sent the frame again before its ACK";
        EXPECT_EQ(allarmi().size(), PanelSimulator::messageFrames(f.trama, f.primo, 255).size() > 1 ? 12 : 1);
        EXPECT_EQ(Righe_Archivio().value(0), Attese(f).value(0));
    }
};

TEST_P(AckTardivo, AFrameSentAgainBeforeItsAckIsStoredOnce) { ripetutoPrimaDellACK(Famiglie()[GetParam()]); }

// The program's loop stalls past the panel's patience as the message is stored: the overdue ACK goes before
// the frame the panel sent again meanwhile is read. That frame, the last taken and nothing else between, is
// answered with an ACK and not taken again.
TEST_P(AckTardivo, AFrameSentAgainAfterItsLateAckIsStoredOnce)
{
    const Famiglia& f = Famiglie()[GetParam()];
    auto& p = panel(f, false);
    p.ownAckTimeoutMs = 1000;
    const QByteArray trama = PanelSimulator::messageFrames(f.trama, f.primo, 255).value(0);
    // Nothing can be stored before the panel wrote the message's first frame: the archive is read from then on.
    const auto primaScritta = [&] {
        return std::any_of(p.sent.cbegin(), p.sent.cend(), [&](const auto& s) { return s.second.contains(trama); });
    };
    bool fermo = false;
    QTimer guarda;  // on the virtual clock: it runs inside the program's waits too
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (fermo || !primaScritta() || allarmi().isEmpty()) return;
        fermo = true;
        interna->blocca(2500);
    });
    platform::clock::start(guarda, 1);
    p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_GE(volteScritta(p, trama), 2) << "the panel sent the frame again";
    EXPECT_EQ(Righe_Archivio(), Attese(f).mid(0, 1));
}

// A length-framing message of two frames comes again whole: its frames are dropped up to its last.
TEST_F(AckTardivo, AMessageOfTwoLengthFramesSentAgainBeforeItsAckIsStoredOnce)
{
    Famiglia f = Famiglie()[3];
    f.primo = B({18});
    for (int i = 0; i < 12; ++i) f.primo += RecordDorvo(21, 0);  // 265 bytes
    ripetutoPrimaDellACK(f);
}
INSTANTIATE_TEST_SUITE_P(Famiglie, AckTardivo, ::testing::Range(size_t(0), Famiglie().size()),
                         [](const auto& info) { return std::string(Famiglie()[info.param].nome); });

// A block-framing alarm message of four frames, 30 records, whose middle frame's ACK goes late: the program's
// loop stalls past the panel's patience as the line falls quiet behind that frame. The panel writes the frame
// again, takes the late ACK for it and, reading its memory, sends the next frame a while later. The frame again,
// right behind the one taken, is answered and not taken twice: the archive holds the message's alarms once, in
// order, on either line, whichever middle frame it was. A next frame that carries the same bytes, behind the ACK
// of the resend, is the message's own and is taken.
struct CasoMedia {
    size_t famiglia;
    int trama;  // the frame, from 0, whose ACK goes late
    bool modem;
    bool uguali;  // the second and third frames carry the same records
};
class MediaTardiva : public AllarmiInSessione, public ::testing::WithParamInterface<CasoMedia> {};

TEST_P(MediaTardiva, AMiddleFrameSentAgainAfterItsLateAckIsTakenOnce)
{
    const CasoMedia caso = GetParam();
    platform::clock::setTimeScale(20 * testsupport::kTestTimeScale);  // the stall long enough in real time too
    Famiglia f = Famiglie()[caso.famiglia];
    static const int kCodici[] = {16, 17, 18, 19, 20, 21, 22, 24, 30, 31};  // each record an alarm of its code
    QList<int> attesi;
    f.primo.clear();
    for (int i = 0; i < 30; ++i) {
        const int r = caso.uguali && i >= 9 && i < 27 ? 4 : i % 10;
        f.primo += char(kCodici[r]);
        f.primo += QByteArray::number(r) + 'x';
        attesi << kCodici[r];
    }
    auto& p = panel(f, caso.modem);
    p.ownAckTimeoutMs = 1000;
    p.resendUnacknowledgedFrame = 1;
    p.nextFrameDelayMs = 300;
    const QList<QByteArray> trame = PanelSimulator::messageFrames(f.trama, f.primo, p.replyFrameSize);
    ASSERT_EQ(trame.size(), 4);
    ASSERT_EQ(trame.at(1) == trame.at(2), caso.uguali);
    const QByteArray tardiva = trame.at(caso.trama);
    bool fermo = false;
    QTimer guarda;
    Stalla_DopoTrama(guarda, p, tardiva, fermo);
    if (caso.modem) p.incomingCall(2);
    else p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_EQ(volteScritta(p, tardiva), caso.uguali ? 3 : 2) << "the panel sent the frame again";
    EXPECT_EQ(codiciAllarme(), attesi) << Stato();
    EXPECT_EQ(LogErrori(), "");
}

std::vector<CasoMedia> CasiMedia()
{
    std::vector<CasoMedia> c;
    for (size_t i = 0; i < Famiglie().size(); ++i) {
        if (Famiglie()[i].trama != Framing::Blocks) continue;
        c.push_back({i, 0, false, false});
        c.push_back({i, 2, false, false});
        c.push_back({i, 0, true, false});
        c.push_back({i, 1, false, true});
    }
    return c;
}
INSTANTIATE_TEST_SUITE_P(Famiglie, MediaTardiva, ::testing::ValuesIn(CasiMedia()), [](const auto& info) {
    return std::string(Famiglie()[info.param.famiglia].nome) + "Frame" + std::to_string(info.param.trama + 1) +
           (info.param.modem ? "Modem" : "Direct") + (info.param.uguali ? "NextEqual" : "");
});


// What the panel sends again is told from what it sends anew by when it began: a resend only before the
// program's ACK of what it repeats could reach the panel.
class Ripetizioni : public AllarmiInSessione {
protected:
    // A message of `n` records of family `f`, its first and second records alternating, and the codes the
    // archive stores of it.
    static QByteArray Alterni(const Famiglia& f, int n, QList<int>* codici)
    {
        QByteArray m = f.primo.left(1);
        for (int i = 0; i < n; ++i) {
            m += (i % 2 ? f.secondo : f.primo).mid(1);
            *codici << f.codici.at(i % 2);
        }
        return m;
    }
};

// A length-framed alarm message in several frames whose last the program drops (its end byte is neither ETX
// nor ETB): the panel, which hears nothing, sends it again whole, with or without a poll between. The head
// gathered of the first copy goes: every record once, none shifted.
struct CasoTesta {
    size_t famiglia;
    bool poll;
};
class TestaRicominciata : public Ripetizioni, public ::testing::WithParamInterface<CasoTesta> {};

TEST_P(TestaRicominciata, AMessageBegunAgainIsStoredOnceUnshifted)
{
    const Famiglia& f = Famiglie()[GetParam().famiglia];
    QList<int> attesi;
    const int record = int(f.primo.size()) - 1;
    const QByteArray messaggio = Alterni(f, record == 2 ? 5 : 3, &attesi);
    auto& p = panel(f, false);
    p.clearMessages();
    p.queueMessage(Identificazione(kImpianto, f.identificazione), Framing::Blocks);
    p.queueMessage(messaggio, f.trama);
    p.lengthFrameSize = 1 + record;
    p.badEndFrames = 1;
    p.ownAckTimeoutMs = 1000;
    p.pollBetweenMessages = GetParam().poll;
    ASSERT_GE(PanelSimulator::messageFrames(f.trama, messaggio, p.lengthFrameSize).size(), 3);
    p.start();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    EXPECT_EQ(p.badEndFrames, 0);
    EXPECT_EQ(codiciAllarme(), attesi) << Stato();
    for (const RigaAllarme& a : allarmi()) EXPECT_EQ(a.codice, kImpianto);
}

std::vector<CasoTesta> CasiTesta()
{
    std::vector<CasoTesta> c;
    for (size_t i = 0; i < Famiglie().size(); ++i)
        if (Famiglie()[i].trama == Framing::Length)
            for (bool poll : {false, true}) c.push_back({i, poll});
    return c;
}
INSTANTIATE_TEST_SUITE_P(Famiglie, TestaRicominciata, ::testing::ValuesIn(CasiTesta()), [](const auto& info) {
    return std::string(Famiglie()[info.param.famiglia].nome) + (info.param.poll ? "PollBetween" : "Straight");
});

// Two equal Kest messages (two equal events: its records carry no time), each acknowledged in time, the second
// 0.06 s or 0.3 s behind the first with nothing between, or behind a poll: two rows.
struct CasoUguali {
    qint64 dopoMs;
    bool modem;
    bool poll;
};
class DueUguali : public Ripetizioni, public ::testing::WithParamInterface<CasoUguali> {};

TEST_P(DueUguali, TwoEqualMessagesAreTwoRows)
{
    const CasoUguali caso = GetParam();
    const Famiglia& f = Famiglie()[0];
    auto& p = panel(f, caso.modem);
    descrizione(18, 100, false);
    p.queueMessage(f.primo, f.trama);
    p.pollIntervalMs = caso.dopoMs;
    p.pollBetweenMessages = caso.poll;
    p.identifyOnRefusal = Identificazione(kImpianto, f.identificazione);  // behind a session that ended
    if (caso.modem) p.incomingCall(2);
    else p.start();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() >= 3 && allarmi().size() >= 2; }, kAttesa)) << Stato();
    attendi([&] { return p.requests.count(B({38})) >= 2; }, kAttesa);
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 18})) << Stato();
}
INSTANTIATE_TEST_SUITE_P(Kest, DueUguali,
                         ::testing::Values(CasoUguali{60, false, false}, CasoUguali{300, false, false},
                                           CasoUguali{300, true, false}, CasoUguali{60, false, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.dopoMs) + "ms" + (info.param.modem ? "Modem" : "Direct") +
                                    (info.param.poll ? "PollBetween" : "");
                         });

// A two-frame Kest message (9 x 16, 19, 24) whose last frame's ACK goes late (the program's loop stalls as it
// stores it): the panel sends it again from its first frame. The resend is answered frame by frame and not
// taken: one copy.
class RipresaDalPrimo : public Ripetizioni, public ::testing::WithParamInterface<qint64> {};

TEST_P(RipresaDalPrimo, AMessageSentAgainFromItsFirstFrameIsStoredOnce)
{
    Famiglia f = Famiglie()[0];
    f.primo = QByteArray("\x10xx").repeated(9) + "\x13xx" + "\x18xx";
    QList<int> attesi(9, 16);
    attesi << 19 << 24;
    for (int c : {16, 24}) descrizione(c, 100, false);
    descrizione(18, 100, false);
    descrizione(19, 101, false);
    auto& p = panel(f, false);
    p.ownAckTimeoutMs = 1000;
    p.nextFrameDelayMs = 300;  // it reads its memory: the PC has answered the first frame by then
    const QList<QByteArray> trame = PanelSimulator::messageFrames(f.trama, f.primo, p.replyFrameSize);
    ASSERT_EQ(trame.size(), 2);
    bool fermo = false;
    QTimer guarda;
    Stalla(guarda, fermo, [&] { return !allarmi().isEmpty(); }, GetParam());
    p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && p.requests.count(B({38})) >= 1; }, kAttesa))
        << Stato();
    attendi([&] { return p.pendingMessages() == 0 && !Sessione().booGestAllarme; }, 20000);
    guarda.stop();
    EXPECT_GE(volteScritta(p, trame.at(0)), 2) << "the panel sent the message again from its first frame";
    EXPECT_EQ(codiciAllarme(), attesi) << Stato();
}
INSTANTIATE_TEST_SUITE_P(Kest, RipresaDalPrimo, ::testing::Values(qint64(1500), qint64(5000)),
                         [](const auto& info) { return "Stall" + std::to_string(info.param) + "ms"; });

// A middle frame whose ACK goes 1.5 s late to a patient panel (it waits 5 s): the panel takes the ACK and sends
// its next frame, byte for byte the same. That frame began after the ACK: it is taken.
TEST_F(Ripetizioni, AnEqualFrameAfterALateAckToAPatientPanelIsTaken)
{
    platform::clock::setTimeScale(20 * testsupport::kTestTimeScale);  // the stall long enough in real time too
    Famiglia f = Famiglie()[0];
    f.primo = QByteArray("\x10xx").repeated(18) + "\x13xx";  // frames of 27, 27 and 3 bytes, the first two equal
    for (int c : {16, 19}) descrizione(c, 100, false);
    auto& p = panel(f, false);
    p.ownAckTimeoutMs = 5000;
    const QList<QByteArray> trame = PanelSimulator::messageFrames(f.trama, f.primo, p.replyFrameSize);
    ASSERT_EQ(trame.size(), 3);
    ASSERT_EQ(trame.at(0), trame.at(1));
    bool fermo = false;
    QTimer guarda;
    Stalla_DopoTrama(guarda, p, trame.at(0), fermo);
    p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    QList<int> attesi(18, 16);
    attesi << 19;
    EXPECT_EQ(volteScritta(p, trame.at(0)), 2) << "the two equal frames, no resend";
    EXPECT_EQ(codiciAllarme(), attesi) << Stato();
}

// A Kest panel sends another alarm message after the call's status reply, 0.06 s or 6 s after it: the session
// has ended meanwhile (the reset empties the installation code), so no call names its installation. The
// message is refused, never acknowledged and dropped, and the error log says so; the panel identifies itself,
// sends it again, and it is stored.
class DopoLaRisposta : public Ripetizioni, public ::testing::WithParamInterface<qint64> {};

TEST_P(DopoLaRisposta, AMessageAfterTheStatusReplyIsStored)
{
    const Famiglia& f = Famiglie()[0];
    auto& p = panel(f, false);
    descrizione(18, 100, false);
    descrizione(19, 101, false);
    p.identifyOnRefusal = Identificazione(kImpianto, f.identificazione);
    const qint64 dopo = GetParam();
    p.pollIntervalMs = std::min<qint64>(dopo, 300);
    bool accodato = false;
    p.reply = [&](const QByteArray& r) -> std::optional<QByteArray> {
        if (r != B({38})) return std::nullopt;
        if (!std::exchange(accodato, true))
            platform::clock::after(dopo - p.pollIntervalMs, &p, [&] { p.queueMessage(f.secondo, f.trama); });
        return B({38}) + QByteArray(98, '0');
    };
    p.start();
    ASSERT_TRUE(attendi([&] { return allarmi().size() == 2; }, kAttesa)) << Stato();
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 19})) << Stato();
    for (const RigaAllarme& a : allarmi()) EXPECT_EQ(a.codice, kImpianto);
    EXPECT_TRUE(LogErrori().contains("An alarm message came with no call naming its installation")) << Stato();
}
INSTANTIATE_TEST_SUITE_P(Kest, DopoLaRisposta, ::testing::Values(qint64(60), qint64(6000)),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

// The line between the program and the panel with noise on it: each of the program's writes that `perdi`
// picks never reaches the panel.
class LineaDisturbata : public LineaPorta {
public:
    explicit LineaDisturbata(LineaPorta& linea) : linea_(linea) { Installa_Linea(this); }
    ~LineaDisturbata() override { Installa_Linea(&linea_); }
    std::function<bool(const QByteArray&)> perdi;

    bool aperta() const override { return linea_.aperta(); }
    void scrivi(const QByteArray& dati) override
    {
        if (!perdi || !perdi(dati)) linea_.scrivi(dati);
    }
    void imposta(const QString& impostazioni) override { linea_.imposta(impostazioni); }
    void riprendi() override { linea_.riprendi(); }
    platform::serial::CommPort* porta() override { return linea_.porta(); }
    bool inArrivo() const override { return linea_.inArrivo(); }
    void avvia(TimerLinea t, qint64 nominaleMs) override { linea_.avvia(t, nominaleMs); }
    void ferma(TimerLinea t) override { linea_.ferma(t); }
    bool attivo(TimerLinea t) const override { return linea_.attivo(t); }

private:
    LineaPorta& linea_;
};

// The panel's resend of a frame whose ACK went late arrives spoilt, and the same noise takes the late ACK: the
// PC refuses the spoilt copy, and the panel, still waiting for its ACK, sends the frame again, intact. That copy
// is still the resend: answered, and taken once, in both framings.
class RipetizioneGuasta : public AllarmiInSessione {
protected:
    // The ACK that goes once `dopo` holds is lost on the line.
    void perdiACK(LineaDisturbata& linea, const bool& dopo, bool& perso)
    {
        linea.perdi = [&](const QByteArray& dati) {
            if (!dopo || perso || dati != QByteArray(1, ctl::ACK)) return false;
            return perso = true;
        };
    }
};

class MediaGuasta : public RipetizioneGuasta, public ::testing::WithParamInterface<CasoMedia> {};

TEST_P(MediaGuasta, AMiddleFrameSentAgainSpoiltAndThenIntactIsTakenOnce)
{
    const CasoMedia caso = GetParam();
    platform::clock::setTimeScale(20 * testsupport::kTestTimeScale);  // the stall long enough in real time too
    Famiglia f = Famiglie()[caso.famiglia];
    QList<int> attesi;
    f.primo.clear();
    for (int i = 0; i < 30; ++i) {
        f.primo += char(16 + i % 5);
        f.primo += QByteArray::number(i % 10) + 'x';
        attesi << 16 + i % 5;
    }
    auto& p = panel(f, caso.modem);
    LineaDisturbata linea(*interna);
    // The panel writes the frame again while the program stalls, and waits for an ACK past the refusal of it.
    p.ownAckTimeoutMs = 1400;
    p.resendUnacknowledgedFrame = 1;
    p.nextFrameDelayMs = 300;
    const QByteArray tardiva = PanelSimulator::messageFrames(f.trama, f.primo, p.replyFrameSize).value(caso.trama);
    bool fermo = false, perso = false;
    perdiACK(linea, fermo, perso);
    QTimer guarda;
    Stalla_DopoTrama(guarda, p, tardiva, fermo, [&] { p.corruptReplyFrames = 1; });  // the resend spoilt
    if (caso.modem) p.incomingCall(2);
    else p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_TRUE(perso);
    EXPECT_EQ(volteScritta(p, tardiva), 2) << "the panel sent the frame again intact behind the spoilt copy";
    EXPECT_GE(p.countControls(ctl::NAK), 1);
    EXPECT_EQ(codiciAllarme(), attesi) << Stato();
}
INSTANTIATE_TEST_SUITE_P(Famiglie, MediaGuasta,
                         ::testing::Values(CasoMedia{0, 0, false, false}, CasoMedia{0, 2, false, false},
                                           CasoMedia{0, 1, true, false}),
                         [](const auto& info) {
                             return "KestFrame" + std::to_string(info.param.trama + 1) +
                                    (info.param.modem ? "Modem" : "Direct");
                         });


// The length framing: the alarm message's ACK goes late (the program stalls as it stores it), the panel's
// resend of the whole message arrives spoilt and is refused, and the panel sends the message again intact.
class MessaggioGuasto : public RipetizioneGuasta, public ::testing::WithParamInterface<size_t> {};

TEST_P(MessaggioGuasto, AMessageSentAgainSpoiltAndThenIntactIsStoredOnce)
{
    const Famiglia& f = Famiglie()[GetParam()];
    auto& p = panel(f, false);
    LineaDisturbata linea(*interna);
    p.ownAckTimeoutMs = 1500;
    bool fermo = false, perso = false;
    perdiACK(linea, fermo, perso);
    QTimer guarda;  // on the virtual clock: it runs inside the program's waits too
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (fermo || allarmi().isEmpty()) return;
        fermo = true;
        p.corruptReplyFrames = 1;  // the resend
        interna->blocca(2000);
    });
    platform::clock::start(guarda, 1);
    p.start();
    ASSERT_TRUE(attendi([&] { return fermo && p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_TRUE(perso);
    EXPECT_GE(p.countControls(ctl::NAK), 1);
    EXPECT_EQ(Righe_Archivio(), Attese(f).mid(0, 1));
}
// A length-framing alarm message of two frames, one of them spoilt: the panel sends the whole message again on
// the NAK. A first frame taken is not put in front of the resend a second time; behind a spoilt first frame, the
// last one is no message of its own (its data begin with an alarm code here).
class DueTrameGuaste : public RipetizioneGuasta, public ::testing::WithParamInterface<int> {};

TEST_P(DueTrameGuaste, AMessageOfTwoLengthFramesOneSpoiltIsStoredOnce)
{
    const int spoilt = GetParam();
    Famiglia f = Famiglie()[3];
    f.primo = B({18});
    for (int i = 0; i < 12; ++i) f.primo += RecordDorvo(21, 0);  // 265 bytes
    f.primo[255] = 18;
    auto& p = panel(f, false);
    const QList<QByteArray> trame = PanelSimulator::messageFrames(f.trama, f.primo, p.lengthFrameSize);
    ASSERT_EQ(trame.size(), 2);
    p.splitAt = 8;  // each frame in two writes: the second frame is spoilt while the first is on its way
    p.splitPauseMs = 20;
    bool guasta = false;
    QTimer guarda;  // on the virtual clock: it runs inside the panel's pause too
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (guasta) return;
        if (spoilt == 0 ? p.sentMessages.size() == 1 : !p.sent.isEmpty() && p.sent.last().second == trame.at(0).left(8)) {
            guasta = true;
            p.corruptReplyFrames = 1;
        }
    });
    platform::clock::start(guarda, 1);
    p.start();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && BIG_AL::Aperta(); }, kAttesa)) << Stato();
    guarda.stop();
    EXPECT_TRUE(guasta);
    EXPECT_EQ(p.countControls(ctl::NAK), 1);
    EXPECT_EQ(allarmi().size(), 12) << Stato();
    EXPECT_EQ(Righe_Archivio().value(0), Attese(f).value(0));
}
INSTANTIATE_TEST_SUITE_P(Dorvo, DueTrameGuaste, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "FirstSpoilt" : "LastSpoilt"; });

INSTANTIATE_TEST_SUITE_P(Famiglie, MessaggioGuasto, ::testing::Range(size_t(1), Famiglie().size()),
                         [](const auto& info) { return std::string(Famiglie()[info.param].nome); });

}  // namespace insessione
}  // namespace linktest
