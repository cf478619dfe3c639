// The ad slots: their requests, the page-title test, showing and hiding over placeholders,
// reloads, failures and the click-out rule, on the fake clock with fake web views.
#include <regex>
#include <stdexcept>

#include "ad_test_support.h"

using adtest::AdFixture;
using testing_rt::FakeWebView;

namespace {

// One row pairs a call that adds a slot with the address and size expected of it. url holds only
// what follows the prefix that the rows share, and w and h are the size the web view must have
// before anything is loaded.
struct KindCase {
    const char* name;
    // Takes the manager as an argument so that the table can be built first and each row run
    // later, one after another, against the same manager.
    std::function<Ad*(AdManager&)> add;
    const char* url;
    double w, h;
};

class AdManagerSlots : public AdFixture {};

// The 720 by 960 display is wider than the default 640 of make(), so the footer row proves that a
// banner takes the display's width and not a fixed 640.
TEST_F(AdManagerSlots, EachKindAsksForItsSizeWithItsQueryInOrder) {
    make(adtest::HOST, 720, 960);
    // The part that the expected addresses have in common: the host given to make(), then its
    // "kivet" argument twice.
    const std::string b = "http://ads.test/ad/kivet/kivet";
    // Rectangles keep 600:500 and wide native slots 300:180, so only the width is passed in. A
    // width of 450 gives 450 * 500 / 600 = 375, 250 gives 250 * 180 / 300 = 150, and 155 gives 93.
    // The query keeps the order of the strings here; a reordered parameter fails the test.
    const KindCase cases[] = {
        {"footer", [](AdManager& m) { return m.addFotter(); }, "_fotter.php?app_id=112&v_no=1.0.0", 720, 100},
        {"header", [](AdManager& m) { return m.addHeader(); }, "_header.php?app_id=112&v_no=1.0.0", 720, 100},
        {"rect 450", [](AdManager& m) { return m.addRectangle(450); }, "_600_500.php?app_id=112&width=450&v_no=1.0.0", 450, 375},
        {"rect default", [](AdManager& m) { return m.addRectangle(); }, "_600_500.php?app_id=112&width=600&v_no=1.0.0", 600, 500},
        {"feed 390", [](AdManager& m) { return m.addInFeed(390, 85, "FFFFFF", "999999"); },
         "_feed.php?app_id=112&icon_width=85&all_width=390&bgcolor=FFFFFF&textcolor=999999&v_no=1.0.0", 390, 85},
        {"native 250", [](AdManager& m) { return m.addNativeWide(250); },
         "_300_180.php?app_id=112&width=250&bgcolor=000000&textcolor=FFFFFF&v_no=1.0.0", 250, 150},
        {"native 155 cut to whole pixels", [](AdManager& m) { return m.addNativeWide(155); },
         "_300_180.php?app_id=112&width=155&bgcolor=000000&textcolor=FFFFFF&v_no=1.0.0", 155, 93},
        {"icon", [](AdManager& m) { return m.addIcon(); }, "_icon.php?app_id=112&width=100&bgcolor=000000&icon_no=1&v_no=1.0.0", 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots pile up in one manager in row order, which is why adList()[0] below is the
        // footer. A row put before the footer would break that lookup.
        Ad* ad = c.add(*mgr);
        EXPECT_EQ(ad->url, b + c.url);
        EXPECT_EQ(viewOf(ad).size.x, c.w);
        EXPECT_EQ(viewOf(ad).size.y, c.h);
        // State of a slot that has not loaded: a 60-second reload period, and ngFlg 99, which is
        // neither the 0 of an accepted page nor the 1 of a failed one.
        EXPECT_EQ(ad->reload_sec, 60);
        EXPECT_EQ(ad->ngFlg, 99);
        EXPECT_FALSE(viewOf(ad).visibleOnStage());
    }
    // The footer lies in the bottom 100 units of the display, margins included.
    Ad* footer = mgr->adList()[0].get();
    // The display's extra width is split between both sides of the 640-wide stage: (640 - 720) / 2
    // = -40. The y below is the 960 display height less the banner's 100.
    EXPECT_EQ(footer->x, -40);
    EXPECT_EQ(footer->y, 860);
}

// Letters, digits and @-_.*+/ pass through unchanged. Other characters are escaped byte by byte in
// UTF-8, so one kana becomes three escapes, and a space becomes %20 and not a plus sign.
TEST_F(AdManagerSlots, QueryValuesArePercentEncoded) {
    EXPECT_EQ(adtext::encode("1.0.0"), "1.0.0");
    EXPECT_EQ(adtext::encode("a b&c=d"), "a%20b%26c%3Dd");
    EXPECT_EQ(adtext::encode("@-_.*+/"), "@-_.*+/");
    EXPECT_EQ(adtext::encode("ア"), "%E3%82%A2");
    // The pairs are joined in the order given. A line break, & or # inside a value has to be
    // escaped, or it would end the value early when the address is read.
    EXPECT_EQ(adtext::query({{"in_msg", "Tovelia\nアプリ→"}, {"v", "x#y"}}),
              "in_msg=Tovelia%0A%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92&v=x%23y");
}

// Checks both sides of the limit: 29 throws from the constructor and 30 is accepted.
TEST_F(AdManagerSlots, SlotBelowThirtySecondsIsRefusedWithItsText) {
    make();
    try {
        Ad bad(*mgr, "http://ads.test/x.php?a=1", 29, 10, 10);
        // Reached only if the constructor did not throw. FAIL() returns from the test, so the
        // catch block cannot hide the missing exception.
        FAIL() << "accepted 29 s";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "AD ERROR:リロード秒数は30秒以上にしてください");
    }
    // The unnamed slot is destroyed at the end of the statement, so nothing is left running on the
    // manager.
    EXPECT_NO_THROW(Ad(*mgr, "http://ads.test/x.php?a=1", 30, 10, 10));
}

// Starts each test with a new manager, one 300-wide rectangle and a placeholder of the same size,
// 300 by 300 * 500 / 600 = 250. Nothing is loaded until a test starts the slot.
class AdSlot : public AdFixture {
protected:
    // Owned by the manager. A test that calls make() again destroys this slot, and must then use
    // neither it nor v().
    Ad* slot = nullptr;
    // The slot is handed only the raw pointer, so the fixture keeps the shape alive. TearDown
    // drops the manager before this member is released.
    std::shared_ptr<plat::Shape> ph;
    void SetUp() override {
        make();
        slot = mgr->addRectangle(300);
        ph = placeholder(170, 300, 300, 250);
    }
    FakeWebView& v() { return viewOf(slot); }
};

// The first load comes from _start and three more from the 60-second reloads, so four random
// values are used, one for each request.
TEST_F(AdSlot, EveryLoadCarriesAFreshXramFrom1To1000) {
    // The number is the random value times 1000, cut to a whole number, plus 1: 0.0 gives 1,
    // 0.999999 gives 1000, 0.5 gives 501 and 0.25 gives 251. The first two pin the ends of the
    // range.
    double seq[] = {0.0, 0.999999, 0.5, 0.25};
    int i = 0;
    // The lambda refers to locals of this test, so it must be removed before they are used by
    // anyone else; that happens below, and in TearDown if an assertion ends the test early.
    MyUtil::setRandomSource([&] { return seq[i++ % 4]; });
    slot->_start(ph.get());
    // The half second keeps each 60-second step away from a tick, so exactly one reload falls
    // inside each step.
    rt.runSeconds(0.5);  // between two ticks of the slot's one-second timer
    for (int k = 0; k < 3; ++k) {
        v().finish("Good ad");
        rt.runSeconds(60);
    }
    ASSERT_EQ(v().loads.size(), 4u);
    const char* expect[] = {"1", "1000", "501", "251"};
    for (size_t k = 0; k < v().loads.size(); ++k) {
        EXPECT_EQ(v().loads[k], slot->url + "&xram=" + expect[k]);
    }
    // Null takes the scripted source away, so the loop below checks the range on ordinary random
    // numbers.
    MyUtil::setRandomSource(nullptr);
    std::regex form(R"(.*&xram=([0-9]+)$)");
    for (int k = 0; k < 50; ++k) {
        slot->_reload();
        std::smatch m;
        // The match holds iterators into the last request's string, so it has to be read before
        // the next _reload adds to loads.
        ASSERT_TRUE(std::regex_match(v().loads.back(), m, form));
        int n = std::stoi(m[1]);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 1000);
        EXPECT_EQ(slot->lastUrl, v().loads.back());
    }
}

