// The ad slots through a real QWebEngineView (headless) against the local ad server: the web
// engine starts only at the first load, an accepted page lies at its placeholder, an error page
// hides its slot, and a tap leaving the ad goes to the browser without navigating the view.
// Hostile pages: a window.open() loop keeps few pages alive, a page's own navigations and
// windows open no browser without a tap (one per tap), and a page that eats memory is stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <cstdlib>

#include "ad_test_server.h"
#include "ads/ad_manager.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/loop.h"
#include "platform/qt/qt_http.h"
#include "platform/qt/web/qt_web_view.h"
#include "platform/services.h"

namespace {

struct RecordingBrowser final : plat::Browser {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        if (!plat::isWebUrl(url)) return false;
        opened.push_back(url);
        return true;
    }
};

struct QuietApp final : AdApplication {
    bool isSuspended() const override { return false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void call_zengamen_ok() override {}
    void call_zengamen_ng() override {}
    void call_zengamen_stop(int) override {}
    void call_appJisha_stop(int) override {}
};

class QtWebViewTest : public ::testing::Test {
protected:
    plat::SystemClock clock;
    plat::Loop loop{clock};
    plat::QtHttp http{loop};
    AdTestServer server;
    QWidget window;
    std::unique_ptr<plat::QtWebViewFactory> factory;
    std::shared_ptr<plat::Stage> stage = plat::make<plat::Stage>();
    RecordingBrowser browser;
    QuietApp app;
    std::unique_ptr<AdManager> mgr;

    void SetUp() override {
        ASSERT_TRUE(server.listen());
        window.resize(640, 960);
        window.show();
        // The window shows the stage at half size: views are placed and zoomed like the stage.
        factory = std::make_unique<plat::QtWebViewFactory>(loop, &window, [] { return QTransform::fromScale(0.5, 0.5); });
    }
    void TearDown() override {
        mgr.reset();
        factory.reset();
    }
    AdManager& make(const std::string& host) {
        AdServices s;
        s.loop = &loop;
        s.clock = &clock;
        s.http = &http;
        s.webViews = factory.get();
        s.browser = &browser;
        s.stage = stage.get();
        mgr = std::make_unique<AdManager>(app, s, host, 112, "kivet", "1.0.0");
        return *mgr;
    }
    std::shared_ptr<plat::Shape> placeholder(double x, double y, double w, double h) {
        auto p = plat::make<plat::Shape>();
        p->graphics.beginFill(0xFFFFFF);
        p->graphics.drawRect(0, 0, w, h);
        p->graphics.endFill();
        p->x = x;
        p->y = y;
        p->visible = false;
        stage->addChild(p.get());
        return p;
    }
    template <class F>
    bool pump(F done, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // What the application's event loop does between passes (objects left by deleteLater).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            loop.serviceDue();
        }
        return done();
    }
    QWebEngineView* viewAt(const QRect& g) {
        for (QWebEngineView* v : window.findChildren<QWebEngineView*>())
            if (v->geometry() == g) return v;
        return nullptr;
    }
    // The player taps the middle of a view, as the window system delivers it.
    static void tap(QWebEngineView* v) {
        QWidget* target = v->focusProxy() ? v->focusProxy() : v;
        QPointF at(target->width() / 2.0, target->height() / 2.0);
        QPointF global = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
    int livePages() { return int(window.findChildren<QWebEnginePage*>().size()); }
    // A 300 x 250 slot over its placeholder, shown once its page is accepted.
    Ad* shownRect(std::shared_ptr<plat::Shape>& ph) {
        Ad* rect = mgr->addRectangle(300);
        ph = placeholder(170, 300, 300, 250);
        rect->_start(ph.get());
        EXPECT_TRUE(pump([&] { return rect->is_start(); }));
        return rect;
    }
};

TEST_F(QtWebViewTest, EmptyHostStartsNoWebEngine) {
    make("");
    Ad* rect = mgr->addRectangle(300);
    auto ph = placeholder(170, 300, 300, 250);
    rect->_start(ph.get());
    pump([] { return false; }, 300);
    EXPECT_EQ(rect->ngFlg, 1);
    EXPECT_FALSE(factory->engineStarted());
    EXPECT_TRUE(window.findChildren<QWebEngineView*>().isEmpty());
    EXPECT_FALSE(mgr->sinsaCheck());
}

TEST_F(QtWebViewTest, AcceptedPageShowsAtItsPlaceholderErrorPageHidesAndClicksLeaveForTheBrowser) {
    server.setTitle("/ad/kivet/kivet_feed.php", "404 Not Found");
    server.ngList = "no-such-fragment";
    make(server.host());
    Ad* rect = mgr->addRectangle(300);
    Ad* feed = mgr->addInFeed(590, 85, "FFFFFF", "999999");
    auto ph = placeholder(170, 300, 300, 250);
    auto feedPh = placeholder(25, 600, 590, 85);
    ASSERT_TRUE(pump([&] { return mgr->adNg->fetched(); }));
    EXPECT_FALSE(factory->engineStarted());  // nothing loaded yet: no web engine

    rect->_start(ph.get());
    feed->_start(feedPh.get());
    EXPECT_TRUE(factory->engineStarted());
    ASSERT_TRUE(pump([&] { return rect->is_start() && feed->ngFlg == 1; }));
    EXPECT_TRUE(mgr->sinsaCheck());
    QWebEngineView* shown = viewAt(QRect(85, 150, 150, 125));
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->zoomFactor(), 0.5, 1e-6);
    EXPECT_EQ(shown->title(), "Tovelia test ad");
    for (QWebEngineView* v : window.findChildren<QWebEngineView*>()) {
        if (v != shown) {
            EXPECT_LT(v->geometry().bottom(), 0) << "the failed slot lies off the window";
        }
    }

