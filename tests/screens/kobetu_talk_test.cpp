// The talk screen driven by the real conversation engine on a small script: the log rebuilt from
// the record (replies, a stamp, a photo, a follow-up, a timeline row without a bubble), a live
// message with its one-second follow-up and photo, read marks, the reply panel's refusals and the
// single reply on his last row, the countdown, the bad-end warning and the taps on faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kobetu_talk_rig.h"
#include "lib/theme.h"
#include "screens/kobetu_talk_art.h"

using talk_test::Rig;

namespace {

// Row 1 answered with 1, row 2 with 2, row 3 with 1 and row 5 (after the timeline row 4) with 3:
// his row 6, which offers a reply that ends the route, is in and unanswered.
void playToRowSix(Rig& rig) {
    rig.open();
    for (int reply : {1, 2, 1, 3}) {
        rig.answer(reply);
        if (testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 6 && rig.herTurn(); }));
}

const std::vector<std::string> kLogToRowSix = {
    "C:はじめまして(1)", "S:よろしくね:既読",
    "C:スタンプどうぞ(1)", "stamp", "S:ふうん:既読",
    "C:続きがあるよ(2)", "C:写真もどうぞ(2)", "photo", "S:きれい！:既読",
    "C:投稿の写真だよ(1)", "photo", "S:べつに:既読",
    "C:正直に言って(3)",
};

}  // namespace

TEST(KobetuTalk, TheLogIsRebuiltFromTheRecordRowByRowAndTheWarningReplays) {
    Rig rig;
    playToRowSix(rig);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(rig.logLines(), kLogToRowSix);  // live, everything arrived in order

    // A new game scene on the same record, and the talk opened again.
    rig.close();
    rig.buildEngine();
    const int bunki = rig.audio.count("SE_BUNKI");
    rig.open();
    EXPECT_EQ(rig.logLines(), kLogToRowSix);
    EXPECT_TRUE(rig.talk->timelineSlot[4]);  // the post keeps its slot, without a bubble
    EXPECT_EQ(rig.talk->logArray_C[4], nullptr);
    EXPECT_EQ(rig.talk->chSinkoudo, 6);
    EXPECT_EQ(rig.talk->shSinkoudo, 5);
    // His unanswered row offers a reply that ends the route: the warning is back at once.
    EXPECT_EQ(rig.talk->badMaeEffectFlg, 2);
    EXPECT_DOUBLE_EQ(rig.talk->badMaeEffect->alpha, 1);
    EXPECT_TRUE(rig.talk->badMaeEffect->visible);
    EXPECT_EQ(rig.audio.count("SE_BUNKI"), bunki + 1);
    EXPECT_TRUE(rig.talk->kivet_b[size_t(rig.talk->myKivet)]->visible);
}

TEST(KobetuTalk, ALiveMessageBringsItsFollowUpAndPhotoOneSecondApart) {
    Rig rig;
    rig.open();
    rig.answer(1);
    rig.answer(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 3; }));
    const int res = rig.audio.count("SE_RES");
    auto lines = rig.logLines();
    EXPECT_EQ(lines.back(), "C:続きがあるよ(2)");
    EXPECT_EQ(rig.talk->rentoFlg, 1);
    EXPECT_EQ(rig.talk->st_or_pho, 1);

    // While the follow-up is on its way the panel stays shut.
    const int cancels = rig.audio.count("SE_CANCEL");
    rig.tapPart(rig.talk->open_btn);
    EXPECT_EQ(rig.talk->_input_open_flg, 0);
    EXPECT_EQ(rig.audio.count("SE_CANCEL"), cancels + 1);

    rig.rt.runSeconds(0.9);
    EXPECT_EQ(rig.logLines().size(), lines.size());
    ASSERT_TRUE(rig.runUntil([&] { return rig.talk->rentoFlg == 0; }, 0.3));
    EXPECT_EQ(rig.logLines().back(), "C:写真もどうぞ(2)");
    EXPECT_EQ(rig.audio.count("SE_RES"), res + 1);
    rig.rt.runSeconds(0.9);
    EXPECT_EQ(rig.logLines().back(), "C:写真もどうぞ(2)");
    rig.rt.runSeconds(0.2);
    EXPECT_EQ(rig.logLines().back(), "photo");
    EXPECT_EQ(rig.audio.count("SE_RES"), res + 2);
    EXPECT_EQ(rig.talk->rentoFlg + rig.talk->st_or_pho, 0);
    EXPECT_EQ(rig.talk->open_btn->currentFrame(), 1);
}

