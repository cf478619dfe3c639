// The player's sound setting, muting while playing, and the app's suspend and resume.
#include "sound_test_rig.h"

using sound_test::Rig;

namespace {

TEST(SoundMute, SoundOffPlaysSilentlyAndSwitchingOnGivesTheVolumeBackAtOnce) {
    Rig rig(/*soundNg=*/1);
    rig.sm().playBGM("BGM_HAPPY");
    rig.sm().playSE("SE_KAKERA");
    rig.run(300);
    MySound& tune = rig.bgm("BGM_HAPPY");
    MySound& effect = rig.se("SE_KAKERA");
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(rig.heard(tune), 0.0);
    EXPECT_EQ(rig.heard(effect), 0.0);
    EXPECT_EQ(effect.position(), 300);  // silent, but running
    // No frame runs between this call and the checks, so the call itself has to raise the volume
    // of sounds already playing.
    rig.sm().setSoundNg(0);
    EXPECT_DOUBLE_EQ(rig.heard(tune), 0.5);
    EXPECT_DOUBLE_EQ(rig.heard(effect), 1.0);
}

TEST(SoundMute, MutingCoversPlayingSoundsAndOnlyItsOwnRegistry) {
    Rig rig;
    rig.sm().playBGM("BGM_BAD");
    rig.sm().playSE("SE_CLICK");
    rig.sm().volOffSE();
    EXPECT_EQ(rig.heard(rig.se("SE_CLICK")), 0.0);
    EXPECT_DOUBLE_EQ(rig.heard(rig.bgm("BGM_BAD")), 0.5);
    // The mute has to hold for the whole registry, not just for the sounds that were playing when
    // it was set.
    rig.sm().playSE("SE_RES");  // started while muted
    EXPECT_EQ(rig.heard(rig.se("SE_RES")), 0.0);
    rig.sm().volOffBGM();
    EXPECT_EQ(rig.heard(rig.bgm("BGM_BAD")), 0.0);
    // Effects come back at full volume while the tune stays silent: each registry is muted and
    // unmuted separately.
    rig.sm().volOnSE();
    EXPECT_DOUBLE_EQ(rig.heard(rig.se("SE_RES")), 1.0);
    EXPECT_EQ(rig.heard(rig.bgm("BGM_BAD")), 0.0);
}

TEST(SoundMute, AFadeRunsOnWhileMutedAndUnmutingJoinsItsCurrentStep) {
    Rig rig;
    rig.sm().volOffBGM();
    rig.sm().playFadeBGM("BGM_NORMAL", 1000);
    // 400 ms make four of the ten steps, so unmuting has to land on 0.5 * 4 / 10 = 0.2, neither at
    // the fade's start nor at full volume.
    rig.run(400);
    MySound& tune = rig.bgm("BGM_NORMAL");
    EXPECT_EQ(rig.heard(tune), 0.0);
    EXPECT_EQ(tune.fadeStep, 4);
    rig.sm().volOnBGM();
    EXPECT_NEAR(rig.heard(tune), 0.2, 1e-9);
}

TEST(SoundMute, SuspendPausesEverythingAndResumeContinuesIt) {
    Rig rig;
    rig.sm().playBGM("BGM_BAD");
    rig.sm().playSE("SE_BUNKI");
    rig.run(250);
    rig.sm()._chudan();
    EXPECT_EQ(rig.out.playingCount(), 0);
    // Thirty seconds pass while suspended; none of them may show up in the positions below.
    rig.run(30000, 1000);
    rig.sm()._fukki();
    EXPECT_EQ(rig.out.playingCount(), 2);
    // The tune starts 15 ms into its recording, so 250 ms of playback puts it at 265; the effect
    // starts at zero and stands at 250.
    EXPECT_EQ(rig.bgm("BGM_BAD").position(), 265);
    EXPECT_EQ(rig.se("SE_BUNKI").position(), 250);
    rig.sm().stopAll();
    EXPECT_EQ(rig.out.playingCount(), 0);
    EXPECT_EQ(rig.sm().nowBGM(), "");
}

TEST(SoundMute, RegistrationIgnoresEmptyAndRepeatedNamesAndCapsVolumes) {
    Rig rig;
    MySoundManager& m = rig.sm().manager();
    m.addSE("", 0, 1, 1.0);
    // This name is already registered with the rig, so the call must leave the existing entry and
    // its volume of 1.0 untouched.
    m.addSE("SE_CLICK", 0, 1, 2.0);
    EXPECT_EQ(m.getSE("SE_CLICK")->volume, 1.0);
    // A new name, so the entry is added, with its requested 9.0 cut down to the maximum.
    m.addBGM("LOUD", 0, 3, 9.0);
    EXPECT_EQ(m.getBGM("LOUD")->volume, MySoundManager::MAX_VOLUME);
    EXPECT_EQ(m.getSE(""), nullptr);
}

}  // namespace
