/*
 * Exercises CommPort over pseudo-terminal pairs, so no serial hardware is needed, along with the
 * settings parser and the device naming. Bytes written to the port are read at the PtyPair and the
 * other way round, with waits in between because delivery is not immediate. Failures are seen in
 * two ways: as a PlatformError checked by expectPlatformError, or as a warning collected by
 * WarningSinkGuard. Which of the two a refused line setting gives depends on whether the port
 * treats its device as a pseudo-terminal.
 */
#include "platform/serial/CommPort.h"

#include "support/PtyPair.h"
#include "support/TestFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using platform::PlatformError;
using platform::serial::CommPort;
using platform::serial::Handshaking;
using platform::serial::PortSettings;
using platform::serial::parseSettings;
namespace commerr = platform::serial::commerr;

namespace {

struct Warning {
    QString object, procedure;
    int number;
    QString description;
};

// Catches the warnings of the platform layer while a test runs.
class WarningSinkGuard {
public:
    // The sink captures this, so the guard must stay at one address for as long as it is
    // installed.
    WarningSinkGuard()
    {
        platform::setWarningSink([this](const QString& o, const QString& p, int n, const QString& d) {
            warnings.push_back({o, p, n, d});
        });
    }
    // Installs an empty sink instead of putting back an earlier one, so two guards must not
    // overlap.
    ~WarningSinkGuard() { platform::setWarningSink({}); }
    // Looks only at warnings raised by CommPort, matching the procedure exactly and the fragment
    // anywhere in the description. Warnings of other objects still count in warnings.size().
    bool any(const QString& procedure, const QString& fragment) const
    {
        for (const Warning& w : warnings)
            if (w.object == "CommPort" && w.procedure == procedure && w.description.contains(fragment)) return true;
        return false;
    }
    std::vector<Warning> warnings;
};

// Expects `call` to throw a PlatformError with the number and a description containing `fragment`.
template <typename F>
void expectPlatformError(F call, int number, const QString& fragment)
{
    try {
        call();
        // Records the failure without throwing, so the handler below is not entered. An exception
        // of another type leaves this function and fails the test by itself.
        ADD_FAILURE() << "no PlatformError";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.number(), number) << e.what();
        EXPECT_TRUE(e.description().contains(fragment)) << e.what();
    }
}

// Holds each byte value once, including NUL, carriage return and the XON and XOFF codes, which a
// terminal not in raw mode would change or swallow.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

constexpr qint64 kTimeout = 20000;  // nominal; waits end as soon as their condition holds

}  // namespace

TEST(SerialSettings, ParsesGoodTexts)
{
    struct Case {
        const char* text;
        int baud;
        char parity;
        int data, stop;
        const char* normalised;
    };
    // Spaces around a field are dropped, the parity letter is accepted in either case and stored
    // as a capital, and leading zeros of the speed vanish: 04800 is stored as 4800 and written
    // back that way.
    const Case cases[] = {
        {"4800,E,7,1", 4800, 'E', 7, 1, "4800,E,7,1"},
        {"9600,N,8,1", 9600, 'N', 8, 1, "9600,N,8,1"},
        {"300,e,7,2", 300, 'E', 7, 2, "300,E,7,2"},
        {" 1200 , O , 8 , 1 ", 1200, 'O', 8, 1, "1200,O,8,1"},
        {"19200,M,5,1", 19200, 'M', 5, 1, "19200,M,5,1"},
        {"115200,s,6,2", 115200, 'S', 6, 2, "115200,S,6,2"},
        {"04800,N,8,1", 4800, 'N', 8, 1, "4800,N,8,1"},
    };
    for (const Case& c : cases) {
        PortSettings s;
        ASSERT_TRUE(parseSettings(c.text, &s)) << c.text;
        EXPECT_EQ(s.baudRate, c.baud) << c.text;
        EXPECT_EQ(s.parity, c.parity) << c.text;
        EXPECT_EQ(s.dataBits, c.data) << c.text;
        EXPECT_EQ(s.stopBits, c.stop) << c.text;
        EXPECT_EQ(platform::serial::settingsText(s), c.normalised);
    }
}

