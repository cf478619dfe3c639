#pragma once
// The game's own mixer: channels playing recordings at a volume from a position, mixed into one
// stereo stream that an output pulls (the Qt sink from its audio thread), with end events posted
// on the game loop. NullAudioOut drives the same mixer by the clock instead of a device, so that
// positions and end events run on time without sound (tests, machines without audio).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace plat {

class AppData;
class Clock;
class Loop;

// Loads "assets/sounds/<name>.wav" from the app data (an empty recording when it cannot).
Sound loadSound(const AppData& data, const std::string& name);
// The same recording opened to be read while it plays (an empty recording when it cannot).
Sound streamSound(const AppData& data, const std::string& name);

class AudioMixer final : public AudioOut {
public:
    // The mixer produces stereo frames at outputRate; recordings of other rates are resampled.
    AudioMixer(const AppData& data, Loop& loop, int outputRate = 44100);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    Sound load(const std::string& name) override;
    Sound stream(const std::string& name) override;
    ChannelId play(const Sound& sound, int64_t startMs, double volume, std::function<void()> onEnd,
                   int64_t loopFromMs = -1) override;
    void stop(ChannelId ch) override;
    void setVolume(ChannelId ch, double volume) override;
    int64_t position(ChannelId ch) const override;
    bool isPlaying(ChannelId ch) const override;

    // The channel's volume as last set (0 for an unknown channel).
    double volume(ChannelId ch) const;
    // Channels still sounding.
    int playingCount() const;
    int outputRate() const { return rate_; }

    // Output side, safe from any thread: mixes `frames` stereo frames (left, right, ...) into
    // `out`, which is overwritten, and moves every channel on. Samples are nominally in [-1, 1];
    // the caller limits them to its format.
    void render(float* out, int frames);
    // Moves every channel on by `frames` without producing sound.
    void advance(int64_t frames);

private:
    struct Shared;
    void mix(float* out, int64_t frames);
    void postEnd(ChannelId id);
    const AppData& data_;
    Loop& loop_;
    const int rate_;
    std::shared_ptr<Shared> shared_;
};

// Moves a mixer on by the clock (getTimer) where no device pulls from it: whenever pump() is
// called, and on a loop timer while anything plays, so positions and end events follow the clock
// as a device would. With nothing playing it keeps no timer.
class MixerClock {
public:
    MixerClock(AudioMixer& mixer, Loop& loop);
    ~MixerClock();
    MixerClock(const MixerClock&) = delete;
    MixerClock& operator=(const MixerClock&) = delete;
    // Brings the mixer up to the clock's present.
    void pump();
    // Something started playing: keep the mixer moving on the loop.
    void wake();

private:
    AudioMixer& mixer_;
    Loop& loop_;
    int64_t startMs_;
    int64_t framesDone_ = 0;
    uint64_t timer_ = 0;
};

// An output with no device: the mixer runs by the clock. Used by tests (with the fake clock) and
// when the machine has no sound device.
class NullAudioOut final : public AudioOut {
public:
    NullAudioOut(const AppData& data, Loop& loop, int outputRate = 44100);

    Sound load(const std::string& name) override;
    Sound stream(const std::string& name) override;
    ChannelId play(const Sound& sound, int64_t startMs, double volume, std::function<void()> onEnd,
                   int64_t loopFromMs = -1) override;
    void stop(ChannelId ch) override;
    void setVolume(ChannelId ch, double volume) override;
    int64_t position(ChannelId ch) const override;
    bool isPlaying(ChannelId ch) const override;

    double volume(ChannelId ch) const { return mixer_.volume(ch); }
    int playingCount() const;
    AudioMixer& mixer() { return mixer_; }

private:
    AudioMixer mixer_;
    mutable MixerClock clock_;
};

}  // namespace plat
