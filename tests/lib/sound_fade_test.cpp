// Fades move by one step per 100 ms of playback: n = msec / 100 steps, volume v * i / n.
#include "sound_test_rig.h"

using sound_test::Rig;

namespace {

struct FadeCase {
    int msec;
    int steps;
};
// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as FadeCase.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.msec << " ms in " << c.steps << " steps"; }

class SoundFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SoundFade, FadeInClimbsOneStepPer100MsOfPlayback) {
    const auto [msec, steps] = GetParam();
    Rig rig;
    rig.sm().playFadeBGM("BGM_BAD", msec);
    MySound& tune = rig.bgm("BGM_BAD");
    EXPECT_EQ(rig.heard(tune), 0.0);
    int frames = 0;
    // The limit of 1000 frames ends the loop if the fade never finishes; the step count below then
    // fails instead of the test hanging.
    while (tune.fadeMode != MySound::FADE_NONE && frames < 1000) {
        rig.frame(100);
        ++frames;
        // A 250 ms fade has two steps, so 0.25 is expected after the first frame and the full 0.5
        // after the second.
        const double expected = frames >= steps ? 0.5 : 0.5 * frames / steps;
        ASSERT_NEAR(rig.heard(tune), expected, 1e-9) << "after " << frames << " steps";
    }
    EXPECT_EQ(frames, steps);
    rig.run(1000);
    EXPECT_DOUBLE_EQ(rig.heard(tune), 0.5);  // and it plays on at its volume
}

TEST_P(SoundFade, FadeOutFallsOneStepPer100MsThenStopsTheTune) {
    const auto [msec, steps] = GetParam();
    Rig rig;
    rig.sm().playBGM("BGM_HAPPY");
    rig.run(1000);
    rig.sm().stopFadeBGM(msec);
    MySound& tune = rig.bgm("BGM_HAPPY");
    // Taken while the tune still plays, so that the output can be asked about this same channel
    // after the stop.
    const auto channel = tune.channel;
    int frames = 0;
    while (!rig.sm().nowBGM().empty() && frames < 1000) {
        rig.frame(100);
        ++frames;
        // The last step is left out because it stops the tune, which the checks after the loop
        // cover.
        if (frames < steps) {
            ASSERT_NEAR(rig.heard(tune), 0.5 - 0.5 * frames / steps, 1e-9);
        }
    }
    EXPECT_EQ(frames, steps);
    EXPECT_FALSE(tune.isPlaying());
    EXPECT_FALSE(rig.out.isPlaying(channel));
}

// 1050 and 250 are not multiples of 100: the remainder is dropped, giving 10 and 2 steps.
INSTANTIATE_TEST_SUITE_P(Steps, SoundFade,
                         ::testing::Values(FadeCase{2000, 20}, FadeCase{1000, 10}, FadeCase{1050, 10},
                                           FadeCase{250, 2}, FadeCase{100, 1}),
                         [](const auto& info) { return "ms" + std::to_string(info.param.msec); });

TEST(SoundFade, A2000MsFadeTakesTwoSecondsAtTheGamesFrameRate) {
    Rig rig;
    rig.sm().playBGM("BGM_NORMAL");
    rig.run(3000, 42);
    rig.sm().stopFadeBGM(2000);
    const int64_t start = rig.clock.getTimer();
    while (!rig.sm().nowBGM().empty() && rig.clock.getTimer() - start < 10000) rig.frame(1000 / 24);
    // A frame here lasts 41 ms (1000 / 24 in integers), so steps and frames do not line up; the
    // tolerance is one step.
    EXPECT_NEAR(double(rig.clock.getTimer() - start), 2000.0, 100.0);
}

TEST(SoundFade, AFadeOutShorterThanOneStepStopsAtOnce) {
    Rig rig;
    rig.sm().playBGM("BGM_NORMAL");
    rig.run(500);
    // 50 / 100 gives zero steps, so the tune must be stopped when the call returns, with no frame
    // run in between.
    rig.sm().stopFadeBGM(50);
    EXPECT_EQ(rig.sm().nowBGM(), "");
    EXPECT_FALSE(rig.bgm("BGM_NORMAL").isPlaying());
}

TEST(SoundFade, AFadeOutStartsFromTheVolumeReachedByAFadeIn) {
    Rig rig;
    rig.sm().playFadeBGM("BGM_BAD", 1000);
    rig.run(500);  // five of ten steps: 0.25
    MySound& tune = rig.bgm("BGM_BAD");
    ASSERT_NEAR(rig.heard(tune), 0.25, 1e-9);
    // Five steps down from 0.25 take 0.05 each, so the first leaves 0.2; a fade from the full 0.5
    // would leave 0.4.
    rig.sm().stopFadeBGM(500);
    rig.frame(100);
    EXPECT_NEAR(rig.heard(tune), 0.2, 1e-9);
    rig.run(400);
    EXPECT_EQ(rig.sm().nowBGM(), "");
}

}  // namespace
