// His stamp and photo bubbles: the face's move and taps, the stamp or photo of his row, the
// photo's balloon and time, the photo's tap record, and rows without a picture.
#include <gtest/gtest.h>

#include "lib/my_click_manager.h"
#include "lib/my_util.h"
#include "screens/talk_box_photo.h"
#include "screens/talk_box_stamp.h"
#include "talk_box_rig.h"

using talkbox_test::bottom;
using talkbox_test::right;
using talkbox_test::Rig;

// Each case builds a fresh bubble on one shared rig. Rows without a stamp must still show the face
// and the time, with only the stamp's container left empty.
TEST(TalkBoxStamp, ShowsHisFaceAndTheStampOfHisRow) {
    Rig rig;
    struct {
        int character, row;
        bool hasStamp;
    } cases[] = {{1, 7, true}, {3, 14, true}, {1, 8, false}, {2, 45, false}};  // 45: past the catalogue
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto box = plat::make<TalkBox_Stamp>(rig.ctx());
        // Taken before setStamp, so the later check compares against the untouched layout.
        const double designTimeX = box->time_txt->x, designTimeBottom = box->time_txt->y;
        box->setStamp(c.character, c.row, ClockStamp{7, 9, 0, 2, 14});
        EXPECT_EQ(box->myNo, c.character);
        EXPECT_EQ(box->myShinko, c.row);
        EXPECT_DOUBLE_EQ(box->faceMC->x, talkart::FACE_X + 42);
        EXPECT_NE(box->faceMC->getChildByName("face_pic"), nullptr);
        EXPECT_EQ(box->stampContainer->numChildren() > 0, c.hasStamp);
        // The minute is padded to two digits and the hour is not, so 7 and 9 read 7:09.
        EXPECT_EQ(box->time_txt->text(), "7:09");
        EXPECT_DOUBLE_EQ(box->time_txt->x, designTimeX);  // the time keeps its place
        // The time's foot lies half a stamp's height below the origin line, with or without a
        // stamp.
        EXPECT_NEAR(bottom(*box->time_txt), talkart::STAMP_H / 2, 0.5);
        (void)designTimeBottom;
        // Centred on its origin line, so the log can enter it at its centre.
        plat::Rect b = box->stampContainer->getBounds(box.get());
        // An empty container has no extent to centre, so only rows with a stamp are measured.
        if (c.hasStamp) {
            EXPECT_NEAR(b.y + b.height / 2, 0, 1);
        }
        box->_remove();
    }
}

TEST(TalkBoxStamp, FaceTapsAreRecordedOnce) {
    Rig rig;
    auto box = plat::make<TalkBox_Stamp>(rig.ctx());
    box->setStamp(5, 6, ClockStamp{21, 30, 0, 3, 3});
    rig.enter(box, talkart::ENTRY_X_C, 400);
    // Measured after the bubble has entered the log, because taps are given in stage coordinates.
    const plat::Point face = Rig::centre(*box->faceMC);
    rig.rt.press(face);
    EXPECT_DOUBLE_EQ(box->faceMC->brightness(), 0);
    rig.rt.release(face);
    EXPECT_EQ(box->faceFlg, 1);
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y);
    // This tap lands 12 units lower while faceFlg is still 1; had it been recorded, _touch_y would
    // have moved to face.y + 12.
    rig.rt.tap({face.x, face.y + 12});
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y);
    box->_remove();
    EXPECT_FALSE(rig.ctx().click().hitCheck(box->faceMC));
}

