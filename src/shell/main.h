#pragma once
// The application object: created once at start, it holds the app's settings, owns every
// manager, fits the display, writes the first-run defaults, reports the installation, opens the
// first scene and handles suspend, resume and exit (the steps themselves live in MainShori).
#include <array>
#include <memory>
#include <string>

#include "platform/stage_size.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "scenekit/scene_context.h"
#include "story/tables.h"

class MyFileObject;
class SceneController;
class MyClickManager;
class Pro;
class SoundMaster;
class BitmapDataMaster;
class Tables;
class TextManager;
class MyDB;
class LocalPush;
class MyTweet;
class AdManager;
class Ad;
class MainAdApplication;
class MainSceneAds;
class MainScenesAds;
class MainSceneServices;
class SaveFailureNotice;
class VideoRewards;
class MainVideoApp;
class MainSettings;
struct SceneSettings;
namespace plat {
class VideoAdSdk;
}

class Main {
public:
    // Builds the whole application on the installed runtime and opens the first scene. The
    // back-end host is a build setting; tests hand in their own.
    explicit Main(std::string backEndHost = TOVELIA_HOST);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    static Main* getInstance() { return instance_; }

    // ---- settings ----
    std::string domain;
    int appID = 112;
    std::string appName = "Tovelia";
    std::string appPrefix = "kivet";
    std::string vNo = "1.0.0";
    double stageWidth = plat::STAGE_WIDTH, stageHeight = plat::STAGE_HEIGHT;
    double displayWidth = plat::STAGE_WIDTH, displayHeight = plat::STAGE_HEIGHT;
    double fps = 24;
    static constexpr int CHARACTOR_MAX = Tables::CHARACTOR_MAX;
    int next_pop = 2;
    std::string push_domain = TOVELIA_PUSH_HOST;
    std::string push_client_id = "1";
    std::string push_app_id = "nv-kivet";
    int chudanFlg = 0;
    // The rewarded-video provider's ids (one per phone system) and the pages of the maker's three
    // other apps: values of the deployment.
    std::string videoIdIOS, videoIdAndroid;
    std::array<std::string, 3> sisterAppUrls;

    int soundNg() const { return _soundNg; }
    void setSoundNg(int v);
    int pushNg() const { return _pushNg; }
    void setPushNg(int v);
    std::string isOS() const;

    // ---- managers ----
    MyFileObject* so = nullptr;
    std::unique_ptr<MyDB> myDB;
    std::unique_ptr<AdManager> adManager;
    Ad* ad_fotter = nullptr;
    Ad* ad_600_500 = nullptr;
    Ad* ad_450_375 = nullptr;
    Ad* ad_300_250 = nullptr;
    Ad* ad_feed_590_85 = nullptr;
    Ad* ad_feed_390_85 = nullptr;
    Ad* ad_feed_400_85 = nullptr;
    std::unique_ptr<SceneController> sceneController;
    std::unique_ptr<MyClickManager> myClickManager;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<SoundMaster> soundMaster;
    std::unique_ptr<BitmapDataMaster> bitmapDataMaster;
    std::unique_ptr<Tables> _tables;
    std::unique_ptr<TextManager> textManager;
    std::unique_ptr<LocalPush> localPush;  // created on first use
    std::unique_ptr<MyTweet> myTweet;      // sharing texts and pictures
    std::unique_ptr<SaveFailureNotice> saveNotice;  // tells the player when saving fails
    LocalPush& notifications();
    std::unique_ptr<plat::VideoAdSdk> videoSdk;   // the provider (none when the build has it off)
    std::unique_ptr<VideoRewards> videoRewards;
    bool canUseVideo = false;
    SceneSettings& settings();

    // Text registration, just before the very first scene is created.
    void _start();
    // Notification hooks of the game scene.
    void _touroku_push(double repop_sec, const std::string& _msg);
    void _reset_push();
    // Covering-ad callbacks.
    void call_zengamen_ok() {}
    void call_zengamen_ng();
    void call_zengamen_stop();
    void call_appJisha_stop();

    // What every scene is made with (built once the managers exist).
    SceneContext& sceneContext() { return *sceneContext_; }

    // The scene the start-up opened ("OpningScene" or "TitleScene").
    std::string firstScene;

private:
    friend class MainShori;
    static Main* instance_;
    int _soundNg = 0;
    int _pushNg = 0;
    plat::Loop::Id frameHook_ = 0;
    std::unique_ptr<MainAdApplication> adApplication_;
    std::unique_ptr<MainSceneAds> sceneAds_;
    std::unique_ptr<MainScenesAds> scenesAds_;
    std::unique_ptr<MainSceneServices> sceneServices_;
    std::unique_ptr<MainVideoApp> videoApp_;
    std::unique_ptr<MainSettings> settings_;
    SceneDisplay sceneDisplay_;
    std::unique_ptr<SceneContext> sceneContext_;
};

// The lifecycle steps of the application object.
class MainShori {
public:
    static constexpr int RESTART_LIMIT_SECOND = 900;
    // Frame rate, platform settings and display fitting.
    static void _constract(Main& m);
    // The app goes to the background (fromVideo: a rewarded video started on iOS).
    static void _chudan(Main& m, bool fromVideo = false);
    // The app comes back.
    static void _active(Main& m, int limitSecond = RESTART_LIMIT_SECOND);
    // A video that played inside the window is gone: the game runs on as after a short absence.
    static void _activeAfterVideo(Main& m);
    // The app is closed.
    static void _exit(Main& m);
    // Display fitting alone: the logical display size for a screen of w x h pixels.
    static void fitDisplay(double screenW, double screenH, const std::string& osName, double& displayW, double& displayH);
};
