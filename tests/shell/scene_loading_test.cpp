// The loading cover's frames, the frame-rate gate of a scene change and the ad check at the end
// of a change.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "scene_test_support.h"

namespace {

class LoadingCover : public scene_test::SceneFixture {};

TEST_F(LoadingCover, PlaysInHoldsAtCoveredFramesAndTakesItselfAway) {
    auto cover = plat::make<Loading>();
    EXPECT_EQ(cover->totalFrames(), 18);
    EXPECT_EQ(cover->currentFrame(), 1);
    EXPECT_FALSE(cover->visible);
    EXPECT_FALSE(cover->isPlaying());
    EXPECT_EQ(cover->x, Loading::OFF_X);

    cover->_play(*rt.stage);
    EXPECT_EQ(cover->currentFrame(), 2);
    EXPECT_TRUE(cover->visible);
    EXPECT_EQ(cover->x, 320);
    EXPECT_EQ(cover->y, 480);
    double last = cover->alpha;
    for (int f = 3; f <= 17; ++f) {
        rt.runFrames(1);
        ASSERT_EQ(cover->currentFrame(), f);
        EXPECT_EQ(cover->isCovering(), f == 10 || f == 11) << f;
        if (f <= 10) {
            EXPECT_GT(cover->alpha, last) << f;
        } else if (f >= 12) {
            EXPECT_LT(cover->alpha, last) << f;
        }
        if (f == 10) {
            EXPECT_DOUBLE_EQ(cover->alpha, 1);
        }
        last = cover->alpha;
    }
    rt.runFrames(1);
    EXPECT_EQ(cover->currentFrame(), 18);
    EXPECT_EQ(cover->parent(), nullptr);
    EXPECT_FALSE(cover->isPlaying());
    rt.runFrames(5);
    EXPECT_EQ(cover->currentFrame(), 18);
}

TEST_F(LoadingCover, ScenesSwapAtTheCoveredFrameAndStartWhileItLeaves) {
    sc->toScene("title");
    Loading& cover = sc->loading();
    EXPECT_EQ(rt.stage->getChildAt(rt.stage->numChildren() - 1), &cover);
    rt.runFrames(7);
    EXPECT_EQ(cover.currentFrame(), 9);
    EXPECT_FALSE(onStage("title"));
    rt.runFrames(1);  // shows frame 10: the swap, then held at 11
    EXPECT_TRUE(onStage("title"));
    EXPECT_EQ(cover.currentFrame(), 11);
    EXPECT_FALSE(cover.isPlaying());
    EXPECT_EQ(rt.stage->getChildAt(rt.stage->numChildren() - 1), &cover);  // above the new scene
    rt.runFrames(1);
    EXPECT_EQ(cover.currentFrame(), 11);  // the gate (10 frames by default) has not passed
    rt.runFrames(1);
    EXPECT_TRUE(sc->isStart());
    for (int f = 12; f <= 18; ++f) {
        rt.runFrames(1);
        EXPECT_EQ(cover.currentFrame(), f);
    }
    EXPECT_EQ(cover.parent(), nullptr);
}

TEST_F(LoadingCover, HidesTheWholeStageAtItsCoveredFrame) {
    change("title");  // a black page
    sc->toScene("game");
    auto shot = [&](const char* file) {
        auto path = std::filesystem::path(rt.storageDir()) / file;
        EXPECT_TRUE(rt.screenshot(path, 160, 240));
        return QImage(QString::fromStdString(path.string()));
    };
    rt.runFrames(1);  // frame 3: the black page still shows through
    QImage early = shot("early.png");
    EXPECT_LT(QColor(early.pixel(2, 2)).lightness(), 80);
    rt.runFrames(7);  // covered
    QImage covered = shot("covered.png");
    for (int x = 0; x < 160; x += 8)
        for (int y = 0; y < 240; y += 8) ASSERT_GT(QColor(covered.pixel(x, y)).lightness(), 150) << x << "," << y;
}

// On a taller or wider display than the stage the cover reaches over the strips too: at its
// covered frame nothing of the black page shows anywhere on the display.
TEST(LoadingCoverOnAnyDisplay, HidesTheWholeDisplayAtItsCoveredFrame) {
    const struct {
        const char* name;
        double w, h;    // the display in stage units
        int shotW, shotH;
    } displays[] = {{"9x16", 640, 1138, 180, 320}, {"3x4", 720, 960, 240, 320}, {"16x9", 1707, 960, 320, 180}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.name);
        testing_rt::TestRuntime rt;
        rt.stage->displayWidth = d.w;
        rt.stage->displayHeight = d.h;
        scene_test::Log log;
        auto sc = std::make_unique<SceneController>();
        for (const char* t : {"title", "game"})
            sc->registScence(t, [&log, t] { return plat::make<scene_test::LogScene>(t, log, ""); });
        sc->toScene("title");
        for (int i = 0; i < 100 && sc->isChanging(); ++i) rt.runFrames(1);
        sc->toScene("game");
        while (sc->loading().currentFrame() < Loading::FRAME_COVERED) rt.runFrames(1);
        auto path = std::filesystem::path(TOVELIA_BUILD_DIR) / (std::string("cover_") + d.name + ".png");
        ASSERT_TRUE(rt.screenshot(path, d.shotW, d.shotH));
        QImage covered(QString::fromStdString(path.string()));
        for (int x = 0; x < d.shotW; x += 4)
            for (int y = 0; y < d.shotH; y += 4) ASSERT_GT(QColor(covered.pixel(x, y)).lightness(), 150) << x << "," << y;
        sc.reset();
    }
}

