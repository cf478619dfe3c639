// Renders the talk screen in each of its states to PNG files for people to look at, on a tall
// (9:16) and a wide (3:4) display, with ads live and not: the log, the reply panel with the score
// hints, the wait with the meter and urge hearts on their way, the gauge animation, the bad-end
// warning and his last row. TOVELIA_SHOTS chooses the folder; without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kobetu_talk_rig.h"

using talk_test::Rig;

namespace {

struct Screen {
    int w, h;        // the device's screen
    int pw, ph;      // the picture
    const char* name;
};

}  // namespace

TEST(KobetuTalkLook, RendersEveryState) {
    const char* dir = std::getenv("TOVELIA_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder to render the talk screen";
    setenv("TOVELIA_SHOT_DIR", dir, 1);
    const Screen screens[] = {{1080, 1920, 540, 960, "916"}, {1536, 2048, 720, 960, "34"}};
    for (const Screen& s : screens) {
        for (bool ads : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (ads ? " ads" : ""));
            Rig rig("talk_story.txt", s.w, s.h);
            rig.talk->sinsaCheck = ads;
            rig.data()[savekey::tickeSu] = 3;
            const std::string tag = std::string(s.name) + (ads ? "_ads" : "");
            auto shot = [&](const std::string& what) { EXPECT_TRUE(rig.shot(what + "_" + tag, s.pw, s.ph)); };
            rig.open();
            rig.answer(1);
            rig.answer(2);
            ASSERT_FALSE(HasFatalFailure());
            // The wait: meter, writing bubble, the panel with the urge heart and hearts flying.
            rig.rt.runSeconds(3);
            shot("wait");
            rig.tapPart(rig.talk->open_btn);
            rig.rt.runFrames(10);
            for (int i = 0; i < 4; ++i) {
                rig.tapPart(rig.talk->_saisoku);
                rig.rt.runFrames(4);
            }
            shot("urge");
            ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 3 && rig.talk->st_or_pho == 0; }, 40));
            rig.rt.runFrames(30);
            shot("log");
            // The reply panel with a ticket's score hints.
            rig.tapPart(rig.talk->open_btn);
            rig.rt.runFrames(10);
            rig.talk->_ticketSiyo();
            rig.rt.runFrames(30);
            shot("panel");
            // The gauge animation: the effect of the best reply, then the filling.
            rig.tapPart(rig.talk->hensinBtn[1]);
            rig.rt.runFrames(30);
            shot("gauge_effect");
            rig.rt.runFrames(70);
            shot("gauge_fill");
            ASSERT_TRUE(rig.runUntil([&] { return rig.talk->upMotion == 0; }, 20));
            rig.rt.runFrames(6);
            shot("indicator");
            rig.answer(1);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 6; }, 60));
            rig.rt.runFrames(20);
            shot("warning");
            rig.answer(1);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 7 && rig.herTurn() && rig.talk->tutTyu == 0; }, 60));
            rig.rt.runFrames(20);
            rig.tapPart(rig.talk->open_btn);
            rig.rt.runFrames(12);
            shot("last_row");
            rig.tapPart(rig.talk->hensinBtn[1]);
            ASSERT_TRUE(rig.runUntil([&] { return rig.talk->animSyuryo == 1; }, 20));
            rig.rt.runFrames(20);
            rig.tapPart(rig.talk->open_btn);
            rig.rt.runFrames(12);
            shot("ended");
        }
    }
}
