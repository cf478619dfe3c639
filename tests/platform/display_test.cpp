/*
 * Checks the display tree without drawing anything: who receives pointer events, what a point
 * hits, how bounds and coordinates follow position and scale, and how clips step through their
 * frames. Each test builds a small tree under its own Stage and drives it through pointer calls,
 * hit queries or clip advances. Sprites get a filled rectangle because the drawing is what a point
 * can hit. Event tests collect their results in a shared log of text lines, so both the receivers
 * and their order are compared.
 */
#include <gtest/gtest.h>

#include "platform/display.h"

using namespace plat;

namespace {
// Position is relative to the parent, while the rectangle starts at the sprite's own origin. The
// name is what the event log prints.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->name = name;
    s->x = x;
    s->y = y;
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(0, 0, w, h);
    return s;
}

struct Log {
    std::vector<std::string> lines;
    // Each line reads type:listener<target, so "mouseDown:button<label" means the button heard an
    // event aimed at the label. The handler keeps a pointer to this Log, which must stay in place
    // for as long as events can reach it.
    void listen(DisplayObject* o, const char* type) {
        o->addEventListener(type, [this, type](Event& e) {
            lines.push_back(std::string(type) + ":" + e.currentTarget->name + "<" + e.target->name);
        });
    }
};
}  // namespace

TEST(DisplayTree, PointerEventsGoToTheTopmostHitAndBubble) {
    auto stage = make<Stage>();
    stage->name = "stage";
    auto button = stage->add(box("button", 100, 100, 200, 80));
    auto label = button->add(box("label", 10, 10, 50, 20));
    auto shape = make<Shape>();  // a leaf: its container is the target
    shape->graphics.beginFill(0);
    // Lies at x 210 to 260 on the stage, outside the label's own rectangle, which ends at 160. A
    // press at 215 therefore reaches the label only through this shape.
    shape->graphics.drawRect(100, 0, 50, 50);
    label->add(shape);
    Log log;
    log.listen(button, ev::MOUSE_DOWN);
    log.listen(label, ev::MOUSE_DOWN);
    log.listen(stage.get(), ev::MOUSE_DOWN);
    stage->pointerDown({115, 115});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseDown:label<label", "mouseDown:button<label", "mouseDown:stage<label"}));
    log.lines.clear();
    stage->pointerDown({215, 115});  // on the shape, which sits inside label
    EXPECT_EQ(log.lines.front(), "mouseDown:label<label");
    log.lines.clear();
    stage->pointerDown({5, 5});  // nothing there but the stage
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseDown:stage<stage"}));
}

TEST(DisplayTree, RollOutReachesEachElementLeftAndMouseOutBubbles) {
    auto stage = make<Stage>();
    auto button = stage->add(box("button", 0, 0, 200, 100));
    auto left = button->add(box("left", 0, 0, 100, 100));
    auto right = button->add(box("right", 100, 0, 100, 100));
    Log log;
    log.listen(button, ev::ROLL_OUT);
    log.listen(button, ev::MOUSE_OUT);
    log.listen(left, ev::ROLL_OUT);
    // The press makes left the element under the pointer; without it the next move would have
    // nothing to leave.
    stage->pointerDown({50, 50});
    stage->pointerMove({150, 50});  // from one child to the other: the button is not left
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseOut:button<left", "rollOut:left<left"}));
    log.lines.clear();
    // Now the whole button is left, so it gets its own rollOut besides the mouseOut bubbling up
    // from right. Nothing listens on right itself, so no line of its own appears.
    stage->pointerMove({400, 50});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseOut:button<right", "rollOut:button<button"}));
    (void)right;
}

TEST(DisplayTree, HitsRespectMasksHitAreasVisibilityAndMouseChildren) {
    auto stage = make<Stage>();
    auto list = stage->add(box("list", 0, 0, 300, 2000));
    auto maskShape = make<Shape>();
    maskShape->graphics.beginFill(0);
    // The list is 2000 tall but shows only from y 100 to 500, so points at 50 and 600 lie on its
    // drawing and still miss it.
    maskShape->graphics.drawRect(0, 100, 300, 400);
    stage->add(maskShape);
    list->setMask(maskShape.get());
    EXPECT_EQ(stage->hitTarget({50, 300}), list);
    EXPECT_EQ(stage->hitTarget({50, 50}), stage.get());   // outside the mask
    EXPECT_EQ(stage->hitTarget({50, 600}), stage.get());  // below the mask

    auto empty = stage->add(make<Sprite>());
    empty->name = "empty";
    auto area = make<Shape>();
    // Zero opacity still counts as a filled area for hits. The sprite has no drawing of its own
    // and is hit only through this shape.
    area->graphics.beginFill(0, 0);
    area->graphics.drawRect(400, 0, 100, 100);
    area->visible = false;  // a touch area works while hidden
    empty->add(area);
    empty->setHitArea(area.get());
    EXPECT_EQ(stage->hitTarget({450, 50}), empty);

    auto card = stage->add(box("card", 400, 500, 200, 200));
    auto inner = card->add(box("inner", 10, 10, 50, 50));
    EXPECT_EQ(stage->hitTarget({420, 520}), inner);
    // The point lies inside both card and inner. With its children closed to the pointer, the card
    // becomes the target itself.
    card->mouseChildren = false;
    EXPECT_EQ(stage->hitTarget({420, 520}), card);
    card->visible = false;
    EXPECT_EQ(stage->hitTarget({420, 520}), stage.get());
}