TEST(SerialSettings, RefusesMalformedTextsAndChangesNothing)
{
    // Each entry breaks one rule: a missing or extra field, a wrong separator, a sign, an inner
    // space or a value out of range. A leading zero is refused in the data bits (08) though the
    // speed may have one.
    const char* bad[] = {"",           ",N,8,1",      "9600,,8,1",    "9600,N,,1",    "9600,N,8,",
                         "9600,N,8",   "9600,N,8,1,1", "9600;N;8;1",  "abc,N,8,1",    "-9600,N,8,1",
                         "+9600,N,8,1", "0,N,8,1",     "96 00,N,8,1", "99999999,N,8,1", "9600,X,8,1",
                         "9600,NN,8,1", "9600,N,4,1",  "9600,N,9,1",  "9600,N,8,0",   "9600,N,8,3",
                         "9600,N,8,1.5", "9600,N,08,1", "\xd9\xa9\xd9\xa6\xd9\xa0\xd9\xa0,N,8,1"};
    CommPort port;
    port.setSettings("4800,E,7,1");
    for (const char* text : bad) {
        // The speed 1200 occurs in none of the bad texts, so a parser that stored the speed before
        // refusing a later field, as in 9600,X,8,1, would be caught.
        PortSettings s{1200, 'O', 7, 2};
        EXPECT_FALSE(parseSettings(QString::fromUtf8(text), &s)) << text;
        EXPECT_EQ(s.baudRate, 1200) << text;  // left as it was
        expectPlatformError([&] { port.setSettings(QString::fromUtf8(text)); }, commerr::InvalidValue, "settings");
        EXPECT_EQ(port.settings(), "4800,E,7,1") << text;
    }
}

TEST(SerialDevice, PortNumberAndDeviceName)
{
    // Port n maps to ttyS(n-1), so port 4 is ttyS3. A device name that is not blank wins over the
    // number and is trimmed first.
    EXPECT_EQ(CommPort::deviceForPort(1, {}), "/dev/ttyS0");
    EXPECT_EQ(CommPort::deviceForPort(4, {}), "/dev/ttyS3");
    EXPECT_EQ(CommPort::deviceForPort(2, "/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(CommPort::deviceForPort(2, "  /dev/pts/7 "), "/dev/pts/7");
    EXPECT_EQ(CommPort::deviceForPort(3, "   "), "/dev/ttyS2");

    CommPort port;
    EXPECT_EQ(port.device(), "/dev/ttyS0");
    port.setCommPort(2);
    EXPECT_EQ(port.device(), "/dev/ttyS1");
    port.setDevice("/dev/ttyUSB1");
    EXPECT_EQ(port.device(), "/dev/ttyUSB1");
    // Naming a device leaves the port number alone, which is why clearing the name below falls
    // back to ttyS1.
    EXPECT_EQ(port.commPort(), 2);
    port.setDevice({});
    EXPECT_EQ(port.device(), "/dev/ttyS1");
    expectPlatformError([&] { port.setCommPort(0); }, commerr::InvalidPort, "0");
    EXPECT_EQ(port.commPort(), 2);
}

TEST(SerialDevice, RecognisesPseudoTerminals)
{
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
    EXPECT_TRUE(CommPort::isPseudoTerminal(pty.slavePath()));
    // A character device that is no terminal, so existing under /dev is not enough.
    EXPECT_FALSE(CommPort::isPseudoTerminal("/dev/null"));
    EXPECT_FALSE(CommPort::isPseudoTerminal("/dev/no-such-device"));
    EXPECT_FALSE(CommPort::isPseudoTerminal({}));
}

TEST(SerialDevice, MissingDeviceAndClosedPortFail)
{
    testsupport::TestFolder folder;
    const QString missing = folder.root() + "/no-such-tty";
    CommPort port;
    port.setDevice(missing);
    expectPlatformError([&] { port.setPortOpen(true); }, commerr::InvalidPort, missing);
    EXPECT_FALSE(port.portOpen());
    // Writing to a closed port throws, whereas reading from it further down just returns nothing.
    expectPlatformError([&] { port.output("AT\r"); }, commerr::PortNotOpen, missing);
    port.setPortOpen(false);  // closing a closed port is harmless
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(port.input().isEmpty());
}

// Gives each test a fresh pseudo-terminal and a closed port that points at its slave end. Members
// are destroyed in reverse order, so port must stay last: it then goes away while the pair and the
// warning sink still exist.
class SerialPtyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so port is not used
        // while null.
        ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
        port = std::make_unique<CommPort>();
        port->setDevice(pty.slavePath());
    }
    void openPlain()
    {
        port->setSettings("9600,N,8,1");
        port->setPortOpen(true);
        ASSERT_TRUE(port->portOpen());
    }

    testsupport::TestFolder folder;
    WarningSinkGuard sink;
    testsupport::PtyPair pty;
    std::unique_ptr<CommPort> port;
};

