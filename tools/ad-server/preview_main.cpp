// tovelia-ad-preview: the game window with its ads laid over a plain screen, to look at the ad
// layouts and to measure what the web engine costs.
//   tovelia-ad-preview [--host HOST] [--serve] [--show footer,rect,feed,inter,zengamen,wall]
//                      [--quit-after S] [--screenshot FILE.png]   (the window, taken when quitting)
// HOST defaults to the build's TOVELIA_HOST; --serve starts the local ad server in the process
// and uses it. With an empty host nothing is requested and no web engine starts.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ad_test_server.h"
#include "ads/ad_manager.h"
#include "lib/theme.h"
#include "platform/qt/qt_runtime.h"
#include "platform/qt/web/qt_web_view.h"

namespace {

// Stands in for the game on the ad manager's callbacks. It says it is not suspended, reports the
// music and full-screen ad events on standard output, and answers a full-screen ad that gave up,
// and both stop callbacks, with _adActiveAll().
class PreviewApp final : public AdApplication {
public:
    // Null until main sets it: the manager takes this object in its constructor, so the link back
    // can only be made afterwards. The callbacks that use it test it first.
    AdManager* manager = nullptr;
    bool isSuspended() const override { return false; }
    void pauseMusic() override { std::puts("music paused (idle interstitial)"); }
    void resumeMusic() override { std::puts("music resumed"); }
    void call_zengamen_ok() override { std::puts("full-screen ad shown"); }
    void call_zengamen_ng() override { std::puts("full-screen ad gave up"); if (manager) manager->_adActiveAll(); }
    void call_zengamen_stop(int) override { if (manager) manager->_adActiveAll(); }
    void call_appJisha_stop(int) override { if (manager) manager->_adActiveAll(); }
};

// Draws an empty card at (x, y) and puts it on the stage. The caller keeps the returned pointer;
// main later passes the rectangle and feed cards to _start as the places for those ads.
std::shared_ptr<plat::Sprite> placeholder(plat::Stage& stage, double x, double y, double w, double h) {
    auto p = plat::make<plat::Sprite>();
    p->graphics.beginFill(theme::PAPER);
    p->graphics.lineStyle(2, theme::LINE);
    p->graphics.drawRoundRect(0, 0, w, h, 12);
    p->graphics.endFill();
    p->x = x;
    p->y = y;
    stage.addChild(p.get());
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    // Started before QApplication is built, so the times printed later include Qt's own start-up.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication qapp(argc, argv);
    std::string host = TOVELIA_HOST;
    std::set<std::string> show = {"footer", "rect", "feed"};
    double quitAfter = 0;
    bool serve = false;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Empty when the option is the last argument; "--quit-after" at the end thus gives 0,
        // which sets no quit timer.
        std::string v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--host") { host = v; ++i; }
        else if (a == "--serve") serve = true;
        else if (a == "--quit-after") { quitAfter = std::atof(v.c_str()); ++i; }
        else if (a == "--screenshot") { shot = v; ++i; }
        else if (a == "--show") {
            // The list replaces the default set instead of adding to it: "inter,wall" shows just
            // those two, and an empty value shows none. Unknown names are stored but match nothing
            // below.
            show.clear();
            std::stringstream ss(v);
            for (std::string item; std::getline(ss, item, ',');) show.insert(item);
            ++i;
        } else {
            std::fprintf(stderr, "usage: tovelia-ad-preview [--host HOST] [--serve] [--show footer,rect,feed,inter,zengamen,wall] [--quit-after S] [--screenshot FILE.png]\n");
            return 2;
        }
    }
    std::unique_ptr<AdTestServer> server;
    // Runs after all arguments are read, so --serve overrides --host in either order. Port 0 takes
    // a free port, which host() then reports.
    if (serve) {
        server = std::make_unique<AdTestServer>();
        if (!server->listen(0)) return 1;
        host = server->host();
    }

    // Saves go to a temporary folder that is deleted on exit. It is declared before the runtime so
    // that it is destroyed after it.
    QTemporaryDir saves;
    std::filesystem::path exeDir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    plat::QtRuntime rt(plat::DirAppData::locate(exeDir, TOVELIA_SOURCE_DIR), saves.path().toStdString(), true);
    // Ownership of the factory moves into the runtime below; this plain pointer remains for the
    // statistics and stays null when no factory was made.
    plat::QtWebViewFactory* views = nullptr;
    if (auto made = plat::makeWindowWebViews(rt)) {
        views = made.get();
        rt.setWebViews(std::move(made));
    }
    plat::Stage& stage = *rt.runtime().stage;
    stage.background = theme::BLUSH;
    auto rectPh = placeholder(stage, 170, 180, 300, 250);
    auto feedPh = placeholder(stage, 25, 480, 590, 85);

    // Declared before the manager, which is built with it, so the manager is destroyed first.
    PreviewApp app;
    AdServices services = AdServices::fromRuntime();
    services.clickHost = TOVELIA_CLICK_HOST;
    AdManager manager(app, services, host, 112, "kivet", "1.0.0");
    app.manager = &manager;
    Ad* footer = manager.addFotter();
    Ad* rect = manager.addRectangle(300);
    Ad* feed = manager.addInFeed(590, 85, "FFFFFF", "999999");
    manager.useInterAdMC();
    manager.interAdMC->setSceneChangeOn(false);
    manager.interAdMC->setHouchiDispSec(60);
    manager.useJishaZengamen();
    manager.useJishaWall(nullptr, nullptr, nullptr);

    std::printf("host: \"%s\"\n", host.c_str());
    // Installed before rt.start() so that it is in place for the first paint.
    rt.window()->onFirstPaint = [&] {
        std::printf("first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
    };
    rt.start();
    if (show.count("footer")) footer->_start();
    if (show.count("rect")) rect->_start(rectPh.get());
    if (show.count("feed")) feed->_start(feedPh.get());
    if (show.count("zengamen")) manager._start_jishaZengamen();
    if (show.count("wall")) manager._start_jishaWall();

    // The timer's lambda holds these by reference; they live in main until exec() returns. Each
    // goes from false to true once.
    bool reported = false, interShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!reported && manager.sinsaCheck()) {
            reported = true;
            std::printf("ads live after %lld ms (first web view created in %lld ms)\n",
                        static_cast<long long>(sinceStart.elapsed()),
                        static_cast<long long>(views ? views->firstViewMs() : 0));
        }
        // Retried on each 50 ms tick once the ads are live, until _start_interAdMC() returns true;
        // after that interShown stops further attempts.
        if (reported && !interShown && show.count("inter")) interShown = manager._start_interAdMC();
        std::fflush(stdout);
    });
    poll.start(50);
    // Seconds become milliseconds, so 2.5 gives 2500. Without a positive value no timer is set,
    // and --screenshot then writes nothing, because the picture is taken only in this callback.
    if (quitAfter > 0)
        QTimer::singleShot(int(quitAfter * 1000), &qapp, [&] {
            if (!shot.empty()) {
                bool saved = rt.window()->grab().save(QString::fromStdString(shot));
                std::printf("screenshot %s: %s\n", shot.c_str(), saved ? "saved" : "failed");
            }
            std::printf("web engine started: %s\n", views && views->engineStarted() ? "yes" : "no");
            std::fflush(stdout);
            QApplication::quit();
        });
    int rc = qapp.exec();
    return rc;
}
