#pragma once
// How the application meets its ads: the ad manager's calls back into the application, and the
// advertising the scene controller asks for at the end of a scene change.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_common.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_services.h"
#include "shell/scene_ad_placement.h"

class Main;
class AdManager;

class MainAdApplication final : public AdApplication {
public:
    explicit MainAdApplication(Main& m) : main_(m) {}
    bool isSuspended() const override;
    void pauseMusic() override;
    void resumeMusic() override;
    void call_zengamen_ok() override;
    void call_zengamen_ng() override;
    void call_zengamen_stop(int flag) override;
    void call_appJisha_stop(int flag) override;

private:
    Main& main_;
};

class MainSceneAds final : public SceneAdPlacement {
public:
    explicit MainSceneAds(AdManager& ads) : ads_(ads) {}
    bool sinsaCheck() const override;
    bool _is_disp_interAdMC() const override;
    void _stop_jishaZengamen() override;
    void _stop_jishaWall() override;
    void _stop_interAdMC() override;
    bool _start_interAdMC() override;
    bool getSceneChangeOn() const override;
    void interAdCntAdd() override;
    int interAdCnt() const override;
    int interAdCntMax() const override;
    int64_t interAdDispSec() const override;
    int64_t interAdLastSec() const override;
    void setInterAdLastSec(int64_t sec) override;
    void interAdLoadNext() override;

private:
    AdManager& ads_;
};

// What the scenes ask of the ads, answered from the application's ad manager and slots.
class MainScenesAds final : public SceneAds {
public:
    explicit MainScenesAds(Main& m);
    ~MainScenesAds() override;
    bool covering() const override;
    int zengamenCnt() const override;
    void startZengamen() override;
    void reloadSlots() override;
    void stopAll() override;
    void startFooter(plat::Container& scene) override;
    bool sinsaCheck() const override;
    SceneAdSlot* slot(const std::string& name) override;
    void startWall() override;
    void setHouchiOn(bool on) override;

private:
    struct Slot;
    Main& main_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

// The application's notifications and push registration, as the scenes call on them.
class MainSceneServices final : public SceneServices {
public:
    explicit MainSceneServices(Main& m) : main_(m) {}
    void _touroku_push(double seconds, const std::string& message) override;
    void push_display() override;
    void _line(const std::string& str) override;
    void _send_for_image(const std::string& str, const plat::Picture& picture) override;
    SceneSettings& settings() override;

private:
    Main& main_;
};