class SceneGate : public scene_test::SceneFixture {};

TEST_F(SceneGate, StartsAfterTheShareOfTheWindowsFrames) {
    struct Case {
        double per, sec;                // defaults set (0 = left as they are)
        double oncePer, onceSec;        // one-time values (0 = none)
        int frames;                     // frames from the request until the scene starts
        int framesAfter;                // frames of the change after it
    };
    for (const Case& c : {
             Case{0, 0, 0, 0, 10, 10},        // 80 % of 0.5 s: 9.6 frames
             Case{70, 1, 0, 0, 17, 17},       // 70 % of 1 s: 16.8
             Case{70, 1, 60, 0.5, 8, 17},     // the first change of a run: 7.2, then the defaults again
             Case{90, 1, 10, 0, 8, 22},       // never before the cover has covered (frame 10)
         }) {
        SCOPED_TRACE(c.frames);
        sc->set_fps_ok_per();
        sc->set_fps_ok_sec();
        if (c.per > 0) sc->set_fps_ok_per(c.per);
        if (c.sec > 0) sc->set_fps_ok_sec(c.sec);
        if (c.oncePer > 0) sc->onetime_set_fps_ok_per(c.oncePer);
        if (c.onceSec > 0) sc->onetime_set_fps_ok_sec(c.onceSec);
        sc->toScene("title");
        EXPECT_EQ(framesToStart(), c.frames);
        EXPECT_EQ(sc->onetimeFpsOkShare(), 0);
        EXPECT_EQ(sc->onetimeFpsOkSec(), 0);
        sc->toScene("select");
        EXPECT_EQ(framesToStart(), c.framesAfter);
    }
}

TEST_F(SceneGate, DefaultsAndUnusableValues) {
    EXPECT_DOUBLE_EQ(sc->fpsOkShare(), 0.8);
    EXPECT_DOUBLE_EQ(sc->fpsOkSec(), 0.5);
    sc->set_fps_ok_per(70);
    sc->set_fps_ok_sec(1);
    for (double bad : {0.0, -5.0, std::nan("")}) {
        sc->set_fps_ok_per(bad);
        sc->set_fps_ok_sec(bad);
        sc->onetime_set_fps_ok_per(bad);
        sc->onetime_set_fps_ok_sec(bad);
    }
    EXPECT_DOUBLE_EQ(sc->fpsOkShare(), 0.7);
    EXPECT_DOUBLE_EQ(sc->fpsOkSec(), 1);
    EXPECT_EQ(sc->onetimeFpsOkShare(), 0);
    sc->set_fps_ok_per(250);
    EXPECT_DOUBLE_EQ(sc->fpsOkShare(), 1);
}

TEST_F(SceneGate, ASlowDeviceKeepsTheCoverUpUntilFramesComeOnTime) {
    sc->set_fps_ok_per(70);
    sc->set_fps_ok_sec(1);
    sc->toScene("title");
    for (int i = 0; i < 60; ++i) {  // 7 frames a second
        rt.clock.advance(100);
        rt.runFrames(1);
    }
    EXPECT_TRUE(sc->isChanging());
    EXPECT_TRUE(onStage("title"));  // created behind the cover all the same
    EXPECT_TRUE(sc->loading().isCovering());
    int n = framesToStart();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 34);  // at most the rest of a late window and one window on time
}

class SceneAds : public scene_test::SceneFixture {};

