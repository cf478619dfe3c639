// The look of the name scene: a blush page washed with the signature colour of the man chosen
// first and scattered with his hearts, a white card that shows the heroine's names as they are,
// and two buttons: change the names (rose) or keep them (outlined).
#include <algorithm>
#include <cmath>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "scenes/name_scene.h"

namespace {

using plat::make;

constexpr double kPi = 3.14159265358979323846;
// With the bleed, the page runs from y = -240 to 1200, so a screen taller than 960 still shows no
// bare edge.
constexpr double kW = 640, kH = 960, kBleed = 240;
// Sideways the page reaches over the strips of any wide screen (up to about 21:9).
constexpr double kBleedX = 1200;
// The card is centred (48 + 544 + 48 = 640) and ends at y = 608, which leaves 52 above the first
// button.
constexpr double kCardX = 48, kCardY = 268, kCardW = 544, kCardH = 340, kCardR = 28;
constexpr double kBtnW = 440, kBtnH = 88;
constexpr double kHenkoY = 660, kSonomamaY = 776;

// Makes a one-line text centred in a box of width w. x is the left edge of that box, but cy is its
// vertical centre, so callers give the middle of the line and not its top.
std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold, double w,
                                       double x, double cy) {
    auto t = make<plat::TextField>();
    plat::TextFormat f;
    f.size = std::max(size, theme::TEXT_MIN);
    f.color = color;
    f.bold = bold;
    f.align = plat::TextAlign::Center;
    t->setFormat(f);
    // The height is measured on a sample character when the text is empty. nowName is built empty
    // and filled only when the scene starts, and it needs its full height and position by then.
    t->setText(text.empty() ? "あ" : text);
    // If measuring yields nothing, the height is estimated from the font size: size 48 gives
    // ceil(69.6) = 70.
    double h = t->textHeight() > 0 ? t->textHeight() : std::ceil(f.size * 1.45);
    t->setText(text);
    t->setBox(w, h);
    t->mouseEnabled = false;
    t->x = x;
    // Lifts the text by 4% of its size. With size 48, h = 70 and cy = 404 this is 404 - 35 - 1.92,
    // rounded to 367.
    t->y = std::round(cy - h / 2 - f.size * 0.04);
    return t;
}

void drawHeart(plat::Graphics& g, double cx, double cy, double scale) { artkit::heartPath(g, cx, cy, scale, 48); }

// The page of one man: blush washed with his colour at the top, his hearts drifting down.
std::shared_ptr<plat::Shape> page(int n) {
    uint32_t col = theme::characterColor(n);
    auto s = make<plat::Shape>();
    s->name = "charHaikei_" + std::to_string(n);
    auto& g = s->graphics;
    g.beginFill(theme::BLUSH);
    // Spans x from -1200 to 1840, which is 3040 wide.
    g.drawRect(-kBleedX, -kBleed, kW + 2 * kBleedX, kH + 2 * kBleed);
    g.endFill();
    // The colour fades to nothing at y = 560, exactly where the rectangle below ends, so no edge
    // shows across the page. The middle stop lies at -240 + 0.45 * 800 = 120.
    g.beginLinearGradient({0, -kBleed}, {0, 560}, {{0, col, 0.55}, {0.45, col, 0.22}, {1, col, 0}});
    g.drawRect(-kBleedX, -kBleed, kW + 2 * kBleedX, 560 + kBleed);
    g.endFill();
    // The gradient and the circle share one radius and the rim is fully transparent; a smaller
    // circle would cut the glow off visibly.
    g.beginRadialGradient({kW / 2, 150}, 300, {{0, theme::PAPER, 0.55}, {1, theme::PAPER, 0}});
    g.drawCircle(kW / 2, 150, 300);
    g.endFill();
    g.beginRadialGradient({kW, kH}, 360, {{0, theme::HAPPY_TONE, 0.35}, {1, theme::HAPPY_TONE, 0}});
    g.drawCircle(kW, kH, 360);
    g.endFill();
    // Each row is centre x, centre y, scale and alpha.
    const double hearts[][4] = {{70, 70, 1.3, 0.22},  {560, 110, 1.8, 0.2},  {120, 210, 0.8, 0.25},
                                {600, 250, 0.9, 0.2}, {40, 660, 1.1, 0.14},  {590, 640, 1.4, 0.14},
                                {80, 900, 1.6, 0.16}, {330, 930, 0.9, 0.14}, {520, 900, 1.0, 0.18}};
    for (const auto& h : hearts) {
        g.beginFill(col, h[3]);
        drawHeart(g, h[0], h[1], h[2]);
        g.endFill();
    }
    return s;
}

