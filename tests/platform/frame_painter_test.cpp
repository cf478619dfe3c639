#include <gtest/gtest.h>

#include <cmath>
#include <QPainter>
#include <functional>

#include "lib/theme.h"
#include "runtime_demo.h"
#include "platform/qt/qt_picture_store.h"
#include "support/frame_check.h"

using namespace plat;
using testing_rt::FrameCheck;

namespace {
struct Size {
    int width, height;
};
// A phone's screen (the display grows taller than the stage) and the desktop window.
const Size kSizes[] = {{1080, 1920}, {614, 921}};
// A runtime at the desktop window's size, over a wall of a gradient from top to bottom.
void atTheWindowOverAWall(testing_rt::TestRuntime& rt, uint32_t top, uint32_t bottom) {
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    auto wall = make<Shape>();
    wall->graphics.beginLinearGradient({0, 0}, {0, 960}, {{0, top}, {1, bottom}});
    wall->graphics.drawRect(0, 0, 640, 960);
    wall->graphics.endFill();
    rt.stage->add(wall);
}
// A small white spark on top of the stage: moved over the drawings, it makes frames draw parts.
std::shared_ptr<Shape> addSpark(testing_rt::TestRuntime& rt, double radius) {
    auto spark = make<Shape>();
    spark->graphics.beginFill(0xFFFFFF);
    spark->graphics.drawCircle(0, 0, radius);
    spark->graphics.endFill();
    rt.stage->add(spark);
    return spark;
}
}  // namespace

TEST(FramePainter, TheRuntimeDemoDrawnByChangesMatchesWholeFrames) {
    for (Size size : kSizes) {
        SCOPED_TRACE(size.width);
        testing_rt::TestRuntime rt;
        rt.device.facts.screenWidth = size.width;
        rt.device.facts.screenHeight = size.height;
        auto demo = buildRuntimeDemo(rt.runtime);
        FrameCheck check(rt, size.width, size.height);
        check.draw();
        ASSERT_EQ(check.mismatches("first frame"), 0) << check.firstMismatch();
        // Press the pressed-look button, fling the list, let it settle.
        auto* list = rt.stage->find("demo_list");
        ASSERT_NE(list, nullptr);
        for (int f = 0; f < 60; ++f) {
            if (f == 2) list->y -= 240;
            rt.runFrames(1);
            check.draw();
            if (f % 5 == 0) ASSERT_EQ(check.mismatches("frame " + std::to_string(f)), 0) << check.firstMismatch();
        }
        // Held still: nothing left to draw.
        rt.runFrames(30);
        check.draw();
        EXPECT_EQ(check.draw(), 0);
        EXPECT_EQ(check.mismatches("still"), 0) << check.firstMismatch();
    }
}

TEST(FramePainter, ADraggedListDrawnByChangesMatchesWholeFrames) {
    testing_rt::TestRuntime rt;
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    rt.stage->background = theme::BLUSH;
    auto list = buildDemoList(*rt.stage, theme::HEADER_HEIGHT, 760, 40);
    DemoList* l = list.get();
    rt.loop.addEnterFrame([l] { stepDemoList(*l); });
    FrameCheck check(rt, 614, 921);
    check.draw();
    // A finger drags the list up and lets go, then drags it back down past its top.
    int frame = 0;
    auto step = [&] {
        rt.runFrames(1);
        check.draw();
        if (++frame % 4 == 0) ASSERT_EQ(check.mismatches("frame " + std::to_string(frame)), 0) << check.firstMismatch();
    };
    rt.press({320, 700});
    for (int i = 1; i <= 12; ++i) {
        rt.move({320, 700 - 37.3 * i});
        step();
    }
    rt.release({320, 700 - 37.3 * 12});
    for (int i = 0; i < 20; ++i) step();
    rt.press({320, 300});
    for (int i = 1; i <= 12; ++i) {
        rt.move({320, 300 + 51.7 * i});
        step();
    }
    rt.release({320, 300 + 51.7 * 12});
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(check.mismatches("after the drags"), 0) << check.firstMismatch();
    // Scrolling redraws the list, not the whole window.
    EXPECT_LT(check.drawnShare(), 0.9);
}