// The rejected titles contain "404", "Not" or "ページが", or are empty. "Page Not here" shows that a
// part of the phrase is enough, and "not found" that a change of case lets a title through.
TEST_F(AdSlot, TitleTestFindsErrorWordsAtAnyPosition) {
    struct Case { const char* title; bool accepted; };
    const Case cases[] = {
        {"おすすめのアプリ", true}, {"Tovelia ad", true}, {"", false}, {"404", false}, {"Error 404", false},
        {"404 Not Found", false}, {"Not Found", false}, {"Page Not here", false}, {"ページが見つかりません", false},
        {"お探しのページが", false}, {"not found", true} /* the word is case-sensitive */,
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new slot for each row, so that ngFlg and the completion state of the row before cannot
        // decide the result.
        Ad* ad = mgr->addRectangle(300);
        ad->_start(ph.get());
        viewOf(ad).finish(c.title);
        EXPECT_EQ(ad->is_conmplete(), c.accepted);
        EXPECT_EQ(ad->ngFlg, c.accepted ? 0 : 1);
        EXPECT_EQ(viewOf(ad).visibleOnStage(), c.accepted);
        // The rows share one placeholder, so the slot is stopped before the next one is shown over
        // it.
        ad->_stop();
    }
}

TEST_F(AdSlot, EmptyTitledCompletionOfTheAcceptedPageIsIgnored) {
    slot->_start(ph.get());
    v().finish("Good ad");
    ASSERT_TRUE(slot->is_start());
    // The completion is raised by hand with no new load before it, as when a link or frame inside
    // the page finishes. Treating its empty title as an error would take a good ad off the screen.
    v().titleNow = "";
    v().onComplete();  // a navigation inside the accepted page finished
    EXPECT_TRUE(slot->is_start());
    EXPECT_TRUE(v().visibleOnStage());
    // A fresh load with an empty title is an error page.
    slot->_reload();
    // The same empty title now follows the slot's own request, so it is judged and fails the slot.
    v().finish("");
    EXPECT_EQ(slot->ngFlg, 1);
    EXPECT_FALSE(v().visibleOnStage());
}

