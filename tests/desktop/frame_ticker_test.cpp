// The beat of the window's frames: steady, stoppable, and never a burst after a slow frame.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <thread>
#include <vector>

#include "desktop_test_support.h"
#include "platform/qt/frame_ticker.h"

using desktop_test::waitFor;

namespace {
// The times of the ticks, in ms from the start.
struct Beat {
    plat::FrameTicker ticker;
    QElapsedTimer clock;
    std::vector<double> at;
    Beat() {
        clock.start();
        ticker.onTick = [this] { at.push_back(double(clock.nsecsElapsed()) / 1e6); };
    }
    void runFor(int ms) { waitFor([] { return false; }, ms); }
};
}  // namespace

TEST(FrameTicker, KeepsToItsRateAndStopsAtZero) {
    Beat b;
    b.ticker.setRate(24);
    b.runFor(1000);
    // At most the rate; a busy test machine may make it skip a few, never add any.
    EXPECT_GE(b.at.size(), 16u);
    EXPECT_LE(b.at.size(), 25u);
    size_t n = b.at.size();
    b.ticker.setRate(24);  // the same rate: the beat goes on undisturbed
    b.ticker.setRate(0);
    b.runFor(200);
    EXPECT_EQ(b.at.size(), n);
    b.ticker.setRate(48);
    b.runFor(500);
    EXPECT_GE(b.at.size() - n, 16u);
    EXPECT_LE(b.at.size() - n, 25u);
}

TEST(FrameTicker, FramesMissedDuringASlowOneAreNotMadeUpInABurst) {
    Beat b;
    b.ticker.onTick = [&] {
        b.at.push_back(double(b.clock.nsecsElapsed()) / 1e6);
        if (b.at.size() == 3) std::this_thread::sleep_for(std::chrono::milliseconds(400));  // ten frames' time
    };
    b.ticker.setRate(24);
    b.runFor(1000);
    // 24 in the second if the ten missed ones were made up; about 15 when they are skipped.
    EXPECT_GE(b.at.size(), 8u);
    EXPECT_LE(b.at.size(), 18u);
    // The beat goes on after the slow frame.
    ASSERT_GE(b.at.size(), 6u);
    EXPECT_GT(b.at.back() - b.at[3], 300.0);
}
