#pragma once
// A rewarded-video provider as the game uses one: set up with the app's ids, asked whether a video
// is ready, told to play one (rewarded, with or without sound), and answering with four events.
// A phone build puts an advertising SDK behind it; the desktop plays the game's own sponsored clip.
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct VideoPlayConfig {
    bool rewarded = true;
    bool sound = true;  // false: the video plays muted
};

// What the provider reports. Any of them may be left empty.
struct VideoAdEvents {
    std::function<void()> playable;  // a video is ready to play
    std::function<void()> started;   // a video has begun
    // The video is gone from the screen; ctaTapped: the viewer tapped its call to action.
    std::function<void(bool ctaTapped)> finished;
    // How much of the video was watched, and its length, in the same unit. Sent before finished.
    std::function<void(double watched, double length)> viewed;
};

class VideoAdSdk {
public:
    virtual ~VideoAdSdk() = default;
    // Sets the provider up with the app's ids (one per system); false when it cannot be used.
    virtual bool setup(const std::vector<std::string>& appIds, VideoAdEvents events) = 0;
    virtual bool isAvailable() const = 0;
    virtual void play(const VideoPlayConfig& config) = 0;
    // true: the video is shown inside the app, which stays in front (the game pauses itself around
    // it); false: the system leaves the app for the video (its own deactivate and activate events
    // surround it).
    virtual bool playsInsideApp() const = 0;
};

// A provider the test drives by hand: it records the calls and sends the events it is told to.
class FakeVideoAdSdk final : public VideoAdSdk {
public:
    bool setupOk = true;
    bool available = true;
    bool insideApp = true;
    std::vector<std::string> ids;
    std::vector<VideoPlayConfig> plays;
    VideoAdEvents events;

    bool setup(const std::vector<std::string>& appIds, VideoAdEvents e) override {
        if (!setupOk) return false;
        ids = appIds;
        events = std::move(e);
        return true;
    }
    bool isAvailable() const override { return available; }
    void play(const VideoPlayConfig& config) override { plays.push_back(config); }
    bool playsInsideApp() const override { return insideApp; }

    void firePlayable() { if (events.playable) events.playable(); }
    void fireStarted() { if (events.started) events.started(); }
    void fireViewed(double watched, double length) { if (events.viewed) events.viewed(watched, length); }
    void fireFinished(bool cta) { if (events.finished) events.finished(cta); }
};

}  // namespace plat
