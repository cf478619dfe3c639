// The ending sequence in the game scene: the effect of his kind of ending, the movie, the result,
// the fragment of his heart the first time, then the offer to start his story again; an ending
// seen before goes from the result straight to that offer.
#include "game/info_pop.h"
#include "game_rig.h"
#include "scenes/saisei_pop.h"
#include "screens/friend_list.h"
#include "lib/my_click_manager.h"
#include "scenes/ending_effects.h"
#include "scenes/ending_movie.h"
#include "scenes/kakera_pop.h"
#include "scenes/reset_pop.h"
#include "scenes/result_pop.h"
#include "screens/kobetu_talk.h"
#include "screens/talk_list.h"

using game_test::Rig;

namespace {

// Opens man 1's talk from the list and lets it slide in.
void openTalk(Rig& rig) {
    rig.closeIntroduction();
    GameScene& g = rig.scene();
    g.talk_list->listTouch_flg = 1;
    g.talk_list->listTouch_no = 1;
    rig.rt.runSeconds(2);
    ASSERT_EQ(g.kobetu_move, 2);
}

// Taps through the movie until it has ended (every tap completes a page or turns it).
void readMovie(Rig& rig) {
    GameScene& g = rig.scene();
    for (int i = 0; i < 400 && g.nanikasiraEnd == 2; ++i) {
        rig.rt.tap({320, 600});
        rig.rt.runFrames(30);
    }
}

void closeResult(Rig& rig) {
    GameScene& g = rig.scene();
    rig.rt.runSeconds(9);  // its animation to the end
    g.result_pop->onClose();
    rig.rt.runSeconds(2);
}

TEST(EndingSequence, AFirstBadEndingShowsEffectMovieResultFragmentThenTheResetOffer) {
    for (bool seenBefore : {false, true}) {
        SCOPED_TRACE(seenBefore ? "seen before" : "first time");
        Rig rig;
        openTalk(rig);
        GameScene& g = rig.scene();
        // His route has just ended in bad ending 2 (as the reply resolution records it).
        rig.data()[savekey::gameOverNoArray][1] = 2;
        rig.data()[savekey::charEndComp][1][2] = 1;
        g.engine->replay_flg = seenBefore;
        g.endMotion_start(1);
        EXPECT_EQ(g.nanikasiraEnd, 1);
        ASSERT_TRUE(g.badEffect);
        rig.rt.runFrames(BadEffect::LAST_FRAME + 2);
        EXPECT_EQ(g.nanikasiraEnd, 2) << "the movie follows the effect's last frame";
        EXPECT_EQ(g.end_char, 1);
        EXPECT_EQ(g.end_no, 2);
        EXPECT_EQ(g.endMovie->replay, seenBefore) << "the end button shows on replays only";
        readMovie(rig);
        ASSERT_EQ(g.nanikasiraEnd, 3);
        EXPECT_TRUE(g.result_pop->visible);
        closeResult(rig);
        if (!seenBefore) {
            EXPECT_EQ(g.nanikasiraEnd, 4);
            ASSERT_NE(g.kakera_pop, nullptr);
            EXPECT_TRUE(g.kakera_pop->visible);
            g.kakera_pop->_exsitFlg = 1;  // the player took the fragment
            rig.rt.runFrames(2);
        }
        EXPECT_EQ(g.nanikasiraEnd, 0);
        ASSERT_TRUE(g.kobetu_talk->resetPop);
        EXPECT_TRUE(g.kobetu_talk->resetPop->view().visible) << "his story may start again";
    }
}

TEST(EndingSequence, NoBannerWhileItRunsAndTheResetKeepsTheCollection) {
    Rig rig;
    openTalk(rig);
    GameScene& g = rig.scene();
    rig.data()[savekey::gameOverNoArray][1] = 1;
    rig.data()[savekey::charEndComp][1][1] = 1;
    g.endMotion_start(1);
    EXPECT_FALSE(g.endingIdle());
    rig.rt.runFrames(BadEffect::LAST_FRAME + 2);
    readMovie(rig);
    closeResult(rig);
    g.kakera_pop->_exsitFlg = 1;
    rig.rt.runFrames(2);
    EXPECT_TRUE(g.endingIdle());
    // The player says yes to starting again: his story is back at its first row, his
    // collection stays, and the talk slides back to the list.
    g.kobetu_talk->_reset_flg = 1;
    g.kobetu_talk->_close_flg = 1;
    rig.rt.runSeconds(3);
    EXPECT_EQ(g.engine->routeState(1), 0);
    EXPECT_EQ(g.engine->chSinkoudo(1), 0);
    EXPECT_EQ(std::as_const(rig.data()).get(savekey::charEndComp).get(1).get(1).asInt(), 1);
    EXPECT_EQ(g._open_pop, GameScene::TARK_POP);
    EXPECT_GT(std::as_const(rig.data()).get(savekey::otoTimeArray).get(1).asNumber(), 0)
        << "his first message waits again, unread";
}

}  // namespace

