// The look of the ending movie. Each kind of ending has its own sky: a rainy night for the bad
// endings, a warm ivory afternoon for the normal ending, a deep rose for the happy ending and a
// starry dusk for the after-story, each with a few pieces drifting slowly across it (rain,
// motes of light, rising hearts, twinkling stars). The illustration sits in a white frame in the
// upper part of the screen over a large, veiled copy of itself; the pages are typed in the middle
// (or under the illustration) and, while the illustration shows, on a soft panel of the sky's
// colour. The end button of replays sits at the top right.
#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/collection_art.h"
#include "scenes/ending_movie.h"
#include "scenes/ending_palette.h"
#include "scenes/select_scene_art.h"

namespace {

using artkit::named;
using plat::Bitmap;
using plat::Clip;
using plat::Graphics;
using plat::make;
using plat::Rect;
using plat::Shape;
using plat::Sprite;

constexpr double ILLUST_Y = 392;      // the illustration's centre
constexpr double ILLUST_W = 600;      // its width on the screen (the pictures are 640 x 480)
constexpr double ILLUST_H = 450;
constexpr int DRIFTERS = 16;
constexpr int ENDINGS = 6;

double rnd(int i, int k) { return artkit::frac(std::sin(i * 12.9898 + k * 78.233) * 43758.5453); }

void drawSky(Graphics& g, const Rect& a, int ending) {
    g.clear();
    const auto s = endingpal::sky(ending);
    g.beginLinearGradient({0, a.y}, {0, a.y + a.height}, {{0, s.top}, {0.55, s.middle}, {1, s.bottom}});
    g.drawRect(a.x, a.y, a.width, a.height);
    g.endFill();
    const uint32_t acc = endingpal::accent(ending);
    switch (ending) {
        case 4:  // the afternoon sun behind the page, soft and high
            artkit::glow(g, 470, 150, 360, 0xFFE2B0, 0.8);
            artkit::glow(g, 160, 820, 300, 0xFFFFFF, 0.5);
            break;
        case 5:  // warm light blooming from the middle, bokeh of blush
            artkit::glow(g, 320, 430, 460, 0xFFB3CB, 0.55);
            for (int i = 0; i < 9; ++i)
                artkit::glow(g, 40 + rnd(i, 1) * 560, 60 + rnd(i, 2) * 840, 40 + 50 * rnd(i, 3), 0xFFFFFF, 0.16);
            break;
        case 6:  // the first stars over a dusk that still glows at the horizon
            artkit::glow(g, 320, 980, 520, 0xFFC79A, 0.55);
            artkit::glow(g, 120, 140, 220, acc, 0.18);
            break;
        default:  // the night of a bad ending, a cold moon behind the clouds
            artkit::glow(g, 480, 170, 300, 0x5A6C96, 0.55);
            artkit::glow(g, 480, 170, 70, 0xC9D6EE, 0.35);
            break;
    }
}

std::shared_ptr<Shape> piece(int ending, int i) {
    auto s = make<Shape>();
    auto& g = s->graphics;
    switch (ending) {
        case 4:
            artkit::glow(g, 0, 0, 10 + 6 * rnd(i, 4), 0xFFFFFF, 0.9);
            break;
        case 5: {
            uint32_t c = i % 3 == 0 ? 0xFFFFFF : i % 3 == 1 ? 0xFFD0E0 : theme::HAPPY_TONE;
            g.beginFill(c, 0.85);
            artkit::heartPath(g, 0, 0, 0.5 + 0.5 * rnd(i, 5), 36);
            g.endFill();
            break;
        }
        case 6:
            g.beginFill(i % 4 == 0 ? 0xFFE6A8 : 0xFFFFFF);
            artkit::sparklePath(g, 4 + 5 * rnd(i, 6));
            g.endFill();
            break;
        default:
            break;
    }
    s->mouseEnabled = false;
    return s;
}

void drawEndButton(Sprite& btn, int ending) {
    auto& g = btn.graphics;
    g.clear();
    const bool light = ending == 4;
    const uint32_t fill = light ? 0xFFFFFF : 0x000000;
    const uint32_t ink = light ? endingpal::NORMAL_TEXT : 0xFFFFFF;
    g.beginFill(fill, light ? 0.75 : 0.28);
    g.lineStyle(2, ink, 0.55);
    g.drawRoundRect(-78, -27, 156, 54, 27);
    g.lineStyle();
    g.endFill();
    // A small cross before the word.
    g.lineStyle(3, ink, 0.9);
    g.moveTo(-52, -8);
    g.lineTo(-36, 8);
    g.moveTo(-36, -8);
    g.lineTo(-52, 8);
    g.lineStyle();
    if (auto* t = btn.findAs<plat::TextField>("label")) {
        auto f = t->format();
        f.color = ink;
        t->setFormat(f);
    }
}

}  // namespace

