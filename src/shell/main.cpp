#include "platform/stage_size.h"
#include "shell/main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ad_manager.h"
#include "ads/inter_ad_mc.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/pro.h"
#include "lib/save_failure_notice.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "shell/scene_registry.h"
#include "services/local_push.h"
#include "services/my_db.h"
#include "shell/save_record_defaults.h"
#include "shell/main_ads.h"
#include "services/my_tweet.h"
#include "shell/main_settings.h"
#include "shell/main_video.h"
#include "scenes/video_rewards.h"
#include "services/sponsored_clip.h"
#include "platform/video_ad.h"
#include "shell/scene_controller.h"
#include "shell/start_scene.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "persistence/save_keys.h"

Main* Main::instance_ = nullptr;

Main::Main(std::string backEndHost) : domain(std::move(backEndHost)) {
    // 1. Single instance; the save store is opened and loaded first.
    if (instance_) return;
    instance_ = this;
    plat::Runtime& rt = plat::rt();
    so = &MyFileObject::getLocal(appPrefix);
    if (rt.stage && rt.loop) {
        saveNotice = std::make_unique<SaveFailureNotice>(*rt.stage, *rt.loop);
        so->onWriteFailed = [this](const std::string&, const plat::WriteError& e) { saveNotice->tell(e.code); };
    }
    myDB = std::make_unique<MyDB>();
    push_app_id = "nv-" + appPrefix;

    // 2. Frame rate, platform settings, display fitting.
    MainShori::_constract(*this);

    // 3. Lifecycle events.
    rt.lifecycle.onDeactivate = [this] { MainShori::_chudan(*this); };
    rt.lifecycle.onActivate = [this] { MainShori::_active(*this); };
    rt.lifecycle.onExiting = [this] { MainShori::_exit(*this); };

    // 4. The ad manager: the full-screen own ad, the own-app wall and the interstitial.
    adApplication_ = std::make_unique<MainAdApplication>(*this);
    AdServices services = AdServices::fromRuntime();
    services.ngStore = &MyFileObject::getLocal("ng_ad_string");
    services.clickHost = TOVELIA_CLICK_HOST;
    adManager = std::make_unique<AdManager>(*adApplication_, services, domain, appID, appPrefix, vNo);
    adManager->useJishaZengamen();
    if (domain.empty()) {
        adManager->useJishaWall(nullptr, nullptr, nullptr);  // offline: the wall never opens
    } else {
        BitmapDataMaster art;  // its full-screen pictures cost time and memory: only with ads
        adManager->useJishaWall(art.byName("JishaH"), art.byName("JishaC"), art.byName("JishaT"));
    }
    adManager->useInterAdMC();
    InterAdMC& inter = *adManager->interAdMC;
    inter.setSceneChangeDispCnt(10);
    inter.setSceneChangeDispSec(120);
    inter.setHouchiDispSec(60);
    inter.setSceneChangeOn(false);
    inter.setHouchiOn(true);
    inter.setChudanFukkiOn(true);

    // 5. The slots: footer, three rectangles, three in-feed rows.
    ad_fotter = adManager->addFotter();
    ad_600_500 = adManager->addRectangle(600);
    ad_450_375 = adManager->addRectangle(450);
    ad_300_250 = adManager->addRectangle(300);
    ad_feed_590_85 = adManager->addInFeed(590, 85, "FFFFFF", "999999");
    ad_feed_390_85 = adManager->addInFeed(390, 85, "FFFFFF", "999999");
    ad_feed_400_85 = adManager->addInFeed(400, 85, "FFFFFF", "999999");

    // 6. Scene controller with its frame-rate gate, and the scenes.
    sceneAds_ = std::make_unique<MainSceneAds>(*adManager);
    sceneController = std::make_unique<SceneController>(sceneAds_.get());
    sceneController->set_fps_ok_per(70);
    sceneController->set_fps_ok_sec(1);
    sceneController->onBeforeFirstScene = [this] { _start(); };
    sceneController->registScence<StartScene>("StartScene");
    registerGameScenes(*sceneController);

    // 7. The other managers, in order.
    myClickManager = std::make_unique<MyClickManager>(-0.3);
    pro = std::make_unique<Pro>(displayHeight);
    soundMaster = std::make_unique<SoundMaster>(int(so->data.get(savekey::soundNg).asInt()));
    bitmapDataMaster = std::make_unique<BitmapDataMaster>();
    _tables = std::make_unique<Tables>();
    textManager = std::make_unique<TextManager>();
    _tables->setTextManager(textManager.get());
    _tables->setNameSource([this](int i) { return so->data.get(savekey::playerName).get(i).asString(); });
    frameHook_ = rt.loop->addEnterFrame([this] { soundMaster->_loop(); });
    // The rewarded videos: on the desktop the game's own sponsored clip, unless the build has it off.
    videoApp_ = std::make_unique<MainVideoApp>(*this);
#if TOVELIA_VIDEO_PROVIDER
    if (rt.stage && rt.loop) videoSdk = std::make_unique<SponsoredClip>(*rt.stage, *rt.loop, rt.audio, rt.browser, sisterAppUrls);
#endif
    videoRewards = std::make_unique<VideoRewards>(*videoApp_, videoSdk.get());
    canUseVideo = videoRewards->create(videoIdIOS, videoIdAndroid);
    settings_ = std::make_unique<MainSettings>(*this);

    // What every scene is made with, now that every manager exists.
    sceneDisplay_ = {stageWidth, stageHeight, displayWidth, displayHeight, fps};
    scenesAds_ = std::make_unique<MainScenesAds>(*this);
    // Sharing: no native share extension on the desktop, so it takes the web share pages.
    plat::DeviceInfo device = rt.device ? rt.device->info() : plat::DeviceInfo{};
    myTweet = std::make_unique<MyTweet>(domain, appName, appPrefix, MyTweet::Device{device.manufacturer, device.osName},
                                        rt.browser, rt.pictures);
    sceneServices_ = std::make_unique<MainSceneServices>(*this);
    sceneContext_ = std::make_unique<SceneContext>(*myClickManager, *soundMaster, *bitmapDataMaster, *so, *_tables,
                                                   *textManager, *sceneController, *scenesAds_, sceneDisplay_, next_pop, *sceneServices_);
    sceneController->setContext(*sceneContext_);

    // 8. The player's settings.
    _soundNg = int(so->data.get(savekey::soundNg).asInt());
    _pushNg = int(so->data.get(savekey::pushNg).asInt());

    // 9. First-run defaults.
    save_record::applyFirstRunDefaults(*so, CHARACTOR_MAX);

    // 10. Normalise the notification setting (this stores and flushes once per start).
    setPushNg(so->data.get(savekey::pushNg).asInt() == 1 ? 1 : 0);

    // 11. The install report, at every start until it has gone through.
    if (so->data.get(savekey::install).asInt() == 0) myDB->_install(domain, appPrefix, *so, isOS() == "iOS" ? 1 : 2);

    // 12-13. The first change may pass the gate at 60 % over half a second; open the first scene.
    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.5);
    firstScene = so->data.get(savekey::op).asInt() == 1 ? "TitleScene" : "OpningScene";
    if (sceneController->isRegistered(firstScene)) sceneController->toScene(firstScene);
}

