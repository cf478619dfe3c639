// The ending sequence in the game scene: the effect of his kind of ending, the movie, the result,
// the fragment of his heart the first time, then the offer to start his story again; an ending
// seen before goes from the result straight to that offer.
#include "game_rig.h"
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
