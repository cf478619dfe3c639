// The settings screen on the blush background between the header and the footer. Without ads the
// eight buttons are rows of three white cards: the game (her name, sound, notifications), Tovelia
// (share, review) and the maker's apps (each with its own icon). Beside a live ad they become two
// rows of four round tiles under the ad's frame. The two switches show a rose toggle when on and a
// grey one when off (frames 1 and 2).
#include <cmath>
#include <memory>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/card_art.h"
#include "scenes/settei_pop.h"

using plat::make;
using plat::Shape;
using plat::Sprite;

namespace {

// Draws the settings screen once and then switches it between a list and a tile look.
// buildSetteiArt works out the vertical positions, draws the cards and the ad frame, and gives
// every button both a row and a tile; icon and drawToggle supply the drawings inside them. The
// result is a Parts record of plain pointers, row positions and the top edge. layoutSetteiArt
// works from that record alone, so it must be filled first, and it only moves and shows or hides
// what is already built.
constexpr double kTop = theme::HEADER_HEIGHT;                 // 96
constexpr double kBottom = 960 - theme::FOOTER_HEIGHT;        // 856
constexpr double kRowW = 560, kRowH = 68, kCardX = 40;

enum class Icon { Name, Sound, Bell, Share, Review, StarApp, CatApp, LeafApp };

// The number n, not the place in the table, names the button and indexes btn and rowY in Parts.
// The list order differs from it: number 4 stands sixth. label is the text of the row, tile the
// shorter one for the narrow tile.
struct ButtonDef {
    int n;
    Icon icon;
    const char* label;
    const char* tile;
};
// In the order of the list.
constexpr ButtonDef kButtons[] = {
    {1, Icon::Name, "名前を変える", "名前"},
    {2, Icon::Sound, "サウンド", "サウンド"},
    {3, Icon::Bell, "彼からの通知", "通知"},
    {5, Icon::Share, "友だちにすすめる", "すすめる"},
    {6, Icon::Review, "レビューを書く", "レビュー"},
    {4, Icon::StarApp, "星降る夜のメッセージ", "星降る夜"},
    {7, Icon::CatApp, "ねこカフェ日和", "ねこカフェ"},
    {8, Icon::LeafApp, "ことのは占い", "ことのは"},
};
constexpr const char* kSections[] = {"ゲーム", "Tovelia", "ノルヴェインのアプリ"};
// Runs parallel to kButtons and gives the index into kSections. Buttons of one section must stay
// next to each other, because a change of value starts a new title and card.
constexpr int kSectionOf[] = {0, 0, 0, 1, 1, 2, 2, 2};

uint32_t iconColor(Icon i) {
    switch (i) {
        case Icon::StarApp: return 0x4B5BA6;
        case Icon::CatApp: return 0xF29A38;
        case Icon::LeafApp: return 0x8A63C9;
        default: return theme::ROSE;
    }
}

// A round (or, for the maker's apps, rounded-square) icon of radius r centred on (0, 0).
std::shared_ptr<Shape> icon(Icon kind, double r) {
    // Mouse input is off so that the icon never takes a touch meant for its button.
    auto s = make<Shape>();
    s->mouseEnabled = false;
    auto& g = s->graphics;
    const uint32_t col = iconColor(kind);
    const bool app = kind == Icon::StarApp || kind == Icon::CatApp || kind == Icon::LeafApp;
    // An app icon gets an opaque square in its own colour with light ink on top; the others get a
    // pale disc at 14% with rose ink.
    g.beginFill(col, app ? 1.0 : 0.14);
    if (app) g.drawRoundRect(-r, -r, 2 * r, 2 * r, r * 0.7);
    else g.drawCircle(0, 0, r);
    g.endFill();
    // Scales the glyph coordinates: the row's r = 22 gives about 0.92, the tile's r = 26 about
    // 1.08.
    const double u = r / 24;  // glyphs are drawn for r = 24
    const uint32_t ink = app ? theme::PAPER : theme::ROSE;
    switch (kind) {
        case Icon::Name:  // a pen
            g.beginFill(ink);
            g.moveTo(-10 * u, 10 * u);
            g.lineTo(-7 * u, 2 * u);
            g.lineTo(6 * u, -11 * u);
            g.lineTo(11 * u, -6 * u);
            g.lineTo(-2 * u, 7 * u);
            g.closePath();
            g.endFill();
            break;
        case Icon::Sound:  // a note
            g.beginFill(ink);
            g.drawEllipse(-11 * u, 4 * u, 11 * u, 8 * u);
            g.drawRect(-2.5 * u, -12 * u, 3 * u, 20 * u);
            g.moveTo(0, -12 * u);
            g.curveTo(10 * u, -8 * u, 9 * u, 0);
            g.curveTo(6 * u, -5 * u, 0, -6 * u);
            g.closePath();
            g.endFill();
            break;
        case Icon::Bell:
            g.beginFill(ink);
            g.moveTo(-11 * u, 7 * u);
            g.curveTo(-8 * u, 3 * u, -8 * u, -2 * u);
            g.curveTo(-8 * u, -11 * u, 0, -11 * u);
            g.curveTo(8 * u, -11 * u, 8 * u, -2 * u);
            g.curveTo(8 * u, 3 * u, 11 * u, 7 * u);
            g.closePath();
            g.drawCircle(0, 10 * u, 3 * u);
            g.endFill();
            break;
        case Icon::Share:  // three dots joined
            g.lineStyle(2.5 * u, ink);
            g.moveTo(-7 * u, 0);
            g.lineTo(7 * u, -7 * u);
            g.moveTo(-7 * u, 0);
            g.lineTo(7 * u, 7 * u);
            // The line is switched off before the dots are drawn, so they get no outline; they
            // also cover the ends of the two strokes.
            g.lineStyle();
            g.beginFill(ink);
            g.drawCircle(-7 * u, 0, 4.5 * u);
            g.drawCircle(7 * u, -7 * u, 4.5 * u);
            g.drawCircle(7 * u, 7 * u, 4.5 * u);
            g.endFill();
            break;
        case Icon::Review: {  // a star
            g.beginFill(ink);
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart from straight up, take the outer radius 13 and the
                // inner 5.5 in turn, which makes five tips.
                const double a = -artkit::PI / 2 + i * artkit::PI / 5;
                const double rr = (i % 2 ? 5.5 : 13) * u;
                if (i == 0) g.moveTo(std::cos(a) * rr, std::sin(a) * rr);
                else g.lineTo(std::cos(a) * rr, std::sin(a) * rr);
            }
            g.closePath();
            g.endFill();
            break;
        }
        case Icon::StarApp:
            g.beginFill(0xFFF3C2);
            g.drawCircle(7 * u, -7 * u, 7 * u);
            // A second disc in the background colour, shifted up and right, bites into the pale
            // one and leaves a crescent. It has to match col, the fill of the square behind it.
            g.beginFill(col);
            g.drawCircle(10 * u, -10 * u, 6 * u);
            g.beginFill(0xFFE39A);
            for (int i = 0; i < 10; ++i) {
                const double a = -artkit::PI / 2 + i * artkit::PI / 5;
                const double rr = (i % 2 ? 4 : 10) * u;
                const double cx = -5 * u, cy = 5 * u;
                if (i == 0) g.moveTo(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                else g.lineTo(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            }
            g.closePath();
            g.endFill();
            break;
        case Icon::CatApp:  // a cat's face
            g.beginFill(theme::PAPER);
            g.moveTo(-12 * u, -2 * u);
            g.lineTo(-11 * u, -14 * u);
            g.lineTo(-3 * u, -8 * u);
            g.lineTo(3 * u, -8 * u);
            g.lineTo(11 * u, -14 * u);
            g.lineTo(12 * u, -2 * u);
            g.closePath();
            // The face is drawn over the lower part of the ears, so only their tips stand out
            // above it.
            g.drawEllipse(-13 * u, -9 * u, 26 * u, 21 * u);
            g.beginFill(theme::INK);
            g.drawCircle(-5 * u, 1 * u, 1.8 * u);
            g.drawCircle(5 * u, 1 * u, 1.8 * u);
            g.beginFill(0xF08C9C);
            g.drawCircle(0, 5 * u, 1.6 * u);
            g.endFill();
            break;
        case Icon::LeafApp:  // a leaf
            g.beginFill(0x9ED88B);
            g.moveTo(-10 * u, 11 * u);
            g.curveTo(-13 * u, -6 * u, 4 * u, -13 * u);
            g.curveTo(15 * u, -16 * u, 12 * u, -4 * u);
            g.curveTo(8 * u, 11 * u, -10 * u, 11 * u);
            g.closePath();
            g.endFill();
            // The vein is stroked after the leaf's fill has ended, so its open curve is not
            // filled.
            g.lineStyle(1.6 * u, 0x4E8A40);
            g.moveTo(-10 * u, 11 * u);
            g.curveTo(0, 0, 9 * u, -8 * u);
            g.lineStyle();
            break;
    }
    return s;
}

// A toggle: a rose track with its knob at the right when on, grey with the knob left when off.
void drawToggle(plat::Graphics& g, bool on, double cx, double cy) {
    // The shape is redrawn at every change of state, so the earlier drawing has to go first.
    g.clear();
    g.beginFill(on ? theme::ROSE : theme::LINE);
    g.drawRoundRect(cx - 34, cy - 19, 68, 38, 38);
    g.beginFill(theme::INK, 0.12);
    // The knob's shadow lies 2 lower and is drawn before the knob. With radius 15 and an offset of
    // 15, the knob keeps 4 units from the track's edge (34 - 30, and 19 - 15).
    g.drawCircle(on ? cx + 15 : cx - 15, cy + 2, 15);
    g.beginFill(theme::PAPER);
    g.drawCircle(on ? cx + 15 : cx - 15, cy, 15);
    g.endFill();
}

}  // namespace

// Adds everything to pop and returns plain pointers to it. The local shared pointers end with this
// function, so the parts are usable only while the display tree keeps them. The buttons are
// children of pop rather than of list, so hiding the list's titles and cards does not hide them;
// they are added last and lie above the cards.
SetteiPop::Parts buildSetteiArt(Sprite& pop, const SceneDisplay& display) {
    SetteiPop::Parts p;
    const plat::Rect area = cardart::displayArea(display);
    // The bars sit at the display's edges: the screen fills what lies between them.
    const double top = kTop - display.marginY(), bottom = kBottom + display.marginY();
    p.top = top;
    pop.graphics.beginFill(theme::BLUSH);
    // Reaches 4 units past both edges, so that the blush runs under the bars and no gap shows at
    // the seams.
    pop.graphics.drawRect(area.x, top - 4, area.width, bottom - top + 8);
    pop.graphics.endFill();

    auto list = make<Sprite>();
    list->name = "list";
    auto tiles = make<Sprite>();
    tiles->name = "tiles";
    tiles->mouseEnabled = false;
    pop.addChild(list.get());
    pop.addChild(tiles.get());
    p.list = list.get();
    p.tiles = tiles.get();

    // The list: section titles and white cards behind the rows.
    double y = top + 18;
    int section = -1;
    // Indexed by button number, 1 to 8; entry 0 stays unused.
    std::array<double, 9> rowY{};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (kSectionOf[i] != section) {
            section = kSectionOf[i];
            if (section > 0) y += 14;
            auto t = artkit::label(kSections[section], theme::TEXT_SMALL, theme::MUTED, true, kRowW, plat::TextAlign::Left);
            t->x = kCardX + 12;
            t->y = y;
            list->addChild(t.get());
            y += 38;
            int rows = 0;
            // Counts the rows of this section ahead of time, because the card must be drawn at its
            // full height before its buttons are placed.
            for (size_t k = i; k < std::size(kButtons) && kSectionOf[k] == section; ++k) ++rows;
            auto cardShape = make<Shape>();
            auto& g = cardShape->graphics;
            g.beginFill(theme::INK, 0.06);
            g.drawRoundRect(kCardX, y + 3, kRowW, rows * kRowH, theme::RADIUS);
            g.beginFill(theme::PAPER);
            g.drawRoundRect(kCardX, y, kRowW, rows * kRowH, theme::RADIUS);
            g.endFill();
            for (int r = 1; r < rows; ++r) {
                g.beginFill(theme::LINE);
                // The divider starts at 84, level with the row's text, and ends 20 short of the
                // card's right edge.
                g.drawRect(kCardX + 84, y + r * kRowH, kRowW - 104, 1.5);
                g.endFill();
            }
            cardShape->mouseEnabled = false;
            list->addChild(cardShape.get());
        }
        rowY[size_t(kButtons[i].n)] = y;
        y += kRowH;
    }

