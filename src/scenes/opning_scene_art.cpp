// The look of the opening: the heroine's room at night under a garland of warm lights, the moon
// in the window, her phone on the desk. The phone trembles and lights up, a notice slides in,
// the talk opens and his messages arrive with a soft glow; a heart blooms over the screen with
// little hearts around it, the tagline and the start button appear and the scene holds. After
// the tap the button gives way, the heart gathers itself and beats once, big, and the room
// dissolves into a warm blush. The messages come from 湊, with his face on the notice and beside
// his balloons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "lib/bitmap_data_master.h"
#include "scenes/opning_scene.h"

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

// ---- drawing helpers ----

// A heart around (0, 0), about 32 times `scale` units wide.
void drawHeart(plat::Graphics& g, double scale, double cx = 0, double cy = 0) { artkit::heartPath(g, cx, cy, scale, 72); }

std::shared_ptr<TextField> text(const std::string& s, double size, uint32_t color, bool bold, double boxW,
                                plat::TextAlign align = plat::TextAlign::Center) {
    return artkit::label(s, size, color, bold, boxW, align);
}

// Colours of the night room (the theme's ink and rose, deepened).
constexpr uint32_t NIGHT_TOP = 0x1B1626;
constexpr uint32_t NIGHT_MID = 0x2A2034;
constexpr uint32_t NIGHT_LOW = 0x3A2838;
constexpr uint32_t WOOD = 0x3E2B3A;
constexpr uint32_t WOOD_DARK = 0x271C27;
constexpr uint32_t PHONE_BODY = 0x221A25;
constexpr uint32_t PHONE_EDGE = 0x4D3B50;
constexpr uint32_t WARM_BULB = 0xFFD9A8;
constexpr uint32_t MOON = 0xFFF3E2;

constexpr double PHONE_X = 320, PHONE_Y = 430;  // centre of the phone
constexpr double HEART_X = PHONE_X, HEART_Y = PHONE_Y + 128;  // the heart blooms below his messages
constexpr double SCREEN_W = 232, SCREEN_H = 480;
constexpr double LOADING_HEART_Y = 444;      // the loading cover's heart: its place and size
constexpr double LOADING_HEART_SCALE = 3.0 / 5.2;  // relative to the bloomed heart
constexpr int BULBS = 13;
constexpr int PETALS = 10;

struct Parts {
    plat::Picture senderFace;  // his face for the notice and the balloons (null: a drawn stand-in)
    Shape* fade = nullptr;
    Shape* warmLight = nullptr;
    Shape* bulbGlow[BULBS] = {};
    Shape* stars[6] = {};
    Shape* moonHalo = nullptr;
    Shape* steam[2] = {};
    Sprite* phone = nullptr;
    Shape* phoneGlow = nullptr;
    Shape* screenOff = nullptr;
    Sprite* lockScreen = nullptr;
    Sprite* notice = nullptr;
    Sprite* chatScreen = nullptr;
    Sprite* typing = nullptr;
    Shape* typingDots[3] = {};
    Sprite* balloon1 = nullptr;
    Sprite* balloon2 = nullptr;
    Shape* balloonGlow = nullptr;
    Sprite* heart = nullptr;
    Shape* heartGlow = nullptr;
    Shape* ring = nullptr;
    Shape* petals[PETALS] = {};
    Shape* sparkles[4] = {};
    TextField* tagline = nullptr;
    Sprite* startBtn = nullptr;
    Shape* btnGlow = nullptr;
    Sprite* button = nullptr;
    Shape* wash = nullptr;
};

// Directions of the little hearts around the big one.
double petalAngle(int i) { return -artkit::PI / 2 + 2 * artkit::PI * i / PETALS + (i % 2 ? 0.18 : -0.1); }
double petalReach(int i) { return 150 + (i % 3) * 26; }

