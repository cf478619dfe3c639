// Tickets in the game scene: the video button refused while a tutorial page is up, and a ticket's hints that come back when his talk opens again, after a restart.
#include <algorithm>
#include <memory>

#include "game_rig.h"
#include "scenes/doga_pop.h"
#include "screens/kobetu_talk.h"
#include "screens/talk_list.h"

using game_test::Rig;

namespace {

void openTalk(Rig& rig) {
    GameScene& g = rig.scene();
    g.talk_list->listTouch_flg = 1;
    g.talk_list->listTouch_no = 1;
    rig.rt.runSeconds(2);
}

TEST(Tickets, TheVideoButtonUnderATutorialPageChangesNothing) {
    Rig rig;
    rig.closeIntroduction();
    GameScene& g = rig.scene();
    g._touch_doga();  // the first touch: the page on tickets and one ticket
    ASSERT_EQ(rig.data().get(savekey::tickeSu).asInt(), 1);
    ASSERT_EQ(g.tutTyu, 1);
    const int before = int(rig.data().get(savekey::tickeSu).asInt());
    g._touch_doga();
    EXPECT_EQ(rig.data().get(savekey::tickeSu).asInt(), before);
    EXPECT_EQ(g.dogaFlg, 1) << "still waiting for the page, nothing more";
}

TEST(Tickets, ASpentTicketsHintsComeBackWhenHisTalkOpensAgainAfterARestart) {
    testing_rt::TempDir dir;
    {
        Rig rig(1, dir.path());
        rig.closeIntroduction();
        openTalk(rig);
        GameScene& g = rig.scene();
        ASSERT_EQ(g.kobetu_move, 2);
        rig.rt.tapNamed("touch_prof");
        rig.rt.runSeconds(2);
        rig.rt.tapNamed("tut_pop/_card/ok_btn");
        rig.rt.runSeconds(2);
        rig.data()[savekey::tickeSu] = 1;
        rig.data()[savekey::tutEnd][2] = 1;
        g.kobetu_talk->_input_open(true);
        rig.rt.runSeconds(1);
        g.kobetu_talk->playTicketFlg = 1;  // the panel's ticket button
        rig.rt.runSeconds(2);
        ASSERT_TRUE(g.doga_pop);
        g.doga_pop->tukauFlg = 1;
        rig.rt.runSeconds(2);
        EXPECT_EQ(rig.data().get(savekey::tickeSu).asInt(), 0);
        EXPECT_EQ(rig.data().get(savekey::ticketSiyoArray).get(1).asInt(), 1);
        EXPECT_TRUE(g.kobetu_talk->hyoka[1]->visible);
        rig.rt.runSeconds(2);  // saved within a second
    }
    Rig rig(1, dir.path());
    openTalk(rig);
    GameScene& g = rig.scene();
    ASSERT_EQ(g.kobetu_move, 2);
    EXPECT_EQ(rig.data().get(savekey::tickeSu).asInt(), 0) << "spent is spent";
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(g.kobetu_talk->hyoka[size_t(i)]->visible) << i;
}

}  // namespace
