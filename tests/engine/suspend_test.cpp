// The notifications chosen when the game goes to the background: ten seconds after each pending
// message or post falls due, none for what is already due, none for an ended route.
#include <cmath>

#include "engine_rig.h"

using engine_test::Rig;

TEST(EngineSuspend, NotificationDelayIntoATwoMinuteWait) {
    struct Case {
        double into;
        std::optional<double> delay;
    };
    const Case cases[] = {{30, 100}, {115, 15}, {121, std::nullopt}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.into);
        Rig rig;
        rig.frame();
        rig.answer(1, 1);  // row 2 in 120 s
        rig.closeTalk();
        const int64_t replied = rig.e().playTimer;
        rig.runUntil([&] { return rig.e().playTimer - replied >= static_cast<int64_t>(k.into * 1000); }, 200);
        rig.e().updatePlayTimer();
        const std::vector<SuspendPush> pushes = rig.e().chudan_push();
        if (!k.delay) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].chara, 1);
        EXPECT_FALSE(pushes[0].timeline);
        EXPECT_EQ(std::trunc(pushes[0].delaySecond), *k.delay);
        EXPECT_EQ(pushes[0].text, "しけん1:十行2(1)");
    }
}

TEST(EngineSuspend, PendingPostAndMessageEachGetOne) {
    Rig rig({"mixed.txt"});
    rig.frame();
    rig.answer(1, 1);
    rig.answer(1, 1);  // row 2 answered: post of row 3 in 20 s, message of row 4 in 50 s
    rig.closeTalk();
    rig.runSeconds(5);
    const std::vector<SuspendPush> pushes = rig.e().chudan_push();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_FALSE(pushes[0].timeline);
    EXPECT_NEAR(pushes[0].delaySecond, 55, 0.05);
    EXPECT_EQ(pushes[0].text, "しけん1:投稿みた？(1)");
    EXPECT_TRUE(pushes[1].timeline);
    EXPECT_NEAR(pushes[1].delaySecond, 25, 0.05);
    EXPECT_EQ(pushes[1].text, "しけん1:海を見てきた");
    rig.e().saisokuSu[1] = 3;
    EXPECT_NEAR(rig.e().chudan_push()[0].delaySecond, 55, 0.05) << "urges are not counted";
}

TEST(EngineSuspend, NothingForAnEndedRoute) {
    Rig rig;
    rig.frame();
    rig.answer(1, 1);
    rig.data()[savekey::gameOverNoArray][1] = 2;
    EXPECT_TRUE(rig.e().chudan_push().empty());
}
