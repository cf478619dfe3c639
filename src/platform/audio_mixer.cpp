#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/storage.h"
#include "platform/wav.h"

namespace plat {

namespace {

// Volume changes glide over a few milliseconds so that a mute, a fade step or a stop never
// clicks; a stopped channel rings out over that time as a "tail" that nobody can address.
constexpr double kGlideSeconds = 0.004;
constexpr double kTailSeconds = 0.003;
constexpr double kMaxVolume = 4.0;
// A looping playback turns at most this many times per call before the rest is dropped (a long
// jump of the clock must not flood the loop with end events).
constexpr int kMaxTurnsPerPass = 1000;
// Frames of a streamed recording read at a time: about a third of a second, one read per few
// calls of the device.
constexpr int64_t kStreamWindow = 16384;

// Reads a streamed voice's window: kStreamWindow frames from `first`.
template <typename Voice>
void readWindow(Voice& v, int64_t first) {
    v.window.resize(size_t(kStreamWindow) * size_t(v.sound->channels));
    v.sound->stream->read(first, kStreamWindow, v.window.data());
    v.windowStart = first;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

double clampVolume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, kMaxVolume) : 0.0; }

}  // namespace

Sound loadSound(const AppData& data, const std::string& name) {
    if (!isPlainName(name)) return std::make_shared<SoundData>();
    auto bytes = data.read("assets/sounds/" + name + ".wav");
    if (!bytes) return std::make_shared<SoundData>();
    return std::make_shared<SoundData>(decodeWav(*bytes));
}

Sound streamSound(const AppData& data, const std::string& name) {
    auto sound = std::make_shared<SoundData>();
    if (!isPlainName(name)) return sound;
    auto file = data.open("assets/sounds/" + name + ".wav");
    if (!file) return sound;
    const auto layout = wavLayout(file->size(), [&](int64_t at, unsigned char* dst, int n) {
        return file->readAt(at, reinterpret_cast<char*>(dst), n) == n;
    });
    if (!layout) return sound;
    sound->sampleRate = layout->sampleRate;
    sound->channels = layout->channels;
    sound->stream = std::make_shared<PcmStream>(std::move(file), layout->dataOffset, layout->channels, layout->frames);
    return sound;
}

PcmStream::PcmStream(std::shared_ptr<const DataFile> file, int64_t dataOffset, int channels, int64_t frames)
    : file_(std::move(file)), dataOffset_(dataOffset), channels_(channels), frames_(std::max<int64_t>(0, frames)) {}

void PcmStream::read(int64_t first, int64_t count, int16_t* dst) const {
    if (count <= 0) return;
    const size_t values = size_t(count) * size_t(channels_);
    std::fill(dst, dst + values, int16_t(0));
    const int64_t from = std::clamp<int64_t>(first, 0, frames_), to = std::clamp<int64_t>(first + count, 0, frames_);
    if (to <= from) return;
    int16_t* at = dst + (from - first) * channels_;
    const int64_t bytes = (to - from) * channels_ * 2;
    const int64_t got = file_->readAt(dataOffset_ + from * channels_ * 2, reinterpret_cast<char*>(at), bytes);
    // The file holds little-endian samples; a short read leaves the rest silent.
    auto* b = reinterpret_cast<unsigned char*>(at);
    for (int64_t i = 0; i < got / 2; ++i) at[i] = int16_t(uint16_t(b[2 * i]) | uint16_t(b[2 * i + 1]) << 8);
    std::fill(at + std::max<int64_t>(0, got / 2), at + (to - from) * channels_, int16_t(0));
}

struct AudioMixer::Shared {
    struct Voice {
        Sound sound;
        // Of a streamed recording, the frames read last (kStreamWindow from windowStart; none
        // while empty).
        std::vector<int16_t> window;
        int64_t windowStart = 0;
        double pos = 0;          // in frames of the recording
        double step = 1;         // frames of the recording per output frame
        int64_t length = 0;      // frames of the recording
        int64_t loopFrom = -1;   // frame a loop turns back to, -1 = none
        double target = 1;       // volume as set
        double gain = 1;         // volume being applied (glides to target)
    };
    struct Channel {
        Voice voice;
        bool finished = false;
        int pendingEnds = 0;
        std::function<void()> onEnd;
    };

    mutable std::mutex mutex;
    std::map<ChannelId, Channel> channels;
    std::vector<Voice> tails;
    ChannelId nextId = 1;
};

AudioMixer::AudioMixer(const AppData& data, Loop& loop, int outputRate)
    : data_(data), loop_(loop), rate_(outputRate > 0 ? outputRate : 44100), shared_(std::make_shared<Shared>()) {}

AudioMixer::~AudioMixer() = default;

Sound AudioMixer::load(const std::string& name) { return loadSound(data_, name); }
Sound AudioMixer::stream(const std::string& name) { return streamSound(data_, name); }

