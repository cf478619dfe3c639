// The mixer: positions and end events by the (fake) clock, sample-exact loops, volumes that
// glide, and the choice of output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio_mixer.h"
#include "platform/clock.h"
#include "platform/file_storage.h"
#include "platform/loop.h"
#include "platform/qt/qt_audio_out.h"
#include "platform/storage.h"
#include "platform/wav.h"

using namespace plat;

namespace {

class MemData final : public AppData {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& p) const override {
        auto it = files.find(p);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool exists(const std::string& p) const override { return files.count(p) != 0; }
    std::string pathOf(const std::string&) const override { return ""; }
};

// A recording whose sample i is i (mod 30000) on the left and -i on the right: easy to recognise.
Sound ramp(int64_t frames, int rate = 44100, int channels = 2) {
    auto s = std::make_shared<SoundData>();
    s->sampleRate = rate;
    s->channels = channels;
    for (int64_t i = 0; i < frames; ++i) {
        s->samples.push_back(int16_t(i % 30000));
        if (channels == 2) s->samples.push_back(int16_t(-(i % 30000)));
    }
    return s;
}

struct Fixture : ::testing::Test {
    FakeClock clock;
    Loop loop{clock};
    MemData data;
    NullAudioOut out{data, loop};
    int ends = 0;
    std::function<void()> countEnd() {
        return [this] { ++ends; };
    }
    void advance(int64_t ms) {
        clock.advance(ms);
        loop.tick();
    }
};

using MixerByClock = Fixture;

TEST_F(MixerByClock, PositionFollowsTheClockFromTheStartOffset) {
    auto ch = out.play(ramp(44100), 200, 1.0, countEnd());
    EXPECT_EQ(out.position(ch), 200);
    advance(300);
    EXPECT_EQ(out.position(ch), 500);
    EXPECT_TRUE(out.isPlaying(ch));
    clock.advance(250);  // read between ticks: the output catches up with the clock by itself
    EXPECT_EQ(out.position(ch), 750);
}

TEST_F(MixerByClock, TheEndArrivesOnTheLoopOnceAtTheRecordingsEnd) {
    auto ch = out.play(ramp(44100), 0, 1.0, countEnd());
    advance(990);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(out.isPlaying(ch));
    advance(10);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(out.isPlaying(ch));
    advance(5000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loop.nextTimerDue(), -1);  // an idle output leaves the loop idle
}

TEST_F(MixerByClock, NoEndAfterStopEvenWhenTheEndWasAlreadyQueued) {
    auto a = out.play(ramp(4410), 0, 1.0, countEnd());
    auto b = out.play(ramp(4410), 0, 1.0, countEnd());
    out.stop(a);
    clock.advance(200);
    EXPECT_FALSE(out.isPlaying(b));  // b has ended and its end is queued, not yet told
    out.stop(b);
    loop.tick();
    EXPECT_EQ(ends, 0);
}

TEST_F(MixerByClock, ALoopTurnsBackToItsStartWithoutAGapAndTellsEachTurn) {
    auto ch = out.play(ramp(44100), 20, 1.0, countEnd(), 20);
    advance(980);  // exactly the end: the turn lands on the loop start
    EXPECT_EQ(out.position(ch), 20);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(out.isPlaying(ch));
    advance(10 * 980 + 100);
    EXPECT_EQ(ends, 11);
    EXPECT_EQ(out.position(ch), 120);
}

TEST_F(MixerByClock, ALongClockJumpDoesNotFloodTheLoop) {
    out.play(ramp(44100), 0, 1.0, countEnd(), 0);
    advance(24 * 3600 * 1000LL);
    EXPECT_GE(ends, 1);
    EXPECT_LE(ends, 1000);
}

TEST_F(MixerByClock, MissingOrDamagedRecordingsEndAtOnce) {
    data.files["assets/sounds/BAD.wav"] = "RIFF????WAVEfmt ";
    for (const char* name : {"NONE", "BAD", "../escape", ""}) {
        Sound s = out.load(name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->samples.empty());
        auto ch = out.play(s, 0, 1.0, countEnd());
        EXPECT_FALSE(out.isPlaying(ch));
    }
    out.play(nullptr, 0, 1.0, countEnd());
    loop.tick();
    EXPECT_EQ(ends, 5);
}

TEST_F(MixerByClock, LoadsAssetsSoundsByName) {
    data.files["assets/sounds/SE_X.wav"] = encodeWav(*ramp(441, 22050, 1));
    Sound s = out.load("SE_X");
    EXPECT_EQ(s->sampleRate, 22050);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->lengthMs(), 20);
}

