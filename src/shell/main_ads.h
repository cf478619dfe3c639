#pragma once
// How the application meets its ads: the ad manager's calls back into the application, and the
// advertising the scene controller asks for at the end of a scene change.
#include "ads/ad_common.h"
#include "scenekit/scene_ads.h"
#include "shell/scene_ad_placement.h"

class Main;
class AdManager;
class Ad;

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
    explicit MainScenesAds(Main& m) : main_(m) {}
    bool covering() const override;
    int zengamenCnt() const override;
    void startZengamen() override;
    void reloadSlots() override;
    void stopAll() override;
    void startFooter(plat::Container& scene) override;
    bool sinsaCheck() const override;
    void startSlot(AdSlot slot, const plat::DisplayObject& placeholder) override;
    void placeSlot(AdSlot slot, const plat::DisplayObject& placeholder) override;
    void stopSlot(AdSlot slot) override;

private:
    Ad* slot(AdSlot which) const;
    Main& main_;
};
