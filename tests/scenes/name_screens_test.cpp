// Renders the name scene and its keyboard to PNG files in the temporary folder, for people to
// look at (name_scene.png, name_keyboard_kata.png, name_keyboard_hira.png,
// name_keyboard_end.png, name_dialog.png).
#include <filesystem>

#include "name_test_rig.h"

using name_test::Rig;

TEST(NameScreens, RenderTheSceneTheKeyboardAndTheDialog) {
    auto dir = std::filesystem::temp_directory_path();
    Rig rig("みなせ", "ゆい", 3);
    ASSERT_EQ(rig.sceneType(), "NameScene");
    EXPECT_TRUE(rig.rt.screenshot(dir / "name_scene.png", 1280, 1920));
    rig.openKeyboard();
    rig.rt.runFrames(2);
    EXPECT_TRUE(rig.rt.screenshot(dir / "name_keyboard_kata.png", 1280, 1920));
    rig.modeKey();
    rig.box(2);
    rig.clearBox();
    rig.pop().scroll->OrderDepth(0.4);
    rig.rt.runFrames(2);
    EXPECT_TRUE(rig.rt.screenshot(dir / "name_keyboard_hira.png", 1280, 1920));
    rig.pop().scroll->OrderDepth(0);
    rig.rt.runFrames(1);
    rig.rt.press(Rig::centre(*rig.pop().lines[9]->btn[3]));  // held: the key shows pressed
    rig.rt.runFrames(2);
    EXPECT_TRUE(rig.rt.screenshot(dir / "name_keyboard_end.png", 1280, 1920));
    rig.rt.release({20, 20});
    rig.tapKey(7, 1);
    rig.tapKey(0, 1);
    rig.decide();
    ASSERT_TRUE(rig.pop().dialogShown());
    EXPECT_TRUE(rig.rt.screenshot(dir / "name_dialog.png", 1280, 1920));
}
