#include "platform/clock/Clock.h"
#include "support/TestFolder.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace clk = platform::clock;

TEST(Clock, ScaledIntervals)
{
    clk::setTimeScale(0.01);
    EXPECT_EQ(clk::scaledMs(200), 2);
    EXPECT_EQ(clk::scaledMs(10000), 100);
    EXPECT_EQ(clk::scaledMs(30), 1);  // never rounds a positive interval to zero
    EXPECT_EQ(clk::scaledMs(0), 0);
    clk::setTimeScale(-1);            // refused
    EXPECT_DOUBLE_EQ(clk::timeScale(), 0.01);
    QTimer t;
    clk::setInterval(t, 12000);
    EXPECT_EQ(t.interval(), 120);
    clk::setTimeScale(1);
}

TEST(Clock, WaitServesTheEventLoopAndLastsItsScaledTime)
{
    clk::setTimeScale(0.01);
    int fired = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++fired; });
    tick.start(5);
    QElapsedTimer e;
    e.start();
    clk::wait(3);  // 30 ms real
    EXPECT_GE(e.elapsed(), 29);
    EXPECT_LT(e.elapsed(), 1000);
    EXPECT_GE(fired, 2);
    clk::setTimeScale(1);
}

TEST(Clock, WaitsNest)
{
    clk::setTimeScale(0.01);
    bool innerDone = false;
    QTimer::singleShot(5, [&] { clk::waitMs(2000); innerDone = true; });  // 20 ms inside a 10 ms wait
    QElapsedTimer e;
    e.start();
    clk::waitMs(1000);
    // The outer wait ends once the inner one has returned, as the original's busy waits did.
    EXPECT_TRUE(innerDone);
    EXPECT_GE(e.elapsed(), 20);
    clk::setTimeScale(1);
}

TEST(Clock, NominalNowAdvancesByScaledTime)
{
    clk::setTimeScale(0.01);
    const qint64 before = clk::nowMs();
    clk::waitMs(5000);  // 50 ms real
    EXPECT_GE(clk::nowMs() - before, 4900);
    clk::setTimeScale(1);
}