TEST(KobetuTalk, HerNewestReplyIsUnreadUntilTwentySecondsBeforeHisAnswer) {
  {
    Rig rig;
    rig.open();
    rig.answer(1);  // his row 2 comes 30 s after this reply
    ASSERT_FALSE(HasFatalFailure());
    auto status = [&] { return rig.talk->logArray_S[1]->status_txt->text(); };
    EXPECT_EQ(status(), "未読");
    rig.rt.runSeconds(2);  // the gauge animation took about 6 s of the 30
    EXPECT_EQ(status(), "未読");
    ASSERT_TRUE(rig.runUntil([&] { return status() == "既読"; }, 10));
    const double left = rig.engine->waitLeft(1).value_or(-1);
    EXPECT_NEAR(left, 20, 0.2);
  }
    // Closed and opened again before then, the rebuilt log shows it read.
    Rig again;
    again.open();
    again.answer(1);
    ASSERT_FALSE(HasFatalFailure());
    again.close();
    again.open();
    EXPECT_EQ(again.talk->logArray_S[1]->status_txt->text(), "既読");
}

TEST(KobetuTalk, TheOpenButtonRefusesWhatCannotBeAnswered) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> setUp;
    };
    const std::vector<Case> cases = {
        {"nothing to answer yet", nullptr},
        {"a tutorial is shown", [](Rig& r) {
             r.open();
             r.rt.runFrames(2);
             r.talk->tutTyu = 1;
         }},
        {"the panel still slides", [](Rig& r) {
             r.open();
             r.rt.runFrames(2);
             r.tapPart(r.talk->open_btn);
             r.rt.runFrames(2);
         }},
        {"the gauge animation runs", [](Rig& r) {
             r.open();
             r.rt.runFrames(2);
             r.tapPart(r.talk->open_btn);
             r.rt.runFrames(12);
             r.tapPart(r.talk->hensinBtn[1]);
             r.rt.runFrames(14);  // resolved, the panel closed again, the log faded out
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("talk_story.txt", 640, 960, c.setUp != nullptr);
        if (c.setUp) c.setUp(rig);
        else rig.open();  // before his first message
        const int open = rig.talk->_input_open_flg;
        const int cancels = rig.audio.count("SE_CANCEL");
        const double footer = rig.talk->_footer->y;
        rig.tapPart(rig.talk->open_btn);
        EXPECT_EQ(rig.audio.count("SE_CANCEL"), cancels + 1);
        EXPECT_EQ(rig.talk->_input_open_flg, open);
        rig.rt.runFrames(1);
        if (std::string(c.what) != "the panel still slides") {
            EXPECT_DOUBLE_EQ(rig.talk->_footer->y, footer);
        }
    }
}

TEST(KobetuTalk, TheReplyPanelOffersRepliesTheUrgeHeartOrOnlyOneReplyOnHisLastRow) {
    Rig rig;
    rig.open();
    rig.rt.runFrames(2);
    KobetuTalk& t = *rig.talk;
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);
    EXPECT_TRUE(t._hensin->visible);
    EXPECT_FALSE(t._saisoku->visible);
    EXPECT_EQ(t.open_btn->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(t._footer->y, t.baseFooterY - KobetuTalk::PANEL_TRAVEL);
    EXPECT_EQ(t.selectTxt[1]->text(), "よろしくね");
    EXPECT_EQ(t.selectTxt[3]->text(), "だれ？");

    // A second reply tapped before the game has taken the first is ignored.
    rig.driving = false;
    rig.tapPart(t.hensinBtn[1]);
    rig.tapPart(t.hensinBtn[3]);
    EXPECT_EQ(t.hensin_select, 1);
    rig.driving = true;
    ASSERT_TRUE(rig.runUntil([&] { return t.upMotion == 0 && t.cntDownFlg == 1; }, 20));

    // While he writes: the open button shows it, and the panel holds only the urge heart.
    EXPECT_EQ(t.open_btn->currentFrame(), 3);
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);
    EXPECT_TRUE(t._saisoku->visible);
    EXPECT_FALSE(t._hensin->visible);
    EXPECT_EQ(t.open_btn->currentFrame(), 3);
    EXPECT_LT(rig.ctx->click().record(t.playTicketBtn)->defMeido, -0.2);  // greyed while he writes
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);

    // On to his last row.
    for (int reply : {1, 1, 1, 1}) {
        rig.answer(reply);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 7 && rig.herTurn(); }));
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);
    EXPECT_TRUE(t.hensinBtn[1]->visible);
    EXPECT_FALSE(t.hensinBtn[2]->visible);
    EXPECT_FALSE(t.hensinBtn[3]->visible);
    EXPECT_EQ(t.selectTxt[1]->text(), "またね");
}

