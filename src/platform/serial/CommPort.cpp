/*
 * Drives one serial line through a QSerialPort, keeping the wanted settings, handshaking and modem
 * line states in members so that they can be set before the port opens. Opening passes those
 * values to the device, and later setters apply a change to the open device before storing it.
 * Most device answers pass through one check, which warns on a pseudo-terminal and throws on a
 * real device, so the terminal kind must be known before anything is applied. Received bytes
 * gather in a buffer that the caller empties, and CTS is polled by a timer. A lost device is
 * closed from a queued call.
 */
#include "platform/serial/CommPort.h"

#include "platform/clock/Clock.h"

#include <QFile>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

namespace platform::serial {

namespace {

const QString kObject = QStringLiteral("CommPort");

// Any letter other than E, O, M or S means no parity; parseSettings lets only N through besides
// those four.
QSerialPort::Parity toQt(char parity)
{
    switch (parity) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// The combined mode maps to hardware control alone, because one QSerialPort value cannot hold both
// kinds; applyHandshaking adds the XON/XOFF half afterwards.
QSerialPort::FlowControl toQt(Handshaking h)
{
    switch (h) {
    case Handshaking::XonXoff: return QSerialPort::SoftwareControl;
    case Handshaking::RtsCts:
    case Handshaking::RtsCtsXonXoff: return QSerialPort::HardwareControl;
    default: return QSerialPort::NoFlowControl;
    }
}

// True for the modes in which applyRts must leave the RTS line alone.
bool driverOwnsRts(Handshaking h) { return h == Handshaking::RtsCts || h == Handshaking::RtsCtsXonXoff; }

QString handshakingName(Handshaking h)
{
    switch (h) {
    case Handshaking::XonXoff: return QStringLiteral("XON/XOFF");
    case Handshaking::RtsCts: return QStringLiteral("RTS/CTS");
    case Handshaking::RtsCtsXonXoff: return QStringLiteral("RTS/CTS and XON/XOFF");
    default: return QStringLiteral("none");
    }
}

// Only ASCII digits: QChar::isDigit would take the digits of other scripts too.
bool asciiDigits(const QString& s)
{
    // An empty field is refused here, so a text such as ",N,8,1" fails instead of giving speed 0.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// Fills a local copy and assigns *out only after all four fields pass. For example " 4800,e,7,1"
// splits into four fields, is trimmed and upper-cased, and gives 4800, 'E', 7 and 1; "9600,N,8"
// has three fields and fails at once.
bool parseSettings(const QString& text, PortSettings* out)
{
    const QStringList f = text.split(u',');
    if (f.size() != 4) return false;
    PortSettings s;

    const QString speed = f[0].trimmed();
    // At most seven digits keeps toInt far from overflow (9999999 at most); the range check below
    // then narrows the value.
    if (!asciiDigits(speed) || speed.size() > 7) return false;
    s.baudRate = speed.toInt();
    if (s.baudRate < 50 || s.baudRate > 4000000) return false;

    const QString parity = f[1].trimmed().toUpper();
    // The length is tested first, so parity[0] is never read from an empty field.
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity[0])) return false;
    s.parity = parity[0].toLatin1();

    const QString data = f[2].trimmed();
    if (data.size() != 1 || data[0] < u'5' || data[0] > u'8') return false;
    s.dataBits = data[0].digitValue();

    const QString stop = f[3].trimmed();
    if (stop != u"1" && stop != u"2") return false;
    s.stopBits = stop[0].digitValue();

    if (out) *out = s;
    return true;
}

// Gives the normalised form: settings parsed from " 9600, n,8,1" read back as "9600,N,8,1".
QString settingsText(const PortSettings& s)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(s.baudRate)
        .arg(QChar::fromLatin1(s.parity))
        .arg(s.dataBits)
        .arg(s.stopBits);
}

CommPort::CommPort(QObject* parent) : QObject(parent), port_(std::make_unique<QSerialPort>())
{
    connect(port_.get(), &QSerialPort::readyRead, this, &CommPort::onReadyRead);
    connect(port_.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A vanished device (a USB adaptor pulled, a pseudo-terminal whose master closed) makes QSerialPort
        // report read errors on every turn of the event loop; close the port once, outside its own handler.
        if ((e == QSerialPort::ReadError || e == QSerialPort::ResourceError) && port_->isOpen() && !lossPending_) {
            // The flag lets only one close be queued however many errors arrive before the event
            // loop gets to it; closePort and onDeviceLost reset it.
            lossPending_ = true;
            QMetaObject::invokeMethod(this, &CommPort::onDeviceLost, Qt::QueuedConnection);
        }
    });
    // The timer belongs to this object as its child and stays idle until setPortOpen has read the
    // modem lines successfully.
    ctsWatch_ = new QTimer(this);
    connect(ctsWatch_, &QTimer::timeout, this, &CommPort::pollModemLines);
}

