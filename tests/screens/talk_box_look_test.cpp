// Renders the talk log's bubbles and the photo viewer to PNG files for people to look at: a log
// with every kind of bubble, the viewer zooming and shown, and the same log without any picture.
// Runs only when TOVELIA_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "lib/my_util.h"
#include "lib/theme.h"
#include "screens/photo_dialog.h"
#include "screens/talk_box_c.h"
#include "screens/talk_box_photo.h"
#include "screens/talk_box_s.h"
#include "screens/talk_box_stamp.h"
#include "talk_box_rig.h"

namespace {

using talkbox_test::Rig;

// A stand-in for the talk screen around the log: the blush page and a rose header with his name.
void dressPage(Rig& rig, const std::string& title) {
    auto page = plat::make<plat::Shape>();
    page->graphics.beginFill(theme::BLUSH);
    // The rectangle runs from -400 to 1040 across and from -800 to 1760 down, well past the 640 by
    // 960 stage, so a taller screen still shows page colour in its strips.
    page->graphics.drawRect(-400, -800, 1440, 2560);
    page->graphics.endFill();
    // Index 0 puts the page under the log, which the rig has already added; the header goes in
    // last and so covers bubbles that scroll up beneath it.
    rig.layer->addChildAt(page.get(), 0);
    auto header = plat::make<plat::Sprite>();
    header->graphics.beginFill(theme::ROSE);
    header->graphics.drawRect(-400, -800, 1440, 800 + theme::HEADER_HEIGHT);
    header->graphics.endFill();
    auto name = talkart::bubbleText("title", theme::TEXT_TITLE, theme::PAPER, true);
    name->setText(title);
    // The width is right only once the text is set; a title 40 wide starts at 320 - 20 = 300.
    name->x = 320 - name->width() / 2;
    name->y = (theme::HEADER_HEIGHT - name->height()) / 2;
    header->addChild(name.get());
    rig.layer->addChild(header.get());
}

// Stacks bubbles down the rig's log: y is the top of the next free slot, and boxes holds the
// bubbles in order of entry. Declare a Log after its Rig, so that its destructor runs while the
// rig still exists.
struct Log {
    Rig& rig;
    double y = theme::HEADER_HEIGHT + 20;
    std::vector<std::shared_ptr<plat::Sprite>> boxes;
    template <class T>
    T& put(std::shared_ptr<T> box, double slot, double x) {
        // Bubbles are centred on their origin, so each enters at the middle of its slot: with y at
        // 100 and a slot of 110 it stands at 155, and the next slot starts at 210.
        rig.enter(box, x, y + slot / 2);
        y += slot;
        boxes.push_back(box);
        return *box;
    }
    void his(const std::string& text, ClockStamp t) {
        auto b = plat::make<TalkBox_C>(rig.ctx(), 1, 1);
        b->writeText(text);
        b->writeTimeStamp(t);
        // The height is read after writing because the text sizes the balloon.
        put(b, b->height() + 10, talkart::ENTRY_X_C);
    }
    void hers(const std::string& text, ClockStamp t, const std::string& status) {
        auto b = plat::make<TalkBox_S>(rig.ctx(), 1);
        b->writeText(text);
        b->writeTimeStamp(t, status);
        put(b, b->height() + 20, talkart::ENTRY_X_S);
    }
    void stamp(int row, ClockStamp t) {
        auto b = plat::make<TalkBox_Stamp>(rig.ctx());
        b->setStamp(1, row, t);
        put(b, b->height() + 10, talkart::ENTRY_X_C);
    }
    TalkBox_Photo& photo(int row, ClockStamp t) {
        auto b = plat::make<TalkBox_Photo>(rig.ctx());
        b->setPhoto(1, row, t);
        return put(b, b->height() + 10, talkart::ENTRY_X_C);
    }
    // The list holds plain sprites, so casts pick out the kinds that need _remove; TalkBox_S gets
    // no such call.
    ~Log() {
        for (auto& b : boxes) {
            if (auto* c = dynamic_cast<TalkBox_C*>(b.get())) c->_remove();
            if (auto* s = dynamic_cast<TalkBox_Stamp*>(b.get())) s->_remove();
            if (auto* p = dynamic_cast<TalkBox_Photo*>(b.get())) p->_remove();
        }
    }
};

void writeLog(Log& log, bool withPhoto) {
    log.his("おはよう！今日は晴れたね", {8, 2, 0, 5, 1});
    log.hers("おはよう。ほんとにいい天気", {8, 4, 0, 5, 1}, "既読");
    log.his("昼休みに駅前のパン屋まで行ってみない？新作のメロンパンが出たらしいんだ", {8, 15, 0, 5, 1});
    log.stamp(7, {8, 15, 0, 5, 1});
    // The photo is the fifth entry, and the test fetches it as boxes[4], so bubbles added or
    // removed above this line shift that index.
    if (withPhoto) log.photo(3, {8, 16, 0, 5, 1});
    log.hers("行きたい！\n12時半に改札でいい？", {9, 1, 0, 5, 1}, "既読");
    log.his("いいよ", {9, 3, 0, 5, 1});
    log.his("じゃあまたあとで！", {9, 3, 0, 5, 1});
    log.hers("うん", {9, 5, 0, 5, 1}, "未読");
}

}  // namespace

