// The first run as the window draws it, frame by frame, only what changed: every few frames the
// window's surface is held against the same frame drawn whole.
#include <gtest/gtest.h>

#include "persistence/my_file_object.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/frame_check.h"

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
