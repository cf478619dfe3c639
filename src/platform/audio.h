#pragma once
// Sound output: decoded recordings by name and mixer channels with volume, position and an end
// event. The sound toolkit builds music, effects, fades and pauses on top of this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class DataFile;

// A recording read from its file as it plays (a tune of half a minute is 5 MB decoded): the
// 16-bit samples of a WAV data chunk, read from any thread.
class PcmStream {
public:
    PcmStream(std::shared_ptr<const DataFile> file, int64_t dataOffset, int channels, int64_t frames);
    int64_t frames() const { return frames_; }
    // Frames [first, first + count) into dst, interleaved; what cannot be read is silence.
    void read(int64_t first, int64_t count, int16_t* dst) const;

private:
    std::shared_ptr<const DataFile> file_;
    int64_t dataOffset_;
    int channels_;
    int64_t frames_;
};

// A recording: interleaved 16-bit PCM, decoded in `samples` or read from `stream`.
struct SoundData {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;
    std::shared_ptr<const PcmStream> stream;  // set: samples is empty and the frames come from here

    int64_t frames() const {
        if (stream) return stream->frames();
        return channels > 0 ? int64_t(samples.size()) / channels : 0;
    }
    int64_t lengthMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
    // The frame a playback from `ms` starts at (rounded down). Recordings that begin with silence
    // to be skipped hold exactly frameAtMs(offset) silent frames.
    int64_t frameAtMs(int64_t ms) const { return ms > 0 ? ms * sampleRate / 1000 : 0; }
};
using Sound = std::shared_ptr<const SoundData>;

class AudioOut {
public:
    using ChannelId = uint64_t;  // 0 = no channel
    virtual ~AudioOut() = default;

    // The recording "assets/sounds/<name>.wav"; an empty recording (never null) when the file is
    // missing or not a PCM WAV we can read, so that playing it is simply silent.
    virtual Sound load(const std::string& name) = 0;
    // The same recording read from its file while it plays (music): nothing but its headers is
    // read now. Where an output cannot stream, the whole recording is loaded.
    virtual Sound stream(const std::string& name) { return load(name); }
    // Starts a playback from startMs into the recording. onEnd arrives on the game loop when the
    // recording has played to its end (not after stop()). With loopFromMs >= 0 the playback does
    // not end there: it goes on at loopFromMs without a gap (a seamless music loop) and onEnd
    // arrives at each such turn.
    virtual ChannelId play(const Sound& sound, int64_t startMs, double volume,
                           std::function<void()> onEnd, int64_t loopFromMs = -1) = 0;
    virtual void stop(ChannelId ch) = 0;
    virtual void setVolume(ChannelId ch, double volume) = 0;
    // Playback position in ms from the start of the recording (0 for an unknown channel).
    virtual int64_t position(ChannelId ch) const = 0;
    virtual bool isPlaying(ChannelId ch) const = 0;
};

}  // namespace plat
