#include <gtest/gtest.h>

#include <functional>

#include "platform/change_tracker.h"
#include "platform/display.h"

using namespace plat;

namespace {
std::shared_ptr<Shape> square(double x, double y, double size) {
    auto s = make<Shape>();
    s->graphics.beginFill(0xE8607A);
    s->graphics.drawRect(0, 0, size, size);
    s->x = x;
    s->y = y;
    return s;
}

bool covers(const Changes& c, const Rect& r) {
    if (c.everything) return true;
    for (const Rect& a : c.areas)
        if (a.left() <= r.left() && a.top() <= r.top() && a.right() >= r.right() && a.bottom() >= r.bottom()) return true;
    return false;
}

// A stage with a square at (100, 100) inside a group, a second square at (300, 300), a text and
// a masked list; the tracker has seen it once.
struct Scene {
    std::shared_ptr<Stage> stage = make<Stage>();
    Sprite* group = stage->add(make<Sprite>());
    Shape* a = group->add(square(100, 100, 50));
    Shape* b = stage->add(square(300, 300, 50));
    TextField* text = stage->add(make<TextField>());
    Sprite* list = stage->add(make<Sprite>());
    Shape* row = list->add(square(0, 500, 40));
    Shape* mask = stage->add(square(0, 480, 200));
    ChangeTracker tracker;
    Scene() {
        text->setAutoSize(AutoSize::Left);
        text->setText("こんにちは");
        text->x = 20;
        text->y = 20;
        list->setMask(mask);
        EXPECT_TRUE(tracker.collect(*stage).everything);  // the first frame is a whole one
    }
};
}  // namespace

TEST(ChangeTracker, AFrameWithoutChangesMarksNothing) {
    Scene s;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    // Writing the same values again is no change either.
    s.a->x = 100;
    s.text->setText("こんにちは");
    s.group->alpha = 1;
    EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
}

