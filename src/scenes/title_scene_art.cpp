// The look of the title: a soft rose sky with a warm glow and drifting clouds, the six men
// together in the key visual above the logo, rose hills far below, hearts rising and petals
// falling, two little message balloons bobbing beside them, the logo "Tovelia" with its heart
// and its Japanese subtitle, and "タップしてはじめる" breathing in a pill.
// Leaving: the hint flashes, the hearts and petals are swept upwards, the logo lifts and fades,
// the sky dissolves into blush and a rose heart settles in the middle, where the loading cover's
// heart will beat.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "lib/bitmap_data_master.h"
#include "scenes/title_scene.h"

namespace {

using artkit::easeBack;
using artkit::easeIn;
using artkit::easeInOut;
using artkit::easeOut;
using artkit::frac;
using artkit::mix;
using artkit::span;
using artkit::centre;
using artkit::named;

using plat::Clip;
using plat::Shape;
using plat::Sprite;
using plat::TextField;
using plat::make;

constexpr int IDLE_SPAN = TitleScene::IDLE_LAST_FRAME - 1;  // frames of one waiting cycle

void drawHeart(plat::Graphics& g, double scale, double cx = 0, double cy = 0) { artkit::heartPath(g, cx, cy, scale, 72); }

// A cherry-blossom-like petal around (0, 0), notched at its tip.
void drawPetal(plat::Graphics& g, double r) {
    g.moveTo(0, r);
    g.cubicTo(-r * 0.9, r * 0.4, -r * 0.7, -r * 0.8, -r * 0.18, -r);
    g.lineTo(0, -r * 0.72);
    g.lineTo(r * 0.18, -r);
    g.cubicTo(r * 0.7, -r * 0.8, r * 0.9, r * 0.4, 0, r);
    g.closePath();
}

std::shared_ptr<TextField> text(const std::string& s, double size, uint32_t color, bool bold, double boxW,
                                double letterSpacing = 0) {
    return artkit::label(s, size, color, bold, boxW, plat::TextAlign::Center, false, letterSpacing);
}

constexpr uint32_t SKY_TOP = 0xEC8AA4;
constexpr uint32_t SKY_MID = 0xF6B9C9;
constexpr uint32_t SKY_LOW = 0xFBE4E9;
constexpr uint32_t SKY_FLOOR = 0xFFF6F2;
constexpr uint32_t HILL_FAR = 0xF4C2CF;
constexpr uint32_t HILL_NEAR = 0xF0A9BC;
constexpr uint32_t PETAL = 0xFFE3EA;

constexpr int FLOATERS = 20;
constexpr int CLOUDS = 4;
constexpr double LOGO_X = 320, LOGO_Y = 628;
constexpr double KEY_VISUAL_Y = 30;      // the top of the six men's picture
constexpr double HINT_Y = 836;
constexpr uint32_t KEY_VISUAL_FADE = 0xFADCE2;  // the glow's colour below the six men
constexpr double HEART_Y = 444;  // where the loading cover's heart sits

// One drifting heart or petal: where it starts, how it moves over one waiting cycle.
struct Floater {
    bool petal;
    double x, phase, sway, swayTurns, size;
    int turns;  // passes over the sky per waiting cycle (whole numbers keep the loop seamless)
    uint32_t color;
    double alpha;
};

const Floater kFloaters[FLOATERS] = {
    {false, 70, 0.05, 22, 2, 0.9, 2, theme::ROSE, 0.55},       {true, 130, 0.62, 40, 3, 13, 2, PETAL, 0.9},
    {false, 560, 0.33, 18, 2, 1.3, 1, 0xFFFFFF, 0.8},          {true, 470, 0.12, 36, 2, 11, 3, PETAL, 0.85},
    {false, 250, 0.78, 26, 3, 0.7, 3, theme::HAPPY_TONE, 0.8}, {true, 600, 0.47, 30, 1, 15, 2, 0xFFF1F4, 0.9},
    {false, 400, 0.55, 20, 2, 1.0, 2, theme::ROSE, 0.5},       {true, 40, 0.88, 28, 2, 10, 3, PETAL, 0.8},
    {false, 150, 0.21, 24, 1, 1.5, 1, 0xFFFFFF, 0.7},          {true, 330, 0.03, 44, 3, 12, 2, 0xFFF1F4, 0.85},
    {false, 500, 0.70, 16, 3, 0.8, 3, theme::HAPPY_TONE, 0.9}, {true, 210, 0.40, 34, 2, 14, 1, PETAL, 0.9},
    {false, 610, 0.92, 22, 2, 0.6, 2, theme::ROSE, 0.6},       {true, 560, 0.27, 38, 2, 9, 3, PETAL, 0.75},
    {false, 30, 0.58, 18, 1, 1.1, 2, 0xFFFFFF, 0.75},          {true, 90, 0.15, 30, 3, 12, 2, 0xFFF1F4, 0.8},
    {false, 360, 0.85, 28, 2, 0.9, 1, theme::HAPPY_TONE, 0.7}, {true, 420, 0.66, 32, 1, 11, 2, PETAL, 0.85},
    {false, 290, 0.44, 14, 3, 0.65, 3, 0xFFFFFF, 0.85},        {true, 520, 0.95, 26, 2, 13, 2, PETAL, 0.9},
};

struct Parts {
    double top = 0, height = 960;
    int lastIdle = 1;  // the waiting frame the leaving animation took over from
    Shape* sunGlow = nullptr;
    Sprite* clouds[CLOUDS] = {};
    double cloudX[CLOUDS] = {};
    Shape* floaters[FLOATERS] = {};
    Sprite* logo = nullptr;
    Shape* logoHalo = nullptr;
    Shape* logoHeart = nullptr;
    Shape* sparkles[3] = {};
    Sprite* balloonL = nullptr;
    Sprite* balloonR = nullptr;
    Sprite* tapHint = nullptr;
    TextField* credit = nullptr;
    Shape* wash = nullptr;
    Shape* endGlow = nullptr;
    Shape* endHeart = nullptr;
};

// A soft cloud: one outline (a flat base under four round bumps), so that it fills evenly.
std::shared_ptr<Sprite> cloud(double w) {
    auto c = make<Sprite>();
    auto& g = c->graphics;
    struct Bump {
        double x, y, h;
    };
    const Bump bumps[] = {{0.3, -0.07, 0.09}, {0.02, -0.13, 0.15}, {-0.26, -0.07, 0.12}, {-0.5, 0, 0.07}};
    g.beginLinearGradient({0, -w * 0.3}, {0, 0}, {{0, 0xFFFFFF, 0.7}, {1, 0xFFFFFF, 0.38}});
    g.moveTo(-w / 2, 0);
    g.cubicTo(-w / 2, w * 0.04, w / 2, w * 0.04, w / 2, 0);
    double ax = 0.5, ay = 0;
    for (const Bump& b : bumps) {
        g.cubicTo(w * ax, w * (ay - b.h * 1.33), w * b.x, w * (b.y - b.h * 1.33), w * b.x, w * b.y);
        ax = b.x;
        ay = b.y;
    }
    g.closePath();
    g.endFill();
    c->mouseEnabled = false;
    return c;
}

std::shared_ptr<Sprite> miniBalloon(bool hers) {
    auto b = make<Sprite>();
    auto& g = b->graphics;
    const double w = 96, h = 64;
    g.beginFill(theme::DEEP_ROSE, 0.18);
    g.drawRoundRect(-w / 2 + 3, -h / 2 + 6, w, h, 24);
    g.endFill();
    if (hers) {
        g.beginLinearGradient({0, -h / 2}, {0, h / 2}, {{0, 0xF27C93}, {1, theme::ROSE}});
    } else {
        g.lineStyle(2, theme::LINE);
        g.beginFill(theme::PAPER);
    }
    g.drawRoundRect(-w / 2, -h / 2, w, h, 24);
    g.endFill();
    g.lineStyle();
    // the tail
    if (hers) g.beginFill(theme::ROSE);
    else g.beginFill(theme::PAPER);
    double tx = hers ? w / 2 - 22 : -w / 2 + 22;
    double dir = hers ? 1 : -1;
    g.moveTo(tx - 10 * dir, h / 2 - 2);
    g.lineTo(tx + 16 * dir, h / 2 + 14);
    g.lineTo(tx + 8 * dir, h / 2 - 2);
    g.closePath();
    g.endFill();
    if (hers) {
        g.beginFill(0xFFFFFF);
        drawHeart(g, 1.1);
        g.endFill();
    } else {
        g.beginFill(theme::HAPPY_TONE);
        for (int i = -1; i <= 1; ++i) g.drawCircle(i * 22, 0, 7);
        g.endFill();
    }
    b->mouseEnabled = false;
    return b;
}

void build(Clip& op, Parts& p, double left, double top, double w, double h, const plat::Picture& kv) {
    p.top = top;
    p.height = h;

    // The sky and its glow.
    auto sky = make<Shape>();
    sky->graphics.beginLinearGradient({0, top}, {0, top + h},
                                      {{0, SKY_TOP}, {0.38, SKY_MID}, {0.72, SKY_LOW}, {1, SKY_FLOOR}});
    sky->graphics.drawRect(left, top, w, h);
    sky->graphics.endFill();
    named(op, sky, "sky");
    auto sun = make<Shape>();
    artkit::glow(sun->graphics, LOGO_X, 400, 430, 0xFFF4EE, 0.85);
    sun->mouseEnabled = false;
    p.sunGlow = named(op, sun, "sunGlow");

    const double cw[CLOUDS] = {260, 200, 320, 180};
    const double cy[CLOUDS] = {150, 250, 560, 640};
    const double cx[CLOUDS] = {110, 540, 500, 90};
    for (int i = 0; i < CLOUDS; ++i) {
        auto c = cloud(cw[i]);
        c->y = cy[i];
        p.cloudX[i] = cx[i];
        c->alpha = i >= 2 ? 0.7 : 1;
        p.clouds[i] = named(op, c, "cloud" + std::to_string(i + 1));
    }

    // The six of them, above the logo (the title stands without them while the picture is missing).
    {
        if (kv && kv->width() > 0) {
            auto bm = make<plat::Bitmap>(kv);
            bm->x = 320 - kv->width() / 2;
            bm->y = KEY_VISUAL_Y;
            bm->mouseEnabled = false;
            named(op, bm, "keyVisual");
            // Their picture melts into the glow behind the logo instead of ending on an edge.
            const double bottom = KEY_VISUAL_Y + kv->height();
            auto fade = make<Shape>();
            fade->graphics.beginLinearGradient({0, bottom - 190}, {0, bottom},
                                               {{0, KEY_VISUAL_FADE, 0}, {0.7, KEY_VISUAL_FADE, 0.85}, {1, KEY_VISUAL_FADE, 1}});
            fade->graphics.drawRect(left, bottom - 190, w, 192);
            fade->graphics.endFill();
            fade->mouseEnabled = false;
            named(op, fade, "keyVisualFade");
        }
    }

    // Rose hills far below.
    auto hills = make<Shape>();
    auto& hg = hills->graphics;
    const double bottom = top + h;
    hg.beginFill(HILL_FAR, 0.8);
    hg.moveTo(left, 830);
    hg.cubicTo(120, 770, 260, 800, 360, 820);
    hg.cubicTo(460, 840, 560, 770, left + w, 800);
    hg.lineTo(left + w, bottom);
    hg.lineTo(left, bottom);
    hg.closePath();
    hg.endFill();
    hg.beginLinearGradient({0, 850}, {0, bottom}, {{0, HILL_NEAR, 0.75}, {1, theme::HAPPY_TONE, 0.9}});
    hg.moveTo(left, 880);
    hg.cubicTo(160, 840, 300, 900, 420, 880);
    hg.cubicTo(520, 864, 600, 846, left + w, 870);
    hg.lineTo(left + w, bottom);
    hg.lineTo(left, bottom);
    hg.closePath();
    hg.endFill();
    hills->mouseEnabled = false;
    named(op, hills, "hills");

    // Hearts and petals.
    for (int i = 0; i < FLOATERS; ++i) {
        const Floater& fl = kFloaters[i];
        auto s = make<Shape>();
        if (fl.petal) {
            s->graphics.lineStyle(1.5, theme::HAPPY_TONE, 0.7);
            s->graphics.beginLinearGradient({0, -fl.size}, {0, fl.size}, {{0, 0xFFFFFF}, {1, fl.color}});
            drawPetal(s->graphics, fl.size * 1.35);
        } else {
            s->graphics.beginFill(fl.color, 1);
            drawHeart(s->graphics, fl.size);
        }
        s->graphics.endFill();
        s->mouseEnabled = false;
        p.floaters[i] = named(op, s, (fl.petal ? "petal" : "floatHeart") + std::to_string(i + 1));
    }

    // The two little balloons beside the logo.
    auto bl = miniBalloon(false);
    p.balloonL = named(op, bl, "balloonHis");
    auto br = miniBalloon(true);
    p.balloonR = named(op, br, "balloonHers");

    // The logo.
    auto logo = make<Sprite>();
    logo->x = LOGO_X;
    logo->y = LOGO_Y;
    auto halo = make<Shape>();
    artkit::glow(halo->graphics, 0, 0, 300, 0xFFFFFF, 0.7);
    halo->scaleY = 0.62;
    p.logoHalo = named(*logo, halo, "logoHalo");
    auto shadow = text("Tovelia", 116, theme::DEEP_ROSE, true, 600, 3);
    centre(*shadow, 0, 4);
    shadow->alpha = 0.38;
    named(*logo, shadow, "logoShadow");
    auto soft = text("Tovelia", 116, theme::ROSE, true, 600, 3);
    centre(*soft, 0, 1.5);
    soft->alpha = 0.9;
    named(*logo, soft, "logoEdge");
    auto word = text("Tovelia", 116, 0xFFFFFF, true, 600, 3);
    centre(*word, 0, -1);
    named(*logo, word, "logoText");
    // A heart floating over the end of the word.
    const double wordRight = word->textWidth() / 2;
    auto lh = make<Shape>();
    lh->graphics.lineStyle(3, 0xFFFFFF);
    lh->graphics.beginLinearGradient({-16, -16}, {16, 16}, {{0, theme::HAPPY_TONE}, {1, theme::DEEP_ROSE}});
    drawHeart(lh->graphics, 1.35);
    lh->graphics.endFill();
    lh->x = wordRight - 4;
    lh->y = -word->textHeight() / 2 + 16;
    p.logoHeart = named(*logo, lh, "logoHeart");
    const double spXY[3][2] = {{-wordRight - 18, -44}, {wordRight + 44, -70}, {-wordRight + 40, 60}};
    for (int i = 0; i < 3; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(0xFFFFFF);
        artkit::sparklePath(s->graphics, 12 - i * 2);
        s->graphics.endFill();
        s->x = spXY[i][0];
        s->y = spXY[i][1];
        p.sparkles[i] = named(*logo, s, "logoSparkle" + std::to_string(i + 1));
    }
    // The flourish and the subtitle.
    auto fl = make<Shape>();
    auto& fg = fl->graphics;
    fg.lineStyle(2.5, theme::DEEP_ROSE, 0.65);
    fg.moveTo(-200, 92);
    fg.cubicTo(-140, 80, -80, 104, -26, 92);
    fg.moveTo(200, 92);
    fg.cubicTo(140, 80, 80, 104, 26, 92);
    fg.lineStyle();
    fg.beginFill(theme::DEEP_ROSE, 0.8);
    drawHeart(fg, 0.75, 0, 92);
    fg.drawCircle(-206, 92, 3.5);
    fg.drawCircle(206, 92, 3.5);
    fg.endFill();
    named(*logo, fl, "flourish");
    auto sub = text("きみと紡ぐ、恋のメッセージ", 30, theme::DEEP_ROSE, true, 600, 2);
    centre(*sub, 0, 140);
    named(*logo, sub, "subtitle");
    p.logo = named(op, logo, "logo");

    // "タップしてはじめる" in its pill.
    auto hint = make<Sprite>();
    hint->x = 320;
    hint->y = HINT_Y;
    auto& tg = hint->graphics;
    tg.beginFill(theme::DEEP_ROSE, 0.12);
    tg.drawRoundRect(-200, -34, 400, 76, 38);
    tg.endFill();
    tg.lineStyle(2, 0xFFFFFF);
    tg.beginFill(0xFFFFFF, 0.78);
    tg.drawRoundRect(-200, -38, 400, 76, 38);
    tg.endFill();
    tg.lineStyle();
    tg.beginFill(theme::ROSE);
    drawHeart(tg, 0.6, -168, 0);
    drawHeart(tg, 0.6, 168, 0);
    tg.endFill();
    auto ht = text("タップしてはじめる", 30, theme::DEEP_ROSE, true, 320, 2);
    centre(*ht, 0, 0);
    named(*hint, ht, "tapText");
    p.tapHint = named(op, hint, "tapHint");

    auto credit = text("© 2026 ノルヴェイン", 20, 0xFFFFFF, false, 400);
    centre(*credit, 320, 926);
    p.credit = named(op, credit, "credit");

    // The leaving: blush over everything, and the heart the loading cover takes over.
    auto wash = make<Shape>();
    wash->graphics.beginFill(theme::BLUSH);
    wash->graphics.drawRect(left, top, w, h);
    wash->graphics.endFill();
    wash->graphics.beginLinearGradient({0, top}, {0, top + h},
                                       {{0, theme::HAPPY_TONE, 0}, {0.55, theme::HAPPY_TONE, 0}, {1, theme::HAPPY_TONE, 0.5}});
    wash->graphics.drawRect(left, top, w, h);
    wash->graphics.endFill();
    p.wash = named(op, wash, "wash");
    auto eg = make<Shape>();
    artkit::glow(eg->graphics, 0, 0, 230, theme::HAPPY_TONE, 0.55);
    eg->x = 320;
    eg->y = HEART_Y;
    p.endGlow = named(op, eg, "endGlow");
    auto eh = make<Shape>();
    eh->graphics.lineStyle(3, theme::DEEP_ROSE, 0.6);
    eh->graphics.beginFill(theme::ROSE);
    drawHeart(eh->graphics, 3.0);
    eh->graphics.endFill();
    eh->x = 320;
    eh->y = HEART_Y;
    p.endHeart = named(op, eh, "endHeart");

}

void pose(Parts& p, int frame) {
    const bool leaving = frame >= TitleScene::LEAVE_FRAME;
    if (!leaving) p.lastIdle = frame;
    // The time of the waiting cycle (it keeps running while leaving), and the leaving time.
    const double idle = leaving ? p.lastIdle - 1 + (frame - TitleScene::LEAVE_FRAME) : frame - 1 - (frame - 1) % 2;
    // (While it waits, for as long as the player likes, the drifting sky moves on every second
    // frame: the same calm motion, and the window redraws half as often; the leaving animation
    // keeps every frame.)
    const double t = idle / IDLE_SPAN;  // 0..1 over one cycle
    const double lf = leaving ? frame - TitleScene::LEAVE_FRAME : -1;  // 0..80

    // The sky's glow and the logo's halo hold still: they cover most of the screen, and a player
    // looks at this screen for as long as she likes.
    p.sunGlow->alpha = 0.85;

    for (int i = 0; i < CLOUDS; ++i) {
        // Clouds cross the sky once or twice per cycle, wrapping around.
        double span = 640 + 360;
        double x = frac(p.cloudX[i] / span + t * (i % 2 ? -1 : 1) * (i < 2 ? 1 : 2)) * span - 180;
        p.clouds[i]->x = x;
    }

    // Hearts rise, petals fall; both sway. Leaving sweeps them all upwards.
    const double sweep = leaving ? easeIn(span(lf, 0, 60)) * (p.height + 300) : 0;
    const double fadeOut = leaving ? 1 - span(lf, 30, 60) : 1;
    for (int i = 0; i < FLOATERS; ++i) {
        const Floater& fl = kFloaters[i];
        Shape* s = p.floaters[i];
        double u = frac(fl.phase + t * fl.turns);
        double travel = p.height + 120;
        double y = fl.petal ? p.top - 60 + u * travel : p.top + p.height + 60 - u * travel;
        s->x = fl.x + fl.sway * std::sin(2 * artkit::PI * (t * fl.swayTurns * 2 + fl.phase));
        s->y = y - sweep * (0.7 + 0.3 * (i % 3));
        double edge = std::min(1.0, std::min(u, 1 - u) * 8);
        s->alpha = fl.alpha * edge * fadeOut;
        if (fl.petal) {
            double flip = std::cos(2 * artkit::PI * (t * fl.turns * 6 + fl.phase));
            s->scaleX = 0.25 + 0.75 * std::abs(flip);
            s->scaleY = 0.85 + 0.15 * std::sin(2 * artkit::PI * (t * 9 + fl.phase));
        } else {
            double b = 1 + 0.08 * std::sin(2 * artkit::PI * (t * 15 + fl.phase));
            s->scaleX = s->scaleY = b;
        }
    }

    // The logo's heart beats; sparkles twinkle.
    const double lift = leaving ? easeInOut(span(lf, 14, 54)) : 0;
    const double pop = leaving ? std::sin(artkit::PI * span(lf, 0, 14)) * 0.05 : 0;
    p.logo->y = LOGO_Y - 60 * lift;
    p.logo->scaleX = p.logo->scaleY = 1 + pop + 0.06 * lift;
    p.logo->alpha = 1 - lift;
    const double beatPhase = frac(t * 20);  // a beat every 27 frames
    const double beat = beatPhase < 0.25 ? std::sin(beatPhase / 0.25 * artkit::PI) : 0;
    p.logoHeart->scaleX = p.logoHeart->scaleY = 1 + 0.18 * beat;
    for (int i = 0; i < 3; ++i) {
        double tw = 0.5 + 0.5 * std::sin(2 * artkit::PI * (t * (10 + i * 5)) + i * 2.0);
        p.sparkles[i]->alpha = 0.2 + 0.8 * tw;
        p.sparkles[i]->scaleX = p.sparkles[i]->scaleY = 0.5 + 0.6 * tw;
    }
    p.logoHalo->alpha = 0.8;

    // The balloons bob beside the logo.
    const double away = leaving ? easeIn(span(lf, 4, 40)) : 0;
    p.balloonL->x = 66 - 120 * away;
    p.balloonL->y = 470 + 8 * std::sin(2 * artkit::PI * t * 6);
    p.balloonR->x = 578 + 120 * away;
    p.balloonR->y = 498 + 8 * std::sin(2 * artkit::PI * (t * 6 + 0.35));
    p.balloonL->alpha = p.balloonR->alpha = 1 - away;

    // "タップしてはじめる" breathes in its brightness (growing and shrinking too, its letters
    // would be drawn anew in every frame for as long as the title waits); on the tap it flashes
    // and goes.
    if (!leaving) {
        double br = 0.5 + 0.5 * std::sin(2 * artkit::PI * t * 15);  // one breath every 36 frames
        p.tapHint->alpha = 0.55 + 0.45 * br;
        p.tapHint->scaleX = p.tapHint->scaleY = 1;
        p.tapHint->visible = true;
    } else {
        bool on = int(lf) / 3 % 2 == 0;
        double gone = span(lf, 14, 24);
        p.tapHint->alpha = (lf < 14 ? (on ? 1.0 : 0.35) : 1.0) * (1 - gone);
        p.tapHint->scaleX = p.tapHint->scaleY = 1.06 + 0.1 * gone;
        p.tapHint->visible = gone < 1;
    }
    p.credit->alpha = leaving ? 0.9 * (1 - span(lf, 0, 20)) : 0.9;

    // The sky dissolves into blush; the heart settles where the loading cover's heart beats.
    const double wash = leaving ? easeInOut(span(lf, 30, 66)) : 0;
    p.wash->visible = wash > 0;
    p.wash->alpha = wash;
    const double hIn = leaving ? span(lf, 40, 62) : 0;
    p.endHeart->visible = p.endGlow->visible = hIn > 0;
    p.endHeart->alpha = std::min(1.0, hIn * 1.5);
    double hs = easeBack(hIn);
    if (lf >= 62) hs = 1 + 0.08 * std::sin(artkit::PI * span(lf, 62, 72));  // one soft beat before the hold
    p.endHeart->scaleX = p.endHeart->scaleY = hs;
    p.endGlow->alpha = easeOut(hIn);
    p.endGlow->scaleX = p.endGlow->scaleY = 0.6 + 0.4 * easeOut(hIn);
}

}  // namespace

std::shared_ptr<plat::Clip> TitleScene::buildArt(double displayWidth, double displayHeight, const plat::Picture& keyVisual) {
    const double w = std::max(640.0, displayWidth), h = std::max(960.0, displayHeight);
    const double left = (640 - w) / 2, top = (960 - h) / 2;

    auto op = make<Clip>(LEFT_FRAME);
    op->name = "_op";
    auto parts = std::make_shared<Parts>();
    build(*op, *parts, left, top, w, h, keyVisual);
    // The waiting frames loop; the leaving animation holds on its last frame.
    op->addFrameScript(IDLE_LAST_FRAME, [c = op.get()] { c->gotoAndPlay(1); });
    op->addFrameScript(LEFT_FRAME, [c = op.get()] { c->stop(); });
    op->setPoser([parts](Clip&, int frame) { pose(*parts, frame); });
    return op;
}
