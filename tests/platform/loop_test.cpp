/*
 * Checks the frame loop, the repeating timer and the fake clock without waiting for real time. A
 * test registers callbacks, moves the clock by hand, then calls tick for a whole frame or
 * serviceDue where due timers are enough. Moving the clock runs nothing by itself, so the advance
 * has to come before the call that services it. Callbacks record into locals captured by
 * reference.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/clock.h"
#include "platform/loop.h"

using namespace plat;

TEST(Loop, TickRunsTimersThenCompletionsThenClipsThenEnterFrameThenRender) {
    FakeClock clock;
    Loop loop(clock);
    std::string order;
    loop.setTimer(0, [&] { order += "T"; });
    loop.post([&] { order += "P"; });
    loop.setClipAdvancer([&] { order += "C"; });
    loop.addEnterFrame([&] { order += "1"; });
    loop.addEnterFrame([&] { order += "2"; });
    loop.setRenderer([&] { order += "R"; });
    loop.tick();
    EXPECT_EQ(order, "TPC12R");
}

TEST(Loop, TimersFireOnTheFakeClockInDueOrderAndRepeat) {
    FakeClock clock;
    Loop loop(clock);
    std::vector<std::string> fired;
    loop.setTimer(1000, [&] { fired.push_back("a1000"); });
    loop.setTimer(500, [&] { fired.push_back("b500"); });
    auto rep = loop.setTimer(300, [&] { fired.push_back("r"); }, true);
    // One millisecond short of the 300 ms repeat, so a timer that fires early is caught.
    clock.advance(299);
    loop.tick();
    EXPECT_TRUE(fired.empty());
    clock.advance(1);
    loop.tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"r"}));
    clock.advance(700);  // t = 1000: b500 and the repeat at 600 and 900 are due; no burst
    loop.serviceDue();
    // Due times set the order, not registration: 500, then the repeat's 600, then 1000. The missed
    // 900 adds no second "r".
    EXPECT_EQ(fired, (std::vector<std::string>{"r", "b500", "r", "a1000"}));
    loop.cancelTimer(rep);
    clock.advance(5000);
    loop.tick();
    EXPECT_EQ(fired.size(), 4u);
}

TEST(Loop, EnterFrameListenerCanRemoveItselfAndOthersWhileRunning) {
    FakeClock clock;
    Loop loop(clock);
    int a = 0, b = 0;
    Loop::Id idB = 0;
    // The callback captures both ids by reference and reads them only during tick, when both have
    // been assigned.
    Loop::Id idA = loop.addEnterFrame([&] {
        ++a;
        loop.removeEnterFrame(idA);
        loop.removeEnterFrame(idB);
    });
    idB = loop.addEnterFrame([&] { ++b; });
    loop.tick();
    loop.tick();
    EXPECT_EQ(a, 1);
    // Removed by the first listener before its turn, b is skipped even in the tick already under
    // way.
    EXPECT_EQ(b, 0);
}

TEST(Loop, FrameRateZeroStillServicesTimers) {
    FakeClock clock;
    Loop loop(clock);
    loop.setFrameRate(0);
    bool fired = false;
    loop.setTimer(100, [&] { fired = true; });
    EXPECT_EQ(loop.nextTimerDue(), 100);
    clock.advance(100);
    loop.serviceDue();
    EXPECT_TRUE(fired);
}

TEST(Timer, RepeatCountStopsAndCompletes) {
    FakeClock clock;
    Loop loop(clock);
    Timer t(loop, 1000, 3);
    int ticks = 0, done = 0;
    t.onTimer = [&] { ++ticks; };
    t.onComplete = [&] { ++done; };
    t.start();
    // Ten periods against a repeat count of 3, so the last seven would expose a timer that keeps
    // going.
    for (int i = 0; i < 10; ++i) {
        clock.advance(1000);
        loop.serviceDue();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.running());
}

TEST(FakeClock, LocalPartsUseTheFixedOffset) {
    FakeClock clock(0, 9 * 60);  // the epoch, seen from Japan
    LocalParts p = clock.localParts(0);
    EXPECT_EQ(p.year, 1970);
    EXPECT_EQ(p.hour, 9);
    EXPECT_EQ(p.minute, 0);
    p = clock.localParts(1'500'000'000'123);  // 2017-07-14 02:40:00 UTC
    EXPECT_EQ(p.month, 7);
    EXPECT_EQ(p.day, 14);
    EXPECT_EQ(p.hour, 11);
    EXPECT_EQ(p.minute, 40);
}

TEST(Loop, AnErrorInAHandlerIsTracedAndTheOthersStillRun) {
    FakeClock clock;
    Loop loop(clock);
    int after = 0;
    loop.addEnterFrame([] { throw std::runtime_error("broken handler"); });
    loop.addEnterFrame([&] { ++after; });
    // An int is not a std::exception, so only a catch-all or int handler stops it. Timers run
    // before enter-frame listeners, so if it escaped, the counter would miss that tick.
    loop.setTimer(0, [] { throw 42; });
    loop.tick();
    loop.tick();
    EXPECT_EQ(after, 2);
}
