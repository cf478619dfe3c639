// The video popup: the wait between two videos, the ticket panel's three cases, his face and
// lines, the refusals, and the whole loop with the desktop's sponsored clip.
#include "video_rig.h"

using video_test::Rig;

namespace {
constexpr double kUnusable = -0.3;
}

TEST(DogaPop, CoolDownTextIsMinutesAndSecondsOfTheHour) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {1800, "30:00"}, {59, "00:59"}, {1, "00:01"}, {0, "00:00"}, {-4, "00:00"}, {3725, "02:05"}};
    for (const auto& c : cases) EXPECT_EQ(DogaPop::coolDownText(c.seconds), c.text) << c.seconds;
}

TEST(DogaPop, TheWaitShowsBetweenHisTwoLinesAndEndsAfterHalfAnHour) {
    Rig rig;
    // The last video was watched 1675 s ago: 125 s are left.
    rig.data()[savekey::zenkaiDoga] = rig.now() - 1675.0 * 1000;
    DogaPop& pop = rig.openDoga(3, 2);
    EXPECT_EQ(pop.bubbleText(), rig.line(3, DogaPop::WAIT_BEFORE) + "02:05" + rig.line(3, DogaPop::WAIT_AFTER));
    EXPECT_DOUBLE_EQ(pop.parts.miruBtn->brightness(), kUnusable);
    // A tap on the watch button is refused while the wait runs.
    rig.tap(*pop.parts.miruBtn);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    EXPECT_FALSE(rig.clip()->playing());
    // Past 1800 s the wait is over, saved at once, and he offers a video again.
    rig.rt.clock.advance(126 * 1000);
    pop._loop(rig.now());
    EXPECT_FALSE(pop.coolingDown());
    EXPECT_EQ(rig.data().get(savekey::zenkaiDoga).asNumber(), -1);
    EXPECT_EQ(pop.flush_negai, 1);
    EXPECT_EQ(pop.bubbleText(), rig.line(3, DogaPop::VIDEO));
    EXPECT_DOUBLE_EQ(pop.parts.miruBtn->brightness(), 0);
}

TEST(DogaPop, TheTicketPanelShowsOnlyInATalkWhileHerRepliesAreOffered) {
    const struct {
        int tab, inputOpen, countDown, tickets;
        int usable;
        bool panel, cover;
    } cases[] = {
        {DogaPop::KAIWA_POP, 1, 0, 2, 1, true, false},  // choosing a reply, with tickets
        {DogaPop::KAIWA_POP, 1, 0, 0, 0, true, false},  // choosing a reply, none left
        {DogaPop::KAIWA_POP, 0, 0, 2, 0, false, true},  // reply panel closed
        {DogaPop::KAIWA_POP, 1, 1, 2, 0, false, true},  // waiting for him
        {1, 0, 0, 2, 0, false, true},                    // the friend list
    };
    Rig rig;
    for (const auto& c : cases) {
        rig.data()[savekey::tickeSu] = c.tickets;
        DogaPop& pop = rig.openDoga(1, c.tab, c.inputOpen, c.countDown);
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " input " << c.inputOpen << " count " << c.countDown);
        EXPECT_EQ(pop.tukaeruFlg, c.usable);
        EXPECT_EQ(pop.parts._oseru->visible, c.panel);
        EXPECT_EQ(pop.parts._twKakusi->visible, c.cover);
        EXPECT_DOUBLE_EQ(pop.parts.tukauBtn->brightness(), c.usable ? 0 : kUnusable);
        EXPECT_EQ(pop.parts._nokori_ticket->text(), "×" + std::to_string(c.tickets));
        // The use button: spending asks the scene to close; otherwise it is refused.
        if (c.panel) {
            rig.tap(*pop.parts.tukauBtn);
            EXPECT_EQ(pop.tukauFlg, c.usable);
            EXPECT_EQ(pop.backFlg, c.usable);
            EXPECT_EQ(rig.lastSound(), c.usable ? "SE_CLICK" : "SE_CANCEL");
        }
    }
}

TEST(DogaPop, OpenedForAnotherManShowsHisFaceAndLines) {
    Rig rig;
    DogaPop& pop = rig.openDoga(2, 1);
    EXPECT_EQ(pop.bubble.character, 2);
    EXPECT_EQ(pop.bubbleText(), rig.line(2, DogaPop::VIDEO));
    rig.openDoga(5, 1);
    EXPECT_EQ(pop.bubble.character, 5);
    EXPECT_EQ(pop.bubbleText(), rig.line(5, DogaPop::VIDEO));
}

