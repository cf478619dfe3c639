// The scroll container and the invisible touch area, driven through the stage's real pointer
// events, the loop's frames and the fake clock.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "lib/dummy_sprite.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "support/test_runtime.h"

using namespace plat;

namespace {

std::shared_ptr<Sprite> row(int i, double w = 320, double h = 60) {
    auto r = make<Sprite>();
    r->name = "row" + std::to_string(i);
    r->graphics.beginFill(0xE8607A);
    r->graphics.drawRect(0, -h / 2, w, h);  // entries are registered at their centre
    return r;
}

// A list in a view from y 100 to 500. The content's design has a 400-unit background "_area"
// centred on its origin; `rows` entries of 60 units with a gap of 10 are added.
class ScrollContainer : public ::testing::Test {
protected:
    void build(int rows, bool withArea = true, double contentY = 300) {
        view = make<Shape>();
        view->graphics.beginFill(0);
        view->graphics.drawRect(0, 100, 320, 400);
        rt.stage->add(view);
        content = make<Sprite>();
        content->y = contentY;
        rt.stage->add(content);
        if (withArea) {
            auto area = make<Shape>();
            area->name = "_area";
            area->graphics.beginFill(0xFBEFF1);
            area->graphics.drawRect(0, -200, 320, 400);
            content->add(area);
        }
        scroll = std::make_unique<MyScroll>(content.get());
        content->setMask(view.get());
        scroll->checkMySize();
        scroll->_start();
        for (int i = 0; i < rows; ++i) {
            entries.push_back(row(i));
            EXPECT_TRUE(scroll->_entry(entries.back().get(), 70));
        }
        rt.loop.addEnterFrame([this] { scroll->play_loop(); });
    }
    // Runs one frame and answers how far the content moved.
    double frame() {
        double before = content->y;
        rt.runFrames(1);
        return content->y - before;
    }
    // Presses at (160, from) and moves the finger through `ys`.
    void drag(double from, std::initializer_list<double> ys) {
        rt.press({160, from});
        for (double y : ys) rt.move({160, y});
    }
    double stageTop(const DisplayObject* o) const { return o->getBounds(nullptr).top(); }
    double stageBottom(const DisplayObject* o) const { return o->getBounds(nullptr).bottom(); }

    testing_rt::TestRuntime rt;
    std::shared_ptr<Shape> view;
    std::shared_ptr<Sprite> content;
    MyClickManager clicks{-0.3};  // the app's manager; outlives the container
    std::unique_ptr<MyScroll> scroll;
    std::vector<std::shared_ptr<Sprite>> entries;
};

TEST_F(ScrollContainer, EntriesStackBelowEachOtherAndTheListShowsItsEndThenItsStart) {
    build(20);
    EXPECT_DOUBLE_EQ(entries[0]->y, -165);  // top of the first slot at the top of the design
    EXPECT_DOUBLE_EQ(entries[1]->y, -95);
    EXPECT_DOUBLE_EQ(scroll->max_Y_pos, 1165);
    EXPECT_DOUBLE_EQ(content->y, scroll->MIN_Y);
    EXPECT_DOUBLE_EQ(stageBottom(entries[19].get()), 500);  // the end, at the view's bottom
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 0);
    scroll->OrderDepth(1);
    EXPECT_DOUBLE_EQ(content->y, scroll->MAX_Y);
    EXPECT_DOUBLE_EQ(stageTop(content.get()), 100);  // the start, at the view's top
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
}

TEST_F(ScrollContainer, ShortContentDoesNotScrollAndSpringsBack) {
    build(2, false, 100);
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, scroll->MAX_Y);
    const double rest = content->y;
    for (double dy : {50.0, -50.0}) {
        SCOPED_TRACE(dy);
        drag(300, {300 + dy / 2, 300 + dy});  // from an empty part of the view: the touch area
        EXPECT_DOUBLE_EQ(content->y, rest + dy);
        rt.release({160, 300 + dy});
        rt.runFrames(60);
        EXPECT_DOUBLE_EQ(content->y, rest);
    }
    rt.stage->pointerWheel({160, 300}, 2);  // nor does the wheel move it
    rt.runFrames(24);
    EXPECT_DOUBLE_EQ(content->y, rest);
}