// ---- rendering ----

struct MixerRender : ::testing::Test {
    FakeClock clock;
    Loop loop{clock};
    MemData data;
    AudioMixer mixer{data, loop, 44100};
    std::vector<float> buf;
    const std::vector<float>& render(int frames) {
        buf.assign(size_t(2 * frames), 0);
        mixer.render(buf.data(), frames);
        return buf;
    }
};

TEST_F(MixerRender, MixesTheRecordingAtItsVolume) {
    mixer.play(ramp(1000), 0, 0.5, nullptr);
    const auto& out = render(100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_FLOAT_EQ(out[size_t(2 * i)], 0.5f * float(i) / 32768.0f);
        ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], -0.5f * float(i) / 32768.0f);
    }
}

TEST_F(MixerRender, MonoGoesToBothSidesAndOtherRatesAreResampled) {
    auto ch = mixer.play(ramp(22050, 22050, 1), 0, 1.0, nullptr);
    const auto& out = render(4);
    EXPECT_FLOAT_EQ(out[0], out[1]);
    EXPECT_FLOAT_EQ(out[2], 0.5f / 32768.0f);  // halfway between the first two frames
    EXPECT_FLOAT_EQ(out[4], 1.0f / 32768.0f);
    mixer.advance(44100 - 4);
    EXPECT_EQ(mixer.position(ch), 1000);
}

TEST_F(MixerRender, ALoopJoinsSampleExactly) {
    auto s = ramp(1000);
    mixer.play(s, 0, 1.0, nullptr, 0);
    render(990);
    const auto& out = render(20);
    for (int i = 0; i < 20; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], float((990 + i) % 1000) / 32768.0f);
}

TEST_F(MixerRender, VolumeChangesAndStopsGlideInsteadOfClicking) {
    auto s = std::make_shared<SoundData>();
    s->channels = 1;
    s->samples.assign(44100, 16384);  // a steady level of 0.5
    auto ch = mixer.play(s, 0, 1.0, nullptr);
    render(100);
    mixer.setVolume(ch, 0.0);
    const auto& out = render(2205);  // 50 ms
    EXPECT_GT(out[0], 0.45f);              // no jump
    EXPECT_LT(out[2 * 2204], 0.0005f);     // and silent soon
    for (int i = 1; i < 2205; ++i) ASSERT_LE(out[size_t(2 * i)], out[size_t(2 * (i - 1))]);
    mixer.setVolume(ch, 1.0);
    render(2205);
    mixer.stop(ch);
    const auto& tail = render(2205);
    EXPECT_GT(tail[0], 0.45f);
    EXPECT_EQ(tail[2 * 2204], 0.0f);
    EXPECT_EQ(mixer.playingCount(), 0);
}

// ---- streamed recordings ----

// Renders a recording through a mixer of its own the way a device pulls it, in calls of 1024
// frames, and gives everything heard.
std::vector<float> heard(const AppData& data, Loop& loop, const Sound& s, int64_t startMs, int64_t loopFromMs, int frames) {
    AudioMixer mixer(data, loop, 44100);
    mixer.play(s, startMs, 1.0, nullptr, loopFromMs);
    std::vector<float> out(size_t(2 * frames), 0.0f);
    for (int at = 0; at < frames; at += 1024) mixer.render(out.data() + 2 * at, std::min(1024, frames - at));
    return out;
}