TEST_F(AdSlot, ShowsOverItsPlaceholderOnlyOnceItsPageIsAccepted) {
    slot->_start(ph.get());
    // StartFlg tells that the slot is wanted on screen, not that it can be seen: it is 1 here
    // while the view is still hidden.
    EXPECT_EQ(slot->StartFlg, 1);
    ASSERT_EQ(v().loads.size(), 1u);
    EXPECT_FALSE(v().visibleOnStage());  // loading: a screen never waits for it
    v().finish("Good ad");
    EXPECT_EQ(v().rect(), (plat::Rect{170, 300, 300, 250}));
    // Set when the page is accepted. The interstitial compares this value to choose between its
    // two slots.
    EXPECT_GT(slot->timeStamp, 0);
    // Moving with a scrolling list.
    ph->y = 120;
    // The place is read from the placeholder in this call, so the shape has to be moved first.
    slot->_set_position(ph.get());
    EXPECT_EQ(v().rect().y, 120);
    slot->_stop();
    EXPECT_FALSE(v().visibleOnStage());
    EXPECT_EQ(slot->StartFlg, 0);
}

TEST_F(AdSlot, PlaceholderOffScreenOrEmptyStartsNothing) {
    struct Case { double x, y, w, h; };
    // In turn: wholly above the display (-500 + 250 = -250), its right edge just touching the left
    // border (-300 + 300 = 0), no width, and a height of half a unit, which counts as empty too.
    const Case cases[] = {{170, -500, 300, 250}, {-300, 300, 300, 250}, {170, 300, 0, 250}, {170, 300, 300, 0.5}};
    for (const auto& c : cases) {
        auto p = placeholder(c.x, c.y, c.w, c.h);
        Ad* ad = mgr->addRectangle(300);
        ad->_start(p.get());
        // A refused start leaves no trace: the flag stays 0, no request is made and no timer runs,
        // so the slot can be started again later.
        EXPECT_EQ(ad->StartFlg, 0);
        EXPECT_TRUE(viewOf(ad).loads.empty());
        EXPECT_FALSE(ad->timerRunning());
    }
    // Stopping a slot that was never started shows nothing.
    Ad* never = mgr->addRectangle(300);
    never->_stop();
    EXPECT_FALSE(viewOf(never).visibleOnStage());
}