TEST_F(ScrollContainer, DragStartsOnlyBeyondTenWholeUnits) {
    struct Case {
        double dy;
        bool drags;
    };
    const Case cases[] = {{10, false}, {10.9, false}, {-10, false}, {11, true}, {-11, true}, {25, true}};
    build(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        scroll->OrderDepth(0.5);
        const double y0 = content->y;
        drag(300, {300 + c.dy});
        EXPECT_EQ(scroll->mouseDownFlg, c.drags ? 3 : 1);
        EXPECT_DOUBLE_EQ(content->y, y0 + (c.drags ? c.dy : 0));  // the whole distance at once
        rt.move({160, 300 + c.dy});                               // finger still, then up
        rt.release({160, 300 + c.dy});
        EXPECT_EQ(scroll->mouseDownFlg, 0);
    }
}

TEST_F(ScrollContainer, FlingCoastsAboutElevenAndAHalfTimesItsLastStep) {
    build(20);
    scroll->OrderDepth(1);
    rt.runFrames(1);
    drag(400, {380});  // a last step of 20 units upwards
    rt.release({160, 380});
    const double released = content->y;
    EXPECT_NEAR(frame(), -18.4, 1e-9);
    rt.runFrames(100);
    EXPECT_NEAR(released - content->y, 230, 4);
    EXPECT_EQ(frame(), 0);  // it has stopped
}

TEST_F(ScrollContainer, PulledPastTheStartItSpringsBack) {
    struct Case {
        const char* name;
        bool fingerStill;  // a last drag step under one unit
        std::vector<double> firstSteps;
    };
    const Case cases[] = {
        {"released while moving", false, {9.2, 8.464, 7.78688}},
        {"released with the finger still", true, {9.2, 8.142, 7.20567}},
    };
    build(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->OrderDepth(1);
        rt.runFrames(1);
        drag(200, {215, 235, 255, 275, 280});
        if (c.fingerStill) rt.move({160, 280});
        rt.release({160, 280});
        ASSERT_DOUBLE_EQ(content->y, scroll->MAX_Y + 80);
        for (double step : c.firstSteps) EXPECT_NEAR(-frame(), step, 1e-3);
        rt.runFrames(150);
        double shortBy = content->y - scroll->MAX_Y;
        if (c.fingerStill) {
            EXPECT_GT(shortBy, 0);
            EXPECT_LT(shortBy, 1.74);
        } else {
            EXPECT_EQ(shortBy, 0);  // snapped exactly onto the limit
        }
        EXPECT_EQ(frame(), 0);
    }
}

TEST_F(ScrollContainer, TheMouseWheelGlidesTheListWithinItsEnds) {
    build(20);  // showing its end
    const double step = MyScroll::WHEEL_STEP;
    auto settle = [&] { rt.runFrames(48); };
    // A notch away from the player shows what lies above; notches in a row add up, also while
    // the first is still gliding, and the glide ends exactly on its place.
    const double end = content->y;
    rt.stage->pointerWheel({160, 300}, 1);
    EXPECT_GT(frame(), 0);
    rt.stage->pointerWheel({160, 300}, 2);
    settle();
    EXPECT_DOUBLE_EQ(content->y, end + 3 * step);
    EXPECT_EQ(frame(), 0);
    // A touchpad's small steps move it by their share of a notch.
    rt.stage->pointerWheel({160, 300}, -0.25);
    settle();
    EXPECT_DOUBLE_EQ(content->y, end + 2.75 * step);
    // Never past either end, and no spring-back.
    for (double notches : {40.0, -40.0}) {
        SCOPED_TRACE(notches);
        rt.stage->pointerWheel({160, 300}, notches);
        double furthest = 0;
        for (int i = 0; i < 48; ++i) {
            rt.runFrames(1);
            furthest = std::max(furthest, notches > 0 ? content->y - scroll->MAX_Y : scroll->MIN_Y - content->y);
        }
        EXPECT_DOUBLE_EQ(content->y, notches > 0 ? scroll->MAX_Y : scroll->MIN_Y);
        EXPECT_LE(furthest, 0);
    }
    // A press holds the list where it is; the screen's own placing ends a glide; a stopped list
    // and one too short to scroll ignore the wheel.
    rt.stage->pointerWheel({160, 300}, 3);
    rt.runFrames(1);
    rt.press({160, 300});
    const double held = content->y;
    settle();
    EXPECT_DOUBLE_EQ(content->y, held);
    rt.release({160, 300});
    rt.stage->pointerWheel({160, 300}, 3);
    rt.runFrames(1);
    scroll->OrderDepth(0);
    settle();
    EXPECT_DOUBLE_EQ(content->y, scroll->MIN_Y);
    scroll->_stop();
    rt.stage->pointerWheel({160, 300}, 3);
    settle();
    EXPECT_DOUBLE_EQ(content->y, scroll->MIN_Y);
}