// A drawing that beats and breathes (a little larger, a little fainter) is drawn from the layer
// it already has; once it rests it is drawn sharp again, as a renderer starting afresh draws it.
TEST(FramePainter, ABeatingDrawingComesFromItsLayerAndIsSharpAgainWhenItRests) {
    testing_rt::TestRuntime rt;
    rt.stage->background = theme::BLUSH;
    atTheWindowOverAWall(rt, 0xFFE4EC, 0xF7B8C8);
    // Several parts that overlap: drawn into its layer with each part's opacity.
    auto heart = make<Sprite>();
    heart->graphics.lineStyle(4, 0xFFFFFF, 0.9);
    heart->graphics.beginFill(theme::ROSE, 0.9);
    heart->graphics.drawCircle(0, 0, 90);
    heart->graphics.endFill();
    heart->graphics.lineStyle();
    heart->graphics.beginFill(0xFFFFFF, 0.5);
    heart->graphics.drawEllipse(-50, -50, 40, 26);
    heart->graphics.endFill();
    heart->x = 320;
    heart->y = 420;
    rt.stage->add(heart);
    auto word = make<TextField>();
    word->setAutoSize(AutoSize::Left);
    TextFormat f = word->format();
    f.size = 96;
    word->setFormat(f);
    word->setText("恋");
    word->x = 260;
    word->y = 640;
    rt.stage->add(word);

    FrameCheck check(rt, 614, 921);
    check.draw();
    rt.runFrames(4);  // everything settles into its layer
    check.draw();
    int scaled = 0;
    for (int i = 0; i < 24; ++i) {
        double beat = std::sin(i * 3.14159 / 12);
        heart->scaleX = heart->scaleY = 1 + 0.12 * std::max(0.0, beat);
        heart->alpha = 1 - 0.3 * std::abs(beat);
        word->alpha = 0.7 + 0.3 * std::abs(beat);
        rt.runFrames(1);
        check.draw();
        scaled += check.renderer().scaledLastPass();
        ASSERT_EQ(check.mismatches("beat " + std::to_string(i)), 0) << check.firstMismatch();
    }
    EXPECT_GT(scaled, 10);  // most beats came from the layer
    // It rests a little larger: a few frames later it is as sharp as a fresh drawing.
    heart->scaleX = heart->scaleY = 1.07;
    heart->alpha = 0.85;
    for (int i = 0; i < 6; ++i) {
        rt.runFrames(1);
        check.draw();
    }
    EXPECT_EQ(check.renderer().scaledLastPass(), 0);
    EXPECT_EQ(check.mismatches("resting"), 0) << check.firstMismatch();
    EXPECT_EQ(check.mismatchesWithFresh(rt, "resting, against a fresh drawing"), 0) << check.firstMismatch();
}

