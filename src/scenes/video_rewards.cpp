/*
 * Runs one rewarded video at a time. playAd saves the interstitial's triggers, switches them off
 * and starts the provider, whose events come back through the handlers set in create. Either
 * onViewed or a call-to-action tap seen by onFinished leads to reward; onFinished also ends the
 * playing state and starts the app's return. The flags are static, so they outlive a single call
 * and are shared with the app's lifecycle.
 */
#include "scenes/video_rewards.h"

#include "platform/video_ad.h"

VideoRewards::VideoRewards(VideoApp& app, plat::VideoAdSdk* sdk) : app_(app), sdk_(sdk) {
    VideoFlags::reset();
    if (!instance_) instance_ = this;
}

VideoRewards::~VideoRewards() {
    if (instance_ == this) instance_ = nullptr;
    VideoFlags::reset();
}

bool VideoRewards::create(const std::string& iosAppId, const std::string& androidAppId) {
    if (isCreated) return true;
    plat::VideoAdEvents events;
    events.playable = [this] { onPlayable(); };
    events.started = [this] { onStarted(); };
    events.finished = [this](bool cta) { onFinished(cta); };
    events.viewed = [this](double watched, double length) { onViewed(watched, length); };
    // A null provider gives false before setup is tried, so a true result implies a non-null sdk_.
    // After a failure create may be called again.
    isCreated = sdk_ && sdk_->setup({iosAppId, androidAppId}, std::move(events));
    return isCreated;
}

bool VideoRewards::isAdAvailable() const {
    if (isTestMode || !isCreated) return false;
    return sdk_->isAvailable();
}

bool VideoRewards::playAd(Callback viewed) {
    if (VideoFlags::isPlayingVideo || isTestMode) return false;
    if (!isCreated || !sdk_->isAvailable()) return false;
    plat::VideoPlayConfig config;
    config.rewarded = true;
    config.sound = app_.soundNg() != 1;
    // Saved before setInterTriggers below switches both off, or the values to restore would be
    // lost.
    VideoFlags::chudanFukkiOn = app_.interChudanFukkiOn();
    VideoFlags::houchiOn = app_.interHouchiOn();
    VideoFlags::isPlayingVideo = true;
    completed_ = false;
    activated_ = false;
    app_.setInterTriggers(false, false);
    viewed_ = std::move(viewed);
    sdk_->play(config);
    return true;
}

void VideoRewards::removeAllEventListener() {
    viewed_ = nullptr;
    canceled_ = nullptr;
    playable_ = nullptr;
    started_ = nullptr;
}

void VideoRewards::reward() {
    completed_ = true;
    // Moved out before the call, so the callback runs at most once per play.
    Callback cb = std::move(viewed_);
    viewed_ = nullptr;
    if (cb) cb();
}

void VideoRewards::onViewed(double watched, double length) {
    if (completed_) return;
    // Watching 24 of 30 is exactly 0.8 and does not count; 25 of 30 does. A length of 0 is never
    // divided by and ends as a cancel.
    if (length > 0 && watched / length > WATCHED_SHARE) {
        reward();
    } else if (canceled_) {
        canceled_();
    }
}

void VideoRewards::onStarted() {
    if (sdk_ && sdk_->playsInsideApp()) app_.suspendForVideo();
    if (started_) started_();
}

void VideoRewards::onFinished(bool ctaTapped) {
    VideoFlags::fukkiVideo = true;
    VideoFlags::isPlayingVideo = false;
    if (ctaTapped && !completed_) reward();
    if (sdk_ && sdk_->playsInsideApp()) {
        // The app never left the front: its own resume brings the game back (and the triggers,
        // because fukkiVideo is set). A video that ends while the app is in the background leaves
        // that to the real resume.
        if (!app_.suspended() && !activated_) {
            activated_ = true;
            app_.resumeAfterVideo();
        }
        return;
    }
    // In the background fukkiVideo stays set, leaving the triggers to the later resume.
    if (!app_.suspended()) {
        VideoFlags::fukkiVideo = false;
        app_.setInterTriggers(VideoFlags::chudanFukkiOn, VideoFlags::houchiOn);
    }
    app_.adActiveAll();
}

void VideoRewards::onPlayable() {
    if (playable_) playable_();
}