TEST_F(ScrollContainer, AWheelOverAPopupOnTheListMovesOnlyThePopup) {
    build(20);
    const double end = content->y;
    auto cover = make<Sprite>();
    cover->graphics.beginFill(0xFFFFFF);
    cover->graphics.drawRect(0, 0, 640, 960);
    rt.stage->add(cover);
    rt.stage->pointerWheel({160, 300}, 2);
    rt.runFrames(24);
    EXPECT_DOUBLE_EQ(content->y, end);
    rt.stage->removeChild(cover.get());
    rt.stage->pointerWheel({160, 300}, 2);
    rt.runFrames(48);
    EXPECT_DOUBLE_EQ(content->y, end + 2 * MyScroll::WHEEL_STEP);
}

TEST_F(ScrollContainer, EntriesOutsideTheViewAreHiddenWithAOneHeightMargin) {
    build(20);
    scroll->OrderDepth(1);
    rt.runFrames(1);
    // Row 6 lies wholly below the view (525..585) but within one height of it.
    EXPECT_GT(stageTop(entries[6].get()), 500);
    EXPECT_TRUE(entries[6]->visible);
    EXPECT_FALSE(entries[7]->visible);
    EXPECT_FALSE(entries[19]->visible);
    EXPECT_TRUE(entries[0]->visible);

    scroll->OrderDepth(0);
    rt.runFrames(1);
    EXPECT_LT(stageBottom(entries[13].get()), 100);  // wholly above, within one height
    EXPECT_TRUE(entries[13]->visible);
    EXPECT_FALSE(entries[12]->visible);
    EXPECT_FALSE(entries[0]->visible);
    EXPECT_TRUE(entries[19]->visible);
}

TEST_F(ScrollContainer, LongPressesAndDragsAreNotTaps) {
    struct Case {
        int64_t holdMs;
        double dy;
        bool tap;
    };
    const Case cases[] = {{0, 0, true}, {200, 0, true}, {250, 0, false}, {0, 30, true},
                          {150, 50, true}, {0, 60, false}, {0, -60, false}};
    build(20);
    std::vector<bool> taps;
    clicks.addEventListener(content.get(), [&](Event& e) { taps.push_back(scroll->isTap(e.stagePoint.y)); });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holdMs << " ms, " << c.dy << " units");
        taps.clear();
        scroll->OrderDepth(0.5);
        rt.press({160, 300});
        rt.clock.advance(c.holdMs);
        if (c.dy != 0) rt.move({160, 300 + c.dy});
        rt.release({160, 300 + c.dy});
        EXPECT_EQ(taps, std::vector<bool>{c.tap});
        rt.runFrames(100);
    }
}