namespace {

// His normal or happy ending waits for the gauge: it starts when the talk reports the gauge
// animation of the last row finished; a replay from his end panel plays the effect of his saved
// ending and ends on the reset offer.
TEST(EndingSequence, StartsAfterTheGaugeAndReplaysFromTheEndPanel) {
    Rig rig;
    openTalk(rig);
    GameScene& g = rig.scene();
    rig.data()[savekey::gameOverNoArray][1] = 5;
    rig.data()[savekey::charEndComp][1][5] = 1;
    g.engine->replay_flg = false;
    g.kobetu_talk->endNo = 5;
    rig.rt.runFrames(3);
    EXPECT_EQ(g.nanikasiraEnd, 0) << "nothing before the gauge has finished";
    g.kobetu_talk->animSyuryo = 1;
    rig.rt.runFrames(1);
    EXPECT_EQ(g.nanikasiraEnd, 1);
    ASSERT_TRUE(g.happyEffect);
    EXPECT_FALSE(g.badEffect);
    rig.rt.runFrames(HappyEffect::LAST_FRAME + 2);
    EXPECT_EQ(g.end_no, 5);
    EXPECT_FALSE(g.endMovie->replay);
    readMovie(rig);
    closeResult(rig);
    ASSERT_EQ(g.nanikasiraEnd, 4);
    g.kakera_pop->_exsitFlg = 1;
    rig.rt.runFrames(2);
    ASSERT_EQ(g.nanikasiraEnd, 0);

    // Later, from his end panel: the same ending again, as a replay.
    g.kobetu_talk->endGo = 1;
    rig.rt.runFrames(1);
    EXPECT_EQ(g.nanikasiraEnd, 1);
    rig.rt.runFrames(HappyEffect::LAST_FRAME + 2);
    EXPECT_TRUE(g.endMovie->replay) << "the end button shows";
    readMovie(rig);
    closeResult(rig);
    EXPECT_EQ(g.nanikasiraEnd, 0) << "no fragment for an ending seen before";
    EXPECT_TRUE(g.kobetu_talk->resetPop->view().visible);
}

// A replay from the friend list: the cover fades in at 0.04 a frame, the movie follows without an
// effect and with its end button, then the result, and the sequence is idle again (so banners
// come back).
TEST(EndingSequence, AFriendListReplayFadesInSkipsTheEffectAndEndsIdle) {
    Rig rig;
    rig.closeIntroduction();
    GameScene& g = rig.scene();
    rig.data()[savekey::charEndComp][1][3] = 1;
    g._touch_footer(GameScene::FRIEND_POP);
    ASSERT_EQ(g._open_pop, GameScene::FRIEND_POP);
    // His ending 3 tapped on his card opens its replay popup; its replay button starts the cover.
    g.friend_list->endChar = 1;
    g.friend_list->endNo = 3;
    rig.rt.runFrames(1);
    ASSERT_TRUE(g.stoSaisei_pop);
    g.stoSaisei_pop->endStartFlg = 1;
    rig.rt.runFrames(10);
    EXPECT_NEAR(g.fadeMC->alpha, 0.4, 0.05);
    rig.rt.runFrames(20);
    EXPECT_EQ(g.nanikasiraEnd, 2);
    EXPECT_FALSE(g.badEffect) << "no effect clip";
    EXPECT_TRUE(g.endMovie->replay);
    EXPECT_EQ(g.end_no, 3);
    readMovie(rig);
    closeResult(rig);
    EXPECT_EQ(g.nanikasiraEnd, 0);
    EXPECT_TRUE(g.endingIdle());
    g._TK_info(2, "おはようございます");
    EXPECT_EQ(g.info_pop->stat, 1) << "banners show again";
}

}  // namespace

namespace {

// After his story has been started again, the offer to start it again comes up on the screen
// like the first time: at the end of his next ending and from the talk's reset button.
TEST(EndingSequence, TheResetOfferStaysOnTheScreenAfterAReset) {
    Rig rig;
    openTalk(rig);
    GameScene& g = rig.scene();
    // His profile, shown the first time his talk opens, and its page of hints.
    ASSERT_TRUE(rig.rt.tapNamed("touch_prof"));
    rig.rt.runSeconds(2);
    rig.rt.tapNamed("tut_pop/_card/ok_btn");
    rig.rt.runSeconds(2);
    rig.data()[savekey::gameOverNoArray][1] = 1;
    rig.data()[savekey::charEndComp][1][1] = 1;
    g.engine->replay_flg = true;
    g.endMotion_start(1);
    rig.rt.runFrames(BadEffect::LAST_FRAME + 2);
    readMovie(rig);
    closeResult(rig);
    ASSERT_EQ(g.nanikasiraEnd, 0);
    rig.rt.runSeconds(1);
    ASSERT_TRUE(rig.rt.tapNamed("reset_pop/yes_btn"));
    rig.rt.runSeconds(3);
    ASSERT_EQ(g.engine->routeState(1), 0);

    const auto onStage = [&](const char* when) {
        SCOPED_TRACE(when);
        rig.rt.runSeconds(2);
        const plat::DisplayObject& pop = g.kobetu_talk->resetPop->view();
        ASSERT_TRUE(pop.visible);
        const plat::Rect b = pop.getBounds(nullptr);
        EXPECT_GE(b.x, -1);
        EXPECT_LE(b.right(), 641);
        EXPECT_GE(b.y, -1);
        EXPECT_LE(b.bottom(), 961);
    };
    g.talk_list->listTouch_flg = 1;
    g.talk_list->listTouch_no = 1;
    rig.rt.runSeconds(2);
    ASSERT_EQ(g.kobetu_move, 2);
    g.kobetu_talk->onReset();
    onStage("from the talk's reset button");
    ASSERT_TRUE(rig.rt.tapNamed("reset_pop/no_btn"));
    rig.rt.runSeconds(1);

    // His route ends again: the offer follows the result.
    rig.data()[savekey::gameOverNoArray][1] = 1;
    g.endMotion_start(1);
    rig.rt.runFrames(BadEffect::LAST_FRAME + 2);
    readMovie(rig);
    closeResult(rig);
    ASSERT_EQ(g.nanikasiraEnd, 0);
    onStage("after his next ending");
}

}  // namespace
