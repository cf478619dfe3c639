#pragma once
// Small scenes and a fake ad placement for the scene controller's tests. Every scene writes what
// happens to it into a shared log ("title:_start"); a scene can be told to throw in one operation.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "scenekit/if_scene.h"
#include "shell/scene_ad_placement.h"
#include "shell/scene_controller.h"
#include "support/test_runtime.h"

namespace scene_test {

using Log = std::vector<std::string>;

class LogScene : public IFScene {
public:
    LogScene(std::string type, Log& log, std::string throwIn = {})
        : type_(std::move(type)), log_(log), throwIn_(std::move(throwIn)) {
        name = "scene_" + type_;
        log_.push_back(type_ + ":new");
        graphics.beginFill(0x000000);  // a black page over the whole display
        graphics.drawRect(-1000, -1000, 2640, 2960);  // and over any display strip
        graphics.endFill();
    }
    ~LogScene() override { stopLoop(); }

    void _start() override {
        note("_start");
        loopId_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
    }
    void play_loop() override { ++frames; }
    void _remove() override {
        stopLoop();
        note("_remove");
    }
    void _delete() override { note("_delete"); }
    void _taiki() override {
        stopLoop();
        note("_taiki");
    }
    void _fukki() override {
        note("_fukki");
        loopId_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
    }
    void _chudan() override { note("_chudan"); }
    void _active() override { note("_active"); }

    int frames = 0;

private:
    void note(const std::string& op) {
        log_.push_back(type_ + ":" + op);
        if (op == throwIn_) throw std::runtime_error("broken " + type_ + " in " + op);
    }
    void stopLoop() {
        if (loopId_ != 0 && plat::hasRuntime()) plat::rt().loop->removeEnterFrame(loopId_);
        loopId_ = 0;
    }
    std::string type_;
    Log& log_;
    std::string throwIn_;
    plat::Loop::Id loopId_ = 0;
};

// The interstitial as the scene controller sees it; every call is counted.
struct FakeAds final : SceneAdPlacement {
    bool sceneChangeOn = false;
    bool showing = false;
    bool startAnswer = true;  // what _start_interAdMC answers (and then shows)
    int cnt = 0, cntMax = 0;
    int64_t dispSec = 0, lastSec = 0;
    int stops = 0, loads = 0, starts = 0, raises = 0;

    bool sinsaCheck() const override { return true; }
    bool _is_disp_interAdMC() const override { return showing; }
    void _stop_jishaZengamen() override { ++stops; }
    void _stop_jishaWall() override { ++stops; }
    void _stop_interAdMC() override {
        ++stops;
        showing = false;
    }
    bool _start_interAdMC() override {
        ++starts;
        showing = startAnswer;
        if (showing) {  // a shown interstitial restarts its interval and its count
            lastSec = plat::rt().clock->nowMs() / 1000;
            cnt = 0;
        }
        return startAnswer;
    }
    void raiseInterAdMC() override { ++raises; }
    bool getSceneChangeOn() const override { return sceneChangeOn; }
    void interAdCntAdd() override { ++cnt; }
    int interAdCnt() const override { return cnt; }
    int interAdCntMax() const override { return cntMax; }
    int64_t interAdDispSec() const override { return dispSec; }
    int64_t interAdLastSec() const override { return lastSec; }
    void setInterAdLastSec(int64_t sec) override { lastSec = sec; }
    void interAdLoadNext() override { ++loads; }
};

// A test runtime, a controller on its stage and the five scene types of the game, plus "broken_*"
// types whose scene throws in the named operation.
class SceneFixture : public ::testing::Test {
public:
    SceneFixture() {
        sc = std::make_unique<SceneController>(&ads);
        sc->trace = [this](const std::string& t) { traces.push_back(t); };
        sc->onBeforeFirstScene = [this] { log.push_back("text files"); };
        for (const char* t : {"opening", "title", "select", "name", "game"}) regist(t);
        for (const char* op : {"_start", "_remove", "_delete", "_taiki", "_fukki", "_chudan", "_active"})
            regist(std::string("broken") + op, op);
    }
    ~SceneFixture() override { sc.reset(); }

    void regist(const std::string& type, const std::string& throwIn = {}) {
        sc->registScence(type, [this, type, throwIn] { return plat::make<LogScene>(type, log, throwIn); });
    }
    // Runs frames until the change has started its scene; answers how many it took (-1: never).
    int framesToStart(int max = 200) {
        for (int i = 1; i <= max; ++i) {
            rt.runFrames(1);
            if (!sc->isChanging()) return i;
        }
        return -1;
    }
    void change(const std::string& type) {
        sc->toScene(type);
        ASSERT_GT(framesToStart(), 0);
    }
    void stack(const std::string& type) {
        sc->addScene(type);
        ASSERT_GT(framesToStart(), 0);
    }
    bool onStage(const std::string& type) const { return rt.stage->getChildByName("scene_" + type) != nullptr; }
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }

    testing_rt::TestRuntime rt;
    FakeAds ads;
    Log log;
    std::vector<std::string> traces;
    std::unique_ptr<SceneController> sc;
};

}  // namespace scene_test
