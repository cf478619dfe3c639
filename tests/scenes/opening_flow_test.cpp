// The opening scene on the real application: its hold for the start button, the heart sound, the
// change to the character selection, its ads and what it releases when it ends.
#include "opening_title_rig.h"

using optitle::AdState;
using optitle::Arrivals;
using optitle::SceneApp;

namespace {

constexpr plat::Point kButton{320, 852};  // the start button's centre on the stage

}  // namespace

TEST(OpeningScene, HoldsForTheStartButtonThenBeatsOnceAndLeadsToTheSelection) {
    SceneApp app;
    EXPECT_EQ(app.main().firstScene, "OpningScene");
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<OpningScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(app.rt().stage->find("layoutGuide"), nullptr);

    ASSERT_TRUE(app.runToFrame(OpningScene::HOLD_FRAME));
    app.rt().runSeconds(5);  // it holds, however long the player waits
    EXPECT_EQ(app.op().currentFrame(), OpningScene::HOLD_FRAME);
    EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 0);
    EXPECT_EQ(Arrivals::created["SelectScene"], 0);

    ASSERT_TRUE(app.rt().tapNamed("_button"));
    EXPECT_EQ(app.audio().count("SE_CLICK"), 1);
    EXPECT_EQ(app.op().currentFrame(), OpningScene::GO_FRAME);

    ASSERT_TRUE(app.runToFrame(OpningScene::HEART_FRAME - 1));
    EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 0);
    app.rt().runFrames(1);
    EXPECT_EQ(app.op().currentFrame(), OpningScene::HEART_FRAME);
    EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 1);

    ASSERT_TRUE(app.runToFrame(OpningScene::END_FRAME - 1));
    EXPECT_FALSE(app.controller().isChanging());
    app.rt().runFrames(1);
    EXPECT_TRUE(scene->endFlg);
    EXPECT_TRUE(app.controller().isChanging());
    app.rt().runSeconds(4);
    EXPECT_EQ(app.controller().getSceneType(), "SelectScene");
    EXPECT_EQ(Arrivals::created["SelectScene"], 1);
    EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 1);
}

TEST(OpeningScene, PlaysItsThemeFromTheStartAndTheChimeAsTheNoticeArrives) {
    for (int soundNg : {0, 1}) {
        SCOPED_TRACE(soundNg);
        SceneApp app;
        app.main().soundMaster->setSoundNg(soundNg);
        ASSERT_TRUE(app.waitStarted());
        EXPECT_EQ(app.audio().played, std::vector<std::string>{"BGM_OP"});
        ASSERT_TRUE(app.runToFrame(OpningScene::NOTICE_FRAME - 1));
        EXPECT_EQ(app.audio().count("SE_TUTI"), 0);
        app.rt().runFrames(1);
        EXPECT_EQ(app.audio().count("SE_TUTI"), 1);
        // The sound setting mutes them both; the theme carries on without starting again.
        EXPECT_EQ(app.audio().volume["BGM_OP"] == 0, soundNg == 1);
        EXPECT_EQ(app.audio().volume["SE_TUTI"] == 0, soundNg == 1);
        ASSERT_TRUE(app.runToFrame(OpningScene::HOLD_FRAME));
        EXPECT_EQ(app.audio().count("BGM_OP"), 1);
        EXPECT_EQ(app.main().soundMaster->nowBGM(), "BGM_OP");
    }
}

TEST(OpeningScene, TheStartButtonActsOnlyOnTheHeldFrame) {
    SceneApp app;
    ASSERT_TRUE(app.waitStarted());
    // Before the hold: nothing happens and nothing more sounds than the theme and the chime.
    ASSERT_TRUE(app.runToFrame(165));
    const auto before = app.audio().played;
    app.rt().tap(kButton);
    EXPECT_EQ(app.audio().played, before);
    app.rt().runFrames(1);
    EXPECT_EQ(app.op().currentFrame(), 166);
    // On the hold it lets the animation go on; past it, a further tap changes nothing.
    ASSERT_TRUE(app.runToFrame(OpningScene::HOLD_FRAME));
    app.rt().tap(kButton);
    ASSERT_TRUE(app.runToFrame(180));
    app.rt().tap(kButton);
    app.rt().runFrames(1);
    EXPECT_EQ(app.op().currentFrame(), 181);
    EXPECT_EQ(app.audio().count("SE_CLICK"), 1);
    EXPECT_EQ(app.audio().count("SE_CANCEL"), 0);
}