TEST(DogaPop, WatchingTheWholeClipEarnsOneTicketAndStartsTheWait) {
    Rig rig;
    DogaPop& pop = rig.openDoga(1, 2);
    SponsoredClip& clip = *rig.clip();
    InterAdMC& inter = *rig.main->adManager->interAdMC;
    ASSERT_TRUE(inter.getHouchiOn());
    rig.tap(*pop.parts.miruBtn);
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
    ASSERT_TRUE(clip.playing());
    EXPECT_TRUE(VideoFlags::isPlayingVideo);
    // While it plays, the interstitial rests and the popup's buttons are refused.
    EXPECT_FALSE(inter.getHouchiOn());
    EXPECT_FALSE(inter.getChudanFukkiOn());
    pop.backFlg = 0;
    pop._loop(rig.now());
    rig.step(2);
    EXPECT_EQ(rig.main->chudanFlg, 0);  // the game keeps its frames under the clip
    rig.step(SponsoredClip::SECONDS * 24);
    EXPECT_TRUE(clip.ended());
    EXPECT_EQ(rig.data().get(savekey::tickeSu).asInt(), 1);
    EXPECT_TRUE(pop.coolingDown());
    rig.step(21);
    EXPECT_EQ(pop.ticketStat, 2);  // the reward popup has faded in under the clip
    EXPECT_EQ(pop.ticketGet_pop->bubble.text->text(), rig.line(1, DogaPop::THANKS));
    // Closing the clip brings the game back with the interstitial's triggers as they were.
    clip.close();
    rig.step(1);
    EXPECT_FALSE(clip.playing());
    EXPECT_FALSE(VideoFlags::isPlayingVideo);
    EXPECT_TRUE(inter.getHouchiOn());
    EXPECT_TRUE(inter.getChudanFukkiOn());
    // The reward popup's OK fades it out.
    rig.tap(*pop.ticketGet_pop->parts.back_btn);
    rig.step(25);
    EXPECT_EQ(pop.ticketStat, 0);
    EXPECT_FALSE(pop.ticketGet_pop->visible);
    // A second video waits for half an hour.
    rig.tap(*pop.parts.miruBtn);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    EXPECT_FALSE(clip.playing());
}

TEST(DogaPop, AClipClosedBeforeItsEndEarnsNothing) {
    Rig rig;
    DogaPop& pop = rig.openDoga(1, 2);
    rig.tap(*pop.parts.miruBtn);
    rig.step(SponsoredClip::SECONDS * 24 * 3 / 4);
    rig.tap(*rig.clip()->overlayCloseButton());
    rig.step(2);
    EXPECT_FALSE(rig.clip()->playing());
    EXPECT_EQ(rig.data().get(savekey::tickeSu).asInt(), 0);
    EXPECT_FALSE(pop.coolingDown());
    EXPECT_EQ(pop.rewardEndFlg, 0);
    EXPECT_EQ(pop.ticketStat, 0);
    // Another video may be watched at once.
    rig.tap(*pop.parts.miruBtn);
    EXPECT_TRUE(rig.clip()->playing());
}

TEST(DogaPop, TheClipIsSilentWhenTheSoundIsOff) {
    for (int soundNg : {0, 1}) {
        Rig rig;
        rig.main->setSoundNg(soundNg);
        DogaPop& pop = rig.openDoga(1, 2);
        rig.tap(*pop.parts.miruBtn);
        rig.step(24 * 3);
        EXPECT_EQ(rig.clip()->muted(), soundNg == 1);
        if (soundNg == 1) EXPECT_EQ(rig.clip()->notesPlayed(), 0);
        else EXPECT_GT(rig.clip()->notesPlayed(), 6);
        rig.clip()->close();
    }
}

TEST(DogaPop, WithoutAVideoProviderHeSaysThereIsNoneAndTheButtonRefuses) {
    Rig rig;
    struct NoApp final : VideoApp {
        int soundNg() const override { return 0; }
        bool interChudanFukkiOn() const override { return true; }
        bool interHouchiOn() const override { return true; }
        void setInterTriggers(bool, bool) override {}
        bool suspended() const override { return false; }
        void suspendForVideo() override {}
        void resumeAfterVideo() override {}
        void adActiveAll() override {}
    } app;
    VideoRewards none(app, nullptr);
    EXPECT_FALSE(none.create("ios-id", "android-id"));
    DogaPop& pop = rig.openDoga(4, 2, 0, 0, &none);
    EXPECT_EQ(pop.bubbleText(), rig.line(4, DogaPop::NO_VIDEO));
    EXPECT_DOUBLE_EQ(pop.parts.miruBtn->brightness(), kUnusable);
    rig.tap(*pop.parts.miruBtn);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    EXPECT_FALSE(rig.clip()->playing());
    // The close button still closes.
    rig.tap(*pop.parts.back_btn);
    EXPECT_EQ(pop.backFlg, 1);
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
}
