// How much processor a 3-second wait takes: the waits must leave the processor idle (target: under 3%). The
// wait must have lasted its three seconds (a wait that returns at once takes no processor either).
#include "platform/clock/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::clock::setTimeScale(1.0);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    platform::clock::wait(3);
    const double seconds = double(wall.elapsed()) / 1000.0;
    const double cpu = cpuSeconds() - cpu0;
    const double share = 100.0 * cpu / seconds;
    // The monotonic clock's milliseconds: a wait of three seconds ends at or after them.
    const bool atteso = wall.elapsed() >= 3000;
    const bool ok = atteso && share < 3.0;
    std::printf("wait_cpu: %.3f s wall, %.1f ms processor, %.2f%% of one core (limit 3%%): %s\n", seconds,
                cpu * 1000.0, share, ok ? "pass" : atteso ? "FAIL" : "FAIL (the wait did not last its 3 s)");
    return ok ? 0 : 1;
}
