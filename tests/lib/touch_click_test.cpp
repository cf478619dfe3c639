// The touch manager, driven through the stage's real pointer events.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "lib/my_click_manager.h"
#include "support/test_runtime.h"

using namespace plat;

namespace {

constexpr uint32_t kRed = 0xC84010;  // 200, 64, 16

// The rectangle is drawn from the sprite's own origin, so x and y place the sprite and also its
// top left corner within its parent.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h, uint32_t color = kRed) {
    auto s = make<Sprite>();
    s->name = name;
    s->x = x;
    s->y = y;
    s->graphics.beginFill(color);
    s->graphics.drawRect(0, 0, w, h);
    return s;
}

// Each test gets a button covering 100 to 300 by 100 to 200 on the stage, with a label inside it
// covering 120 to 180 by 120 to 150. The label is not registered unless a test does so. The
// manager is declared after the runtime and is therefore destroyed before it.
class TouchClick : public ::testing::Test {
protected:
    void SetUp() override {
        button = box("button", 100, 100, 200, 100);
        rt.stage->add(button);
        label = button->add(box("label", 20, 20, 60, 30, 0x3040C0));
    }

    // An entry reads tag, element handling the event, then element the event came from, as in
    // "list:list<row". The handler writes to the fixture's log, so it must not run after the
    // fixture is gone.
    MyClickManager::Handler logger(const std::string& tag) {
        return [this, tag](Event& e) {
            log.push_back(tag + ":" + e.currentTarget->name + "<" + e.target->name);
        };
    }
    // The colour the player sees at a stage point.
    Color pixelAt(Point p) {
        // The same file is overwritten on each call, so the picture always shows the state at the
        // time of asking.
        auto file = rt.storageDir() / "shot.png";
        EXPECT_TRUE(rt.screenshot(file));
        QImage img(QString::fromStdString(file.string()));
        QRgb c = img.pixel(int(p.x), int(p.y));
        return {uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), 255};
    }
    // The red multiplier stands for the brightness: 1 at rest, 0.7 at a brightness of -0.3.
    double shade() const { return button->colorTransform().rm; }

    testing_rt::TestRuntime rt;
    MyClickManager clicks{-0.3};  // the app's manager
    std::shared_ptr<Sprite> button;
    Sprite* label = nullptr;
    std::vector<std::string> log;
    const Point onButton{250, 180};  // on the button itself, beside its label
    const Point onLabel{140, 130};
    const Point outside{500, 600};
};

