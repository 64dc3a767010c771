// How much processor a 3-second wait takes: the waits must leave the processor idle (target: under 3%).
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
    std::printf("wait_cpu: %.3f s wall, %.1f ms processor, %.2f%% of one core (limit 3%%): %s\n", seconds,
                cpu * 1000.0, share, share < 3.0 ? "pass" : "FAIL");
    return share < 3.0 ? 0 : 1;
}