TEST_F(SerialPtyTest, OpensWithSevenBitsEvenParityAsAWarning)
{
    port->setSettings("4800,E,7,1");
    port->setDTREnable(true);
    port->setRTSEnable(true);
    port->setPortOpen(true);

    EXPECT_TRUE(port->portOpen());
    EXPECT_TRUE(port->onPseudoTerminal());
    EXPECT_EQ(port->settings(), "4800,E,7,1");
    // The open succeeds although parity and data bits were refused; each refusal shows up as a
    // separate warning.
    EXPECT_TRUE(sink.any("Settings", "parity E"));
    EXPECT_TRUE(sink.any("Settings", "7 data bits"));
    EXPECT_TRUE(sink.any("DTREnable", "DTR"));
    EXPECT_TRUE(sink.any("RTSEnable", "RTS"));
    // All warnings share one error number and name the device, so only the procedure and the text
    // tell them apart.
    for (const Warning& w : sink.warnings) {
        EXPECT_EQ(w.number, commerr::SetStateFailed);
        EXPECT_TRUE(w.description.contains(pty.slavePath())) << w.description.toStdString();
    }
    EXPECT_FALSE(sink.any("Settings", "speed"));  // the speed is taken

    // The link applies the same settings again after every session: no second round of warnings.
    const size_t before = sink.warnings.size();
    port->setSettings("4800,E,7,1");
    port->setDTREnable(true);
    EXPECT_EQ(sink.warnings.size(), before);
    // 8N1 is what a pseudo-terminal takes.
    port->setSettings("9600,N,8,1");
    EXPECT_EQ(sink.warnings.size(), before);
    EXPECT_EQ(port->settings(), "9600,N,8,1");

    // The line still carries bytes.
    port->output("ok");
    ASSERT_TRUE(pty.waitForBytes(2, kTimeout));
    EXPECT_EQ(pty.readAll(), "ok");
}

TEST_F(SerialPtyTest, RealDeviceRulesMakeARefusalAnError)
{
    // Makes the port handle the pseudo-terminal like a real serial device, so a refused setting
    // throws instead of warning. It has to be set before the open that is meant to fail.
    port->treatAsSerialDeviceForTests(true);
    port->setSettings("4800,E,7,1");
    expectPlatformError([&] { port->setPortOpen(true); }, commerr::SetStateFailed, pty.slavePath());
    EXPECT_FALSE(port->portOpen());
    EXPECT_TRUE(sink.warnings.empty());

    // Open under the rules of a pseudo-terminal, then refuse a change: the previous settings stay.
    port->treatAsSerialDeviceForTests(false);
    openPlain();
    port->treatAsSerialDeviceForTests(true);
    expectPlatformError([&] { port->setSettings("4800,E,7,1"); }, commerr::SetStateFailed, "7 data bits");
    EXPECT_EQ(port->settings(), "9600,N,8,1");
    EXPECT_TRUE(port->portOpen());
    // Speed and two stop bits are accepted even under the strict rules; only parity and seven data
    // bits were the obstacle.
    port->setSettings("2400,N,8,2");  // what the device takes still goes through
    EXPECT_EQ(port->settings(), "2400,N,8,2");
}

TEST_F(SerialPtyTest, CarriesEveryByteBothWays)
{
    openPlain();
    // The spy has to be connected before the pair writes, or the first signal could be missed.
    QSignalSpy received(port.get(), &CommPort::received);

    const QByteArray bytes = allBytes();
    port->output(bytes);
    ASSERT_TRUE(pty.waitForBytes(bytes.size(), kTimeout));
    EXPECT_EQ(pty.readAll(), bytes);

    ASSERT_TRUE(pty.write(bytes));
    // Waiting for at least 256 bytes lets the wait end even if too many arrive; the exact count
    // checked afterwards then exposes any byte added on the way.
    ASSERT_TRUE(pty.waitFor([&] { return port->inBufferCount() >= bytes.size(); }, kTimeout));
    EXPECT_GE(received.count(), 1);
    EXPECT_EQ(port->inBufferCount(), bytes.size());
    // One call takes the whole buffer, which leaves the count at 0.
    EXPECT_EQ(port->input(), bytes);
    EXPECT_EQ(port->inBufferCount(), 0);
    EXPECT_TRUE(port->input().isEmpty());

    // clearInput drops what waits.
    ASSERT_TRUE(pty.write("\x06\x15"));
    ASSERT_TRUE(pty.waitFor([&] { return port->inBufferCount() == 2; }, kTimeout));
    port->clearInput();
    EXPECT_EQ(port->inBufferCount(), 0);
    EXPECT_TRUE(sink.warnings.empty());
}