TEST_F(AdSlot, StartedSlotReloadsEveryMinuteButNotWhenStartedWithoutReload) {
    slot->_start(ph.get());
    v().finish("Good ad");
    // Stops half a second short of the reload, and the next step ends half a second after it, so
    // the test does not depend on the order of events at 60 seconds exactly.
    rt.runSeconds(59.5);
    EXPECT_EQ(v().loads.size(), 1u);
    rt.runSeconds(1);
    EXPECT_EQ(v().loads.size(), 2u);
    // While the new page loads the old one stays on screen.
    EXPECT_TRUE(v().visibleOnStage());
    v().finish("Good ad 2");

    Ad* kept = mgr->addRectangle(450);
    // Ten minutes would hold ten reloads of an ordinary slot; this one keeps its first page and
    // stays started.
    kept->_start_no_reload(ph.get());
    viewOf(kept).finish("Good ad");
    rt.runSeconds(600);
    EXPECT_EQ(viewOf(kept).loads.size(), 1u);
    EXPECT_TRUE(kept->is_start());
    EXPECT_TRUE(viewOf(kept).visibleOnStage());
}

TEST_F(AdSlot, StoppedSlotWaitsForReloadSecOver) {
    slot->_start(ph.get());
    v().finish("Good ad");
    slot->_stop();
    // A stopped slot makes no request at 60 seconds, but its timer goes on counting. That count is
    // what _reload_sec_over goes by.
    rt.runSeconds(90.5);
    EXPECT_EQ(v().loads.size(), 1u);
    EXPECT_GE(slot->timerCnt, 90);
    // 90 counted seconds are past the 60 of reload_sec, so this loads at once and sets the count
    // back to 0.
    slot->_reload_sec_over();
    EXPECT_EQ(v().loads.size(), 2u);
    EXPECT_EQ(slot->timerCnt, 0);
    v().finish("Good ad");
    slot->_reload_sec_over();  // fresh: nothing
    EXPECT_EQ(v().loads.size(), 2u);
    // A never-loaded slot loads on its first _reload_sec_over.
    Ad* fresh = mgr->addInFeed(590, 85, "FFFFFF", "999999");
    // There is no count to wait for here: a slot that has never loaded counts as overdue.
    fresh->_reload_sec_over();
    EXPECT_EQ(viewOf(fresh).loads.size(), 1u);
}

// Failure changes the period from 60 to 10 seconds. A page that loads well in this state does not
// clear ngFlg, so the slot neither appears nor makes ads live.
TEST_F(AdSlot, FailedSlotLoadsAgainEveryTenSecondsInTheBackgroundAndStaysFailed) {
    slot->_start(ph.get());
    v().error();
    EXPECT_EQ(slot->ngFlg, 1);
    rt.runSeconds(9.5);
    EXPECT_EQ(v().loads.size(), 1u);
    rt.runSeconds(1);
    EXPECT_EQ(v().loads.size(), 2u);
    v().finish("Good ad");  // the background page is never shown
    EXPECT_EQ(slot->ngFlg, 1);
    EXPECT_FALSE(v().visibleOnStage());
    EXPECT_FALSE(mgr->sinsaCheck());
    // Together with the 10.5 seconds above this reaches 20.5, just past the second background
    // retry.
    rt.runSeconds(10);
    EXPECT_EQ(v().loads.size(), 3u);
    // The slot comes back through _reload (here by _onActive of a started slot).
    slot->_onActive();
    // The failure is cleared when the new request goes out, before its page is in; only the page
    // that follows decides whether the slot is shown.
    EXPECT_EQ(slot->ngFlg, 0);
    v().finish("Good ad");
    EXPECT_TRUE(v().visibleOnStage());
}

TEST_F(AdSlot, LoadThatCannotStartFailsTheSlot) {
    // The refusal is seen within _start itself: the slot has failed by the time the call returns,
    // with no completion or error event from the view.
    v().refuseLoads = true;
    slot->_start(ph.get());
    EXPECT_EQ(slot->ngFlg, 1);
    EXPECT_FALSE(v().visibleOnStage());
}

TEST_F(AdSlot, SuspendedAppStopsTheTimerUntilActive) {
    slot->_start(ph.get());
    v().finish("Good ad");
    app.suspended = true;
    // Nothing tells the slot that the app was suspended. Its timer has to tick once, see
    // isSuspended() and stop itself, hence the two seconds.
    rt.runSeconds(2);
    EXPECT_FALSE(slot->timerRunning());
    int cnt = slot->timerCnt;
    rt.jump(300);
    EXPECT_EQ(slot->timerCnt, cnt);
    app.suspended = false;
    // Clearing the flag does not restart a stopped timer; this call does.
    mgr->_adActiveAll();
    EXPECT_TRUE(slot->timerRunning());
    rt.runSeconds(3);
    EXPECT_GT(slot->timerCnt, cnt);
}