TEST_F(TouchClick, PressedButtonIsShownAtItsPressBrightnessAndReturnsToRest) {
    struct Case {
        const char* name;
        std::optional<double> downMeido;  // setDownMeido after registering
        double defMeido;
        int pressedRed, restRed;          // red channel of kRed (200) as seen
    };
    // At a press brightness of -0.3 the red 200 becomes 200 * 0.7 = 140. In the last row the
    // button already rests at -0.3, and the press must not darken it a second time, which would
    // give 98.
    const Case cases[] = {
        {"the app's press brightness", std::nullopt, 0, 140, 200},
        {"no darkening wanted", 0.0, 0, 200, 200},
        {"unavailable button", std::nullopt, -0.3, 140, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        clicks.addEventListener(button.get(), logger("click"));
        if (c.downMeido) clicks.setDownMeido(button.get(), *c.downMeido);
        clicks.setDefaultMeido(button.get(), c.defMeido);
        rt.press(onButton);
        EXPECT_EQ(pixelAt(onButton).r, c.pressedRed);
        rt.release(onButton);
        EXPECT_EQ(pixelAt(onButton).r, c.restRed);
        EXPECT_EQ(log, std::vector<std::string>{"click:button<button"});
        // The record goes after each case, so the next one registers afresh and a press brightness
        // set here cannot carry over.
        clicks.removeEventListener(button.get());
        // Removing a record leaves the element as it was last coloured, so the next case has to
        // start from a restored button.
        button->setBrightness(0);
    }
}

TEST_F(TouchClick, RestingBrightnessGreysAtOnceAndZeroRestores) {
    clicks.addEventListener(button.get(), logger("click"));
    clicks.setDefaultMeido(button.get(), -0.3);
    EXPECT_DOUBLE_EQ(shade(), 0.7);                   // no press needed
    // Each channel is scaled by 0.7 and rounded: 200, 64 and 16 give 140, 44.8 and 11.2.
    EXPECT_EQ(pixelAt(onButton), (Color{140, 45, 11, 255}));
    rt.tap(onButton);                                 // still clicks: the screen refuses it
    EXPECT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(shade(), 0.7);
    clicks.setDefaultMeido(button.get(), 0);
    EXPECT_TRUE(button->colorTransform().isIdentity());
}

TEST_F(TouchClick, SlidingOffThePressedButtonGivesNoClick) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Point releaseAt;
    };
    // Coming back onto the button does not revive the click, and without any move the release
    // itself has to bring the out event. In all three cases exactly one "out" and no "click" is
    // logged.
    const Case cases[] = {
        {"slide off, release outside", {{500, 600}}, outside},
        {"slide off and back, release on it", {{500, 600}, {250, 180}}, onButton},
        {"release outside without a move", {}, outside},
    };
    clicks.addEventListener(button.get(), logger("click"));
    clicks.addEventListenerOut(button.get(), logger("out"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        rt.press(onButton);
        EXPECT_DOUBLE_EQ(shade(), 0.7);
        for (Point p : c.moves) rt.move(p);
        rt.release(c.releaseAt);
        EXPECT_EQ(log, std::vector<std::string>{"out:button<button"});
        EXPECT_TRUE(button->colorTransform().isIdentity());
        // One case ends with the pointer on the button, so it is moved off to let the next case
        // begin from the same place.
        rt.move(outside);
    }
}

TEST_F(TouchClick, PressOnAChildGivesTheRegisteredParentAClick) {
    clicks.addEventListener(button.get(), logger("click"));
    rt.tap(onLabel);
    // The label was hit but has no record, so the press is taken up by the button, and the event
    // names the button as its target too.
    EXPECT_EQ(log, std::vector<std::string>{"click:button<button"});
    EXPECT_DOUBLE_EQ(label->colorTransform().rm, 1);  // the registered element is the one darkened

    // A click sent on a registered row bubbles to the click handler of its registered list.
    log.clear();
    // The list draws nothing itself; its row is what the tap at 50, 440 hits.
    auto list = make<Sprite>();
    list->name = "list";
    rt.stage->add(list);
    auto* row = list->add(box("row", 0, 400, 300, 80));
    clicks.addEventListener(list.get(), logger("list"));
    clicks.addEventListener(row, logger("row"));
    rt.tap({50, 440});
    // Stops here if entries are missing, since the next lines index the log. The order matters:
    // the row's handler runs first, then the list's, which still sees the row as target.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "row:row<row");
    EXPECT_EQ(log[1], "list:list<row");
}

TEST_F(TouchClick, DisabledRecordNeitherDarkensNorSends) {
    // Both handlers are registered to show that a disabled record holds back the down as well as
    // the click.
    clicks.addEventListenerDownUp(button.get(), logger("down"), logger("click"));
    clicks.setClickFlg(button.get(), false);
    EXPECT_FALSE(clicks.getClickFlg(button.get()));
    rt.press(onButton);
    EXPECT_TRUE(button->colorTransform().isIdentity());
    EXPECT_FALSE(clicks.is_down(button.get()));
    rt.release(onButton);
    EXPECT_TRUE(log.empty());

    clicks.setClickFlg(button.get(), true);
    rt.press(onButton);
    // The down was already sent when the flag goes off, so the log keeps that one entry and only
    // the click is dropped.
    clicks.setClickFlg(button.get(), false);  // disabled while pressed: rest again, no click
    rt.release(onButton);
    EXPECT_EQ(log, std::vector<std::string>{"down:button<button"});
    EXPECT_TRUE(button->colorTransform().isIdentity());
}