Main::~Main() {
    if (instance_ != this) return;
    if (plat::hasRuntime()) {
        plat::Runtime& rt = plat::rt();
        if (frameHook_) rt.loop->removeEnterFrame(frameHook_);
        rt.lifecycle = {};
    }
    sceneController.reset();
    videoRewards.reset();
    videoSdk.reset();
    sceneContext_.reset();
    scenesAds_.reset();
    sceneServices_.reset();
    myTweet.reset();
    sceneAds_.reset();
    adManager.reset();
    myDB.reset();  // abandons a pending install report before its store closes
    // The stores hook the runtime's loop: they go with the application, before the runtime does.
    if (so) so->onWriteFailed = nullptr;
    so = nullptr;
    MyFileObject::closeAll();
    saveNotice.reset();
    instance_ = nullptr;
}

void Main::setSoundNg(int v) {
    _soundNg = std::clamp(v, 0, 1);
    so->data[savekey::soundNg] = _soundNg;
    so->flush();
}

void Main::setPushNg(int v) {
    _pushNg = std::clamp(v, 0, 1);
    so->data[savekey::pushNg] = _pushNg;
    so->flush();
}

std::string Main::isOS() const {
    std::string m = plat::rt().device ? plat::rt().device->info().manufacturer : "";
    if (m.find("iOS") != std::string::npos) return "iOS";
    if (m.find("Android") != std::string::npos) return "Android";
    return "Unknown";
}

void Main::_start() { textManager->addGameFiles(); }

LocalPush& Main::notifications() {
    if (!localPush) {
        plat::Runtime& rt = plat::rt();
        localPush = std::make_unique<LocalPush>(rt.notifications, rt.device ? rt.device->info().manufacturer : "");
    }
    return *localPush;
}

void Main::_touroku_push(double repop_sec, const std::string& _msg) {
    double whole = std::trunc(repop_sec);
    if (whole < 10) return;
    if (pushNg() == 1) return;  // the player switched his notifications off
    notifications().reserveLocalPush(appName, whole, _msg);
}

void Main::_reset_push() { notifications().resetLocalPush(); }

void Main::call_zengamen_ng() { adManager->_adActiveAll(); }
void Main::call_zengamen_stop() { adManager->_adActiveAll(); }
void Main::call_appJisha_stop() { adManager->_adActiveAll(); }

SceneSettings& Main::settings() { return *settings_; }

// ---- MainShori -----------------------------------------------------------------------------

