// Background tunes: one at a time, pause and continue, repetition from the start offset.
#include <algorithm>

#include "sound_test_rig.h"

using sound_test::kTuneMs;
using sound_test::Rig;

namespace {

TEST(SoundBgm, PlayFadeOfTheCurrentTuneChangesNothing) {
    Rig rig;
    rig.sm().playFadeBGM("BGM_HAPPY", 2000);
    rig.run(700);
    MySound& tune = rig.bgm("BGM_HAPPY");
    const auto channel = tune.channel;
    const int step = tune.fadeStep;
    const double volume = rig.heard(tune);
    rig.sm().playFadeBGM("BGM_HAPPY", 2000);
    rig.sm().playBGM("BGM_HAPPY");
    EXPECT_EQ(tune.channel, channel);
    EXPECT_EQ(tune.fadeStep, step);
    EXPECT_EQ(rig.heard(tune), volume);
    EXPECT_NEAR(double(tune.position()), 720.0, 1.0);  // no restart
}

TEST(SoundBgm, AnotherTuneWhileOneFadesOutStopsTheFadingOneAtOnce) {
    Rig rig;
    rig.sm().playBGM("BGM_BAD");
    rig.run(1000);
    rig.sm().stopFadeBGM(2000);
    rig.run(500);
    MySound& fading = rig.bgm("BGM_BAD");
    const auto channel = fading.channel;
    rig.sm().playBGM("BGM_NORMAL");
    EXPECT_FALSE(fading.isPlaying());
    EXPECT_FALSE(rig.out.isPlaying(channel));
    EXPECT_EQ(rig.sm().nowBGM(), "BGM_NORMAL");
    EXPECT_EQ(rig.out.playingCount(), 1);
    rig.run(3000);  // the old fade does not come back to stop the new tune
    EXPECT_TRUE(rig.bgm("BGM_NORMAL").isPlaying());
    EXPECT_DOUBLE_EQ(rig.heard(rig.bgm("BGM_NORMAL")), 0.5);
}

TEST(SoundBgm, ATunePausedAt12_3SecondsContinuesAt12_3Seconds) {
    Rig rig;
    rig.sm().playBGM("BGM_NORMAL");  // starts 32 ms into its recording
    rig.run(12300 - 32);
    MySound& tune = rig.bgm("BGM_NORMAL");
    ASSERT_NEAR(double(tune.position()), 12300.0, 1.0);
    rig.sm().chudanBGM();
    const int64_t paused = tune.position();
    EXPECT_FALSE(tune.isPlaying());
    EXPECT_EQ(rig.out.playingCount(), 0);
    rig.run(60000, 1000);
    EXPECT_EQ(tune.position(), paused);
    rig.sm().rePlayBGM();
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_EQ(tune.position(), paused);
    rig.run(700);
    EXPECT_NEAR(double(tune.position()), double(paused + 700), 1.0);
    rig.sm().rePlayBGM();  // not paused: nothing happens
    EXPECT_NEAR(double(tune.position()), double(paused + 700), 1.0);
}

TEST(SoundBgm, APausedFadeGoesOnAfterContinuing) {
    Rig rig;
    rig.sm().playFadeBGM("BGM_BAD", 1000);
    rig.run(300);
    MySound& tune = rig.bgm("BGM_BAD");
    rig.sm().chudanBGM();
    rig.run(5000);
    rig.sm().rePlayBGM();
    EXPECT_NEAR(rig.heard(tune), 0.15, 1e-9);
    rig.run(700);
    EXPECT_NEAR(rig.heard(tune), 0.5, 1e-9);
    EXPECT_EQ(tune.fadeMode, MySound::FADE_NONE);
}

struct OffsetCase {
    const char* name;
    int64_t offset;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name << " from " << c.offset << " ms"; }

class SoundBgmRepeat : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(SoundBgmRepeat, EveryRepetitionStartsAtTheStartOffsetNeverAtZero) {
    const auto [name, offset] = GetParam();
    Rig rig;
    rig.sm().playBGM(name);
    MySound& tune = rig.bgm(name);
    EXPECT_EQ(tune.position(), offset);
    rig.run(kTuneMs - offset - 200, 1000);
    int64_t lowest = kTuneMs;
    for (int i = 0; i < 40; ++i) {  // across the turn, 10 ms at a time
        rig.frame(10);
        lowest = std::min(lowest, tune.position());
    }
    // The first reading after the turn is within one 10-ms frame past the start offset.
    EXPECT_GE(lowest, offset);
    EXPECT_LE(lowest, offset + 10);
    EXPECT_EQ(tune.loopCount, 1);
    EXPECT_TRUE(tune.isPlaying());
    rig.run(2 * kTuneMs, 1000);
    EXPECT_EQ(tune.loopCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Tunes, SoundBgmRepeat,
                         ::testing::Values(OffsetCase{"BGM_BAD", 15}, OffsetCase{"BGM_HAPPY", 20},
                                           OffsetCase{"BGM_NORMAL", 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBgm, TunesAreDecodedOnFirstUseEffectsAtRegistration) {
    Rig rig;
    EXPECT_EQ(rig.bgm("BGM_HAPPY").sound, nullptr);
    EXPECT_NE(rig.se("SE_CLICK").sound, nullptr);
    EXPECT_EQ(rig.se("SE_CLICK").lengthSteps, sound_test::kEffectMs / 100);
    rig.sm().playBGM("BGM_HAPPY");
    ASSERT_NE(rig.bgm("BGM_HAPPY").sound, nullptr);
    EXPECT_EQ(rig.bgm("BGM_HAPPY").lengthSteps, (kTuneMs - 20) / 100);
}

// A long session hears every tune: only the one playing (or paused) keeps its recording.
TEST(SoundBgm, ATuneThatEndedGivesBackItsRecordingAndPlaysAgainInFull) {
    Rig rig;
    rig.sm().playBGM("BGM_OP");
    std::weak_ptr<const plat::SoundData> op = rig.bgm("BGM_OP").sound;
    ASSERT_FALSE(op.expired());
    // A tune is read from its file as it plays, never held decoded; effects are decoded at once.
    EXPECT_TRUE(op.lock()->stream);
    EXPECT_TRUE(op.lock()->samples.empty());
    EXPECT_FALSE(rig.se("SE_CLICK").sound->samples.empty());
    rig.loop.tick();
    rig.sm().playBGM("BGM_HAPPY");
    rig.loop.tick();
    EXPECT_TRUE(op.expired());
    ASSERT_NE(rig.bgm("BGM_HAPPY").sound, nullptr);
    // Paused with the game, it keeps its recording and goes on where it was.
    rig.sm().chudanBGM();
    EXPECT_NE(rig.bgm("BGM_HAPPY").sound, nullptr);
    rig.sm().rePlayBGM();
    EXPECT_TRUE(rig.bgm("BGM_HAPPY").isPlaying());
    rig.sm().stopBGM();
    EXPECT_EQ(rig.bgm("BGM_HAPPY").sound, nullptr);
    // Played again, it is read afresh and runs its whole length.
    rig.sm().playBGM("BGM_OP");
    ASSERT_NE(rig.bgm("BGM_OP").sound, nullptr);
    EXPECT_EQ(rig.bgm("BGM_OP").lengthSteps, (kTuneMs - rig.bgm("BGM_OP").startTime) / 100);
    EXPECT_TRUE(rig.bgm("BGM_OP").isPlaying());
    EXPECT_EQ(rig.out.playingCount(), 1);
}

TEST(SoundBgm, StopAndUnknownNames) {
    Rig rig;
    rig.sm().playBGM("BGM_BAD");
    rig.sm().playBGM("NO_SUCH_TUNE");
    EXPECT_EQ(rig.sm().nowBGM(), "BGM_BAD");
    rig.sm().stopBGM();
    EXPECT_EQ(rig.sm().nowBGM(), "");
    EXPECT_EQ(rig.out.playingCount(), 0);
    rig.sm().stopBGM();
    rig.sm().stopFadeBGM();
    rig.sm().chudanBGM();
    rig.sm().rePlayBGM();
    EXPECT_EQ(rig.out.playingCount(), 0);
}

}  // namespace
