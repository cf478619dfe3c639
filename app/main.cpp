// Tovelia on the desktop: makes sure no other game runs on the same saves, builds the Qt runtime
// and the game on it, and ties the game to the desktop (icon, launcher entry, window placement,
// notifications that bring it back).
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "lib/bitmap_data_master.h"
#include "platform/qt/data_paths.h"
#include "platform/qt/notice_keeper.h"
#include "platform/qt/qt_picture_store.h"
#include "platform/qt/qt_runtime.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/window_placement.h"
#if TOVELIA_WEB_ADS
#include "platform/qt/web/qt_web_view.h"
#endif
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "story/tables.h"

namespace {

// A second launch on the same saves: the running game comes to the front and this one ends. The
// running game may still be starting (its lock taken, its door not yet open) or just ending (the
// lock about to go), so both are given a few seconds.
enum class Launch { First, Handed, Blocked };
Launch takeSaves(plat::SingleInstance& instance) {
    if (instance.acquire()) return Launch::First;
    QString token = plat::launchActivationToken();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        if (instance.askRunningToRaise(1000, token)) return Launch::Handed;
        if (instance.acquire()) return Launch::First;
        QThread::msleep(100);
    }
    return Launch::Blocked;
}

// His face for a notification whose text starts with his handle name and ":".
QImage faceFor(const Main& game, const std::string& body) {
    size_t colon = body.find(':');
    if (colon == std::string::npos || !game._tables || !game.bitmapDataMaster) return {};
    std::string handle = body.substr(0, colon);
    for (int c = 1; c <= Main::CHARACTOR_MAX; ++c) {
        if (game._tables->getCharData(c, 3) != handle) continue;
        if (const plat::QtPicture* face = plat::asQt(game.bitmapDataMaster->getFace(c))) return face->image();
        return {};
    }
    return {};
}

}  // namespace

namespace {
// A developer aid is on when its variable is set to anything but empty or "0".
bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}
}  // namespace

int main(int argc, char** argv) {
    // The game's notices keeper (started by the game as it closed): no window, no saves.
    if (argc == 4 && std::string(argv[1]) == "--keep-notices") {
        QCoreApplication keeper(argc, argv);
        QCoreApplication::setApplicationName("Tovelia");
        return plat::NoticeKeeper::run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                       QCoreApplication::applicationFilePath());
    }
    QElapsedTimer sinceStart;
    sinceStart.start();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // "offscreen" may carry options after a colon ("offscreen:enable_fonts").
    bool headless = platform && std::string(platform).rfind("offscreen", 0) == 0 &&
                    (std::string(platform).size() == 9 || std::string(platform)[9] == ':');
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs("tovelia: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a desktop, or under xvfb-run.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tovelia");
    QApplication::setApplicationDisplayName("Tovelia");
    // The launcher entry's name: desktops match the window to it (Wayland's app id).
    QGuiApplication::setDesktopFileName("tovelia");
    plat::GameIcon icon = plat::gameIcon(TOVELIA_SOURCE_DIR);
    if (!icon.file.empty()) QApplication::setWindowIcon(QIcon(QString::fromStdString(icon.file.string())));

    std::filesystem::path saveDir = plat::QtRuntime::defaultSaveDir();
    plat::SingleInstance instance(QString::fromStdString(saveDir.string()));
    switch (takeSaves(instance)) {
        case Launch::First: break;
        case Launch::Handed:
            std::fputs("tovelia: already running; its window was brought to the front.\n", stderr);
            return 0;
        case Launch::Blocked:
            std::fprintf(stderr, "tovelia: another game holds the saves in %s and does not answer.\n", saveDir.c_str());
            return 1;
    }

    // The game is back: the keeper of its notifications from the last time goes, with them.
    const QString saves = QString::fromStdString(saveDir.string());
    plat::NoticeKeeper keeper(saves);
    keeper.endRunning(500);

    std::vector<std::filesystem::path> dataRoots = plat::gameDataRoots(TOVELIA_SOURCE_DIR);
    // Developer aid: TOVELIA_SHOW_PATHS=1 prints where the data and the saves are.
    if (std::getenv("TOVELIA_SHOW_PATHS")) {
        for (const auto& r : dataRoots) std::printf("data: %s\n", r.c_str());
        std::printf("saves: %s\n", saveDir.c_str());
        std::fflush(stdout);
    }
    plat::QtRuntime runtime(dataRoots, saveDir, true);
    runtime.window()->rememberPlacementIn(std::make_unique<plat::WindowPlacement>());
    instance.onRaiseRequest = [&runtime](const QString& token) { runtime.window()->bringToFront(token); };
    plat::DBusNotifications& notices = runtime.desktopNotifications();
    if (!icon.file.empty() && !icon.themed) notices.appIcon = QUrl::fromLocalFile(QString::fromStdString(icon.file.string())).toString();
    runtime.runtime().quit = [](int code) { QCoreApplication::exit(code); };
#if TOVELIA_WEB_ADS
    runtime.setWebViews(plat::makeWindowWebViews(runtime));
#endif
    Main game;
    notices.pictureFor = [&game](const std::string&, const std::string& body) { return faceFor(game, body); };

    // Developer aids: TOVELIA_MEASURE_STARTUP=1 prints the time to the first drawn frame and
    // quits; TOVELIA_WINDOW_SHOT=file.png also saves what the window showed.
    if (envOn("TOVELIA_MEASURE_STARTUP")) {
        runtime.window()->onFirstPaint = [&] {
            std::printf("first frame after %lld ms (window %dx%d, %.2f device pixels per pixel)\n",
                        static_cast<long long>(sinceStart.elapsed()), runtime.window()->width(),
                        runtime.window()->height(), runtime.window()->devicePixelRatioF());
            QTimer::singleShot(0, &app, [&] {
                if (const char* shot = std::getenv("TOVELIA_WINDOW_SHOT")) runtime.window()->grab().save(shot);
                QApplication::quit();
            });
        };
    }
    // TOVELIA_MEASURE_SCENE=1 prints when the first scene has started (the loading cover gone);
    // with TOVELIA_WINDOW_SHOT it also saves the window a second later, the scene faded in.
    QTimer sceneWatch;
    if (envOn("TOVELIA_MEASURE_SCENE")) {
        QObject::connect(&sceneWatch, &QTimer::timeout, &app, [&] {
            if (game.sceneController->getScene() && !game.sceneController->isChanging()) {
                sceneWatch.stop();
                std::printf("%s started after %lld ms\n", game.sceneController->getSceneType().c_str(),
                            static_cast<long long>(sinceStart.elapsed()));
                const char* shot = std::getenv("TOVELIA_WINDOW_SHOT");
                QTimer::singleShot(shot ? 1000 : 0, &app, [&, shot] {
                    if (shot) runtime.window()->grab().save(shot);
                    QApplication::quit();
                });
            }
        });
        sceneWatch.start(5);
    }
    // Asked to end by the system or a terminal: as if the player had closed the window.
    plat::QuitSignals quitSignals;
    quitSignals.onQuit = [&runtime](int) { runtime.window()->close(); };
    runtime.start();
    int code = app.exec();
    instance.onRaiseRequest = nullptr;  // the window goes before the lock
    instance.closeDoor();
    // His messages still to come are announced after the game has gone, by its keeper.
    keeper.handOver(notices.scheduled(), QCoreApplication::applicationFilePath(), {"--keep-notices", saves});
    notices.pictureFor = nullptr;
    return code;
}