TEST(OpeningScene, ACoveringAdHoldsTheAnimationUntilItCloses) {
    SceneApp app(false, true);
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<OpningScene>();
    ASSERT_NE(scene, nullptr);
    // Covers the scene for six seconds (with `during` run while it is up); answers the frame it
    // stood on meanwhile and checks that it did not move.
    auto cover = [&](const std::function<void()>& during = {}) {
        AdState::covering = true;
        app.rt().runFrames(1);
        const int held = app.op().currentFrame();
        app.rt().runSeconds(6);
        EXPECT_TRUE(scene->pauseFlg);
        EXPECT_EQ(app.op().currentFrame(), held);
        if (during) during();
        AdState::covering = false;
        app.rt().runFrames(1);
        EXPECT_FALSE(scene->pauseFlg);
        return held;
    };

    // While playing: it stands still, then goes on from where it stood.
    ASSERT_TRUE(app.runToFrame(100));
    int held = cover();
    app.rt().runFrames(1);
    EXPECT_EQ(app.op().currentFrame(), held + 1);

    // On the held frame: it stays held after the ad, and a tap made under the ad takes effect
    // once the ad has gone.
    ASSERT_TRUE(app.runToFrame(OpningScene::HOLD_FRAME));
    cover();
    app.rt().runFrames(5);
    EXPECT_EQ(app.op().currentFrame(), OpningScene::HOLD_FRAME);
    cover([&] { app.rt().tap(kButton); });
    EXPECT_EQ(app.op().currentFrame(), OpningScene::GO_FRAME);
    app.rt().runFrames(1);
    EXPECT_EQ(app.op().currentFrame(), OpningScene::GO_FRAME + 1);

    // Just before the heart: neither the sound nor the change happens under the ad.
    ASSERT_TRUE(app.runToFrame(OpningScene::HEART_FRAME - 2));
    cover([&] {
        EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 0);
        EXPECT_EQ(Arrivals::created["SelectScene"], 0);
    });
    app.rt().runSeconds(6);
    EXPECT_EQ(app.audio().count("SE_HEART_DAI"), 1);
    EXPECT_EQ(Arrivals::created["SelectScene"], 1);
}

TEST(OpeningScene, StartsTheFullScreenOwnAdOnlyWhileNoneWasStartedInTheRun) {
    for (int already : {0, 1}) {
        SCOPED_TRACE(already);
        SceneApp app(false, true);
        AdState::zengamenCnt = already;
        ASSERT_TRUE(app.waitStarted());
        EXPECT_EQ(AdState::zengamenStarts, already == 0 ? 1 : 0);
    }
}

TEST(OpeningScene, EndingReleasesItsTapsTheLoopTheAdsAndTheMusic) {
    SceneApp app(false, true);
    ASSERT_TRUE(app.waitStarted());
    auto scene = app.scene<OpningScene>();
    ASSERT_NE(app.main().myClickManager->record(scene->_button), nullptr);
    app.main().soundMaster->playBGM("BGM_NORMAL");
    ASSERT_TRUE(app.runToFrame(OpningScene::HOLD_FRAME));
    ASSERT_TRUE(app.rt().tapNamed("_button"));
    ASSERT_TRUE(app.runUntil([&] { return app.controller().isChanging(); }));
    EXPECT_FALSE(scene->isLooping());
    EXPECT_EQ(app.main().myClickManager->record(scene->_button), nullptr);
    EXPECT_EQ(AdState::stopAlls, 1);
    EXPECT_EQ(app.main().soundMaster->nowBGM(), "");
}
