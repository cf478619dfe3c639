// The affection gauge (its percentage, its limits, the heart effect's sound on frame 16 and the
// animation's length) and the urge hearts (three sent during a wait arrive, each takes a second
// off his answer, and no more than 19 fly at once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kobetu_talk_rig.h"

using talk_test::Rig;

TEST(PointGauge, ShowsTenthsCutNotRounded) {
    const struct {
        double shown, max;
        const char* text;
    } cases[] = {{53.78, 100, "53.7%"}, {200, 400, "50.0%"}, {400, 400, "100.0%"}, {0, 400, "0.0%"}, {1, 3, "33.3%"}};
    for (const auto& c : cases) EXPECT_EQ(PointGauge::perText(c.shown, c.max), c.text) << c.shown << "/" << c.max;
}

TEST(PointGauge, EachClassPlaysItsSoundOnFrameSixteenAndFillsToItsLimit) {
    const struct {
        int points, max, change;
        const char* sound;
        const char* shown;
    } cases[] = {
        {230, 240, 20, "SE_HEART_DAI", "100.0%"},  // ten below the top, a best reply: full, no further
        {10, 240, -10, "SE_HEART_GEN", "0.0%"},
        {0, 240, -10, "SE_HEART_GEN", "0.0%"},
        {120, 240, 10, "SE_HEART_TYU", "54.1%"},
    };
    Rig rig;
    PointGauge& g = *rig.talk->point_gauge;
    rig.driving = false;
    rig.talk->visible = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        g._start(c.points, c.max, 1);
        g.setAddPoint(c.change);
        g.startGaugeUp();
        const int before = rig.audio.count(c.sound);
        int frames = 0, soundAt = 0;
        while (g.gaugeEnd == 0 && frames < 400) {
            rig.rt.runFrames(1);  // the effect clip advances with the stage
            g._loop();
            ++frames;
            if (!soundAt && rig.audio.count(c.sound) > before) soundAt = frames;
        }
        EXPECT_EQ(rig.audio.count(c.sound), before + 1);
        EXPECT_EQ(soundAt, PointGauge::EFFECT_SOUND_FRAME - 2);  // from frame 2 to frame 16 of the effect
        // The effect from frame 2 to 80, 25 frames of filling and 12 of holding.
        EXPECT_EQ(frames, (PointGauge::EFFECT_END_FRAME - 2) + 25 + 12);
        EXPECT_EQ(g.per_text->text(), c.shown);
        EXPECT_EQ(g.gaugePoint, std::clamp(c.points + c.change, 0, c.max));
    }
}

TEST(PointGauge, ANewChangeDuringAnAnimationStartsFromThePreviousResult) {
    Rig rig;
    PointGauge& g = *rig.talk->point_gauge;
    g._start(100, 200, 1);
    g.setAddPoint(20);
    g.setAddPoint(10);
    EXPECT_DOUBLE_EQ(g.gaugeDispPoint, 120);
    EXPECT_EQ(g.gaugePoint, 130);
    EXPECT_EQ(g.gaugeDispStat, PointGauge::EFFECT);
}

TEST(KobetuTalk, ThreeUrgeHeartsArriveAndTakeThreeSecondsOffHisAnswer) {
    Rig rig;
    rig.open();
    rig.answer(1);  // his next row comes 30 s after this reply
    ASSERT_FALSE(HasFatalFailure());
    KobetuTalk& t = *rig.talk;
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);
    ASSERT_TRUE(t._saisoku->visible);
    ASSERT_TRUE(t.saisokuEndPos.has_value());
    const double before = rig.engine->waitLeft(1).value();
    for (int i = 0; i < 3; ++i) {
        rig.tapPart(t._saisoku);
        rig.rt.runFrames(2);
    }
    EXPECT_EQ(rig.audio.count("SE_ZITAN"), 3);
    EXPECT_EQ(t.saisokuArr.size(), 3u);
    // About 1.6 s on their curves; each is collected as it lands.
    rig.rt.runSeconds(2.5);
    for (const auto& h : t.saisokuArr) EXPECT_EQ(h->end_stat, 2);
    EXPECT_EQ(rig.engine->saisokuSu[1], 3);
    EXPECT_NEAR(rig.engine->waitLeft(1).value(), before - 2.5 - 6 / 24.0 - 3, 0.1);

    // Nineteen at most: with every heart on its way the next tap does nothing, silently.
    for (int i = 0; i < 19; ++i) {
        rig.tapPart(t._saisoku);
        rig.rt.runFrames(1);
    }
    EXPECT_EQ(t.saisokuArr.size(), 19u);
    const int sent = rig.audio.count("SE_ZITAN");
    EXPECT_EQ(sent, 3 + 19);
    rig.tapPart(t._saisoku);
    EXPECT_EQ(rig.audio.count("SE_ZITAN"), sent);

    // His answer recalls the hearts still flying and starts the urge count again.
    ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 2; }, 40));
    EXPECT_EQ(rig.engine->saisokuSu[1], 0);
    for (const auto& h : t.saisokuArr) EXPECT_EQ(h->end_stat, 2);
}
