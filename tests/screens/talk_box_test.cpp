// His and her text bubbles: balloon sizes from the text (one line, a line wider than the wrap
// width, several lines), the balloon's place, the time and the read mark beside it, the face's
// tap record, and bubbles without any picture.
#include <gtest/gtest.h>

#include <string>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "screens/talk_box_c.h"
#include "screens/talk_box_s.h"
#include "talk_box_rig.h"

using talkbox_test::bottom;
using talkbox_test::right;
using talkbox_test::Rig;

namespace {

// A text one character wider than the wrap width: repeated until it no longer fits.
std::string justOver(plat::TextField& probe, double limit) {
    std::string s;
    do {
        s += "あ";
        probe.setText(s);
    } while (probe.textWidth() <= limit);
    return s;
}

struct TextCase {
    const char* what;
    std::string text;
    int minLines, maxLines;
    bool wraps;
};

std::vector<TextCase> textCases() {
    return {
        {"one short line", "うん、いいよ", 1, 1, false},
        {"a line that wraps", "今日は仕事が早く終わったから、駅前の本屋に寄ってから帰るつもりなんだけど一緒にどう？", 2, 3, true},
        {"several lines", "一行目\n二行目のほうが長い\n三行目", 3, 3, false},
    };
}

}  // namespace

TEST(TalkBoxC, BalloonFitsTheTextAndWrapsAt450) {
    Rig rig;
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.what);
        auto box = plat::make<TalkBox_C>(rig.ctx(), 3, 1);
        box->writeText(c.text);
        const plat::TextField& t = *box->talk_txt;
        const plat::NineSlice& b = *box->_fukidashi;
        EXPECT_GE(t.numLines(), c.minLines);
        EXPECT_LE(t.numLines(), c.maxLines);
        EXPECT_LE(t.width(), TalkBox_C::WRAP_WIDTH);
        if (c.wraps) {
            EXPECT_DOUBLE_EQ(b.boxWidth, 510);
        }
        EXPECT_DOUBLE_EQ(b.boxWidth, t.width() + 60);
        EXPECT_DOUBLE_EQ(b.boxHeight, t.height() + 20);
        EXPECT_DOUBLE_EQ(b.y, -b.boxHeight / 2);                            // centred on the origin
        EXPECT_NEAR(t.y + t.height() / 2, b.y + b.boxHeight / 2, 0.5);     // text centred in it
        EXPECT_DOUBLE_EQ(box->faceMC->y, b.y + 20);
        EXPECT_DOUBLE_EQ(box->faceMC->x, talkart::FACE_X + 42);
        EXPECT_GT(t.x, b.x);                                                 // inside the balloon
        EXPECT_LT(t.x + t.width(), b.x + b.boxWidth);
        box->_remove();
    }
}

TEST(TalkBoxC, ATextJustWiderThanTheWrapWidthWrapsThere) {
    Rig rig;
    auto box = plat::make<TalkBox_C>(rig.ctx(), 1, 2);
    box->writeText(justOver(*box->talk_txt, 450));
    EXPECT_EQ(box->talk_txt->numLines(), 2);
    EXPECT_DOUBLE_EQ(box->_fukidashi->boxWidth, 510);
    // A text that fits stays on one line, however close to the width.
    plat::TextField probe;
    probe.setFormat(box->talk_txt->format());
    std::string fits = justOver(probe, 450);
    fits.resize(fits.size() - std::string("あ").size());
    box->writeText(fits);
    EXPECT_EQ(box->talk_txt->numLines(), 1);
    EXPECT_LE(box->_fukidashi->boxWidth, 510);
}

TEST(TalkBoxC, TimeSitsAtTheBalloonsFootOnItsRight) {
    Rig rig;
    struct {
        std::optional<ClockStamp> time;
        const char* shown;
    } cases[] = {{ClockStamp{9, 5, 0, 4, 1}, "9:05"}, {ClockStamp{23, 40, 12, 12, 31}, "23:40"}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto box = plat::make<TalkBox_C>(rig.ctx(), 2, 1);
        box->writeText("おはよう\n起きてる？");
        box->writeTimeStamp(c.time);
        EXPECT_EQ(box->time_txt->text(), c.shown);
        EXPECT_DOUBLE_EQ(box->time_txt->x, right(*box->_fukidashi));
        EXPECT_DOUBLE_EQ(bottom(*box->time_txt), bottom(*box->_fukidashi));
        // A text written after the time keeps the time at the new foot.
        box->writeText("一行");
        EXPECT_DOUBLE_EQ(bottom(*box->time_txt), bottom(*box->_fukidashi));
        EXPECT_DOUBLE_EQ(box->time_txt->x, right(*box->_fukidashi));
    }
}

