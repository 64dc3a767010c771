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
    // Two timers due inside the wait: served in their order even when a busy machine makes them late, and
    // before the wait's own end, which is due after them.
    int fired = 0;
    QTimer primo, secondo;
    for (QTimer* t : {&primo, &secondo}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [&] { ++fired; });
    }
    primo.start(5);
    secondo.start(15);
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

// ---- virtual time: an hour of timers and waits in nominal order, in no real time

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { clk::setVirtual(true); }
    void TearDown() override { clk::setVirtual(false); }
};

TEST_F(VirtualClock, TimersWaitsAndAfterRunInNominalOrderAtOnce)
{
    const qint64 start = clk::nowMs();
    QStringList order;
    const auto mark = [&](const char* what) { order << QStringLiteral("%1@%2").arg(what).arg(clk::nowMs() - start); };
    QTimer once, every;
    once.setSingleShot(true);
    QObject::connect(&once, &QTimer::timeout, [&] { mark("once"); });
    int ticks = 0;
    QObject::connect(&every, &QTimer::timeout, [&] { ++ticks; });
    QObject context;
    QElapsedTimer real;
    real.start();
    clk::start(once, 30 * 60 * 1000);
    clk::start(every, 60 * 1000);
    clk::after(1000, &context, [&] { mark("after"); });
    EXPECT_TRUE(once.isActive()) << "a timer on the virtual clock reads as running";
    clk::waitMs(3600 * 1000 + 1);
    EXPECT_EQ(clk::nowMs() - start, 3600 * 1000 + 1);
    EXPECT_EQ(order, QStringList({"after@1000", "once@1800000"}));
    EXPECT_FALSE(once.isActive()) << "a single-shot timer stops when it fires";
    EXPECT_EQ(ticks, 60) << "a repeating timer runs again at its interval";
    EXPECT_TRUE(every.isActive());
    EXPECT_LT(real.elapsed(), 5000);
}

// A wait that asks a condition goes from one entry due to the next: between them nothing in the process runs.
TEST_F(VirtualClock, TheNextEntryDueIsTheEarliestOfTimersWaitsAndAfter)
{
    QObject context;
    QTimer t;
    const qint64 start = clk::nowMs();
    EXPECT_EQ(clk::nextVirtualMs(), -1) << "nothing waits";
    clk::after(500, &context, [] {});
    clk::start(t, 200);
    EXPECT_EQ(clk::nextVirtualMs(), start + 200);
    QList<qint64> seen;
    clk::after(0, &context, [&] {
        seen << clk::nextVirtualMs() - start;
        clk::after(20, &context, [] {});
        seen << clk::nextVirtualMs() - start;
    });
    clk::waitMs(300);
    EXPECT_EQ(seen, QList<qint64>({200, 20})) << "an entry added while the clock runs counts at once";
    EXPECT_EQ(clk::nextVirtualMs(), start + 400) << "the timer's next interval comes before the after() at 500";
    clk::setVirtual(false);
    EXPECT_EQ(clk::nextVirtualMs(), -1) << "the real clock has no entries";
}

TEST_F(VirtualClock, AStoppedOrRestartedTimerFiresOnlyForItsLastStart)
{
    QTimer t;
    t.setSingleShot(true);
    QList<qint64> fired;
    QObject::connect(&t, &QTimer::timeout, [&] { fired << clk::nowMs(); });
    const qint64 start = clk::nowMs();
    clk::start(t, 100);
    t.stop();
    clk::waitMs(200);
    EXPECT_TRUE(fired.isEmpty());
    clk::start(t, 100);
    clk::start(t, 500);  // started again before it fired
    clk::waitMs(1000);
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first() - start, 200 + 500);
}

TEST_F(VirtualClock, WaitsNestAndPostedEventsComeBeforeTheClockMoves)
{
    QObject context;
    bool innerDone = false, posted = false;
    qint64 postedAt = -1;
    const qint64 start = clk::nowMs();
    clk::after(10, &context, [&] {
        QMetaObject::invokeMethod(&context, [&] { posted = true; postedAt = clk::nowMs(); }, Qt::QueuedConnection);
        clk::waitMs(2000);  // inside a 1000 ms wait: the outer one ends after it
        innerDone = true;
    });
    clk::waitMs(1000);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(clk::nowMs() - start, 2010);
    EXPECT_TRUE(posted);
    EXPECT_EQ(postedAt - start, 10) << "an event posted now is delivered before any later timer";
}

TEST_F(VirtualClock, TurnedOffAPendingTimerGoesOnInRealTime)
{
    QTimer t;
    t.setSingleShot(true);
    bool fired = false;
    QObject::connect(&t, &QTimer::timeout, [&] { fired = true; });
    clk::setTimeScale(0.01);
    clk::start(t, 1000);
    clk::setVirtual(false);
    EXPECT_TRUE(t.isActive());
    EXPECT_LE(t.interval(), 10);
    QElapsedTimer e;
    e.start();
    while (!fired && e.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(fired);
    clk::setTimeScale(1);
}
