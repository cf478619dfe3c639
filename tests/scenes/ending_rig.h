#pragma once
// The ending screens and the collection popups on the real application object: the managers of
// Main (touch, sound, pictures, the save record) with small story tables made for the tests and a
// fake of the ads whose adSlots count their starts and stops. The screens are put on the stage over
// a quiet stand-in scene and driven frame by frame as the game scene drives them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "opening_title_rig.h"

namespace ending_test {

// One man's sheet, his ending titles, and short ending pages that show the typing rhythm.
inline const std::string kSep(101, '$');
inline std::map<std::string, std::string> fixtureFiles() {
    return {
        {"textfile/char_data.txt",
         "彼番号\t名前\tふりがな\tハンネ\t年齢\t職業\tプロロング\tプロショート\n"
         "1\t試験太郎\tしけんたろう\tタロウ\t25\t幼なじみ\t長い紹介\t短い紹介\n"},
        {"textfile/endName.txt",
         "種類\tバッドエンド１\tバッドエンド２\tバッドエンド３\tノーマルエンド\tハッピーエンド\tアフターストーリー\n"
         "1\t雨の港\t空いた席\t遠い窓\t約束の春\t灯台の下で\tふたりの明日\n"},
        {"textfile/char1_End.txt",
         "たろう　バッド１\n「あ」い\nう@え\n<Photo>お\nか\n<Photo>き\n" + kSep +
             "\nたろう　バッド２\n"
             "とてもとても長い一行の文章がここにあって画面の幅にはとうてい収まりきらないのでどこかで折り返す\n" +
             kSep + "\nたろう　バッド３\nさ\n" + kSep + "\nたろう　ノーマル\nし\n" + kSep +
             "\nたろう　ハッピー\nす\n" + kSep + "\nたろう　アフター\nAAAAAとBBBBB\n"},
    };
}

class Files final : public plat::AppData {
public:
    std::map<std::string, std::string> files = fixtureFiles();
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& rel) const override { return files.count(rel) != 0; }
    std::string pathOf(const std::string&) const override { return {}; }
};

struct FakeSlot final : SceneAdSlot {
    int starts = 0, stops = 0;
    bool reloaded = false;
    const plat::DisplayObject* over = nullptr;
    void start(const plat::DisplayObject& place, bool reload) override {
        ++starts;
        reloaded = reload;
        over = &place;
    }
    void moveTo(const plat::DisplayObject&) override {}
    void stop() override { ++stops; }
};

struct FakeAds final : SceneAds {
    bool live = false;
    std::map<std::string, FakeSlot> adSlots;
    bool covering() const override { return false; }
    int zengamenCnt() const override { return 0; }
    void startZengamen() override {}
    void reloadSlots() override {}
    void stopAll() override {}
    void startFooter(plat::Container&) override {}
    bool sinsaCheck() const override { return live; }
    SceneAdSlot* slot(const std::string& name) override { return &adSlots[name]; }
    void startWall() override {}
    void setHouchiOn(bool) override {}
    int startsOf(const std::string& name) { return adSlots[name].starts; }
    int stopsOf(const std::string& name) { return adSlots[name].stops; }
};

struct Quiet final : IFScene {
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

class Rig {
public:
    // tall: a 9:16 phone; wide: a 3:4 tablet (else the stage's own 2:3).
    explicit Rig(bool tall = false, bool wide = false) {
        if (tall) rt.device.facts = {"Test phone", "Android (test)", 1080, 1920};
        if (wide) rt.device.facts = {"Test tablet", "Android (test)", 1536, 2048};
        rt.runtime.audio = &audio;
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        main->sceneController->registScence<Quiet>("Quiet");
        main->sceneController->toScene("Quiet");
        rt.runSeconds(2);
        for (const char* f : {"char_data.txt", "endName.txt", "char1_End.txt"}) text.addFile(f);
        tables.setNameSource([this](int i) { return data()[savekey::playerName].get(i).asString(); });
        SceneContext& c = main->sceneContext();
        ctx = std::make_unique<SceneContext>(c.click(), c.sound(), c.pictures(), c.so(), tables, text, c.nav(), ads,
                                             c.display(), c.next_pop(), c.services());
    }
    ~Rig() {
        shown.clear();
        main.reset();
        MyFileObject::closeAll();
    }

    // Puts a screen on the stage and keeps it.
    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> screen) {
        rt.stage->addChild(screen.get());
        shown.push_back(screen);
        return screen;
    }
    plat::Value& data() { return main->so->data; }
    void collect(int man, std::initializer_list<int> endings) {
        for (int e : endings) data()[savekey::charEndComp][man][e] = 1;
    }
    void frame() { rt.runFrames(1); }
    void frames(int n) { rt.runFrames(n); }
    // A tap at the centre of an element as it sits on the stage, then one frame.
    void tap(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        rt.tap({b.x + b.width / 2, b.y + b.height / 2});
    }
    int played(const std::string& name) const { return audio.count(name); }
    std::string lastSound() const { return audio.played.empty() ? "" : audio.played.back(); }
    size_t soundCount() const { return audio.played.size(); }

    testing_rt::TestRuntime rt;
    optitle::RecordingAudio audio{rt.appData(), rt.loop};
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;
    Files files;
    TextManager text{&files};
    Tables tables{&text};
    FakeAds ads;
    std::unique_ptr<SceneContext> ctx;
    std::vector<std::shared_ptr<plat::DisplayObject>> shown;
};

}  // namespace ending_test