TEST(TalkBoxS, BalloonGrowsToTheLeftWithTheReadMarkAboveTheTime) {
    Rig rig;
    double rightEdge = -1;
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.what);
        auto box = plat::make<TalkBox_S>(rig.ctx(), 4);
        if (rightEdge < 0) rightEdge = box->right_pX;
        EXPECT_DOUBLE_EQ(box->right_pX, rightEdge);  // the design's edge, the same for every reply
        box->writeText(c.text);
        box->writeTimeStamp(ClockStamp{12, 3, 0, 5, 5}, "未読");
        const plat::NineSlice& b = *box->_fukidashi;
        const plat::TextField& t = *box->talk_txt;
        if (c.wraps) {
            EXPECT_DOUBLE_EQ(b.boxWidth, 510);
        }
        EXPECT_DOUBLE_EQ(b.boxWidth, t.width() + 60);
        EXPECT_DOUBLE_EQ(b.boxHeight, t.height() + 40);
        EXPECT_DOUBLE_EQ(right(b), box->right_pX);
        EXPECT_DOUBLE_EQ(b.y, -b.boxHeight / 2);
        EXPECT_DOUBLE_EQ(t.x, b.x + 20);
        EXPECT_NEAR(t.y + t.height() / 2, 0, 0.5);
        EXPECT_EQ(box->time_txt->text(), "12:03");
        EXPECT_EQ(box->status_txt->text(), "未読");
        EXPECT_DOUBLE_EQ(right(*box->time_txt), b.x);
        EXPECT_DOUBLE_EQ(right(*box->status_txt), b.x);
        EXPECT_DOUBLE_EQ(bottom(*box->time_txt), bottom(b));
        EXPECT_DOUBLE_EQ(bottom(*box->status_txt), box->time_txt->y);
        // Read: only the mark changes, still right above the time and ending at the balloon.
        box->setStatus("既読");
        EXPECT_EQ(box->status_txt->text(), "既読");
        EXPECT_EQ(box->time_txt->text(), "12:03");
        EXPECT_DOUBLE_EQ(right(*box->status_txt), b.x);
        EXPECT_DOUBLE_EQ(bottom(*box->status_txt), box->time_txt->y);
    }
}

TEST(TalkBoxC, AFaceTapIsRecordedOnceUntilTheTalkTestsIt) {
    Rig rig;
    auto box = plat::make<TalkBox_C>(rig.ctx(), 5, 3);
    rig.enter(box, talkart::ENTRY_X_C, 300);
    box->writeText("写真見た？");
    const plat::Point face = Rig::centre(*box->faceMC);

    rig.rt.press(face);
    EXPECT_DOUBLE_EQ(box->faceMC->brightness(), 0);  // no press darkening on the face
    rig.rt.release({face.x, face.y + 6});
    EXPECT_EQ(box->faceFlg, 1);
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y + 6);      // where the finger left the glass

    rig.rt.tap({face.x, face.y - 10});                 // before the talk tested the first
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y + 6);

    box->faceFlg = 0;                                  // the talk tested it
    rig.rt.tap({face.x, face.y - 10});
    EXPECT_EQ(box->faceFlg, 1);
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y - 10);

    // A tap on the balloon or the text is no face tap.
    box->faceFlg = 0;
    rig.rt.tap(Rig::centre(*box->talk_txt));
    EXPECT_EQ(box->faceFlg, 0);

    // Torn down: the face takes no taps any more.
    box->_remove();
    EXPECT_FALSE(rig.ctx().click().hitCheck(box->faceMC));
    rig.rt.tap(face);
    EXPECT_EQ(box->faceFlg, 0);
}

// The talk screen's tap test on the recorded face tap, with the log's scroll container: a quick
// tap passes, a long press or a drag of more than 50 units does not (the face still records it).
TEST(TalkBoxC, FaceTapsMeetTheLogsTapTest) {
    Rig rig;
    auto content = plat::make<plat::Sprite>();
    content->x = talkart::LOG_ORIGIN_X;
    content->y = 480;
    auto mask = plat::make<plat::Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawRect(-320, -384, 640, 768);
    rig.layer->addChild(content.get());
    content->addChild(mask.get());
    content->setMask(mask.get());
    MyScroll scroll(content.get());
    scroll._start();
    auto box = plat::make<TalkBox_C>(rig.ctx(), 1, 1);
    box->writeText("着いたよ");
    ASSERT_TRUE(scroll._entry(box.get(), box->height() + 10, 0, talkart::ENTRY_X_C));
    const plat::Point face = Rig::centre(*box->faceMC);

    struct {
        const char* what;
        double holdSeconds, dy;
        bool passes;
    } cases[] = {{"a quick tap", 0.05, 0, true}, {"a long press", 0.3, 0, false}, {"a short slide", 0.05, 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->faceFlg = 0;
        rig.rt.press(face);
        rig.rt.runSeconds(c.holdSeconds);
        if (c.dy != 0) rig.rt.move({face.x, face.y + c.dy});
        rig.rt.release({face.x, face.y + c.dy});
        ASSERT_EQ(box->faceFlg, 1);
        EXPECT_EQ(scroll.isTap(box->_touch_y), c.passes);
        rig.rt.runFrames(30);
    }
    // Released 60 units below the press (on the face's edge when the list did not follow).
    EXPECT_FALSE(MyScroll::isTapAt(0, face.y, 10, face.y + 60));
    scroll._remove();
    box->_remove();
}

TEST(TalkBoxes, WithoutAnyPictureStillSizeAndTakeTaps) {
    Rig rig(false);
    auto his = plat::make<TalkBox_C>(rig.ctx(), 2, 4);
    rig.enter(his, talkart::ENTRY_X_C, 300);
    his->writeText("絵がなくても読める？");
    his->writeTimeStamp(ClockStamp{8, 0, 0, 1, 1});
    EXPECT_EQ(his->_fukidashi->picture, nullptr);
    EXPECT_DOUBLE_EQ(his->_fukidashi->boxWidth, his->talk_txt->width() + 60);
    // The balloon drawn in code stands where the picture would.
    const plat::DisplayObject* drawn = his->getChildByName("_fukidashi_back");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->getBounds(his.get()).width, his->_fukidashi->boxWidth, 4);
    rig.tapOn(*his->faceMC);
    EXPECT_EQ(his->faceFlg, 1);

    auto hers = plat::make<TalkBox_S>(rig.ctx(), 2);
    hers->writeText("読めるよ");
    hers->writeTimeStamp(ClockStamp{8, 1, 0, 1, 1}, "既読");
    ASSERT_NE(hers->getChildByName("_fukidashi_back"), nullptr);
    EXPECT_DOUBLE_EQ(right(*hers->_fukidashi), hers->right_pX);
    his->_remove();
}
