#pragma once
// The talk screen on the real application object (its touch manager, pictures, sounds and save
// record) with the real conversation engine on a small fixture script from tests/fixtures/talk.
// A host forwards the engine's talk calls to the screen, and each frame runs the game scene's
// talk part in its order: the clock, arrived hearts, the delayed follow-ups, the reply she tapped,
// the delivery check, the open talk's check, then the screen's own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversation_engine.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/audio_mixer.h"
#include "platform/notifications.h"
#include "screens/kobetu_talk.h"
#include "screens/point_gauge.h"
#include "screens/saisoku_heart.h"
#include "screens/talk_box_c.h"
#include "screens/talk_box_photo.h"
#include "screens/talk_box_s.h"
#include "screens/talk_box_stamp.h"
#include "shell/main.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace talk_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TOVELIA_FIXTURES) + "/talk/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::filesystem::path shotDir() {
    const char* d = std::getenv("TOVELIA_SHOT_DIR");
    return d && *d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
}

// A sound output that remembers the name of every playback it starts.
class RecordingAudio final : public plat::AudioOut {
public:
    RecordingAudio(const plat::AppData& data, plat::Loop& loop) : inner_(data, loop) {}
    std::vector<std::string> played;
    int count(const std::string& name) const { return int(std::count(played.begin(), played.end(), name)); }
    plat::Sound load(const std::string& name) override {
        auto copy = std::make_shared<plat::SoundData>(*inner_.load(name));
        if (copy->samples.empty()) copy->samples.assign(2 * 44100 / 10, 0);
        names_[copy.get()] = name;
        return copy;
    }
    ChannelId play(const plat::Sound& sound, int64_t startMs, double volume, std::function<void()> onEnd,
                   int64_t loopFromMs) override {
        auto it = names_.find(sound.get());
        played.push_back(it == names_.end() ? "?" : it->second);
        return inner_.play(sound, startMs, volume, std::move(onEnd), loopFromMs);
    }
    void stop(ChannelId ch) override { inner_.stop(ch); }
    void setVolume(ChannelId ch, double v) override { inner_.setVolume(ch, v); }
    int64_t position(ChannelId ch) const override { return inner_.position(ch); }
    bool isPlaying(ChannelId ch) const override { return inner_.isPlaying(ch); }

private:
    plat::NullAudioOut inner_;
    std::map<const plat::SoundData*, std::string> names_;
};

// The story files, held in memory.
class Files final : public plat::AppData {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& rel) const override { return files.count(rel) != 0; }
    std::string pathOf(const std::string&) const override { return {}; }
};

// The game scene's side of the engine, as far as the talk is concerned.
class Host final : public ConversationHost {
public:
    KobetuTalk* talk = nullptr;
    int pop = TARK_POP;
    int openPop() const override { return pop; }
    int tantouNo() const override { return talk ? talk->tantouNo : 0; }
    void writeCharTxt(const CharMessage& m, bool live) override { talk->writeCharTxt(m, live); }
    void writeShuTxt(const ShuReply& r, bool live) override { talk->writeShuTxt(r, live); }
    void all_kidoku() override { talk->all_kidoku(); }
    void time_update(double left, double total) override { talk->time_update(left, total); }
    void closeReplyPanel() override { talk->closeReplyPanel(); }
    void kivetChange(int level, int bad) override { talk->kivetChange(level, bad); }
    void upMotion_start() override { talk->upMotion_start(); }
    void setAddPoint(int p) override { talk->setAddPoint(p); }
    void recallHearts() override { talk->recallHearts(); }
    void badWarning(bool first) override { talk->badWarning(first); }
    void setEndNo(int e) override { talk->setEndNo(e); }
};

struct Rig {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    RecordingAudio audio{rt.appData(), rt.loop};
    std::unique_ptr<Main> main;
    Files files;
    std::unique_ptr<TextManager> text;
    std::unique_ptr<Tables> tables;
    std::unique_ptr<SceneContext> ctx;
    Host host;
    std::unique_ptr<ConversationEngine> engine;
    std::shared_ptr<KobetuTalk> talk;
    plat::Loop::Id frameId = 0;
    bool driving = true;  // the game scene's frame runs
    bool autoTutorials = true;  // tutorial page 4 is shown and closed at once