void buildRoom(Clip& op, Parts& p, double left, double top, double w, double h) {
    // The night room.
    auto room = make<Shape>();
    room->graphics.beginLinearGradient({0, top}, {0, top + h}, {{0, NIGHT_TOP}, {0.55, NIGHT_MID}, {1, NIGHT_LOW}});
    room->graphics.drawRect(left, top, w, h);
    room->graphics.endFill();
    named(op, room, "room");

    // The window with the moon and the stars.
    auto win = make<Sprite>();
    win->x = 458;
    win->y = 150;
    auto& wg = win->graphics;
    wg.beginFill(PHONE_EDGE);
    wg.drawRoundRect(-10, -10, 164, 214, 14);
    wg.endFill();
    wg.beginLinearGradient({0, 0}, {0, 194}, {{0, 0x1D2550}, {0.7, 0x3B3466}, {1, 0x6B4470}});
    wg.drawRoundRect(0, 0, 144, 194, 8);
    wg.endFill();
    named(op, win, "window");
    auto halo = make<Shape>();
    artkit::glow(halo->graphics, 96, 56, 70, MOON, 0.45);
    p.moonHalo = named(*win, halo, "moonHalo");
    auto moon = make<Shape>();
    moon->graphics.beginRadialGradient({90, 50}, 30, {{0, 0xFFFFFF}, {1, MOON}});
    moon->graphics.drawCircle(96, 56, 24);
    moon->graphics.endFill();
    named(*win, moon, "moon");
    const double starXY[6][2] = {{24, 30}, {50, 96}, {128, 120}, {30, 150}, {110, 164}, {70, 20}};
    for (int i = 0; i < 6; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(0xFFFFFF);
        artkit::sparklePath(s->graphics, 5 + (i % 2) * 2);
        s->graphics.endFill();
        s->x = starXY[i][0];
        s->y = starXY[i][1];
        p.stars[i] = named(*win, s, "star" + std::to_string(i + 1));
    }
    auto bars = make<Shape>();
    bars->graphics.beginFill(PHONE_EDGE);
    bars->graphics.drawRect(69, 0, 6, 194);
    bars->graphics.drawRect(0, 94, 144, 6);
    bars->graphics.endFill();
    named(*win, bars, "windowBars");
    // Curtains, soft rose folds at both sides.
    auto curtains = make<Shape>();
    auto& cg = curtains->graphics;
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? -22 : 166, dir = side == 0 ? 1 : -1;
        cg.beginLinearGradient({x0, 0}, {x0 + dir * 46, 0}, {{0, 0x7A3C57}, {1, 0x5A2E45}});
        cg.moveTo(x0, -24);
        cg.lineTo(x0 + dir * 40, -24);
        cg.cubicTo(x0 + dir * 20, 60, x0 + dir * 56, 150, x0 + dir * 30, 240);
        cg.lineTo(x0, 240);
        cg.closePath();
        cg.endFill();
    }
    cg.beginFill(0x5A2E45);
    cg.drawRoundRect(-34, -34, 212, 14, 7);
    cg.endFill();
    named(*win, curtains, "curtains");

    // A garland of warm lights across the top.
    auto wire = make<Shape>();
    wire->graphics.lineStyle(2, 0x000000, 0.5);
    wire->graphics.moveTo(-20, 44);
    wire->graphics.cubicTo(180, 150, 460, 150, 660, 44);
    named(op, wire, "garlandWire");
    for (int i = 0; i < BULBS; ++i) {
        double t = (i + 0.5) / BULBS;
        // The same curve as the wire.
        double u = 1 - t;
        double bx = u * u * u * -20 + 3 * u * u * t * 180 + 3 * u * t * t * 460 + t * t * t * 660;
        double by = u * u * u * 44 + 3 * u * u * t * 150 + 3 * u * t * t * 150 + t * t * t * 44;
        uint32_t c = i % 3 == 0 ? WARM_BULB : i % 3 == 1 ? theme::HAPPY_TONE : 0xFFF1D6;
        auto gl = make<Shape>();
        artkit::glow(gl->graphics, 0, 0, 30, c, 0.55);
        gl->x = bx;
        gl->y = by + 8;
        p.bulbGlow[i] = named(op, gl, "bulbGlow" + std::to_string(i + 1));
        auto b = make<Shape>();
        b->graphics.beginFill(c);
        b->graphics.drawEllipse(-5, 0, 10, 15);
        b->graphics.endFill();
        b->graphics.beginFill(0x000000, 0.5);
        b->graphics.drawRect(-3, -3, 6, 5);
        b->graphics.endFill();
        b->x = bx;
        b->y = by;
        named(op, b, "bulb" + std::to_string(i + 1));
    }

    // The desk, with a mug and a little plant.
    auto desk = make<Shape>();
    auto& dg = desk->graphics;
    dg.beginLinearGradient({0, 690}, {0, top + h}, {{0, WOOD}, {0.35, WOOD_DARK}, {1, 0x1A131B}});
    dg.drawRect(left, 690, w, top + h - 690);
    dg.endFill();
    dg.beginFill(0x6B4A5C, 0.7);
    dg.drawRect(left, 688, w, 4);
    dg.endFill();
    dg.beginRadialGradient({PHONE_X, 700}, 170, {{0, 0x000000, 0.55}, {1, 0x000000, 0}});
    dg.drawEllipse(PHONE_X - 170, 686, 340, 34);
    dg.endFill();
    named(op, desk, "desk");

    auto mug = make<Shape>();
    auto& mg = mug->graphics;
    mg.lineStyle(8, 0x8E6B7C);
    mg.moveTo(566, 630);
    mg.cubicTo(600, 630, 600, 672, 566, 672);
    mg.lineStyle();
    mg.beginLinearGradient({504, 0}, {570, 0}, {{0, 0xB08A9A}, {1, 0x8E6B7C}});
    mg.drawRoundRect(504, 614, 66, 80, 14);
    mg.endFill();
    mg.beginFill(theme::ROSE, 0.8);
    drawHeart(mg, 0.7, 537, 652);
    mg.endFill();
    named(op, mug, "mug");
    for (int i = 0; i < 2; ++i) {
        auto s = make<Shape>();
        s->graphics.lineStyle(4, 0xFFFFFF, 0.35);
        s->graphics.moveTo(0, 0);
        s->graphics.cubicTo(-12, -16, 12, -30, 0, -46);
        s->x = 526 + i * 22;
        s->y = 600;
        p.steam[i] = named(op, s, "steam" + std::to_string(i + 1));
    }

    auto plant = make<Shape>();
    auto& pg = plant->graphics;
    const double leaves[5][4] = {{60, 590, 26, 52}, {84, 572, 24, 56}, {104, 592, 26, 50}, {72, 610, 22, 40}, {96, 612, 22, 40}};
    for (const auto& l : leaves) {
        pg.beginLinearGradient({l[0], l[1]}, {l[0] + l[2], l[1] + l[3]}, {{0, 0x5E8F70}, {1, 0x3C5E4B}});
        pg.drawEllipse(l[0], l[1], l[2], l[3]);
        pg.endFill();
    }
    pg.beginLinearGradient({60, 640}, {126, 640}, {{0, 0xC98A7E}, {1, 0x9E6458}});
    pg.moveTo(56, 640);
    pg.lineTo(130, 640);
    pg.lineTo(120, 694);
    pg.lineTo(66, 694);
    pg.closePath();
    pg.endFill();
    named(op, plant, "plant");

    // The warm light the phone casts into the room.
    auto warm = make<Shape>();
    warm->graphics.beginRadialGradient({PHONE_X, PHONE_Y}, 560,
                                       {{0, theme::ROSE, 0.42}, {0.45, theme::DEEP_ROSE, 0.16}, {1, theme::DEEP_ROSE, 0}});
    warm->graphics.drawRect(left, top, w, h);
    warm->graphics.endFill();
    warm->mouseEnabled = false;
    p.warmLight = named(op, warm, "warmLight");
}

