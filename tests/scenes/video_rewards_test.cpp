// The rewarded-video wrapper on a provider the test drives: what counts as watched, the call to
// action, the interstitial's triggers around a video, and the game's pause inside the window.
#include <gtest/gtest.h>

#include "platform/video_ad.h"
#include "scenes/video_rewards.h"

namespace {

// Plays the application's part: it counts the wrapper's requests and holds the interstitial's two
// triggers. They start with different values, so a restore that swaps them or sets both alike is
// noticed.
struct App final : VideoApp {
    int sound = 0;
    bool chudanFukki = true, houchi = false;
    bool inBackground = false;
    int suspends = 0, resumes = 0, slotsBack = 0;
    int soundNg() const override { return sound; }
    bool interChudanFukkiOn() const override { return chudanFukki; }
    bool interHouchiOn() const override { return houchi; }
    void setInterTriggers(bool c, bool h) override {
        chudanFukki = c;
        houchi = h;
    }
    bool suspended() const override { return inBackground; }
    void suspendForVideo() override { ++suspends; }
    void resumeAfterVideo() override {
        ++resumes;
        if (VideoFlags::fukkiVideo) {  // as the application's resume does
            // Clearing the flag before restoring makes the saved triggers come back once per
            // video; a later resume leaves them alone.
            VideoFlags::fukkiVideo = false;
            setInterTriggers(VideoFlags::chudanFukkiOn, VideoFlags::houchiOn);
        }
    }
    void adActiveAll() override { ++slotsBack; }
};

struct Wrapper {
    App app;
    plat::FakeVideoAdSdk sdk;
    // Built from the two members above, so it must stay declared after them; it is then also
    // destroyed before them.
    VideoRewards video{app, &sdk};
    int rewards = 0;
    Wrapper() { EXPECT_TRUE(video.create("ios", "android")); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void play() { ASSERT_TRUE(video.playAd([this] { ++rewards; })); }
};

}  // namespace

TEST(VideoRewards, OnlyAVideoWatchedPastFourFifthsOrWhoseCallToActionWasTappedEarns) {
    // The limit is strict: 16.5 of 20 is 0.825 and earns, while 16 of 20 is exactly 0.8 and does
    // not. With the call to action tapped, even 3 of 20 earns.
    const struct {
        double watched;
        bool cta;
        int rewards;
    } cases[] = {{20, false, 1}, {16.5, false, 1}, {16, false, 0}, {3, false, 0}, {0, false, 0}, {3, true, 1}, {20, true, 1}};
    for (const auto& c : cases) {
        Wrapper w;
        int canceled = 0;
        w.video.addEventListenerCanceled([&] { ++canceled; });
        w.play();
        w.sdk.fireStarted();
        w.sdk.fireViewed(c.watched, 20);
        w.sdk.fireViewed(c.watched, 20);  // a second report changes nothing
        w.sdk.fireFinished(c.cta);
        SCOPED_TRACE(testing::Message() << c.watched << " of 20, call to action " << c.cta);
        EXPECT_EQ(w.rewards, c.rewards);
        // Cancelling depends on the watched share alone, so the case of 3 seconds with a tap is
        // reported as canceled and still earns its reward.
        EXPECT_EQ(canceled > 0, c.watched / 20 <= 0.8);
        EXPECT_FALSE(w.video.inPlayingVideo());
    }
}

TEST(VideoRewards, PlaysMutedWhenTheSoundIsOffAndNeverTwiceAtOnce) {
    Wrapper w;
    w.app.sound = 1;
    w.play();
    ASSERT_EQ(w.sdk.plays.size(), 1u);
    EXPECT_FALSE(w.sdk.plays[0].sound);
    EXPECT_TRUE(w.sdk.plays[0].rewarded);
    // No start has been reported yet, so it is the accepted request itself that blocks a second
    // one, and the provider is not asked again.
    EXPECT_FALSE(w.video.playAd([] {}));
    EXPECT_EQ(w.sdk.plays.size(), 1u);
}

TEST(VideoRewards, TheGamePausesAroundAVideoInsideTheWindowAndItsTriggersComeBack) {
    Wrapper w;
    w.play();
    EXPECT_FALSE(w.app.chudanFukki);
    EXPECT_FALSE(w.app.houchi);
    w.sdk.fireStarted();
    EXPECT_EQ(w.app.suspends, 1);
    w.sdk.fireViewed(20, 20);
    w.sdk.fireFinished(false);
    EXPECT_EQ(w.app.resumes, 1);
    // The values from before the video return, true and false, rather than both triggers being
    // switched on.
    EXPECT_TRUE(w.app.chudanFukki);
    EXPECT_FALSE(w.app.houchi);
}

TEST(VideoRewards, AVideoThatTakesTheAppAwayLeavesThePauseToTheSystem) {
    Wrapper w;
    w.sdk.insideApp = false;
    w.play();
    w.sdk.fireStarted();
    w.sdk.fireFinished(false);
    EXPECT_EQ(w.app.suspends, 0);
    EXPECT_EQ(w.app.resumes, 0);
    EXPECT_EQ(w.app.slotsBack, 1);
    // The application's resume never ran here, so the triggers must have been restored without it,
    // and the flag must be down or a later resume would restore them again.
    EXPECT_TRUE(w.app.chudanFukki);
    EXPECT_FALSE(VideoFlags::fukkiVideo);
}

TEST(VideoRewards, WithoutAProviderOrInTestModeNoVideoIsEverAvailable) {
    App app;
    VideoRewards none(app, nullptr);
    EXPECT_FALSE(none.create("a", "b"));
    EXPECT_FALSE(none.isAdAvailable());
    EXPECT_FALSE(none.playAd([] {}));
    Wrapper w;
    // The wrapper was already created successfully, so the refusals below come from test mode
    // alone.
    w.video.isTestMode = true;
    EXPECT_FALSE(w.video.isAdAvailable());
    EXPECT_FALSE(w.video.playAd([] {}));
    plat::FakeVideoAdSdk refusing;
    // Here a provider exists but its setup fails, which must leave the wrapper not created, just
    // as having no provider makes create fail.
    refusing.setupOk = false;
    VideoRewards failed(app, &refusing);
    EXPECT_FALSE(failed.create("a", "b"));
    EXPECT_FALSE(failed.isCreated);
}