namespace movieart {

plat::TextFormat textFormat(int ending) {
    plat::TextFormat f;
    f.size = 27;
    f.color = endingpal::movieText(ending);
    f.bold = false;
    f.align = plat::TextAlign::Left;
    f.leading = 12;
    return f;
}

Parts build(Sprite& movie, const Rect& display) {
    Parts p;
    p.display = display;
    auto haikei = make<Clip>(ENDINGS);
    auto sky = make<Shape>();
    sky->mouseEnabled = false;
    Shape* skyP = named(*haikei, sky, "sky");
    haikei->setPoser([skyP, display](Clip&, int f) { drawSky(skyP->graphics, display, f); });
    haikei->gotoAndStop(1);
    p.haikei = named(movie, haikei, "_haikei");

    auto ambient = make<Sprite>();
    ambient->mouseEnabled = false;
    p.ambient = named(movie, ambient, "ambient");
    auto rain = make<Shape>();
    rain->mouseEnabled = false;
    p.rain = named(*ambient, rain, "rain");
    for (int e = 4; e <= ENDINGS; ++e)
        for (int i = 0; i < DRIFTERS; ++i)
            p.drifters[e].push_back(named(*ambient, piece(e, i), "drift" + std::to_string(e) + "_" + std::to_string(i)));

    // The large, veiled copy of the illustration behind everything else.
    auto backdrop = make<Sprite>();
    backdrop->mouseEnabled = false;
    auto bp = make<Bitmap>();
    bp->smoothing = false;  // enlarged and veiled: smoothing would only cost time
    bp->mouseEnabled = false;
    p.backdropPicture = named(*backdrop, bp, "picture");
    auto bveil = make<Shape>();
    bveil->mouseEnabled = false;
    named(*backdrop, bveil, "veil");
    p.backdrop = named(movie, backdrop, "haikei_mc");

    auto illust = make<Sprite>();
    illust->x = 320;
    illust->y = ILLUST_Y;
    illust->mouseEnabled = false;
    auto frame = make<Shape>();
    frame->mouseEnabled = false;
    auto& fg = frame->graphics;
    fg.beginFill(0x000000, 0.22);
    fg.drawRoundRect(-ILLUST_W / 2 - 6, -ILLUST_H / 2 + 2, ILLUST_W + 12, ILLUST_H + 16, 14);
    fg.beginFill(0xFFFFFF);
    fg.drawRoundRect(-ILLUST_W / 2 - 8, -ILLUST_H / 2 - 8, ILLUST_W + 16, ILLUST_H + 16, 12);
    fg.endFill();
    named(*illust, frame, "frame");
    auto ip = make<Bitmap>();
    ip->mouseEnabled = false;
    p.illustPicture = named(*illust, ip, "picture");
    p.illust = named(movie, illust, "_illustContainer");

    auto box = make<Sprite>();
    box->x = 320;
    box->y = EndingMovie::BOX_MIDDLE_Y;
    box->mouseEnabled = false;
    auto veil = make<Shape>();
    veil->mouseEnabled = false;
    p.veil = named(*box, veil, "veil");
    auto txt = make<plat::TextField>();
    txt->setMultiline(true);
    txt->setWordWrap(false);
    txt->setFormat(textFormat(1));
    txt->mouseEnabled = false;
    p.text = named(*box, txt, "end_txt");
    p.box = named(movie, box, "end_box");

    // The tap area: the whole display, fully transparent.
    auto tap = make<Sprite>();
    tap->graphics.beginFill(0x000000, 0);
    tap->graphics.drawRect(display.x, display.y, display.width, display.height);
    tap->graphics.endFill();
    p.tap = named(movie, tap, "tap_mc");

    auto endBtn = make<Clip>(ENDINGS);
    endBtn->x = 540;
    endBtn->y = 62;
    endBtn->mouseChildren = false;
    auto label = artkit::label("とじる", theme::TEXT_SMALL, 0xFFFFFF, true, 90);
    label->name = "label";
    label->x = -28;
    label->y = -label->textHeight() / 2 - 2;
    endBtn->addChild(label.get());
    endBtn->setPoser([](Clip& c, int f) { drawEndButton(c, f); });
    endBtn->gotoAndStop(1);
    p.endButton = named(movie, endBtn, "syuryo_btn");

    auto cover = collectionart::coverClip(display, ENDINGS);
    p.cover = named(movie, cover, "fadeMC");
    return p;
}

void setPicture(Parts& p, const plat::Picture& picture, int ending) {
    const Rect d = p.display;
    p.illustPicture->picture = picture;
    p.backdropPicture->picture = picture;
    const double pw = picture ? std::max(1, picture->width()) : 640;
    const double ph = picture ? std::max(1, picture->height()) : 480;
    const double s = std::min(ILLUST_W / pw, ILLUST_H / ph);
    p.illustPicture->scaleX = p.illustPicture->scaleY = s;
    p.illustPicture->x = -pw * s / 2;
    p.illustPicture->y = -ph * s / 2;
    // The backdrop covers the whole display.
    const double bs = std::max(d.width / pw, d.height / ph) * 1.04;
    p.backdropPicture->scaleX = p.backdropPicture->scaleY = bs;
    p.backdropPicture->x = d.x + (d.width - pw * bs) / 2;
    p.backdropPicture->y = d.y + (d.height - ph * bs) / 2;
    auto* veil = p.backdrop->findAs<Shape>("veil");
    auto& g = veil->graphics;
    g.clear();
    const auto sky = endingpal::sky(ending);
    const double a = ending == 4 ? 0.78 : 0.7;
    g.beginLinearGradient({0, d.y}, {0, d.y + d.height}, {{0, sky.top, a}, {0.5, sky.middle, a - 0.08}, {1, sky.bottom, a + 0.12}});
    g.drawRect(d.x, d.y, d.width, d.height);
    g.endFill();
    // Without a picture the frame holds a soft drawn sky of the ending.
    auto* frame = p.illust->findAs<Shape>("frame");
    frame->visible = true;
    if (!picture) {
        auto& fg = p.illust->graphics;
        fg.clear();
        fg.beginLinearGradient({0, -ILLUST_H / 2}, {0, ILLUST_H / 2}, {{0, sky.top}, {1, sky.bottom}});
        fg.drawRect(-ILLUST_W / 2, -ILLUST_H / 2, ILLUST_W, ILLUST_H);
        fg.endFill();
    } else {
        p.illust->graphics.clear();
    }
}

void sizeVeil(Parts& p, double w, double h, int ending) {
    auto& g = p.veil->graphics;
    g.clear();
    const bool light = ending == 4;
    const uint32_t c = light ? 0xFFF8EE : selectart::shade(endingpal::sky(ending).middle, 0.45);
    g.beginFill(c, light ? 0.82 : 0.55);
    const double padX = 34, padY = 24;
    g.drawRoundRect(-w / 2 - padX, -h / 2 - padY, w + 2 * padX, h + 2 * padY, 26);
    g.endFill();
}

void animate(Parts& p, int ending, int tick) {
    Shape* rain = p.rain;
    const Rect d = p.display;
    // Rain on the bad endings: a single shape, redrawn.
    if (ending <= 3) {
        auto& g = rain->graphics;
        g.clear();
        for (int i = 0; i < 26; ++i) {
            double speed = 14 + 8 * rnd(i, 1), len = 22 + 20 * rnd(i, 2);
            double y0 = std::fmod(rnd(i, 3) * d.height + tick * speed, d.height + 60) + d.y - 40;
            double x0 = d.x + rnd(i, 4) * (d.width + 60) - (y0 - d.y) * 0.1;
            g.lineStyle(1.3, 0xBFD0F0, 0.12 + 0.16 * rnd(i, 5));
            g.moveTo(x0, y0);
            g.lineTo(x0 - len * 0.1, y0 + len);
        }
        g.lineStyle();
        rain->visible = true;
    } else {
        rain->visible = false;
    }
    for (int e = 4; e <= ENDINGS; ++e) {
        for (int i = 0; i < int(p.drifters[e].size()); ++i) {
            Shape* s = p.drifters[e][size_t(i)];
            s->visible = e == ending;
            if (e != ending) continue;
            const double t = tick / 24.0;
            if (e == 6) {  // still stars that twinkle
                s->x = d.x + rnd(i, 7) * d.width;
                s->y = d.y + rnd(i, 8) * d.height * 0.6;
                double tw = 0.5 + 0.5 * std::sin(t * (1.5 + rnd(i, 9)) + i * 2.1);
                s->alpha = 0.25 + 0.75 * tw;
                s->scaleX = s->scaleY = 0.7 + 0.5 * tw;
            } else {  // motes and hearts rising slowly
                double speed = (e == 5 ? 22 : 12) + 14 * rnd(i, 10);
                double span = d.height + 80;
                double y = std::fmod(rnd(i, 11) * span + t * speed, span);
                s->y = d.y + d.height + 40 - y;
                s->x = d.x + rnd(i, 12) * d.width + 18 * std::sin(t * 0.8 + i);
                s->alpha = (e == 5 ? 0.55 : 0.65) * std::min(1.0, std::min(y, span - y) / 120.0);
            }
        }
    }
}

}  // namespace movieart
