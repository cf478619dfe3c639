#pragma once
// The desktop's rewarded video: a sponsored clip of our own, drawn by the game over everything on
// the stage. Twenty seconds promote the maker's three other apps (a starry night of messages, a
// cat café, a fortune in words) and end on a card with all three; a countdown tells how long is
// left until the ticket, the close button ends the clip at any time (before the end, without the
// ticket), and the call to action opens the advertised app's page. A short synthesised jingle
// plays through the game's mixer unless the clip is asked to play muted.
//
// It answers as an advertising SDK would: playable once set up, started on its first frame,
// viewed with the frames watched and the clip's length when it ends or is closed, and finished
// (with whether the call to action was tapped) when it leaves the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/loop.h"
#include "platform/video_ad.h"

namespace plat {
class Stage;
class Browser;
class Container;
}  // namespace plat

class SponsorFilm;

class SponsoredClip final : public plat::VideoAdSdk {
public:
    static constexpr int SECONDS = 20;
    // appPages: the pages of the maker's three apps (settings; an empty one opens nothing).
    SponsoredClip(plat::Stage& stage, plat::Loop& loop, plat::AudioOut* audio, plat::Browser* browser,
                  std::array<std::string, 3> appPages);
    ~SponsoredClip() override;
    SponsoredClip(const SponsoredClip&) = delete;
    SponsoredClip& operator=(const SponsoredClip&) = delete;

    bool setup(const std::vector<std::string>& appIds, plat::VideoAdEvents events) override;
    bool isAvailable() const override { return setUp_ && !overlay_; }
    void play(const plat::VideoPlayConfig& config) override;
    bool playsInsideApp() const override { return true; }

    // ---- what the player does (also used by tests and the scripted player) ----
    void close();           // the close button
    void tapCallToAction();  // the call to action (the current app, or on the end card the first)

    bool playing() const { return overlay_ != nullptr; }
    // The close button and the call to action while the clip shows (nullptr otherwise).
    plat::Container* overlayCloseButton() const;
    plat::Container* overlayCallToAction() const;
    int frame() const { return frame_; }
    int lengthFrames() const { return length_; }
    bool ended() const { return ended_; }
    bool muted() const { return !sound_; }
    int notesPlayed() const { return notes_; }
    // The app the clip shows at a frame (0-2), or 3 on the end card.
    static int appAt(int frame, int length);

private:
    void onFrame();
    void end();
    void leave();
    void playNotes();
    void openApp(int app);
    void stopNotes();

    plat::Stage& stage_;
    plat::Loop& loop_;
    plat::AudioOut* audio_;
    plat::Browser* browser_;
    std::array<std::string, 3> pages_;
    plat::VideoAdEvents events_;
    bool setUp_ = false;
    std::shared_ptr<plat::Container> overlay_;
    std::unique_ptr<SponsorFilm> film_;
    plat::Loop::Id frameHook_ = 0;
    int frame_ = 0;
    int length_ = SECONDS * 24;
    bool ended_ = false;
    bool cta_ = false;
    bool sound_ = true;
    bool startedSent_ = false;
    int notes_ = 0;
    std::vector<plat::Sound> tones_;
    std::vector<plat::AudioOut::ChannelId> channels_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