CommPort::~CommPort()
{
    ctsWatch_->stop();
    // Disconnected before closing, so nothing the port signals while it closes reaches the
    // handlers of an object being destroyed.
    port_->disconnect(this);
    if (port_->isOpen()) port_->close();
}

// A name wins over the number, whatever the number is. Without a name, port 3 gives /dev/ttyS2,
// and a number below 1 gives an empty text, which setPortOpen reports as InvalidPort.
QString CommPort::deviceForPort(int portNumber, const QString& commDevice)
{
    const QString named = commDevice.trimmed();
    if (!named.isEmpty()) return named;
    if (portNumber < 1) return {};
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

bool CommPort::isPseudoTerminal(const QString& device)
{
    if (device.isEmpty()) return false;
    // QSerialPort takes a bare name as one below /dev.
    const QString path = device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
    struct stat st {};
    // A path that cannot be examined counts as no pseudo-terminal, so a missing device gets the
    // strict rules and its error comes from opening. The character device test comes first because
    // st_rdev has a meaning only for device files.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return (m >= 136 && m <= 143) || m == 3;  // Unix98 pty slaves; legacy BSD pty slaves
}

void CommPort::setCommPort(int portNumber)
{
    if (portNumber < 1 || portNumber > 32767)
        throw PlatformError(commerr::InvalidPort, QStringLiteral("Invalid port number %1").arg(portNumber));
    // Setting the number already in force is accepted even while the port is open; any other
    // number is refused then, also when a device name makes the number irrelevant.
    if (portNumber == portNumber_) return;
    if (portOpen())
        throw PlatformError(commerr::PortAlreadyOpen,
                            QStringLiteral("The port number cannot change while the port %1 is open").arg(openDevice_));
    portNumber_ = portNumber;
}

void CommPort::setDevice(const QString& device)
{
    // Trimmed before comparing, so a name that differs only in outer blanks counts as unchanged
    // and passes on an open port.
    const QString d = device.trimmed();
    if (d == device_) return;
    if (portOpen())
        throw PlatformError(commerr::PortAlreadyOpen,
                            QStringLiteral("The device cannot change while the port %1 is open").arg(openDevice_));
    device_ = d;
}

QString CommPort::device() const { return deviceForPort(portNumber_, device_); }

void CommPort::setSettings(const QString& settings)
{
    PortSettings s;
    if (!parseSettings(settings, &s))
        throw PlatformError(commerr::InvalidValue,
                            QStringLiteral("Invalid serial settings \"%1\": expected speed,parity,data bits,stop bits "
                                           "such as 9600,N,8,1")
                                .arg(settings));
    if (portOpen()) {
        try {
            // The four values are applied one by one, so a refusal of the third leaves two already
            // changed. The handler puts back settings_, which still holds the old values because
            // it is assigned only after success.
            applyLine(s);
        } catch (const PlatformError&) {
            applyLineQuietly(settings_);
            throw;
        }
    }
    settings_ = s;
    settingsText_ = settingsText(s);
}

bool CommPort::portOpen() const { return port_->isOpen(); }

void CommPort::setPortOpen(bool open)
{
    if (open == portOpen()) return;
    if (!open) {
        closePort();
        return;
    }
    const QString dev = device();
    if (dev.isEmpty()) throw PlatformError(commerr::InvalidPort, QStringLiteral("No serial device is set"));

    // Must be settled before the first apply call below, since lenient() reads it to choose
    // between a warning and an exception.
    pty_ = isPseudoTerminal(dev);
    port_->setPortName(dev);
    // QSerialPort applies these while opening but does not tell when the device refuses one (a
    // pseudo-terminal keeps 8 data bits and no parity, and parity() still answers what was asked), so
    // everything is applied once more after opening, where each refusal shows.
    port_->setBaudRate(settings_.baudRate);
    port_->setDataBits(QSerialPort::DataBits(settings_.dataBits));
    port_->setParity(toQt(settings_.parity));
    port_->setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(toQt(handshaking_));

    if (!port_->open(QIODevice::ReadWrite)) {
        // The error code and its text are copied before clearError wipes them. A missing device
        // becomes InvalidPort, a busy or forbidden one PortAlreadyOpen, anything else
        // DeviceUnavailable.
        const QSerialPort::SerialPortError e = port_->error();
        const QString why = port_->errorString();
        port_->clearError();
        if (e == QSerialPort::DeviceNotFoundError)
            throw PlatformError(commerr::InvalidPort,
                                QStringLiteral("The serial device %1 does not exist").arg(dev));
        if (e == QSerialPort::PermissionError)
            throw PlatformError(commerr::PortAlreadyOpen,
                                QStringLiteral("The serial device %1 is in use or may not be opened (%2)").arg(dev, why));
        throw PlatformError(commerr::DeviceUnavailable,
                            QStringLiteral("The serial device %1 cannot be opened: %2").arg(dev, why));
    }
    openDevice_ = dev;
    // Each opening starts with no warnings given, so a refusal is reported again after the port is
    // reopened.
    warned_.clear();
    lossPending_ = false;
    port_->clear(QSerialPort::Input);  // what waited on the line before the port opened is stale
    port_->clearError();

    try {
        applyLine(settings_);
        // Handshaking goes before RTS because QSerialPort refuses to set RTS by hand under
        // hardware flow control; applyRts skips the line in those modes.
        applyHandshaking(handshaking_);
        applyDtr(dtr_);
        applyRts(rts_);
    } catch (const PlatformError&) {
        // The device is already open here, so it is closed before the exception goes on; a caller
        // that catches it finds the port closed.
        closePort();
        throw;
    }

    // A pseudo-terminal under the lenient rules is never polled; its CTS state changes only
    // through simulateCtsForTests.
    if (!lenient()) {
        // QSerialPort has no signal for a change of a modem line: CTS is watched by polling.
        const QSerialPort::PinoutSignals pins = port_->pinoutSignals();
        if (port_->error() != QSerialPort::NoError) {
            warnOnce(QStringLiteral("CTSHolding"), commerr::SetStateFailed,
                     QStringLiteral("The modem lines of %1 cannot be read (%2); CTS is not watched")
                         .arg(dev, port_->errorString()));
            port_->clearError();
        } else {
            // The first state is taken over without ctsChanged; the signal reports only later
            // changes.
            if (!ctsSimulated_) cts_ = pins.testFlag(QSerialPort::ClearToSendSignal);
            clock::start(*ctsWatch_, 100);
        }
    }
}

void CommPort::closePort()
{
    ctsWatch_->stop();
    if (port_->isOpen()) {
        // A vanished device gets no flush, as there is nothing left to write to; this relies on
        // lossPending_ staying set until the end of this method.
        if (!lossPending_) port_->flush();  // hand what is still buffered to the driver
        port_->close();
    }
    port_->clearError();
    buffer_.clear();
    lossPending_ = false;
    // CTS falls back to off without a signal, while a simulated state outlives closing.
    if (!ctsSimulated_) cts_ = false;
}

void CommPort::setDTREnable(bool on)
{
    // Applied before it is stored, so when the device refuses and an exception leaves here,
    // dtrEnable() still answers the old value.
    if (portOpen()) applyDtr(on);
    dtr_ = on;
}

void CommPort::setRTSEnable(bool on)
{
    if (portOpen()) applyRts(on);
    rts_ = on;
}

void CommPort::setHandshaking(Handshaking h)
{
    const int code = int(h);
    // An enum made by casting a number can hold a value outside the four names, so the range is
    // checked before use.
    if (code < 0 || code > 3)
        throw PlatformError(commerr::InvalidValue, QStringLiteral("Invalid handshaking %1").arg(code));
    if (portOpen()) {
        const Handshaking old = handshaking_;
        try {
            applyHandshaking(h);
        } catch (const PlatformError&) {
            port_->setFlowControl(toQt(old));
            port_->clearError();
            throw;
        }
        // Stored before applyRts runs, because applyRts looks at handshaking_ and would return at
        // once if the old mode still owned RTS. With RTSEnable set, going from RTS/CTS to none
        // therefore raises the line here.
        handshaking_ = h;
        if (!driverOwnsRts(h)) applyRts(rts_);  // RTS is ours again
        return;
    }
    handshaking_ = h;
}

void CommPort::output(const QByteArray& bytes)
{
    if (!portOpen())
        throw PlatformError(commerr::PortNotOpen, QStringLiteral("The serial port %1 is not open").arg(device()));
    // Removes an older error, so that the test after the write judges this write alone.
    port_->clearError();
    const qint64 n = port_->write(bytes);
    // Pushes the bytes towards the driver without waiting for transmission; returning normally
    // does not mean they have left the line.
    port_->flush();
    const QSerialPort::SerialPortError e = port_->error();
    if (n != bytes.size() || e == QSerialPort::WriteError || e == QSerialPort::ResourceError) {
        const QString why = port_->errorString();
        port_->clearError();
        throw PlatformError(commerr::DeviceIoFailed, QStringLiteral("Writing to %1 failed: %2").arg(openDevice_, why));
    }
}

QByteArray CommPort::input()
{
    // Bytes in buffer_ arrived earlier than those still in the port, so the port's are appended to
    // keep the order.
    if (portOpen()) buffer_ += port_->readAll();
    return std::exchange(buffer_, QByteArray());
}

int CommPort::inBufferCount() const
{
    // Bytes can wait in two places: 3 in buffer_ and 5 still in the port count as 8.
    return int(buffer_.size() + (portOpen() ? port_->bytesAvailable() : 0));
}

void CommPort::clearInput()
{
    buffer_.clear();
    if (portOpen()) {
        port_->clear(QSerialPort::Input);
        port_->readAll();
        port_->clearError();
    }
}

void CommPort::simulateCtsForTests(bool holding)
{
    // Set even when the state does not change, so from the first call on polling and closing no
    // longer touch cts_.
    ctsSimulated_ = true;
    if (holding == cts_) return;
    cts_ = holding;
    emit ctsChanged(holding);
}

// Each setter's answer is checked before the next setter runs, so the error text belongs to that
// setting. On a pseudo-terminal a refusal only warns and the remaining values are still applied;
// on a real device the first refusal ends the sequence.
void CommPort::applyLine(const PortSettings& s)
{
    const QString p = QStringLiteral("Settings");
    check(port_->setBaudRate(s.baudRate), p, QStringLiteral("the speed %1").arg(s.baudRate));
    check(port_->setDataBits(QSerialPort::DataBits(s.dataBits)), p, QStringLiteral("%1 data bits").arg(s.dataBits));
    check(port_->setParity(toQt(s.parity)), p, QStringLiteral("parity %1").arg(QChar::fromLatin1(s.parity)));
    check(port_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop), p,
          QStringLiteral("%1 stop bits").arg(s.stopBits));
}