// A click leaves for the browser only if the page was accepted, the view still stands on the
// slot's own request, an NG list with entries has arrived, and no entry is part of the target
// address.
TEST_F(AdSlot, ClickOutLeavesForTheBrowserOnlyFromTheAcceptedRequestAndNotForNgFragments) {
    const std::string target = "http://shop.test/app?id=9";
    struct Case {
        const char* name;
        const char* ngBody;  // nullptr: the NG list never arrives
        bool accept;
        bool clickOut;
    };
    // NG entries are split by line and trimmed, so "  shop.test/app " still matches the target.
    // The blank line in "other\r\n \r\nmore" must be dropped: kept as an empty entry it would be
    // found in every address and hold every click inside.
    const Case cases[] = {
        {"empty NG list keeps every click inside", nullptr, true, false},
        {"empty NG body keeps every click inside", "", true, false},
        {"NG fragment keeps it inside", "  shop.test/app \r\nother", true, false},
        {"other NG entries: leaves", "other\r\n \r\nmore", true, true},
        {"page not accepted: stays", "other", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt.browser.opened.clear();
        // A new manager for each row, since an NG list answered for one row would otherwise apply
        // to the next. The fixture's slot is gone from here on.
        make();
        if (c.ngBody) answerNg(c.ngBody);
        Ad* ad = mgr->addRectangle(300);
        int clicks = 0;
        ad->onEvent = [&](AdEvent e) { clicks += e == AdEvent::CLICK; };
        ad->_start(ph.get());
        // Without acceptance the view is still put on the requested address by hand, so that the
        // missing acceptance is the only reason for the click to stay.
        if (c.accept) viewOf(ad).finish("Good ad");
        else viewOf(ad).locationNow = viewOf(ad).loads.back();
        // click() returns true when the view follows the link itself, and false when the
        // navigation was stopped.
        bool stayed = viewOf(ad).click(target);
        EXPECT_EQ(stayed, !c.clickOut);
        EXPECT_EQ(clicks, c.clickOut ? 1 : 0);
        EXPECT_EQ(rt.browser.opened.size(), c.clickOut ? 1u : 0u);
    }
    // A navigation from a page the view moved to (not the slot's own request) stays inside.
    make();
    answerNg("other");
    Ad* ad = mgr->addRectangle(300);
    ad->_start(ph.get());
    viewOf(ad).finish("Good ad");
    rt.browser.opened.clear();
    // 9999 lies outside the 1 to 1000 that a slot can ask for, so this address cannot equal its
    // last request.
    viewOf(ad).locationNow = ad->url + "&xram=9999";
    EXPECT_TRUE(viewOf(ad).click(target));
    EXPECT_TRUE(rt.browser.opened.empty());
}

// A tap lets one navigation through for a short time. The rows at 1.4 and 1.6 seconds enclose the
// limit, and the row with 20 navigations shows that the first one uses the tap up.
TEST_F(AdSlot, OnlyATapOnTheViewLetsThePageLeaveForTheBrowserOncePerTap) {
    const std::string target = "http://shop.test/app?id=9";
    struct Case {
        const char* name;
        bool tap;
        double secondsAfterTap;
        int navigations;  // the page's own navigations and window.open() calls that follow
        size_t opened;
    };
    const Case cases[] = {
        {"no tap: a script leaving 50 times opens nothing", false, 0, 50, 0},
        {"a tap: the first of 20 leaves, once", true, 0, 20, 1},
        {"1.4 s after the tap: still the player's", true, 1.4, 1, 1},
        {"1.6 s after the tap: the page's own doing", true, 1.6, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt.browser.opened.clear();
        make();
        // An empty NG list keeps clicks inside, so an entry that does not match is needed before
        // the tap rule can be seen at work.
        answerNg("other");
        Ad* ad = mgr->addRectangle(300);
        int clicks = 0;
        ad->onEvent = [&](AdEvent e) { clicks += e == AdEvent::CLICK; };
        ad->_start(ph.get());
        viewOf(ad).finish("Good ad");
        if (c.tap) viewOf(ad).touch();
        rt.runSeconds(c.secondsAfterTap);
        // False also when no window opens: the navigation is stopped either way, so a page cannot
        // replace itself in the slot.
        for (int i = 0; i < c.navigations; ++i) EXPECT_FALSE(viewOf(ad).navigate(target));
        EXPECT_EQ(rt.browser.opened.size(), c.opened);
        EXPECT_EQ(clicks, int(c.opened));
        EXPECT_EQ(viewOf(ad).location(), ad->lastUrl);  // the view keeps its ad
        EXPECT_TRUE(ad->is_start());
    }
}

// Has no SetUp of its own, because the tests here need different hosts and different sets of ads.
class AdPlacement : public AdFixture {};

// sinsaCheck() turns true with the first accepted page of the manager's slots and is not taken
// back by a later failure, here the empty title after _reload.
TEST_F(AdPlacement, NothingIsLiveBeforeTheFirstAcceptedPageAndItStaysLive) {
    make();
    Ad* footer = mgr->addFotter();
    Ad* rect = mgr->addRectangle(300);
    auto ph = placeholder(170, 300, 300, 250);
    footer->_start();
    rect->_start(ph.get());
    EXPECT_FALSE(mgr->sinsaCheck());
    viewOf(footer).finish("404 Not Found");
    viewOf(rect).error();
    EXPECT_FALSE(mgr->sinsaCheck());
    // The footer failed above and would only load in the background; this call gives it a real new
    // attempt.
    footer->_onActive();
    viewOf(footer).finish("おすすめ");
    EXPECT_TRUE(mgr->sinsaCheck());
    footer->_reload();
    viewOf(footer).finish("");
    EXPECT_TRUE(mgr->sinsaCheck());
}

TEST_F(AdPlacement, CoveringAdHoldsBannersHiddenButNotTheInterstitialsOwnSlots) {
    make();
    mgr->useInterAdMC();
    mgr->useJishaZengamen();
    Ad* footer = mgr->addFotter();
    Ad* rect = mgr->addRectangle(300);
    auto ph = placeholder(170, 300, 300, 250);
    footer->_start();
    viewOf(footer).finish("Good");
    // The interstitial refuses to start without a loaded slot, so its first slot's page has to be
    // in before _start_interAdMC.
    viewOf(mgr->interAdMC->ad1.get()).finish("Good inter");
    ASSERT_TRUE(viewOf(footer).visibleOnStage());

    ASSERT_TRUE(mgr->_start_interAdMC());
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    EXPECT_TRUE(viewOf(mgr->interAdMC->ad).visibleOnStage());
    rect->_start(ph.get());
    viewOf(rect).finish("Good");
    EXPECT_FALSE(viewOf(rect).visibleOnStage());
    // Marks a started slot that is held back by a covering ad. Its page was accepted meanwhile, so
    // it can appear as soon as the cover goes, with no new request.
    EXPECT_EQ(rect->chudanFlg, 1);
    mgr->interAdMC->_stop_and_ad_active();
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
    EXPECT_TRUE(viewOf(rect).visibleOnStage());

    // The full-screen own ad holds every slot, the one started under it too.
    mgr->_start_jishaZengamen();
    EXPECT_EQ(mgr->zengamenCnt, 1);
    EXPECT_FALSE(viewOf(footer).visibleOnStage());
    rect->_stop();
    rect->_start(ph.get());
    EXPECT_FALSE(viewOf(rect).visibleOnStage());
    // The slots return by way of the application: stopping calls call_zengamen_stop, and
    // CountingApp answers with _adActiveAll.
    mgr->_stop_jishaZengamen();
    EXPECT_EQ(app.stops, 1);
    EXPECT_TRUE(viewOf(footer).visibleOnStage());
    EXPECT_TRUE(viewOf(rect).visibleOnStage());
}

// With no host, no slot may make a request, and every way of opening a covering ad has to hand the
// screen back.
TEST_F(AdPlacement, EmptyHostFailsEverySlotQuietly) {
    make("");
    mgr->useInterAdMC();
    mgr->useJishaZengamen();
    mgr->useJishaWall(nullptr, nullptr, nullptr);
    Ad* footer = mgr->addFotter();
    footer->_start();
    EXPECT_EQ(footer->ngFlg, 1);
    // Long enough for the 10-second retries of a failed slot to fall due, so the checks below
    // cover the retries as well as the first attempt.
    rt.runSeconds(30);
    for (FakeWebView* v : views.views) EXPECT_TRUE(v->loads.empty());
    for (const auto& r : http.requests) EXPECT_FALSE(plat::isWebUrl(r.url));
    EXPECT_FALSE(mgr->sinsaCheck());
    mgr->_start_jishaZengamen();  // gives the screen back at once
    rt.runFrames(1);
    EXPECT_FALSE(mgr->_is_disp_jishaZengamen());
    EXPECT_EQ(app.ng, 1);
    EXPECT_FALSE(mgr->_start_interAdMC());
}

}  // namespace
