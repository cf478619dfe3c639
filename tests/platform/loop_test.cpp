#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/loop.h"

using namespace plat;

TEST(Loop, TickRunsTimersThenClipsThenEnterFrameThenRender) {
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
