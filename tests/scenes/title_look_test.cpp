// Renders key frames of the title to PNG files for people to look at. Runs only when
// TOVELIA_SHOTS names a folder.
#include <cstdlib>

#include "opening_title_rig.h"

namespace {

void shoot(bool tall, const std::filesystem::path& dir, std::initializer_list<int> frames, const std::string& prefix) {
    optitle::SceneApp app(true, false, tall);
    ASSERT_TRUE(app.waitStarted());
    app.op().gotoAndStop(200);  // the leaving animation takes over from a waiting frame
    for (int f : frames) {
        app.op().gotoAndStop(f);
        EXPECT_TRUE(app.rt().screenshot(dir / (prefix + std::to_string(f) + ".png")));
    }
}

}  // namespace

TEST(TitleLook, RendersKeyFrames) {
    const char* dir = std::getenv("TOVELIA_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder to render the title";
    shoot(false, dir, {1, 130, 300, 541, 556, 575, 590, 605, TitleScene::LEFT_FRAME}, "title_");
    // On a tall phone the sky fills the strips around the stage.
    shoot(true, dir, {300}, "title_tall_");
}