    // script: the fixture of man 1; w x h: the window's screen; begun: his first message has come
    // (a frame of the game has run before the talk is opened, as in the game).
    explicit Rig(const std::string& script = "talk_story.txt", int screenW = 640, int screenH = 960, bool begun = true) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        rt.runtime.audio = &audio;
        rt.device.facts.screenWidth = screenW;
        rt.device.facts.screenHeight = screenH;
        if (screenW != 640 || screenH != 960) rt.device.facts.osName = "Android 14";
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        rt.runSeconds(2);
        files.files["textfile/char_data.txt"] = fixture("char_data.txt");
        files.files["textfile/endName.txt"] = fixture("endName.txt");
        files.files["textfile/char_story1.txt"] = fixture(script);
        text = std::make_unique<TextManager>(&files);
        for (const char* f : {"char_data.txt", "endName.txt", "char_story1.txt"}) text->addFile(f);
        tables = std::make_unique<Tables>(text.get(), false);
        SceneContext& base = main->sceneContext();
        ctx = std::make_unique<SceneContext>(base.click(), base.sound(), base.pictures(), base.so(), *tables, *text,
                                             base.nav(), base.ads(), base.display(), base.next_pop(), base.services());
        data()[savekey::lineOrderArray][1] = 1;
        buildEngine();
        talk = plat::make<KobetuTalk>(*ctx);
        host.talk = talk.get();
        rt.stage->addChild(talk.get());
        frameId = rt.loop.addEnterFrame([this] {
            if (driving) frame();
        });
        if (begun) rt.runFrames(1);
    }
    ~Rig() {
        rt.loop.removeEnterFrame(frameId);
        talk->_remove();
        if (talk->parent()) talk->parent()->removeChild(talk.get());
        engine.reset();
        main.reset();
        MyFileObject::closeAll();
    }

    plat::Value& data() { return main->so->data; }
    void buildEngine() { engine = std::make_unique<ConversationEngine>(data(), *tables, rt.clock, host); }

    // The game scene's frame, talk part first.
    void frame() {
        ConversationEngine& e = *engine;
        e.updatePlayTimer();
        KobetuTalk& t = *talk;
        if (t.kobetu_move == 1 || t.kobetu_move == 2) {
            e.saisokuSu[size_t(t.tantouNo)] += t.collectHearts();
            t.kobetu_rento_loop();
            if (t.hensin_select != 0) {
                e.hensin_kettei(t.hensin_select);
                t.hensin_select = 0;
            }
        }
        e.henshin_check();
        if (host.pop == ConversationHost::KAIWA_POP) {
            e.kobetu_hensin_check();
            t._loop();
            if (autoTutorials && t.tut4Flg == 2) {
                t.tut4Flg = 3;
                t.tutTyu = 0;
            }
        }
    }

    // Opens man c's talk as the game scene does, without the slide (in place at once).
    void open(int c = 1) {
        talk->tantouNo = c;
        host.pop = ConversationHost::KAIWA_POP;
        talk->_open();
        talk->kobetu_data_reload(*engine);
        if (engine->kobetu_opensWithDelivery(c)) engine->nextTalk();
        talk->x = 0;
        talk->kobetu_move = 2;
    }
    void close() {
        engine->saisokuSu[size_t(talk->tantouNo)] += talk->collectHearts();
        host.pop = ConversationHost::TARK_POP;
        talk->kobetu_move = 0;
        talk->_close();
    }

    int ch() const { return engine->chSinkoudo(1); }
    int sh() const { return engine->shSinkoudo(1); }
    bool herTurn() const { return ch() > sh() && engine->routeState(1) == 0 && talk->rentoFlg == 0 && talk->st_or_pho == 0; }
    template <class F>
    bool runUntil(F done, double limitSeconds = 600) {
        for (int i = 0; i < int(limitSeconds * 24); ++i) {
            if (done()) return true;
            rt.runFrames(1);
        }
        return done();
    }
    // Waits for his row, opens the panel and taps reply `n`; then lets the gauge animation end.
    void answer(int n) {
        ASSERT_TRUE(runUntil([&] { return herTurn() && talk->tutTyu == 0; })) << "his row " << ch() + 1 << " never came";
        rt.runFrames(1);
        tapPart(talk->open_btn);
        rt.runFrames(12);
        ASSERT_EQ(talk->_input_open_flg, 1) << "tut " << talk->tutTyu << " move " << talk->_input_move << " up "
                                            << talk->upMotion << " mati " << talk->matiTime << " ch " << talk->chSinkoudo
                                            << " sh " << talk->shSinkoudo << " rento " << talk->rentoFlg << talk->st_or_pho
                                            << " cancels " << audio.count("SE_CANCEL");
        tapPart(talk->hensinBtn[size_t(n)]);
        rt.runFrames(1);
        ASSERT_TRUE(runUntil([&] { return talk->upMotion == 0 && talk->_input_move == 0; }, 20));
    }

    static plat::Point centre(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapPart(const plat::DisplayObject* o) { rt.tap(centre(*o)); }

    bool shot(const std::string& name, int w, int h) {
        return rt.screenshot(shotDir() / ("talk_" + name + ".png"), w, h);
    }

    // What the log shows, in order from the top: "C:text", "S:text:既読", "E" (stamp/photo).
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const auto& o : talk->myScroll->containsObject) {
            if (!o) continue;
            if (auto* c = dynamic_cast<TalkBox_C*>(o.get())) out.push_back("C:" + c->talk_txt->text());
            else if (auto* s = dynamic_cast<TalkBox_S*>(o.get()))
                out.push_back("S:" + s->talk_txt->text() + ":" + s->status_txt->text());
            else if (dynamic_cast<TalkBox_Stamp*>(o.get())) out.push_back("stamp");
            else if (dynamic_cast<TalkBox_Photo*>(o.get())) out.push_back("photo");
        }
        return out;
    }
};

}  // namespace talk_test