// Used for going back after a refusal: answers are ignored, since a second exception would hide
// the one being passed on.
void CommPort::applyLineQuietly(const PortSettings& s)
{
    port_->setBaudRate(s.baudRate);
    port_->setDataBits(QSerialPort::DataBits(s.dataBits));
    port_->setParity(toQt(s.parity));
    port_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->clearError();
}

void CommPort::applyHandshaking(Handshaking h)
{
    const QString p = QStringLiteral("Handshaking");
    const QString what = QStringLiteral("handshaking %1").arg(handshakingName(h));
    if (!port_->setFlowControl(toQt(h))) {
        // Throws on a real device but returns on a pseudo-terminal, so the return below is needed
        // to keep the termios step from running after a refusal.
        check(false, p, what);
        return;
    }
    port_->clearError();
    if (h == Handshaking::RtsCtsXonXoff) {
        // QSerialPort knows one kind of flow control at a time; XON/XOFF goes on top of RTS/CTS here.
        termios tio {};
        // The flags are read, extended and written back, so the RTS/CTS setting made just before
        // survives. Failures here are the system's and not the port's, so their text comes from
        // errno and goes straight to refuse.
        const int fd = int(port_->handle());
        if (::tcgetattr(fd, &tio) != 0) return refuse(p, what, QString::fromLocal8Bit(strerror(errno)));
        tio.c_iflag |= IXON | IXOFF;
        if (::tcsetattr(fd, TCSANOW, &tio) != 0) return refuse(p, what, QString::fromLocal8Bit(strerror(errno)));
    }
}