// The man who writes in the opening.
constexpr int SENDER = 1;

// His round face picture, `size` units across with its top left at (x, y); null while the
// picture is missing.
std::shared_ptr<plat::Bitmap> senderFace(const plat::Picture& face, double x, double y, double size) {
    if (!face || face->width() <= 0) return nullptr;
    auto bm = make<plat::Bitmap>(face);
    bm->scaleX = bm->scaleY = size / face->width();
    bm->x = x;
    bm->y = y;
    bm->mouseEnabled = false;
    return bm;
}

// A balloon of his: white with a soft grey outline, his round face icon at its left.
std::shared_ptr<Sprite> hisBalloon(const plat::Picture& faceOfHim, const std::string& s, double w, double& hOut) {
    auto b = make<Sprite>();
    auto t = text(s, 20, theme::INK, false, w - 28, plat::TextAlign::Left);
    double h = t->textHeight() + 24;
    hOut = h;
    auto& g = b->graphics;
    // face icon: his face, or a soft stand-in without it
    if (auto face = senderFace(faceOfHim, -44, 0, 36)) {
        named(*b, face, "face");
    } else {
        g.beginLinearGradient({-44, 0}, {-8, 36}, {{0, theme::HAPPY_TONE}, {1, theme::ROSE}});
        g.drawCircle(-26, 18, 18);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.9);
        g.drawCircle(-26, 13, 7);
        g.drawEllipse(-38, 21, 24, 14);
        g.endFill();
    }
    // balloon with its tail
    g.lineStyle(2, theme::LINE);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(0, 0, w, h, 20);
    g.endFill();
    g.lineStyle();
    g.beginFill(theme::PAPER);
    g.moveTo(2, 12);
    g.lineTo(-8, 8);
    g.lineTo(4, 24);
    g.closePath();
    g.endFill();
    t->x = 14;
    t->y = 12;
    named(*b, t, "text");
    return b;
}

