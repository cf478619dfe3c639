// The first run as the window draws it, frame by frame, only what changed: every few frames the
// window's surface is held against the same frame drawn whole.
#include <gtest/gtest.h>

#include "persistence/my_file_object.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/frame_check.h"
#include "platform/tracked.h"

using testing_rt::FrameCheck;

namespace {
class FirstRunFrames : public ::testing::Test {
protected:
    void SetUp() override {
        rt.device.facts.screenWidth = 614;
        rt.device.facts.screenHeight = 921;
        game = std::make_unique<Main>();
        check = std::make_unique<FrameCheck>(rt, 614, 921);
    }
    void TearDown() override {
        game.reset();
        MyFileObject::closeAll();
        rt.settleWrites();
    }
    // Runs and draws frames; every sixth is compared with a whole one.
    void frames(int n, const std::string& where) {
        for (int i = 0; i < n; ++i) {
            rt.runFrames(1);
            check->draw();
            if (++frame % 6 == 0) ASSERT_EQ(check->mismatches(where + " frame " + std::to_string(frame)), 0) << check->firstMismatch();
        }
    }
    void tap(const std::string& name, int thenFrames) {
        ASSERT_TRUE(rt.tapNamed(name)) << name;
        frames(thenFrames, name);
    }
    std::string scene() const { return game->sceneController->getSceneType(); }

    testing_rt::TestRuntime rt;
    std::unique_ptr<Main> game;
    std::unique_ptr<FrameCheck> check;
    int frame = 0;
};
}  // namespace

TEST_F(FirstRunFrames, OpeningSelectionNameEntryAndTitleMatchWholeFrames) {
    frames(9 * 24, "opening");
    ASSERT_EQ(scene(), "OpningScene");
    frames(24, "opening held");
    tap("startBtn", 5 * 24);
    ASSERT_EQ(scene(), "SelectScene");
    // The list of men dragged up and back.
    rt.press({320, 700});
    for (int i = 1; i <= 8; ++i) {
        rt.move({320, 700 - 40.0 * i});
        frames(1, "selection drag");
    }
    rt.release({320, 380});
    frames(24, "selection coasting");
    rt.press({320, 300});
    for (int i = 1; i <= 8; ++i) {
        rt.move({320, 300 + 40.0 * i});
        frames(1, "selection drag back");
    }
    rt.release({320, 620});
    frames(36, "selection settling");
    tap("charMC4", 3 * 24);
    tap("selectSyosai/btn2", 2 * 24);
    tap("selectSaisyu/btn2", 5 * 24);
    ASSERT_EQ(scene(), "NameScene");
    tap("henkoBtn", 2 * 24);
    tap("inputPop/oneLine0/btn1", 12);
    tap("inputPop/oneLine1/btn3", 12);
    frames(48, "kana keyboard");
    tap("inputPop/decide_btn", 24);
    tap("inputPop/ok_btn", 5 * 24);
    ASSERT_EQ(scene(), "TitleScene");
    frames(48, "title");
    EXPECT_EQ(check->mismatches("the end"), 0) << check->firstMismatch();
    // Most frames redraw a part of the window only.
    EXPECT_LT(check->drawnShare(), 0.5);
}
// A screen the player reads: the name entry's kana keyboard with nothing pressed. The caret
// blinks for ten seconds after the box was last touched and then rests lit; from then on nothing
// changes and nothing plays (a hidden spinner that turned for ever cost every frame of every screen).
TEST_F(FirstRunFrames, TheKanaKeyboardLeftAloneComesToRest) {
    frames(10 * 24, "opening");
    tap("startBtn", 5 * 24);
    tap("charMC4", 3 * 24);
    tap("selectSyosai/btn2", 2 * 24);
    tap("selectSaisyu/btn2", 5 * 24);
    tap("henkoBtn", 2 * 24);
    auto onStage = [] {
        std::vector<std::string> playing;
        for (plat::Clip* c : plat::Clip::playingClips())
            if (c->stage()) playing.push_back(c->name);
        return playing;
    };
    auto framesWritten = [&](int n) {
        int written = 0;
        for (int i = 0; i < n; ++i) {
            uint64_t before = plat::displayWrites();
            frames(1, "kana keyboard");
            if (plat::displayWrites() != before) ++written;
        }
        return written;
    };
    EXPECT_EQ(onStage(), std::vector<std::string>{"caret"});
    EXPECT_GE(framesWritten(48), 3) << "blinking";
    frames(8 * 24, "kana keyboard");
    EXPECT_EQ(framesWritten(96), 0);
    EXPECT_TRUE(onStage().empty());
    auto* box = rt.stage->findAs<plat::Clip>("myoziBox");
    ASSERT_NE(box, nullptr);
    auto* caret = box->findAs<plat::Clip>("caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->visible);
    EXPECT_EQ(caret->getChildAt(0)->alpha, 1.0) << "at rest the caret is lit";
    // A key wakes it again.
    tap("inputPop/oneLine0/btn1", 12);
    EXPECT_EQ(onStage(), std::vector<std::string>{"caret"});
}