// The still part of the screen (what comes first in the drawing order and holds still) is drawn
// once into a picture of its own; every way of changing it drops the picture, and each frame
// still shows what a renderer starting afresh shows.
TEST(FramePainter, TheStillPartOfTheScreenIsKeptAsAPictureUntilAnyOfItChanges) {
    struct Case {
        const char* what;
        std::function<void(Sprite& back, Shape& hill, Shape& sun)> change;
    };
    const std::vector<Case> cases = {
        {"a still drawing moved", [](Sprite&, Shape& hill, Shape&) { hill.y += 30; }},
        {"a still drawing faded", [](Sprite&, Shape&, Shape& sun) { sun.alpha = 0.4; }},
        {"a still drawing hidden", [](Sprite&, Shape&, Shape& sun) { sun.visible = false; }},
        {"a still drawing redrawn", [](Sprite&, Shape&, Shape& sun) { sun.graphics.beginFill(0x3060C0); sun.graphics.drawCircle(0, 0, 60); }},
        {"an empty group added among the still ones", [](Sprite& back, Shape&, Shape&) { back.addChildAt(make<Sprite>().get(), 0); }},
        {"a drawing added among the still ones",
         [](Sprite& back, Shape&, Shape&) {
             auto s = make<Shape>();
             s->graphics.beginFill(0xFFFFFF, 0.5);
             s->graphics.drawRect(100, 100, 200, 200);
             back.addChildAt(s.get(), 1);
         }},
        {"the still ones reordered", [](Sprite& back, Shape& hill, Shape&) { back.setChildIndex(&hill, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_rt::TestRuntime rt;
        rt.stage->background = theme::BLUSH;
        auto back = make<Sprite>();
        auto sky = make<Shape>();
        // Plain colours: a layer copies them exactly as they are drawn (gradients may round a
        // level or two differently where a redrawn area cuts them).
        sky->graphics.beginFill(0xFFE4EC);
        sky->graphics.drawRect(0, 0, 640, 960);
        back->add(sky);
        auto sun = make<Shape>();
        sun->graphics.beginFill(0xFFFFFF, 0.6);
        sun->graphics.drawCircle(0, 0, 200);
        sun->x = 400;
        sun->y = 300;
        back->add(sun);
        auto hill = make<Shape>();  // a wide hill, under the balloon's whole way
        hill->graphics.beginFill(0x9A6A8A, 0.8);
        hill->graphics.drawEllipse(-300, 440, 1240, 700);
        back->add(hill);
        rt.stage->add(back);
        // A balloon drifting over them every frame.
        auto balloon = make<Shape>();
        balloon->graphics.beginFill(theme::ROSE, 0.9);
        balloon->graphics.drawCircle(0, 0, 40);
        balloon->y = 500;
        rt.stage->add(balloon);

        // At the stage's own size, so that the balloon moves by whole pixels and its layer
        // lands exactly where a fresh drawing puts it.
        FrameCheck check(rt, 640, 960);
        auto frame = [&] {
            balloon->x = 100 + 7 * std::fmod(rt.loop.frameCount(), 60.0);
            rt.runFrames(1);
            check.draw();
        };
        // A moment of moving is not worth a picture: it may end at once (a screen's opening).
        for (int i = 0; i < 40; ++i) frame();
        ASSERT_EQ(check.stillEnd(), 0u);
        for (int i = 0; i < 20; ++i) frame();
        ASSERT_GT(check.stillEnd(), 0u);  // the sky, the sun and the hill are one picture now
        EXPECT_EQ(check.mismatchesWithFresh(rt, "with the picture"), 0) << check.firstMismatch();
        c.change(*back, *hill, *sun);
        frame();
        EXPECT_EQ(check.stillEnd(), 0u);
        EXPECT_EQ(check.mismatchesWithFresh(rt, "just changed"), 0) << check.firstMismatch();
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_GT(check.stillEnd(), 0u);
        EXPECT_EQ(check.mismatches("with a new picture"), 0) << check.firstMismatch();
        EXPECT_EQ(check.mismatchesWithFresh(rt, "with a new picture"), 0) << check.firstMismatch();
    }
}

// On a window wider than the display, what moves over the still picture stays inside the
// display: the margin keeps its colour.
TEST(FramePainter, OverTheStillPictureNothingSpillsIntoTheMargin) {
    testing_rt::TestRuntime rt;
    rt.stage->background = theme::BLUSH;
    auto sky = make<Shape>();
    sky->graphics.beginFill(0xFFE4EC);
    sky->graphics.drawRect(0, 0, 640, 960);
    rt.stage->add(sky);
    auto hill = make<Shape>();  // under the band, so that a still picture of it pays
    hill->graphics.beginFill(0x9A6A8A, 0.8);
    hill->graphics.drawEllipse(-100, 200, 800, 700);
    rt.stage->add(hill);
    // A wide band sliding across the left edge of the display, out into where the margin is.
    auto band = make<Shape>();
    band->graphics.beginFill(theme::ROSE);
    band->graphics.drawRect(-300, 0, 400, 60);
    band->y = 300;
    rt.stage->add(band);
    FrameCheck check(rt, 1280, 960);
    for (int i = 0; i < 60; ++i) {
        band->x = -(i % 10) * 20;
        rt.runFrames(1);
        check.draw();
    }
    ASSERT_GT(check.stillEnd(), 0u);
    EXPECT_EQ(check.mismatches("moving over the picture"), 0) << check.firstMismatch();
    EXPECT_EQ(check.mismatchesWithFresh(rt, "moving over the picture"), 0) << check.firstMismatch();
}

// A still picture takes a surface of memory: it is made only where what it would hold is more
// than plain fills under the area the screen keeps redrawing (a gradient wall under a twinkle is
// filled again as fast as the picture would be copied).
TEST(FramePainter, AStillPictureIsMadeOnlyWhereItSparesMoreThanPlainFills) {
    for (const bool curvedHill : {false, true}) {
        SCOPED_TRACE(curvedHill ? "a curved hill under the twinkle" : "plain fills under the twinkle");
        testing_rt::TestRuntime rt;
        rt.stage->background = theme::BLUSH;
        auto wall = make<Shape>();
        wall->graphics.beginLinearGradient({0, 0}, {0, 960}, {{0, 0x3A2238, 1}, {1, 0x2A1828, 1}});
        wall->graphics.drawRect(0, 0, 640, 960);
        wall->graphics.endFill();
        rt.stage->add(wall);
        auto floor = make<Shape>();
        floor->graphics.beginFill(0x4A2A3A);
        floor->graphics.drawRect(0, 700, 640, 260);
        floor->graphics.endFill();
        rt.stage->add(floor);
        if (curvedHill) {
            auto hill = make<Shape>();
            hill->graphics.beginFill(0x9A6A8A, 0.8);
            hill->graphics.drawEllipse(100, 200, 440, 300);
            hill->graphics.endFill();
            rt.stage->add(hill);
        }
        auto twinkle = make<Shape>();
        twinkle->graphics.beginFill(0xFFF4C0);
        twinkle->graphics.drawCircle(0, 0, 30);
        twinkle->x = 320;
        twinkle->y = 350;
        rt.stage->add(twinkle);
        FrameCheck check(rt, 640, 960);
        for (int i = 0; i < 60; ++i) {
            twinkle->alpha = 0.5 + 0.5 * std::sin(i * 0.4);
            rt.runFrames(1);
            check.draw();
        }
        if (curvedHill) {
            EXPECT_GT(check.stillEnd(), 0u);
        } else {
            EXPECT_EQ(check.stillEnd(), 0u);
        }
        EXPECT_EQ(check.mismatches("twinkling"), 0) << check.firstMismatch();
        EXPECT_EQ(check.mismatchesWithFresh(rt, "twinkling"), 0) << check.firstMismatch();
    }
}

// A layer only pays where drawing again costs more than copying: a fade of one colour or a sky's
// linear gradient fills faster than a layer of it blends, and a picture shown at the size it was
// prepared at is already such a layer. None holds a copy (the curved hills do), and frames drawn
// by changes still match whole ones.
TEST(FramePainter, PlainFillsAndPicturesAtTheirPreparedSizeHoldNoLayer) {
    testing_rt::TestRuntime rt;
    atTheWindowOverAWall(rt, 0xFFE4EC, 0xF7B8C8);
    auto hills = make<Shape>();  // curved: it keeps a layer
    hills->graphics.beginLinearGradient({0, 560}, {0, 960}, {{0, 0xC8E0B0}, {1, 0x7FA860}});
    hills->graphics.moveTo(0, 700);
    hills->graphics.curveTo(320, 560, 640, 700);
    hills->graphics.lineTo(640, 960);
    hills->graphics.lineTo(0, 960);
    hills->graphics.closePath();
    hills->graphics.endFill();
    rt.stage->add(hills);
    const double scale = 614.0 / 640.0;  // window pixels per stage unit
    QImage photoPixels(400, 300, QImage::Format_ARGB32_Premultiplied);
    photoPixels.fill(Qt::transparent);
    {
        QPainter p(&photoPixels);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xE0, 0x5A, 0x7A));
        p.drawEllipse(QRectF(20, 20, 360, 260));
        p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xA0));
        p.drawRect(QRectF(60, 120, 280, 40));
    }
    Bitmap* photo = rt.stage->add(make<Bitmap>(QtPictureStore::fromImage(photoPixels, scale)));
    photo->x = 100.3;
    photo->y = 200.6;
    auto fade = make<Shape>();
    fade->graphics.beginFill(0x000000);
    fade->graphics.drawRect(0, 0, 640, 960);
    fade->graphics.endFill();
    fade->alpha = 0.3;
    rt.stage->add(fade);

    FrameCheck check(rt, 614, 921);
    check.draw();
    rt.runFrames(4);
    check.draw();
    for (int i = 0; i < 12; ++i) {
        photo->x += 0.37;
        photo->y -= 0.51;
        fade->alpha = 0.3 + 0.02 * i;
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("frame " + std::to_string(i)), 0) << check.firstMismatch();
    }
    EXPECT_EQ(check.mismatchesWithFresh(rt, "against a fresh drawing"), 0) << check.firstMismatch();
    // The hills' layer and nothing else: not the sky's, the photo's or the fade's.
    const qint64 hillBytes = qint64(640 * scale) * qint64(330 * scale) * 4;
    EXPECT_GT(check.renderer().layerBytes(), hillBytes * 9 / 10);
    EXPECT_LT(check.renderer().layerBytes(), hillBytes + 200 * 1024);
}

