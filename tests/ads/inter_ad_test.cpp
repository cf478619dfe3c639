// The interstitial: idle counting at 24 frames a second, the refresh 3 s before the limit, the
// choice between its two slots, its switches and its close button.
#include "ad_test_support.h"

using testing_rt::FakeWebView;

namespace {

// The idle count runs only once ads are live, so the footer's page is accepted here. Showing at
// scene changes is switched off, which leaves the idle trigger as the only thing that can open the
// interstitial by itself.
class InterAdMCTest : public adtest::AdFixture {
protected:
    Ad* footer = nullptr;
    BaseInterAdMC* inter = nullptr;
    void SetUp() override {
        make();
        footer = mgr->addFotter();
        mgr->useInterAdMC();
        inter = mgr->interAdMC.get();
        inter->setSceneChangeDispCnt(10);
        inter->setSceneChangeDispSec(120);
        // Kept as frames: 60 * 24 = 1440.
        inter->setHouchiDispSec(60);
        inter->setSceneChangeOn(false);
        inter->setHouchiOn(true);
        inter->setChudanFukkiOn(true);
        footer->_start();
        viewOf(footer).finish("Good");  // ads live
    }
    void acceptInter(Ad* ad, const std::string& title = "Inter ad") { viewOf(ad).finish(title); }
};

TEST_F(InterAdMCTest, SixtyIdleSecondsShowItPausingTheMusicAndClosingResumesIt) {
    ASSERT_EQ(viewOf(inter->ad1.get()).loads.size(), 1u);  // ad1 loads at creation, ad2 waits
    EXPECT_TRUE(viewOf(inter->ad2.get()).loads.empty());
    acceptInter(inter->ad1.get());
    // One frame short of the 1440, so the next single frame must be the one that shows it.
    rt.runFrames(1439);
    EXPECT_EQ(inter->dispFlg, 0);
    rt.runFrames(1);
    EXPECT_EQ(inter->dispFlg, 1);
    EXPECT_EQ(inter->houtiDisp, 1);
    EXPECT_EQ(app.paused, 1);
    EXPECT_TRUE(viewOf(inter->ad1.get()).visibleOnStage());
    EXPECT_EQ(viewOf(inter->ad1.get()).rect(), adart::INTER_AD_RECT);
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    EXPECT_TRUE(mgr->_is_disp_interAdMC());
    // The last child is drawn on top, so the interstitial lies above everything else on the stage.
    EXPECT_EQ(rt.stage->getChildAt(rt.stage->numChildren() - 1), inter->view.get());

    ASSERT_TRUE(rt.tapNamed("close_btn"));
    EXPECT_EQ(inter->dispFlg, 0);
    EXPECT_EQ(app.resumed, 1);
    EXPECT_FALSE(viewOf(inter->ad1.get()).visibleOnStage());
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
    // Closing starts the idle count over, so the next showing is a full 60 seconds away.
    EXPECT_EQ(inter->houchiFPSCntNow, 0);
}

TEST_F(InterAdMCTest, RefreshRunsFiftySevenSecondsIntoIdlenessAtMostOncePerSixtyThenNinetySeconds) {
    acceptInter(inter->ad1.get());
    // Adds up both slots, since a refresh may go to either of them.
    auto loads = [&] { return viewOf(inter->ad1.get()).loads.size() + viewOf(inter->ad2.get()).loads.size(); };
    // Four idle showings in a row; a refresh may happen at the 57-s frame of each.
    std::vector<bool> refreshed;
    for (int cycle = 0; cycle < 4; ++cycle) {
        size_t before = loads();
        // The refresh is due 3 seconds before the limit, at frame 57 * 24 = 1368. Running to one
        // frame before it and then one more pins it to that frame.
        rt.runFrames(57 * 24 - 1);
        EXPECT_EQ(loads(), before);
        rt.runFrames(1);
        refreshed.push_back(loads() > before);
        // Without this the refreshed slot would have no page, and the later refresh could not
        // choose by the age of the pages.
        if (refreshed.back() && !viewOf(inter->ad2.get()).loads.empty() && viewOf(inter->ad2.get()).loading)
            acceptInter(inter->ad2.get());
        rt.runFrames(3 * 24);
        ASSERT_EQ(inter->dispFlg, 1);
        // Closing at the limit makes each cycle exactly 60 seconds long, so the refresh points
        // fall at 57, 117, 177 and 237 seconds. The gap since the last load or refresh is then 57,
        // 117, 60 and 120 seconds.
        inter->_stop_and_ad_active();
    }
    // Cycle 1: only 57 s since creation (< 60 s); cycle 2: over 60 s; cycle 3: 60 s < 90 s; cycle 4: over 90 s.
    EXPECT_EQ(refreshed, (std::vector<bool>{false, true, false, true}));
    // The first refresh went to the slot never loaded (the older one), the second to ad1.
    EXPECT_EQ(viewOf(inter->ad2.get()).loads.size(), 1u);
    EXPECT_EQ(viewOf(inter->ad1.get()).loads.size(), 2u);
    // The first refresh raises the shortest gap from 60 to 90 seconds, stored as 2160 frames.
    EXPECT_EQ(inter->adChangeCntMax, 90 * 24);
}

// A pointer move and a press each set the count to 0. The three runs of 59 seconds add up to 177,
// yet only the 24 frames after the last one complete an unbroken 60.
TEST_F(InterAdMCTest, ATouchAtFiftyNineSecondsRestartsTheCount) {
    acceptInter(inter->ad1.get());
    rt.runFrames(59 * 24);
    rt.move({300, 400});
    EXPECT_EQ(inter->houchiFPSCntNow, 0);
    rt.runFrames(59 * 24);
    rt.press({10, 10});
    rt.release({10, 10});
    rt.runFrames(59 * 24);
    EXPECT_EQ(inter->dispFlg, 0);
    rt.runFrames(24);
    EXPECT_EQ(inter->dispFlg, 1);
}

// The first slot has failed and the second has never loaded, so there is nothing to show. The
// music is not paused and the banner stays, and the count begins again instead of firing on each
// further frame.
TEST_F(InterAdMCTest, WithNoLoadedSlotTheIdleTriggerShowsNothingAndCountsAgain) {
    viewOf(inter->ad1.get()).error();
    rt.runFrames(60 * 24);
    EXPECT_EQ(inter->dispFlg, 0);
    EXPECT_EQ(inter->houchiFPSCntNow, 0);
    EXPECT_EQ(app.paused, 0);
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
}

TEST_F(InterAdMCTest, IdleShowingOffOrAdsNotLiveNeverShowIt) {
    acceptInter(inter->ad1.get());
    inter->setHouchiOn(false);  // a talk is open
    // Twice the limit. While switched off the count is held at 0, so switching on again asks for
    // the full 60 seconds.
    rt.runFrames(120 * 24);
    EXPECT_EQ(inter->dispFlg, 0);
    EXPECT_EQ(inter->houchiFPSCntNow, 0);
    inter->setHouchiOn(true);
    rt.runFrames(60 * 24);
    EXPECT_EQ(inter->dispFlg, 1);

    // A run where no page was accepted yet: the idle count does not run.
    make();
    // The fixture's footer and inter went with the old manager, so the new interstitial is reached
    // through mgr. No page is accepted here, which keeps the count at 0.
    mgr->useInterAdMC();
    mgr->interAdMC->setHouchiDispSec(60);
    rt.runFrames(90 * 24);
    EXPECT_EQ(mgr->interAdMC->houchiFPSCntNow, 0);
    EXPECT_EQ(mgr->interAdMC->dispFlg, 0);
}

// A slot without an accepted page is passed over whatever its time stamp. Of two loaded ones the
// later stamp wins, and equal stamps (70 and 70) go to the second slot.
TEST_F(InterAdMCTest, ShowsTheSlotWithTheLaterAcceptedPage) {
    struct Case { bool c1, c2; int64_t t1, t2; int chosen; };  // chosen: 1, 2 or 0 (none)
    const Case cases[] = {{true, true, 100, 50, 1}, {true, true, 50, 100, 2}, {true, true, 70, 70, 2},
                          {true, false, 10, 0, 1}, {false, true, 0, 10, 2}, {false, false, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c1 << c.c2 << " " << c.t1 << "/" << c.t2);
        Ad* a[2] = {inter->ad1.get(), inter->ad2.get()};
        bool comp[2] = {c.c1, c.c2};
        int64_t ts[2] = {c.t1, c.t2};
        for (int i = 0; i < 2; ++i) {
            // The flags and stamps are written straight into the slots, which allows combinations
            // such as equal stamps without timing real loads.
            a[i]->ngFlg = comp[i] ? 0 : 1;
            a[i]->compFlg = comp[i] ? 1 : 0;
            a[i]->timeStamp = ts[i];
        }
        bool shown = mgr->_start_interAdMC();
        EXPECT_EQ(shown, c.chosen != 0);
        if (shown) {
            EXPECT_EQ(inter->ad, a[c.chosen - 1]);
        }
        mgr->_stop_interAdMC();
    }
}

TEST_F(InterAdMCTest, SwitchesAndClearResetTheirCounters) {
    rt.clock.advance(5000);
    inter->setSceneChangeOn(true);
    inter->interAdCntAdd();
    inter->interAdCntAdd();
    EXPECT_EQ(inter->kirikaeCntNow, 2);
    // Moves the clock between switching on and off, so lastCMTime can only match if switching off
    // sets it anew.
    rt.clock.advance(5000);
    inter->setSceneChangeOn(false);
    EXPECT_EQ(inter->kirikaeCntNow, 0);
    EXPECT_EQ(inter->lastCMTime, rt.clock.nowMs() / 1000);
    EXPECT_FALSE(inter->getSceneChangeOn());
    inter->setHouchiDispSec(30);
    // 30 * 24 = 720 frames.
    EXPECT_EQ(inter->houchiFPSCntMax, 720);
    // Lets the idle count rise above 0, or clear() would have nothing to reset.
    rt.runFrames(100);
    inter->clear();
    EXPECT_EQ(inter->houchiFPSCntNow, 0);
    inter->setChudanFukkiOn(false);
    EXPECT_FALSE(inter->getChudanFukkiOn());
}

}  // namespace
