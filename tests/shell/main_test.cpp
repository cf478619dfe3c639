/*
 * Runs the whole Main on a test runtime with faked HTTP and notifications, and checks its start,
 * settings, display fitting, pause and resume, and exit. The App fixture puts the fakes in the
 * runtime, closes stores left open, creates Main, swaps in recording scenes for the title and the
 * opening, and runs time until the first one shows. Tests that look at Main before a scene change
 * create it themselves instead of calling start. What one Main saved reaches the next through the
 * storage directory, while the recording scenes write to one shared log.
 */
#include <gtest/gtest.h>

#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "platform/notifications.h"
#include "services/my_db.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

// A scene that only records what happens to it.
class RecordingScene : public IFScene {
public:
    static inline std::vector<std::string> log;
    void _start() override { log.push_back(name + ":start"); }
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override { log.push_back(name + ":chudan"); }
    void _active() override { log.push_back(name + ":active"); }
};

// registScence gets a type and no object, so the name a scene logs has to be part of its type. A
// string literal cannot be a template argument, hence the named arrays below.
template <const char* N>
class Named : public RecordingScene {
public:
    Named() { name = N; }
};
constexpr char kTitle[] = "TitleScene";
constexpr char kOpening[] = "OpningScene";

// The app on a test runtime, started like the desktop starts it.
struct App {
    // Members are built in this order and destroyed in reverse: http needs rt.loop, so rt must
    // come first and outlive it.
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;

    explicit App(std::filesystem::path storage = {}) : rt(std::move(storage)) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        RecordingScene::log.clear();
    }
    ~App() {
        // Main goes first, while the stores and the fakes it uses still exist.
        main.reset();
        MyFileObject::closeAll();
    }
    void start(const std::string& host = "ads.example") {
        MyFileObject::closeAll();
        main = std::make_unique<Main>(host);
        // Main has already registered scenes under these names; the recording ones take their
        // place, which has to happen before toScene.
        main->sceneController->registScence<Named<kTitle>>("TitleScene");
        main->sceneController->registScence<Named<kOpening>>("OpningScene");
        main->sceneController->toScene(main->firstScene);
        rt.runSeconds(3);
    }
};

}  // namespace

TEST(MainStart, FirstRunWritesDefaultsOnceAndOpensTheOpening) {
    App app;
    app.start();
    auto& data = app.main->so->data;
    EXPECT_EQ(data.get("ini").asInt(), 1);
    EXPECT_EQ(app.main->firstScene, "OpningScene");
    EXPECT_EQ(app.main->sceneController->getSceneType(), "OpningScene");
    EXPECT_EQ(data.get("lineOrderArray").get(4).asInt(), 4);
    // A second start on the same storage keeps what the player changed.
    data["tickeSu"] = 3;
    // op decides the first scene: 1 makes the next start open the title and not the opening.
    data["op"] = 1;
    app.main->so->flush();
    app.rt.runSeconds(1);
    // The change must be on disk before the second App reads the same directory.
    app.rt.settleWrites();
    auto dir = app.rt.storageDir();
    app.main.reset();
    App again(dir);
    again.start();
    EXPECT_EQ(again.main->so->data.get("tickeSu").asInt(), 3);
    EXPECT_EQ(again.main->firstScene, "TitleScene");
}

