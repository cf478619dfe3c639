#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <fstream>

#include "platform/qt/qt_picture_store.h"
#include "support/test_runtime.h"

using namespace plat;

namespace {
// Renders the stage and answers the colour at a stage point.
struct Canvas {
    testing_rt::TestRuntime& rt;
    QImage img{640, 960, QImage::Format_ARGB32};
    void draw() {
        img.fill(Qt::black);
        QPainter p(&img);
        rt.renderer().render(p, *rt.stage, QTransform());
    }
    QColor at(int x, int y) const { return img.pixelColor(x, y); }
};

std::shared_ptr<Shape> square(uint32_t color, double x, double y, double size) {
    auto s = make<Shape>();
    s->graphics.beginFill(color);
    s->graphics.drawRect(0, 0, size, size);
    s->x = x;
    s->y = y;
    return s;
}
}  // namespace

TEST(Renderer, BrightnessOpacityAndMasks) {
    testing_rt::TestRuntime rt;
    rt.stage->background = 0x000000;
    auto pressed = rt.stage->add(square(0xC86432, 0, 0, 100));
    pressed->setBrightness(-0.3);
    auto light = rt.stage->add(square(0x000000, 100, 0, 100));
    light->setBrightness(0.5);
    auto faint = rt.stage->add(square(0xFFFFFF, 200, 0, 100));
    faint->alpha = 0.5;
    auto list = rt.stage->add(make<Sprite>());
    list->add(square(0x00FF00, 0, 200, 400));  // y 200..600
    auto mask = rt.stage->add(square(0, 0, 250, 300));  // shows only y 250..550 of the list
    (void)mask;
    Canvas c{rt};
    c.draw();
    EXPECT_EQ(c.at(50, 50), QColor(140, 70, 35));    // 70 % of the colour
    EXPECT_EQ(c.at(150, 50), QColor(128, 128, 128));  // half way to white
    EXPECT_NEAR(c.at(250, 50).red(), 128, 2);
    list->setMask(rt.stage->getChildAt(4));
    c.draw();
    EXPECT_EQ(c.at(50, 220), QColor(0, 0, 0));    // clipped away
    EXPECT_EQ(c.at(50, 300), QColor(0, 255, 0));  // inside the mask
    EXPECT_EQ(c.at(50, 580), QColor(0, 0, 0));    // clipped away below
}

