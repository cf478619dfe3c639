#pragma once
// The test runtime: a fake clock, the real loop and display tree, a temporary private storage
// folder, the game's own app data, real offscreen text and pictures, fake device and browser.
// Helpers run frames, move the clock, and press, move and release on the stage.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_storage.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "platform/qt/qt_picture_store.h"
#include "platform/change_tracker.h"
#include "platform/qt/qt_renderer.h"
#include "platform/qt/qt_text_engine.h"

namespace testing_rt {

class FakeDevice final : public plat::Device {
public:
    plat::DeviceInfo facts{"Linux desktop", "Linux (test)", 640, 960};
    plat::DeviceInfo info() const override { return facts; }
};

class FakeBrowser final : public plat::Browser {
public:
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        if (!plat::isWebUrl(url)) return false;
        opened.push_back(url);
        return true;
    }
};

// The private storage as a disk slower than a frame: each write is handed to the real storage
// only `writeFrames` frames after it was started (0: at once). Writes keep their order.
class SlowWrites final : public plat::Storage {
public:
    explicit SlowWrites(plat::Storage& disk) : disk_(disk) {}
    int writeFrames = 0;

    bool exists(const std::string& name) const override { return disk_.exists(name); }
    std::optional<int64_t> modificationTime(const std::string& name) const override { return disk_.modificationTime(name); }
    std::optional<std::string> read(const std::string& name) const override { return disk_.read(name); }
    bool remove(const std::string& name) override { return disk_.remove(name); }
    void writeAsync(const std::string& name, std::string bytes, WriteDone done) override;
    // The writes held back are finished too: the game waits for them (at exit).
    void finishWrites() override {
        release();
        disk_.finishWrites();
    }
    // One frame has passed: the writes whose time has come go to the disk.
    void frame();
    // Every write still held goes to the disk now.
    void release();
    size_t held() const { return held_.size(); }

private:
    struct Held {
        int framesLeft;
        std::string name, bytes;
        WriteDone done;
    };
    plat::Storage& disk_;
    std::vector<Held> held_;
};

// A fresh temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestRuntime {
public:
    // storageDir: reuse a folder (a restart on the same storage); empty = a fresh temporary one.
    explicit TestRuntime(std::filesystem::path storageDir = {});
    ~TestRuntime();

    plat::FakeClock clock;
    plat::Loop loop{clock};
    std::shared_ptr<plat::Stage> stage = plat::make<plat::Stage>();
    FakeDevice device;
    FakeBrowser browser;
    plat::Runtime runtime;

    // Errors that escaped a handler during the test. Each fails the test unless a test that
    // provokes one on purpose turns failOnHandlerError off.
    std::vector<std::string> handlerErrors;
    bool failOnHandlerError = true;
    // Each frame checks that every change on screen came with a display write (the window
    // redraws nothing otherwise). The records belong to one tracker: a test that draws frames
    // through the window's own painter turns this off.
    bool checkChanges = true;

    // The disk itself (reads, checks); the game writes through slowWrites().
    plat::FileStorage& storage() { return *storage_; }
    // Writes take that many frames to reach the disk (0, the default: within their frame).
    void setWriteFrames(int frames) { slow_->writeFrames = frames; }
    SlowWrites& slowWrites() { return *slow_; }
    const std::filesystem::path& storageDir() const { return storageDir_; }
    plat::DirAppData& appData() { return *appData_; }
    plat::NullAudioOut& audio() { return *audio_; }
    plat::QtRenderer& renderer() { return renderer_; }
    plat::QtTextEngine& textEngine() { return text_; }

    static constexpr double kFrameMs = 1000.0 / 24.0;
    // Runs n frames, moving the clock by one frame before each; file writes started in one frame
    // have completed by the next.
    void runFrames(int n);
    // Moves the clock by `seconds` while running the frames that fall in that time.
    void runSeconds(double seconds);
    // Moves the clock without running frames (the game was not ticking), then delivers
    // completions and due timers.
    void jump(double seconds);
    // Goes to the background for `seconds` (the app's deactivate event, the clock moves without
    // frames) and comes back (activate), then runs one frame.
    void suspend(double seconds);
    // The window is closed (the app's exiting event).
    void quit();
    // Goes to the background, stays there `seconds` and is closed without coming back (a
    // minimised window closed from the task bar).
    void quitWhileSuspended(double seconds);
    // Lets every write reach the disk (held ones too), waits for them and delivers their
    // completions.
    void settleWrites();

    // Pointer helpers, in stage coordinates or at the centre of a named element.
    void press(plat::Point p) { stage->pointerDown(p); }
    void move(plat::Point p) { stage->pointerMove(p); }
    void release(plat::Point p) { stage->pointerUp(p); }
    void tap(plat::Point p) { press(p); release(p); }
    // An element by name, or by a path of names ("selectSaisyu/btn2").
    const plat::DisplayObject* findNamed(const std::string& path) const;
    plat::Point centreOf(const std::string& name) const;
    // Taps the named element's centre; false (no tap) if no visible element of that name lies
    // on the display.
    bool tapNamed(const std::string& name);

    // Renders the display to a PNG file (for looking at screens); 0 x 0 = its logical size.
    bool screenshot(const std::filesystem::path& file, int width = 0, int height = 0);

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path storageDir_;
    std::unique_ptr<plat::FileStorage> storage_;
    std::unique_ptr<SlowWrites> slow_;
    std::unique_ptr<plat::DirAppData> appData_;
    plat::QtTextEngine text_;
    plat::QtRenderer renderer_{text_};
    std::unique_ptr<plat::QtPictureStore> pictures_;
    std::unique_ptr<plat::NullAudioOut> audio_;
    double frameDebt_ = 0;
    plat::ChangeTracker changes_;
};

}  // namespace testing_rt