TEST_F(SceneAds, TriggerOffNeverShowsAndMovesTheLastShownMoment) {
    change("opening");
    change("title");
    EXPECT_EQ(ads.lastSec, rt.clock.nowMs() / 1000);
    EXPECT_EQ(ads.cnt + ads.stops + ads.loads + ads.starts, 0);
}

TEST_F(SceneAds, TriggerOnCountsChangesThatAllowAnInterstitial) {
    ads.sceneChangeOn = true;
    change("opening");  // the first scene of the run is not counted
    EXPECT_EQ(ads.cnt, 0);
    change("title");
    sc->addScene("select", false);
    ASSERT_GT(framesToStart(), 0);
    sc->toTaikiFukki();
    ASSERT_GT(framesToStart(), 0);
    EXPECT_EQ(ads.cnt, 2);
    EXPECT_EQ(ads.stops, 3 * 3);  // the covering ads are stopped at the start of each allowed change
}

TEST_F(SceneAds, EndOfChangeCheck) {
    struct Case {
        int64_t dispSec, ageSec;
        int cnt, cntMax;
        bool startAnswer;
        int loads, starts;
        bool held;
    };
    for (const Case& c : {
             Case{120, 121, 0, 0, true, 1, 1, true},     // the interval has run out
             Case{120, 118, 0, 0, true, 1, 0, false},    // close to it: load only
             Case{120, 100, 0, 0, true, 0, 0, false},
             Case{0, 0, 9, 10, true, 1, 0, false},       // one change short of the limit
             Case{0, 0, 10, 10, true, 1, 1, true},       // the limit
             Case{0, 0, 10, 10, false, 1, 1, false},     // the interstitial would not start
         }) {
        SCOPED_TRACE(testing::Message() << c.dispSec << "/" << c.ageSec << "/" << c.cnt);
        ads = {};
        ads.sceneChangeOn = true;
        change("opening");
        sc->toScene("title");
        ads.dispSec = c.dispSec;
        ads.lastSec = rt.clock.nowMs() / 1000 - c.ageSec;
        ads.cnt = c.cnt;
        ads.cntMax = c.cntMax;
        ads.startAnswer = c.startAnswer;
        rt.runFrames(60);
        EXPECT_EQ(ads.loads, c.loads);
        EXPECT_EQ(ads.starts, c.starts);
        EXPECT_EQ(sc->isChanging(), c.held);
        if (c.held) {
            EXPECT_EQ(sc->loading().currentFrame(), Loading::FRAME_HOLD);
            ads.showing = false;  // the player closes the interstitial
            EXPECT_GT(framesToStart(), 0);
        }
        EXPECT_EQ(sc->getSceneType(), "title");
    }
}

TEST_F(SceneAds, AChangeDuringAnInterstitialStartsOnlyAfterItCloses) {
    change("title");
    sc->toScene("game");
    ads.showing = true;  // e.g. the idle interstitial came up
    rt.runFrames(100);
    EXPECT_TRUE(onStage("game"));
    EXPECT_FALSE(sc->isStart());
    EXPECT_EQ(sc->loading().currentFrame(), Loading::FRAME_HOLD);
    EXPECT_EQ(ads.raises, 1);  // put above the cover at the covered frame
    ads.showing = false;
    int n = framesToStart();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 10);
    EXPECT_EQ(sc->getSceneType(), "game");
}

}  // namespace

// The game plays on past an error in a frame handler (players never see it), but a test that
// runs into one fails: the harness reports it as a failure of the running test.
TEST(HandlerErrors, PlayGoesOnButTheHarnessRecordsAndFailsTheTest) {
    testing_rt::TestRuntime rt;
    rt.failOnHandlerError = false;  // this test looks at the record itself
    int after = 0;
    rt.loop.addEnterFrame([] { throw std::runtime_error("a broken scene"); });
    rt.loop.addEnterFrame([&] { ++after; });
    rt.runFrames(3);
    EXPECT_EQ(after, 3);  // the next handler still runs, every frame
    ASSERT_EQ(rt.handlerErrors.size(), 3u);
    EXPECT_NE(rt.handlerErrors[0].find("a broken scene"), std::string::npos);
}

TEST(HandlerErrors, AnUnexpectedErrorFailsTheRunningTest) {
    testing_rt::TestRuntime rt;
    rt.loop.addEnterFrame([] { throw std::runtime_error("a broken scene"); });
    EXPECT_NONFATAL_FAILURE(rt.runFrames(1), "an error escaped a handler: a frame handler failed: a broken scene");
}