void CommPort::applyDtr(bool on)
{
    // Only lowering is skipped; raising is still tried and ends in a warning if refused. Otherwise
    // each opening with the default of DTR off would warn for nothing.
    if (lenient() && !on) return;  // a pseudo-terminal has no line to lower
    check(port_->setDataTerminalReady(on), QStringLiteral("DTREnable"),
          on ? QStringLiteral("DTR on") : QStringLiteral("DTR off"));
}

void CommPort::applyRts(bool on)
{
    if (driverOwnsRts(handshaking_)) return;  // the driver drives RTS under RTS/CTS handshaking
    if (lenient() && !on) return;
    check(port_->setRequestToSend(on), QStringLiteral("RTSEnable"),
          on ? QStringLiteral("RTS on") : QStringLiteral("RTS off"));
}

void CommPort::check(bool ok, const QString& procedure, const QString& what)
{
    if (ok) {
        port_->clearError();
        return;
    }
    // Copied first, because clearError also resets the text that the message needs.
    const QString why = port_->errorString();
    port_->clearError();
    refuse(procedure, what, why);
}

void CommPort::refuse(const QString& procedure, const QString& what, const QString& why)
{
    // Returns normally in the lenient case, so callers carry on as if the setting had been taken.
    if (lenient()) {
        warnOnce(procedure, commerr::SetStateFailed,
                 QStringLiteral("The pseudo-terminal %1 does not take %2 (%3); the port stays open")
                     .arg(openDevice_, what, why));
        return;
    }
    throw PlatformError(commerr::SetStateFailed,
                        QStringLiteral("The serial device %1 refused %2: %3").arg(openDevice_, what, why));
}