TEST(Renderer, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    testing_rt::TestRuntime rt;
    rt.stage->background = 0x000000;
    // A 30 x 30 picture: red 10-pixel border, blue middle.
    QImage src(30, 30, QImage::Format_ARGB32);
    src.fill(Qt::red);
    QPainter(&src).fillRect(10, 10, 10, 10, Qt::blue);
    auto pic = QtPictureStore::fromImage(src);
    auto box = rt.stage->add(make<NineSlice>(pic, Rect{10, 10, 10, 10}, 300, 120));
    Canvas c{rt};
    c.draw();
    EXPECT_EQ(c.at(5, 5), QColor(Qt::red));      // corner keeps 10 units
    EXPECT_EQ(c.at(15, 60), QColor(Qt::blue));   // the middle stretched
    EXPECT_EQ(c.at(295, 115), QColor(Qt::red));  // far corner
    EXPECT_EQ(c.at(150, 60), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(box->width(), 300);
}

TEST(Renderer, NineSliceAtTheWindowsScaleMeetsWithoutSeams) {
    // The picture drawn twice as sharp as its size (as pictures from SVG are): a 60 x 60 image of
    // a 30-unit picture with a red 10-unit border and a blue middle.
    QImage src(60, 60, QImage::Format_ARGB32);
    src.fill(Qt::red);
    QPainter(&src).fillRect(20, 20, 20, 20, Qt::blue);
    for (double scale : {0.5, 0.8125, 1.0, 1.6875, 2.0}) {
        SCOPED_TRACE(scale);
        testing_rt::TestRuntime rt;
        rt.stage->background = 0x000000;
        auto box = rt.stage->add(make<NineSlice>(QtPictureStore::fromImage(src, 2), Rect{10, 10, 10, 10}, 300, 121));
        box->x = 20.3;  // off the pixel grid
        box->y = 30.6;
        QImage img(int(400 * scale), int(200 * scale), QImage::Format_ARGB32);
        img.fill(Qt::black);
        for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the kept copy
            QPainter p(&img);
            rt.renderer().render(p, *rt.stage, QTransform::fromScale(scale, scale));
        }
        auto at = [&](double x, double y) { return img.pixelColor(int(x * scale), int(y * scale)); };
        EXPECT_EQ(at(20.3 + 4, 30.6 + 4), QColor(Qt::red));           // a corner keeps its 10 units
        EXPECT_EQ(at(20.3 + 150, 30.6 + 60), QColor(Qt::blue));       // the middle stretched
        EXPECT_EQ(at(20.3 + 296, 30.6 + 117), QColor(Qt::red));       // the far corner
        EXPECT_EQ(at(20.3 + 150, 30.6 + 125), QColor(Qt::black));     // nothing beyond the box
        // Along a line through the middle every pixel inside the box is drawn: the cells meet.
        const int y = int((30.6 + 60) * scale);
        for (int x = int(std::ceil(20.3 * scale)) + 1; x < int((20.3 + 300) * scale) - 1; ++x)
            ASSERT_NE(img.pixelColor(x, y), QColor(Qt::black)) << x;
        const int x = int((20.3 + 150) * scale);
        for (int yy = int(std::ceil(30.6 * scale)) + 1; yy < int((30.6 + 121) * scale) - 1; ++yy)
            ASSERT_NE(img.pixelColor(x, yy), QColor(Qt::black)) << yy;
    }
}

TEST(PictureStore, MissingOrBrokenPicturesAreNoPicture) {
    testing_rt::TempDir dir;
    std::filesystem::create_directories(dir.path() / "assets/pictures");
    std::ofstream(dir.path() / "assets/pictures/broken.png") << "not a png";
    std::ofstream(dir.path() / "assets/pictures/bad.svg") << "<svg><unclosed";
    std::ofstream(dir.path() / "assets/pictures/good.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#E8607A"/></svg>)";
    DirAppData data(dir.path());
    testing_rt::TestRuntime rt;
    QtPictureStore store(data, rt.renderer());
    EXPECT_EQ(store.load("missing"), nullptr);
    EXPECT_EQ(store.load("broken"), nullptr);
    EXPECT_EQ(store.load("bad"), nullptr);
    EXPECT_EQ(store.load("../../etc/passwd"), nullptr);
    Picture good = store.load("good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 40);  // its own size, drawn sharper inside
    EXPECT_EQ(good->height(), 20);
    auto png = store.encodePng(good);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->substr(1, 3), "PNG");
}

TEST(TextEngine, JapaneseWrapsAtTheWidthAndKeepsPunctuationOffLineStarts) {
    testing_rt::TestRuntime rt;
    auto t = rt.stage->add(make<TextField>());
    TextFormat f;
    f.size = 26;
    t->setFormat(f);
    t->setAutoSize(AutoSize::Left);
    t->setText("おはよう");
    EXPECT_NEAR(t->textWidth(), 4 * 26, 4);
    EXPECT_EQ(t->numLines(), 1);
    double oneLine = t->textHeight();
    t->setText("一行目\n二行目");
    EXPECT_EQ(t->numLines(), 2);
    EXPECT_GT(t->textHeight(), 1.8 * oneLine);
    t->setWordWrap(true);
    t->setBoxWidth(26 * 5 + 2);
    t->setText("あいうえお、かきくけこ。");  // five kana a line; the comma may not start line two
    EXPECT_EQ(t->numLines(), 3);
    EXPECT_LE(t->textWidth(), 26 * 5 + 2);
    t->setText("");
    EXPECT_EQ(t->textWidth(), 0);
    EXPECT_EQ(t->numLines(), 0);
}
