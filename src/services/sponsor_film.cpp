// The sponsored clip's pictures: a navy night of twinkling stars where a letter flies to a
// crescent moon, a warm café where a cat sleeps beside a steaming cup, a violet evening where
// leaves drift and a fortune card turns over, and the end card with the three apps. Everything
// is drawn here from shapes and text.
#include "services/sponsor_film.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/art_kit.h"
#include "lib/theme.h"

using plat::make;
using plat::Shape;
using plat::Sprite;

namespace {

struct AppLook {
    const char* name;
    const char* tagline;
    uint32_t colour;
};
// The index is the app number used across the film: scene, title, icon and end card tile i all
// show kApps[i].
constexpr AppLook kApps[3] = {
    {"星降る夜のメッセージ", "星に願いをのせて、あの人へ。", 0x4B5BA6},
    {"ねこカフェ日和", "ねこと過ごす、ほっとひと息。", 0xF29A38},
    {"ことのは占い", "今日のあなたに、ひとことの占い。", 0x8A63C9},
};
constexpr const char* kMaker = "ノルヴェイン";
constexpr double kTitleY = 728;  // the apps' names, above the call to action on any window

// Moves each colour channel the fraction t of its way to 255, so 0 keeps the colour and 1 gives
// white. A channel of 75 with t = 0.3 becomes 75 + 180 * 0.3 = 129.
uint32_t lighten(uint32_t c, double t) {
    auto ch = [&](int s) { return uint32_t(std::lround(((c >> s) & 255) + (255 - ((c >> s) & 255)) * t)) << s; };
    return ch(16) | ch(8) | ch(0);
}

// Places ten corners 36 degrees apart, beginning at the top. Even ones lie at r and odd ones at r
// * inner, so a smaller inner gives sharper points. The caller sets the fill.
void starPath(plat::Graphics& g, double cx, double cy, double r, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -artkit::PI / 2 + i * artkit::PI / 5;
        const double rr = i % 2 ? r * inner : r;
        if (i == 0) g.moveTo(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else g.lineTo(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    g.closePath();
}

// The part of the circle (cx, cy, r) outside the circle (ox, oy, r2), as one closed path.
void crescentPath(plat::Graphics& g, double cx, double cy, double r, double ox, double oy, double r2) {
    const double dx = ox - cx, dy = oy - cy, d = std::hypot(dx, dy);
    const double phi = std::atan2(dy, dx);
    // By the law of cosines, alpha and beta are half the angles between the two meeting points,
    // seen from each centre. For the film's moon d is about 38.4, which gives some 59 and 88
    // degrees. The clamp keeps acos valid when the circles do not meet; d itself must not be 0.
    const double alpha = std::acos(std::clamp((d * d + r * r - r2 * r2) / (2 * d * r), -1.0, 1.0));
    const double beta = std::acos(std::clamp((d * d + r2 * r2 - r * r) / (2 * d * r2), -1.0, 1.0));
    const int steps = 48;
    // The lit rim, the long way round from one meeting point to the other.
    for (int i = 0; i <= steps; ++i) {
        // The rim covers what alpha leaves of the full turn: for the moon about 360 - 118 = 242
        // degrees.
        const double a = phi + alpha + (2 * artkit::PI - 2 * alpha) * i / steps;
        if (i == 0) g.moveTo(cx + std::cos(a) * r, cy + std::sin(a) * r);
        else g.lineTo(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    // Back along the hiding circle's edge that lies inside.
    for (int i = 0; i <= steps; ++i) {
        // phi + PI points from the hiding circle back to the lit one's centre, and the arc reaches
        // beta to either side of that.
        const double a = phi + artkit::PI - beta + 2 * beta * i / steps;
        g.lineTo(ox + std::cos(a) * r2, oy + std::sin(a) * r2);
    }
    g.closePath();
}

// Numbers in 0..1 from a fixed seed: the film's scattered stars and leaves fall the same way
// at every showing.
class FixedRandom {
public:
    explicit FixedRandom(uint32_t seed) : seed_(seed) {}
    double operator()() {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on any
        // machine. Each value depends on the one before: an added or removed call changes all the
        // later ones.
        seed_ = seed_ * 1103515245u + 12345u;
        // Sixteen middle bits are used, since the lowest bits of such a generator repeat quickly.
        // Seed 7 gives 27733 / 65535, about 0.423, as its first number.
        return double((seed_ >> 8) & 0xFFFF) / 65535.0;
    }

private:
    uint32_t seed_;
};

std::shared_ptr<Shape> shape() {
    auto s = make<Shape>();
    // Pure decoration must not catch touches meant for the buttons.
    s->mouseEnabled = false;
    return s;
}

void background(Sprite& layer, const plat::Rect& d, uint32_t top, uint32_t bottom) {
    // Drawn in display coordinates, so the colours also fill the margins of a window larger than
    // the stage.
    layer.graphics.beginLinearGradient({0, d.y}, {0, d.y + d.height}, {{0, top}, {1, bottom}});
    layer.graphics.drawRect(d.x, d.y, d.width, d.height);
    layer.graphics.endFill();
}

// The app's icon and name rising in, with its tagline under it.
Sprite* titleBlock(Sprite& layer, int app, double y, uint32_t textColour) {
    auto t = make<Sprite>();
    t->mouseEnabled = false;
    // Only the block itself is moved: pose changes its y and alpha, and the icon and both texts
    // follow.
    t->y = y;
    auto icon = shape();
    drawSisterAppIcon(icon->graphics, app, 96);
    icon->x = 320;
    icon->y = -70;
    t->addChild(icon.get());
    auto name = artkit::label(kApps[app].name, 40, textColour, true, 600);
    // A box 600 wide at x 20 is centred on 320, right under the icon.
    name->x = 20;
    name->y = 0;
    t->addChild(name.get());
    auto tag = artkit::label(kApps[app].tagline, theme::TEXT_BODY, textColour, false, 600);
    tag->x = 20;
    tag->y = 62;
    tag->alpha = 0.9;
    t->addChild(tag.get());
    layer.addChild(t.get());
    return t.get();
}

}  // namespace

void drawSisterAppIcon(plat::Graphics& g, int app, double size) {
    // The origin is the icon's centre, and u scales a design made for 80 units. At size 96 u is
    // 1.2, so the corner value 22 becomes 26.4.
    const double r = size / 2, u = size / 80;
    // The clamp keeps the table index in range for an unknown app number.
    const uint32_t col = kApps[std::clamp(app, 0, 2)].colour;
    // The shadow is the same shape set 3 units lower, drawn first so that the icon covers all but
    // its lower edge.
    g.beginFill(0x000000, 0.12);
    g.drawRoundRect(-r, -r + 3 * u, size, size, 22 * u);
    g.beginLinearGradient({0, -r}, {0, r}, {{0, lighten(col, 0.3)}, {1, col}});
    g.drawRoundRect(-r, -r, size, size, 22 * u);
    g.endFill();
    switch (app) {
        case 0:
            g.beginFill(0xFFF3C2);
            g.drawCircle(14 * u, -14 * u, 13 * u);
            // A second circle in nearly the icon's own colour covers part of the pale one and
            // leaves a crescent.
            g.beginFill(lighten(col, 0.15));
            g.drawCircle(20 * u, -19 * u, 11 * u);
            g.beginFill(0xFFE39A);
            starPath(g, -8 * u, 10 * u, 17 * u, 0.45);
            g.endFill();
            break;
        case 1:
            g.beginFill(theme::PAPER);
            g.moveTo(-22 * u, -2 * u);
            g.lineTo(-20 * u, -26 * u);
            g.lineTo(-6 * u, -14 * u);
            g.lineTo(6 * u, -14 * u);
            g.lineTo(20 * u, -26 * u);
            g.lineTo(22 * u, -2 * u);
            g.closePath();
            g.drawEllipse(-25 * u, -18 * u, 50 * u, 40 * u);
            g.beginFill(theme::INK);
            g.drawCircle(-9 * u, 0, 3 * u);
            g.drawCircle(9 * u, 0, 3 * u);
            g.beginFill(0xF08C9C);
            g.drawCircle(0, 8 * u, 2.6 * u);
            g.endFill();
            break;
        default:
            g.beginFill(0x9ED88B);
            g.moveTo(-20 * u, 22 * u);
            g.curveTo(-26 * u, -12 * u, 8 * u, -26 * u);
            g.curveTo(30 * u, -32 * u, 24 * u, -8 * u);
            g.curveTo(16 * u, 22 * u, -20 * u, 22 * u);
            g.closePath();
            g.endFill();
            g.lineStyle(2.5 * u, 0x4E8A40);
            g.moveTo(-20 * u, 22 * u);
            g.curveTo(0, 0, 18 * u, -16 * u);
            g.lineStyle();
            g.beginFill(0xFFE39A);
            g.drawCircle(-18 * u, -18 * u, 6 * u);
            g.endFill();
            break;
    }
}

SponsorFilm::SponsorFilm(const plat::Rect& display) : d_(display) {
    root = make<Sprite>();
    // The clip takes every touch while it shows.
    root->graphics.beginFill(0x000000);
    root->graphics.drawRect(d_.x, d_.y, d_.width, d_.height);
    root->graphics.endFill();
    for (int i = 0; i < 4; ++i) {
        // The tree under root holds the layers, while layers_ keeps plain pointers for pose. They
        // are added in scene order, so a later scene lies over an earlier one, which the
        // cross-fades depend on.
        auto layer = make<Sprite>();
        layer->name = "scene" + std::to_string(i + 1);
        root->addChild(layer.get());
        layers_[size_t(i)] = layer.get();
    }
    buildStars(*layers_[0]);
    buildCafe(*layers_[1]);
    buildFortune(*layers_[2]);
    buildEndCard(*layers_[3]);
    // Built last, so that the countdown and the buttons lie above all four scenes.
    buildChrome();
}

void SponsorFilm::buildStars(Sprite& layer) {
    background(layer, d_, 0x141A3C, 0x4B5BA6);
    auto glow = shape();
    artkit::glow(glow->graphics, 470, 250, 220, 0xFFF3C2, 0.35);
    layer.addChild(glow.get());
    // Stars scattered by a fixed recipe, so every showing is the same night.
    FixedRandom rnd(7);
    for (int i = 0; i < 42; ++i) {
        auto s = shape();
        // Every fifth star is golden: 9 of the 42.
        s->graphics.beginFill(i % 5 == 0 ? 0xFFE39A : 0xFFFFFF);
        artkit::sparklePath(s->graphics, 3 + rnd() * 7);
        s->graphics.endFill();
        s->x = d_.x + rnd() * d_.width;
        // Keeps the stars in the upper 62 percent of the display, above the hills in most of it.
        s->y = d_.y + rnd() * (d_.height * 0.62);
        layer.addChild(s.get());
        // The random phase, up to about a full turn, stops the stars from twinkling in step.
        stars_.push_back({s.get(), rnd() * 6.28});
    }
    // The crescent moon: the lit circle less the one that hides it.
    auto moon = shape();
    moon->graphics.beginFill(0xFFF3C2);
    crescentPath(moon->graphics, 470, 250, 70, 500, 226, 60);
    moon->graphics.endFill();
    layer.addChild(moon.get());
    // A shooting star.
    auto comet = shape();
    // The head sits on the origin and the tail fades out up and to the left, close to the slope
    // pose moves it along. Setting x and y therefore places the head.
    comet->graphics.beginLinearGradient({-160, -60}, {0, 0}, {{0, 0xFFFFFF, 0}, {1, 0xFFFFFF, 0.9}});
    comet->graphics.moveTo(-160, -62);
    comet->graphics.lineTo(0, -3);
    comet->graphics.lineTo(0, 3);
    comet->graphics.closePath();
    comet->graphics.endFill();
    comet->graphics.beginFill(0xFFFFFF);
    comet->graphics.drawCircle(0, 0, 5);
    comet->graphics.endFill();
    layer.addChild(comet.get());
    comet_ = comet.get();
    // Dark hills and a little town's lit windows.
    auto hills = shape();
    auto& h = hills->graphics;
    h.beginFill(0x10142E);
    h.moveTo(d_.x, 720);
    h.curveTo(160, 640, 330, 700);
    // The hills run to the display's edges and down to its bottom, so no sky shows beneath them in
    // a tall or wide window.
    h.curveTo(500, 760, d_.x + d_.width, 680);
    h.lineTo(d_.x + d_.width, d_.y + d_.height);
    h.lineTo(d_.x, d_.y + d_.height);
    h.closePath();
    h.endFill();
    for (int i = 0; i < 7; ++i) {
        // Seven houses stand 72 apart from x 90 to 522, their heights stepping through 712, 722
        // and 732. Those with an odd index get a second window.
        const double x = 90 + i * 72, y = 712 + (i % 3) * 10;
        h.beginFill(0x232B55);
        h.drawRect(x, y - 40, 44, 60);
        h.beginFill(0xFFD27A, 0.85);
        h.drawRect(x + 8, y - 28, 10, 12);
        if (i % 2) h.drawRect(x + 26, y - 28, 10, 12);
        h.endFill();
    }
    layer.addChild(hills.get());
    // The letter and its trail of sparkles.
    auto tail = shape();
    // Added before the letter so that the sparkles lie behind it. The shape stays empty here,
    // because pose draws it afresh for each frame.
    layer.addChild(tail.get());
    tail_ = tail.get();
    auto letter = make<Sprite>();
    letter->mouseEnabled = false;
    auto& g = letter->graphics;
    g.beginFill(0x000000, 0.2);
    g.drawRoundRect(-40, -24, 80, 56, 8);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-40, -28, 80, 56, 8);
    g.endFill();
    g.lineStyle(2.5, 0xC9CFEA);
    g.moveTo(-38, -24);
    g.lineTo(0, 4);
    g.lineTo(38, -24);
    g.lineStyle();
    g.beginFill(theme::ROSE);
    artkit::heartPath(g, 0, 4, 0.45);
    g.endFill();
    layer.addChild(letter.get());
    letter_ = letter.get();
    titles_[0] = titleBlock(layer, 0, kTitleY, 0xFFFFFF);
}

void SponsorFilm::buildCafe(Sprite& layer) {
    background(layer, d_, 0xFFF5E6, 0xF6CF9E);
    auto room = shape();
    auto& g = room->graphics;
    // The window with morning light.
    g.beginFill(0xFFFFFF, 0.55);
    g.drawRoundRect(120, 120, 400, 300, 30);
    g.beginFill(0xCFE8F5);
    g.drawRoundRect(140, 140, 360, 260, 20);
    g.beginFill(0xFFFFFF, 0.8);
    g.drawRect(316, 140, 8, 260);
    g.drawRect(140, 266, 360, 8);
    g.endFill();
    artkit::glow(g, 220, 200, 140, 0xFFFFFF, 0.5);
    // The counter.
    g.beginFill(0xB9784A);
    g.drawRect(d_.x, 640, d_.width, 40);
    g.beginFill(0x9A5F37);
    // The counter's front starts at 680 and takes the rest of the display's height, however tall
    // the window is.
    g.drawRect(d_.x, 680, d_.width, d_.y + d_.height - 680);
    g.endFill();
    // The cushion.
    g.beginFill(0xE8607A, 0.85);
    g.drawEllipse(150, 590, 260, 70);
    g.endFill();
    // The cat, asleep: body, head, ears, closed eyes.
    const uint32_t fur = 0xF29A38, dark = 0xC9742A;
    g.beginFill(fur);
    g.drawEllipse(170, 520, 210, 100);
    g.drawCircle(205, 535, 52);
    g.moveTo(160, 510);
    g.lineTo(168, 462);
    g.lineTo(198, 488);
    g.closePath();
    g.moveTo(212, 486);
    g.lineTo(246, 464);
    g.lineTo(250, 512);
    g.closePath();
    g.endFill();
    g.beginFill(0xFFE2C4);
    g.drawEllipse(180, 545, 52, 34);
    g.endFill();
    g.beginFill(dark);
    g.drawRect(270, 526, 8, 30);
    g.drawRect(300, 522, 8, 34);
    g.endFill();
    g.lineStyle(3, theme::INK);
    // The closed eyes are two curves whose control points lie 8 units lower, so they sag 4 units
    // in the middle.
    g.moveTo(180, 530);
    g.curveTo(188, 538, 196, 530);
    g.moveTo(212, 530);
    g.curveTo(220, 538, 228, 530);
    g.lineStyle();
    // The cup on its saucer.
    g.beginFill(0xFFFFFF);
    g.drawEllipse(440, 616, 130, 26);
    g.drawRoundRect(460, 540, 90, 84, 26);
    g.endFill();
    g.lineStyle(8, 0xFFFFFF);
    g.drawCircle(556, 578, 18);
    g.lineStyle();
    g.beginFill(0x7A4A2A);
    g.drawEllipse(466, 538, 78, 16);
    g.endFill();
    layer.addChild(room.get());
    auto steam = shape();
    // The steam comes after the room and so passes in front of the window. Its lines are drawn in
    // pose.
    layer.addChild(steam.get());
    steam_ = steam.get();
    for (int i = 0; i < 3; ++i) {
        // The letters grow from 26 to 32 and 38; pose gives them their places.
        auto z = artkit::label("z", 26 + i * 6, 0x9A6B4A, true, 60);
        layer.addChild(z.get());
        zzz_[size_t(i)] = z.get();
    }
    titles_[1] = titleBlock(layer, 1, kTitleY, theme::PAPER);
}

void SponsorFilm::buildFortune(Sprite& layer) {
    background(layer, d_, 0x2A1F4A, 0x8A63C9);
    auto glow = shape();
    artkit::glow(glow->graphics, 320, 400, 280, 0xF7D2FF, 0.4);
    layer.addChild(glow.get());
    FixedRandom rnd(21);
    for (int i = 0; i < 12; ++i) {
        auto leaf = shape();
        auto& g = leaf->graphics;
        // The size runs from 0.6 to 1.3 and the tilt from -1 to 1, so the same outline gives
        // leaves of different size and slant.
        const double s = 0.6 + rnd() * 0.7, tilt = rnd() * 2 - 1;
        g.beginFill(i % 3 ? 0x9ED88B : 0xC5E8A8, 0.9);
        g.moveTo(-18 * s, 10 * s * tilt);
        g.curveTo(-4 * s, -22 * s, 18 * s, -10 * s * tilt);
        g.curveTo(4 * s, 20 * s, -18 * s, 10 * s * tilt);
        g.closePath();
        g.endFill();
        layer.addChild(leaf.get());
        // Values in braces are evaluated from left to right, so the order of the random draws is
        // fixed. Changing it would scatter the leaves differently.
        leaves_.push_back({leaf.get(), d_.x + rnd() * d_.width, 1.5 + rnd() * 2, 20 + rnd() * 30, rnd() * 6.28});
    }
    // The fortune card, turning over.
    auto card = make<Sprite>();
    card->mouseEnabled = false;
    card->x = 320;
    card->y = 420;
    auto back = make<Sprite>();
    auto& b = back->graphics;
    b.beginFill(0x000000, 0.2);
    b.drawRoundRect(-130, -176, 260, 360, 26);
    b.beginFill(0x5B3F99);
    b.drawRoundRect(-130, -180, 260, 360, 26);
    b.lineStyle(4, 0xF7D2FF);
    b.drawRoundRect(-112, -162, 224, 324, 18);
    b.lineStyle();
    b.beginFill(0xF7D2FF);
    starPath(b, 0, 0, 40, 0.42);
    b.endFill();
    // The back must stay the card's first child: pose reaches it as getChildAt(0).
    card->addChild(back.get());
    auto face = make<Sprite>();
    auto& f = face->graphics;
    f.beginFill(0x000000, 0.2);
    f.drawRoundRect(-130, -176, 260, 360, 26);
    f.beginFill(0xFFFDF8);
    f.drawRoundRect(-130, -180, 260, 360, 26);
    f.lineStyle(3, 0xD9C7F2);
    f.drawRoundRect(-114, -164, 228, 328, 18);
    f.lineStyle();
    f.endFill();
    auto small = artkit::label("今日のことのは", theme::TEXT_SMALL, 0x8A63C9, true, 240);
    // The card's origin is its centre, so a text box 240 wide starts at -120. The card can then
    // turn about its middle by scaling alone.
    small->x = -120;
    small->y = -130;
    face->addChild(small.get());
    auto word = artkit::label("ひと休み", 48, 0x5B3F99, true, 240);
    word->x = -120;
    word->y = -50;
    face->addChild(word.get());
    auto note = artkit::label("がんばった日は、\n甘いものをひとつ。", theme::TEXT_SMALL, theme::INK, false, 240);
    note->x = -120;
    note->y = 50;
    face->addChild(note.get());
    card->addChild(face.get());
    layer.addChild(card.get());
    card_ = card.get();
    cardFace_ = face.get();
    titles_[2] = titleBlock(layer, 2, kTitleY, theme::PAPER);
}

void SponsorFilm::buildEndCard(Sprite& layer) {
    background(layer, d_, 0xFFF1F4, 0xF9C9D5);
    auto hearts = shape();
    auto& g = hearts->graphics;
    const double spots[][3] = {{60, 140, 0.9}, {580, 120, 1.1}, {90, 820, 0.7}, {560, 860, 0.8}, {320, 70, 0.5}};
    for (const auto& s : spots) {
        g.beginFill(theme::PAPER, 0.6);
        artkit::heartPath(g, s[0], s[1], s[2] * 1.4);
        g.endFill();
    }
    layer.addChild(hearts.get());
    auto title = artkit::label(std::string(kMaker) + "のアプリ", 40, theme::DEEP_ROSE, true, 600);
    title->x = 20;
    title->y = 190;
    layer.addChild(title.get());
    auto sub = artkit::label("ぜんぶ無料で遊べます", theme::TEXT_BODY, theme::INK, false, 600);
    sub->x = 20;
    sub->y = 250;
    layer.addChild(sub.get());
    for (int i = 0; i < 3; ++i) {
        auto tile = make<Sprite>();
        tile->name = "app" + std::to_string(i + 1);
        tile->x = 320;
        // The tiles stand at 380, 510 and 640; being 112 high, they leave gaps of 18.
        tile->y = 380 + i * 130;
        auto& t = tile->graphics;
        t.beginFill(theme::INK, 0.08);
        t.drawRoundRect(-250, -54, 500, 112, 26);
        t.beginFill(theme::PAPER);
        t.drawRoundRect(-250, -56, 500, 112, 26);
        t.endFill();
        auto icon = shape();
        drawSisterAppIcon(icon->graphics, i, 80);
        // The icon and the two texts are children of the tile, so their positions count from its
        // centre.
        icon->x = -186;
        tile->addChild(icon.get());
        auto name = artkit::label(kApps[i].name, theme::TEXT_LARGE, theme::INK, true, 330, plat::TextAlign::Left, false);
        name->x = -130;
        name->y = -36;
        tile->addChild(name.get());
        auto tag = artkit::label(kApps[i].tagline, theme::TEXT_MIN, theme::MUTED, false, 340, plat::TextAlign::Left, false);
        tag->x = -130;
        tag->y = 8;
        tile->addChild(tag.get());
        layer.addChild(tile.get());
        endApps[size_t(i)] = tile.get();
        // i is copied into the handler, while onCallToAction is read only at the tap. It may
        // therefore be set after the film is built, and a tap without it does nothing.
        tap(tile.get(), [this, i] {
            if (onCallToAction) onCallToAction(i);
        });
    }
    auto cta = make<Sprite>();
    cta->name = "endCta";
    cta->x = 320;
    cta->y = 800;
    auto& c = cta->graphics;
    c.beginFill(theme::DEEP_ROSE, 0.35);
    c.drawRoundRect(-210, -40, 420, 88, 88);
    c.beginLinearGradient({0, -44}, {0, 44}, {{0, 0xEE7F93}, {1, theme::ROSE}});
    c.drawRoundRect(-210, -44, 420, 88, 88);
    c.endFill();
    auto ctaText = artkit::label("アプリをチェック", theme::TEXT_TITLE, theme::PAPER, true, 420);
    ctaText->x = -210;
    ctaText->y = -ctaText->textHeight() / 2 - 2;
    cta->addChild(ctaText.get());
    layer.addChild(cta.get());
    endCta_ = cta.get();
    tap(cta.get(), [this] {
        // The large button stands for no tile of its own and reports app 0.
        if (onCallToAction) onCallToAction(0);
    });
}

void SponsorFilm::buildChrome() {
    // The countdown: a ring that empties, the seconds in it, and what they are for.
    auto ring = shape();
    ring->x = d_.x + 64;
    ring->y = d_.y + 64;
    root->addChild(ring.get());
    ring_ = ring.get();
    // The text serves only to measure the line height for centring; pose writes the real number.
    auto count = artkit::label("20", theme::TEXT_LARGE, theme::PAPER, true, 80);
    count->name = "countdown";
    count->x = ring->x - 40;
    count->y = ring->y - count->textHeight() / 2 - 2;
    root->addChild(count.get());
    countdown = count.get();
    // A dark strip keeps the countdown readable over the light scenes.
    auto strip = shape();
    strip->graphics.beginFill(0x000000, 0.38);
    strip->graphics.drawRoundRect(d_.x + 24, d_.y + 30, 470, 68, 68);
    strip->graphics.endFill();
    root->addChild(strip.get());
    // The strip was added after the ring and the number, so both are added again to come out above
    // it.
    root->addChild(ring_);
    root->addChild(countdown);
    // This text too is a placeholder for measuring, replaced by pose.
    auto stat = artkit::label("あ", theme::TEXT_SMALL, theme::PAPER, true, 380, plat::TextAlign::Left, false);
    stat->x = d_.x + 112;
    stat->y = d_.y + 64 - stat->textHeight() / 2 - 1;
    root->addChild(stat.get());
    status = stat.get();
    // The close button.
    auto close = make<Sprite>();
    close->name = "closeBtn";
    close->x = d_.x + d_.width - 64;
    close->y = d_.y + 64;
    auto& g = close->graphics;
    g.beginFill(0x000000, 0.45);
    g.drawCircle(0, 0, 32);
    g.endFill();
    g.lineStyle(5, theme::PAPER);
    g.moveTo(-11, -11);
    g.lineTo(11, 11);
    g.moveTo(11, -11);
    g.lineTo(-11, 11);
    g.lineStyle();
    root->addChild(close.get());
    closeBtn = close.get();
    tap(close.get(), [this] {
        if (onClose) onClose();
    });
    // The call to action of the scenes.
    auto cta = make<Sprite>();
    cta->name = "ctaBtn";
    cta->x = 320;
    // Placed from the display's lower edge, not the stage's, so it stays near the bottom in a tall
    // window.
    cta->y = d_.y + d_.height - 72;
    auto& c = cta->graphics;
    c.beginFill(theme::PAPER, 0.95);
    c.drawRoundRect(-170, -36, 340, 72, 72);
    c.endFill();
    auto text = artkit::label("くわしく見る ▶", theme::TEXT_BODY, theme::DEEP_ROSE, true, 340);
    text->x = -170;
    text->y = -text->textHeight() / 2 - 1;
    cta->addChild(text.get());
    root->addChild(cta.get());
    ctaBtn = cta.get();
    // The progress line along the bottom edge.
    auto progress = shape();
    root->addChild(progress.get());
    progress_ = progress.get();
}

// Makes a button that acts on release, and only if the press began on the same button. pressed_ is
// shared by all the buttons, so a press on one and a release on another does nothing.
void SponsorFilm::tap(Sprite* button, std::function<void()> fn) {
    button->addEventListener(plat::ev::MOUSE_DOWN, [this, button](plat::Event&) { pressed_ = button; }, this);
    button->addEventListener(
        plat::ev::MOUSE_UP,
        [this, button, fn](plat::Event&) {
            if (pressed_ != button) return;
            // Cleared before fn runs, so the press is already over whatever the handler does.
            pressed_ = nullptr;
            // A button may vanish between press and release, as ctaBtn does when the end card
            // begins; such a tap is dropped.
            if (button->onStageAndVisible()) fn();
        },
        this);
}

// Sets the complete picture for one frame from frame and length alone, with nothing carried over
// from the frame before. Frames can therefore be skipped or repeated. length must be above 0,
// since it is a divisor below.
void SponsorFilm::pose(int frame, int length) {
    // The end card takes the last tenth and the three scenes share the rest. A length of 480 gives
    // endStart 432 and part 144, so the scenes begin at 0, 144, 288 and 432.
    const int endStart = length * 9 / 10;
    const int part = std::max(1, endStart / 3);
    const double fade = 12;  // frames of each cross-fade
    // Which scenes show, and how much.
    for (int i = 0; i < 4; ++i) {
        const double from = i * part, to = i < 3 ? (i + 1) * part : 1e9;
        double a = 0;
        // A later scene starts to show 12 frames early, over the previous one, which stays opaque
        // until its own end. With part 144 the second scene has alpha 0.5 at frame 138 and 1 at
        // 144. The first scene has nothing to fade from and is opaque at once.
        if (frame >= from - (i ? fade : 0) && frame < to) a = i ? std::min(1.0, (frame - from + fade) / fade) : 1;
        // A layer with no alpha is hidden too, which keeps the end card's buttons from reacting
        // during the scenes.
        layers_[size_t(i)]->visible = a > 0;
        layers_[size_t(i)]->alpha = std::clamp(a, 0.0, 1.0);
    }
    // Titles rise into place early in their scene.
    for (int i = 0; i < 3; ++i) {
        const double local = frame - i * part;
        const double t = artkit::easeBack(artkit::span(local, 8, 30));
        // A title begins 80 units below its place, when t is 0, and reaches it when t is 1.
        titles_[size_t(i)]->y = kTitleY + (1 - t) * 80;
        titles_[size_t(i)]->alpha = artkit::span(local, 8, 22);
    }
    // The night: twinkling stars, a shooting star, the letter flying to the moon.
    for (const Twinkle& s : stars_) s.shape->alpha = 0.45 + 0.55 * (0.5 + 0.5 * std::sin(frame * 0.18 + s.phase));
    {
        // The shooting star comes back every 72 frames and is hidden outside its short flight.
        const double c = artkit::span(frame % 72, 10, 34);
        comet_->visible = c > 0 && c < 1;
        comet_->x = artkit::mix(60, 560, c);
        comet_->y = artkit::mix(80, 260, c);
        // The flight is stretched over the first scene's length, so the letter nears the moon at
        // (470, 250) just as that scene ends. The sine adds a bob of 10 units up and down.
        const double t = artkit::easeInOut(artkit::span(frame, 0, part));
        const double lx = artkit::mix(110, 430, t), ly = artkit::mix(640, 300, t) + std::sin(frame * 0.25) * 10;
        letter_->x = lx;
        letter_->y = ly;
        auto& g = tail_->graphics;
        g.clear();
        for (int k = 1; k <= 6; ++k) {
            // Sparkle k trails the letter by k * 0.035 of the path. The lower limit of 0 keeps
            // them from being placed before the start, where they wait together at first.
            const double tk = std::max(0.0, t - k * 0.035);
            g.beginFill(0xFFE39A, 0.8 - k * 0.11);
            // The bob is taken 3 frames earlier for each further sparkle, so the trail follows the
            // wave the letter made. The offsets of 30 and 10 set it behind and below the letter.
            const double px = artkit::mix(110, 430, tk) - 30, py = artkit::mix(640, 300, tk) + std::sin((frame - k * 3) * 0.25) * 10 + 10;
            g.drawCircle(px, py, 7 - k * 0.8);
            g.endFill();
        }
    }
    // The café: steam curling up, the cat's sleepy z's.
    {
        auto& g = steam_->graphics;
        g.clear();
        for (int k = 0; k < 3; ++k) {
            const double x = 480 + k * 24, phase = frame * 0.12 + k * 2;
            g.lineStyle(5, 0xFFFFFF, 0.7);
            g.moveTo(x, 528);
            // Eight pieces of 12 units lead from the cup at 528 up to 432. The 0.7 per piece bends
            // the line, and the frame in phase keeps it moving.
            for (int j = 1; j <= 8; ++j) g.lineTo(x + std::sin(phase + j * 0.7) * 8, 528 - j * 12);
            g.lineStyle();
        }
        for (int k = 0; k < 3; ++k) {
            // The letters run through 48 frames, 16 apart, so they are spread evenly over the
            // cycle. The sine makes alpha 0 at both ends, which hides the jump back to the start.
            const double t = artkit::frac((frame + k * 16) / 48.0);
            zzz_[size_t(k)]->x = 250 + t * 50 + k * 8;
            zzz_[size_t(k)]->y = 460 - t * 90;
            zzz_[size_t(k)]->alpha = std::sin(t * artkit::PI);
        }
    }
    // The fortune: leaves drift down, the card turns over.
    for (const Leaf& l : leaves_) {
        // The path is 80 units longer than the display and starts 40 above it, so a leaf wraps
        // round while out of sight. With speed 2 and phase 1, frame 10 gives 60 + 150 = 210, which
        // is 170 below the display's top.
        const double y = std::fmod(frame * l.speed * 3 + l.phase * 150, d_.height + 80);
        l.shape->y = d_.y - 40 + y;
        l.shape->x = l.x0 + std::sin(frame * 0.05 + l.phase) * l.sway;
    }
    {
        const double local = frame - 2 * part;
        const double flip = artkit::span(local, 18, 40);
        // The cosine's size narrows the card from 1 to 0 at half time and widens it again; at flip
        // 0.75 it is about 0.71.
        const double s = std::fabs(std::cos(flip * artkit::PI));
        // The limit of 0.02 keeps the width from reaching zero.
        card_->scaleX = std::max(0.02, s);
        // Back and face change places at 0.5, when the card is at its narrowest and the change
        // cannot be noticed.
        cardFace_->visible = flip >= 0.5;
        card_->getChildAt(0)->visible = flip < 0.5;
        card_->y = 420 + std::sin(frame * 0.08) * 6;
    }
    // The end card's button breathes.
    {
        const double p = 1 + 0.04 * std::sin(frame * 0.3);
        endCta_->scaleX = endCta_->scaleY = p;
    }
    // The countdown and the progress line.
    const int left = std::max(0, (length - std::min(frame, length) + 23) / 24);
    // The seconds are rounded up at 24 frames each: 480 frames left show 20, 25 show 2 and 24 show
    // 1. Zero is reached only when the clip is over.
    countdown->setText(std::to_string(left));
    countdown->visible = frame < length;
    status->setText(frame < length ? "あと" + std::to_string(left) + "秒でチケットがもらえます" : "チケットGET！ ×で閉じてね");
    {
        auto& g = ring_->graphics;
        g.clear();
        g.beginFill(0x000000, 0.45);
        g.drawCircle(0, 0, 32);
        g.endFill();
        const double share = std::clamp(1.0 - double(frame) / length, 0.0, 1.0);
        if (share > 0) {
            g.lineStyle(5, theme::PAPER);
            // The number of pieces follows the remaining share, 24 at one half, and never drops
            // below 2, so the last sliver is still drawn as a curve.
            const int steps = std::max(2, int(share * 48));
            for (int k = 0; k <= steps; ++k) {
                // The arc begins at the top and covers the remaining share of a full turn. Its
                // start stays fixed while its far end draws back.
                const double a = -artkit::PI / 2 + share * 2 * artkit::PI * k / steps;
                if (k == 0) g.moveTo(std::cos(a) * 27, std::sin(a) * 27);
                else g.lineTo(std::cos(a) * 27, std::sin(a) * 27);
            }
            g.lineStyle();
        } else {
            // Once no time is left, a filled disc with a tick takes the ring's place.
            g.beginFill(theme::ROSE);
            g.drawCircle(0, 0, 27);
            g.endFill();
            g.lineStyle(5, theme::PAPER);
            g.moveTo(-11, 1);
            g.lineTo(-3, 9);
            g.lineTo(12, -8);
            g.lineStyle();
        }
    }
    // Hidden from endStart on, where the end card offers its own button.
    ctaBtn->visible = frame < endStart;
    {
        auto& g = progress_->graphics;
        g.clear();
        g.beginFill(0xFFFFFF, 0.25);
        g.drawRect(d_.x, d_.y + d_.height - 8, d_.width, 8);
        g.beginFill(theme::ROSE);
        // The clamp keeps the line within the display when frames go on past the clip's length.
        g.drawRect(d_.x, d_.y + d_.height - 8, d_.width * std::clamp(double(frame) / length, 0.0, 1.0), 8);
        g.endFill();
    }
}
