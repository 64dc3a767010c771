#pragma once
// Waits and timer intervals. Every interval and wait goes through here and is multiplied by the time scale
// (TRAVINEL_TIME_SCALE, default 1), so that tests of the link run the protocol's delays in milliseconds.
// Waits run a nested event loop on the monotonic clock: the message loop is served, the processor idles,
// midnight does not matter, and waits can nest.

#include <QtGlobal>
#include <functional>

class QObject;
class QTimer;

namespace platform::clock {

double timeScale();
void setTimeScale(double scale);  // tests; a scale <= 0 is refused (stays as it was)

// The real milliseconds for a nominal interval; at least 1 for any positive interval.
int scaledMs(qint64 nominalMs);

// Sets a timer's interval from its nominal milliseconds; start() also starts it.
void setInterval(QTimer& timer, qint64 nominalMs);
void start(QTimer& timer, qint64 nominalMs);

// Waits serving the event loop.
void wait(double nominalSeconds);
void waitMs(qint64 nominalMs);

// Nominal milliseconds of a monotonic clock (real time divided by the scale), for code that compares times.
qint64 nowMs();

// Runs `azione` once, `nominalMs` later, while `contesto` lives.
void after(qint64 nominalMs, QObject* contesto, std::function<void()> azione);

// Virtual time, for tests whose far end runs in the same process: the clock stands still while the program
// has anything to do, and jumps to the next timer or wait deadline when the event loop would block. Every
// timer started here, every wait and every after() then run in nominal order at once, whatever the scale;
// nowMs() is the virtual time. Nothing outside this process may be waited for (a pseudo-terminal's bytes
// would come "late"). Turned off again, pending timers keep their real intervals from then on.
void setVirtual(bool on);
bool isVirtual();
// On the virtual clock, when the earliest timer, wait or after() waiting is due: nothing in the process
// changes before then. -1 when nothing waits or the clock is real.
qint64 nextVirtualMs();

}  // namespace platform::clock
