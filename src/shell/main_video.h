#pragma once
// How the rewarded-video wrapper meets the application: the player's sound setting, the
// interstitial's triggers, the ad slots, and the game's own pause and return around a video that
// plays inside the window.
#include "scenes/video_rewards.h"

class Main;

class MainVideoApp final : public VideoApp {
public:
    explicit MainVideoApp(Main& m) : main_(m) {}
    int soundNg() const override;
    bool interChudanFukkiOn() const override;
    bool interHouchiOn() const override;
    void setInterTriggers(bool chudanFukki, bool houchi) override;
    bool suspended() const override;
    void suspendForVideo() override;
    void resumeAfterVideo() override;
    void adActiveAll() override;

private:
    Main& main_;
};
