// Delivery on the game clock: the first message, the next man's start, waits, urges, read marks,
// a timeline post between two messages, and a wait that ran on while the game was closed.
#include "engine_rig.h"

using engine_test::Rig;

namespace {
constexpr const char* kTs = savekey::ch_sinkoudo_tsArray;
constexpr const char* kDue = savekey::ch_sinkoudo_tsHokanArray;
}  // namespace

TEST(EngineDelivery, FirstMessageOnTheFirstFrameWithHalfTheMaximum) {
    Rig rig;
    rig.frame();
    ConversationEngine& e = rig.e();
    EXPECT_EQ(rig.num(savekey::chInitFlgArray, 1), 1);
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), 200);  // ten rows: 400 at most
    EXPECT_GT(rig.real(savekey::otoTimeArray, 1), 0);
    ASSERT_TRUE(rig.stamp(kTs, 1, 1));
    EXPECT_EQ(rig.stamp(kTs, 1, 1), rig.stamp(kDue, 1, 1));
    EXPECT_EQ(rig.host.newLists, std::vector<int>{1});
    EXPECT_TRUE(rig.host.talkBanners.empty()) << "no banner over the talk list";
    EXPECT_EQ(rig.ch(1), 0) << "his counter waits for the talk to show it";
    EXPECT_EQ(e.isNowMessage(1), "十行1(1)");
    EXPECT_EQ(rig.num(savekey::newMsgSu, 1), 1);
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(rig.num(savekey::chInitFlgArray, c), 0) << c;

    // Opening his talk shows it, read.
    rig.openTalk(1);
    rig.frame();
    ASSERT_EQ(rig.host.his.size(), 1u);
    EXPECT_EQ(rig.host.his[0].row, 1);
    EXPECT_EQ(rig.ch(1), 1);
    EXPECT_EQ(rig.real(savekey::otoTimeArray, 1), 0);
    EXPECT_TRUE(rig.herTurn(1));
}

TEST(EngineDelivery, FirstMessageIsNotDeliveredTwiceAfterARestart) {
    Rig rig;
    rig.frame();
    const auto first = rig.stamp(kTs, 1, 1);
    rig.data()[savekey::charTokuten][1] = 230;
    rig.restart(3600);
    rig.frame();
    EXPECT_EQ(rig.stamp(kTs, 1, 1), first);
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), 230) << "the score is not set again";
    EXPECT_TRUE(rig.host.newLists.empty());
}

