// The game scene's shell on the real application: its first start, tabs and their refusals, the
// talk list and its badges, the interstitial popup's count, the once-a-second save and the
// notifications chosen when the game goes to the background.
#include "game/game_popups.h"
#include "game/info_pop.h"
#include "game_rig.h"
#include "ads/ad_manager.h"
#include "lib/my_click_manager.h"
#include "platform/clock.h"
#include "screens/kobetu_talk.h"
#include "screens/talk_list.h"

using game_test::Rig;

namespace {

TEST(GameSceneStart, TheFirstGameOpensTheTalkListWithHisRowUnderTheNotificationIntroduction) {
    Rig rig(4);
    GameScene& g = rig.scene();
    EXPECT_EQ(g._open_pop, GameScene::TARK_POP);
    ASSERT_TRUE(g.talk_list);
    EXPECT_EQ(g.talk_list->_list_nagasa(), 2);  // one row: the man picked first
    ASSERT_TRUE(g.tutPush_pop);
    EXPECT_EQ(g.tutPush_pop->stat, 1);
    EXPECT_EQ(g.talk_list->row(1)->chargeNo, 4);
    // His first message arrives on the first frames: an unread badge on his row and on the tab.
    EXPECT_TRUE(g.talk_list->row(1)->parts->badge->visible);
    EXPECT_TRUE(g.f_badge[GameScene::TARK_POP]->visible);

    rig.closeIntroduction();
    EXPECT_EQ(g.tutPush_pop->stat, 0);
    EXPECT_FALSE(g.tutPush_pop->visible);
    EXPECT_EQ(rig.data().get(savekey::tutEnd).get(0).asInt(), 1);
}

TEST(GameSceneStart, ALaterGameShowsNoIntroductionAndSavesWhatChangedWithinASecond) {
    testing_rt::TempDir dir;
    {
        Rig rig(1, dir.path());
        rig.closeIntroduction();
        rig.rt.runSeconds(2);
    }
    Rig rig(1, dir.path());
    EXPECT_FALSE(rig.scene().tutPush_pop);  // the introduction was saved as seen
    // His talk began and his first message waits unread: the restart still knows it.
    EXPECT_EQ(rig.data().get(savekey::chInitFlgArray).get(1).asInt(), 1);
    EXPECT_GT(rig.data().get(savekey::otoTimeArray).get(1).asNumber(), 0);
}

TEST(GameSceneTabs, TabsRefuseWhatTheStateForbids) {
    Rig rig;
    GameScene& g = rig.scene();
    rig.closeIntroduction();
    struct Case {
        const char* what;
        int tab;
        int tutTyu, kobetu_move;
        int expectOpen;
    } cases[] = {
        {"the open tab again", GameScene::TARK_POP, 0, 0, GameScene::TARK_POP},
        {"while a tutorial blocks", GameScene::FRIEND_POP, 1, 0, GameScene::TARK_POP},
        {"while the talk slides", GameScene::TIME_POP, 0, 1, GameScene::TARK_POP},
        {"a free tab", GameScene::TIME_POP, 0, 0, GameScene::TIME_POP},
        {"back to the list", GameScene::TARK_POP, 0, 0, GameScene::TARK_POP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.tutTyu = c.tutTyu;
        g.kobetu_move = c.kobetu_move;
        g._touch_footer(c.tab);
        g.tutTyu = 0;
        g.kobetu_move = 0;
        EXPECT_EQ(g._open_pop, c.expectOpen);
        EXPECT_EQ(g.f_btn[GameScene::TARK_POP]->currentFrame(), c.expectOpen == GameScene::TARK_POP ? 2 : 1);
    }
    EXPECT_EQ(rig.main->next_pop, GameScene::TARK_POP);
    EXPECT_EQ(std::string(g._midasi->text()), GameScene::TITLE_TALK);
}

TEST(GameSceneInterstitial, EveryEighthTabOpeningCountsTheStartsOpeningsToo) {
    for (bool adsLive : {false, true}) {
        SCOPED_TRACE(adsLive ? "ads live" : "no ads");
        Rig rig;
        GameScene& g = rig.scene();
        rig.closeIntroduction();
        rig.main->adManager->checkOKFlg = adsLive ? 1 : 0;
        EXPECT_EQ(g.interCnt, 2);  // the start opened the talk list twice
        const int tabs[] = {GameScene::TIME_POP, GameScene::TARK_POP, GameScene::FRIEND_POP, GameScene::TARK_POP,
                            GameScene::TIME_POP};
        for (int t : tabs) g._touch_footer(t);
        EXPECT_EQ(g.interCnt, 7);
        EXPECT_FALSE(g.interAd_pop);
        g._touch_footer(GameScene::TARK_POP);
        EXPECT_EQ(g.interCnt, 0);  // restarts whether or not an ad could show
        EXPECT_EQ(bool(g.interAd_pop), adsLive);
        if (adsLive) {
            EXPECT_EQ(g.interAd_pop->stat, 1);
            // While it is open, tabs are refused and a touched row waits.
            g._touch_footer(GameScene::FRIEND_POP);
            EXPECT_EQ(g._open_pop, GameScene::TARK_POP);
            g.talk_list->listTouch_flg = 1;
            g.talk_list->listTouch_no = 1;
            rig.rt.runFrames(3);
            EXPECT_EQ(g.talk_list->listTouch_flg, 1);
        }
    }
}

TEST(GameSceneBanner, AnnouncesHisMessageAndFadesAfterASecond) {
    Rig rig;
    GameScene& g = rig.scene();
    rig.closeIntroduction();
    g._TK_info(1, "ねえ、\n起きてる？");
    EXPECT_EQ(g.info_pop->stat, 1);
    EXPECT_EQ(std::string(g.info_pop->parts.text->text()), "みなと:ねえ、 起きてる？");
    rig.rt.runSeconds(1.5);  // 0.8 of the distance each frame, down to a twentieth of a unit
    EXPECT_EQ(g.info_pop->stat, 2);
    EXPECT_NEAR(g.info_pop->y, -g.hosei, 0.05);  // on the display's top edge
    rig.rt.runSeconds(2);  // a second shown, then 20 frames of fading
    EXPECT_EQ(g.info_pop->stat, 0);
    EXPECT_FALSE(g.info_pop->visible);
}

TEST(GameSceneSuspend, SchedulesHisNextMessageTenSecondsAfterItFallsDue) {
    struct Case {
        double intoWait;  // seconds since her reply
        bool scheduled;
        double delay;
    } cases[] = {{30, true, 100}, {115, true, 15}, {121, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intoWait);
        Rig rig;
        GameScene& g = rig.scene();
        rig.closeIntroduction();
        // She answered row 1; his row 2 comes 120 s after her reply.
        plat::Value& d = rig.data();
        d[savekey::shSinkoudoArray][1] = 1;
        d[savekey::chSinkoudoArray][1] = 1;
        d[savekey::shuResLog][1][1] = 1;
        d[savekey::hensin_delayTime][1] = 120;
        d[savekey::timeline_delayTime][1] = -1;
        d[savekey::otoTimeArray][1] = 0.0;
        g.engine->updatePlayTimer();
        d[savekey::hensinTimeStampArray][1] = double(g.engine->playTimer - int64_t(c.intoWait * 1000));
        rig.notes.scheduled.clear();
        rig.rt.runtime.lifecycle.onDeactivate();
        ASSERT_EQ(rig.notes.scheduled.size(), c.scheduled ? 1u : 0u);
        if (c.scheduled) {
            EXPECT_NEAR(rig.notes.scheduled[0].delayMs / 1000.0, c.delay, 1.0);
            EXPECT_EQ(rig.notes.scheduled[0].title, "Tovelia");
            EXPECT_EQ(rig.notes.scheduled[0].body.rfind("みなと:", 0), 0u);
        }
        rig.rt.runtime.lifecycle.onActivate();
    }
}

}  // namespace

namespace {

// A reply is on disk within about a second: a game killed then (its save folder copied as the
// kill leaves it, with no exit save) starts again with the reply kept.
TEST(GameSceneSaving, AReplyIsOnDiskWithinASecondWithoutAnExitSave) {
    testing_rt::TempDir killed;
    {
        Rig rig;
        rig.closeIntroduction();
        GameScene& g = rig.scene();
        g.talk_list->listTouch_flg = 1;
        g.talk_list->listTouch_no = 1;
        rig.rt.runSeconds(2);
        ASSERT_EQ(g.kobetu_move, 2);
        g.kobetu_talk->hensin_select = 1;  // her reply to his first row
        rig.rt.runFrames(1);
        ASSERT_EQ(g.engine->shSinkoudo(1), 1);
        rig.rt.runSeconds(1.2);
        rig.rt.settleWrites();
        // The kill: only what reached the disk survives.
        for (const auto& f : std::filesystem::directory_iterator(rig.rt.storageDir()))
            std::filesystem::copy(f.path(), killed.path() / f.path().filename());
    }
    Rig again(1, killed.path());
    EXPECT_EQ(again.data().get(savekey::shSinkoudoArray).get(1).asInt(), 1);
    EXPECT_GT(again.data().get(savekey::hensinTimeStampArray).get(1).asNumber(), 0);
}

}  // namespace

namespace {

// Leaving the scene within a second of a change saves it with the scene's leaving, so a kill just
// after it loses nothing.
TEST(GameSceneSaving, LeavingTheSceneSavesWhatWaitedForTheNextSecond) {
    testing_rt::TempDir killed;
    {
        Rig rig;
        rig.closeIntroduction();
        rig.rt.runSeconds(2);
        GameScene& g = rig.scene();
        rig.data()[savekey::tickeSu] = 7;
        g.engine->flush_shite = true;  // asked for a save, due at the next second
        rig.main->sceneController->toScene("TitleScene");
        rig.rt.runFrames(2);
        rig.rt.settleWrites();
        for (const auto& f : std::filesystem::directory_iterator(rig.rt.storageDir()))
            std::filesystem::copy(f.path(), killed.path() / f.path().filename());
    }
    Rig again(1, killed.path());
    EXPECT_EQ(again.data().get(savekey::tickeSu).asInt(), 7);
}

}  // namespace
