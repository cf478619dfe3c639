/*
 * Plays the game's sounds on the default audio device by letting the sink pull: each read the sink
 * makes has the mixer render that many frames, which are then converted to the device's sample
 * format. The object counts as opened once a mixer is held; without one, playing and asking do
 * nothing and answer 0 or false. If the device fails later, a clock takes the sink's place in
 * driving the same mixer, and calls pump it before they start, stop or query a sound. The factory
 * at the end falls back to a silent output when no device opens.
 */
#include "platform/qt/qt_audio_out.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

constexpr int kPreferredRate = 44100;
constexpr qint64 kBufferUs = 80'000;  // what the device holds ahead: latency against underruns

// The sink's source: every read is filled by the mixer, converted to the device's format.
class MixerFeed final : public QIODevice {
public:
    MixerFeed(AudioMixer& mixer, const QAudioFormat& format) : mixer_(mixer), format_(format) {}

    bool isSequential() const override { return true; }
    // Samples are made on demand, so nothing is stored to count; the extra 1 MiB keeps the source
    // from looking empty to its reader.
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (qint64(1) << 20); }

protected:
    // Fills whole frames only: with 4 bytes a frame, a request for 4099 bytes gives 1024 frames
    // and returns 4096.
    qint64 readData(char* data, qint64 maxlen) override {
        const int bpf = format_.bytesPerFrame();
        if (bpf <= 0) return 0;
        qint64 frames = maxlen / bpf;
        qint64 done = 0;
        while (done < frames) {
            // Rendering in chunks bounds the buffer: 2500 frames go as 1024, 1024 and 452.
            const int n = int(std::min<qint64>(frames - done, kChunk));
            buffer_.resize(size_t(n) * 2);
            mixer_.render(buffer_.data(), n);
            write(data + done * bpf, n);
            done += n;
        }
        return frames * bpf;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr int kChunk = 1024;

    void write(char* out, int frames) {
        const int channels = format_.channelCount();
        const int bps = format_.bytesPerSample();
        for (int i = 0; i < frames; ++i) {
            // Sums of loud sounds can pass full scale; unclamped, 1.3 would overflow the integer
            // formats below.
            const float l = std::clamp(buffer_[2 * size_t(i)], -1.0f, 1.0f);
            const float r = std::clamp(buffer_[2 * size_t(i) + 1], -1.0f, 1.0f);
            for (int c = 0; c < channels; ++c) {
                // Mono gets the average of both sides (0.5 and -0.1 give 0.2); channels past the
                // second stay silent.
                float v = channels == 1 ? 0.5f * (l + r) : c == 0 ? l : c == 1 ? r : 0.0f;
                char* p = out + (size_t(i) * channels + c) * bps;
                switch (format_.sampleFormat()) {
                // Unsigned samples rest at 128, so the range is 1 to 255.
                case QAudioFormat::UInt8: *reinterpret_cast<quint8*>(p) = quint8(std::lround(v * 127.0f) + 128); break;
                case QAudioFormat::Int16: *reinterpret_cast<qint16*>(p) = qint16(std::lround(v * 32767.0f)); break;
                // Computed in double because a float would round 2147483647 up to 2147483648, one
                // past the largest qint32.
                case QAudioFormat::Int32: *reinterpret_cast<qint32*>(p) = qint32(std::llround(double(v) * 2147483647.0)); break;
                case QAudioFormat::Float: *reinterpret_cast<float*>(p) = v; break;
                default: std::fill(p, p + bps, 0); break;
                }
            }
        }
    }

    AudioMixer& mixer_;
    QAudioFormat format_;
    std::vector<float> buffer_;
};

bool usable(const QAudioFormat& f) {
    return f.isValid() && f.sampleRate() >= 8000 && f.sampleRate() <= 384000 && f.channelCount() >= 1 &&
           f.sampleFormat() != QAudioFormat::Unknown;
}

}  // namespace

QtAudioOut::QtAudioOut(const AppData& data, Loop& loop) : data_(data), loop_(loop) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(kPreferredRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    if (!usable(format)) return;

    // The mixer renders at the rate the device accepted, so the feed converts only sample type and
    // channels.
    auto mixer = std::make_unique<AudioMixer>(data_, loop_, format.sampleRate());
    auto feed = std::make_unique<MixerFeed>(*mixer, format);
    feed->open(QIODevice::ReadOnly);
    auto sink = std::make_unique<QAudioSink>(device, format);
    // For 44100 Hz 16-bit stereo, 80 ms is 3528 frames, or 14112 bytes.
    sink->setBufferSize(format.bytesForDuration(kBufferUs));
    sink->start(feed.get());
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        sink->stop();
        return;
    }
    // Members are set only once the sink runs; every earlier return leaves mixer_ null.
    mixer_ = std::move(mixer);
    feed_ = std::move(feed);
    sink_ = std::move(sink);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
        // A stop without an error, such as the destructor's own, is not a lost device.
        if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) lostDevice();
    });
}

QtAudioOut::~QtAudioOut() {
    // The sink reads from the feed and the feed from the mixer, so they go in that order.
    if (sink_) sink_->stop();
    sink_.reset();
    feed_.reset();
}

// The device went away while playing: the game goes on silently, its sounds running by the clock.
void QtAudioOut::lostDevice() {
    if (clock_ || !mixer_) return;
    qWarning("tovelia: the audio device stopped; sound is silent from now on");
    clock_ = std::make_unique<MixerClock>(*mixer_, loop_);
    clock_->wake();
}

void QtAudioOut::pump() const {
    if (clock_) clock_->pump();
}

Sound QtAudioOut::load(const std::string& name) { return loadSound(data_, name); }
Sound QtAudioOut::stream(const std::string& name) { return streamSound(data_, name); }

AudioOut::ChannelId QtAudioOut::play(const Sound& sound, int64_t startMs, double volume,
                                     std::function<void()> onEnd, int64_t loopFromMs) {
    // Without a mixer, onEnd is dropped and never called.
    if (!mixer_) return 0;
    pump();
    ChannelId ch = mixer_->play(sound, startMs, volume, std::move(onEnd), loopFromMs);
    if (clock_) clock_->wake();
    return ch;
}

void QtAudioOut::stop(ChannelId ch) {
    if (!mixer_) return;
    pump();
    mixer_->stop(ch);
}

void QtAudioOut::setVolume(ChannelId ch, double volume) {
    if (mixer_) mixer_->setVolume(ch, volume);
}

int64_t QtAudioOut::position(ChannelId ch) const {
    if (!mixer_) return 0;
    pump();
    return mixer_->position(ch);
}

bool QtAudioOut::isPlaying(ChannelId ch) const {
    if (!mixer_) return false;
    pump();
    return mixer_->isPlaying(ch);
}

std::unique_ptr<AudioOut> createAudioOut(const AppData& data, Loop& loop) {
    if (qEnvironmentVariable("TOVELIA_AUDIO").compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0)
        return std::make_unique<NullAudioOut>(data, loop);
    auto out = std::make_unique<QtAudioOut>(data, loop);
    if (out->ok()) return out;
    qInfo("tovelia: no audio device could be opened; the game runs without sound");
    return std::make_unique<NullAudioOut>(data, loop);
}

}  // namespace plat