TEST_F(TouchClick, ElementAtOpacityZeroIsNeverRecoloured) {
    button->alpha = 0;
    clicks.addEventListener(button.get(), logger("click"));
    // Both ways of changing the colour are tried at opacity zero: the resting brightness here and
    // the press below. Neither is stored up for later, since the button shows 200 and not 140 once
    // its alpha is back at 1.
    clicks.setDefaultMeido(button.get(), -0.3);
    EXPECT_TRUE(button->colorTransform().isIdentity());
    rt.press(onButton);
    EXPECT_TRUE(button->colorTransform().isIdentity());
    rt.release(onButton);
    EXPECT_EQ(log.size(), 1u);  // it still clicks
    button->alpha = 1;          // faded back in: its colours are untouched
    EXPECT_EQ(pixelAt(onButton), (Color{200, 64, 16, 255}));
}

TEST_F(TouchClick, ClickAndDownHandlersReplaceEachOther) {
    struct Case {
        const char* registrations;  // in order: c = click, d = down, b = both
        std::vector<std::string> onTap;
    };
    // A later registration of one kind drops the handler of the other kind, so "cd" leaves only
    // down and "dc" only click. Only the combined call keeps both, and a click registered after it
    // removes its down handler again, as "bc" shows.
    const Case cases[] = {
        {"c", {"click"}},
        {"d", {"down"}},
        {"cd", {"down"}},
        {"dc", {"click"}},
        {"b", {"down", "click"}},
        {"bc", {"click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registrations);
        std::vector<std::string> got;
        // The inner handler copies the tag, because it outlives the call that made it, but refers
        // to the list of this round.
        auto rec = [&got](const char* tag) { return [&got, tag](Event&) { got.push_back(tag); }; };
        for (const char* r = c.registrations; *r; ++r) {
            if (*r == 'c') clicks.addEventListener(button.get(), rec("click"));
            if (*r == 'd') clicks.addEventListenerDown(button.get(), rec("down"));
            if (*r == 'b') clicks.addEventListenerDownUp(button.get(), rec("down"), rec("click"));
        }
        rt.press(onButton);
        EXPECT_DOUBLE_EQ(shade(), 0.7);
        rt.release(onButton);
        EXPECT_TRUE(button->colorTransform().isIdentity());
        EXPECT_EQ(got, c.onTap);
        // The handlers refer to a list that ends with this round, so the record must be gone
        // before the next one begins.
        clicks.removeEventListener(button.get());
    }
}

TEST_F(TouchClick, RecordWithoutClickOrDownLeavesBrightnessAlone) {
    clicks.addEventListenerMove(button.get(), logger("move"));
    rt.press(onButton);
    EXPECT_TRUE(button->colorTransform().isIdentity());  // press brightness of such a record is 0
    button->setBrightness(-0.5);                          // set by the screen meanwhile
    // The release must not reset a brightness the manager did not set: -0.5 stays and shows as a
    // multiplier of 0.5.
    rt.release(onButton);
    EXPECT_DOUBLE_EQ(shade(), 0.5);
}

TEST_F(TouchClick, MovesComeFromTheInnermostElementOnlyWhilePressedAndEnteringSendsOver) {
    // Starts at -1 so that the 0 expected below can only come from the handler having run.
    int moveKey = -1;
    clicks.addEventListenerMove(button.get(), [&](Event& e) {
        logger("move")(e);
        moveKey = clicks.getKey(e);  // of the target, the unregistered label
    });
    clicks.addEventListenerOver(button.get(), logger("over"));
    // This key belongs to the button, while the move's target is the label. The lookup goes by
    // target, so it answers 0 and not 5.
    clicks.setKey(button.get(), 5);
    // The pointer has to be outside first, or the next move would not count as entering the
    // button.
    rt.move(outside);
    rt.move(onLabel);  // enters the button: over; not pressed: no move
    EXPECT_EQ(log, std::vector<std::string>{"over:button<button"});
    log.clear();
    rt.press(onButton);
    rt.move(onLabel);
    // Here the target is the innermost element under the pointer, unlike a click or an over, where
    // the button is named as its own target.
    EXPECT_EQ(log, std::vector<std::string>{"move:button<label"});
    EXPECT_EQ(moveKey, 0);
}

TEST_F(TouchClick, KeysTravelWithTheClickAndGettersOnUnknownElementsAnswerNothing) {
    int seenKey = -1, seenSub = -1;
    auto* other = rt.stage->add(box("other", 400, 100, 100, 100));
    clicks.setKey(other, 7);  // creates the record
    clicks.setKeySUB(other, 3);
    // The answer is whether the element has a record, not whether a point lies on it.
    EXPECT_TRUE(clicks.hitCheck(other));
    // Adding a click handler to the existing record keeps the keys set before it.
    clicks.addEventListener(other, [&](Event& e) {
        seenKey = clicks.getKey(e);
        seenSub = clicks.getKeySUB(e);
    });
    rt.tap({450, 150});
    EXPECT_EQ(seenKey, 7);
    EXPECT_EQ(seenSub, 3);

    EXPECT_FALSE(clicks.hitCheck(button.get()));
    // Unlike setKey, these two setters do not create a record: on an unknown element they change
    // nothing, so the checks below still find no record and no darkening.
    clicks.setDefaultMeido(button.get(), -0.3);
    clicks.setClickFlg(button.get(), true);
    EXPECT_TRUE(button->colorTransform().isIdentity());
    EXPECT_FALSE(clicks.getClickFlg(button.get()));
    EXPECT_FALSE(clicks.hitCheck(button.get()));
}

TEST_F(TouchClick, RemovedRecordsStopAndElementsKeepTheirLastBrightness) {
    clicks.addEventListener(button.get(), logger("click"));
    rt.press(onButton);
    clicks.removeEventListener(button.get());
    rt.release(onButton);
    EXPECT_TRUE(log.empty());
    // The record was removed in the middle of a press, so nothing is left to bring the button back
    // on release and it stays at 0.7.
    EXPECT_DOUBLE_EQ(shade(), 0.7);
    EXPECT_FALSE(clicks.hitCheck(button.get()));

    // Dropping everything below a panel keeps the panel's own record.
    clicks.addEventListener(button.get(), logger("click"));
    clicks.addEventListener(label, logger("label"));
    // Only the records of elements below the button go, here the label's; the button's own stays.
    clicks.removeEventListenerAll(button.get());
    EXPECT_TRUE(clicks.hitCheck(button.get()));
    EXPECT_FALSE(clicks.hitCheck(label));

    // A handler may drop its own record.
    log.clear();
    // This handler replaces the "click" logger registered above. The record disappears while its
    // own handler is running, and the second tap then finds nothing to call.
    clicks.addEventListener(button.get(), [&](Event&) {
        log.push_back("once");
        clicks.removeEventListener(button.get());
    });
    rt.tap(onButton);
    rt.tap(onButton);
    EXPECT_EQ(log, std::vector<std::string>{"once"});
}

TEST_F(TouchClick, IsDownWhilePressedAndOverTheShape) {
    clicks.addEventListener(button.get(), logger("click"));
    EXPECT_FALSE(clicks.is_down(button.get()));
    rt.press(onButton);
    EXPECT_TRUE(clicks.is_down(button.get()));
    // The label lies within the button's shape as its child, so moving onto it still counts as
    // over the button.
    rt.move(onLabel);
    EXPECT_TRUE(clicks.is_down(button.get()));
    rt.move(outside);
    EXPECT_FALSE(clicks.is_down(button.get()));
    rt.release(outside);
    rt.press(onButton);
    rt.release(onButton);
    EXPECT_FALSE(clicks.is_down(button.get()));
}

}  // namespace