AudioOut::ChannelId AudioMixer::play(const Sound& sound, int64_t startMs, double volume,
                                     std::function<void()> onEnd, int64_t loopFromMs) {
    Shared::Channel ch;
    Shared::Voice& v = ch.voice;
    v.sound = sound ? sound : std::make_shared<SoundData>();
    const SoundData& s = *v.sound;
    const bool usable = s.channels >= 1 && s.channels <= 2 && s.sampleRate > 0;
    v.length = usable ? s.frames() : 0;
    v.step = usable ? double(s.sampleRate) / rate_ : 1;
    v.pos = double(std::min(s.frameAtMs(startMs), v.length));
    // A loop needs a stretch of at least 10 ms to turn back over.
    if (loopFromMs >= 0 && usable && v.length - s.frameAtMs(loopFromMs) >= s.sampleRate / 100)
        v.loopFrom = s.frameAtMs(loopFromMs);
    v.target = clampVolume(volume);
    // A streamed recording's first frames are read here, on the game's thread, rather than by
    // the device in the middle of a call.
    if (usable && s.stream && v.pos < double(v.length)) readWindow(v, int64_t(v.pos));
    // Entering a recording in the middle starts with a short glide instead of a jump.
    v.gain = v.pos > 0 ? 0 : v.target;
    ch.onEnd = std::move(onEnd);

    ChannelId id;
    bool endsAtOnce = v.pos >= double(v.length);
    {
        std::lock_guard lock(shared_->mutex);
        id = shared_->nextId++;
        if (endsAtOnce) {
            ch.finished = true;
            ch.pendingEnds = 1;
        }
        shared_->channels.emplace(id, std::move(ch));
    }
    if (endsAtOnce) postEnd(id);
    return id;
}

// Tells a channel's end on the game loop, unless the channel was stopped in the meantime.
void AudioMixer::postEnd(ChannelId id) {
    loop_.post([weak = std::weak_ptr<Shared>(shared_), id] {
        auto s = weak.lock();
        if (!s) return;
        std::function<void()> fn;
        {
            std::lock_guard lock(s->mutex);
            auto it = s->channels.find(id);
            if (it == s->channels.end() || it->second.pendingEnds == 0) return;
            --it->second.pendingEnds;
            fn = it->second.onEnd;
            // A finished channel is forgotten once its end has been told.
            if (it->second.finished && it->second.pendingEnds == 0) s->channels.erase(it);
        }
        if (fn) fn();
    });
}

void AudioMixer::stop(ChannelId ch) {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->channels.find(ch);
    if (it == shared_->channels.end()) return;
    if (!it->second.finished && it->second.voice.gain > 0) shared_->tails.push_back(it->second.voice);
    shared_->channels.erase(it);  // pending end events find nothing: no onEnd after stop()
}

void AudioMixer::setVolume(ChannelId ch, double volume) {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->channels.find(ch);
    if (it != shared_->channels.end()) it->second.voice.target = clampVolume(volume);
}

int64_t AudioMixer::position(ChannelId ch) const {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->channels.find(ch);
    if (it == shared_->channels.end()) return 0;
    const auto& v = it->second.voice;
    int rate = v.sound->sampleRate > 0 ? v.sound->sampleRate : rate_;
    return std::llround(v.pos * 1000.0 / rate);
}

bool AudioMixer::isPlaying(ChannelId ch) const {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->channels.find(ch);
    return it != shared_->channels.end() && !it->second.finished;
}

double AudioMixer::volume(ChannelId ch) const {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->channels.find(ch);
    return it == shared_->channels.end() ? 0.0 : it->second.voice.target;
}

int AudioMixer::playingCount() const {
    std::lock_guard lock(shared_->mutex);
    int n = 0;
    for (auto& [id, ch] : shared_->channels) n += ch.finished ? 0 : 1;
    return n;
}

void AudioMixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * size_t(frames), 0.0f);
    mix(out, frames);
}

void AudioMixer::advance(int64_t frames) {
    if (frames > 0) mix(nullptr, frames);
}

namespace {

// Reads the voice's recording at a fractional frame (linear between neighbours; exact when the
// rates match). Past the last frame the neighbour is the loop's turning frame, or silence.
template <typename Voice>
inline void sampleAt(Voice& v, float& l, float& r) {
    const SoundData& s = *v.sound;
    auto frameOf = [&](int64_t f, float& fl, float& fr) {
        if (f >= v.length) {
            if (v.loopFrom < 0) {
                fl = fr = 0;
                return;
            }
            f = v.loopFrom + (f - v.length);
        }
        const int16_t* p;
        if (s.stream) {
            if (v.window.empty() || f < v.windowStart || f >= v.windowStart + kStreamWindow) readWindow(v, f);
            p = v.window.data() + (f - v.windowStart) * s.channels;
        } else {
            p = s.samples.data() + f * s.channels;
        }
        fl = p[0] * (1.0f / 32768.0f);
        fr = s.channels == 2 ? p[1] * (1.0f / 32768.0f) : fl;
    };
    int64_t i = int64_t(v.pos);
    double frac = v.pos - double(i);
    frameOf(i, l, r);
    if (frac > 0) {
        float l2, r2;
        frameOf(i + 1, l2, r2);
        l += float((l2 - l) * frac);
        r += float((r2 - r) * frac);
    }
}

}  // namespace

