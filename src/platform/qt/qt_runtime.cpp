#include "platform/qt/qt_runtime.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace plat {

// ---- loop driver ---------------------------------------------------------------------------

QtLoopDriver::QtLoopDriver(Loop& loop) : loop_(loop) {
    frames_.onTick = [this] { onFrame(); };
    serviceTimer_.setTimerType(Qt::PreciseTimer);
    serviceTimer_.setSingleShot(true);
    QObject::connect(&serviceTimer_, &QTimer::timeout, this, [this] { serviceIfIdle(); });
    // Work posted from other threads (file writes) wakes the driver through the Qt event queue.
    loop_.setWakeHandler([this] {
        QMetaObject::invokeMethod(this, [this] { reschedule(); serviceIfIdle(); }, Qt::QueuedConnection);
    });
}

QtLoopDriver::~QtLoopDriver() { loop_.setWakeHandler(nullptr); }

void QtLoopDriver::start() {
    started_ = true;
    reschedule();
}

void QtLoopDriver::reschedule() {
    if (!started_) return;
    frames_.setRate(loop_.frameRate());
    if (loop_.frameRate() > 0) {
        serviceTimer_.stop();  // the ticks serve the timers
    } else {
        int64_t due = loop_.nextTimerDue();
        if (due >= 0) serviceTimer_.start(int(std::clamp<int64_t>(due - loop_.clock().getTimer(), 0, 1 << 30)));
    }
}

void QtLoopDriver::onFrame() {
    if (loop_.frameRate() > 0) loop_.tick();
    // A tick may change the frame rate (the game suspends itself at 0).
    if (loop_.frameRate() != frames_.rate()) reschedule();
}

void QtLoopDriver::serviceIfIdle() {
    if (loop_.frameRate() > 0) return;  // the next tick handles it
    loop_.serviceDue();
    reschedule();
}

// ---- device, browser -----------------------------------------------------------------------

DeviceInfo QtDevice::info() const {
    DeviceInfo d;
    d.osName = QSysInfo::prettyProductName().toStdString();
    d.manufacturer = QSysInfo::kernelType() == "linux" ? "Linux desktop" : QSysInfo::kernelType().toStdString() + " desktop";
    // The game is shown in its window: the window's size (set before it is first shown) is the
    // screen the display is fitted to.
    if (window_) {
        double dpr = window_->devicePixelRatioF();
        d.screenWidth = int(std::lround(window_->width() * dpr));
        d.screenHeight = int(std::lround(window_->height() * dpr));
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        d.screenWidth = int(std::lround(s->size().width() * s->devicePixelRatio()));
        d.screenHeight = int(std::lround(s->size().height() * s->devicePixelRatio()));
    }
    return d;
}

bool QtBrowser::open(const std::string& url) {
    if (!isWebUrl(url)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

// ---- runtime -------------------------------------------------------------------------------

std::filesystem::path QtRuntime::defaultSaveDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share/Tovelia";
    return std::filesystem::path(dir.toStdString());
}

namespace {
// The window's layers and pictures are large blocks made and dropped as the screens change.
// The allocator would otherwise raise its threshold for mapping them after the first is freed
// and keep their room in its heaps, where it stays part of the game's memory for the rest of the
// run. The game's few threads share one heap besides the main one.
[[maybe_unused]] const bool kAllocatorSet = [] {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    return true;
}();
}  // namespace

QtRuntime::QtRuntime(std::vector<std::filesystem::path> dataRoots, std::filesystem::path saveDir, bool withWindow)
    : appData_(std::move(dataRoots)), storage_(std::move(saveDir), loop_) {
    if (withWindow) window_ = std::make_unique<GameWindow>(*stage_, renderer_, runtime_.lifecycle);
    device_ = std::make_unique<QtDevice>(window_.get());
    runtime_.clock = &clock_;
    runtime_.loop = &loop_;
    runtime_.stage = stage_.get();
    runtime_.appData = &appData_;
    runtime_.storage = &storage_;
    audio_ = createAudioOut(appData_, loop_);
    runtime_.audio = audio_.get();
    notifications_ = std::make_unique<DBusNotifications>();
    runtime_.notifications = notifications_.get();
    // A click on one of the game's notifications brings the game back to the front.
    if (window_) notifications_->onClicked = [this](const QString& token) { window_->bringToFront(token); };
    runtime_.pictures = &pictures_;
    runtime_.text = &text_;
    runtime_.device = device_.get();
    runtime_.browser = &browser_;
    runtime_.http = &http_;
    loop_.setClipAdvancer([this] { stage_->advanceClips(); });
    if (window_) loop_.setRenderer([this] { window_->renderFrame(); });
    installRuntime(&runtime_);
}

QtRuntime::~QtRuntime() {
    // The storage worker wakes the loop driver when a write ends: let it finish first.
    storage_.waitIdle();
    driver_.reset();
    webViews_.reset();
    loop_.serviceDue();  // deliver the last completions
    installRuntime(nullptr);
}

void QtRuntime::start() {
    if (window_) window_->show();
    driver_ = std::make_unique<QtLoopDriver>(loop_);
    driver_->start();
}

}  // namespace plat