TEST(MainStart, InstallReportIsSentUntilAResponseArrives) {
    App app;
    app.start();
    // The report went out at start (host set) but the server never answered.
    auto installs = [&] {
        std::vector<testing_rt::FakeHttp::Request> found;
        for (const auto& r : app.http.requests)
            if (r.url.find("/install/") != std::string::npos) found.push_back(r);
        return found;
    };
    ASSERT_EQ(installs().size(), 1u);
    EXPECT_EQ(installs()[0].url.find("http://ads.example/install/kivet_install.php?ram="), 0u);
    EXPECT_NE(installs()[0].url.find("&os=2"), std::string::npos);
    app.http.fail(installs()[0].id);
    app.rt.runFrames(2);
    // A failed request leaves install at 0, which is what makes the next start send the report
    // again.
    EXPECT_EQ(app.main->so->data.get("install").asInt(), 0);
    app.main->myDB->_install(app.main->domain, app.main->appPrefix, *app.main->so, 2);  // the next start
    ASSERT_EQ(installs().size(), 2u);
    // The arrival of a reply is what counts, not its text.
    app.http.respond(installs()[1].id, 200, "anything");
    app.rt.runFrames(2);
    EXPECT_EQ(app.main->so->data.get("install").asInt(), 1);
}

TEST(MainStart, AnOfflineBuildSendsNothing) {
    App app;
    MyFileObject::closeAll();
    app.main = std::make_unique<Main>(std::string());  // no back-end host
    app.rt.runSeconds(20);
    for (const auto& r : app.http.requests) EXPECT_FALSE(plat::isWebUrl(r.url)) << r.url;
    EXPECT_EQ(app.main->so->data.get("install").asInt(), 0);
}

TEST(MainStart, TheFirstChangePassesAGentlerFrameRateGate) {
    App app;
    MyFileObject::closeAll();
    app.main = std::make_unique<Main>(std::string());
    EXPECT_DOUBLE_EQ(app.main->sceneController->fpsOkShare(), 0.7);
    EXPECT_DOUBLE_EQ(app.main->sceneController->fpsOkSec(), 1);
    // The one-time pair is looser in both values, 0.6 against 0.7 and 0.5 against 1. It is read
    // before a scene change, which start would already have made.
    EXPECT_DOUBLE_EQ(app.main->sceneController->onetimeFpsOkShare(), 0.6);
    EXPECT_DOUBLE_EQ(app.main->sceneController->onetimeFpsOkSec(), 0.5);
}

TEST(MainStart, ScenesAreRegisteredInTheApplicationsOrder) {
    App app;
    MyFileObject::closeAll();
    app.main = std::make_unique<Main>(std::string());
    auto types = app.main->sceneController->registeredTypes();
    // min keeps the slice inside the list if fewer than five types are registered; the comparison
    // then fails in the normal way.
    std::vector<std::string> first(types.begin(), types.begin() + std::min<size_t>(types.size(), 5));
    EXPECT_EQ(first, (std::vector<std::string>{"StartScene", "OpningScene", "SelectScene", "NameScene", "TitleScene"}));
}

TEST(MainSettings, SoundAndPushSettingsAreClampedAndStored) {
    App app;
    app.start();
    struct Case {
        int in, stored;
    } cases[] = {{5, 1}, {-2, 0}, {1, 1}, {0, 0}};
    for (auto c : cases) {
        app.main->setSoundNg(c.in);
        EXPECT_EQ(app.main->soundNg(), c.stored);
        EXPECT_EQ(app.main->so->data.get("soundNg").asInt(), c.stored);
        app.main->setPushNg(c.in);
        EXPECT_EQ(app.main->pushNg(), c.stored);
    }
    EXPECT_EQ(app.main->isOS(), "Unknown");
}

// A screen narrower than 2:3 keeps the width of 640 and gains height: 640 x 2340 / 1080 = 1386.67,
// cut to 1386. A wider one keeps the height of 960 and gains width.
TEST(MainDisplay, FittingFollowsTheScreenProportions) {
    struct Case {
        double w, h;
        const char* os;
        double dw, dh;
    } cases[] = {
        {1080, 1920, "Android 14", 640, 1137},  // 9:16: 640 x 16 / 9 = 1137.7
        {1080, 2340, "Android 14", 640, 1386},
        {1536, 2048, "iOS 17", 720, 960},       // 3:4: 960 x 3 / 4
        {640, 960, "Linux", 640, 960},
        {1080, 1920, "Windows 11", 640, 960},   // a Windows desktop keeps the stage size
    };
    for (const auto& c : cases) {
        double dw = 0, dh = 0;
        MainShori::fitDisplay(c.w, c.h, c.os, dw, dh);
        EXPECT_EQ(dw, c.dw) << c.w << "x" << c.h;
        EXPECT_EQ(dh, c.dh) << c.w << "x" << c.h;
    }
}