    // The ad's frame (450 x 375 inside), at the top beside the tiles.
    auto waku = make<Sprite>();
    waku->name = "_ad_waku";
    waku->x = 320;
    // The frame's origin is the centre of the ad area, so the drawing below uses half sizes. Its
    // white card reaches from top + 20 to top + 419.
    waku->y = top + 24 + 375 / 2.0 + 6;
    auto& wg = waku->graphics;
    wg.beginFill(theme::INK, 0.06);
    wg.drawRoundRect(-237, -187.5 - 10 + 3, 474, 399, 18);
    wg.beginFill(theme::PAPER);
    wg.drawRoundRect(-237, -187.5 - 10, 474, 399, 18);
    wg.endFill();
    auto place = make<Shape>();
    place->name = "_ad";
    place->graphics.beginFill(theme::LINE, 0.35);
    place->graphics.drawRect(-225, -187.5, 450, 375);
    place->graphics.endFill();
    waku->addChild(place.get());
    pop.addChild(waku.get());
    p._ad_waku = waku.get();
    p._ad = place.get();

    // The buttons, each with its row look and its tile look.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonDef& d = kButtons[i];
        // Buttons 2 and 3 are two-frame clips whose frame holds the state; the rest are plain
        // sprites.
        const bool toggle = d.n == 2 || d.n == 3;
        std::shared_ptr<Sprite> b = toggle ? std::shared_ptr<Sprite>(make<plat::Clip>(2)) : make<Sprite>();
        b->name = "btn" + std::to_string(d.n);
        // The row.
        auto row = make<Sprite>();
        // layoutSetteiArt finds the two looks by the names "row" and "tile" and uses them without
        // a null check, so the names must agree there.
        row->name = "row";
        row->graphics.beginFill(theme::PAPER, 0.01);  // the whole row takes the touch
        row->graphics.drawRect(0, 0, kRowW, kRowH);
        row->graphics.endFill();
        auto ic = icon(d.icon, 22);
        ic->x = 46;
        ic->y = kRowH / 2;
        row->addChild(ic.get());
        auto label = artkit::label(d.label, theme::TEXT_BODY, theme::INK, false, 300, plat::TextAlign::Left, false);
        label->x = 84;
        label->y = kRowH / 2 - label->textHeight() / 2 - 1;
        row->addChild(label.get());
        // The tile.
        auto tile = make<Sprite>();
        tile->name = "tile";
        auto& tg = tile->graphics;
        tg.beginFill(theme::INK, 0.06);
        tg.drawRoundRect(-68, -62 + 3, 136, 124, 22);
        tg.beginFill(theme::PAPER);
        tg.drawRoundRect(-68, -62, 136, 124, 22);
        tg.endFill();
        auto tic = icon(d.icon, 26);
        tic->y = -18;
        tile->addChild(tic.get());
        auto tlabel = artkit::label(d.tile, theme::TEXT_MIN, theme::INK, false, 136, plat::TextAlign::Center, false);
        tlabel->x = -68;
        tlabel->y = 22;
        tile->addChild(tlabel.get());
        b->addChild(row.get());
        b->addChild(tile.get());
        if (toggle) {
            auto sw = make<Shape>();
            sw->name = "switch";
            sw->mouseEnabled = false;
            row->addChild(sw.get());
            auto state = artkit::label("OFF", theme::TEXT_SMALL, theme::MUTED, true, 100, plat::TextAlign::Right, false);
            // The right-aligned box ends at 448, which leaves 14 before the track's left edge at
            // 462.
            state->x = kRowW - 212;
            state->y = kRowH / 2 - state->textHeight() / 2 - 1;
            row->addChild(state.get());
            auto tsw = make<Shape>();
            tsw->mouseEnabled = false;
            tsw->scaleX = tsw->scaleY = 0.6;
            tsw->x = 38;
            tsw->y = -40;
            tile->addChild(tsw.get());
            auto* clip = static_cast<plat::Clip*>(b.get());
            Shape* swp = sw.get();
            Shape* tswp = tsw.get();
            plat::TextField* statep = state.get();
            // Both toggles and the text are redrawn together, even in the hidden look, so a change
            // of layout needs no refresh. The captured pointers belong to children of this clip
            // and must not outlive them.
            clip->setPoser([swp, tswp, statep](plat::Clip&, int frame) {
                const bool on = frame == 1;
                drawToggle(swp->graphics, on, kRowW - 64, kRowH / 2);
                drawToggle(tswp->graphics, on, 0, 0);
                statep->setText(on ? "ON" : "OFF");
            });
            // The switch starts as on; frame 2 has to be selected for a setting that is off.
            clip->gotoAndStop(1);
            if (d.n == 2) p.btn2 = clip;
            else p.btn3 = clip;
        } else {
            // A chevron, or for the name the heroine's name.
            if (d.n == 1) {
                // The text gives the label a height for centring the line; the field is handed out
                // as nameText.
                auto nm = artkit::label("あ", theme::TEXT_SMALL, theme::MUTED, false, 200, plat::TextAlign::Right, false);
                nm->name = "nameText";
                nm->x = kRowW - 248;
                nm->y = kRowH / 2 - nm->textHeight() / 2 - 1;
                row->addChild(nm.get());
                p.nameText = nm.get();
            }
            auto chev = make<Shape>();
            chev->mouseEnabled = false;
            chev->graphics.lineStyle(3, theme::MUTED);
            chev->graphics.moveTo(kRowW - 36, kRowH / 2 - 9);
            chev->graphics.lineTo(kRowW - 27, kRowH / 2);
            chev->graphics.lineTo(kRowW - 36, kRowH / 2 + 9);
            chev->graphics.lineStyle();
            row->addChild(chev.get());
        }
        // Kept in Parts so that the layout can put the button back in its row after the tile look.
        p.rowY[size_t(d.n)] = rowY[size_t(d.n)];
        pop.addChild(b.get());
        p.btn[size_t(d.n)] = b.get();
    }
    // Starts in the list look, which also gives the buttons their first positions.
    layoutSetteiArt(p, false);
    return p;
}

