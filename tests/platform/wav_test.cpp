// WAV files: 16-bit PCM round trips; anything else or damaged gives an empty recording.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>

#include "platform/wav.h"

using plat::SoundData;

namespace {

// Lowest byte first, as RIFF stores numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
    return s;
}
std::string le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

// The size field counts the body without the padding byte that brings an odd body to an even
// length. "LIST" with "odd" stores size 3 but takes 4 + 4 + 3 + 1 = 12 bytes.
std::string chunk(const std::string& id, const std::string& body) {
    std::string c = id + le32(uint32_t(body.size())) + body;
    if (body.size() % 2) c.push_back('\0');
    return c;
}
// The align argument is the bytes per frame, and rate * align the bytes per second. It is passed
// in rather than computed, so that a case can give one that disagrees with channels and bits.
std::string fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align) {
    return chunk("fmt ", le16(format) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits));
}
std::string extensible(uint16_t subFormat) {
    std::string body = le16(0xFFFE) + le16(2) + le32(44100) + le32(44100 * 4) + le16(4) + le16(16);
    // The 22 is the number of bytes that follow it: 2 + 4 + 2 + 14. The last 14 are filler, so a
    // decoder that accepts subFormat 1 here goes by the first two bytes of that field.
    body += le16(22) + le16(16) + le32(3) + le16(subFormat) + std::string(14, '\x01');
    return chunk("fmt ", body);
}
// The RIFF size covers "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }
std::string pcm(std::initializer_list<int16_t> samples) {
    std::string s;
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, stored as FE FF.
    for (int16_t v : samples) s += le16(uint16_t(v));
    return s;
}

SoundData tone(int rate, int channels, int64_t frames) {
    SoundData s;
    s.sampleRate = rate;
    s.channels = channels;
    s.samples.resize(size_t(frames * channels));
    // A repeatable pattern spread over the 16-bit range, starting -32768, -24849, so swapped
    // bytes, lost signs or shifted samples would show up in a comparison.
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = int16_t(int(i * 7919 % 65536) - 32768);
    return s;
}

struct RoundTrip {
    int rate, channels;
    int64_t frames;
};
// GoogleTest finds PrintTo by argument type and uses it to show the parameter in messages.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.rate << " Hz, " << c.channels << " channel(s), " << c.frames << " frames";
}

class WavRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WavRoundTrip, DecodingAnEncodedRecordingGivesItBack) {
    const auto [rate, channels, frames] = GetParam();
    SoundData in = tone(rate, channels, frames);
    SoundData out = plat::decodeWav(plat::encodeWav(in));
    EXPECT_EQ(out.sampleRate, rate);
    EXPECT_EQ(out.channels, channels);
    EXPECT_EQ(out.samples, in.samples);
    // Whole milliseconds, rounded down: 333 frames at 22050 Hz give 15, and a single frame at
    // 48000 Hz gives 0.
    EXPECT_EQ(out.lengthMs(), frames * 1000 / rate);
}

// With zero frames the rate and channel count must still survive, though there are no samples.
INSTANTIATE_TEST_SUITE_P(Formats, WavRoundTrip,
                         ::testing::Values(RoundTrip{44100, 2, 4410}, RoundTrip{22050, 1, 333},
                                           RoundTrip{48000, 2, 1}, RoundTrip{8000, 1, 0}));

TEST(Wav, ReadsPastOtherChunksAndPaddingAndExtensiblePcm) {
    const std::string data = chunk("data", pcm({1, -2, 3, -4}));
    // The 3-byte LIST body has a padding byte after it. A reader that skipped only 3 bytes would
    // look for the next chunk one byte early and miss "data".
    SoundData a = plat::decodeWav(riff(fmt(1, 2, 32000, 16, 4) + chunk("LIST", "odd") + data));
    EXPECT_EQ(a.sampleRate, 32000);
    EXPECT_EQ(a.samples, (std::vector<int16_t>{1, -2, 3, -4}));
    SoundData b = plat::decodeWav(riff(extensible(1) + data));
    EXPECT_EQ(b.samples.size(), 4u);
    // A trailing half frame is dropped.
    SoundData c = plat::decodeWav(riff(fmt(1, 1, 44100, 16, 2) + chunk("data", pcm({5, 6}) + "x")));
    EXPECT_EQ(c.samples, (std::vector<int16_t>{5, 6}));
}

