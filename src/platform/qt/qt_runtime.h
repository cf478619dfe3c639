#pragma once
// The desktop runtime: real clocks, the Qt-driven loop, files, pictures, text, sound, device
// facts and the game window, gathered into a plat::Runtime.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_storage.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "platform/qt/dbus_notifications.h"
#include "platform/qt/frame_ticker.h"
#include "platform/qt/game_window.h"
#include "platform/qt/qt_audio_out.h"
#include "platform/qt/qt_http.h"
#include "platform/web_view.h"
#include "platform/qt/qt_picture_store.h"
#include "platform/qt/qt_renderer.h"
#include "platform/qt/qt_text_engine.h"

namespace plat {

// Ticks the loop at its frame rate; with frame rate 0 it only wakes for timers and completions.
class QtLoopDriver final : public QObject {
public:
    explicit QtLoopDriver(Loop& loop);
    ~QtLoopDriver() override;
    void start();

private:
    void onFrame();
    void reschedule();
    void serviceIfIdle();
    Loop& loop_;
    FrameTicker frames_;
    QTimer serviceTimer_;
    bool started_ = false;
};

class QtDevice final : public Device {
public:
    explicit QtDevice(const QWidget* window) : window_(window) {}
    DeviceInfo info() const override;

private:
    const QWidget* window_;
};

class QtBrowser final : public Browser {
public:
    bool open(const std::string& url) override;
};

class QtRuntime {
public:
    // dataRoots: where textfile/ and assets/ are; saveDir: the private storage folder.
    QtRuntime(std::vector<std::filesystem::path> dataRoots, std::filesystem::path saveDir, bool withWindow);
    ~QtRuntime();

    Runtime& runtime() { return runtime_; }
    GameWindow* window() { return window_.get(); }
    QtRenderer& renderer() { return renderer_; }
    QtTextEngine& textEngine() { return text_; }
    // Web views for the ads: only a build that shows ads installs them (the web engine is large to
    // load, so the offline game never links it).
    void setWebViews(std::unique_ptr<WebViewFactory> factory) {
        webViews_ = std::move(factory);
        runtime_.webViews = webViews_.get();
    }
    WebViewFactory* webViews() { return webViews_.get(); }
    DBusNotifications& desktopNotifications() { return *notifications_; }
    void start();  // show the window and start ticking

    static std::filesystem::path defaultSaveDir();

private:
    SystemClock clock_;
    Loop loop_{clock_};
    std::shared_ptr<Stage> stage_ = make<Stage>();
    DirAppData appData_;
    FileStorage storage_;
    QtTextEngine text_;
    QtRenderer renderer_{text_};
    QtPictureStore pictures_{appData_, renderer_};
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<DBusNotifications> notifications_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<QtDevice> device_;
    QtBrowser browser_;
    QtHttp http_{loop_};
    std::unique_ptr<WebViewFactory> webViews_;
    std::unique_ptr<QtLoopDriver> driver_;
    Runtime runtime_;
};

}  // namespace plat
