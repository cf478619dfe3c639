/*
 * Runs the built-in sponsored clip: setup takes the event callbacks, play lays the film over the
 * stage and hooks the frame loop, and each frame sounds the notes due, advances the count and
 * poses the film. Reaching the full length does not take the overlay down; it stays until close,
 * which goes through leave. A set overlay_ means a clip is showing, and play, onFrame, close and
 * tapCallToAction all test it first. setup must come before play.
 */
#include "services/sponsored_clip.h"

#include <cmath>

#include "platform/display.h"
#include "platform/services.h"
#include "services/sponsor_film.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
// The jingle's notes: a major pentatonic from G4 up to G6.
constexpr double kTones[] = {392.00, 440.00, 523.25, 587.33, 659.25, 783.99, 880.00, 1046.50, 1174.66, 1318.51, 1567.98};
constexpr int kToneCount = int(std::size(kTones));

// A soft bell: a sine with two overtones, a quick attack and a long fall.
plat::Sound bell(double freq) {
    auto s = std::make_shared<plat::SoundData>();
    s->sampleRate = kRate;
    s->channels = 2;
    const int frames = int(kRate * 0.9);
    s->samples.resize(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        // The 6 ms ramp starts the wave from silence, which avoids a click; by 0.9 s the decay has
        // fallen to about 2% of full level.
        const double env = std::min(1.0, t / 0.006) * std::exp(-t * 4.5);
        const double w = std::sin(2 * kPi * freq * t) + 0.28 * std::sin(4 * kPi * freq * t) * std::exp(-t * 6) +
                         0.08 * std::sin(6 * kPi * freq * t) * std::exp(-t * 9);
        // The partials sum to at most 1.36, and 1.36 * 0.22 is about 0.3 of full scale, so the
        // 16-bit value cannot overflow.
        const auto v = int16_t(std::lround(w * env * 0.22 * 32767));
        s->samples[size_t(i) * 2] = v;
        s->samples[size_t(i) * 2 + 1] = v;
    }
    return s;
}

// tone is an index into kTones, and so into tones_, which is filled in the same order.
struct Note {
    int tone;
    double volume;
};

// The score: which notes start at a frame (24 frames a second, one step every 6 frames).
std::vector<Note> notesAt(int frame, int length) {
    std::vector<Note> out;
    if (frame % 6 != 0) return out;
    const int step = frame / 6;
    const int app = SponsoredClip::appAt(frame, length);
    switch (app) {
        case 0: {  // the starry night: a twinkling arpeggio
            // Frame 48 is step 8: it plays tone 6 from the line plus the low tone 2. The line
            // repeats after 12 steps and the low note after 8, so the two realign every 24 steps.
            static constexpr int line[] = {7, 9, 10, 9, 8, 10, 7, 8, 6, 8, 9, 7};
            out.push_back({line[step % 12], 0.55});
            if (step % 8 == 0) out.push_back({2, 0.5});
            break;
        }
        case 1: {  // the cat café: a lazy swing
            // -1 is a rest; the check below keeps it out of the score.
            static constexpr int line[] = {4, -1, 5, 4, 2, -1, 3, -1, 4, -1, 6, 5, 4, -1, 2, -1};
            if (line[step % 16] >= 0) out.push_back({line[step % 16], 0.6});
            if (step % 4 == 0) out.push_back({0, 0.45});
            break;
        }
        case 2: {  // the fortune in words: slow and a little mysterious
            static constexpr int line[] = {6, -1, 5, -1, 3, -1, 4, -1, 6, -1, 8, -1, 7, -1, -1, -1};
            if (line[step % 16] >= 0) out.push_back({line[step % 16], 0.6});
            if (step % 8 == 0) out.push_back({1, 0.45});
            break;
        }
        default: {  // the end card: one bright chord, then a last high note
            const int endStart = length * 9 / 10;
            if (frame == endStart) {
                for (int t : {2, 4, 5, 7}) out.push_back({t, 0.5});
            } else if (frame == endStart + 12) {
                out.push_back({10, 0.5});
            }
            break;
        }
    }
    return out;
}

}  // namespace

SponsoredClip::SponsoredClip(plat::Stage& stage, plat::Loop& loop, plat::AudioOut* audio, plat::Browser* browser,
                             std::array<std::string, 3> appPages)
    : stage_(stage), loop_(loop), audio_(audio), browser_(browser), pages_(std::move(appPages)) {}

SponsoredClip::~SponsoredClip() {
    *alive_ = false;
    stopNotes();
    if (frameHook_) loop_.removeEnterFrame(frameHook_);
    if (overlay_ && overlay_->parent()) overlay_->parent()->removeChild(overlay_.get());
}

int SponsoredClip::appAt(int frame, int length) {
    const int endStart = length * 9 / 10;
    if (frame >= endStart) return 3;
    const int part = endStart / 3;
    // With length 720 the end card starts at 648 and each scene takes 216 frames, so frame 431
    // gives 1 and frame 432 gives 2. The min keeps frames left over by the division in scene 2,
    // and the inner max prevents a division by zero on very short clips.
    return std::min(2, std::max(0, frame / std::max(1, part)));
}

bool SponsoredClip::setup(const std::vector<std::string>&, plat::VideoAdEvents events) {
    // The clip is part of the game: it needs no ids and is always ready.
    events_ = std::move(events);
    setUp_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Posted so that playable arrives after setup has returned. The weak pointer turns the call
    // into a no-op if the clip is destroyed first.
    loop_.post([this, alive] {
        if (auto a = alive.lock(); a && *a && events_.playable) events_.playable();
    });
    return true;
}