TEST_F(MixerRender, AStreamedRecordingSoundsExactlyAsTheDecodedOne) {
    struct Case {
        const char* what;
        int frames, rate, channels;
        int64_t startMs, loopFromMs;
    };
    // Several reading windows long, from the start and from the middle, looping and resampled:
    // the window is refilled at its end, at a loop's turn and between neighbours a resampled
    // frame needs.
    const Case cases[] = {
        {"stereo at the device's rate", 60000, 44100, 2, 0, -1},
        {"mono at half the rate, looping", 30000, 22050, 1, 0, 100},
        {"stereo at another rate, entered late, looping", 45000, 32000, 2, 700, 250},
    };
    for (const Case& c : cases) {
        data.files["assets/sounds/T.wav"] = encodeWav(*ramp(c.frames, c.rate, c.channels));
        Sound decoded = mixer.load("T");
        Sound streamed = mixer.stream("T");
        ASSERT_TRUE(streamed->stream) << c.what;
        EXPECT_TRUE(streamed->samples.empty()) << c.what;  // nothing but the headers read
        EXPECT_EQ(streamed->frames(), decoded->frames()) << c.what;
        EXPECT_EQ(streamed->lengthMs(), decoded->lengthMs()) << c.what;
        const int frames = 150000;  // past the end, and several loop turns
        const auto a = heard(data, loop, decoded, c.startMs, c.loopFromMs, frames);
        const auto b = heard(data, loop, streamed, c.startMs, c.loopFromMs, frames);
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_EQ(differ, 0) << c.what;
        EXPECT_NE(a[2 * 20000], 0.0f) << c.what;  // it did play
    }
}

// The tune's file cut short while it plays (on a disk, or a file that cannot be read any more):
// what cannot be read is silence, and the tune still ends when its headers said.
TEST(MixerStream, ATuneWhoseFileIsCutShortWhilePlayingGoesSilentAndEndsOnTime) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "tovelia_stream_cut";
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/sounds");
    const fs::path file = dir / "assets/sounds/BGM_T.wav";
    {
        std::ofstream(file, std::ios::binary) << encodeWav(*ramp(44100));  // one second
    }
    FakeClock clock;
    Loop loop(clock);
    DirAppData data(dir);
    AudioMixer mixer(data, loop, 44100);
    Sound s = mixer.stream("BGM_T");
    ASSERT_TRUE(s->stream);
    int ends = 0;
    auto ch = mixer.play(s, 0, 1.0, [&] { ++ends; });
    // A quarter of a second in, the file keeps only its first 1000 frames.
    std::vector<float> out(2 * 44100, 1.0f);
    mixer.render(out.data(), 11025);
    fs::resize_file(file, 44 + 1000 * 4);
    mixer.render(out.data() + 2 * 11025, 44100 - 11025);
    EXPECT_FLOAT_EQ(out[2 * 500], 500.0f / 32768.0f);  // read before the cut
    int loud = 0;
    for (int i = 20000; i < 44100; ++i) loud += out[size_t(2 * i)] != 0.0f;
    EXPECT_EQ(loud, 0);
    loop.tick();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(mixer.isPlaying(ch));
    // Opened afresh, the damaged file is simply silent.
    Sound again = mixer.stream("BGM_T");
    EXPECT_EQ(again->frames(), 0);
    EXPECT_FALSE(mixer.stream("../BGM_T")->stream);
    fs::remove_all(dir);
}

TEST(MixerChoice, TheNullSettingGivesTheClockDrivenOutput) {
    setenv("TOVELIA_AUDIO", "null", 1);
    FakeClock clock;
    Loop loop(clock);
    MemData data;
    auto out = createAudioOut(data, loop);
    EXPECT_NE(dynamic_cast<NullAudioOut*>(out.get()), nullptr);
}

}  // namespace
