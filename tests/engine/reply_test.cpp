// The reply resolution: points and their floor, the interest level, the bad reply that ends the
// route at once, the normal or happy ending on the last row, and the collection of endings.
#include "engine_rig.h"

using engine_test::Rig;

namespace {

// Answers rows of man 1 in order (waiting for each), the talk open.
void answerAll(Rig& rig, const std::vector<int>& replies) {
    for (int s : replies) rig.answer(1, s);
}

}  // namespace

// ten_rows.txt: reply 1 is best (+20), 2 good (+10), 3 bad (-10) on every row.
TEST(EngineReply, PointsAndTheirFloor) {
    struct Case {
        int before, reply, after, shown;
    };
    const Case cases[] = {
        {5, 3, 0, -10},  // not -5
        {10, 3, 0, -10},
        {15, 3, 5, -10},
        {200, 3, 190, -10},
        {0, 2, 10, 10},
        {200, 1, 220, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.before << " + reply " << k.reply);
        Rig rig;
        rig.frame();
        rig.data()[savekey::charTokuten][1] = k.before;
        rig.answer(1, k.reply);
        EXPECT_EQ(rig.num(savekey::charTokuten, 1), k.after);
        EXPECT_EQ(rig.host.addPoints, std::vector<int>{k.shown});
        EXPECT_EQ(rig.num(savekey::ch_kivet, 1), 4 - k.reply) << "interest from the reply's column";
        EXPECT_EQ(rig.e().routeState(1), 0);
    }
}

// Ten rows, 400 at most, starting at 200: 360 is exactly 90 % and happy, 350 normal.
TEST(EngineReply, LastRowDecidesNormalOrHappy) {
    struct Case {
        std::vector<int> replies;
        int score, ending;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 2, 3}, 360, 5},
        {{1, 1, 1, 1, 1, 1, 1, 2, 2, 3}, 350, 4},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 100, 4},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 400, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.score);
        Rig rig;
        rig.frame();
        answerAll(rig, k.replies);
        ConversationEngine& e = rig.e();
        EXPECT_EQ(rig.num(savekey::charTokuten, 1), k.score);
        EXPECT_EQ(e.routeState(1), k.ending);
        EXPECT_EQ(e.endNo, k.ending);
        EXPECT_EQ(rig.host.lastEndNo, k.ending);
        EXPECT_EQ(std::as_const(rig.data()).get(savekey::charEndComp).get(1).get(k.ending).asInt(), 1);
        EXPECT_FALSE(e.replay_flg);
        EXPECT_GE(rig.host.kidoku, 1);
        EXPECT_TRUE(rig.host.endMotions.empty()) << "the gauge finishes before the ending starts";
        // Nothing more comes from him.
        const size_t his = rig.host.his.size();
        rig.runSeconds(300);
        EXPECT_EQ(rig.host.his.size(), his);
        EXPECT_TRUE(e.chudan_push().empty());
    }
}

TEST(EngineReply, EndingSeenBeforeIsAReplay) {
    Rig rig;
    rig.data()[savekey::charEndComp][1][4] = 1;  // his normal ending was reached on an earlier run
    rig.frame();
    answerAll(rig, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_EQ(rig.e().routeState(1), 4);
    EXPECT_TRUE(rig.e().replay_flg);
}

// mixed.txt row 9: reply 3 is "0" with bad ending 2.
TEST(EngineReply, BadReplyEndsTheRouteAtOnce) {
    Rig rig({"mixed.txt"});
    rig.frame();
    answerAll(rig, {1, 1, 1, 1, 1, 1, 1});  // rows 1, 2, 4, 5, 6, 7, 8
    rig.runUntil([&] { return rig.herTurn(1); });
    ASSERT_EQ(rig.ch(1), 9);
    EXPECT_EQ(rig.host.warnings, 1) << "row 9 offers a reply that ends the route";
    EXPECT_EQ(rig.host.firstWarnings, 1);
    const int64_t score = rig.num(savekey::charTokuten, 1);
    const int64_t level = rig.num(savekey::ch_kivet, 1);
    rig.frame(3);
    ConversationEngine& e = rig.e();
    EXPECT_EQ(e.routeState(1), 2);
    EXPECT_EQ(e.endNo, 2);
    EXPECT_EQ(rig.host.endMotions, std::vector<int>{1});
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), score);
    EXPECT_EQ(rig.num(savekey::ch_kivet, 1), level);
    EXPECT_EQ(std::as_const(rig.data()).get(savekey::charEndComp).get(1).get(2).asInt(), 1);
    EXPECT_EQ(rig.sh(1), 9);
    EXPECT_EQ(std::as_const(rig.data()).get(savekey::shuResLog).get(1).get(9).asInt(), 3);
    EXPECT_EQ(rig.host.hers.back().text, "ちがうよ");
    EXPECT_GE(rig.host.kidoku, 1);
    rig.closeTalk();
    EXPECT_EQ(e.isNowMessage(1), "<バッドエンド２>");
    rig.runSeconds(60);
    EXPECT_EQ(rig.ch(1), 9) << "no row after a bad ending";
}