void SponsoredClip::play(const plat::VideoPlayConfig& config) {
    if (!setUp_ || overlay_) return;
    sound_ = config.sound;
    const double fps = loop_.frameRate() > 0 ? loop_.frameRate() : 24;
    length_ = int(std::lround(SECONDS * fps));
    frame_ = 0;
    ended_ = false;
    cta_ = false;
    startedSent_ = false;
    notes_ = 0;
    // The display area in stage coordinates: a display 200 wider than the stage starts at x =
    // -100, so the film also covers the margins.
    const plat::Rect display{-(stage_.displayWidth - stage_.stageWidth) / 2, -(stage_.displayHeight - stage_.stageHeight) / 2,
                             stage_.displayWidth, stage_.displayHeight};
    film_ = std::make_unique<SponsorFilm>(display);
    overlay_ = film_->root;
    overlay_->name = "sponsored_clip";
    stage_.addChild(overlay_.get());
    film_->onClose = [this] { close(); };
    film_->onCallToAction = [this](int app) {
        cta_ = true;
        openApp(app);
    };
    film_->pose(0, length_);
    // The bells are made on the first play with sound and kept for later ones.
    if (sound_ && audio_ && tones_.empty())
        for (double f : kTones) tones_.push_back(bell(f));
    frameHook_ = loop_.addEnterFrame([this] { onFrame(); });
}

void SponsoredClip::onFrame() {
    if (!overlay_) return;
    if (!startedSent_) {
        startedSent_ = true;
        if (events_.started) events_.started();
        // The started handler may have closed the clip, which clears overlay_.
        if (!overlay_) return;
    }
    // Always the topmost element while it plays.
    if (overlay_->parent() == &stage_) stage_.setChildIndex(overlay_.get(), stage_.numChildren() - 1);
    if (!ended_) {
        // Notes come before the increment, so frame 0 is heard too.
        playNotes();
        ++frame_;
        if (frame_ >= length_) end();
    } else {
        ++frame_;  // the end card keeps moving
    }
    // end() calls the viewed handler, which may close the clip and leave film_ null.
    if (film_) film_->pose(frame_, length_);
}

void SponsoredClip::playNotes() {
    if (!sound_ || !audio_ || tones_.empty()) return;
    for (const Note& n : notesAt(frame_, length_)) {
        if (n.tone < 0 || n.tone >= kToneCount) continue;
        channels_.push_back(audio_->play(tones_[size_t(n.tone)], 0, n.volume, nullptr));
        ++notes_;
    }
    // Drops the 24 oldest handles to bound the list. stopNotes can no longer reach those, but at
    // no more than a few notes per step such short bells have long faded.
    if (channels_.size() > 48) channels_.erase(channels_.begin(), channels_.begin() + 24);
}

void SponsoredClip::stopNotes() {
    if (audio_)
        for (auto ch : channels_) audio_->stop(ch);
    channels_.clear();
}

void SponsoredClip::end() {
    // Set before the viewed event goes out, so a close from its handler does not report a second,
    // partial view.
    ended_ = true;
    frame_ = length_;
    // The end card's chord.
    if (sound_ && audio_ && !tones_.empty())
        for (const Note& n : notesAt(length_ * 9 / 10, length_)) {
            channels_.push_back(audio_->play(tones_[size_t(n.tone)], 0, n.volume, nullptr));
            ++notes_;
        }
    if (events_.viewed) events_.viewed(double(length_), double(length_));
}

void SponsoredClip::close() {
    if (!overlay_) return;
    // An early close reports the frames seen so far; after end() the full length has already been
    // reported.
    if (!ended_ && events_.viewed) events_.viewed(double(frame_), double(length_));
    leave();
}

void SponsoredClip::leave() {
    stopNotes();
    if (frameHook_) loop_.removeEnterFrame(frameHook_);
    frameHook_ = 0;
    if (overlay_ && overlay_->parent()) overlay_->parent()->removeChild(overlay_.get());
    // The film goes on the next turn of the loop: this may run inside one of its own buttons.
    std::shared_ptr<plat::Container> gone = std::move(overlay_);
    std::shared_ptr<SponsorFilm> film(std::move(film_));
    loop_.post([gone, film] {});
    // Comes last, when the clip is fully taken down, so the handler can call play again.
    if (events_.finished) events_.finished(cta_);
}

void SponsoredClip::tapCallToAction() {
    if (!overlay_) return;
    cta_ = true;
    // The end card has no single app, so its 3 falls back to app 0. After the end frame_ keeps
    // growing, hence length_ instead.
    const int app = appAt(ended_ ? length_ : frame_, length_);
    openApp(app == 3 ? 0 : app);
}

plat::Container* SponsoredClip::overlayCloseButton() const { return film_ ? film_->closeBtn : nullptr; }
plat::Container* SponsoredClip::overlayCallToAction() const { return film_ ? film_->ctaBtn : nullptr; }

void SponsoredClip::openApp(int app) {
    if (app < 0 || app > 2 || !browser_) return;
    const std::string& page = pages_[size_t(app)];
    // A page that is not a web address is skipped, yet the callers have already set cta_, so
    // finished still reports the tap.
    if (plat::isWebUrl(page)) browser_->open(page);
}
