#pragma once
// What a scene asks of the application's ads. The application answers it from its ad manager;
// with no ads (an offline build, or before any ad is live) nothing covers and nothing starts.
namespace plat {
class Container;
class DisplayObject;
}  // namespace plat

// The ad slots that screens and popups place over a placeholder of their own layout.
enum class AdSlot { ad_600_500, ad_450_375, ad_300_250, ad_feed_590_85, ad_feed_390_85, ad_feed_400_85 };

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

    // Ads live: false until the first ad page of the run has been accepted. A screen with an ad
    // frame shows its ad-free layout and starts no slot while it is false.
    virtual bool sinsaCheck() const { return false; }
    // Shows a slot over an invisible placeholder, without periodic reloads while it stays shown
    // (it shows nothing until its page has loaded); a placeholder off the screen starts nothing.
    virtual void startSlot(AdSlot, const plat::DisplayObject& /*placeholder*/) {}
    // Moves a started slot over the placeholder (a list that scrolls calls it as it moves).
    virtual void placeSlot(AdSlot, const plat::DisplayObject& /*placeholder*/) {}
    // Hides the slot.
    virtual void stopSlot(AdSlot) {}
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