TEST(DisplayTree, BoundsIncludeHiddenChildrenAndFollowScale) {
    auto stage = make<Stage>();
    auto parent = stage->add(box("p", 100, 50, 10, 10));
    parent->scaleX = parent->scaleY = 2;
    auto child = parent->add(box("c", 20, 30, 40, 10));
    child->visible = false;
    Rect inParent = parent->getBounds(parent);
    // The parent's own 10 by 10 joined with the hidden child, which spans x 20 to 60 and y 30 to
    // 40, gives 60 by 40. On the stage that is doubled and moved by (100, 50).
    EXPECT_EQ(inParent, (Rect{0, 0, 60, 40}));
    Rect onStage = parent->getBounds(nullptr);
    EXPECT_EQ(onStage, (Rect{100, 50, 120, 80}));
    EXPECT_DOUBLE_EQ(parent->width(), 120);
    // (20, 30) doubled is (40, 60), and adding the parent's position gives (140, 110).
    EXPECT_EQ(child->localToGlobal({0, 0}), (Point{140, 110}));
    EXPECT_EQ(child->globalToLocal({140, 110}), (Point{0, 0}));
}

TEST(DisplayTree, AddingAChildElsewhereMovesItAndCyclesAreRefused) {
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    a->add(c);
    b->add(c);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->parent(), b.get());
    // b already holds c, so accepting it as a child of c would close a loop; adding an element to
    // itself is refused in the same way.
    EXPECT_EQ(c->addChild(b.get()), nullptr);
    EXPECT_EQ(c->addChild(c.get()), nullptr);
}

TEST(Clip, FramesAdvanceLoopAndRunTheirActions) {
    auto stage = make<Stage>();
    auto clip = stage->add(make<Clip>(5));
    std::vector<int> posed;
    clip->setPoser([&](Clip&, int f) { posed.push_back(f); });
    int stops = 0;
    clip->addFrameScript(3, [&] { ++stops; clip->stop(); });
    // More advances than frame 3 needs: the clip must stay there because its script stopped it.
    for (int i = 0; i < 4; ++i) stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(5);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 1);  // loops back
    auto offStage = make<Clip>(5);       // clips off the stage stand still
    stage->advanceClips();
    EXPECT_EQ(offStage->currentFrame(), 1);
    // The final 2 comes from the advance made for the clip off the stage: this one is playing
    // again and moves on too.
    EXPECT_EQ(posed, (std::vector<int>{1, 2, 3, 5, 1, 2}));
}

TEST(ColorTransform, BrightnessTable) {
    // Negative levels scale each channel by 1 + l, so 200 at -0.3 becomes 140. Positive ones move
    // it towards 255: 100 at 0.5 gives 177.5, rounded to 178. Alpha stays as it was.
    struct Case {
        double l;
        Color in, out;
    } cases[] = {
        {-0.3, {200, 100, 50, 255}, {140, 70, 35, 255}},
        {0, {200, 100, 50, 128}, {200, 100, 50, 128}},
        {0.5, {0, 100, 200, 255}, {128, 178, 228, 255}},
        {-1, {255, 255, 255, 255}, {0, 0, 0, 255}},
        {1, {0, 0, 0, 255}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorTransform::brightness(c.l).apply(c.in), c.out) << c.l;
}

TEST(DisplayTree, ElementsThatTakeNoPointerLetTouchesThroughAndUnsharedOnesAreRefused) {
    auto stage = make<Stage>();
    auto button = stage->add(box("button", 0, 0, 200, 100));
    auto caption = make<TextField>();  // a sibling drawn over the button
    caption->setBox(200, 100);
    stage->add(caption);
    EXPECT_EQ(stage->hitTarget({50, 50}), stage.get());  // the caption's container takes it
    caption->mouseEnabled = false;
    EXPECT_EQ(stage->hitTarget({50, 50}), button);
    EXPECT_TRUE(button->hitTestPoint({50, 50}));
    EXPECT_FALSE(button->hitTestPoint({250, 50}));

    Sprite onTheStack;  // not made with make<>: joining a tree or dispatching quietly does nothing
    EXPECT_EQ(stage->addChild(&onTheStack), nullptr);
    // Nothing is asserted here: the check is that the call returns normally.
    onTheStack.dispatch(ev::MOUSE_DOWN, {0, 0});
}