TEST(MainLifecycle, AResumeBefore900SecondsContinuesAndFrom900Restarts) {
    // The two values stand on either side of the limit: 900 itself already restarts.
    for (int away : {899, 900}) {
        App app;
        app.start();
        // With op at 1 a restart leads to the title, so it can be told from going on with the
        // opening shown now.
        app.main->so->data["op"] = 1;
        RecordingScene::log.clear();
        app.rt.runtime.lifecycle.onDeactivate();
        EXPECT_EQ(app.rt.loop.frameRate(), 0);
        EXPECT_EQ(app.main->chudanFlg, 1);
        app.rt.jump(away);
        app.rt.runtime.lifecycle.onActivate();
        EXPECT_EQ(app.rt.loop.frameRate(), 24);
        app.rt.runSeconds(3);
        if (away == 899) {
            // The exact list also shows that the opening was not started a second time.
            EXPECT_EQ(RecordingScene::log, (std::vector<std::string>{"OpningScene:chudan", "OpningScene:active"}));
        } else {
            EXPECT_EQ(app.main->sceneController->getSceneType(), "TitleScene");
        }
    }
}

TEST(MainNotifications, ShortRequestsAreDroppedAndIdsRestartAfterAReset) {
    App app;
    app.start();
    app.main->_touroku_push(9.9, "みなと:おはよう");
    EXPECT_TRUE(app.notes.scheduled.empty());
    app.main->_touroku_push(15, "みなと:おはよう");
    app.main->_touroku_push(3600.7, "千景:おやすみなさい");
    ASSERT_EQ(app.notes.scheduled.size(), 2u);
    EXPECT_EQ(app.notes.scheduled[0].id, 1);
    EXPECT_EQ(app.notes.scheduled[1].id, 2);
    // The fraction of a second is dropped before the change to milliseconds: 3600.7 becomes 3600
    // and then 3600000, not 3600700.
    EXPECT_EQ(app.notes.scheduled[1].delayMs, 3600000);
    EXPECT_EQ(app.notes.scheduled[0].title, "Tovelia");
    EXPECT_EQ(app.notes.scheduled[0].body, "みなと:おはよう");
    EXPECT_EQ(app.notes.scheduled[0].payload, R"({"id":1,"type":"delayed"})");
    app.main->_reset_push();
    app.main->_touroku_push(20, "朔:ねむい");
    EXPECT_EQ(app.notes.scheduled.back().id, 1);
}

TEST(MainNotifications, NothingIsScheduledWhileThePlayerHasNotificationsOff) {
    App app;
    app.start();
    app.main->setPushNg(1);
    app.main->_touroku_push(60, "みなと:おはよう");
    EXPECT_TRUE(app.notes.scheduled.empty());
    app.main->setPushNg(0);
    app.main->_touroku_push(60, "みなと:おはよう");
    // One and not two: the request made while notifications were off is lost, not kept for later.
    EXPECT_EQ(app.notes.scheduled.size(), 1u);
}

TEST(MainLifecycle, ExitStoresTheMomentAndAsksToQuit) {
    App app;
    app.start();
    // Starts at -1 so that the expected 0 can only come from a call to quit.
    int code = -1;
    app.rt.runtime.quit = [&](int c) { code = c; };
    app.rt.runtime.lifecycle.onExiting();
    EXPECT_EQ(code, 0);
    // The moment is stored in seconds, so the clock's milliseconds are divided by 1000 to compare.
    EXPECT_EQ(app.main->so->data.get("lastAppData").asNumber(), double(app.rt.clock.nowMs() / 1000));
}
