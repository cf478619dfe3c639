#pragma once
// Sound through the desktop's audio device: a pull-mode QAudioSink reads the game's own mixer.
// createAudioOut() picks this output, or the silent clock-driven one when TOVELIA_AUDIO=null is
// set or no device can be opened.
#include <memory>

#include "platform/audio_mixer.h"

class QAudioSink;
class QIODevice;

namespace plat {

class QtAudioOut final : public AudioOut {
public:
    // Opens the default output device; ok() tells whether it could.
    QtAudioOut(const AppData& data, Loop& loop);
    ~QtAudioOut() override;

    bool ok() const { return sink_ != nullptr; }

    Sound load(const std::string& name) override;
    Sound stream(const std::string& name) override;
    ChannelId play(const Sound& sound, int64_t startMs, double volume, std::function<void()> onEnd,
                   int64_t loopFromMs = -1) override;
    void stop(ChannelId ch) override;
    void setVolume(ChannelId ch, double volume) override;
    int64_t position(ChannelId ch) const override;
    bool isPlaying(ChannelId ch) const override;

private:
    void lostDevice();
    void pump() const;

    const AppData& data_;
    Loop& loop_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<QIODevice> feed_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<MixerClock> clock_;  // runs the mixer on once the device is gone
};

// The game's audio output: the device, or a NullAudioOut (no device, or TOVELIA_AUDIO=null).
std::unique_ptr<AudioOut> createAudioOut(const AppData& data, Loop& loop);

}  // namespace plat
