/*
 * Builds an ad manager on a fake clock, network, browser and web views, so that a test decides
 * when each page or answer arrives. A test calls make() first, adds its ads, then drives them
 * through viewOf() and answerNg() while the runtime moves time on. The application object counts
 * the manager's callbacks and, when a covering ad ends or fails, calls back into the manager to
 * bring the slots on screen again. The fakes outlive the manager and keep their records when
 * make() is called again.
 */
#pragma once
// A stand-alone ad manager on the test runtime with fake network and web views, and an
// application that counts its callbacks (and re-activates the slots, as the game's does).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_art.h"
#include "ads/ad_manager.h"
#include "lib/my_util.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace adtest {

inline constexpr const char* HOST = "ads.test";

// The counters belong to the fixture and not to a manager, so they run on over a second make(). A
// test that rebuilds the manager sets them back itself if it needs exact counts.
struct CountingApp final : AdApplication {
    AdManager* manager = nullptr;
    bool suspended = false;
    int paused = 0, resumed = 0, ok = 0, ng = 0, stops = 0, wallStops = 0;
    bool isSuspended() const override { return suspended; }
    void pauseMusic() override { ++paused; }
    void resumeMusic() override { ++resumed; }
    // Only counts: the full-screen ad has just come up here, so the slots under it have to stay
    // hidden.
    void call_zengamen_ok() override { ++ok; }
    void call_zengamen_ng() override { ++ng; if (manager) manager->_adActiveAll(); }
    void call_zengamen_stop(int) override { ++stops; if (manager) manager->_adActiveAll(); }
    void call_appJisha_stop(int) override { ++wallStops; if (manager) manager->_adActiveAll(); }
};

class AdFixture : public ::testing::Test {
protected:
    // Declared before the other members because http is built from its loop; members are destroyed
    // in reverse order, so the runtime goes last.
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    testing_rt::FakeWebViewFactory views;
    CountingApp app;
    std::unique_ptr<AdManager> mgr;

    // Holds pointers to the fixture's own members, so the result must not be used beyond the test.
    // The default display has no margins around the 640 by 960 stage.
    AdServices services(double dispW = 640, double dispH = 960) {
        AdServices s;
        s.loop = &rt.loop;
        s.clock = &rt.clock;
        s.http = &http;
        s.webViews = &views;
        s.browser = &rt.browser;
        s.stage = rt.stage.get();
        s.displayWidth = dispW;
        s.displayHeight = dispH;
        s.clickHost = "clicks.test";
        return s;
    }
    AdManager& make(std::string host = HOST, double dispW = 640, double dispH = 960, MyFileObject* store = nullptr) {
        // Destroys the old manager before the new one is built, so two never work on the same
        // fakes at once. Ad pointers taken from the old one are invalid from here.
        mgr.reset();
        AdServices s = services(dispW, dispH);
        s.ngStore = store;
        // 112 and "1.0.0" come back in the requests as app_id and v_no, which the expected
        // addresses in the tests spell out.
        mgr = std::make_unique<AdManager>(app, s, std::move(host), 112, "kivet", "1.0.0");
        app.manager = mgr.get();
        return *mgr;
    }
    void TearDown() override {
        mgr.reset();
        // A test may have installed a lambda that refers to its own locals, which are gone by now.
        MyUtil::setRandomSource(nullptr);
    }
    // The cast is unchecked and holds because services() gives the manager the fake factory as its
    // only source of web views.
    static testing_rt::FakeWebView& viewOf(const Ad* ad) { return *static_cast<testing_rt::FakeWebView*>(ad->view()); }
    // An invisible placeholder on the stage.
    std::shared_ptr<plat::Shape> placeholder(double x, double y, double w, double h) {
        auto p = plat::make<plat::Shape>();
        // The drawn rectangle gives the shape its width and height; the colour does not matter, as
        // the shape stays invisible.
        p->graphics.beginFill(0xFFFFFF);
        p->graphics.drawRect(0, 0, w, h);
        p->graphics.endFill();
        p->x = x;
        p->y = y;
        p->visible = false;
        // The stage is given a raw pointer, so the caller has to hold the returned one for as long
        // as the placeholder is used.
        rt.stage->addChild(p.get());
        return p;
    }
    // Answers the latest NG list request.
    void answerNg(const std::string& body) {
        // Searches from the newest request back, because requests of managers from earlier make()
        // calls are still in the list. If there is none, nothing is answered.
        for (auto it = http.requests.rbegin(); it != http.requests.rend(); ++it)
            if (it->url.find("/api_v1/ad_ng_list.php") != std::string::npos) {
                http.respond(it->id, 200, body);
                break;
            }
        // Runs what is due on the loop, so the manager has the list before this returns.
        rt.loop.serviceDue();
    }
};

}  // namespace adtest
