// The profile popup: the man's texts from the character sheet, and taps ignored while it fades.
#include <gtest/gtest.h>

#include "screens/touch_prof.h"
#include "screens_rig.h"

namespace {

using screens_test::Rig;

// The test calls _fade by hand, as a frame loop would, and sends the same tap in each state. Only
// the tap in SHOWN moves the state on.
TEST(TouchProf, ShowsHisSheetAndClosesOnlyOnceShown) {
    Rig rig;
    auto prof = plat::make<touchProf>(*rig.ctx);
    rig.rt.stage->addChild(prof.get());
    EXPECT_FALSE(prof->visible);
    prof->_open(2);
    EXPECT_EQ(prof->stat, touchProf::FADE_IN);
    EXPECT_TRUE(prof->visible);
    EXPECT_DOUBLE_EQ(prof->alpha, 0);
    EXPECT_EQ(prof->name_txt->text(), rig.tables.getCharData(2, 1));
    EXPECT_EQ(prof->hurigana_txt->text(), rig.tables.getCharData(2, 2));
    const std::string age = rig.tables.getCharData(2, 4);
    EXPECT_EQ(prof->nenrei_txt->text(), std::string("(").append(age).append(")"));
    EXPECT_EQ(prof->kankei_txt->text(), rig.tables.getCharData(2, 5));
    EXPECT_EQ(prof->naiyou_txt->text(), rig.tables.getCharData(2, 6));
    ASSERT_EQ(prof->_charPhoto->numChildren(), 1);
    // The portrait stands on the holder: its bottom centre at the holder's origin.
    const plat::Rect portrait = prof->_charPhoto->getChildAt(0)->getBounds(prof->_charPhoto);
    EXPECT_NEAR(portrait.bottom(), 0, 0.01);
    EXPECT_NEAR(portrait.x + portrait.width / 2, 0, 0.01);

    // Fading in: a tap changes nothing. Ten frames of 0.1 and it is shown.
    const plat::Point middle{320, 480};
    // Half visible, so that the tap is not ignored merely because the popup is still at alpha 0.
    prof->alpha = 0.5;
    rig.tap(middle);
    EXPECT_EQ(prof->stat, touchProf::FADE_IN);
    // Back to 0, since from 0.5 the fade would need about five frames and not ten.
    prof->alpha = 0;
    int frames = 0;
    // The limit of 20 ends the loop if SHOWN never comes, and the count below then fails. _fade
    // returns false even on the frame that reaches SHOWN.
    while (prof->stat == touchProf::FADE_IN && frames < 20) {
        EXPECT_FALSE(prof->_fade());
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(prof->stat, touchProf::SHOWN);

    rig.tap(middle);
    ASSERT_EQ(prof->stat, touchProf::FADE_OUT);
    rig.tap(middle);  // fading out: ignored too
    EXPECT_EQ(prof->stat, touchProf::FADE_OUT);
    frames = 0;
    bool gone = false;
    while (!gone && frames < 20) {
        gone = prof->_fade();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(prof->stat, touchProf::CLOSED);
    EXPECT_FALSE(prof->visible);
    // A closed popup is hidden by visible, not by alpha, which is back at 1, so _open has to set
    // it to 0 again.
    EXPECT_DOUBLE_EQ(prof->alpha, 1);
    EXPECT_DOUBLE_EQ(prof->x, touchProf::CLOSED_X);
}

}  // namespace

namespace {

TEST(TouchProf, EveryProfileFitsOnTheStage) {
    screens_test::Rig rig;
    auto prof = plat::make<touchProf>(*rig.ctx);
    rig.rt.stage->addChild(prof.get());
    // One popup is opened six times without being closed, so each _open must also lay out the
    // texts anew.
    for (int c = 1; c <= 6; ++c) {
        prof->_open(c);
        const plat::Rect card = prof->findAs<plat::Shape>("_card")->getBounds(nullptr);
        const plat::Rect text = prof->naiyou_txt->getBounds(nullptr);
        const plat::Rect hint = prof->find("_hint")->getBounds(nullptr);
        // Down the stage the order must be card top, text, hint, card bottom, with the card
        // between 0 and 960.
        EXPECT_GE(card.top(), 0) << c;
        EXPECT_LE(card.bottom(), 960) << c;
        EXPECT_LT(text.bottom(), hint.top()) << c;
        EXPECT_LT(hint.bottom(), card.bottom()) << c;
    }
}

}  // namespace
