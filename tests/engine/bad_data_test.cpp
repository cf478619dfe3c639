// A damaged save or a malformed script gives a quiet, safe game: nothing crashes, no message of
// a man shows where it does not belong, nothing beyond a script is delivered.
#include <functional>
#include <set>

#include "engine_rig.h"

using engine_test::Rig;

namespace {

// Plays a few minutes with every part of the engine the game scene calls.
void playAround(Rig& rig) {
    ConversationEngine& e = rig.e();
    for (int round = 0; round < 4; ++round) {
        rig.frame();
        // Goes through all six men although the rigs here load two scripts at most, so men without
        // a script are exercised too.
        for (int c = 1; c <= 6; ++c) {
            rig.openTalk(c);
            rig.frame(1 + round % 3);
            // The results of these calls are dropped: they are made to show that the engine gets
            // through them on such data.
            e.kobetu_log(c);
            e.kobetu_warnsOnOpen(c);
            e.waitLeft(c);
            e.getLaterTS(c);
            e.newTimeLine(c);
        }
        rig.closeTalk();
        e.talkListRows(6);
        e.timeLine_reload(true);
        e.chudan_push();
        e.talkBadge();
        e.timeLineBadge();
        // Four rounds of 130 s put at least 520 s on the game clock.
        rig.runSeconds(130);
    }
}

}  // namespace