// Rectangles of any fill and glows that fade out to nothing inside their circle are filled only
// where a frame redraws, and hold no layer: a wash of light over the whole room and a breathing
// glow look the same as drawn whole, frame after frame, while a sharp-edged drawing keeps its
// layer.
TEST(FramePainter, GlowsAndWashesHoldNoLayerAndLookTheSame) {
    testing_rt::TestRuntime rt;
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    auto room = make<Shape>();  // the wall behind
    room->graphics.beginFill(0x3A2238);
    room->graphics.drawRect(0, 0, 640, 960);
    room->graphics.endFill();
    rt.stage->add(room);
    auto warm = make<Shape>();  // the light a phone casts over the whole room, to its corners
    warm->graphics.beginRadialGradient({320, 520}, 500, {{0, 0xF7B8C8, 0.5}, {0.5, 0xE05A7A, 0.2}, {1, 0xE05A7A, 0.1}});
    warm->graphics.drawRect(0, 0, 640, 960);
    warm->graphics.endFill();
    rt.stage->add(warm);
    auto glow = make<Shape>();
    glow->graphics.beginRadialGradient({320, 480}, 200, {{0, 0xFFFFFF, 0.8}, {1, 0xF7B8C8, 0}});
    glow->graphics.drawCircle(320, 480, 200);
    glow->graphics.endFill();
    rt.stage->add(glow);
    auto card = make<Shape>();  // an outlined drawing keeps its layer
    card->graphics.lineStyle(1.5, 0xE05A7A);
    card->graphics.beginRadialGradient({320, 200}, 300, {{0, 0xFFFFFF, 1}, {1, 0xFFE4EC, 0}});
    card->graphics.drawRoundRect(200, 150, 240, 100, 16);
    card->graphics.endFill();
    rt.stage->add(card);
    auto spark = addSpark(rt, 6);

    FrameCheck check(rt, 614, 921);
    check.draw();
    for (int i = 0; i < 8; ++i) {  // breathing and growing, under a spark crossing them
        warm->alpha = 0.9 - 0.01 * i;
        glow->alpha = 0.8 + 0.02 * i;
        glow->scaleX = glow->scaleY = 1 + 0.013 * i;
        glow->x = -320 * 0.013 * i;
        glow->y = -480 * 0.013 * i;
        card->alpha = 0.95 - 0.01 * i;
        spark->x = 100 + 53.3 * i;
        spark->y = 700 - 61.7 * i;
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("frame " + std::to_string(i)), 0) << check.firstMismatch();
    }
    for (int i = 0; i < 6; ++i) {  // only the spark moves: the glows are filled in its parts
        spark->x += 37.1;
        spark->y += 23.9;
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("spark " + std::to_string(i)), 0) << check.firstMismatch();
    }
    const double scale = 614.0 / 640.0;
    const qint64 cardBytes = qint64((240 * scale + 4) * (100 * scale + 4)) * 4;  // with its edge pixels
    EXPECT_LE(check.renderer().layerBytes(), cardBytes);
    EXPECT_GT(check.renderer().layerBytes(), cardBytes / 2);
    EXPECT_EQ(check.mismatchesWithFresh(rt, "breathing glows"), 0) << check.firstMismatch();
}

