#include "platform/clock/Clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace platform::clock {

namespace {
double readScale()
{
    bool ok = false;
    const double s = qEnvironmentVariable("TRAVINEL_TIME_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1.0;
}

double& scaleRef()
{
    static double scale = readScale();
    return scale;
}

const QElapsedTimer& monotonic()
{
    static const QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
}  // namespace

double timeScale() { return scaleRef(); }

void setTimeScale(double scale)
{
    if (scale > 0) scaleRef() = scale;
}

int scaledMs(qint64 nominalMs)
{
    if (nominalMs <= 0) return 0;
    const double real = std::ceil(double(nominalMs) * scaleRef());
    return real < 1 ? 1 : real > double(INT_MAX) ? INT_MAX : int(real);
}

void setInterval(QTimer& timer, qint64 nominalMs) { timer.setInterval(scaledMs(nominalMs)); }

void start(QTimer& timer, qint64 nominalMs) { timer.start(scaledMs(nominalMs)); }

void waitMs(qint64 nominalMs)
{
    const int real = scaledMs(nominalMs);
    if (real <= 0) return;
    // A single-shot timer wakes the nested loop: no polling, so the processor idles for the whole wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(real);
    loop.exec();
}

void wait(double nominalSeconds) { waitMs(qint64(std::llround(nominalSeconds * 1000.0))); }

qint64 nowMs() { return qint64(double(monotonic().elapsed()) / scaleRef()); }

}  // namespace platform::clock
