#pragma once
// What a scene asks of the application's ads. The application answers it from its ad manager;
// with no ads (an offline build, or before any ad is live) nothing covers and nothing starts.
#include <string>

namespace plat {
class Container;
class DisplayObject;
}  // namespace plat

// One ad slot as a screen drives it: shown over a placeholder of the screen's design.
struct SceneAdSlot {
    virtual ~SceneAdSlot() = default;
    // Starts the slot over the placeholder (reload: fetch a new ad first).
    virtual void start(const plat::DisplayObject& placeholder, bool reload = false) = 0;
    // Follows the placeholder when it moved (a scrolled list).
    virtual void moveTo(const plat::DisplayObject& placeholder) = 0;
    virtual void stop() = 0;
};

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
    // Ads live: false until the first ad page of the run was accepted (screens keep their
    // ad-free layout until then).
    virtual bool sinsaCheck() const = 0;
    // A slot by its name ("ad_fotter", "ad_600_500", "ad_450_375", "ad_300_250", "ad_feed_590_85",
    // "ad_feed_390_85", "ad_feed_400_85"); nullptr when there is none.
    virtual SceneAdSlot* slot(const std::string& name) = 0;
    // The own-app wall (the recommendations tab).
    virtual void startWall() = 0;
    // Whether the idle interstitial may show.
    virtual void setHouchiOn(bool on) = 0;
};

// No ads at all.
struct NoSceneAds final : SceneAds {
    bool covering() const override { return false; }
    int zengamenCnt() const override { return 0; }
    void startZengamen() override {}
    void reloadSlots() override {}
    void stopAll() override {}
    void startFooter(plat::Container&) override {}
    bool sinsaCheck() const override { return false; }
    SceneAdSlot* slot(const std::string&) override { return nullptr; }
    void startWall() override {}
    void setHouchiOn(bool) override {}
};
