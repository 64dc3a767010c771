#include "support/PtyPair.h"

#include "platform/clock/Clock.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
}

// QSerialPort removes its lock file (LCK..pts_N in the first writable of these folders) only after it closed
// the device. When that close frees a pseudo-terminal, another test process can be given the same number
// while the lock still stands, and its port would then fail as busy. Such a number is passed over.
bool lockedBySerialPort(const QString& slavePath)
{
    if (!slavePath.startsWith(QLatin1String("/dev/"))) return false;
    const QString lockName = QStringLiteral("LCK..") + slavePath.mid(5).replace(u'/', u'_');
    const QString dirs[] = {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"), QStringLiteral("/var/spool/locks"),
                            QStringLiteral("/var/spool/uucp"), QDir::tempPath()};
    for (const QString& dir : dirs)
        if (QFileInfo::exists(dir + u'/' + lockName)) return true;
    return false;
}

}  // namespace

PtyPair::PtyPair(QObject* parent) : LatoPannello(parent)
{
    int master = -1, slave = -1;
    char name[128] = {};
    std::vector<int> passedOver;  // held until a free number is found, so that openpty does not return them
    for (int attempt = 0;; ++attempt) {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            error_ = systemError("openpty");
            break;
        }
        if (::ptsname_r(master, name, sizeof name) != 0) {
            error_ = systemError("ptsname_r");
            break;
        }
        if (attempt >= 16 || !lockedBySerialPort(QString::fromLocal8Bit(name))) break;
        passedOver.push_back(master);
        passedOver.push_back(slave);
        master = slave = -1;
    }
    for (int fd : passedOver) ::close(fd);
    if (!error_.isEmpty()) {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
        return;
    }
    termios tio {};
    if (::tcgetattr(slave, &tio) != 0) {
        error_ = systemError("tcgetattr");
    } else {
        ::cfmakeraw(&tio);
        if (::tcsetattr(slave, TCSANOW, &tio) != 0) error_ = systemError("tcsetattr");
    }
    const int flags = ::fcntl(master, F_GETFL);
    if (error_.isEmpty() && (flags < 0 || ::fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0))
        error_ = systemError("fcntl");
    if (!error_.isEmpty()) {
        ::close(master);
        ::close(slave);
        return;
    }
    // Programs the tests launch must not inherit the line.
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    master_ = master;
    slave_ = slave;
    slavePath_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyPair::onReadable);
}

PtyPair::~PtyPair()
{
    if (notifier_) notifier_->setEnabled(false);
    delete notifier_;
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

QByteArray PtyPair::drain()
{
    QByteArray chunk;
    if (master_ < 0) return chunk;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            chunk.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: all read. EIO: no slave open, which cannot happen while slave_ is held; nothing to take.
        break;
    }
    buffer_ += chunk;
    return chunk;
}

void PtyPair::onReadable()
{
    const QByteArray chunk = drain();
    if (!chunk.isEmpty()) emit received(chunk);
}

bool PtyPair::write(const QByteArray& bytes, qint64 nominalTimeoutMs)
{
    if (master_ < 0) return false;
    const qint64 deadline = platform::clock::nowMs() + nominalTimeoutMs;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        // The line is full until the port reads: let it.
        if (platform::clock::nowMs() >= deadline) return false;
        platform::clock::waitMs(1);
    }
    return true;
}

QByteArray PtyPair::readAll()
{
    drain();  // anything the notifier has not delivered yet
    return std::exchange(buffer_, QByteArray());
}

bool PtyPair::waitFor(const std::function<bool()>& done, qint64 nominalTimeoutMs)
{
    const qint64 deadline = platform::clock::nowMs() + nominalTimeoutMs;
    while (!done()) {
        const qint64 left = deadline - platform::clock::nowMs();
        if (left <= 0) return done();
        // Wake on our own bytes at once, and every few real milliseconds for conditions on other objects.
        QEventLoop loop;
        QTimer tick;
        tick.setSingleShot(true);
        connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &PtyPair::received, &loop, &QEventLoop::quit);
        tick.start(qMin(platform::clock::scaledMs(left), 5));
        loop.exec();
    }
    return true;
}

bool PtyPair::waitForBytes(qsizetype count, qint64 nominalTimeoutMs)
{
    return waitFor([this, count] { return buffer_.size() >= count; }, nominalTimeoutMs);
}

}  // namespace testsupport
