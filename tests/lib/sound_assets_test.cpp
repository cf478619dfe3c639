// The generated recordings in the build tree: every sound of the catalogue exists, none clips,
// effects begin and end in silence, and each tune begins with the silence its start offset skips
// and loops without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "lib/sound_master.h"
#include "platform/wav.h"

namespace {

plat::SoundData loadBuilt(const std::string& name) {
    std::ifstream in(std::string(TOVELIA_BUILD_DIR) + "/assets/sounds/" + name + ".wav", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return plat::decodeWav(ss.str());
}

int sample(const plat::SoundData& s, int64_t frame, int ch) { return s.samples[size_t(frame * s.channels + ch)]; }

int peakOf(const plat::SoundData& s) {
    int p = 0;
    for (int16_t v : s.samples) p = std::max(p, std::abs(int(v)));
    return p;
}

// How bright a sound is: the level of its slope against its level (rises with frequency).
double brightness(const plat::SoundData& s) {
    double e = 0, d = 0;
    for (int64_t f = 1; f < s.frames(); ++f) {
        double x = sample(s, f, 0), p = sample(s, f - 1, 0);
        e += x * x;
        d += (x - p) * (x - p);
    }
    return std::sqrt(d / e);
}

class SoundAssets : public ::testing::TestWithParam<SoundMaster::Entry> {};

TEST_P(SoundAssets, ExistsAndStaysBelowFullScale) {
    const auto e = GetParam();
    plat::SoundData s = loadBuilt(e.name);
    ASSERT_FALSE(s.samples.empty()) << e.name;
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_EQ(s.channels, 2);
    const int peak = peakOf(s);
    EXPECT_LT(peak, 32000) << "clips";
    EXPECT_GT(peak, 8000) << "too quiet";
    if (e.music) return;
    EXPECT_GE(s.lengthMs(), 50);
    EXPECT_LE(s.lengthMs(), 3000);
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(sample(s, 0, ch), 0);
        EXPECT_EQ(sample(s, s.frames() - 1, ch), 0);
    }
}

std::vector<SoundMaster::Entry> tunes() {
    std::vector<SoundMaster::Entry> out;
    for (const auto& e : SoundMaster::catalogue())
        if (e.music) out.push_back(e);
    return out;
}

class SoundAssetsTune : public ::testing::TestWithParam<SoundMaster::Entry> {};

TEST_P(SoundAssetsTune, BeginsWithItsOffsetsSilenceAndLoopsWithoutAClick) {
    const auto e = GetParam();
    plat::SoundData s = loadBuilt(e.name);
    ASSERT_FALSE(s.samples.empty());
    const int64_t start = s.frameAtMs(e.startTime);
    const int64_t end = s.frames();
    EXPECT_GE(s.lengthMs() - e.startTime, 20000);
    for (int64_t f = 0; f < start; ++f) ASSERT_EQ(sample(s, f, 0) | sample(s, f, 1), 0) << "frame " << f;
    EXPECT_NE(sample(s, start, 0) | sample(s, start, 1), 0);  // the music begins right at the offset

    // The loop plays ... end-2, end-1, start, start+1 ...: its second difference there must look
    // like the music's own, not like a click.
    auto at = [&](int64_t k, int ch) {  // k counts frames of the loop from `start`, wrapping
        const int64_t n = end - start;
        return double(sample(s, start + ((k % n) + n) % n, ch));
    };
    const int64_t n = end - start;
    for (int ch = 0; ch < 2; ++ch) {
        double local = 0;
        for (int64_t k = n - 441; k < n + 441; ++k) {
            double d2 = at(k, ch) - 2 * at(k - 1, ch) + at(k - 2, ch);
            local += d2 * d2;
        }
        local = std::sqrt(local / 882);
        for (int64_t k = n - 2; k <= n + 1; ++k) {
            double d2 = at(k, ch) - 2 * at(k - 1, ch) + at(k - 2, ch);
            EXPECT_LT(std::fabs(d2), 6 * local + 50) << "at the loop join, channel " << ch;
        }
        const double step = std::fabs(at(n, ch) - at(n - 1, ch));
        double sum = 0;
        for (int64_t k = 1; k < n; ++k) sum += std::pow(at(k, ch) - at(k - 1, ch), 2);
        EXPECT_LT(step, 4 * std::sqrt(sum / double(n)) + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundAssets, ::testing::ValuesIn(SoundMaster::catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Catalogue, SoundAssetsTune, ::testing::ValuesIn(tunes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundAssetsHearts, GrowBrighterFromLossToTheBigGain) {
    const double gen = brightness(loadBuilt("SE_HEART_GEN"));
    const double tyu = brightness(loadBuilt("SE_HEART_TYU"));
    const double dai = brightness(loadBuilt("SE_HEART_DAI"));
    EXPECT_LT(gen, tyu);
    EXPECT_LT(tyu, dai);
}

}  // namespace

void PrintTo(const SoundMaster::Entry& e, std::ostream* os) { *os << e.name; }
