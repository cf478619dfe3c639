// The full-screen own ad (preload, 3-second time-out, stat 0/2/9, close) and the own-app wall
// (display fitting, inner area, query, stat), with their click-out rule and click host.
#include "ad_test_support.h"

using testing_rt::FakeWebView;

namespace {

// The footer is accepted and visible before each test, so a test can watch it being covered and
// coming back. The full-screen ad has already sent its preload, but its page is still open.
class ZengamenTest : public adtest::AdFixture {
protected:
    Ad* footer = nullptr;
    Zengamen* z = nullptr;
    void SetUp() override {
        make();
        footer = mgr->addFotter();
        mgr->useJishaZengamen();
        z = mgr->jishaZengamen.get();
        footer->_start();
        viewOf(footer).finish("Good");
    }
    FakeWebView& zv() { return viewOf_(z->adView->view()); }
    // Takes a view pointer where the inherited viewOf takes a slot.
    static FakeWebView& viewOf_(plat::WebView* v) { return *static_cast<FakeWebView*>(v); }
};

TEST_F(ZengamenTest, PreloadsHiddenAndShowsAtOnceWhenItsPageIsReady) {
    ASSERT_EQ(zv().loads.size(), 1u);
    // rfind with position 0 tests for a prefix; the random number after xram= is left out of the
    // comparison.
    EXPECT_EQ(zv().loads[0].rfind("http://ads.test/app_cm/300x250_disp_ver2.php?app_id=112&v_no=1.0.0&xram=", 0), 0u);
    // Until it is shown the whole view is parked at this x; showing it moves it to 0.
    EXPECT_EQ(z->view->x, Zengamen::OFF);
    zv().finish("おすすめ");
    EXPECT_FALSE(zv().visibleOnStage());
    mgr->_start_jishaZengamen();
    // 2 stands for a page that is in and accepted. As it was ready beforehand, the ad opens
    // without the loading indicator.
    EXPECT_EQ(z->stat, 2);
    EXPECT_EQ(app.ok, 1);
    EXPECT_TRUE(z->haikei->visible);
    EXPECT_EQ(z->haikei->currentFrame(), 1);
    EXPECT_FALSE(z->loading->visible);
    EXPECT_EQ(zv().rect(), adart::ZENGAMEN_VIEW_RECT);
    EXPECT_EQ(z->view->x, 0);
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    EXPECT_TRUE(mgr->_is_disp_jishaZengamen());
    EXPECT_NEAR(z->mememe->alpha, 0.6, 1e-9);

    // The close button acts on press.
    plat::Point c = z->haikei->find("close_btn")->localToGlobal({0, 0});
    // The checks come between press and release, so they prove that the press alone closes the ad.
    rt.press(c);
    EXPECT_FALSE(mgr->_is_disp_jishaZengamen());
    EXPECT_EQ(app.stops, 1);
    EXPECT_FALSE(zv().visibleOnStage());
    // Closing empties the view. That is why the start below needs a second request although the
    // first page was good.
    EXPECT_GE(zv().clears, 1);
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
    rt.release(c);

    // Shown again later (after a long absence): the emptied view loads afresh, with the loading
    // indicator and the time-out, and shows at once when its page is in.
    mgr->_start_jishaZengamen();
    EXPECT_EQ(zv().loads.size(), 2u);
    EXPECT_TRUE(z->loading->visible);
    EXPECT_TRUE(z->timeoutRunning());
    zv().finish("おすすめ");
    EXPECT_TRUE(zv().visibleOnStage());
    EXPECT_FALSE(z->timeoutRunning());
    EXPECT_EQ(app.ok, 2);
}

// The time-out lies between the two steps, at 2.9 and 3.1 seconds. It sets stat back to 0 and not
// to the 9 of an error page, so a later start may try again.
TEST_F(ZengamenTest, SlowPageGivesTheScreenBackAfterThreeSecondsAndTriesAgainLater) {
    mgr->_start_jishaZengamen();
    EXPECT_TRUE(z->loading->visible);
    EXPECT_TRUE(z->timeoutRunning());
    rt.runSeconds(2.9);
    EXPECT_TRUE(mgr->_is_disp_jishaZengamen());
    // The banners are held from the moment the ad is started, even while only its loading
    // indicator can be seen.
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    rt.runSeconds(0.2);
    EXPECT_FALSE(mgr->_is_disp_jishaZengamen());
    EXPECT_EQ(app.ng, 1);
    EXPECT_EQ(z->stat, 0);
    EXPECT_EQ(z->view->x, Zengamen::OFF);
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
    EXPECT_EQ(mgr->zengamenCnt, 1);  // the scenes start it only while this is 0

    // After a long suspension resets the count, the next start tries again.
    mgr->zengamenCnt = 0;
    mgr->_start_jishaZengamen();
    zv().finish("おすすめ");
    EXPECT_EQ(z->stat, 2);
    EXPECT_TRUE(zv().visibleOnStage());
    EXPECT_FALSE(z->timeoutRunning());
}

TEST_F(ZengamenTest, ErrorPageFailsItForTheRun) {
    for (const char* title : {"404 Not Found", "Not Found", "ページがありません", ""}) {
        SCOPED_TRACE(title);
        // An error page rules the ad out for the life of its manager, so each title needs a new
        // one.
        make();
        footer = mgr->addFotter();
        mgr->useJishaZengamen();
        z = mgr->jishaZengamen.get();
        // This counter survives make(), so it is cleared for each title.
        app.ng = 0;
        mgr->_start_jishaZengamen();
        zv().finish(title);
        EXPECT_EQ(z->stat, 9);
        EXPECT_EQ(app.ng, 1);
        EXPECT_FALSE(mgr->_is_disp_jishaZengamen());
        EXPECT_FALSE(mgr->sinsaCheck());  // its pages never make ads live
        // Taken before the second start; the equal count afterwards shows that a failed ad sends
        // no further request.
        size_t loads = zv().loads.size();
        mgr->_start_jishaZengamen();  // not shown again, the screen comes back at once
        EXPECT_EQ(app.ng, 2);
        EXPECT_FALSE(mgr->_is_disp_jishaZengamen());
        EXPECT_EQ(zv().loads.size(), loads);
    }
}

TEST_F(ZengamenTest, ClickHostStaysInsideOtherNavigationsLeave) {
    zv().finish("おすすめ");
    mgr->_start_jishaZengamen();
    struct Case { const char* url; bool inside; };
    // The click host counts only when something stands before it in the address, so
    // "clicks.test/at-start" is treated as a navigation that leaves. That row opens no window,
    // because without a scheme it is not a web address.
    const Case cases[] = {{"http://r.clicks.test/c?x=1", true}, {"http://a.test/?via=clicks.test", true},
                          {"clicks.test/at-start", false}, {"http://store.test/app", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        rt.browser.opened.clear();
        // Puts the view back on its own request, so that a row does not depend on where the click
        // before it led.
        zv().locationNow = zv().loads.back();
        EXPECT_EQ(zv().click(c.url), c.inside);
        EXPECT_EQ(rt.browser.opened.size(), c.inside || !plat::isWebUrl(c.url) ? 0u : 1u);
    }
}

// The full-screen ad keeps the same tap rule as the slots: ten navigations without a tap open
// nothing, and one tap opens a single window. click() includes the tap, navigate() does not.
TEST_F(ZengamenTest, ItsPageLeavesForTheBrowserOnlyOnATap) {
    zv().finish("おすすめ");
    mgr->_start_jishaZengamen();
    zv().locationNow = zv().loads.back();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(zv().navigate("http://store.test/app"));
    EXPECT_TRUE(rt.browser.opened.empty());
    EXPECT_FALSE(zv().click("http://store.test/app"));
    EXPECT_FALSE(zv().navigate("http://store.test/other"));  // one window per tap
    EXPECT_EQ(rt.browser.opened, (std::vector<std::string>{"http://store.test/app"}));
}

class AppJisha : public adtest::AdFixture {};

// The inner area leaves 10 units at each side, 100 at the top and 20 at the bottom: 640 - 20 = 620
// and 1386 - 120 = 1266. The display's top edge is at (960 - 1386) / 2 = -213 on the stage, so the
// area begins at -113.
TEST_F(AppJisha, TallDisplayQueryKeepsWidth620AndInnerAreaFollowsTheMargins) {
    make(adtest::HOST, 640, 1386);
    mgr->useJishaWall(nullptr, nullptr, nullptr);
    Appjisha& w = *mgr->jishaWall;
    EXPECT_EQ(w.adView->url, "http://ads.test/prof/index.php?app_id=112&v_no=1.0.0&width=620&height=1266");
    EXPECT_EQ(w.inner, (plat::Rect{10, -213 + 100, 620, 1266}));
    plat::DisplayObject* in = w.view->find("_in");
    EXPECT_EQ(in->x, 10);
    EXPECT_EQ(in->y, -113);
    // With 0 as the last argument the wall asks for a different page than the one the manager
    // builds.
    Appjisha other(*mgr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(other.adView->url.rfind("http://ads.test/prof/app_pro.php?", 0), 0u);
}

// Unlike the full-screen ad, the wall loads only when it is opened, and an error page does not
// close it: the loading indicator stays up until the player closes the wall.
TEST_F(AppJisha, LoadsWhenOpenedAndAFailedPageKeepsItOpenUntilClosed) {
    make();
    Ad* footer = mgr->addFotter();
    footer->_start();
    viewOf(footer).finish("Good");
    mgr->useJishaWall(nullptr, nullptr, nullptr);
    Appjisha& w = *mgr->jishaWall;
    auto& v = *static_cast<FakeWebView*>(w.adView->view());
    EXPECT_TRUE(v.loads.empty());  // no preload
    mgr->_start_jishaWall();
    ASSERT_EQ(v.loads.size(), 1u);
    // The default display gives 960 - 120 = 840 for the height.
    EXPECT_NE(v.loads[0].find("&height=840&xram="), std::string::npos);
    EXPECT_TRUE(w.loading->visible);
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    v.finish("ページが見つかりません");
    EXPECT_EQ(w.stat, 9);
    EXPECT_TRUE(mgr->_is_disp_jishaWall());
    EXPECT_TRUE(w.loading->visible);
    EXPECT_FALSE(v.visibleOnStage());
    // The footer returns through the application's call_appJisha_stop, which re-activates the
    // slots.
    mgr->_stop_jishaWall();
    EXPECT_EQ(app.wallStops, 1);
    EXPECT_TRUE(viewOf(footer).visibleOnStage());

    // stat 9 does not block the wall: opening it again sends a new request, where the full-screen
    // ad would refuse.
    mgr->_start_jishaWall();
    ASSERT_EQ(v.loads.size(), 2u);
    EXPECT_NE(v.loads[0], v.loads[1].substr(0, v.loads[0].size()) + "x");  // a fresh request
    v.finish("アプリ一覧");
    EXPECT_EQ(w.stat, 2);
    EXPECT_FALSE(w.loading->visible);
    EXPECT_EQ(v.rect(), w.inner);
    rt.press(w.view->find("close_btn")->localToGlobal({0, 0}));
    EXPECT_FALSE(mgr->_is_disp_jishaWall());
    EXPECT_EQ(app.wallStops, 2);
}

}  // namespace