// The link re-applies the port settings after every session: one warning per refusal and opening is enough.
void CommPort::warnOnce(const QString& procedure, int number, const QString& description)
{
    // The description is part of the key, so refusals of 7 and of 5 data bits each warn once,
    // while repeating either stays silent.
    const QString key = procedure + u'\n' + description;
    if (warned_.contains(key)) return;
    warned_.insert(key);
    reportWarning(kObject, procedure, number, description);
}

void CommPort::onReadyRead()
{
    const QByteArray chunk = port_->readAll();
    if (chunk.isEmpty()) return;
    // Appended before the signal, so a receiver that calls input() from its handler gets this
    // chunk.
    buffer_ += chunk;
    emit received();
}

void CommPort::onDeviceLost()
{
    // The port may have been closed between queuing and this call; then there is nothing to
    // report.
    if (!port_->isOpen()) {
        lossPending_ = false;
        return;
    }
    // Taken before closePort, which clears the port's error. The warning follows the close, so
    // whoever handles it already sees a closed port.
    const QString why = port_->errorString();
    const QString dev = openDevice_;
    closePort();
    reportWarning(kObject, QStringLiteral("OnComm"), commerr::DeviceIoFailed,
                  QStringLiteral("The serial device %1 stopped answering (%2); the port was closed").arg(dev, why));
}

void CommPort::pollModemLines()
{
    if (!port_->isOpen()) {
        ctsWatch_->stop();
        return;
    }
    // An error left by an earlier operation would otherwise look like a failed read and end the
    // watch.
    port_->clearError();
    const QSerialPort::PinoutSignals pins = port_->pinoutSignals();
    if (port_->error() != QSerialPort::NoError) {
        // One failed read ends the watch until the port is opened again; cts_ keeps its last
        // state.
        ctsWatch_->stop();
        warnOnce(QStringLiteral("CTSHolding"), commerr::SetStateFailed,
                 QStringLiteral("The modem lines of %1 cannot be read (%2); CTS is not watched")
                     .arg(openDevice_, port_->errorString()));
        port_->clearError();
        return;
    }
    const bool holding = pins.testFlag(QSerialPort::ClearToSendSignal);
    // Only a difference from the last known state is signalled, so a pulse that begins and ends
    // between two polls goes unnoticed.
    if (ctsSimulated_ || holding == cts_) return;
    cts_ = holding;
    emit ctsChanged(holding);
}

}  // namespace platform::serial