void buildPhone(Clip& op, Parts& p) {
    auto pg = make<Shape>();
    artkit::glow(pg->graphics, PHONE_X, PHONE_Y, 330, theme::HAPPY_TONE, 0.5);
    pg->mouseEnabled = false;
    p.phoneGlow = named(op, pg, "phoneGlow");

    auto phone = make<Sprite>();
    phone->x = PHONE_X;
    phone->y = PHONE_Y;
    auto& g = phone->graphics;
    g.lineStyle(3, PHONE_EDGE);
    g.beginLinearGradient({-130, -260}, {130, 260}, {{0, 0x2E2431}, {1, PHONE_BODY}});
    g.drawRoundRect(-132, -262, 264, 524, 44);
    g.endFill();
    g.lineStyle();
    g.beginFill(0x0B090D);
    g.drawRoundRect(-30, -252, 60, 8, 4);
    g.endFill();
    p.phone = named(op, phone, "phone");

    const double sx = -SCREEN_W / 2, sy = -SCREEN_H / 2 + 4;
    auto off = make<Shape>();
    off->graphics.beginLinearGradient({0, sy}, {0, sy + SCREEN_H}, {{0, 0x121018}, {1, 0x0C0A10}});
    off->graphics.drawRoundRect(sx, sy, SCREEN_W, SCREEN_H, 30);
    off->graphics.endFill();
    p.screenOff = named(*phone, off, "screenOff");

    // The lock screen: a rose dusk with the time and a notice.
    auto lock = make<Sprite>();
    auto& lg = lock->graphics;
    lg.beginLinearGradient({0, sy}, {0, sy + SCREEN_H}, {{0, theme::DEEP_ROSE}, {0.5, 0x7A3A5E}, {1, 0x3A2444}});
    lg.drawRoundRect(sx, sy, SCREEN_W, SCREEN_H, 30);
    lg.endFill();
    artkit::glow(lg, 0, sy + 110, 150, theme::HAPPY_TONE, 0.35);
    auto clock = text("23:48", 64, 0xFFFFFF, false, SCREEN_W);
    centre(*clock, 0, sy + 96);
    named(*lock, clock, "clock");
    auto date = text("12月22日（金）", 20, 0xFFFFFF, false, SCREEN_W);
    centre(*date, 0, sy + 150);
    date->alpha = 0.85;
    named(*lock, date, "date");
    auto notice = make<Sprite>();
    auto& ng = notice->graphics;
    ng.beginFill(0xFFFFFF, 0.94);
    ng.drawRoundRect(-110, -40, 220, 80, 20);
    ng.endFill();
    if (auto face = senderFace(p.senderFace, -100, -22, 44)) {
        named(*notice, face, "noticeFace");
    } else {
        ng.beginLinearGradient({-98, -18}, {-58, 22}, {{0, theme::HAPPY_TONE}, {1, theme::ROSE}});
        ng.drawRoundRect(-98, -20, 40, 40, 12);
        ng.endFill();
        ng.beginFill(0xFFFFFF);
        drawHeart(ng, 0.75, -78, 0);
        ng.endFill();
    }
    auto nt = text("新着メッセージ", 20, theme::INK, true, 156, plat::TextAlign::Left);
    nt->x = -48;
    nt->y = -32;
    named(*notice, nt, "noticeTitle");
    auto nb = text("まだ起きてる？", 20, theme::MUTED, false, 156, plat::TextAlign::Left);
    nb->x = -48;
    nb->y = 2;
    named(*notice, nb, "noticeBody");
    notice->y = sy + 250;
    p.notice = named(*lock, notice, "notice");
    p.lockScreen = named(*phone, lock, "lockScreen");

    // The talk: blush paper, a rose header, his balloons.
    auto chat = make<Sprite>();
    auto& cg = chat->graphics;
    cg.beginFill(theme::BLUSH);
    cg.drawRoundRect(sx, sy, SCREEN_W, SCREEN_H, 30);
    cg.endFill();
    cg.beginFill(theme::ROSE);
    cg.drawRoundRect(sx, sy, SCREEN_W, 70, 30);
    cg.drawRect(sx, sy + 36, SCREEN_W, 34);
    cg.endFill();
    auto head = text("トーク", 22, 0xFFFFFF, true, SCREEN_W);
    centre(*head, 0, sy + 40);
    named(*chat, head, "chatHeader");
    auto bglow = make<Shape>();
    artkit::glow(bglow->graphics, 0, 0, 150, theme::HAPPY_TONE, 0.8);
    p.balloonGlow = named(*chat, bglow, "balloonGlow");

    double h1 = 0, h2 = 0;
    auto b1 = hisBalloon(p.senderFace, "まだ起きてる？", 172, h1);
    b1->x = sx + 60;
    b1->y = sy + 104;
    p.balloon1 = named(*chat, b1, "balloon1");
    auto b2 = hisBalloon(p.senderFace, "今夜は、\n月がきれいだね", 172, h2);
    b2->x = sx + 60;
    b2->y = sy + 104 + h1 + 18;
    p.balloon2 = named(*chat, b2, "balloon2");

    auto typing = make<Sprite>();
    typing->graphics.lineStyle(2, theme::LINE);
    typing->graphics.beginFill(theme::PAPER);
    typing->graphics.drawRoundRect(0, 0, 84, 44, 20);
    typing->graphics.endFill();
    for (int i = 0; i < 3; ++i) {
        auto d = make<Shape>();
        d->graphics.beginFill(theme::MUTED);
        d->graphics.drawCircle(0, 0, 6);
        d->graphics.endFill();
        d->x = 22 + i * 20;
        d->y = 22;
        p.typingDots[i] = named(*typing, d, "dot" + std::to_string(i + 1));
    }
    typing->x = sx + 60;
    typing->y = sy + 104;
    p.typing = named(*chat, typing, "typing");
    p.chatScreen = named(*phone, chat, "chatScreen");
}

