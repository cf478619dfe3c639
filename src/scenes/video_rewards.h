#pragma once
// The game's only contact with the rewarded-video provider: it sets the provider up, says whether
// a video can be watched, plays one with the player's sound setting, and turns the provider's
// events into the reward. While a video plays the interstitial's triggers are off; they come back
// as they were when the video ends. A video counts as watched past 80 % of its length, or when
// the viewer tapped its call to action.
//
// One instance, owned by the application object; getInstance() answers it (or nullptr).
#include <functional>
#include <string>

namespace plat {
class VideoAdSdk;
}

// What the wrapper asks of the application around a video.
struct VideoApp {
    virtual ~VideoApp() = default;
    virtual int soundNg() const = 0;
    // The interstitial's resume and idle triggers.
    virtual bool interChudanFukkiOn() const = 0;
    virtual bool interHouchiOn() const = 0;
    virtual void setInterTriggers(bool chudanFukki, bool houchi) = 0;
    // The app is in the background (chudanFlg).
    virtual bool suspended() const = 0;
    // A video inside the app: pause the game as for the background (frames keep running), and
    // bring it back when the video is gone.
    virtual void suspendForVideo() = 0;
    virtual void resumeAfterVideo() = 0;
    // Every ad slot runs again.
    virtual void adActiveAll() = 0;
};

// The app-wide state of videos, read by the lifecycle as well.
struct VideoFlags {
    static inline bool isPlayingVideo = false;  // a video is playing
    static inline bool fukkiVideo = false;      // a video just ended: the next resume restores the triggers
    static inline bool chudanFukkiOn = false;   // the interstitial's resume trigger when the video started
    static inline bool houchiOn = false;        // its idle trigger then
    static void reset() { isPlayingVideo = fukkiVideo = chudanFukkiOn = houchiOn = false; }
};

class VideoRewards {
public:
    using Callback = std::function<void()>;
    // sdk: the provider, or nullptr where the build has none (create then fails).
    VideoRewards(VideoApp& app, plat::VideoAdSdk* sdk);
    ~VideoRewards();
    VideoRewards(const VideoRewards&) = delete;
    VideoRewards& operator=(const VideoRewards&) = delete;

    static VideoRewards* getInstance() { return instance_; }

    bool isCreated = false;
    bool isTestMode = false;  // true: no video is ever available or played

    // Sets the provider up with the app's two ids; true when it can be used.
    bool create(const std::string& iosAppId, const std::string& androidAppId);
    bool isAdAvailable() const;
    bool inPlayingVideo() const { return VideoFlags::isPlayingVideo; }
    // Starts a video; `viewed` is called once when it has been watched. False when none started.
    bool playAd(Callback viewed);

    void addEventListenerPlayable(Callback cb) { playable_ = std::move(cb); }
    void addEventListenerStarted(Callback cb) { started_ = std::move(cb); }
    void addEventListenerCanceled(Callback cb) { canceled_ = std::move(cb); }
    void removeAllEventListener();

    bool completed() const { return completed_; }
    // The share of its length a video must pass to count as watched.
    static constexpr double WATCHED_SHARE = 0.8;

private:
    void onViewed(double watched, double length);
    void onStarted();
    void onFinished(bool ctaTapped);
    void onPlayable();
    void reward();

    static inline VideoRewards* instance_ = nullptr;
    VideoApp& app_;
    plat::VideoAdSdk* sdk_;
    bool completed_ = false;  // the current video counts as watched
    bool activated_ = false;  // the app's resume already ran for the current video
    Callback viewed_, canceled_, playable_, started_;
};