// Draws a pill in its own coordinates, with y as its top edge; the radius of half the height
// rounds the ends fully. The sprite is centred at x = (640 - 440) / 2 = 100.
std::shared_ptr<plat::Sprite> button(const std::string& name, const std::string& text, double y, bool filled) {
    auto b = make<plat::Sprite>();
    b->name = name;
    b->x = (kW - kBtnW) / 2;
    b->y = y;
    auto& g = b->graphics;
    double r = kBtnH / 2;
    if (filled) {
        g.beginFill(theme::DEEP_ROSE, 0.28);
        // The shadow is drawn first and 6 lower, so only its lower rim shows under the face.
        g.drawRoundRect(0, 6, kBtnW, kBtnH, r);
        g.endFill();
        g.beginLinearGradient({0, 0}, {0, kBtnH}, {{0, theme::ROSE}, {1, theme::DEEP_ROSE}});
        g.drawRoundRect(0, 0, kBtnW, kBtnH, r);
        g.endFill();
        g.beginLinearGradient({0, 0}, {0, kBtnH / 2}, {{0, theme::PAPER, 0.28}, {1, theme::PAPER, 0}});
        g.drawRoundRect(4, 3, kBtnW - 8, kBtnH / 2, r - 4);
        g.endFill();
    } else {
        g.beginFill(theme::ROSE, 0.18);
        g.drawRoundRect(0, 5, kBtnW, kBtnH, r);
        g.endFill();
        g.lineStyle(3, theme::ROSE);
        g.beginFill(theme::PAPER);
        g.drawRoundRect(0, 0, kBtnW, kBtnH, r);
        g.endFill();
        g.lineStyle();
    }
    auto t = label(text, theme::TEXT_LARGE + 2, filled ? theme::PAPER : theme::DEEP_ROSE, true, kBtnW, 0, kBtnH / 2);
    b->addChild(t.get());
    return b;
}

}  // namespace

// Children are added from back to front, since later ones cover earlier ones. The parts stored in
// p are those the scene fills or listens to afterwards; the rest is fixed decoration.
void buildNameSceneArt(NameScene& scene, NameScene::Parts& p) {
    p.charHaikei = make<plat::Clip>(6);
    p.charHaikei->name = "charHaikei";
    // Stopped so that the frame stays a choice of page and does not run on as an animation.
    p.charHaikei->stop();
    std::vector<plat::DisplayObject*> pages;
    for (int n = 1; n <= 6; ++n) {
        auto s = page(n);
        p.charHaikei->addChild(s.get());
        pages.push_back(s.get());
    }
    // The poser keeps raw pointers, so the pages must remain children of this clip, which keeps
    // them alive once the local handles are gone. Frames count from 1 and the list from 0: frame 3
    // shows pages[2] and hides the other five.
    p.charHaikei->setPoser([pages](plat::Clip&, int fr) {
        for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = int(i) + 1 == fr;
    });
    scene.addChild(p.charHaikei.get());

    // The heading with a small heart above it.
    auto heart = make<plat::Shape>();
    heart->graphics.beginFill(theme::ROSE);
    drawHeart(heart->graphics, kW / 2, 132, 1.5);
    heart->graphics.endFill();
    heart->graphics.beginFill(theme::PAPER, 0.45);
    heart->graphics.drawEllipse(kW / 2 - 16, 118, 9, 6);
    heart->graphics.endFill();
    scene.addChild(heart.get());
    auto title = label("ヒロインの名前", 40, theme::INK, true, kW, 0, 200);
    scene.addChild(title.get());

    // The card with the names as they are.
    auto card = make<plat::Shape>();
    card->name = "name_card";
    auto& cg = card->graphics;
    cg.beginFill(theme::DEEP_ROSE, 0.12);
    cg.drawRoundRect(kCardX, kCardY + 8, kCardW, kCardH, kCardR);
    cg.endFill();
    cg.lineStyle(2, theme::LINE);
    cg.beginFill(theme::PAPER);
    cg.drawRoundRect(kCardX, kCardY, kCardW, kCardH, kCardR);
    cg.endFill();
    // Ends the outline; otherwise the pill and the divider drawn next would be stroked too.
    cg.lineStyle();
    cg.beginFill(theme::BLUSH);
    // The pill's middle is at 34 + 22 = 56 below the card's top, the same centre the tag text
    // gets; move both together.
    cg.drawRoundRect(kW / 2 - 110, kCardY + 34, 220, 44, 22);
    cg.endFill();
    cg.beginFill(theme::HAPPY_TONE, 0.6);
    cg.drawRoundRect(kW / 2 - 120, kCardY + 184, 240, 4, 2);
    cg.endFill();
    scene.addChild(card.get());
    auto tag = label("いまの名前", theme::TEXT_SMALL, theme::DEEP_ROSE, true, kCardW, kCardX, kCardY + 56);
    scene.addChild(tag.get());
    // Keeps a margin of 20 on each side inside the card, so the names have 504 units of width.
    p.nowName = label("", 48, theme::INK, true, kCardW - 40, kCardX + 20, kCardY + 136);
    p.nowName->name = "nowName";
    scene.addChild(p.nowName.get());
    auto hint1 = label("彼からのメッセージで", theme::TEXT_SMALL, theme::MUTED, false, kCardW, kCardX, kCardY + 240);
    auto hint2 = label("あなたはこの名前で呼ばれます", theme::TEXT_SMALL, theme::MUTED, false, kCardW, kCardX,
                       kCardY + 276);
    scene.addChild(hint1.get());
    scene.addChild(hint2.get());

    p.henkoBtn = button("henkoBtn", "名前を変える", kHenkoY, true);
    scene.addChild(p.henkoBtn.get());
    p.sonomamaBtn = button("sonomamaBtn", "このままではじめる", kSonomamaY, false);
    scene.addChild(p.sonomamaBtn.get());
}