void buildBloom(Clip& op, Parts& p, double left, double top, double w, double h) {
    auto hg = make<Shape>();
    artkit::glow(hg->graphics, 0, 0, 260, theme::HAPPY_TONE, 0.9);
    hg->x = PHONE_X;
    hg->y = HEART_Y;
    hg->mouseEnabled = false;
    p.heartGlow = named(op, hg, "heartGlow");

    auto ring = make<Shape>();
    ring->graphics.lineStyle(5, 0xFFFFFF, 0.7);
    ring->graphics.drawCircle(0, 0, 100);
    ring->x = PHONE_X;
    ring->y = HEART_Y;
    p.ring = named(op, ring, "ring");

    for (int i = 0; i < PETALS; ++i) {
        auto s = make<Shape>();
        uint32_t c = i % 3 == 0 ? 0xFFFFFF : i % 3 == 1 ? theme::HAPPY_TONE : theme::ROSE;
        s->graphics.beginFill(c, 0.95);
        drawHeart(s->graphics, 0.8 + (i % 3) * 0.25);
        s->graphics.endFill();
        p.petals[i] = named(op, s, "petal" + std::to_string(i + 1));
    }

    auto heart = make<Sprite>();
    auto& g = heart->graphics;
    g.lineStyle(4, 0xFFFFFF, 0.95);
    g.beginRadialGradient({-30, -40}, 150, {{0, theme::HAPPY_TONE}, {0.55, theme::ROSE}, {1, theme::DEEP_ROSE}});
    drawHeart(g, 5.2);
    g.endFill();
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.55);
    g.drawEllipse(-58, -52, 34, 22);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawCircle(-22, -52, 6);
    g.endFill();
    heart->x = PHONE_X;
    heart->y = HEART_Y;
    p.heart = named(op, heart, "heart");

    const double sparkXY[4][2] = {{-150, -120}, {140, -150}, {160, 90}, {-140, 120}};
    for (int i = 0; i < 4; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(0xFFFFFF);
        artkit::sparklePath(s->graphics, 16);
        s->graphics.endFill();
        s->x = PHONE_X + sparkXY[i][0];
        s->y = HEART_Y + sparkXY[i][1];
        p.sparkles[i] = named(op, s, "sparkle" + std::to_string(i + 1));
    }

    // The tagline and the start button.
    auto tag = text("ひとつのメッセージから、恋がはじまる。", 28, 0xFFFFFF, true, 600);
    centre(*tag, 320, 746);
    p.tagline = named(op, tag, "tagline");

    auto sb = make<Sprite>();
    sb->x = 320;
    sb->y = 852;
    auto bg = make<Shape>();
    artkit::glow(bg->graphics, 0, 0, 210, theme::HAPPY_TONE, 0.7);
    bg->scaleY = 0.5;
    bg->mouseEnabled = false;
    p.btnGlow = named(*sb, bg, "btnGlow");
    auto btn = make<Sprite>();
    auto& bgr = btn->graphics;
    bgr.beginFill(0x000000, 0.25);
    bgr.drawRoundRect(-150, -36, 300, 84, 42);
    bgr.endFill();
    bgr.lineStyle(3, 0xFFFFFF, 0.95);
    bgr.beginLinearGradient({0, -42}, {0, 42}, {{0, 0xF27C93}, {0.5, theme::ROSE}, {1, theme::DEEP_ROSE}});
    bgr.drawRoundRect(-150, -42, 300, 84, 42);
    bgr.endFill();
    bgr.lineStyle();
    bgr.beginFill(0xFFFFFF, 0.22);
    bgr.drawRoundRect(-132, -36, 264, 30, 15);
    bgr.endFill();
    bgr.beginFill(0xFFFFFF);
    drawHeart(bgr, 0.9, -76, 0);
    bgr.endFill();
    auto label = text("はじめる", 32, 0xFFFFFF, true, 220);
    centre(*label, 14, 0);
    named(*btn, label, "label");
    btn->mouseChildren = false;
    p.button = named(*sb, btn, "_button");
    p.startBtn = named(op, sb, "startBtn");

    // The blush the room dissolves into, and the dark it rises from.
    auto wash = make<Shape>();
    wash->graphics.beginRadialGradient({PHONE_X, HEART_Y}, std::max(w, h) * 0.75,
                                       {{0, 0xFFFFFF}, {0.5, theme::BLUSH}, {1, 0xF9DDE4}});
    wash->graphics.drawRect(left, top, w, h);
    wash->graphics.endFill();
    wash->mouseEnabled = false;
    p.wash = named(op, wash, "wash");
    // The heart stays above the blush and settles where the loading cover's heart beats.
    op.addChild(p.heartGlow);
    op.addChild(p.heart);
    auto fade = make<Shape>();
    fade->graphics.beginFill(0x000000);
    fade->graphics.drawRect(left, top, w, h);
    fade->graphics.endFill();
    fade->mouseEnabled = false;
    p.fade = named(op, fade, "fade");

}