// Sets positions and visibility outright from withAd, so it can be called repeatedly and in either
// direction.
void layoutSetteiArt(SetteiPop::Parts& p, bool withAd) {
    p.list->visible = !withAd;
    p.tiles->visible = withAd;
    p._ad_waku->visible = withAd;
    // List order of the buttons: the tiles follow it, four to a row under the ad.
    static constexpr int order[] = {1, 2, 3, 5, 6, 4, 7, 8};
    // The centre of the first tile row, top + 509. A tile reaches 62 above it, to top + 447, which
    // is 28 below the ad's card.
    const double tileTop = p.top + 24 + 399 + 24 + 62;
    int k = 0;
    for (int n : order) {
        plat::Sprite* b = p.btn[size_t(n)];
        // A missing button is skipped without advancing k, so the following tiles close the gap.
        if (!b) continue;
        auto* row = b->getChildByName("row");
        auto* tile = b->getChildByName("tile");
        row->visible = !withAd;
        tile->visible = withAd;
        if (withAd) {
            // Columns are centred on 320 at 98, 246, 394 and 542; tiles 136 wide leave gaps of 12.
            // Button 4 has k = 5, so it takes the second column of the second row, at x = 246 and
            // y = tileTop + 136.
            b->x = 320 + (k % 4 - 1.5) * 148;
            b->y = tileTop + (k / 4) * 136;
        } else {
            b->x = kCardX;
            b->y = p.rowY[size_t(n)];
        }
        ++k;
    }
}