TEST_F(SerialPtyTest, CloseAndReopen)
{
    openPlain();
    port->setPortOpen(true);  // opening an open port is harmless
    EXPECT_TRUE(port->portOpen());
    // Number and device are locked while the port is open, and a refused change leaves the device
    // as it was.
    expectPlatformError([&] { port->setCommPort(3); }, commerr::PortAlreadyOpen, pty.slavePath());
    expectPlatformError([&] { port->setDevice("/dev/ttyS5"); }, commerr::PortAlreadyOpen, pty.slavePath());
    EXPECT_EQ(port->device(), pty.slavePath());

    // These bytes are left unread on purpose, to show that they do not survive the close and mix
    // with "back" after reopening.
    ASSERT_TRUE(pty.write("left behind"));
    ASSERT_TRUE(pty.waitFor([&] { return port->inBufferCount() > 0; }, kTimeout));
    port->setPortOpen(false);
    EXPECT_FALSE(port->portOpen());
    EXPECT_EQ(port->inBufferCount(), 0);  // closing empties the input
    expectPlatformError([&] { port->output("x"); }, commerr::PortNotOpen, pty.slavePath());

    port->setPortOpen(true);
    ASSERT_TRUE(port->portOpen());
    port->output("\x02hello\x03");
    // Seven bytes: the two control codes and the five letters between them.
    ASSERT_TRUE(pty.waitForBytes(7, kTimeout));
    EXPECT_EQ(pty.readAll(), "\x02hello\x03");
    ASSERT_TRUE(pty.write("back"));
    ASSERT_TRUE(pty.waitFor([&] { return port->inBufferCount() >= 4; }, kTimeout));
    EXPECT_EQ(port->input(), "back");
}

TEST_F(SerialPtyTest, BusyDeviceFails)
{
    openPlain();
    CommPort second;
    second.setDevice(pty.slavePath());
    // The second port gets the same error number as a change to an open port, and its failure must
    // not disturb the first.
    expectPlatformError([&] { second.setPortOpen(true); }, commerr::PortAlreadyOpen, pty.slavePath());
    EXPECT_FALSE(second.portOpen());
    EXPECT_TRUE(port->portOpen());
}

TEST_F(SerialPtyTest, HandshakingModes)
{
    openPlain();
    // None comes last because the checks after the loop rely on it: the refused value must leave
    // it in place, and the final bytes must pass without flow control.
    for (Handshaking h : {Handshaking::XonXoff, Handshaking::RtsCts, Handshaking::RtsCtsXonXoff, Handshaking::None}) {
        port->setHandshaking(h);
        EXPECT_EQ(port->handshaking(), h);
    }
    // A cast can carry a number that is no member of the enumeration, so the setter has to check
    // the range itself.
    expectPlatformError([&] { port->setHandshaking(Handshaking(7)); }, commerr::InvalidValue, "7");
    EXPECT_EQ(port->handshaking(), Handshaking::None);
    EXPECT_TRUE(sink.warnings.empty());
    // Back to none: the bytes XON and XOFF are data again.
    port->output("\x11\x13");
    ASSERT_TRUE(pty.waitForBytes(2, kTimeout));
    EXPECT_EQ(pty.readAll(), "\x11\x13");
}

TEST_F(SerialPtyTest, SimulatedCtsChangesAreSignalled)
{
    openPlain();
    QSignalSpy changed(port.get(), &CommPort::ctsChanged);
    EXPECT_FALSE(port->ctsHolding());
    // Three calls give two signals, true and then false, since the repeated true is dropped.
    port->simulateCtsForTests(true);
    port->simulateCtsForTests(true);  // no change, no event
    port->simulateCtsForTests(false);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toBool(), true);
    EXPECT_EQ(changed.at(1).at(0).toBool(), false);
    EXPECT_FALSE(port->ctsHolding());
}

// The master end going away makes QSerialPort report a read error on every turn of the event loop; the
// port must close once and say so, not spin.
TEST_F(SerialPtyTest, LostDeviceClosesThePort)
{
    openPlain();
    // The pair to be destroyed is separate from the fixture's, which must live on because its
    // waitFor is used after the loss.
    auto gone = std::make_unique<testsupport::PtyPair>();
    ASSERT_TRUE(gone->isOpen());
    CommPort other;
    other.setDevice(gone->slavePath());
    other.setPortOpen(true);
    ASSERT_TRUE(other.portOpen());
    gone.reset();
    ASSERT_TRUE(pty.waitFor([&] { return !other.portOpen(); }, kTimeout));
    EXPECT_TRUE(sink.any("OnComm", "closed"));
    // A single warning proves that the read error was not reported again on later turns of the
    // loop.
    EXPECT_EQ(sink.warnings.size(), 1u);
    expectPlatformError([&] { other.output("x"); }, commerr::PortNotOpen, "");
}
