// Effects: each plays from its start and never overlaps itself; pause and continue.
#include "sound_test_rig.h"

using sound_test::kEffectMs;
using sound_test::Rig;

namespace {

TEST(SoundSe, AnEffectRestartedStopsThePreviousPlayback) {
    Rig rig;
    // Only two 100 ms frames pass here, so the first playback is a third of the way through its
    // 600 ms when the name is played again.
    rig.sm().playSE("SE_CLICK");
    rig.run(200);
    const auto first = rig.se("SE_CLICK").channel;
    rig.sm().playSE("SE_CLICK");
    const auto second = rig.se("SE_CLICK").channel;
    EXPECT_NE(first, second);
    // A restart takes a new channel and must stop the old one itself; otherwise both would sound
    // and playingCount() would be 2.
    EXPECT_FALSE(rig.out.isPlaying(first));
    EXPECT_EQ(rig.out.position(second), 0);
    EXPECT_EQ(rig.out.playingCount(), 1);
    // The first playback's end never arrives to cut the second one short.
    rig.run(kEffectMs - 200 + 100, 50);
    // The second playback is now 500 ms into its 600, while the first one's end would have fallen
    // 400 ms into this run.
    EXPECT_TRUE(rig.se("SE_CLICK").isPlaying());
}

TEST(SoundSe, EffectsPlayIndependentlyAndEndOnTheirOwn) {
    Rig rig;
    rig.sm().playSE("SE_CLICK");
    rig.run(300);
    rig.sm().playSE("SE_RES");
    EXPECT_EQ(rig.out.playingCount(), 2);
    // This brings SE_CLICK to 650 ms, past its 600, and SE_RES to only 350; the next 400 ms take
    // SE_RES to 750.
    rig.run(kEffectMs - 300 + 50);
    EXPECT_FALSE(rig.se("SE_CLICK").isPlaying());
    EXPECT_TRUE(rig.se("SE_RES").isPlaying());
    rig.run(400);
    EXPECT_FALSE(rig.se("SE_RES").isPlaying());
    EXPECT_EQ(rig.out.playingCount(), 0);
}

TEST(SoundSe, PausedEffectsContinueFromTheirPositionFinishedOnesStaySilent) {
    Rig rig;
    rig.sm().playSE("SE_TUTI");
    rig.run(kEffectMs + 100);  // finished before the pause
    rig.sm().playSE("SE_CLICK");
    rig.run(200);
    rig.sm().chudanSEAll();
    EXPECT_EQ(rig.out.playingCount(), 0);
    // The pause lasts far longer than an effect, so a position that kept counting with the clock
    // would have reached the end before the replay.
    rig.run(5000, 500);
    rig.sm().rePlaySEAll();
    EXPECT_FALSE(rig.se("SE_TUTI").isPlaying());
    ASSERT_TRUE(rig.se("SE_CLICK").isPlaying());
    EXPECT_EQ(rig.se("SE_CLICK").position(), 200);
    rig.run(kEffectMs - 200 + 50);
    EXPECT_FALSE(rig.se("SE_CLICK").isPlaying());
}

TEST(SoundSe, StopOneOrAll) {
    Rig rig;
    rig.sm().playSE("SE_CLICK");
    rig.sm().playSE("SE_KAKERA");
    rig.sm().playSE("SE_BUNKI");
    rig.sm().stopSE("SE_KAKERA");
    EXPECT_FALSE(rig.se("SE_KAKERA").isPlaying());
    EXPECT_EQ(rig.out.playingCount(), 2);
    rig.sm().stopSEAll();
    EXPECT_EQ(rig.out.playingCount(), 0);
    rig.sm().playSE("NO_SUCH_EFFECT");
    rig.sm().stopSE("NO_SUCH_EFFECT");
    EXPECT_EQ(rig.out.playingCount(), 0);
}

TEST(SoundSe, AMissingRecordingPlaysSilentlyAndEnds) {
    Rig rig;
    rig.data.files.erase("assets/sounds/SE_TICKET.wav");
    // The explicit length of 19 is needed because the text holds zero bytes; without it the string
    // would stop after five characters.
    rig.data.files["assets/sounds/SE_ZITAN.wav"] = std::string("RIFF\x10\0\0\0WAVEgarbage", 19);
    SoundMaster sm(rig.out, 0);
    sm.playSE("SE_TICKET");
    sm.playSE("SE_ZITAN");
    // The clock has not moved, so a single tick has to be enough to end both sounds.
    rig.loop.tick();
    EXPECT_FALSE(sm.manager().getSE("SE_TICKET")->isPlaying());
    EXPECT_FALSE(sm.manager().getSE("SE_ZITAN")->isPlaying());
}

}  // namespace
