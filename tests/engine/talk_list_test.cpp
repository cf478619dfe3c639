// The talk list: who stands on top, what each row previews, the time beside it and the unread
// badges.
#include "engine_rig.h"

using engine_test::Rig;

namespace {

std::vector<int> order(const Rig& rig) {
    std::vector<int> o;
    for (int i = 1; i <= 6; ++i) o.push_back(static_cast<int>(rig.num(savekey::talkOrderArray, i)));
    return o;
}

bool delivered(const Rig& rig, int c) {
    return rig.real(savekey::otoTimeArray, c) > rig.real(savekey::hensinTimeStampArray, c);
}

}  // namespace

// Her reply and his answer each raise him; nothing else raises him again until her next reply.
TEST(EngineTalkList, TalkOrderRisesAtMostTwiceBetweenReplies) {
    Rig rig({"ten_quick.txt", "ten_quick.txt"});
    rig.data()[savekey::chInitFlgArray][2] = 1;  // man 2 began on an earlier run
    rig.frame();
    EXPECT_EQ(order(rig), (std::vector<int>{2, 1, 3, 4, 5, 6}));
    ConversationEngine& e = rig.e();

    rig.openTalk(1);
    rig.runUntil([&] { return rig.herTurn(1); }, 5);
    rig.frame(1);  // her reply raises him
    EXPECT_EQ(order(rig), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    e.notify_new_msg(3);  // something new for man 3
    rig.closeTalk();
    rig.runUntil([&] { return delivered(rig, 1); }, 5);
    EXPECT_EQ(order(rig), (std::vector<int>{1, 3, 2, 4, 5, 6})) << "his answer raises him";
    e.notify_new_msg(3);
    const int reloads = rig.host.reloads;
    e.notify_new_msg(1);
    EXPECT_EQ(order(rig), (std::vector<int>{3, 1, 2, 4, 5, 6})) << "a third notice changes nothing";
    EXPECT_EQ(rig.host.reloads, reloads);

    rig.answer(1, 1);  // her next reply raises him again
    EXPECT_EQ(order(rig), (std::vector<int>{1, 3, 2, 4, 5, 6}));
}

// Each kind of row previews differently and counts the bubbles it brings while unread.
TEST(EngineTalkList, PreviewAndUnreadCountByRow) {
    struct Case {
        int row;
        const char* preview;
        int unread;
    };
    const Case cases[] = {
        {1, "はじめまして(1)", 1},
        {2, "すぐ返すね(1)", 1},
        {4, "投稿みた？(1)", 1},
        {5, "しけん1がスタンプを送信しました", 2},
        {6, "しけん1が写真を送信しました", 3},  // "tr" followed by a photo
        {7, "もう一通(1)", 2},                  // "tr" followed by text: the second message
        {8, "しけん1が写真を送信しました", 2},
    };
    Rig rig({"mixed.txt"});
    ConversationEngine& e = rig.e();
    rig.frame();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        ASSERT_TRUE(rig.runUntil([&] { return delivered(rig, 1); }, 120));
        EXPECT_EQ(e.isNowMessage(1), k.preview);
        EXPECT_EQ(rig.num(savekey::newMsgSu, 1), k.unread);
        EXPECT_EQ(e.talkBadge(), k.unread);
        EXPECT_EQ(e.getLaterTS(1), rig.stamp(savekey::ch_sinkoudo_tsArray, 1, k.row));

        rig.openTalk(1);
        rig.runUntil([&] { return rig.herTurn(1); }, 5);
        ASSERT_EQ(rig.ch(1), k.row);
        EXPECT_EQ(e.isNowMessage(1), k.preview) << "read";
        EXPECT_EQ(rig.num(savekey::newMsgSu, 1), 0);
        EXPECT_EQ(e.getLaterTS(1), rig.stamp(savekey::ch_sinkoudo_tsArray, 1, k.row));

        rig.frame(1);
        if (!delivered(rig, 1)) {  // (row 2 comes without a wait)
            EXPECT_EQ(e.isNowMessage(1), "うん") << "waiting: her reply";
            EXPECT_EQ(rig.num(savekey::newMsgSu, 1), 0);
            EXPECT_EQ(e.getLaterTS(1), rig.stamp(savekey::sh_sinkoudo_tsArray, 1, k.row));
        }
        rig.closeTalk();
    }
}

TEST(EngineTalkList, RowsInTalkOrderWithBadges) {
    Rig rig({"ten_quick.txt", "ten_quick.txt"});
    rig.data()[savekey::chInitFlgArray][2] = 1;
    rig.frame();
    ConversationEngine& e = rig.e();
    std::vector<TalkListRow> rows = e.talkListRows(e.talkListCount());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].chara, 2);
    EXPECT_EQ(rows[1].chara, 1);
    for (const TalkListRow& r : rows) {
        EXPECT_TRUE(r.shown);
        EXPECT_EQ(r.preview, "早い1(1)");
        EXPECT_EQ(r.unread, 1);
        EXPECT_EQ(r.time, rig.stampOf(rig.rt.clock.nowMs()));
    }
    EXPECT_EQ(e.talkBadge(), 2);

    rig.answer(1, 2);
    rows = e.talkListRows(2);
    EXPECT_EQ(rows[0].chara, 1);
    EXPECT_EQ(rows[0].preview, "そうかな");
    EXPECT_EQ(rows[0].unread, 0);
    EXPECT_EQ(e.talkBadge(), 1);
    EXPECT_FALSE(e.talkListRows(3)[2].shown) << "a man who has not begun shows nothing";
}

// The list refreshes on every change, and a refresh alone changes nothing worth a save: an idle
// game does not rewrite its save every second.
TEST(EngineTalkList, IdleListAsksForNoSave) {
    Rig rig;
    rig.host.onReload = [&] { rig.e().talkListRows(rig.e().talkListCount()); };
    rig.frame();
    rig.answer(1, 1);
    rig.closeTalk();
    rig.runUntil([&] { return delivered(rig, 1); }, 130);
    rig.runSeconds(2);
    const int flushes = rig.flushes;
    const int reloads = rig.host.reloads;
    rig.runSeconds(10);
    EXPECT_EQ(rig.flushes, flushes);
    EXPECT_EQ(rig.host.reloads, reloads);
    EXPECT_EQ(rig.num(savekey::newMsgSu, 1), 1);
}
