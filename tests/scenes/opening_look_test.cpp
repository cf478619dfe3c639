// Renders key frames of the opening to PNG files for people to look at. Runs only when
// TOVELIA_SHOTS names a folder.
#include <cstdlib>

#include "opening_title_rig.h"

namespace {

void shoot(bool tall, const std::filesystem::path& dir, std::initializer_list<int> frames, const std::string& prefix) {
    optitle::SceneApp app(false, false, tall);
    ASSERT_TRUE(app.waitStarted());
    for (int f : frames) {
        app.op().gotoAndStop(f);
        EXPECT_TRUE(app.rt().screenshot(dir / (prefix + std::to_string(f) + ".png")));
    }
}

}  // namespace

TEST(OpeningLook, RendersKeyFrames) {
    const char* dir = std::getenv("TOVELIA_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder to render the opening";
    shoot(false, dir, {12, 40, 62, 96, 110, 128, 150, 166, OpningScene::HOLD_FRAME, 195, 206, 214, 226, 236}, "opening_");
    // On a tall phone the room fills the strips around the stage.
    shoot(true, dir, {OpningScene::HOLD_FRAME}, "opening_tall_");
}