TEST(KobetuTalk, TheTicketButtonKeepsItsCountOnTheDiscAndItsLabelClearOfIt) {
    Rig rig;
    rig.open();
    KobetuTalk& t = *rig.talk;
    auto* btn = dynamic_cast<plat::Sprite*>(t.playTicketBtn);
    ASSERT_TRUE(btn);
    auto* label = btn->findAs<plat::TextField>("ticket_label");
    auto* count = btn->findAs<plat::TextField>("ticketSu");
    ASSERT_TRUE(label && count);
    const plat::Rect button = btn->findAs<plat::Shape>("ticket_bg")->getBounds(btn);
    for (int tickets : {0, 9, 12, 99}) {
        SCOPED_TRACE(tickets);
        kobetuart::setTicketCount(*btn, *count, tickets);
        const double digits = count->textWidth();
        EXPECT_LE(digits, 56 - 8);  // the count's disc is 56 wide
        const plat::Rect ink = label->getBounds(btn);
        EXPECT_GE(label->x, 60 + 4) << "the label touches the count's disc";
        EXPECT_LE(label->x + label->textWidth(), button.right() - 8);
        EXPECT_GE(ink.y, button.y);
    }
}

// A reply of one line sits across its button; a longer one takes two lines that keep clear of
// the score hint on the button's top right, a size smaller when needed, and stays in the button.
TEST(KobetuTalk, AReplyLabelStaysInItsButtonAndClearOfTheScoreHint) {
    Rig rig;
    KobetuTalk& t = *rig.talk;
    plat::Sprite& btn = *t.hensinBtn[1];
    plat::TextField& label = *t.selectTxt[1];
    const plat::Rect hint = t.hyoka[1]->getBounds(&btn);
    const plat::Rect face = btn.getBounds(&btn);
    struct Case {
        std::string text;
        int lines;
    };
    for (const Case& c : {Case{"よろしくね", 1}, Case{"坂の上書店だよ。ポップにもしおりにも、ずっと描いてた", 2},
                          Case{"なんで黙ってたの…って、一番つらいのは颯太くんだよね。ずっと言えなかったんでしょ", 2}}) {
        label.setText(c.text);
        kobetuart::layoutChoice(btn, label, KobetuTalk::LABEL_WRAP);
        EXPECT_EQ(label.numLines(), c.lines) << c.text;
        // The ink of the widest line, centred in the label's box.
        const double inkLeft = label.x + (label.boxWidth() - label.textWidth()) / 2;
        const double inkRight = inkLeft + label.textWidth();
        EXPECT_GE(label.y, 0) << c.text;
        EXPECT_LE(label.y + label.textHeight(), face.bottom()) << c.text;
        EXPECT_GE(inkLeft, 18) << "clear of the rose bar: " << c.text;
        if (c.lines > 1) EXPECT_LE(inkRight, hint.x) << "clear of the score hint: " << c.text;
        EXPECT_GE(label.format().size, theme::TEXT_MIN);
    }
}