TEST_F(ScrollContainer, DestroyedListStartsAgainFromTheFirstSlot) {
    build(5);
    scroll->destroyContainer();
    for (auto& e : entries) EXPECT_EQ(e->parent(), nullptr);
    EXPECT_EQ(scroll->MIN_Y, 0);
    EXPECT_EQ(scroll->MAX_Y, 0);
    auto again = row(99);
    EXPECT_TRUE(scroll->_entry(again.get(), 70, 0, 12));
    EXPECT_DOUBLE_EQ(again->y, -165);
    EXPECT_DOUBLE_EQ(again->x, 12);
    EXPECT_FALSE(scroll->_entry(again.get(), 70));   // already an entry
    EXPECT_FALSE(scroll->_entry(content.get(), 70));  // would contain itself
    EXPECT_FALSE(scroll->_entry(nullptr));
}

TEST_F(ScrollContainer, TwoColumnEntriesPairUpSideBySide) {
    build(0);
    const double expected[] = {-100, -100, 0, 0, 100};
    for (int i = 0; i < 5; ++i) {
        entries.push_back(row(i, 150, 90));
        ASSERT_TRUE(scroll->_entry_y(entries.back().get(), 100, 0, i % 2 ? 160 : 0));
        EXPECT_DOUBLE_EQ(entries.back()->y, expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(entries[1]->x, 160);
    EXPECT_DOUBLE_EQ(scroll->max_Y_pos, 0);
}

TEST_F(ScrollContainer, ScrollBarFollowsTheContentAndMovesIt) {
    build(20);
    auto bar = rt.stage->add(make<Shape>());  // centred on its y
    bar->graphics.beginFill(0xC2415C);
    bar->graphics.drawRect(600, -20, 40, 40);
    auto track = rt.stage->add(make<Sprite>());  // an invisible event area over the bar
    track->graphics.beginFill(0, 0);
    track->graphics.drawRect(600, 100, 40, 400);
    auto up = rt.stage->add(make<Sprite>());
    up->graphics.beginFill(0xE6D7DC);
    up->graphics.drawRect(600, 520, 40, 40);
    scroll->toUseDepthMeter(clicks, bar, track, up);
    EXPECT_DOUBLE_EQ(scroll->depthManager->rangeTop, 120);
    EXPECT_DOUBLE_EQ(scroll->depthManager->rangeBottom, 480);

    rt.runFrames(1);  // at the end of the list
    EXPECT_DOUBLE_EQ(bar->y, 480);
    rt.tap({620, 540});
    EXPECT_NEAR(scroll->getNowPercent(), 0.05, 1e-9);
    rt.press({620, 470});
    rt.move({620, 300});  // the middle of the bar's range
    rt.release({620, 300});
    EXPECT_NEAR(scroll->getNowPercent(), 0.5, 1e-9);
    rt.runFrames(1);
    EXPECT_DOUBLE_EQ(bar->y, 300);
}

TEST(DummySprite, GivesItsUserAnInvisibleTouchAreaAndTakesItAway) {
    testing_rt::TestRuntime rt;
    auto user = rt.stage->add(make<Sprite>());
    user->add(make<Sprite>())->name = "design";
    auto area = make<DummySprite>();
    auto file = rt.storageDir() / "shot.png";
    auto pixel = [&] {
        EXPECT_TRUE(rt.screenshot(file));
        return QImage(QString::fromStdString(file.string())).pixel(320, 480);
    };
    const QRgb before = pixel();
    area->_start(user);
    EXPECT_EQ(user->getChildAt(0), area.get());
    EXPECT_EQ(user->hitArea(), area.get());
    EXPECT_EQ(rt.stage->hitTarget({5, 5}), user);
    EXPECT_EQ(rt.stage->hitTarget({639, 959}), user);  // the default covers the whole stage
    EXPECT_EQ(pixel(), before);  // nothing drawn

    area->_start(user, 0, 0, 100, 50, 1);  // again, smaller and above the design
    EXPECT_EQ(user->getChildAt(1), area.get());
    EXPECT_EQ(rt.stage->hitTarget({50, 25}), user);
    EXPECT_EQ(rt.stage->hitTarget({150, 25}), rt.stage.get());

    area->_remove();
    EXPECT_EQ(area->parent(), nullptr);
    EXPECT_EQ(user->hitArea(), nullptr);
    EXPECT_EQ(rt.stage->hitTarget({50, 25}), rt.stage.get());
}

}  // namespace