// A screen that ends gives its layers back with its drawings, not a couple of seconds later
// when the next screen has made its own: a drawing taken off the stage or destroyed loses its
// layer at the next frame, and one put back is drawn as before.
TEST(FramePainter, TheLayerOfADrawingThatLeftTheStageIsDroppedAtOnce) {
    testing_rt::TestRuntime rt;
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    auto glow = make<Shape>();  // a round card of light
    glow->graphics.beginRadialGradient({320, 480}, 300, {{0, 0xFFFFFF, 0.8}, {1, 0xF7B8C8, 0.3}});
    glow->graphics.drawCircle(320, 480, 300);
    glow->graphics.endFill();
    rt.stage->add(glow);
    FrameCheck check(rt, 614, 921);
    check.draw();
    auto drift = [&](int frames) {
        for (int i = 0; i < frames; ++i) {  // drifting by whole pixels, it is drawn from its layer
            glow->x += 640.0 / 614.0;
            rt.runFrames(1);
            check.draw();
        }
    };
    drift(4);
    ASSERT_GT(check.renderer().layerBytes(), 300 * 1024);  // its layer
    rt.stage->removeChild(glow.get());
    rt.runFrames(1);
    check.draw();
    EXPECT_EQ(check.renderer().layerBytes(), 0) << "taken off the stage";
    EXPECT_EQ(check.mismatches("after the glow went"), 0) << check.firstMismatch();
    rt.stage->add(glow);
    rt.runFrames(1);
    check.draw();
    EXPECT_EQ(check.mismatches("the glow back"), 0) << check.firstMismatch();
    drift(4);
    ASSERT_GT(check.renderer().layerBytes(), 300 * 1024);
    EXPECT_EQ(check.mismatchesWithFresh(rt, "the glow back, drifting"), 0) << check.firstMismatch();
    rt.stage->removeChild(glow.get());
    glow.reset();
    rt.runFrames(1);
    check.draw();
    EXPECT_EQ(check.renderer().layerBytes(), 0) << "destroyed";
}

