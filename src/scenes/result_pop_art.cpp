// The look of the result popup. A soft page in the colours of the kind of ending, a ribbon band
// with his name, the kind of ending large and the title, his picture in an arch, and light
// around him: a cold blue haze after a bad ending, warm specks of light after the normal one,
// rose glows and sparkles after the happy ending and the after-story. The share box rises last
// with an encouragement and three buttons; the close button appears in the top corner.
//
// Timeline (24 frames a second): the cover lifts (1-26), the band opens (12-36), the texts come
// in (26-64), he rises (40-76), the lights twinkle throughout, the share box rises on its own
// clip (118-156) and the close button pops in (150-171).
#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/collection_art.h"
#include "scenes/ending_palette.h"
#include "scenes/result_pop.h"
#include "scenes/select_scene_art.h"

namespace {

using artkit::easeBack;
using artkit::easeInOut;
using artkit::easeOut;
using artkit::mix;
using artkit::named;
using artkit::span;
using plat::Clip;
using plat::Graphics;
using plat::make;
using plat::Rect;
using plat::Shape;
using plat::Sprite;
using plat::TextField;

// The picture is scaled by 1.05, so its 360 become 378 stage units. PIC_TOP is where it comes to
// rest; posePop writes the y of charTatie anew on each frame, so moving the picture means changing
// this constant and not the y set in build.
constexpr double PIC_TOP = 268, PIC_SCALE = 1.05, PIC_W = 360, PIC_H = 420;
// The band runs from 84 to 252 and leaves 16 free above the picture's resting top at 268. dress
// places the three texts by offsets from BAND_TOP, so they follow when the band moves, but not
// when its height changes.
constexpr double BAND_TOP = 84, BAND_H = 168;
constexpr int SPARKS = 8;

// A repeatable scatter instead of a random generator: the same (i, k) gives the same number, so a
// page drawn again keeps its pattern. i is the item and k the property being scattered; each use
// takes its own k so that, say, x and y do not move together.
double rnd(int i, int k) { return artkit::frac(std::sin(i * 12.9898 + k * 78.233) * 43758.5453); }
// Writes visible as well as alpha, so it undoes a visible = false set elsewhere. Use it only for
// parts whose visibility depends on the timeline alone.
void show(plat::DisplayObject& o, double a) {
    o.alpha = std::clamp(a, 0.0, 1.0);
    o.visible = o.alpha > 0.002;
}

struct Page {
    uint32_t top, bottom, band, bandEdge, name, kind, title;
};
// Endings 4, 5 and 6 have their own colours; 1 to 3, and any number outside the range, fall to the
// dark blue default, so the result is usable for every int.
Page pageOf(int e) {
    switch (e) {
        case 4: return {0xFFF6EA, 0xFBE0C4, 0xFFFDF8, 0xF2A65A, 0x8A5A3A, 0xC0722E, endingpal::NORMAL_TEXT};
        case 5: return {0xFFE4EE, 0xF7A1C4, theme::ROSE, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        case 6: return {0xEDE4F5, 0xD9B8D8, 0x6E4C8C, 0xF6C978, 0xFFFFFF, 0xFFE9B8, 0xFFFFFF};
        default: return {0x2A3450, 0x4A5878, 0x1C2438, 0x8FA6D6, 0xC9D6EE, 0xFFFFFF, 0xDCE5F5};
    }
}

// The field starts empty and white: colour and vertical place come from dress, once the ending is
// known. The width of 600 matches the box centreText sets.
std::shared_ptr<TextField> text(const std::string& name, double size, bool bold) {
    auto t = artkit::label("", size, 0xFFFFFF, bold, 600);
    t->name = name;
    t->setWordWrap(false);
    return t;
}

// Measures the text as it is now, so text and format must be set before the call, and a later
// change of either needs another call. The box starts at x = 20 and is 600 wide, which puts its
// middle on 320. With a text height of 40 and cy = 120, y becomes 100.
void centreText(TextField& t, double cy) {
    t.setBox(600, t.textHeight() + 4);
    t.x = 320 - 300;
    t.y = cy - t.textHeight() / 2;
}

// What the popup's poser needs between frames. The poser holds it through a shared_ptr and the
// popup holds the poser, so the pointer back to the popup is a plain one; an owning pointer there
// would close a cycle and keep both alive.
struct Parts {
    ResultPop* pop = nullptr;
    Rect display;
    Shape* glowBack = nullptr;
    Shape* sparks[SPARKS] = {};
    Sprite* band = nullptr;
};

// Each value is computed from f alone and nothing is added up from frame to frame. Sending the
// popup back to frame 1 therefore restores the opening pose with no further reset, and a skipped
// frame leaves no error behind.
void posePop(Parts& p, int f) {
    ResultPop& r = *p.pop;
    show(*r.fadeMC, 1 - easeInOut(span(f, 1, 26)));
    r.fadeMC->visible = r.fadeMC->alpha > 0.002;

    double band = easeOut(span(f, 12, 36));
    // The ribbon is drawn around x = 0 of the clip, so scaling in x opens it from the middle to
    // both sides. The floor of 0.001 keeps the scale from becoming zero, which could not be
    // inverted. The alpha runs ahead and is full once the band is two thirds open.
    r._obi->scaleX = std::max(0.001, band);
    r._obi->alpha = std::min(1.0, band * 1.5);
    r._obi->visible = f >= 12;

    show(*r.charname, easeOut(span(f, 26, 44)));
    // The kind of ending grows from 0.7 to 1 over frames 32 to 52 but is opaque by 42. Its x has
    // to be recomputed with the scale, because the field scales from its left edge: with a box of
    // 600, scale 0.7 gives x = 110 and scale 1 gives x = 20, the place centreText chose.
    double kind = easeBack(span(f, 32, 52));
    show(*r.endmei, std::min(1.0, span(f, 32, 42)));
    r.endmei->scaleX = r.endmei->scaleY = mix(0.7, 1, kind);
    // Scaling from the text's centre.
    r.endmei->x = 320 - r.endmei->boxWidth() / 2 * r.endmei->scaleX;
    show(*r.titlename, easeOut(span(f, 44, 64)));

    // The picture starts 40 lower, at 308, and ends at PIC_TOP. It is opaque by frame 60 while
    // still moving until 76.
    double rise = easeOut(span(f, 40, 76));
    show(*r.charTatie, std::min(1.0, span(f, 40, 60)));
    r.charTatie->y = PIC_TOP + 40 * (1 - rise);

    // The six lights get only their alpha here. show() would also write visible and so turn on
    // again a light that was hidden because it belongs to another kind of ending.
    double lights = easeOut(span(f, 20, 70));
    for (auto* d : {r.badAo, r.nomalTen, r.happyTen1, r.happyTen2, r.happyAo1, r.happyAo2}) d->alpha = lights;
    // The scale swings between 0.8 and 1, one swing taking about 25 frames, or roughly a second.
    // The offset of 2 keeps the two hearts from beating together. Being tied to f, the swing
    // stands still when the popup holds its frame.
    r.happyTen1->scaleX = r.happyTen1->scaleY = 0.9 + 0.1 * std::sin(f * 0.25);
    r.happyTen2->scaleX = r.happyTen2->scaleY = 0.9 + 0.1 * std::sin(f * 0.25 + 2);
    for (int i = 0; i < SPARKS; ++i) {
        // tw runs between 0 and 1, with a different phase for each spark. A spark dims to a fifth
        // of the common light and shrinks to 0.6, then brightens fully at 1.2, so it twinkles
        // without going out once the lights are up.
        double tw = 0.5 + 0.5 * std::sin(f * 0.22 + i * 1.9);
        show(*p.sparks[i], lights * (0.2 + 0.8 * tw));
        p.sparks[i]->scaleX = p.sparks[i]->scaleY = 0.6 + 0.6 * tw;
    }

    // The close button is opaque at 160 and at full size at 166, a few frames before buttonsLive()
    // can become true at LAST_FRAME.
    double close = easeBack(span(f, 150, 166));
    show(*r._modoru, std::min(1.0, span(f, 150, 160)));
    r._modoru->scaleX = r._modoru->scaleY = mix(0.4, 1, close);
}

// f is the frame of waku_matome, not of the popup, so the two clips must be sent back together.
// The rise of 60 is applied to the inner waku, which leaves the y of waku_matome free to choose
// between WAKU_Y and WAKU_Y_ADS. The buttons start three frames apart, at 140, 143 and 146; only
// their scale and alpha are touched, since dress owns their y.
void poseWaku(ResultPop& r, int f) {
    double t = easeOut(span(f, 118, 146));
    show(*r.waku, std::min(1.0, span(f, 118, 134)));
    r.waku->y = 60 * (1 - t);
    int i = 0;
    for (Sprite* b : {r.line_btn, r.tw_btn, r.review_btn}) {
        double pop = easeBack(span(f, 140 + i * 3, 152 + i * 3));
        b->scaleX = b->scaleY = mix(0.6, 1, pop);
        b->alpha = std::min(1.0, span(f, 140 + i * 3, 146 + i * 3));
        ++i;
    }
}

}  // namespace

namespace resultart {

// The kinds are split as in pageOf: 4, 5 and 6 have their own lines and everything else gets the
// ones for a bad ending.
std::pair<std::string, std::string> hagemiTexts(int e) {
    switch (e) {
        case 4: return {"あと少しで、彼の本当の気持ちに届きそう", "次はハッピーエンドをめざそう"};
        case 5: return {"おめでとう！ふたりの想いが通じあいました", "このときめきを、友だちにもシェアしよう"};
        case 6: return {"ふたりの物語を見届けてくれてありがとう", "ほかの彼も、あなたを待っています"};
        default: return {"別の言葉を選んでいたら、ふたりは……", "もう一度、彼との物語をはじめてみよう"};
    }
}

// The parts are added from back to front, so the order of the blocks is the stacking order. The
// posers follow the pointers in pop without checking most of them, so each is attached only after
// the parts it moves exist.
void build(ResultPop& pop, const Rect& display) {
    auto parts = std::make_shared<Parts>();
    parts->pop = &pop;
    parts->display = display;
    auto body = make<Sprite>();
    // Moves the contents by (100, 100), which cancels the popup's own (-100, -100). A child at x =
    // 320 therefore sits at stage x = 320.
    body->x = -ResultPop::X;
    body->y = -ResultPop::Y;
    pop.body = named(pop, body, "body");
    Sprite& b = *body;

    // The page, one frame per ending.
    auto haikei = make<Clip>(6);
    haikei->mouseEnabled = false;
    auto sky = make<Shape>();
    sky->mouseEnabled = false;
    Shape* skyP = named(*haikei, sky, "page");
    // It takes the touches that fall beside the buttons, so nothing under the popup reacts.
    haikei->setPoser([skyP, display](Clip&, int e) {
        // The frame number of this clip is the ending, not a moment in time. The shape is cleared
        // first because the same clip is drawn again for another ending.
        const Page pg = pageOf(e);
        auto& g = skyP->graphics;
        g.clear();
        g.beginLinearGradient({0, display.y}, {0, display.y + display.height}, {{0, pg.top}, {1, pg.bottom}});
        g.drawRect(display.x, display.y, display.width, display.height);
        g.endFill();
        // A light pattern of the kind: hearts, warm dots or cold drops.
        for (int i = 0; i < 18; ++i) {
            double px = display.x + rnd(i, 1) * display.width, py = display.y + rnd(i, 2) * display.height;
            if (e >= 5) {
                g.beginFill(0xFFFFFF, 0.22);
                artkit::heartPath(g, px, py, 0.6 + 0.6 * rnd(i, 3), 28);
            } else if (e == 4) {
                g.beginFill(0xFFFFFF, 0.5);
                g.drawCircle(px, py, 3 + 4 * rnd(i, 3));
            } else {
                g.beginFill(0x8FA6D6, 0.12);
                g.drawEllipse(px - 2, py - 7, 4, 14);
            }
            g.endFill();
        }
    });
    // Stopped at once: a playing clip would run through the looks of all six endings. _obi and
    // hagemi work the same way.
    haikei->gotoAndStop(1);
    pop._haikei = named(b, haikei, "_haikei");
    skyP->mouseEnabled = true;  // the page catches stray taps

    // Light around him.
    auto badAo = make<Shape>();
    artkit::glow(badAo->graphics, 320, 470, 300, 0x8FA6D6, 0.5);
    pop.badAo = named(b, badAo, "badAo");
    auto nomal = make<Shape>();
    artkit::glow(nomal->graphics, 320, 470, 300, 0xFFD9A0, 0.7);
    // Steps of 0.39 make 16 specks cover 6.24 radians, almost exactly one turn. The scatter shifts
    // each by up to about a radian and puts it 210 to 270 from the centre, on a ring stretched
    // slightly in height.
    for (int i = 0; i < 16; ++i) {
        double a = i * 0.39 + rnd(i, 4), r = 210 + 60 * rnd(i, 5);
        artkit::glow(nomal->graphics, 320 + std::cos(a) * r, 480 + std::sin(a) * r * 1.1, 10 + 8 * rnd(i, 6), 0xFFF4D8, 0.9);
    }
    pop.nomalTen = named(b, nomal, "nomalTen");
    auto ao1 = make<Shape>();
    artkit::glow(ao1->graphics, 120, 330, 240, 0xFFFFFF, 0.55);
    pop.happyAo1 = named(b, ao1, "happyAo1");
    auto ao2 = make<Shape>();
    artkit::glow(ao2->graphics, 520, 640, 260, theme::HAPPY_TONE, 0.6);
    pop.happyAo2 = named(b, ao2, "happyAo2");
    for (int k = 0; k < 2; ++k) {
        auto ten = make<Sprite>();
        // The heart and its four sparkles are drawn around the sprite's own origin, so the pulse
        // in posePop scales them in place instead of shifting them across the stage.
        ten->x = k == 0 ? 118 : 526;
        ten->y = k == 0 ? 420 : 560;
        auto& g = ten->graphics;
        for (int i = 0; i < 4; ++i) {
            // Adding k * 7 gives the second group other scatter numbers (7 to 10 instead of 0 to
            // 3), so the two do not look like copies.
            double px = (rnd(i + k * 7, 7) - 0.5) * 90, py = (rnd(i + k * 7, 8) - 0.5) * 150;
            g.beginFill(i % 2 ? 0xFFFFFF : 0xFFE6A8);
            g.moveTo(px, py - 14);
            g.curveTo(px + 3, py - 3, px + 14, py);
            g.curveTo(px + 3, py + 3, px, py + 14);
            g.curveTo(px - 3, py + 3, px - 14, py);
            g.curveTo(px - 3, py - 3, px, py - 14);
            g.closePath();
            g.endFill();
        }
        g.beginFill(theme::ROSE, 0.9);
        artkit::heartPath(g, 0, 0, 1.1, 40);
        g.endFill();
        ten->mouseEnabled = false;
        (k == 0 ? pop.happyTen1 : pop.happyTen2) = named(b, ten, k == 0 ? "happyTen1" : "happyTen2");
    }

    // His picture in an arch.
    auto tatie = make<Sprite>();
    tatie->x = 320;
    tatie->y = PIC_TOP;
    tatie->mouseEnabled = false;
    auto pic = make<plat::Bitmap>();
    pic->scaleX = pic->scaleY = PIC_SCALE;
    // Puts the middle of the scaled picture on the container's x of 320: -360 * 1.05 / 2 = -189,
    // so it covers 131 to 509.
    pic->x = -PIC_W * PIC_SCALE / 2;
    pic->mouseEnabled = false;
    pop.charPicture = named(*tatie, pic, "picture");
    pop.charTatie = named(b, tatie, "charTatie");
    for (int i = 0; i < SPARKS; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(0xFFFFFF);
        artkit::sparklePath(s->graphics, 7 + 5 * rnd(i, 9));
        s->graphics.endFill();
        // Odd sparks go right and even ones left, 170 to 210 from the centre. The picture's half
        // width is 189, so they lie around its side edges.
        s->x = 320 + (i % 2 ? 1 : -1) * (170 + 40 * rnd(i, 10));
        s->y = 300 + rnd(i, 11) * 380;
        s->mouseEnabled = false;
        parts->sparks[i] = named(b, s, "spark" + std::to_string(i + 1));
    }

    // The band with the names.
    auto obi = make<Clip>(6);
    obi->x = 320;
    obi->mouseEnabled = false;
    auto obiShape = make<Shape>();
    obiShape->mouseEnabled = false;
    Shape* obiP = named(*obi, obiShape, "ribbon");
    obi->setPoser([obiP](Clip&, int e) {
        const Page pg = pageOf(e);
        auto& g = obiP->graphics;
        g.clear();
        const double w = 560, top = BAND_TOP, h = BAND_H;
        g.beginFill(0x000000, 0.14);
        g.drawRoundRect(-w / 2, top + 6, w, h, 28);
        // The ribbon's tails behind the band.
        g.beginFill(selectart::shade(pg.band, 0.18));
        // Both tails come from the same points, mirrored by side. They start at 270, ten inside
        // the band's edge at 280, and are drawn before it so that the band hides the joint. The
        // notch at height 182 is midway between their top at 114 and bottom at 250.
        for (int side : {-1, 1}) {
            double x0 = side * (w / 2 - 10);
            g.moveTo(x0, top + 30);
            g.lineTo(x0 + side * 46, top + 30);
            g.lineTo(x0 + side * 30, top + h / 2 + 14);
            g.lineTo(x0 + side * 46, top + h - 2);
            g.lineTo(x0, top + h - 2);
            g.closePath();
        }
        g.beginLinearGradient({0, top}, {0, top + h}, {{0, selectart::tint(pg.band, 0.12)}, {1, pg.band}});
        g.drawRoundRect(-w / 2, top, w, h, 28);
        g.lineStyle(2.5, pg.bandEdge, 0.9);
        // A transparent fill replaces the gradient; otherwise the inner outline would be filled
        // with the gradient a second time.
        g.beginFill(0, 0);
        g.drawRoundRect(-w / 2 + 10, top + 10, w - 20, h - 20, 20);
        g.lineStyle();
        g.endFill();
    });
    obi->gotoAndStop(1);
    pop._obi = named(b, obi, "_obi");
    // The texts are children of the body and not of _obi, so the band's opening in x does not
    // squeeze them and they can come in at their own frames.
    pop.charname = named(b, text("charname", theme::TEXT_BODY, true), "charname");
    pop.endmei = named(b, text("endmei", 44, true), "endmei");
    pop.titlename = named(b, text("titlename", theme::TEXT_LARGE, false), "titlename");

    // The share box.
    auto wakuMatome = make<Clip>(ResultPop::WAKU_LAST_FRAME);
    wakuMatome->x = 320;
    wakuMatome->y = ResultPop::WAKU_Y;
    auto waku = make<Sprite>();
    pop.waku = named(*wakuMatome, waku, "waku");
    auto adwaku = make<Sprite>();
    {
        // With the box at WAKU_Y_ADS = 610 this frame covers 81 to 559 across and 254 to 645 down.
        // The ad place, 450 by 375 at (95, 262), then has a margin of 14 at the sides and 8 above
        // and below. Change the three together.
        auto& g = adwaku->graphics;
        g.beginFill(0x000000, 0.14);
        g.drawRoundRect(-241, -352, 482, 391, 20);
        g.beginFill(0xFFFFFF, 0.92);
        g.lineStyle(2, theme::LINE);
        g.drawRoundRect(-239, -356, 478, 391, 18);
        g.lineStyle();
        g.endFill();
    }
    adwaku->mouseEnabled = false;
    pop.adwaku = named(*waku, adwaku, "adwaku");
    auto hagemi = make<Clip>(6);
    hagemi->mouseEnabled = false;
    auto panel = make<Shape>();
    panel->mouseEnabled = false;
    Shape* panelP = named(*hagemi, panel, "panel");
    auto m1 = artkit::label("", theme::TEXT_SMALL, theme::INK, true, 560);
    auto m2 = artkit::label("", theme::TEXT_MIN, theme::MUTED, false, 560);
    m1->x = m2->x = -280;
    m1->y = 6;
    m2->y = 38;
    pop._mozi1 = named(*hagemi, m1, "_mozi1");
    pop._mozi2 = named(*hagemi, m2, "_mozi2");
    hagemi->setPoser([panelP](Clip&, int e) {
        auto& g = panelP->graphics;
        g.clear();
        g.beginFill(0xFFFFFF, 0.92);
        g.lineStyle(2, endingpal::accent(e), 0.8);
        g.drawRoundRect(-290, 0, 580, 72, 22);
        g.lineStyle();
        g.beginFill(e <= 3 ? theme::BAD_TONE : e == 4 ? 0xF2A65A : theme::ROSE);
        artkit::heartPath(g, -262, 36, 0.55, 32);
        artkit::heartPath(g, 262, 36, 0.55, 32);
        g.endFill();
    });
    hagemi->gotoAndStop(1);
    pop.hagemi = named(*waku, hagemi, "hagemi");
    pop.line_btn = named(*waku, collectionart::pill("line_btn", "トークで送る", 182, 64, 0x4CB866, 0xFFFFFF, 0x3D9A54), "line_btn");
    pop.tw_btn = named(*waku, collectionart::pill("tw_btn", "画像でシェア", 182, 64, theme::ROSE, 0xFFFFFF, theme::DEEP_ROSE), "tw_btn");
    pop.review_btn = named(*waku, collectionart::pill("review_btn", "レビューを書く", 182, 64, 0xFFFFFF, theme::INK, theme::LINE), "review_btn");
    // The buttons are 182 wide and 194 apart, which leaves gaps of 12; the middle one stays at 0.
    pop.line_btn->x = -194;
    pop.review_btn->x = 194;
    for (Sprite* s : {pop.line_btn, pop.tw_btn, pop.review_btn}) s->y = 116;
    wakuMatome->setPoser([&pop](Clip&, int f) { if (pop.waku) poseWaku(pop, f); });
    pop.waku_matome = named(b, wakuMatome, "waku_matome");

    // The place of the rectangle ad, inside the ad frame of the raised share box.
    pop._ad = named(b, collectionart::adPlace("_ad", 95, ResultPop::WAKU_Y_ADS - 348, 450, 375), "_ad");

    auto modoru = make<Sprite>();
    // _modoru carries the place and the pop-in scale, while the circle is drawn around its origin,
    // so the button grows from its own centre.
    modoru->x = 584;
    modoru->y = 44;
    auto closeBtn = make<Sprite>();
    {
        auto& g = closeBtn->graphics;
        g.beginFill(0x000000, 0.16);
        g.drawCircle(0, 3, 30);
        g.beginFill(0xFFFFFF);
        g.lineStyle(2, theme::LINE);
        g.drawCircle(0, 0, 30);
        g.lineStyle(4, theme::INK);
        g.moveTo(-10, -10);
        g.lineTo(10, 10);
        g.moveTo(10, -10);
        g.lineTo(-10, 10);
        g.lineStyle();
        g.endFill();
    }
    pop.close_btn = named(*modoru, closeBtn, "close_btn");
    pop._modoru = named(b, modoru, "_modoru");

    // Added last so that it lies over all other parts while it lifts.
    auto cover = collectionart::coverClip(display, 6);
    pop.fadeMC = named(b, cover, "fadeMC");

    pop.setPoser([parts](Clip&, int f) {
        if (parts->pop->fadeMC) posePop(*parts, f);
    });
}

// Call it after the three texts and sinsaCheck are set for this opening: it measures the texts and
// reads the flag. Colours go in before the centring, so the measured format is the final one.
void dress(ResultPop& pop, int e) {
    const Page pg = pageOf(e);
    auto colour = [](TextField& t, uint32_t c) {
        // Changes a copy of the current format, which keeps size and weight as build set them.
        auto f = t.format();
        f.color = c;
        t.setFormat(f);
    };
    colour(*pop.charname, pg.name);
    colour(*pop.endmei, pg.kind);
    colour(*pop.titlename, pg.title);
    centreText(*pop.charname, BAND_TOP + 36);
    centreText(*pop.endmei, BAND_TOP + 82);
    centreText(*pop.titlename, BAND_TOP + 134);
    // Raised over the ad, the box keeps its encouragement and buttons under the ad's frame.
    pop.hagemi->y = pop.sinsaCheck ? 42 : 0;
    // The ad frame reaches down to 35 in the box's coordinates, so the encouragement moves to 42
    // and its panel ends at 114, with the buttons below it.
    for (Sprite* s : {pop.line_btn, pop.tw_btn, pop.review_btn}) s->y = pop.sinsaCheck ? 152 : 116;
}

}  // namespace resultart