struct Damaged {
    const char* what;
    std::string bytes;
};
void PrintTo(const Damaged& c, std::ostream* os) { *os << c.what; }

class WavDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(WavDamaged, GivesAnEmptyRecording) {
    EXPECT_TRUE(plat::decodeWav(GetParam().bytes).samples.empty()) << GetParam().what;
}

const std::string kData = chunk("data", pcm({100, 200, 300, 400}));
// The base that several cases cut or alter: 12 bytes of RIFF header, 24 of fmt and 16 of data, 52
// in all. Cutting 3 leaves 5 of the 8 sample bytes that the data chunk declares.
const std::string kGood = riff(fmt(1, 2, 44100, 16, 4) + kData);

INSTANTIATE_TEST_SUITE_P(
    Files, WavDamaged,
    ::testing::Values(Damaged{"empty", ""}, Damaged{"not RIFF", "RIFX" + kGood.substr(4)},
                      Damaged{"not WAVE", kGood.substr(0, 8) + "AVI " + kGood.substr(12)},
                      Damaged{"no chunks", riff("")}, Damaged{"no data", riff(fmt(1, 2, 44100, 16, 4))},
                      Damaged{"data before fmt", riff(kData + fmt(1, 2, 44100, 16, 4))},
                      Damaged{"8-bit", riff(fmt(1, 1, 44100, 8, 1) + kData)},
                      Damaged{"24-bit", riff(fmt(1, 2, 44100, 24, 6) + kData)},
                      Damaged{"float", riff(fmt(3, 2, 44100, 32, 8) + kData)},
                      Damaged{"extensible float", riff(extensible(3) + kData)},
                      Damaged{"three channels", riff(fmt(1, 3, 44100, 16, 6) + kData)},
                      Damaged{"zero rate", riff(fmt(1, 2, 0, 16, 4) + kData)},
                      Damaged{"wrong block size", riff(fmt(1, 2, 44100, 16, 2) + kData)},
                      Damaged{"short fmt", riff(chunk("fmt ", std::string(10, '\x01')) + kData)},
                      Damaged{"truncated data", kGood.substr(0, kGood.size() - 3)},
                      Damaged{"chunk size past the end", riff(fmt(1, 2, 44100, 16, 4) + "data" + le32(0xFFFFFFF0u))}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique in the suite; "8-bit" becomes "8_bit". The cast matters because isalnum is
        // undefined for negative char values.
        std::string n;
        for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(Wav, GarbageNeverCrashes) {
    const std::string good = plat::encodeWav(tone(44100, 2, 64));
    // Each cut drops at least the last byte, so even the longest prefix must give no samples
    // rather than the part that is left.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SoundData s = plat::decodeWav(good.substr(0, cut));
        EXPECT_TRUE(s.samples.empty()) << "cut at " << cut;
    }
    // The fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        // Offsets 0 to 59 keep the damage near the front, where the headers are. They stay in
        // range because 64 stereo frames alone take 256 bytes.
        for (int k = 0; k < 4; ++k) bytes[rng() % 60] = char(rng());
        SoundData s = plat::decodeWav(bytes);
        // Damage may hit only a sample or leave a header that still makes sense, so a result with
        // samples is allowed, but it must have one or two channels and whole frames.
        if (!s.samples.empty()) {
            EXPECT_TRUE(s.channels == 1 || s.channels == 2);
            EXPECT_EQ(s.samples.size() % size_t(s.channels), 0u);
        }
    }
}

}  // namespace