TEST(EngineBadData, DamagedSaves) {
    // damage edits the saved record before the engine is built; check looks at the rig after
    // playAround().
    struct Case {
        const char* what;
        std::function<void(plat::Value&)> damage;
        std::function<void(Rig&)> check;
    };
    const Case cases[] = {
        {"start order is a text",
         [](plat::Value& d) { d[savekey::lineOrderArray] = "壊れた"; },
         [](Rig& r) { EXPECT_EQ(r.num(savekey::chInitFlgArray, 1), 1); }},
        {"start order names no one twice and no one outside 1-6",
         [](plat::Value& d) {
             // Men count from index 1, so the slots hold 0, 9, 9, 2, -4, 2. The one usable number
             // is 2, and it stands there twice.
             d[savekey::lineOrderArray] = plat::Value::list({0, 0, 9, 9, 2, -4, 2});
         },
         [](Rig& r) {
             // Man 2 keeps the lead he had in the damaged list, and the first man missing from it,
             // 1, comes next. Man 2 is therefore the one who has begun.
             EXPECT_EQ(r.num(savekey::lineOrderArray, 1), 2);
             EXPECT_EQ(r.num(savekey::lineOrderArray, 2), 1);
             EXPECT_EQ(r.num(savekey::chInitFlgArray, 2), 1);
         }},
        {"talk order all one man",
         [](plat::Value& d) { d[savekey::talkOrderArray] = plat::Value::list({0, 1, 1, 1, 1, 1, 1}); },
         [](Rig& r) {
             // Six different values in six slots mean that nobody is repeated and nobody has
             // dropped out of the talk list.
             std::set<int64_t> men;
             for (int i = 1; i <= 6; ++i) men.insert(r.num(savekey::talkOrderArray, i));
             EXPECT_EQ(men.size(), 6u);
         }},
        {"counters far outside his script",
         [](plat::Value& d) {
             // Marks him as begun, so the engine meets these counters as those of a man already
             // under way.
             d[savekey::chInitFlgArray][1] = 1;
             d[savekey::chSinkoudoArray][1] = 5000;
             d[savekey::shSinkoudoArray][1] = -3;
         },
         [](Rig& r) {
             // His script has ten rows, so 5000 must come down to 10 or less, and her -3 must come
             // up to 0 or more.
             EXPECT_LE(r.ch(1), 10);
             EXPECT_GE(r.sh(1), 0);
         }},
        {"unknown route state",
         [](plat::Value& d) { d[savekey::gameOverNoArray][1] = 42; },
         [](Rig& r) { EXPECT_LE(r.e().routeState(1), 5); }},
        {"reply log is a text",
         [](plat::Value& d) { d[savekey::shuResLog][1] = "x"; },
         [](Rig& r) {
             // Asserted first, because his[0] on an empty list would be undefined behaviour.
             ASSERT_FALSE(r.host.his.empty());
             EXPECT_EQ(r.host.his[0].text, "十行1(1)");
         }},
        {"timeline wait lost",
         [](plat::Value& d) { d.erase(savekey::timeline_delayTime); },
         [](Rig& r) { EXPECT_EQ(r.posts(), 0) << "his messages never go on the timeline"; }},
        {"timeline is a number",
         [](plat::Value& d) { d[savekey::timeLineData] = 5; },
         [](Rig& r) { EXPECT_EQ(r.e().timeLine_reload(false).posts.size(), 0u); }},
        {"stamps are texts",
         [](plat::Value& d) {
             // Two depths of damage: here the whole array turns into a text, below just the entry
             // of man 1.
             d[savekey::ch_sinkoudo_tsArray] = "x";
             d[savekey::ch_sinkoudo_tsHokanArray][1] = "y";
         },
         [](Rig& r) { EXPECT_TRUE(r.stamp(savekey::ch_sinkoudo_tsArray, 1, 1)); }},
        {"the record is empty", [](plat::Value& d) { d = plat::Value::object(); },
         [](Rig& r) { EXPECT_EQ(r.num(savekey::chInitFlgArray, 1), 1); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new rig for each case keeps one kind of damage from reaching the next. The record is
        // changed before build(), so the engine starts from it.
        Rig rig({"ten_rows.txt", "ten_rows.txt"});
        k.damage(rig.data());
        rig.build();
        playAround(rig);
        k.check(rig);
    }
}

TEST(EngineBadData, MalformedScriptRows) {
    Rig rig({"broken.txt"});
    rig.frame();
    rig.answer(1, 2);  // row 1 has no replies, no evaluations, an unreadable wait
    EXPECT_EQ(rig.e().routeState(1), 0);
    // The score starts at half the maximum, and an answer without evaluations adds nothing to it.
    EXPECT_EQ(rig.num(savekey::charTokuten, 1), 40) << "half of 80, untouched";
    // The unreadable wait ends up as 10 s, so row 2 still arrives and can be answered below.
    EXPECT_EQ(rig.num(savekey::hensin_delayTime, 1), 10);
    rig.answer(1, 1);  // every reply of row 2 ends the route, without a bad-ending number
    EXPECT_EQ(rig.e().routeState(1), 1);
    EXPECT_EQ(rig.host.endMotions, std::vector<int>{1});
}

TEST(EngineBadData, NoScriptForAMan) {
    // The empty list is spelled out because a plain Rig comes with a script.
    Rig rig(std::vector<std::string>{});
    playAround(rig);
    // He is marked as begun even without a script, yet no message appears and his counter stays at
    // 0.
    EXPECT_EQ(rig.num(savekey::chInitFlgArray, 1), 1);
    EXPECT_TRUE(rig.host.his.empty());
    EXPECT_EQ(rig.ch(1), 0);
}

// The checker refuses such scripts; the game still delivers nothing past his last row.
TEST(EngineBadData, LastRowRightAfterATimelineRow) {
    Rig rig({"last_after_timeline.txt"});
    rig.frame();
    rig.answer(1, 1);
    rig.answer(1, 1);  // row 3, his last
    EXPECT_EQ(rig.sh(1), 3);
    // Leaves two minutes in which a row past the last would show up.
    rig.runSeconds(120);
    EXPECT_EQ(rig.ch(1), 3);
    // Three rows in all: rows 1 and 3 are his messages, and row 2 is the one timeline post.
    EXPECT_EQ(rig.host.his.size(), 2u);
    EXPECT_EQ(rig.posts(), 1);
}