    // A tap on the ad's link: the browser gets the target, the view stays on the ad.
    tap(shown);
    ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }, 5000));
    EXPECT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0].rfind(server.url("/click/landing?from="), 0), 0u);
    pump([] { return false; }, 300);
    EXPECT_EQ(server.countOf("/click/"), 0);
    EXPECT_EQ(rect->view()->location(), rect->lastUrl);
    EXPECT_TRUE(rect->is_start());
}

TEST_F(QtWebViewTest, AWindowOpenLoopKeepsTheLivePagesBounded) {
    server.setHostile("/ad/", "blank", 20);
    make(server.host());
    std::shared_ptr<plat::Shape> ph;
    Ad* rect = shownRect(ph);
    int most = 0;
    pump([&] { most = std::max(most, livePages()); return false; }, 3000);  // 150 calls
    EXPECT_LE(most, 1 + 2) << "the page and at most two stand-ins for its windows";
    EXPECT_TRUE(rect->is_start());
    // A stopped slot keeps none.
    rect->_stop();
    pump([&] { return livePages() == 1; }, 1000);
    EXPECT_EQ(livePages(), 1);
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(QtWebViewTest, APagesOwnNavigationsAndWindowsOpenNoBrowserWithoutATapAndOneWithIt) {
    server.setHostile("/ad/", "open,nav", 100);
    server.ngList = "no-such-fragment";  // a list as served: clicks may leave
    make(server.host());
    ASSERT_TRUE(pump([&] { return mgr->adNg->fetched(); }));
    std::shared_ptr<plat::Shape> ph;
    Ad* rect = shownRect(ph);
    pump([] { return false; }, 2500);  // some 50 attempts
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(rect->view()->location(), rect->lastUrl);  // still on its ad
    EXPECT_TRUE(rect->is_start());

    QWebEngineView* shown = viewAt(QRect(85, 150, 150, 125));
    ASSERT_NE(shown, nullptr);
    tap(shown);
    ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }, 3000));
    pump([] { return false; }, 2500);
    EXPECT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0].rfind(server.url("/click/landing?from="), 0), 0u);
    EXPECT_EQ(server.countOf("/click/"), 0);
    EXPECT_TRUE(rect->is_start());
}

TEST_F(QtWebViewTest, APageWhoseProcessGrowsTooLargeIsStoppedAsAFailedLoad) {
    factory->setPageMemoryLimit(int64_t(320) << 20);
    server.setHostile("/ad/", "hog", 10);  // some 800 MB a second
    make(server.host());
    std::shared_ptr<plat::Shape> ph;
    Ad* rect = shownRect(ph);
    ASSERT_TRUE(pump([&] { return rect->ngFlg == 1; }, 10000));
    EXPECT_FALSE(rect->shown());
    EXPECT_EQ(viewAt(QRect(85, 150, 150, 125)), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Chromium's sandbox refuses to run as root (the test machines); only this test turns it off.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-dev-shm-usage", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