// A text's ink is its lines, placed by its alignment, not its whole box: a short word centred in
// a wide box marks (and keeps a layer of) little more than the word. Whatever its lines become,
// frames drawn by changes show exactly what whole frames do.
TEST(FramePainter, TextInAWideBoxRedrawsItsLinesWhereverItsAlignmentPutsThem) {
    testing_rt::TestRuntime rt;
    atTheWindowOverAWall(rt, 0xFFE4EC, 0xF2B8C8);
    std::vector<std::shared_ptr<TextField>> words;
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (int i = 0; i < 3; ++i) {
        auto w = make<TextField>();
        TextFormat f = w->format();
        f.size = i == 1 ? 96 : 40;  // large letters have layers, small ones are drawn as they are
        f.align = aligns[i];
        f.letterSpacing = 3;
        w->setFormat(f);
        w->setMultiline(true);
        w->setBox(600, 300);
        w->x = 20;
        w->y = 40 + 300 * i;
        w->setText("恋");
        rt.stage->add(w);
        words.push_back(w);
    }
    const Rect ink = ChangeTracker::ownInk(*words[1]);
    EXPECT_LT(ink.width, 300) << "a word centred in its box";
    EXPECT_GT(ink.x, 20 + 150);

    FrameCheck check(rt, 614, 921);
    check.draw();
    const char* texts[] = {"恋", "きみと紡ぐ、恋のメッセージ", "二行の\n言葉", "Tovelia", "恋"};
    for (int step = 0; step < 5; ++step) {
        for (int i = 0; i < 3; ++i) words[size_t(i)]->setText(texts[(step + i) % 5]);
        for (int f = 0; f < 3; ++f) {  // the new lines settle into their layers
            rt.runFrames(1);
            check.draw();
            ASSERT_EQ(check.mismatches(std::string("step ") + std::to_string(step)), 0) << check.firstMismatch();
        }
    }
    EXPECT_EQ(check.mismatchesWithFresh(rt, "after the changes"), 0) << check.firstMismatch();
}