void AudioMixer::mix(float* out, int64_t frames) {
    std::vector<ChannelId> ends;
    {
        std::lock_guard lock(shared_->mutex);
        const double glide = 1.0 - std::exp(-1.0 / (kGlideSeconds * rate_));
        const double tailGlide = 1.0 - std::exp(-1.0 / (kTailSeconds * rate_));

        for (auto& [id, ch] : shared_->channels) {
            if (ch.finished) continue;
            Shared::Voice& v = ch.voice;
            const double len = double(v.length);
            int turns = 0;
            auto reachEnd = [&]() -> bool {  // true when the playback goes on
                if (v.loopFrom >= 0) {
                    const double region = len - double(v.loopFrom);
                    double over = v.pos - len;
                    int64_t n = 1 + int64_t(over / region);
                    v.pos = double(v.loopFrom) + std::fmod(over, region);
                    for (int64_t k = 0; k < n && turns < kMaxTurnsPerPass; ++k, ++turns) {
                        ++ch.pendingEnds;
                        ends.push_back(id);
                    }
                    return true;
                }
                v.pos = len;
                ch.finished = true;
                ++ch.pendingEnds;
                ends.push_back(id);
                return false;
            };
            if (!out) {
                v.gain = v.target;
                v.pos += v.step * double(frames);
                if (v.pos >= len) reachEnd();
                continue;
            }
            for (int64_t i = 0; i < frames; ++i) {
                float l, r;
                sampleAt(v, l, r);
                v.gain += (v.target - v.gain) * glide;
                out[2 * i] += float(l * v.gain);
                out[2 * i + 1] += float(r * v.gain);
                v.pos += v.step;
                if (v.pos >= len && !reachEnd()) break;
            }
        }

        if (!out) {
            shared_->tails.clear();
        } else {
            for (auto& v : shared_->tails) {
                for (int64_t i = 0; i < frames && v.pos < double(v.length) && v.gain >= 1e-4; ++i) {
                    float l, r;
                    sampleAt(v, l, r);
                    v.gain -= v.gain * tailGlide;
                    out[2 * i] += float(l * v.gain);
                    out[2 * i + 1] += float(r * v.gain);
                    v.pos += v.step;
                    if (v.pos >= double(v.length) && v.loopFrom >= 0)
                        v.pos = double(v.loopFrom) + (v.pos - double(v.length));
                }
            }
            auto& t = shared_->tails;
            t.erase(std::remove_if(t.begin(), t.end(),
                                   [](const Shared::Voice& v) { return v.gain < 1e-4 || v.pos >= double(v.length); }),
                    t.end());
        }
    }

    // End events go out after the lock is released.
    for (ChannelId id : ends) postEnd(id);
}

// ---- running by the clock ----

namespace {
constexpr int64_t kPumpIntervalMs = 10;
}

MixerClock::MixerClock(AudioMixer& mixer, Loop& loop)
    : mixer_(mixer), loop_(loop), startMs_(loop.clock().getTimer()) {}

MixerClock::~MixerClock() {
    if (timer_) loop_.cancelTimer(timer_);
}

void MixerClock::wake() {
    if (!timer_) timer_ = loop_.setTimer(kPumpIntervalMs, [this] { pump(); }, true);
}

void MixerClock::pump() {
    const int64_t now = loop_.clock().getTimer();
    const int64_t target = (now - startMs_) * mixer_.outputRate() / 1000;
    if (now < startMs_ || target < framesDone_) {  // the counter started again: count from here
        startMs_ = now;
        framesDone_ = 0;
        return;
    }
    mixer_.advance(target - framesDone_);
    framesDone_ = target;
    if (timer_ && mixer_.playingCount() == 0) {
        loop_.cancelTimer(timer_);
        timer_ = 0;
    }
}

NullAudioOut::NullAudioOut(const AppData& data, Loop& loop, int outputRate)
    : mixer_(data, loop, outputRate), clock_(mixer_, loop) {}

Sound NullAudioOut::load(const std::string& name) { return mixer_.load(name); }
Sound NullAudioOut::stream(const std::string& name) { return mixer_.stream(name); }

AudioOut::ChannelId NullAudioOut::play(const Sound& sound, int64_t startMs, double volume,
                                       std::function<void()> onEnd, int64_t loopFromMs) {
    clock_.pump();
    ChannelId ch = mixer_.play(sound, startMs, volume, std::move(onEnd), loopFromMs);
    clock_.wake();
    return ch;
}

void NullAudioOut::stop(ChannelId ch) {
    clock_.pump();
    mixer_.stop(ch);
}

void NullAudioOut::setVolume(ChannelId ch, double volume) {
    clock_.pump();
    mixer_.setVolume(ch, volume);
}

int64_t NullAudioOut::position(ChannelId ch) const {
    clock_.pump();
    return mixer_.position(ch);
}

bool NullAudioOut::isPlaying(ChannelId ch) const {
    clock_.pump();
    return mixer_.isPlaying(ch);
}

int NullAudioOut::playingCount() const {
    clock_.pump();
    return mixer_.playingCount();
}

}  // namespace plat
