#pragma once
// The serial port as the port window uses it: a port number or a device name, a settings text such as
// "4800,E,7,1", open and close, the modem lines, output, input as bytes, and events for received data and for
// changes of CTS.
//
// Failures (a device that does not exist or is busy, a malformed settings text, output on a closed port) throw
// platform::PlatformError. A pseudo-terminal refuses parity and data-bit changes and has no modem lines: that
// is reported through platform::reportWarning and the port stays open; on a real serial device it is an error.

#include "platform/PlatformError.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class QSerialPort;
class QTimer;

namespace platform::serial {

// Error numbers of the port's PlatformErrors and warnings.
namespace commerr {
constexpr int InvalidValue = 380;        // a malformed settings text or an out-of-range value
constexpr int InvalidPort = 8002;        // the device does not exist
constexpr int PortAlreadyOpen = 8005;    // the device is busy, or the port changes while it is open
constexpr int DeviceUnavailable = 8010;  // the device cannot be opened for another reason
constexpr int SetStateFailed = 8015;     // the device refused a setting or a modem line
constexpr int PortNotOpen = 8018;        // output on a closed port
constexpr int DeviceIoFailed = 8020;     // writing failed, or the device went away while open
}  // namespace commerr

enum class Handshaking { None = 0, XonXoff = 1, RtsCts = 2, RtsCtsXonXoff = 3 };

// The parts of a settings text.
struct PortSettings {
    int baudRate = 9600;  // 50..4000000
    char parity = 'N';    // 'N', 'E', 'O', 'M', 'S'
    int dataBits = 8;     // 5..8
    int stopBits = 1;     // 1 or 2; termios has no 1.5 stop bits, so "1.5" is malformed here
};

// Parses "speed,parity,data,stop" (blanks around a field and a lower-case parity letter are accepted); false
// when the text is malformed or a value is out of range, and *out is then left as it was.
bool parseSettings(const QString& text, PortSettings* out);
// The settings text of parsed settings, such as "4800,E,7,1".
QString settingsText(const PortSettings& s);

class CommPort : public QObject {
    Q_OBJECT
public:
    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // Port number N means /dev/ttyS<N-1>; a non-empty device name (the setting CommDevice) takes its place.
    static QString deviceForPort(int portNumber, const QString& commDevice);
    // Whether a device is a pseudo-terminal slave (by its device number, symbolic links followed).
    static bool isPseudoTerminal(const QString& device);

    // Neither can change the device while the port is open (PortAlreadyOpen); a number below 1 is InvalidPort.
    void setCommPort(int portNumber);
    int commPort() const { return portNumber_; }
    void setDevice(const QString& device);  // empty: back to the port number
    QString device() const;                 // the device that opening uses

    // Applied at once when the port is open. A malformed text changes nothing (InvalidValue); a setting the
    // device refuses leaves the previous settings in force (SetStateFailed). The text reads back normalised.
    void setSettings(const QString& settings);
    QString settings() const { return settingsText_; }

    // Opening an open port or closing a closed one does nothing. A failed open leaves the port closed.
    void setPortOpen(bool open);
    bool portOpen() const;
    bool onPseudoTerminal() const { return pty_; }  // of the device last opened

    // The modem lines and the handshaking are kept while the port is closed and applied when it opens.
    // Under RTS/CTS handshaking the driver drives RTS, so RTSEnable takes effect once the handshaking is off.
    void setDTREnable(bool on);
    bool dtrEnable() const { return dtr_; }
    void setRTSEnable(bool on);
    bool rtsEnable() const { return rts_; }
    void setHandshaking(Handshaking h);
    Handshaking handshaking() const { return handshaking_; }

    // Writes the bytes as they are; PortNotOpen on a closed port, DeviceIoFailed when the device fails.
    void output(const QByteArray& bytes);
    // Every byte received and not yet taken; the buffer is emptied. Closing the port empties it too.
    QByteArray input();
    int inBufferCount() const;
    void clearInput();

    bool ctsHolding() const { return cts_; }

    // Test seam: a pseudo-terminal has no modem lines, so tests drive CTS from here.
    void simulateCtsForTests(bool holding);
    // Test seam: apply the rules of a real serial device to a pseudo-terminal (refusals become errors).
    void treatAsSerialDeviceForTests(bool on) { forceSerialRules_ = on; }

signals:
    void received();  // new bytes wait in the input buffer
    void ctsChanged(bool holding);

private:
    bool lenient() const { return pty_ && !forceSerialRules_; }
    void applyLine(const PortSettings& s);
    void applyLineQuietly(const PortSettings& s);
    void applyHandshaking(Handshaking h);
    void applyDtr(bool on);
    void applyRts(bool on);
    // What the device answered to a setting: nothing on success; else a warning on a pseudo-terminal, a
    // PlatformError on a real device. The procedure is the property's name.
    void check(bool ok, const QString& procedure, const QString& what);
    void refuse(const QString& procedure, const QString& what, const QString& why);
    void warnOnce(const QString& procedure, int number, const QString& description);
    void onReadyRead();
    void onDeviceLost();
    void pollModemLines();
    void closePort();

    std::unique_ptr<QSerialPort> port_;
    QTimer* ctsWatch_ = nullptr;
    int portNumber_ = 1;
    QString device_;
    QString openDevice_;  // the device the port was opened on, for messages
    PortSettings settings_;
    QString settingsText_ = QStringLiteral("9600,N,8,1");
    bool dtr_ = false;
    bool rts_ = false;
    Handshaking handshaking_ = Handshaking::None;
    bool cts_ = false;
    bool ctsSimulated_ = false;
    bool pty_ = false;
    bool forceSerialRules_ = false;
    bool lossPending_ = false;
    QSet<QString> warned_;  // warnings already given since the port opened
    QByteArray buffer_;
};

}  // namespace platform::serial
