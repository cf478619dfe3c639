// Tovelia on the desktop: builds the Qt runtime and the game on it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_runtime.h"
#if TOVELIA_WEB_ADS
#include "platform/qt/web/qt_web_view.h"
#endif
#include "shell/main.h"
#include "shell/scene_controller.h"

namespace {
// A developer aid is on when its variable is set to anything but empty or "0".
bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}
}  // namespace

int main(int argc, char** argv) {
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

    std::filesystem::path exeDir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    plat::QtRuntime runtime(plat::DirAppData::locate(exeDir, TOVELIA_SOURCE_DIR), plat::QtRuntime::defaultSaveDir(), true);
    runtime.runtime().quit = [](int code) { QCoreApplication::exit(code); };
#if TOVELIA_WEB_ADS
    runtime.setWebViews(plat::makeWindowWebViews(runtime));
#endif
    Main game;

    // Developer aids: TOVELIA_MEASURE_STARTUP=1 prints the time to the first drawn frame and
    // quits; TOVELIA_WINDOW_SHOT=file.png also saves what the window showed.
    if (envOn("TOVELIA_MEASURE_STARTUP")) {
        runtime.window()->onFirstPaint = [&] {
            std::printf("first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            QTimer::singleShot(0, &app, [&] {
                if (const char* shot = std::getenv("TOVELIA_WINDOW_SHOT")) runtime.window()->grab().save(shot);
                QApplication::quit();
            });
        };
    }
    // TOVELIA_MEASURE_SCENE=1 prints when the first scene has started (the loading cover gone).
    QTimer sceneWatch;
    if (envOn("TOVELIA_MEASURE_SCENE")) {
        QObject::connect(&sceneWatch, &QTimer::timeout, &app, [&] {
            if (game.sceneController->getScene() && !game.sceneController->isChanging()) {
                std::printf("%s started after %lld ms\n", game.sceneController->getSceneType().c_str(),
                            static_cast<long long>(sinceStart.elapsed()));
                QApplication::quit();
            }
        });
        sceneWatch.start(5);
    }
    runtime.start();
    return app.exec();
}