// The second man in the start order begins after ten answered rows of the first, or ten minutes
// after her first reply to him, whichever comes first.
TEST(EngineDelivery, SecondManStartsAtTenRowsOrTenMinutes) {
    struct Case {
        const char* what;
        int answered;
        double secondsAfterFirstReply;  // how long the clock runs on after the answers (0: none)
        bool begins;
    };
    const Case cases[] = {
        {"nine rows", 9, 0, false},
        {"ten rows", 10, 0, true},
        {"one row, ten minutes later", 1, 600, true},
        {"one row, a second short of ten minutes", 1, 599, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Rig rig({"ten_quick.txt", "ten_rows.txt"});  // one-second waits: ten rows in seconds
        rig.frame();
        int64_t firstReply = 0;
        for (int i = 0; i < k.answered; ++i) {
            rig.answer(1, 1);
            if (i == 0) firstReply = rig.e().playTimer;
        }
        if (k.secondsAfterFirstReply > 0) {
            const int64_t target = firstReply + static_cast<int64_t>(k.secondsAfterFirstReply * 1000);
            rig.runUntil([&] { return rig.e().playTimer >= target - 20; }, 700);
        }
        rig.frame();
        EXPECT_EQ(rig.num(savekey::chInitFlgArray, 2) == 1, k.begins);
        EXPECT_EQ(rig.e().startJouken(2, true), k.begins);
        EXPECT_EQ(rig.e().talkListCount(), k.begins ? 2 : 1);
        EXPECT_EQ(rig.num(savekey::chInitFlgArray, 3), 0) << "the third waits for the second";
    }
}

TEST(EngineDelivery, ZeroWaitArrivesInTheSameFrameAndIsAppendedTheNext) {
    Rig rig({"mixed.txt"});
    rig.frame();
    rig.answer(1, 1);  // row 2 has no wait
    EXPECT_GT(rig.real(savekey::otoTimeArray, 1), rig.real(savekey::hensinTimeStampArray, 1))
        << "delivered in the frame of the reply";
    EXPECT_EQ(rig.host.his.size(), 1u) << "not appended yet";
    EXPECT_EQ(rig.host.kidoku, 1) << "a wait under 20 s reads at once";
    rig.frame();
    ASSERT_EQ(rig.host.his.size(), 2u);
    EXPECT_EQ(rig.host.his[1].row, 2);
    EXPECT_EQ(rig.host.his[1].text, "すぐ返すね(1)");
}

TEST(EngineDelivery, ZeroWaitIsDeliveredOnce) {
    Rig rig({"mixed.txt"});
    rig.frame();
    rig.answer(1, 1);  // row 2 arrives in this frame
    const double delivered = rig.real(savekey::otoTimeArray, 1);
    rig.host.pop = ConversationHost::FRIEND_POP;  // she left the talk at once
    rig.runSeconds(2);
    EXPECT_EQ(rig.real(savekey::otoTimeArray, 1), delivered);
    EXPECT_TRUE(rig.host.talkBanners.empty()) << "no second arrival, no banner for it";
    EXPECT_EQ(rig.e().isNowMessage(1), "すぐ返すね(1)");
    EXPECT_EQ(rig.num(savekey::newMsgSu, 1), 1);
}

// Each arrived heart takes a second off the post and the message alike; an urged message carries
// the moment it arrived, an unurged one the moment it was due.
TEST(EngineDelivery, ThreeUrgesShortenPostAndMessage) {
    for (int urges : {0, 3}) {
        SCOPED_TRACE(urges);
        Rig rig({"mixed.txt"});
        rig.frame();
        rig.answer(1, 1);
        rig.answer(1, 2);  // row 2: the post of row 3 after 20 s, the message of row 4 after 50 s
        const int64_t replied = rig.e().playTimer;
        rig.e().saisokuSu[1] = urges;
        rig.runUntil([&] { return rig.posts() > 0; }, 60);
        const double postAt = (rig.e().playTimer - replied) / 1000.0;
        rig.runUntil([&] { return rig.real(savekey::otoTimeArray, 1) > rig.real(savekey::hensinTimeStampArray, 1); }, 60);
        const double messageAt = (rig.e().playTimer - replied) / 1000.0;
        EXPECT_NEAR(postAt, 20 - urges, 0.05);
        EXPECT_NEAR(messageAt, 50 - urges, 0.05);
        const auto delivered = rig.stamp(kTs, 1, 4);
        ASSERT_TRUE(delivered);
        if (urges == 0) EXPECT_EQ(delivered, rig.stamp(kDue, 1, 4));
        else EXPECT_EQ(*delivered, rig.stampOf(rig.rt.clock.nowMs()));
        rig.frame();
        EXPECT_EQ(rig.e().saisokuSu[1], 0) << "the urges are spent once his message is in";
    }
}

TEST(EngineDelivery, ReadMarksTwentySecondsBeforeTheAnswer) {
    Rig rig;
    rig.frame();
    rig.answer(1, 1);  // row 2 comes 120 s later
    const int64_t replied = rig.e().playTimer;
    rig.runUntil([&] { return rig.host.kidoku > 0; }, 200);
    EXPECT_NEAR((rig.e().playTimer - replied) / 1000.0, 100, 0.05);
    EXPECT_TRUE(rig.host.his.size() == 1) << "his answer is still on its way";
    ASSERT_TRUE(rig.host.countdown);
    EXPECT_NEAR(rig.host.countdown->first, 20, 0.05);
    EXPECT_EQ(rig.host.countdown->second, 120);
    EXPECT_NEAR(*rig.e().waitLeft(1), 20, 0.05);
    rig.runUntil([&] { return rig.host.his.size() == 2; }, 30);
    EXPECT_NEAR((rig.e().playTimer - replied) / 1000.0, 120, 0.05);
    EXPECT_FALSE(rig.e().waitLeft(1));
}

// Her reply to row r, a timeline row r + 1 of 20 s, his row r + 2 of 30 s.
TEST(EngineDelivery, TimelineRowBetweenTwoMessages) {
    Rig rig({"mixed.txt"});
    rig.frame();
    rig.answer(1, 1);
    rig.answer(1, 3);  // row 2 answered with reply 3
    const int64_t replied = rig.e().playTimer;
    EXPECT_EQ(rig.num(savekey::timeline_delayTime, 1), 20);
    EXPECT_EQ(rig.num(savekey::hensin_delayTime, 1), 50);
    EXPECT_EQ(rig.stamp(kDue, 1, 4), rig.stampOf(rig.rt.clock.nowMs() + 50'000));
    rig.host.pop = ConversationHost::FRIEND_POP;  // banners show over the other tabs

    rig.runUntil([&] { return !rig.host.timelineBanners.empty(); }, 60);
    EXPECT_NEAR((rig.e().playTimer - replied) / 1000.0, 20, 0.05);
    const plat::Value& post = std::as_const(rig.data()).get(savekey::timeLineData).get(0);
    EXPECT_EQ(post.get(0).asInt(), 1);
    EXPECT_EQ(post.get(1).asInt(), 3);
    EXPECT_EQ(rig.num(savekey::timeline_delayTime, 1), -1);

    rig.runUntil([&] { return rig.host.talkBanners.size() == 1; }, 60);
    EXPECT_NEAR((rig.e().playTimer - replied) / 1000.0, 50, 0.05);
    EXPECT_EQ(rig.host.talkBanners[0], std::make_pair(1, std::string("投稿みた？(3)")))
        << "his message answers the reply before the post";
    rig.openTalk(1);
    EXPECT_EQ(rig.ch(1), 4) << "his counter passes over the post";
    EXPECT_EQ(rig.host.his.back().text, "投稿みた？(3)");
    rig.frame(1);
    EXPECT_EQ(rig.sh(1), 4) << "her counter passes over it too";
    EXPECT_EQ(rig.num(savekey::shuResLog, 1), 0);
    EXPECT_EQ(std::as_const(rig.data()).get(savekey::shuResLog).get(1).get(3).asInt(), 0);
    EXPECT_EQ(rig.e().timeLineBadge(), 1);
}

TEST(EngineDelivery, MessageDueWhileClosedArrivesOnTheFirstFrameWithItsDueTime) {
    Rig rig;
    rig.frame();
    rig.answer(1, 1);  // his row 2 is due in two minutes
    const int64_t due = rig.rt.clock.nowMs() + 120'000;
    rig.runSeconds(10);
    rig.restart(3600);
    rig.host.pop = ConversationHost::FRIEND_POP;
    rig.step();
    EXPECT_GT(rig.real(savekey::otoTimeArray, 1), rig.real(savekey::hensinTimeStampArray, 1));
    ASSERT_TRUE(rig.stamp(kTs, 1, 2));
    EXPECT_EQ(*rig.stamp(kTs, 1, 2), rig.stampOf(due)) << "stamped with the moment it was due";
    EXPECT_NE(*rig.stamp(kTs, 1, 2), rig.stampOf(rig.rt.clock.nowMs()));
    ASSERT_EQ(rig.host.talkBanners.size(), 1u);
    EXPECT_EQ(rig.host.talkBanners[0].second, "十行2(1)");
    EXPECT_EQ(*rig.e().getLaterTS(1), rig.stampOf(due));
}

TEST(EngineDelivery, PostAndMessageDueWhileClosedBothComeOnTheFirstFrame) {
    Rig rig({"mixed.txt"});
    rig.frame();
    rig.answer(1, 1);
    rig.answer(1, 1);  // the post of row 3 in 20 s, the message of row 4 in 50 s
    const int64_t messageDue = rig.rt.clock.nowMs() + 50'000;
    rig.restart(3600);
    rig.host.pop = ConversationHost::FRIEND_POP;
    rig.step();
    ASSERT_EQ(rig.posts(), 1);
    const plat::Value& post = std::as_const(rig.data()).get(savekey::timeLineData).get(0);
    EXPECT_EQ(post.get(2).asString(), rig.stampOf(rig.rt.clock.nowMs()).text()) << "posted when it is published";
    EXPECT_EQ(rig.stamp(kTs, 1, 4), rig.stampOf(messageDue));
    EXPECT_EQ(rig.host.timelineBanners, std::vector<int>{1});
    EXPECT_EQ(rig.host.talkBanners.size(), 1u);
}