namespace {
// After a video the interstitial's resume and idle triggers are as they were when it started.
void restoreVideoTriggers(Main& m) {
    if (!VideoFlags::fukkiVideo) return;
    VideoFlags::fukkiVideo = false;
    if (InterAdMC* inter = m.adManager->interAdMC.get()) {
        inter->setChudanFukkiOn(VideoFlags::chudanFukkiOn);
        inter->setHouchiOn(VideoFlags::houchiOn);
    }
}
}  // namespace

void MainShori::fitDisplay(double screenW, double screenH, const std::string& osName, double& displayW, double& displayH) {
    displayW = plat::STAGE_WIDTH;
    displayH = plat::STAGE_HEIGHT;
    if (screenW <= 0 || screenH <= 0) return;
    double r = screenH / screenW;
    if (r < 1.5) displayW = std::trunc(screenW / screenH * plat::STAGE_HEIGHT);
    else if (r > 1.5) displayH = std::trunc(screenH / screenW * plat::STAGE_WIDTH);
    if (osName.find("Windows") != std::string::npos) {
        displayW = plat::STAGE_WIDTH;
        displayH = plat::STAGE_HEIGHT;
    }
}

void MainShori::_constract(Main& m) {
    plat::Runtime& rt = plat::rt();
    m.fps = rt.loop->frameRate();
    if (rt.device) {
        rt.device->keepAwake(true);
        plat::DeviceInfo d = rt.device->info();
        fitDisplay(d.screenWidth, d.screenHeight, d.osName, m.displayWidth, m.displayHeight);
    }
    if (rt.stage) {
        rt.stage->displayWidth = m.displayWidth;
        rt.stage->displayHeight = m.displayHeight;
    }
}

void MainShori::_chudan(Main& m, bool fromVideo) {
    plat::Runtime& rt = plat::rt();
    m.adManager->_adChudanAll();
    m.soundMaster->chudanBGM();
    m.soundMaster->chudanSEAll();
    m.sceneController->_chudan();
    m.so->data[savekey::lastAppData] = double(rt.clock->nowMs() / 1000);
    m.so->flush();
    if (fromVideo) return;  // a video inside the window: frames keep running under it
    m.chudanFlg = 1;
    m.fps = rt.loop->frameRate();
    rt.loop->setFrameRate(0);
}

void MainShori::_active(Main& m, int limitSecond) {
    plat::Runtime& rt = plat::rt();
    m._reset_push();
    if (m.chudanFlg == 0) return;
    m.chudanFlg = 0;
    rt.loop->setFrameRate(m.fps > 0 ? m.fps : 24);
    // A video still playing inside the window keeps the game paused under it; its end brings it back.
    if (VideoFlags::isPlayingVideo && m.videoSdk && m.videoSdk->playsInsideApp()) return;
    double last = m.so->data.get(savekey::lastAppData).asNumber();
    double now = double(rt.clock->nowMs() / 1000);
    if (last != 0 && now - last >= limitSecond) {
        if (m.adManager->interAdMC) m.adManager->interAdMC->clear();
        m.soundMaster->stopBGM();
        m.soundMaster->stopSEAll();
        m.adManager->_adStopAll();
        m.adManager->zengamenCnt = 0;
        std::string first = m.so->data.get(savekey::op).asInt() == 1 ? "TitleScene" : "OpningScene";
        if (m.sceneController->isRegistered(first)) m.sceneController->toScene(first);
        return;
    }
    m.soundMaster->rePlayBGM();
    m.soundMaster->rePlaySEAll();
    m.sceneController->_active();
    if (m.sceneController->pushCnt > 0) {  // back from the system's permission dialog
        m.sceneController->pushCnt = 0;
        return;
    }
    AdManager& ads = *m.adManager;
    bool covering = ads._is_disp_jishaZengamen() || ads._is_disp_jishaWall() || ads._is_disp_interAdMC();
    if (!covering) ads._adActiveAll();
    if (!ads._is_disp_jishaZengamen() && ads.interAdMC && ads.interAdMC->getChudanFukkiOn()) ads._start_interAdMC();
    restoreVideoTriggers(m);
}

void MainShori::_activeAfterVideo(Main& m) {
    m._reset_push();
    m.soundMaster->rePlayBGM();
    m.soundMaster->rePlaySEAll();
    m.sceneController->_active();
    AdManager& ads = *m.adManager;
    if (!(ads._is_disp_jishaZengamen() || ads._is_disp_jishaWall() || ads._is_disp_interAdMC())) ads._adActiveAll();
    restoreVideoTriggers(m);
}

void MainShori::_exit(Main& m) {
    plat::Runtime& rt = plat::rt();
    m.so->data[savekey::lastAppData] = double(rt.clock->nowMs() / 1000);
    m.so->flush();
    m.so->finishWrites();  // no frame comes after this one to start a queued write
    if (rt.quit) rt.quit(0);
}
