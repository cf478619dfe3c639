#include <gtest/gtest.h>

#include "lib/theme.h"
#include "runtime_demo.h"
#include "support/frame_check.h"

using namespace plat;
using testing_rt::FrameCheck;

namespace {
struct Size {
    int width, height;
};
// A phone's screen (the display grows taller than the stage) and the desktop window.
const Size kSizes[] = {{1080, 1920}, {614, 921}};
}  // namespace

TEST(FramePainter, TheRuntimeDemoDrawnByChangesMatchesWholeFrames) {
    for (Size size : kSizes) {
        SCOPED_TRACE(size.width);
        testing_rt::TestRuntime rt;
        rt.device.facts.screenWidth = size.width;
        rt.device.facts.screenHeight = size.height;
        auto demo = buildRuntimeDemo(rt.runtime);
        FrameCheck check(rt, size.width, size.height);
        check.draw();
        ASSERT_EQ(check.mismatches("first frame"), 0) << check.firstMismatch();
        // Press the pressed-look button, fling the list, let it settle.
        auto* list = rt.stage->find("demo_list");
        ASSERT_NE(list, nullptr);
        for (int f = 0; f < 60; ++f) {
            if (f == 2) list->y -= 240;
            rt.runFrames(1);
            check.draw();
            if (f % 5 == 0) ASSERT_EQ(check.mismatches("frame " + std::to_string(f)), 0) << check.firstMismatch();
        }
        // Held still: nothing left to draw.
        rt.runFrames(30);
        check.draw();
        EXPECT_EQ(check.draw(), 0);
        EXPECT_EQ(check.mismatches("still"), 0) << check.firstMismatch();
    }
}

TEST(FramePainter, ADraggedListDrawnByChangesMatchesWholeFrames) {
    testing_rt::TestRuntime rt;
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    rt.stage->background = theme::BLUSH;
    auto list = buildDemoList(*rt.stage, theme::HEADER_HEIGHT, 760, 40);
    DemoList* l = list.get();
    rt.loop.addEnterFrame([l] { stepDemoList(*l); });
    FrameCheck check(rt, 614, 921);
    check.draw();
    // A finger drags the list up and lets go, then drags it back down past its top.
    int frame = 0;
    auto step = [&] {
        rt.runFrames(1);
        check.draw();
        if (++frame % 4 == 0) ASSERT_EQ(check.mismatches("frame " + std::to_string(frame)), 0) << check.firstMismatch();
    };
    rt.press({320, 700});
    for (int i = 1; i <= 12; ++i) {
        rt.move({320, 700 - 37.3 * i});
        step();
    }
    rt.release({320, 700 - 37.3 * 12});
    for (int i = 0; i < 20; ++i) step();
    rt.press({320, 300});
    for (int i = 1; i <= 12; ++i) {
        rt.move({320, 300 + 51.7 * i});
        step();
    }
    rt.release({320, 300 + 51.7 * 12});
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(check.mismatches("after the drags"), 0) << check.firstMismatch();
    // Scrolling redraws the list, not the whole window.
    EXPECT_LT(check.drawnShare(), 0.9);
}