TEST(EngineReply, EmptyEvaluationChangesNothing) {
    Rig rig({"mixed.txt"});
    rig.frame();
    answerAll(rig, {1, 1, 1, 1, 1, 1, 1, 1});  // up to row 9, answered well
    rig.runUntil([&] { return rig.herTurn(1); });
    ASSERT_EQ(rig.ch(1), 10);
    const int64_t score = rig.num(savekey::charTokuten, 1);
    const size_t shown = rig.host.addPoints.size();
    rig.frame(2);  // row 10's reply 2 has no evaluation
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), score);
    EXPECT_EQ(rig.host.addPoints.size(), shown);
    EXPECT_EQ(rig.e().routeState(1), 0);
    EXPECT_EQ(rig.sh(1), 10);
    rig.answer(1, 1);  // and the last row follows
    EXPECT_EQ(rig.e().routeState(1), 5);
}

// A reply tapped while he is still writing (or twice) is not taken.
TEST(EngineReply, NoReplyWhenSheOwesNone) {
    Rig rig;
    rig.frame();
    rig.answer(1, 1);
    const int64_t score = rig.num(savekey::charTokuten, 1);
    for (int s : {1, 2, 3, 0, 4, -1}) rig.frame(s);
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), score);
    EXPECT_EQ(rig.sh(1), 1);
    EXPECT_EQ(rig.host.hers.size(), 1u);
}

TEST(EngineReply, ReplyStartsTheWaitAndRecordsHerFirstReply) {
    Rig rig;
    rig.frame();
    rig.openTalk(1);
    rig.frame();
    rig.data()[savekey::ticketSiyoArray][1] = 1;  // a ticket's hints were showing for the row
    rig.frame(2);
    const double replied = static_cast<double>(rig.e().playTimer);
    EXPECT_EQ(rig.real(savekey::hensinTimeStampArray, 1), replied);
    EXPECT_EQ(rig.real(savekey::fastStartTimeArray, 1), replied);
    EXPECT_EQ(rig.num(savekey::hensin_delayTime, 1), 120);
    EXPECT_EQ(rig.num(savekey::ticketSiyoArray, 1), 0);
    ASSERT_EQ(rig.host.hers.size(), 1u);
    EXPECT_FALSE(rig.host.hers[0].kidoku);
    EXPECT_EQ(rig.host.hers[0].time, rig.stampOf(rig.rt.clock.nowMs()));
    rig.answer(1, 1);
    EXPECT_EQ(rig.real(savekey::fastStartTimeArray, 1), replied) << "only the first reply counts";
}

// A reset starts his story again: counters, stamps, score and his posts go back, his collection
// and the rest stay, and his first message arrives again in the next frame, unread.
TEST(EngineReset, StartsHisStoryAgainAndKeepsTheCollection) {
    Rig rig;
    rig.frame();
    answerAll(rig, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3});  // to his normal ending
    ConversationEngine& e = rig.e();
    ASSERT_EQ(e.routeState(1), 4);
    plat::Value& d = rig.data();
    d[savekey::timeLineData] = plat::Value::array();
    for (int c : {2, 1, 3}) {
        plat::Value post = plat::Value::array();
        post[0] = c;
        post[1] = 4;
        post[2] = "9:05";
        post[3] = 0;
        d[savekey::timeLineData].push(post);
    }
    d[savekey::ticketSiyoArray][1] = 1;
    const int64_t wait = rig.num(savekey::hensin_delayTime, 1);

    e.charData_reset(1);
    EXPECT_EQ(e.chSinkoudo(1), 0);
    EXPECT_EQ(e.shSinkoudo(1), 0);
    EXPECT_EQ(e.routeState(1), 0);
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), 200);  // half of 400
    EXPECT_EQ(std::as_const(d).get(savekey::shuResLog).get(1).get(0).asInt(), 1);
    EXPECT_EQ(std::as_const(d).get(savekey::shuResLog).get(1).get(5).asInt(), 0);
    EXPECT_EQ(std::as_const(d).get(savekey::ch_sinkoudo_tsArray).get(1).length(), 0);
    EXPECT_EQ(rig.num(savekey::timeline_delayTime, 1), -1);
    const plat::Value& posts = std::as_const(d).get(savekey::timeLineData);
    ASSERT_EQ(posts.length(), 2);
    EXPECT_EQ(posts.get(0).get(0).asInt(), 2);
    EXPECT_EQ(posts.get(1).get(0).asInt(), 3);
    // Kept: the collection, the begun flag, the ticket hint and the wait.
    EXPECT_EQ(std::as_const(d).get(savekey::charEndComp).get(1).get(4).asInt(), 1);
    EXPECT_EQ(rig.num(savekey::chInitFlgArray, 1), 1);
    EXPECT_EQ(rig.num(savekey::ticketSiyoArray, 1), 1);
    EXPECT_EQ(rig.num(savekey::hensin_delayTime, 1), wait);
    EXPECT_TRUE(e.flush_shite);

    rig.closeTalk();
    rig.frame();
    EXPECT_GT(rig.real(savekey::otoTimeArray, 1), 0) << "his first message again, unread";
}
