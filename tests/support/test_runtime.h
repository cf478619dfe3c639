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

    plat::FileStorage& storage() { return *storage_; }
    const std::filesystem::path& storageDir() const { return storageDir_; }
    plat::DirAppData& appData() { return *appData_; }
    plat::NullAudioOut& audio() { return *audio_; }
    plat::QtRenderer& renderer() { return renderer_; }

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
    // Waits for queued file writes and delivers their completions.
    void settleWrites();

    // Pointer helpers, in stage coordinates or at the centre of a named element.
    void press(plat::Point p) { stage->pointerDown(p); }
    void move(plat::Point p) { stage->pointerMove(p); }
    void release(plat::Point p) { stage->pointerUp(p); }
    void tap(plat::Point p) { press(p); release(p); }
    // An element by name, or by a path of names ("selectSaisyu/btn2").
    const plat::DisplayObject* findNamed(const std::string& path) const;
    plat::Point centreOf(const std::string& name) const;
    bool tapNamed(const std::string& name);  // false if no visible element has that name

    // Renders the display to a PNG file (for looking at screens); 0 x 0 = its logical size.
    bool screenshot(const std::filesystem::path& file, int width = 0, int height = 0);

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path storageDir_;
    std::unique_ptr<plat::FileStorage> storage_;
    std::unique_ptr<plat::DirAppData> appData_;
    plat::QtTextEngine text_;
    plat::QtRenderer renderer_{text_};
    std::unique_ptr<plat::QtPictureStore> pictures_;
    std::unique_ptr<plat::NullAudioOut> audio_;
    double frameDebt_ = 0;
};

}  // namespace testing_rt