// Every reply the six men's scripts offer fits its button, with her names at their longest.
TEST(KobetuTalk, EveryReplyOfTheGameFitsItsButton) {
    Rig rig;
    TextManager text(&rig.rt.appData());
    text.addGameFiles();
    Tables tables(&text, false);
    tables.setNameSource([](int i) { return std::string(i == 1 ? "あいうえお" : "かきくけこ"); });
    plat::Sprite& btn = *rig.talk->hensinBtn[1];
    plat::TextField& label = *rig.talk->selectTxt[1];
    const double bottom = btn.getBounds(&btn).bottom();
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c) {
        for (int r = 1; r < tables.getStoryLength(c); ++r) {
            if (!story::isMessageType(tables.getStoryText(c, r, 2))) continue;
            for (int k = 1; k <= 3; ++k) {
                label.setText(tables.getStoryText(c, r, k + 5));
                kobetuart::layoutChoice(btn, label, KobetuTalk::LABEL_WRAP);
                EXPECT_LE(label.numLines(), 2) << "char_story" << c << ".txt row " << r << " reply " << k;
                EXPECT_LE(label.y + label.textHeight(), bottom) << "char_story" << c << ".txt row " << r << " reply " << k;
            }
        }
    }
}

TEST(KobetuTalk, TheCountdownShowsFullWidthMinutesAndSeconds) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "００：００"}, {9, "００：０９"}, {59, "００：５９"}, {60, "０１：００"}, {75, "０１：１５"}, {6000, "１００：００"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(KobetuTalk::time_henkan(seconds), text) << seconds;

    Rig rig;
    rig.open();
    rig.answer(1);
    ASSERT_FALSE(HasFatalFailure());
    KobetuTalk& t = *rig.talk;
    const double left = rig.engine->waitLeft(1).value();
    EXPECT_EQ(t.matiTime, int(left));
    EXPECT_EQ(t._ueMati->currentFrame(), 1);
    EXPECT_NEAR(t.meter_hukidasi->x, -198 + 383 * (1 - left / 30), 383.0 / 30 + 0.5);
    EXPECT_TRUE(t._sitaMati->visible);
    EXPECT_EQ(t._sitaMati->currentFrame(), 13);
    EXPECT_EQ(t._sitaMati->findAs<plat::TextField>("nokori_time")->text(), KobetuTalk::time_henkan(t.matiTime));
    // Along the whole wait, the time pill stays clear of his phone at the track's end, its
    // digits inside it, and its tail and dot ride on the bubble's place on the track.
    auto* balloon = t.meter_hukidasi->findAs<plat::Shape>("meter_balloon");
    auto* digits = t.meter_hukidasi->findAs<plat::TextField>("nokori_time");
    ASSERT_TRUE(balloon && digits);
    const plat::Rect phone = t.aite_keitai->getBounds(t._ueMati);
    for (int second = t.matiTime; second >= 1; --second) {
        ASSERT_TRUE(rig.runUntil([&] { return t.matiTime <= second; }, 3)) << second;
        const plat::Rect pill = balloon->getBounds(t._ueMati);
        const plat::Rect time = digits->getBounds(t._ueMati);
        EXPECT_LT(pill.right(), phone.x) << "with " << second << " s left";
        EXPECT_GE(time.x, pill.x - 0.5) << second;
        EXPECT_LE(time.right(), pill.right() + 0.5) << second;
        EXPECT_NEAR(pill.x + pill.width / 2, t.meter_hukidasi->x, pill.width / 2 - 15) << "the tail leaves the pill";
    }
    // The answer closes the writing bubble and sends the meter away.
    ASSERT_TRUE(rig.runUntil([&] { return rig.ch() == 2; }, 40));
    rig.rt.runFrames(8);
    EXPECT_FALSE(t._sitaMati->visible);
    EXPECT_EQ(t._sitaMati->currentFrame(), 2);
    EXPECT_EQ(t.cntDownFlg, 0);
}

