#include "test_runtime.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>

namespace testing_rt {

void SlowWrites::writeAsync(const std::string& name, std::string bytes, WriteDone done) {
    if (writeFrames <= 0 && held_.empty()) return disk_.writeAsync(name, std::move(bytes), std::move(done));
    held_.push_back({std::max(writeFrames, 0), name, std::move(bytes), std::move(done)});
}

void SlowWrites::frame() {
    for (auto& h : held_) --h.framesLeft;
    size_t due = 0;
    while (due < held_.size() && held_[due].framesLeft <= 0) ++due;
    for (size_t i = 0; i < due; ++i) disk_.writeAsync(held_[i].name, std::move(held_[i].bytes), std::move(held_[i].done));
    held_.erase(held_.begin(), held_.begin() + long(due));
}

void SlowWrites::release() {
    for (auto& h : held_) disk_.writeAsync(h.name, std::move(h.bytes), std::move(h.done));
    held_.clear();
}

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("tovelia-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestRuntime::TestRuntime(std::filesystem::path storageDir) {
    if (storageDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        storageDir = temp_->path();
    }
    storageDir_ = storageDir;
    storage_ = std::make_unique<plat::FileStorage>(storageDir_, loop);
    slow_ = std::make_unique<SlowWrites>(*storage_);
    appData_ = std::make_unique<plat::DirAppData>(std::vector<std::filesystem::path>{TOVELIA_BUILD_DIR, TOVELIA_SOURCE_DIR});
    pictures_ = std::make_unique<plat::QtPictureStore>(*appData_, renderer_);
    audio_ = std::make_unique<plat::NullAudioOut>(*appData_, loop);
    runtime.clock = &clock;
    runtime.loop = &loop;
    runtime.stage = stage.get();
    runtime.appData = appData_.get();
    runtime.storage = slow_.get();
    runtime.pictures = pictures_.get();
    runtime.audio = audio_.get();
    runtime.text = &text_;
    runtime.device = &device;
    runtime.browser = &browser;
    loop.setClipAdvancer([this] { stage->advanceClips(); });
    // Every frame of every test checks that the window would have seen each change on screen:
    // a frame with no display write must look exactly like the one before.
    changes_.setCheckSkips(true);
    loop.setRenderer([this] {
        if (!checkChanges) return;
        int missed = changes_.missedChanges();
        changes_.collect(*stage);
        if (changes_.missedChanges() != missed)
            loop.reportError("the screen changed in a frame without a display write: the window would not redraw it");
    });
    // The game plays on past an error in a handler; a test must not.
    loop.setErrorHook([this](const std::string& what) {
        handlerErrors.push_back(what);
        if (failOnHandlerError) ADD_FAILURE() << "an error escaped a handler: " << what;
    });
    plat::installRuntime(&runtime);
}

TestRuntime::~TestRuntime() {
    settleWrites();
    slow_.reset();
    storage_.reset();
    plat::installRuntime(nullptr);
}

void TestRuntime::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        frameDebt_ += kFrameMs;
        auto whole = int64_t(frameDebt_);
        frameDebt_ -= double(whole);
        clock.advance(whole);
        // Real file writes finish within the frame they were started in (or after the frames
        // setWriteFrames asks for): on the fake clock the frames run much faster than a disk, so
        // wait for them to keep tests deterministic.
        slow_->frame();
        storage_->waitIdle();
        loop.tick();
    }
}

void TestRuntime::runSeconds(double seconds) { runFrames(int(std::lround(seconds * 24.0))); }

void TestRuntime::jump(double seconds) {
    clock.advance(int64_t(std::llround(seconds * 1000.0)));
    loop.serviceDue();
}

void TestRuntime::suspend(double seconds) {
    if (runtime.lifecycle.onDeactivate) runtime.lifecycle.onDeactivate();
    jump(seconds);
    if (runtime.lifecycle.onActivate) runtime.lifecycle.onActivate();
    runFrames(1);
}

void TestRuntime::quit() {
    if (runtime.lifecycle.onExiting) runtime.lifecycle.onExiting();
}

void TestRuntime::quitWhileSuspended(double seconds) {
    if (runtime.lifecycle.onDeactivate) runtime.lifecycle.onDeactivate();
    jump(seconds);
    quit();
}

void TestRuntime::settleWrites() {
    slow_->release();
    storage_->waitIdle();
    loop.serviceDue();
}

const plat::DisplayObject* TestRuntime::findNamed(const std::string& path) const {
    // "a/b" is the element b inside the element a.
    const plat::Container* scope = stage.get();
    const plat::DisplayObject* o = nullptr;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        o = scope ? scope->find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)) : nullptr;
        if (!o || slash == std::string::npos) return o;
        scope = o->isContainer() ? static_cast<const plat::Container*>(o) : nullptr;
        start = slash + 1;
    }
}

plat::Point TestRuntime::centreOf(const std::string& name) const {
    const plat::DisplayObject* o = findNamed(name);
    if (!o) return {-1, -1};
    plat::Rect b = o->getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

bool TestRuntime::tapNamed(const std::string& name) {
    const plat::DisplayObject* o = findNamed(name);
    if (!o || !o->onStageAndVisible()) return false;
    // A player can tap only what the display shows: a popup parked off it is not there to tap.
    const plat::Point c = centreOf(name);
    const double dw = std::max(stage->stageWidth, stage->displayWidth), dh = std::max(stage->stageHeight, stage->displayHeight);
    const double left = (stage->stageWidth - dw) / 2, top = (stage->stageHeight - dh) / 2;
    if (c.x < left || c.x > left + dw || c.y < top || c.y > top + dh) return false;
    tap(c);
    return true;
}

bool TestRuntime::screenshot(const std::filesystem::path& file, int width, int height) {
    // The whole display (the stage and the strips a taller or wider screen adds), fitted into
    // the picture like the window fits it.
    double dw = std::max(stage->stageWidth, stage->displayWidth), dh = std::max(stage->stageHeight, stage->displayHeight);
    if (width <= 0 || height <= 0) {
        width = int(dw);
        height = int(dh);
    }
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    double s = std::min(width / dw, height / dh);
    QRectF display((width - dw * s) / 2, (height - dh * s) / 2, dw * s, dh * s);
    QTransform t(s, 0, 0, s, display.center().x() - stage->stageWidth * s / 2, display.center().y() - stage->stageHeight * s / 2);
    p.fillRect(img.rect(), QColor(0x2B2226));
    p.fillRect(display, QColor::fromRgb(stage->background));
    p.setClipRect(display);
    renderer_.render(p, *stage, t);
    p.end();
    return img.save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace testing_rt
