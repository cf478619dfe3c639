// The photo viewer: the zoom from the tapped photo to full size, closing, the share flags and
// the share text, a row without a photo, and teardown.
#include <gtest/gtest.h>

#include <cmath>

#include "lib/my_click_manager.h"
#include "screens/photo_dialog.h"
#include "talk_box_rig.h"

using talkbox_test::Rig;

namespace {

struct Viewer {
    Rig& rig;
    std::shared_ptr<PhotoDialog> dialog;
    explicit Viewer(Rig& r) : rig(r), dialog(plat::make<PhotoDialog>(r.ctx())) { r.layer->addChild(dialog.get()); }
    ~Viewer() { dialog->_remove(); }
    PhotoDialog& operator*() { return *dialog; }
    PhotoDialog* operator->() { return dialog.get(); }
    int zoomFrames() {
        int frames = 0;
        while (dialog->stat == PhotoDialog::ZOOMING && frames < 500) {
            dialog->_loop();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(PhotoDialog, ZoomsFromTheTappedPhotoToFullSize) {
    Rig rig;
    Viewer v(rig);
    EXPECT_EQ(v->stat, PhotoDialog::CLOSED);
    EXPECT_FALSE(v->visible);
    EXPECT_DOUBLE_EQ(v->x, PhotoDialog::AWAY_X);

    const plat::Point start{120, 640};
    v->_start(start, 1, 3, "みなと:見て");
    EXPECT_EQ(v->stat, PhotoDialog::ZOOMING);
    EXPECT_TRUE(v->visible);
    EXPECT_DOUBLE_EQ(v->x, 0);
    EXPECT_EQ(v->msgStr, "みなと:見て");
    EXPECT_NE(v->photo, nullptr);
    plat::Sprite& p = *v->photoContainer;
    EXPECT_DOUBLE_EQ(p.x, start.x);
    EXPECT_DOUBLE_EQ(p.y, start.y);
    EXPECT_DOUBLE_EQ(p.scaleX, 0.33);
    const double dis0 = std::hypot(start.x - 20, start.y - 238);
    EXPECT_NEAR(v->dis, dis0, 1e-9);

    // Each frame covers a fifth of the remaining distance and of the remaining scale.
    double scale = 0.33, dis = dis0;
    for (int f = 0; f < 3; ++f) {
        v->_loop();
        scale += (1 - scale) / 5;
        dis *= 0.8;
        EXPECT_NEAR(p.scaleX, scale, 1e-9);
        EXPECT_DOUBLE_EQ(p.scaleY, p.scaleX);
        EXPECT_NEAR(std::hypot(p.x - 20, p.y - 238), dis, 1e-6);
        // On the straight line from the start to the target.
        EXPECT_NEAR((p.x - 20) * (start.y - 238) - (p.y - 238) * (start.x - 20), 0, 1e-6);
    }
    EXPECT_EQ(v->stat, PhotoDialog::ZOOMING);
    const int frames = v.zoomFrames() + 3;
    EXPECT_EQ(v->stat, PhotoDialog::SHOWN);
    EXPECT_LT(frames, 60);  // under two and a half seconds
    EXPECT_DOUBLE_EQ(p.x, 20);
    EXPECT_DOUBLE_EQ(p.y, 238);
    EXPECT_LE(p.scaleX, 1);
    EXPECT_NEAR(p.scaleX, 1, 0.001);
    // The photo at full size fills its frame on the stage.
    plat::Rect b = p.getBounds(nullptr);
    EXPECT_NEAR(b.width, 600, 1);
    EXPECT_NEAR(b.height, 450, 1);
    v->_loop();  // shown: nothing moves any more
    EXPECT_DOUBLE_EQ(p.x, 20);
}

TEST(PhotoDialog, ShareButtonsRaiseTheirFlagsOnlyWhileOpen) {
    Rig rig;
    Viewer v(rig);
    // Closed: a click reaching a button does nothing.
    v->btn1->dispatch(MyClickManager::MY_CLICK, {0, 0});
    v->btn2->dispatch(MyClickManager::MY_CLICK, {0, 0});
    EXPECT_EQ(v->btn1Flg, 0);
    EXPECT_EQ(v->btn2Flg, 0);

    for (bool whileZooming : {true, false}) {
        SCOPED_TRACE(whileZooming);
        v->_start({100, 700}, 2, 8, "氷室:今日の空");
        if (!whileZooming) v.zoomFrames();
        rig.tapOn(*v->btn1);
        EXPECT_EQ(v->btn1Flg, 1);
        EXPECT_EQ(v->btn2Flg, 0);
        EXPECT_NE(v->stat, PhotoDialog::CLOSED);  // sharing leaves the viewer open
        rig.tapOn(*v->btn2);
        EXPECT_EQ(v->btn2Flg, 1);
        EXPECT_NE(v->stat, PhotoDialog::CLOSED);
        EXPECT_EQ(v->msgStr, "氷室:今日の空");

        // A tap beside the photo and the buttons closes it.
        rig.rt.tap({320, 140});
        rig.rt.runFrames(1);
        EXPECT_EQ(v->stat, PhotoDialog::CLOSED);
        EXPECT_FALSE(v->visible);
        EXPECT_DOUBLE_EQ(v->x, PhotoDialog::AWAY_X);
        // Opened again: the owner's flags start clear.
        v->btn1Flg = v->btn2Flg = 0;
    }
    // A tap on the photo itself keeps it open.
    v->_start({100, 700}, 2, 8, "");
    v.zoomFrames();
    rig.tapOn(*v->photoContainer);
    EXPECT_EQ(v->stat, PhotoDialog::SHOWN);
}

TEST(PhotoDialog, ARowWithoutAPhotoOpensAnEmptyFrame) {
    Rig rig;
    Viewer v(rig);
    v->_start({100, 700}, 1, 4, "みなと:");
    EXPECT_EQ(v->photo, nullptr);
    EXPECT_EQ(v->photoContainer->getChildByName("photo_pic"), nullptr);
    v.zoomFrames();
    EXPECT_EQ(v->stat, PhotoDialog::SHOWN);
    EXPECT_NEAR(v->photoContainer->getBounds(nullptr).width, 600, 1);
    rig.tapOn(*v->btn1);
    EXPECT_EQ(v->btn1Flg, 1);  // the owner shares the text alone
}

TEST(PhotoDialog, TeardownDropsEveryRegistration) {
    Rig rig;
    auto dialog = plat::make<PhotoDialog>(rig.ctx());
    MyClickManager& click = rig.ctx().click();
    EXPECT_TRUE(click.hitCheck(dialog->btn1));
    EXPECT_TRUE(click.hitCheck(dialog->btn2));
    EXPECT_TRUE(click.hitCheck(dialog->tap_mc));
    dialog->_remove();
    EXPECT_FALSE(click.hitCheck(dialog->btn1));
    EXPECT_FALSE(click.hitCheck(dialog->btn2));
    EXPECT_FALSE(click.hitCheck(dialog->tap_mc));
}
