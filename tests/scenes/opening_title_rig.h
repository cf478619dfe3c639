#pragma once
// The real application on the test runtime for the opening and title scenes: a sound output that
// records what plays, stand-ins for the scenes the two lead to, and scene variants whose ad hooks
// answer from a small ad state the test controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "platform/audio_mixer.h"
#include "platform/notifications.h"
#include "scenes/opning_scene.h"
#include "scenes/title_scene.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace optitle {

// A sound output that remembers the name of every playback it starts.
class RecordingAudio final : public plat::AudioOut {
public:
    RecordingAudio(const plat::AppData& data, plat::Loop& loop) : inner_(data, loop) {}

    std::vector<std::string> played;
    int count(const std::string& name) const { return int(std::count(played.begin(), played.end(), name)); }

    plat::Sound load(const std::string& name) override {
        auto copy = std::make_shared<plat::SoundData>(*inner_.load(name));
        if (copy->samples.empty()) copy->samples.assign(2 * 44100 / 2, 0);  // half a second of quiet
        names_[copy.get()] = name;
        return copy;
    }
    // The volume each sound was last given (at its start or later).
    std::map<std::string, double> volume;

    ChannelId play(const plat::Sound& sound, int64_t startMs, double vol, std::function<void()> onEnd,
                   int64_t loopFromMs) override {
        auto it = names_.find(sound.get());
        const std::string name = it == names_.end() ? "?" : it->second;
        played.push_back(name);
        volume[name] = vol;
        ChannelId ch = inner_.play(sound, startMs, vol, std::move(onEnd), loopFromMs);
        channels_[ch] = name;
        return ch;
    }
    void stop(ChannelId ch) override { inner_.stop(ch); }
    void setVolume(ChannelId ch, double v) override {
        if (auto it = channels_.find(ch); it != channels_.end()) volume[it->second] = v;
        inner_.setVolume(ch, v);
    }
    int64_t position(ChannelId ch) const override { return inner_.position(ch); }
    bool isPlaying(ChannelId ch) const override { return inner_.isPlaying(ch); }

private:
    plat::NullAudioOut inner_;
    std::map<const plat::SoundData*, std::string> names_;
    std::map<ChannelId, std::string> channels_;
};

// What the ad manager would answer and what the scenes asked of it.
struct AdState {
    static inline bool covering = false;
    static inline int zengamenCnt = 0;
    static inline int zengamenStarts = 0;
    static inline int reloads = 0;
    static inline int stopAlls = 0;
    static void reset() { covering = false, zengamenCnt = zengamenStarts = reloads = stopAlls = 0; }
};

template <class Base>
class WithAds : public Base {
public:
    using Base::Base;
    bool adCovering() const override { return AdState::covering; }
    int adZengamenCnt() const override { return AdState::zengamenCnt; }
    void adStartJishaZengamen() override { ++AdState::zengamenStarts, ++AdState::zengamenCnt; }
    void adStopAll() override { ++AdState::stopAlls; }
};
class AdOpening final : public WithAds<OpningScene> {
public:
    using WithAds::WithAds;
};
class AdTitle final : public WithAds<TitleScene> {
public:
    using WithAds::WithAds;
    void adReloadSlots() override { ++AdState::reloads; }
};

// Stand-ins for the scenes the opening and the title lead to: they count their creations.
struct Arrivals {
    static inline std::map<std::string, int> created;
};
template <const char* N>
class StandIn final : public IFScene {
public:
    StandIn() { ++Arrivals::created[N]; }
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};
inline constexpr char kSelect[] = "SelectScene";
inline constexpr char kGame[] = "GameScene";

// The application, started as the desktop starts it, with the real scenes (or their ad variants).
class SceneApp {
public:
    // later: a start after the first run (op = 1), which opens the title. withAds: the scenes'
    // ad hooks answer from AdState. tall: a phone screen taller than the stage's proportions.
    explicit SceneApp(bool later = false, bool withAds = false, bool tall = false) {
        AdState::reset();
        Arrivals::created.clear();
        if (later) {
            // A first run that ends with op = 1 in the save record, on storage kept for the real one.
            keep_ = std::make_unique<testing_rt::TempDir>();
            auto first = std::make_unique<Parts>(keep_->path());
            first->boot(false);
            first->main->so->data["op"] = 1;
            first->main->so->flush();
            first->rt.runFrames(2);
            first->rt.settleWrites();
            first.reset();
        }
        parts_ = std::make_unique<Parts>(keep_ ? keep_->path() : std::filesystem::path{});
        if (tall) parts_->rt.device.facts = {"Test phone", "Android (test)", 1080, 2340};
        parts_->boot(withAds);
    }
    ~SceneApp() {
        parts_.reset();
        MyFileObject::closeAll();
    }

    testing_rt::TestRuntime& rt() { return parts_->rt; }
    Main& main() { return *parts_->main; }
    RecordingAudio& audio() { return parts_->audio; }
    SceneController& controller() { return *parts_->main->sceneController; }

    template <class T>
    T* scene() const { return dynamic_cast<T*>(parts_->main->sceneController->getScene()); }
    // The animation of the running opening or title (an empty clip when neither runs).
    plat::Clip& op() {
        if (auto* o = scene<OpningScene>()) return *o->_op;
        if (auto* t = scene<TitleScene>()) return *t->_op;
        static plat::Clip none;
        return none;
    }

    // Runs frames until the predicate holds (at most `limit` frames); false if it never did.
    bool runUntil(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            rt().runFrames(1);
        }
        return pred();
    }
    // Until the first scene has started and the loading cover has gone.
    bool waitStarted() {
        return runUntil([&] { return controller().isStart() && !controller().loading().visible; });
    }
    bool runToFrame(int frame) {
        return runUntil([&] { return op().currentFrame() == frame; });
    }

private:
    struct Parts {
        testing_rt::TestRuntime rt;
        testing_rt::FakeHttp http{rt.loop};
        plat::FakeNotifications notes;
        RecordingAudio audio{rt.appData(), rt.loop};
        std::unique_ptr<Main> main;

        explicit Parts(std::filesystem::path dir) : rt(std::move(dir)) {
            rt.runtime.http = &http;
            rt.runtime.notifications = &notes;
            rt.runtime.audio = &audio;
        }
        ~Parts() {
            main.reset();
            MyFileObject::closeAll();
        }
        void boot(bool withAds) {
            MyFileObject::closeAll();
            main = std::make_unique<Main>(std::string());
            auto& sc = *main->sceneController;
            if (withAds) {
                sc.registScence<AdOpening>("OpningScene");
                sc.registScence<AdTitle>("TitleScene");
            }
            sc.registScence<StandIn<kSelect>>("SelectScene");
            sc.registScence<StandIn<kGame>>("GameScene");
        }
    };
    std::unique_ptr<testing_rt::TempDir> keep_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace optitle