// A backdrop of washes, glows and cards with a few hearts and bubbles on it holds no layer: a
// window of memory for a few small drawings. A spark crossing the hearts' edges and the card's
// corners redraws them, and only them, exactly as whole frames show them; so does the whole
// backdrop sliding in.
TEST(FramePainter, ABackdropWithAFewHeartsHoldsNoLayerAndRedrawsThemWhereTouched) {
    testing_rt::TestRuntime rt;
    rt.device.facts.screenWidth = 614;
    rt.device.facts.screenHeight = 921;
    auto page = make<Shape>();
    auto& g = page->graphics;
    g.beginLinearGradient({0, 0}, {0, 960}, {{0, 0xF7B8C8}, {1, 0xFFF1F4}});
    g.drawRect(0, 0, 640, 960);
    g.beginRadialGradient({560, 210}, 260, {{0, 0xFFFFFF, 0.35}, {1, 0xFFFFFF, 0}});
    g.drawCircle(560, 210, 260);
    g.beginFill(0xFFFFFF, 0.16);
    g.drawCircle(430, 800, 90);
    g.beginLinearGradient({60, 600}, {300, 720}, {{0, 0xFFFFFF, 0.7}, {1, 0xFFE4EC, 0.9}});  // a card
    g.drawRoundRect(60, 600, 240, 120, 24);
    g.lineStyle(3, 0xE05A7A, 0.8);
    g.beginFill(0xE05A7A, 0.3);
    g.moveTo(120, 300);
    g.cubicTo(80, 260, 150, 230, 160, 280);
    g.cubicTo(170, 230, 240, 260, 200, 300);
    g.lineTo(160, 350);
    g.closePath();
    g.endFill();
    page->x = 640;  // slides in from the right
    rt.stage->add(page);
    auto spark = addSpark(rt, 5);

    FrameCheck check(rt, 614, 921);
    check.draw();
    for (int i = 0; i < 8; ++i) {
        page->x = 640 - 80 * (i + 1);
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("sliding " + std::to_string(i)), 0) << check.firstMismatch();
    }
    // Along the heart's edge and through the bubble, a few pixels at a time.
    const Point path[] = {{110, 290}, {118, 270}, {130, 255}, {150, 262}, {162, 283}, {205, 302}, {185, 325}, {162, 352},
                          {340, 800}, {355, 790}, {430, 712}, {520, 800}, {600, 330}, {640, 210},
                          {62, 602}, {68, 609}, {180, 598}, {296, 606}, {301, 719}, {180, 660}, {64, 716}};
    for (size_t i = 0; i < std::size(path); ++i) {
        spark->x = path[i].x;
        spark->y = path[i].y;
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("spark " + std::to_string(i)), 0) << check.firstMismatch();
    }
    EXPECT_EQ(check.renderer().layerBytes(), 0);
    EXPECT_EQ(check.mismatchesWithFresh(rt, "after the spark"), 0) << check.firstMismatch();
}