TEST(TalkBoxPhoto, BalloonFramesThePhotoWithTheTimeBesideIt) {
    Rig rig;
    struct {
        int character, row;
        bool hasPhoto;
    } cases[] = {{1, 3, true}, {6, 12, true}, {1, 4, false}, {4, 39, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto box = plat::make<TalkBox_Photo>(rig.ctx());
        // setPhoto moves the face from its design place, so that place has to be noted first.
        const plat::Point designFace{box->faceMC->x, box->faceMC->y};
        box->setPhoto(c.character, c.row, ClockStamp{18, 0, 0, 6, 30});
        EXPECT_EQ(box->myNo, c.character);
        EXPECT_EQ(box->myShinko, c.row);
        EXPECT_EQ(box->photoContainer->getChildByName("photo_pic") != nullptr, c.hasPhoto);
        const plat::NineSlice& b = *box->_fukidashi;
        const double holderW = box->photoContainer->width(), holderH = box->photoContainer->height();
        // The holder has this size even on rows without a photo, which keeps the balloon the same
        // for all four cases.
        EXPECT_NEAR(holderW, talkart::PHOTO_W * talkart::PHOTO_SCALE, 0.01);  // a third of full size
        // The balloon adds 60 to the holder's width and 40 to its height: a holder of 200 by 150
        // would give 260 by 190, with its top at -95.
        EXPECT_DOUBLE_EQ(b.boxWidth, holderW + 60);
        EXPECT_DOUBLE_EQ(b.boxHeight, holderH + 40);
        EXPECT_DOUBLE_EQ(b.y, -b.boxHeight / 2);
        EXPECT_DOUBLE_EQ(box->faceMC->x, designFace.x + 42);
        EXPECT_DOUBLE_EQ(box->faceMC->y, designFace.y + 30);
        EXPECT_EQ(box->time_txt->text(), "18:00");
        EXPECT_DOUBLE_EQ(box->time_txt->x, right(b));
        // Unlike the text bubbles, whose time ends level with the balloon's foot, the time here
        // ends 10 units higher.
        EXPECT_DOUBLE_EQ(bottom(*box->time_txt), bottom(b) - 10);
        // The photo lies inside the balloon.
        plat::Rect p = box->photoContainer->getBounds(box.get());
        EXPECT_GT(p.x, b.x);
        EXPECT_LT(p.right(), right(b));
        EXPECT_GT(p.y, b.y);
        EXPECT_LT(p.bottom(), bottom(b));
        // Set again (a reused bubble): the face moves only once.
        box->setPhoto(c.character, c.row, ClockStamp{18, 1, 0, 6, 30});
        // A shift applied on both calls would leave the face 84 units from its design place
        // instead of 42.
        EXPECT_DOUBLE_EQ(box->faceMC->x, designFace.x + 42);
        box->_remove();
    }
}

// Photo and face follow different rules: a new photo tap replaces the one before it, while a face
// tap is ignored as long as faceFlg is set. Both write to the same _touch_y.
TEST(TalkBoxPhoto, EveryPhotoTapIsRecordedAndTheFaceOnlyOnce) {
    Rig rig;
    auto box = plat::make<TalkBox_Photo>(rig.ctx());
    box->setPhoto(2, 8, ClockStamp{10, 10, 0, 1, 1});
    rig.enter(box, talkart::ENTRY_X_C, 500);
    const plat::Point photo = Rig::centre(*box->photoContainer);
    rig.rt.press(photo);
    EXPECT_DOUBLE_EQ(box->photoContainer->brightness(), 0);  // no press darkening
    rig.rt.release(photo);
    EXPECT_EQ(box->photoTap, 1);
    EXPECT_DOUBLE_EQ(box->_touch_y, photo.y);
    rig.rt.tap({photo.x, photo.y + 20});  // tapped again before the talk tested it: the newest counts
    EXPECT_EQ(box->photoTap, 1);
    EXPECT_DOUBLE_EQ(box->_touch_y, photo.y + 20);
    // The two records stay apart: tapping the photo must not count as tapping the face.
    EXPECT_EQ(box->faceFlg, 0);

    const plat::Point face = Rig::centre(*box->faceMC);
    rig.rt.tap(face);
    rig.rt.tap({face.x, face.y + 5});
    EXPECT_EQ(box->faceFlg, 1);
    // The first face tap replaced the photo's position in _touch_y, and the second, 5 units lower,
    // left it alone.
    EXPECT_DOUBLE_EQ(box->_touch_y, face.y);

    // Where the viewer starts its zoom: the photo's top-left corner on the stage.
    const plat::Point at = MyUtil::localToStage(box->photoContainer);
    // The bounds on the stage give the same corner by another route, as a check on localToStage.
    const plat::Rect shown = box->photoContainer->getBounds(nullptr);
    EXPECT_NEAR(at.x, shown.x, 0.01);
    EXPECT_NEAR(at.y, shown.y, 0.01);

    box->_remove();
    EXPECT_FALSE(rig.ctx().click().hitCheck(box->photoContainer));
    EXPECT_FALSE(rig.ctx().click().hitCheck(box->faceMC));
    // The flag is still 1 from the earlier taps, so it is cleared first; otherwise the last check
    // could not tell whether the removed bubble took this tap.
    box->photoTap = 0;
    rig.rt.tap(photo);
    EXPECT_EQ(box->photoTap, 0);
}

// Row 3 has a photo when pictures load, so here only the picture store makes the difference.
// Having no time is covered too, and gives an empty text.
TEST(TalkBoxPhoto, WithoutAnyPictureKeepsItsFrame) {
    Rig rig(false);
    auto box = plat::make<TalkBox_Photo>(rig.ctx());
    box->setPhoto(1, 3, std::nullopt);
    rig.enter(box, talkart::ENTRY_X_C, 500);
    EXPECT_EQ(box->photoContainer->getChildByName("photo_pic"), nullptr);
    EXPECT_EQ(box->faceMC->getChildByName("face_pic"), nullptr);
    EXPECT_NEAR(box->_fukidashi->boxWidth, talkart::PHOTO_W * talkart::PHOTO_SCALE + 60, 0.01);
    EXPECT_EQ(box->time_txt->text(), "");
    // The holder must take taps over its whole frame even with nothing drawn from a picture.
    rig.tapOn(*box->photoContainer);
    EXPECT_EQ(box->photoTap, 1);
    box->_remove();
}