TEST(ChangeTracker, EveryChangeMarksTheOldAndTheNewArea) {
    const Rect aWas{100, 100, 50, 50};
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Rect now;  // the area it covers afterwards (besides aWas)
    };
    const std::vector<Case> cases = {
        {"moved", [](Scene& s) { s.a->x = 400; }, {400, 100, 50, 50}},
        {"its group moved", [](Scene& s) { s.group->y = 200; }, {100, 300, 50, 50}},
        {"scaled", [](Scene& s) { s.a->scaleX = 2; }, {100, 100, 100, 50}},
        {"faded", [](Scene& s) { s.a->alpha = 0.5; }, aWas},
        {"its group faded", [](Scene& s) { s.group->alpha = 0.4; }, aWas},
        {"pressed", [](Scene& s) { s.a->setBrightness(-0.3); }, aWas},
        {"redrawn", [](Scene& s) { s.a->graphics.beginFill(0x000000); s.a->graphics.drawRect(0, 0, 80, 80); }, {100, 100, 80, 80}},
        {"hidden", [](Scene& s) { s.a->visible = false; }, aWas},
        {"its group hidden", [](Scene& s) { s.group->visible = false; }, aWas},
        {"removed", [](Scene& s) { s.group->removeChild(s.a); }, aWas},
        {"its group removed", [](Scene& s) { s.stage->removeChild(s.group); }, aWas},
        {"moved to another parent", [](Scene& s) { s.list->addChild(s.a); }, aWas},
        {"put under the other square", [](Scene& s) { s.stage->setChildIndex(s.b, 0); }, {300, 300, 50, 50}},
        {"tinted", [](Scene& s) { s.a->setColorTransform(ColorTransform::brightness(0.5)); }, aWas},
        {"moved by steps", [](Scene& s) { s.a->x += 30; s.a->x -= 10; }, {120, 100, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.change(s);
        Changes ch = s.tracker.collect(*s.stage);
        EXPECT_FALSE(ch.everything);
        EXPECT_TRUE(covers(ch, aWas));
        EXPECT_TRUE(covers(ch, c.now));
        EXPECT_FALSE(covers(ch, {0, 0, 640, 960}));  // only around what changed
        EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    }
}

// A tree in which nothing was written is not walked at all; a change that bypassed the display
// writes would show as missed in checking mode (the test harness checks every frame this way).
TEST(ChangeTracker, AStillTreeIsNotWalkedAndAnUnannouncedChangeIsCaughtWhenChecking) {
    Scene s;
    int skipped = s.tracker.skippedPasses();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    s.a->x = 100;  // the same place again: no write
    EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    EXPECT_EQ(s.tracker.skippedPasses(), skipped + 4);

    s.a->x = 130;
    EXPECT_TRUE(covers(s.tracker.collect(*s.stage), {130, 100, 50, 50}));
    EXPECT_EQ(s.tracker.skippedPasses(), skipped + 4);

    // A change the writes did not announce: unseen by a normal pass, counted in checking mode.
    uint64_t before = displayWrites();
    s.a->x = 200;
    detail::gDisplayWrites.store(before);
    EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    s.tracker.setCheckSkips(true);
    s.b->y = 10;
    detail::gDisplayWrites.store(before);
    EXPECT_FALSE(s.tracker.collect(*s.stage).empty());
    EXPECT_GT(s.tracker.missedChanges(), 0);
}

TEST(ChangeTracker, PicturesBoxesAndMasksThatGoAwayAreSeen) {
    struct Pic : PictureData {
        int w, h;
        Pic(int w, int h) : w(w), h(h) {}
        int width() const override { return w; }
        int height() const override { return h; }
    };
    auto stage = make<Stage>();
    Bitmap* photo = stage->add(make<Bitmap>(std::make_shared<Pic>(40, 40)));
    photo->x = 10;
    NineSlice* box = stage->add(make<NineSlice>(std::make_shared<Pic>(30, 30), Rect{10, 10, 10, 10}, 100, 60));
    box->y = 300;
    Sprite* list = stage->add(make<Sprite>());
    list->add(square(0, 600, 300));
    auto mask = square(0, 600, 100);
    stage->add(mask);
    list->setMask(mask.get());
    ChangeTracker t;
    t.collect(*stage);

    photo->picture = std::make_shared<Pic>(80, 20);
    Changes c = t.collect(*stage);
    EXPECT_TRUE(covers(c, {10, 0, 40, 40}));
    EXPECT_TRUE(covers(c, {10, 0, 80, 20}));
    box->boxWidth = 200;
    EXPECT_TRUE(covers(t.collect(*stage), {0, 300, 200, 60}));
    box->slice = Rect{5, 5, 20, 20};
    EXPECT_FALSE(t.collect(*stage).empty());
    // The mask is dropped for good: the list shows whole.
    stage->removeChild(mask.get());
    mask.reset();
    EXPECT_TRUE(covers(t.collect(*stage), {0, 600, 300, 300}));
    EXPECT_TRUE(t.collect(*stage).empty());
}

TEST(ChangeTracker, ElementsThatAppearMarkWhereTheyAre) {
    Scene s;
    auto added = s.stage->add(square(500, 50, 30));
    Changes ch = s.tracker.collect(*s.stage);
    EXPECT_TRUE(covers(ch, {500, 50, 30, 30}));
    // Hidden, then shown again with its group: it is drawn again where it is.
    s.group->visible = false;
    s.tracker.collect(*s.stage);
    s.a->x = 150;  // moved while hidden
    s.group->visible = true;
    ch = s.tracker.collect(*s.stage);
    EXPECT_TRUE(covers(ch, {150, 100, 50, 50}));
    (void)added;
}

TEST(ChangeTracker, TextAndMasksAreTracked) {
    Scene s;
    s.text->setText("こんにちは、元気？");
    Changes ch = s.tracker.collect(*s.stage);
    EXPECT_TRUE(covers(ch, {20, 20, 9 * 26, 26}));
    // A list row scrolled under its mask marks only what the mask shows.
    s.row->y = 560;
    ch = s.tracker.collect(*s.stage);
    ASSERT_FALSE(ch.empty());
    for (const Rect& a : ch.areas) {
        EXPECT_GE(a.top(), 480);
        EXPECT_LE(a.bottom(), 680);
    }
    // Moving the mask changes what shows of the list.
    s.mask->y = 520;
    ch = s.tracker.collect(*s.stage);
    EXPECT_TRUE(covers(ch, {0, 560, 40, 40}));
    // A row wholly outside the mask changes nothing on the screen.
    s.row->y = 900;
    s.tracker.collect(*s.stage);
    s.row->x = 300;
    EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
}

TEST(ChangeTracker, ANewBackgroundOrDisplaySizeRedrawsEverything) {
    Scene s;
    s.stage->background = 0x000000;
    EXPECT_TRUE(s.tracker.collect(*s.stage).everything);
    s.stage->displayHeight = 1137;
    EXPECT_TRUE(s.tracker.collect(*s.stage).everything);
    EXPECT_TRUE(s.tracker.collect(*s.stage).empty());
    s.tracker.forget();
    EXPECT_TRUE(s.tracker.collect(*s.stage).everything);
}