// A drawing in one colour (a large word, a wire of lights, a cloud) keeps only its coverage in
// its layer, a byte a pixel; one of several colours keeps them all. Either looks as drawn: frames
// by changes match whole frames, and the end a drawing from scratch, also where a spark crosses
// them and where they are drawn smaller or fainter from their layers.
TEST(FramePainter, ADrawingInOneColourKeepsOnlyItsCoverage) {
    testing_rt::TestRuntime rt;
    atTheWindowOverAWall(rt, 0x3A2238, 0x7A3A58);
    auto word = make<TextField>();
    TextFormat f = word->format();
    f.size = 110;
    f.bold = true;
    f.color = 0xFFE4EC;
    word->setFormat(f);
    word->setAutoSize(AutoSize::Left);
    word->setText("Tovelia");
    word->x = 60;
    word->y = 120;
    word->alpha = 0.9;
    rt.stage->add(word);
    auto wire = make<Shape>();  // one colour at two strengths, stroked and filled
    wire->graphics.lineStyle(3, 0xF7B8C8, 0.6);
    wire->graphics.moveTo(20, 420);
    wire->graphics.cubicTo(200, 520, 440, 340, 620, 440);
    wire->graphics.lineStyle();
    wire->graphics.beginRadialGradient({320, 430}, 40, {{0, 0xF7B8C8, 1}, {1, 0xF7B8C8, 0.2}});
    wire->graphics.drawCircle(320, 430, 40);
    wire->graphics.endFill();
    rt.stage->add(wire);
    auto heart = make<Shape>();  // two colours: a picture of them
    heart->graphics.lineStyle(3, 0xFFFFFF);
    heart->graphics.beginFill(0xE05A7A);
    heart->graphics.drawEllipse(-60, -50, 120, 100);
    heart->graphics.endFill();
    heart->x = 320;
    heart->y = 700;
    rt.stage->add(heart);
    auto spark = addSpark(rt, 5);

    FrameCheck check(rt, 614, 921);
    check.draw();
    for (int i = 0; i < 16; ++i) {
        spark->x = 40 + 37.3 * i;
        spark->y = 150 + 38.1 * i;
        // The second half beats: drawn a little smaller and fainter from the same layers.
        const double beat = i >= 8 ? 0.9 + 0.01 * (i - 8) : 1;
        word->scaleX = word->scaleY = beat;
        wire->alpha = beat;
        heart->scaleX = heart->scaleY = beat;
        rt.runFrames(1);
        check.draw();
        ASSERT_EQ(check.mismatches("frame " + std::to_string(i)), 0) << check.firstMismatch();
    }
    for (int i = 0; i < 3; ++i) {  // at rest: sharp again, from their layers at their size
        rt.runFrames(1);
        check.draw();
    }
    EXPECT_EQ(check.mismatchesWithFresh(rt, "at rest"), 0) << check.firstMismatch();
    // The heart's picture alone takes four bytes a pixel; the word and the wire add a byte each.
    const double s = 614.0 / 640.0;
    const qint64 heartBytes = qint64((120 * s + 6) * (100 * s + 6)) * 4;
    const qint64 wordAndWire = qint64(word->textWidth() * s * word->textHeight() * s + 600 * s * 180 * s);
    EXPECT_GT(check.renderer().layerBytes(), heartBytes * 3 / 4);
    EXPECT_LT(check.renderer().layerBytes(), heartBytes + wordAndWire * 3 / 2);
}
