// The title scene on the real application: a later start opens it, a tap plays the leaving
// animation and leads into the game scene two seconds after it, further taps are refused, and
// covering ads hold only the waiting animation.
#include "opening_title_rig.h"

using optitle::AdState;
using optitle::Arrivals;
using optitle::SceneApp;

namespace {

constexpr plat::Point kAnywhere{150, 520};

}  // namespace

TEST(TitleScene, ALaterStartOpensTheTitleAndItsWaitingAnimationLoops) {
    SceneApp app(true);
    EXPECT_EQ(app.main().firstScene, "TitleScene");
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<TitleScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->stat, TitleScene::WAITING);
    EXPECT_EQ(app.rt().stage->find("layoutGuide"), nullptr);
    // The waiting frames run round without ever reaching the leaving animation.
    int highest = 0;
    for (int i = 0; i < TitleScene::IDLE_LAST_FRAME + 40; ++i) {
        app.rt().runFrames(1);
        highest = std::max(highest, app.op().currentFrame());
    }
    EXPECT_LT(highest, TitleScene::LEAVE_FRAME);
    EXPECT_LT(app.op().currentFrame(), 60);
    // Only the theme sounds, started once however often the waiting frames run round.
    EXPECT_EQ(app.audio().played, std::vector<std::string>{"BGM_OP"});
}

TEST(TitleScene, ATapPlaysTheLeavingAnimationAndTheGameSceneFollowsTwoSecondsAfterIt) {
    SceneApp app(true);
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<TitleScene>();
    ASSERT_NE(scene, nullptr);
    app.rt().runFrames(30);

    app.rt().press(kAnywhere);
    EXPECT_EQ(scene->_op->brightness(), 0);  // no press darkening on the title
    app.rt().release(kAnywhere);
    EXPECT_EQ(scene->stat, TitleScene::LEAVING);
    EXPECT_EQ(app.op().currentFrame(), TitleScene::LEAVE_FRAME);
    EXPECT_EQ(app.audio().count("SE_TITLE"), 1);
    EXPECT_EQ(app.audio().count("SE_CLICK"), 0);

    // The frame that reaches the end counts as the first of the two seconds.
    ASSERT_TRUE(app.runToFrame(TitleScene::LEFT_FRAME));
    EXPECT_EQ(scene->waitCnt, 1);
    app.rt().runFrames(scene->delayFrames() - 2);
    EXPECT_EQ(app.op().currentFrame(), TitleScene::LEFT_FRAME);  // it holds on its last frame
    EXPECT_EQ(scene->stat, TitleScene::LEAVING);
    EXPECT_FALSE(app.controller().isChanging());
    app.rt().runFrames(1);
    EXPECT_EQ(scene->stat, TitleScene::GONE);
    EXPECT_TRUE(app.controller().isChanging());
    app.rt().runSeconds(4);
    EXPECT_EQ(app.controller().getSceneType(), "GameScene");
    EXPECT_EQ(Arrivals::created["GameScene"], 1);
}

TEST(TitleScene, TapsAfterTheFirstAreRefusedAndChangeNothing) {
    SceneApp app(true);
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<TitleScene>();
    ASSERT_NE(scene, nullptr);
    app.rt().tap(kAnywhere);
    // During the leaving animation, on its last frame, and during the delay.
    const int waits[] = {10, 70, 20, 20};
    for (int w : waits) {
        app.rt().runFrames(w);
        const int frame = app.op().currentFrame();
        app.rt().tap(kAnywhere);
        EXPECT_EQ(app.op().currentFrame(), frame);
        EXPECT_EQ(app.audio().count("SE_CANCEL"), 0);  // ignored, without a sound
    }
    EXPECT_EQ(app.audio().count("SE_TITLE"), 1);
    app.rt().runSeconds(6);
    EXPECT_EQ(app.controller().getSceneType(), "GameScene");
    EXPECT_EQ(Arrivals::created["GameScene"], 1);
}

TEST(TitleScene, ACoveringAdHoldsOnlyTheWaitingAnimation) {
    SceneApp app(true, true);
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<TitleScene>();
    ASSERT_NE(scene, nullptr);
    app.rt().runFrames(20);

    AdState::covering = true;
    app.rt().runFrames(1);
    const int held = app.op().currentFrame();
    app.rt().runSeconds(5);
    EXPECT_EQ(app.op().currentFrame(), held);
    EXPECT_TRUE(scene->pauseFlg);
    AdState::covering = false;
    app.rt().runFrames(2);
    EXPECT_EQ(app.op().currentFrame(), held + 1);
    EXPECT_FALSE(scene->pauseFlg);

    // Once leaving, an ad no longer stops it.
    app.rt().tap(kAnywhere);
    AdState::covering = true;
    app.rt().runFrames(10);
    EXPECT_EQ(app.op().currentFrame(), TitleScene::LEAVE_FRAME + 10);
    app.rt().runSeconds(6);
    EXPECT_EQ(Arrivals::created["GameScene"], 1);
}

TEST(TitleScene, StartReloadsTheSlotsAndStartsTheOwnAdOnlyWhileNoneWasStarted) {
    for (int already : {0, 2}) {
        SCOPED_TRACE(already);
        SceneApp app(true, true);
        AdState::zengamenCnt = already;
        ASSERT_TRUE(app.waitStarted());
        EXPECT_EQ(AdState::reloads, 1);
        EXPECT_EQ(AdState::zengamenStarts, already == 0 ? 1 : 0);
    }
}

TEST(TitleScene, EndingReleasesItsTapTheLoopTheAdsAndTheMusic) {
    SceneApp app(true, true);
    ASSERT_TRUE(app.waitStarted());
    auto* scene = app.scene<TitleScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(app.main().myClickManager->record(scene->_op.get()), nullptr);
    app.main().soundMaster->playBGM("BGM_HAPPY");
    app.rt().tap(kAnywhere);
    ASSERT_TRUE(app.runUntil([&] { return app.controller().isChanging(); }));
    EXPECT_FALSE(scene->isLooping());
    EXPECT_EQ(app.main().myClickManager->record(scene->_op.get()), nullptr);
    EXPECT_EQ(AdState::stopAlls, 1);
    EXPECT_EQ(app.main().soundMaster->nowBGM(), "");
}

// The drifting hearts and petals pass behind the game's name, its subtitle and the tap hint.
TEST(TitleScene, TheFloatingHeartsStayBehindTheText) {
    SceneApp app(true);
    ASSERT_TRUE(app.waitStarted());
    plat::Clip& op = app.op();
    const int logo = op.getChildIndex(op.find("logo")), hint = op.getChildIndex(op.find("tapHint"));
    ASSERT_GE(logo, 0);
    ASSERT_GE(hint, 0);
    int floaters = 0;
    for (int i = 0; i < op.numChildren(); ++i) {
        const std::string& n = op.getChildAt(i)->name;
        if (n.rfind("floatHeart", 0) == 0 || n.rfind("petal", 0) == 0) {
            ++floaters;
            EXPECT_LT(i, logo) << n;
            EXPECT_LT(i, hint) << n;
        }
    }
    EXPECT_GT(floaters, 0);
}