TEST(KobetuTalk, TheWarningFadesInStartsTutorialFourAndFadesOutOnAChoice) {
    Rig rig;
    rig.autoTutorials = false;
    playToRowSix(rig);
    ASSERT_FALSE(HasFatalFailure());
    KobetuTalk& t = *rig.talk;
    // Row 6 arrived live a moment ago: the first warning ever fades in.
    EXPECT_GE(rig.audio.count("SE_BUNKI"), 1);
    EXPECT_EQ(t.badMaeEffectFlg, 1);
    rig.rt.runFrames(11);
    EXPECT_EQ(t.badMaeEffectFlg, 2);
    ASSERT_TRUE(rig.runUntil([&] { return t.tut4Flg == 2; }, 3));
    EXPECT_EQ(t.tutTyu, 1);
    EXPECT_EQ(std::as_const(rig.data()).get(savekey::tutEnd).get(4).asInt(), 1);
    // The game scene shows page 4; when it closes, the player answers.
    t.tut4Flg = 3;
    t.tutTyu = 0;
    rig.tapPart(t.open_btn);
    rig.rt.runFrames(10);
    rig.tapPart(t.hensinBtn[1]);
    EXPECT_EQ(t.badMaeEffectFlg, 3);
    rig.rt.runFrames(12);
    EXPECT_EQ(t.badMaeEffectFlg, 0);
    EXPECT_FALSE(t.badMaeEffect->visible);
}

TEST(KobetuTalk, AFaceInTheLogOpensHisProfileOnlyOnAShortStillTap) {
    struct Case {
        const char* what;
        int holdMs;
        double dragY;
        bool opens;
    } cases[] = {{"a tap", 60, 0, true}, {"held 250 ms", 250, 0, false}, {"dragged 60 units", 60, 60, false}};
    Rig rig;
    rig.open();
    rig.rt.runFrames(3);
    KobetuTalk& t = *rig.talk;
    ASSERT_NE(t.logArray_C[1], nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.logCFace = 0;
        const plat::Point face = Rig::centre(*t.logArray_C[1]->faceMC);
        rig.rt.press(face);
        rig.rt.clock.advance(c.holdMs);
        if (c.dragY != 0) {
            rig.rt.move({face.x, face.y + c.dragY / 2});
            rig.rt.move({face.x, face.y + c.dragY});
        }
        rig.rt.release({face.x, face.y + c.dragY});
        rig.rt.runFrames(1);
        EXPECT_EQ(t.logCFace, c.opens ? 1 : 0);
        rig.rt.runSeconds(1);  // the log springs back
    }
}

// With the reply panel up, the ticket button stands over the log's foot at the right; the log
// ends above it, whether his row waits for her (his message last) or he writes (hers last), and
// it is back at the footer's top once the panel is down.
TEST(KobetuTalk, TheLogsLastEntryClearsTheTicketButtonWhileThePanelIsUp) {
    for (auto [w, h] : {std::pair{640, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Rig rig("talk_story.txt", w, h);
        playToRowSix(rig);
        ASSERT_FALSE(HasFatalFailure());
        KobetuTalk& t = *rig.talk;
        auto lastEntry = [&] {
            const auto& entries = t.myScroll->containsObject;
            for (size_t i = entries.size(); i-- > 0;)
                if (entries[i]) return entries[i]->getBounds(nullptr);
            return plat::Rect{};
        };
        auto gapAboveFooter = [&] { return t._footer->localToGlobal({0, 0}).y - lastEntry().bottom(); };
        ASSERT_TRUE(rig.runUntil([&] { return t.tutTyu == 0 && t.upMotion == 0; }, 20));
        rig.rt.runFrames(1);
        for (bool heWrites : {false, true}) {
            SCOPED_TRACE(heWrites ? "he writes" : "her turn");
            if (heWrites) {
                rig.tapPart(t.hensinBtn[1]);
                ASSERT_TRUE(rig.runUntil([&] { return t.cntDownFlg == 1 && t._input_move == 0 && t.upMotion == 0; }, 20));
            }
            const double restGap = gapAboveFooter();
            rig.tapPart(t.open_btn);
            rig.rt.runFrames(12);
            ASSERT_EQ(t._input_open_flg, 1);
            ASSERT_TRUE(t.mask_move) << "the log rides up with the panel";
            EXPECT_LE(lastEntry().bottom(), t.playTicketBtn->getBounds(nullptr).y + 0.5);
            if (heWrites) {
                rig.tapPart(t.open_btn);
                rig.rt.runFrames(12);
                ASSERT_EQ(t._input_open_flg, 0);
                EXPECT_NEAR(gapAboveFooter(), restGap, 0.5);
                EXPECT_GE(t._container->y, t.myScroll->MIN_Y - 0.5) << "not past its end";
            }
        }
    }
}
