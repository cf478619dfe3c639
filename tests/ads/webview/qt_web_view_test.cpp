// The ad slots through a real QWebEngineView (headless) against the local ad server: the web
// engine starts only at the first load, an accepted page lies at its placeholder, an error page
// hides its slot, and a click leaving the ad goes to the browser without navigating the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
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
            loop.serviceDue();
        }
        return done();
    }
    QWebEngineView* viewAt(const QRect& g) {
        for (QWebEngineView* v : window.findChildren<QWebEngineView*>())
            if (v->geometry() == g) return v;
        return nullptr;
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
    shown->page()->runJavaScript(QStringLiteral("document.getElementById('go').click()"));
    ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }, 5000));
    EXPECT_EQ(browser.opened[0].rfind(server.url("/click/landing?from="), 0), 0u);
    pump([] { return false; }, 300);
    EXPECT_EQ(server.countOf("/click/"), 0);
    EXPECT_EQ(rect->view()->location(), rect->lastUrl);
    EXPECT_TRUE(rect->is_start());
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