// The heart's size on a frame (1 = bloomed).
double heartScale(int f) {
    if (f < 136) return 0;
    if (f <= 166) return easeBack(span(f, 136, 166));
    if (f <= 176) return 1;
    if (f <= 186) return 1;
    if (f < 204) return mix(1, 0.84, easeInOut(span(f, 186, 203)));
    // The big beat, then a soft settle that grows as the room dissolves.
    double t = span(f, 204, 214);
    double beat = t < 0.4 ? mix(0.84, 1.4, easeOut(t / 0.4)) : mix(1.4, 1.12, easeInOut((t - 0.4) / 0.6));
    return mix(beat, LOADING_HEART_SCALE, easeInOut(span(f, 214, 236)));
}

void pose(Parts& p, int f, int holdTick) {
    // The room rises from the dark and the garland twinkles.
    p.fade->alpha = 1 - easeOut(span(f, 1, 26));
    p.fade->visible = p.fade->alpha > 0.001;
    double lit = easeInOut(span(f, 36, 60));
    p.warmLight->alpha = 0.25 + 0.75 * lit - 0.15 * span(f, 204, 237);
    // While the scene holds on its button (for as long as the player likes), the room's slow
    // twinkle moves on every fourth frame and the heart and the button every second one: the eye
    // sees the same calm life, and the window redraws a fraction of what it would.
    const bool holding = f == OpningScene::HOLD_FRAME && holdTick > 0;
    const int tt = f + (holding ? holdTick - holdTick % 4 : holdTick);
    const int beat = holding ? holdTick - holdTick % 2 : holdTick;
    for (int i = 0; i < BULBS; ++i)
        p.bulbGlow[i]->alpha = 0.55 + 0.45 * std::sin(tt * 0.16 + i * 1.7);
    for (int i = 0; i < 6; ++i) {
        double s = 0.6 + 0.4 * std::sin(tt * 0.12 + i * 2.1);
        p.stars[i]->alpha = 0.35 + 0.65 * s;
        p.stars[i]->scaleX = p.stars[i]->scaleY = 0.7 + 0.4 * s;
    }
    p.moonHalo->alpha = 0.8 + 0.2 * std::sin(tt * 0.05);
    for (int i = 0; i < 2; ++i) {
        double ph = std::fmod(tt / 48.0 + i * 0.5, 1.0);
        p.steam[i]->alpha = std::sin(ph * artkit::PI) * 0.8;
        p.steam[i]->y = 604 - ph * 26;
    }

    // The phone trembles and lights up.
    double shake = (f >= 30 && f <= 50) ? 3.2 * std::sin(f * 2.4) * (1 - span(f, 30, 50)) : 0;
    p.phone->x = PHONE_X + shake;
    // The big glows follow the frame, not the waiting time: they hold still while the scene waits
    // for the tap (they cover most of the screen, so the heart and the button carry the wait).
    p.phoneGlow->alpha = lit * (0.75 + 0.25 * std::sin(f * 0.1)) + 0.4 * span(f, 186, 210);
    p.phoneGlow->scaleX = p.phoneGlow->scaleY = 1;
    p.lockScreen->alpha = easeOut(span(f, 36, 48));
    p.lockScreen->visible = f >= 36 && f < 94;
    p.screenOff->visible = f < 48;
    double nt = easeBack(span(f, 52, 66));
    p.notice->alpha = span(f, 52, 60);
    p.notice->y = -SCREEN_H / 2 + 4 + mix(214, 250, nt);
    p.chatScreen->alpha = easeInOut(span(f, 80, 94));
    p.chatScreen->visible = f >= 80;

    // Typing, then his two messages arrive with a glow.
    p.typing->visible = f >= 88 && f < 102;
    for (int i = 0; i < 3; ++i) p.typingDots[i]->alpha = 0.35 + 0.65 * std::max(0.0, std::sin((f - i * 3) * 0.5));
    auto arrive = [&](Sprite* b, int at) {
        double t = span(f, at, at + 10);
        b->visible = f >= at;
        b->alpha = easeOut(std::min(1.0, t * 1.6));
        double s = mix(0.7, 1.0, easeBack(t));
        b->scaleX = b->scaleY = s;
    };
    arrive(p.balloon1, 100);
    arrive(p.balloon2, 120);
    double g1 = f >= 100 ? std::exp(-(f - 100) / 10.0) : 0;
    double g2 = f >= 120 ? std::exp(-(f - 120) / 12.0) : 0;
    const Sprite* last = f >= 120 ? p.balloon2 : p.balloon1;
    p.balloonGlow->x = last->x + 86;
    p.balloonGlow->y = last->y + 30;
    p.balloonGlow->alpha = std::max(g1, g2) * 0.9 + (f >= 120 ? 0.2 : 0);
    p.balloonGlow->visible = f >= 100;

    // The heart blooms over the screen.
    double hs = heartScale(f);
    double breathe = (f == OpningScene::HOLD_FRAME) ? 0.035 * std::sin(beat * 2 * artkit::PI / 24) : 0;
    p.heart->visible = hs > 0.001;
    p.heart->scaleX = p.heart->scaleY = hs + breathe;
    p.heart->y = mix(HEART_Y - 10 * std::sin(span(f, 136, 166) * artkit::PI * 0.5), LOADING_HEART_Y,
                     easeInOut(span(f, 214, 236)));
    p.heartGlow->visible = f >= 130;
    p.heartGlow->alpha = easeOut(span(f, 130, 160)) * 0.85 + 0.15 * std::sin(f * 0.14) * span(f, 160, 170);
    double gs = 0.6 + 0.5 * easeOut(span(f, 130, 166));
    if (f >= 204) gs = mix(1.1 + 0.6 * std::sin(artkit::PI * span(f, 204, 216)), 0.9, easeInOut(span(f, 214, 236)));
    p.heartGlow->scaleX = p.heartGlow->scaleY = gs;
    p.heartGlow->y = p.heart->y;
    // The little hearts fly out with the bloom, drift, and burst again with the beat.
    for (int i = 0; i < PETALS; ++i) {
        Shape* s = p.petals[i];
        double a = petalAngle(i);
        double out = easeOut(span(f, 140 + (i % 4), 166 + (i % 4)));
        double burst = easeOut(span(f, 204, 230));
        double r = petalReach(i) * out + 260 * burst;
        double drift = 6 * std::sin(tt * 0.09 + i);
        s->visible = f >= 140;
        s->x = HEART_X + std::cos(a) * r * 1.15 + drift;
        s->y = HEART_Y + std::sin(a) * r * (0.62 + 0.4 * burst) - 30 * burst + drift * 0.5;
        s->alpha = std::min(1.0, out * 1.4) * (1 - burst * 0.9);
        double sc = 0.6 + 0.5 * out + 0.4 * burst;
        s->scaleX = s->scaleY = sc;
    }
    for (int i = 0; i < 4; ++i) {
        double on = span(f, 150 + i * 4, 160 + i * 4);
        double tw = 0.5 + 0.5 * std::sin(tt * 0.25 + i * 1.9);
        p.sparkles[i]->visible = f >= 150;
        p.sparkles[i]->alpha = on * (0.4 + 0.6 * tw) * (1 - span(f, 200, 220));
        p.sparkles[i]->scaleX = p.sparkles[i]->scaleY = 0.5 + 0.6 * tw;
    }
    // The ring of the big beat.
    double rt = span(f, 204, 226);
    p.ring->visible = f >= 204 && f < 226;
    p.ring->scaleX = p.ring->scaleY = mix(0.9, 4.2, easeOut(rt));
    p.ring->alpha = 1 - rt;

    // Tagline and start button; the button gives way after the tap.
    double tagIn = easeOut(span(f, 150, 168));
    double tagOut = span(f, 177, 188);
    p.tagline->alpha = tagIn * (1 - tagOut);
    p.tagline->y = 746 - p.tagline->textHeight() / 2 + 14 * (1 - tagIn);
    p.tagline->visible = p.tagline->alpha > 0.001;
    double bIn = easeBack(span(f, 158, 174));
    double bOut = span(f, 177, 186);
    p.startBtn->visible = f >= 158 && f < 186;
    p.startBtn->alpha = std::min(1.0, span(f, 158, 168)) * (1 - bOut);
    double press = f >= 177 ? mix(0.94, 0.8, bOut) : 1.0;
    p.startBtn->scaleX = p.startBtn->scaleY = mix(0.6, 1.0, bIn) * press;
    double pulse = f == OpningScene::HOLD_FRAME ? 0.5 + 0.5 * std::sin(beat * 2 * artkit::PI / 36) : 0.5;
    p.btnGlow->alpha = 0.35 + 0.55 * pulse;
    p.btnGlow->scaleX = 1 + 0.12 * pulse;
    p.btnGlow->scaleY = 0.5 * (1 + 0.12 * pulse);

    // The room dissolves into blush.
    p.wash->alpha = easeInOut(span(f, 210, 234));
    p.wash->visible = f >= 210;
}

}  // namespace

OpningScene::Art OpningScene::buildArt(double displayWidth, double displayHeight, BitmapDataMaster& pictures) {
    const double w = std::max(640.0, displayWidth), h = std::max(960.0, displayHeight);
    const double left = (640 - w) / 2, top = (960 - h) / 2;

    auto op = make<Clip>(END_FRAME);
    op->name = "_op";
    auto parts = std::make_shared<Parts>();
    parts->senderFace = pictures.getFace(SENDER);
    buildRoom(*op, *parts, left, top, w, h);
    buildPhone(*op, *parts);
    buildBloom(*op, *parts, left, top, w, h);

    op->addFrameScript(HOLD_FRAME, [c = op.get()] { c->stop(); });
    op->addFrameScript(END_FRAME, [c = op.get()] { c->stop(); });
    op->setPoser([parts](Clip&, int frame) { pose(*parts, frame, 0); });

    Art art;
    art.op = op;
    art.holdPose = [parts](int tick) { pose(*parts, HOLD_FRAME, tick); };
    art.startBtn = parts->startBtn;
    art.button = parts->button;
    return art;
}
