// The settings screen: the switches through the application's settings, the name request, the
// review once per save, the maker's apps, sharing, and the ad frame only once ads are live.
#include "shell/main_settings.h"
#include "video_rig.h"

using video_test::Rig;

TEST(SetteiPop, TheSwitchesStoreTheSettingsAndSurviveARestart) {
    testing_rt::TempDir dir;
    {
        // The inner scope ends the first rig, whose destructor closes the save files, before the
        // second rig opens the same folder. The folder itself is declared outside, so it outlives
        // both.
        Rig rig(640, 960, dir.path());
        SetteiPop& s = rig.openSettei();
        // Frame 1 of a switch stands for on (the Ng value is 0) and frame 2 for off (the Ng value
        // is 1).
        EXPECT_EQ(s.parts.btn2->currentFrame(), 1);
        EXPECT_EQ(s.parts.btn3->currentFrame(), 1);
        rig.tap(*s.parts.btn[2]);
        rig.tap(*s.parts.btn[3]);
        EXPECT_EQ(rig.lastSound(), "SE_CLICK");
        EXPECT_EQ(s.parts.btn2->currentFrame(), 2);
        EXPECT_EQ(s.parts.btn3->currentFrame(), 2);
        EXPECT_EQ(rig.main->soundNg(), 1);
        EXPECT_EQ(rig.main->pushNg(), 1);
        EXPECT_TRUE(rig.main->soundMaster->manager().seMuted());
        EXPECT_TRUE(rig.main->soundMaster->manager().bgmMuted());
        rig.rt.settleWrites();
    }
    Rig again(640, 960, dir.path());
    EXPECT_EQ(again.main->soundNg(), 1);
    EXPECT_EQ(again.main->pushNg(), 1);
    SetteiPop& s = again.openSettei();
    EXPECT_EQ(s.parts.btn2->currentFrame(), 2);
    // The same button switches both ways: starting from the restored 1, one tap brings the value
    // back to 0 and the picture from frame 2 to frame 1.
    again.tap(*s.parts.btn[2]);
    EXPECT_EQ(again.main->soundNg(), 0);
    EXPECT_EQ(s.parts.btn2->currentFrame(), 1);
}

TEST(SetteiPop, TheReviewPageOpensOnlyOncePerSave) {
    testing_rt::TempDir dir;
    {
        Rig rig(640, 960, dir.path());
        SetteiPop& s = rig.openSettei();
        rig.tap(*s.parts.btn[6]);
        ASSERT_EQ(rig.rt.browser.opened.size(), 1u);
        EXPECT_EQ(rig.rt.browser.opened[0], "http://game.example/api_v1/review.php?app_id=112");
        EXPECT_EQ(s.flush_negai, 1);
        EXPECT_FALSE(s.parts.btn[6]->visible);
        // The rig builds a new screen only when its pointer is empty, and the stage was given a
        // raw pointer, so the old screen is detached first and released after.
        rig.rt.stage->removeChild(rig.settei.get());
        rig.settei.reset();  // a screen built later shows the button again, but it only clicks
        SetteiPop& later = rig.openSettei();
        EXPECT_TRUE(later.parts.btn[6]->visible);
        rig.tap(*later.parts.btn[6]);
        EXPECT_EQ(rig.lastSound(), "SE_CLICK");
        EXPECT_EQ(rig.rt.browser.opened.size(), 1u);
        // The screen only asks for a save through flush_negai, and the rig's helpers do not act on
        // that request, so the test flushes by itself before the restart.
        rig.main->so->flush();
        rig.rt.settleWrites();
    }
    Rig again(640, 960, dir.path());
    again.tap(*again.openSettei().parts.btn[6]);
    EXPECT_TRUE(again.rt.browser.opened.empty());
}

TEST(SetteiPop, TheNameButtonAsksTheSceneForTheKeyboard) {
    Rig rig;
    SetteiPop& s = rig.openSettei();
    rig.tap(*s.parts.btn[1]);
    // The screen only raises this flag; opening the keyboard is left to the scene, so the flag is
    // all that is checked.
    EXPECT_EQ(s.input_openFlg, 1);
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
}

TEST(SetteiPop, TheMakersAppsOpenTheirPages) {
    Rig rig;
    rig.main->sisterAppUrls = {"https://apps.example/hoshi", "https://apps.example/neko", "https://apps.example/kotonoha"};
    SetteiPop& s = rig.openSettei();
    for (int n : {4, 7, 8}) rig.tap(*s.parts.btn[size_t(n)]);
    // Buttons 4, 7 and 8 lead to entries 0, 1 and 2 of the list. Comparing the whole vector also
    // catches a page opened twice or out of order.
    EXPECT_EQ(rig.rt.browser.opened,
              (std::vector<std::string>{"https://apps.example/hoshi", "https://apps.example/neko", "https://apps.example/kotonoha"}));
}

TEST(SetteiPop, SharingOpensTheWebSharePageWithTheWholeMessage) {
    Rig rig;
    SetteiPop& s = rig.openSettei();
    EXPECT_EQ(s.shareText.find('@'), std::string::npos);
    EXPECT_NE(s.shareText.find("\n\n"), std::string::npos);  // "@@" leaves an empty line
    rig.tap(*s.parts.btn[5]);
    ASSERT_EQ(rig.rt.browser.opened.size(), 1u);
    const std::string& url = rig.rt.browser.opened[0];
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with this text.
    EXPECT_EQ(url.rfind("http://game.example/api_v1/tw_common.php?in_msg=Tovelia%0A", 0), 0u) << url;
    EXPECT_NE(url.find("%0A%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A//game.example/nv-kivet"), std::string::npos) << url;
}

TEST(SetteiPop, ShareMessagesArePercentEncodedFromUtf8) {
    // Each UTF-8 byte that is not kept becomes an escape of its own: 恋 is three bytes and gives
    // three escapes. A space must become %20, since a plus sign passes through unchanged.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"恋", "%E6%81%8B"},
        {"@-_.*+/", "@-_.*+/"},
        {"a b&c=d?", "a%20b%26c%3Dd%3F"},
        {"#Tovelia♪", "%23Tovelia%E2%99%AA"},
    };
    for (const auto& c : cases) {
        const std::string page = MainSettings::webSharePage("h.example", "T", "p", c.text);
        EXPECT_EQ(page, std::string("http://h.example/api_v1/tw_common.php?in_msg=T%0A") + c.encoded +
                            "%0A%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A//h.example/nv-p")
            << c.text;
    }
    // Without a host the result is an empty string, not an address with a gap in it.
    EXPECT_EQ(MainSettings::webSharePage("", "T", "p", "x"), "");
}

TEST(SetteiPop, TheNotificationSwitchIsNotShownOnIOS) {
    {
        // This rig is scoped because building another one closes all save files, including those
        // of a rig still alive.
        Rig rig(640, 960, {}, "Apple iOS");
        EXPECT_FALSE(rig.openSettei().parts.btn[3]->visible);
    }
    Rig desktop;
    EXPECT_TRUE(desktop.openSettei().parts.btn[3]->visible);
}

TEST(SetteiPop, WithNoAdLiveThereIsNoAdFrameAndTheSlotNeverStarts) {
    Rig rig;
    SetteiPop& s = rig.openSettei();
    EXPECT_FALSE(s.sinsa);
    EXPECT_FALSE(s.parts._ad_waku->visible);
    EXPECT_TRUE(s.parts.list->visible);
    // Even a direct call to start the slot must leave the frame hidden while sinsa is false.
    s._start_adRectan();
    EXPECT_FALSE(s.parts._ad_waku->visible);
}
