#pragma once
// The video popup, the reward popup and the settings screen on the real application object
// (with the desktop's sponsored clip as its video provider), over the game scene, on the test
// runtime. Sounds are recorded by name; the clip's own notes show up as "?".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/inter_ad_mc.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "name_test_rig.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/notifications.h"
#include "scenekit/scene_services.h"
#include "scenes/doga_pop.h"
#include "scenes/settei_pop.h"
#include "scenes/video_rewards.h"
#include "services/sponsored_clip.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "story/tables.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace video_test {

struct Rig {
    testing_rt::TestRuntime rt;
    name_test::RecordingAudio audio;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;
    std::shared_ptr<DogaPop> doga;
    std::shared_ptr<SetteiPop> settei;

    // screenW x screenH: the window's pixels (the display is fitted to them).
    explicit Rig(int screenW = 640, int screenH = 960, std::filesystem::path storage = {},
                 const std::string& manufacturer = "Linux desktop")
        : rt(std::move(storage)) {
        rt.device.facts.screenWidth = screenW;
        rt.device.facts.screenHeight = screenH;
        rt.device.facts.manufacturer = manufacturer;
        rt.runtime.audio = &audio;
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("game.example");
        plat::Value& d = data();
        if (d.get(savekey::op).asInt() == 0) {
            d[savekey::op] = 1;
            for (int c = 1; c <= 6; ++c) d[savekey::lineOrderArray][c] = c;
            d[savekey::tutEnd][0] = 1;
        }
        main->sceneController->toScene("GameScene");
        rt.runSeconds(2);
    }
    ~Rig() {
        // The popups belong to the game scene's life, which ends before the application's.
        for (plat::DisplayObject* p : {static_cast<plat::DisplayObject*>(doga.get()), static_cast<plat::DisplayObject*>(settei.get())})
            if (p && p->parent()) p->parent()->removeChild(p);
        doga.reset();
        settei.reset();
        main.reset();
        MyFileObject::closeAll();
    }

    plat::Value& data() { return main->so->data; }
    SceneContext& ctx() { return main->sceneContext(); }
    SponsoredClip* clip() { return dynamic_cast<SponsoredClip*>(main->videoSdk.get()); }
    double now() const { return double(rt.clock.nowMs()); }

    // The video popup over everything, opened and faded in as the game scene does it.
    DogaPop& openDoga(int c, int tab, int inputOpen = 0, int countDown = 0, VideoRewards* video = nullptr) {
        if (!doga) {
            doga = plat::make<DogaPop>(ctx(), video ? video : main->videoRewards.get());
            rt.stage->addChild(doga.get());
        }
        doga->_open(c, tab, inputOpen, countDown);
        doga->alpha = 1;
        doga->_loop(now());
        return *doga;
    }
    // One frame of the game scene's side: the popup's step, the credit of a watched video.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            rt.runFrames(1);
            if (!doga) continue;
            if (doga->rewardEndFlg == 1) {
                doga->rewardEndFlg = 0;
                data()[savekey::zenkaiDoga] = now();
                data()[savekey::tickeSu] = data().get(savekey::tickeSu).asInt() + 1;
                doga->_reload();
            }
            doga->_loop(now());
        }
    }
    SetteiPop& openSettei() {
        if (!settei) {
            settei = plat::make<SetteiPop>(ctx(), ctx().services().settings());
            rt.stage->addChild(settei.get());
        }
        settei->_open();
        rt.runFrames(1);
        return *settei;
    }

    static plat::Point centre(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const plat::DisplayObject& o) {
        rt.tap(centre(o));
        rt.runFrames(1);
    }
    std::string lastSound() const {
        for (auto it = audio.played.rbegin(); it != audio.played.rend(); ++it)
            if (*it != "?") return *it;
        return "";
    }
    std::string line(int c, int column) { return ctx().tables().getDogaSerihu(c, column); }
    double brightness(const plat::DisplayObject* o) const { return o->brightness(); }
};

}  // namespace video_test
