#pragma once
// What a scene asks of the application's ads. The application answers it from its ad manager;
// with no ads (an offline build, or before any ad is live) nothing covers and nothing starts.
namespace plat {
class Container;
}

struct SceneAds {
    virtual ~SceneAds() = default;
    // An interstitial, the own-app wall or the full-screen own ad is on screen.
    virtual bool covering() const = 0;
    // Full-screen own ads started in this run.
    virtual int zengamenCnt() const = 0;
    // Start the full-screen own ad.
    virtual void startZengamen() = 0;
    // Reload the game scene's rectangle and in-feed slots that are due.
    virtual void reloadSlots() = 0;
    // Stop every slot.
    virtual void stopAll() = 0;
    // Show the footer banner at the bottom edge of the display, over an invisible placeholder the
    // scene keeps as its child "ad_fotter_area" (made on first use).
    virtual void startFooter(plat::Container& scene) = 0;
};

// No ads at all.
struct NoSceneAds final : SceneAds {
    bool covering() const override { return false; }
    int zengamenCnt() const override { return 0; }
    void startZengamen() override {}
    void reloadSlots() override {}
    void stopAll() override {}
    void startFooter(plat::Container&) override {}
};