TEST(TalkBoxLook, RendersEveryBubbleAndThePhotoViewer) {
    const char* dir = std::getenv("TOVELIA_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder to render the bubbles";
    const std::filesystem::path out(dir);
    for (bool pictures : {true, false}) {
        Rig rig(pictures);
        dressPage(rig, "湊");
        Log log{rig, theme::HEADER_HEIGHT + 20, {}};
        writeLog(log, true);
        const std::string suffix = pictures ? "" : "_nopics";
        EXPECT_TRUE(rig.rt.screenshot(out / ("talk_bubbles" + suffix + ".png")));
        // log.y is the foot of the last slot, and this brings it to stage y 920: a log ending at
        // 1300 moves up by 380.
        rig.log->y = 960 - 40 - log.y;  // scrolled to the end of the log
        EXPECT_TRUE(rig.rt.screenshot(out / ("talk_bubbles_end" + suffix + ".png")));
        // Back to the top first, because the viewer's starting point below depends on where the
        // log stands.
        rig.log->y = 0;

        auto viewer = plat::make<PhotoDialog>(rig.ctx());
        rig.layer->addChild(viewer.get());
        auto* photo = dynamic_cast<TalkBox_Photo*>(log.boxes[4].get());
        ASSERT_NE(photo, nullptr);
        viewer->_start(MyUtil::localToStage(photo->photoContainer), 1, 3, "湊:写真");
        // The viewer is stepped by hand: four steps for the early picture, then as many as it
        // takes for stat to leave ZOOMING.
        for (int f = 0; f < 4; ++f) viewer->_loop();
        EXPECT_TRUE(rig.rt.screenshot(out / ("photo_viewer_zoom" + suffix + ".png")));
        while (viewer->stat == PhotoDialog::ZOOMING) viewer->_loop();
        EXPECT_TRUE(rig.rt.screenshot(out / ("photo_viewer" + suffix + ".png")));
        viewer->_remove();
    }
    // A tall phone: the page reaches into the strips above and below the stage.
    Rig tall(true, 1080, 2340);
    dressPage(tall, "湊");
    Log log{tall, theme::HEADER_HEIGHT + 20, {}};
    writeLog(log, false);
    auto viewer = plat::make<PhotoDialog>(tall.ctx());
    tall.layer->addChild(viewer.get());
    viewer->_start({100, 700}, 1, 13, "湊:写真");
    while (viewer->stat == PhotoDialog::ZOOMING) viewer->_loop();
    // Half the screen's 1080 by 2340 in both directions, which keeps its proportions.
    EXPECT_TRUE(tall.rt.screenshot(out / "photo_viewer_tall.png", 540, 1170));
    viewer->_remove();
}
