#pragma once
// What the scene controller asks of the advertising when a scene change begins and ends: the
// covering ads to stop, and the interstitial's switches, counters and timing for the end-of-change
// check. The application object hands the controller its ad manager through this interface;
// NullAdPlacement stands in while ads are not live (no covering ad ever shows).
#include <cstdint>

struct SceneAdPlacement {
    virtual ~SceneAdPlacement() = default;

    // Ads live: false until the first ad page of the run has been accepted.
    virtual bool sinsaCheck() const = 0;

    // Covering ads.
    virtual bool _is_disp_interAdMC() const = 0;
    virtual void _stop_jishaZengamen() = 0;
    virtual void _stop_jishaWall() = 0;
    virtual void _stop_interAdMC() = 0;
    virtual bool _start_interAdMC() = 0;  // answers whether the interstitial is shown
    // Puts a showing interstitial above the loading cover.
    virtual void raiseInterAdMC() {}

    // The interstitial's scene-change trigger and counters.
    virtual bool getSceneChangeOn() const = 0;
    virtual void interAdCntAdd() = 0;            // count one scene change
    virtual int interAdCnt() const = 0;          // scene changes counted so far
    virtual int interAdCntMax() const = 0;       // count limit (0 = none)
    virtual int64_t interAdDispSec() const = 0;  // display interval in seconds (0 = none)
    virtual int64_t interAdLastSec() const = 0;  // last-shown moment, whole seconds since the epoch
    virtual void setInterAdLastSec(int64_t sec) = 0;
    virtual void interAdLoadNext() = 0;          // have the interstitial load its next ad
};

// Ads not live: nothing shows, nothing starts, the scene-change trigger is off. It only keeps the
// last-shown moment it is given.
struct NullAdPlacement final : SceneAdPlacement {
    bool sinsaCheck() const override { return false; }
    bool _is_disp_interAdMC() const override { return false; }
    void _stop_jishaZengamen() override {}
    void _stop_jishaWall() override {}
    void _stop_interAdMC() override {}
    bool _start_interAdMC() override { return false; }
    bool getSceneChangeOn() const override { return false; }
    void interAdCntAdd() override {}
    int interAdCnt() const override { return 0; }
    int interAdCntMax() const override { return 0; }
    int64_t interAdDispSec() const override { return 0; }
    int64_t interAdLastSec() const override { return lastSec; }
    void setInterAdLastSec(int64_t sec) override { lastSec = sec; }
    void interAdLoadNext() override {}

    int64_t lastSec = 0;
};
