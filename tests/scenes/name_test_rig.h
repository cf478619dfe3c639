#pragma once
// The name scene on the real application object and the test runtime: an audio output that
// records which sounds start, a stand-in title scene, and helpers that tap the keyboard's keys
// where they are on the stage.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "persistence/my_file_object.h"
#include "platform/audio.h"
#include "platform/notifications.h"
#include "scenes/name_input_pop.h"
#include "scenes/name_scene.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace name_test {

// Every sound is a short silence; each start is written down by name.
class RecordingAudio final : public plat::AudioOut {
public:
    std::vector<std::string> played;
    plat::Sound load(const std::string& name) override {
        auto s = std::make_shared<plat::SoundData>();
        s->samples.assign(2 * 441, 0);
        names_[s.get()] = name;
        return s;
    }
    ChannelId play(const plat::Sound& sound, int64_t, double, std::function<void()>, int64_t) override {
        auto it = names_.find(sound.get());
        played.push_back(it == names_.end() ? "?" : it->second);
        return ++next_;
    }
    void stop(ChannelId) override {}
    void setVolume(ChannelId, double) override {}
    int64_t position(ChannelId) const override { return 0; }
    bool isPlaying(ChannelId) const override { return false; }

private:
    std::map<const plat::SoundData*, std::string> names_;
    ChannelId next_ = 0;
};

// Stands in for the title scene.
class TitleStandIn : public IFScene {
public:
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

struct Rig {
    testing_rt::TestRuntime rt;
    RecordingAudio audio;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;

    // Starts the app, sets the record's names and first man, and opens the name scene.
    explicit Rig(const std::string& family = "ほしの", const std::string& given = "ひなた", int firstMan = 2) {
        rt.runtime.audio = &audio;
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        main->sceneController->registScence<TitleStandIn>("TitleScene");
        data()["playerName"][1] = family;
        data()["playerName"][2] = given;
        data()["lineOrderArray"][1] = firstMan;
        data()["op"] = 1;
        main->sceneController->toScene("NameScene");
        rt.runSeconds(3);
    }
    ~Rig() {
        main.reset();
        MyFileObject::closeAll();
    }

    plat::Value& data() { return main->so->data; }
    std::string sceneType() const { return main->sceneController->getSceneType(); }
    NameScene* scene() const { return dynamic_cast<NameScene*>(main->sceneController->getScene()); }
    Input_Pop& pop() const { return *scene()->pop; }

    // The change button: the keyboard opens, pre-filled.
    void openKeyboard() {
        ASSERT_NE(scene(), nullptr);
        ASSERT_TRUE(rt.tapNamed("henkoBtn"));
        rt.runFrames(1);
        ASSERT_NE(scene()->pop, nullptr);
    }

    static plat::Point centre(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapPart(const plat::DisplayObject& o) {
        rt.tap(centre(o));
        rt.runFrames(1);
    }
    // Scrolls the keys so that the row shows, then taps its key.
    void tapKey(int row, int column) {
        Input_Pop& p = pop();
        OneLine& line = *p.lines[size_t(row)];
        plat::Rect view = p.parts.keyView->getBounds(nullptr);
        double want = view.y + view.height / 2 - line.y;
        p.parts.keyContent->y = std::clamp(want, p.scroll->MIN_Y, p.scroll->MAX_Y);
        rt.runFrames(1);
        tapPart(*line.btn[size_t(column)]);
    }
    void voiced() { tapPart(*pop().parts.fullup_btn); }
    void semiVoiced() { tapPart(*pop().parts.halfup_btn); }
    void del() { tapPart(*pop().parts.delete_btn); }
    void modeKey() { tapPart(*pop().parts.kana_btn); }
    void decide() { tapPart(*pop().parts.decide_btn); }
    void box(int b) { tapPart(b == 1 ? *pop().parts.myoziBox : *pop().parts.namaeBox); }
    // Empties the selected box with the delete key.
    void clearBox() {
        while (!pop().stringsDataArray.empty()) del();
    }

    std::string boxText(int b) const { return (b == 1 ? pop().parts.myoziText : pop().parts.namaeText)->text(); }
    std::string lastSound() const { return audio.played.empty() ? "" : audio.played.back(); }
    size_t soundCount() const { return audio.played.size(); }
};

}  // namespace name_test
