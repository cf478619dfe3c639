// The header is the brand rose with the tab's title in white; at its left the video button, a
// small ticket with the count the player owns, at its right a gear for the settings. The footer is
// paper with a hairline above it and four tab buttons drawn as simple line icons with their labels;
// the open tab's icon and label turn rose. A badge is a red disc with a white count.
#include "game/game_scene_art.h"

#include <cmath>
#include <string>

#include "lib/art_kit.h"
#include "lib/theme.h"

using plat::Clip;
using plat::make;
using plat::Shape;
using plat::Sprite;
using plat::TextField;

namespace {

// Builds the scene's background, header and footer as a display tree and hands back raw pointers
// to the parts the scene changes later. buildGameSceneBars draws the header, then makes one
// two-frame button for each tab out of two tabFace looks and a makeBadge badge. The shared
// pointers made here end with each function, so the pointers in GameSceneBars are good just as
// long as the display tree keeps the parts. Badges start hidden, and showBadge fills and sizes
// them from the pointers returned.
constexpr double kFooterY = 960 - theme::FOOTER_HEIGHT;
constexpr double kTabW = 160;
// Tab numbers run from 1 to 4 and index this table directly, so slot 0 just holds the place.
const char* const kTabLabels[5] = {"", "友だち", "トーク", "タイムライン", "おすすめ"};

// The tab icons, 44 units tall, centred on (0, 0), drawn with the Graphics' current line style.
void drawTabIcon(plat::Graphics& g, int tab, uint32_t color) {
    g.lineStyle(3.2, color);
    switch (tab) {
        case 1:  // two friends
            g.drawCircle(-7, -9, 8);
            g.moveTo(-22, 16);
            g.cubicTo(-22, 2, 8, 2, 8, 16);
            g.drawCircle(11, -6, 6);
            g.moveTo(12, 4);
            g.cubicTo(20, 4, 24, 9, 24, 16);
            break;
        case 2:  // a speech balloon with three dots
            g.drawRoundRect(-22, -18, 44, 30, 12);
            g.moveTo(-8, 12);
            g.lineTo(-14, 20);
            g.lineTo(2, 12);
            // The outline ends here so that the three dots, at x -10, 0 and 10, are plain filled
            // discs.
            g.lineStyle();
            g.beginFill(color);
            for (int i = -1; i <= 1; ++i) g.drawCircle(i * 10, -3, 2.6);
            g.endFill();
            break;
        case 3:  // a feed of posts
            g.drawRoundRect(-20, -19, 40, 38, 8);
            g.moveTo(-11, -8);
            g.lineTo(11, -8);
            g.moveTo(-11, 1);
            g.lineTo(11, 1);
            g.moveTo(-11, 10);
            g.lineTo(3, 10);
            break;
        // Tab 4 comes here, as would a number outside 1 to 3.
        default: {  // a gift with a heart
            g.drawRoundRect(-19, -8, 38, 26, 5);
            g.moveTo(-22, -8);
            g.lineTo(22, -8);
            g.moveTo(0, -8);
            g.lineTo(0, 18);
            g.lineStyle();
            g.beginFill(color);
            artkit::heartPath(g, 0, -15, 0.42);
            g.endFill();
            break;
        }
    }
    // Leaves no line style behind for whatever is drawn next on the same Graphics.
    g.lineStyle();
}

// Makes one complete look of a tab button. Each tab gets two, muted and rose, and the button's
// poser shows one of them at a time. The face and its icon take no taps, which leaves them to the
// button's own hit area.
std::shared_ptr<Sprite> tabFace(int tab, uint32_t color, bool selected) {
    auto face = make<Sprite>();
    face->mouseEnabled = false;
    if (selected) {
        // The tinted plate is 140 wide in a column of 160, which leaves 10 units free at either
        // side.
        face->graphics.beginFill(theme::ROSE, 0.08);
        face->graphics.drawRoundRect(-70, -46, 140, 92, 22);
        face->graphics.endFill();
    }
    auto icon = make<Shape>();
    icon->y = -12;
    drawTabIcon(icon->graphics, tab, color);
    icon->mouseEnabled = false;
    face->addChild(icon.get());
    auto label = artkit::label(kTabLabels[tab], theme::TEXT_MIN, color, selected, kTabW);
    // The label's box is as wide as the column, so starting it half a column to the left centres
    // it on the button.
    label->x = -kTabW / 2;
    label->y = 18;
    face->addChild(label.get());
    return face;
}

// Returns the badge and sets cnt to the text field inside it. The field belongs to the inner
// sprite, so cnt must not outlive the badge. The disc is drawn later, by showBadge, on the badge's
// own graphics.
std::shared_ptr<Sprite> makeBadge(TextField*& cnt) {
    auto badge = make<Sprite>();
    badge->name = "_badge";
    badge->mouseEnabled = false;
    badge->visible = false;
    auto in = make<Sprite>();
    in->name = "_in";
    in->mouseEnabled = false;
    badge->addChild(in.get());
    auto t = artkit::label("", theme::TEXT_MIN, theme::PAPER, true, 60);
    t->name = "_cnt";
    in->addChild(t.get());
    cnt = t.get();
    return badge;
}

}  // namespace

// Has to be called before the screens and bars are added, since later children lie above earlier
// ones. With the mouse off, the page takes no taps itself.
void buildGameBackground(Sprite& scene, const plat::Rect& display) {
    auto bg = make<Shape>();
    bg->name = "_bg";
    bg->mouseEnabled = false;
    bg->graphics.beginFill(theme::BLUSH);
    bg->graphics.drawRect(display.x, display.y, display.width, display.height);
    bg->graphics.endFill();
    scene.addChild(bg.get());
}

void showBadge(Sprite& badge, TextField& cnt, int n) {
    badge.visible = n > 0;
    // At 0 or below the old count and disc stay as they were, just hidden; the next positive count
    // replaces both.
    if (n <= 0) return;
    cnt.setText(std::to_string(n));
    // The text must be set before it is measured. A text 10 wide gives 28, raised to 36, which is
    // a disc; a text 30 wide gives 48, a pill of the same height.
    const double w = std::max(36.0, cnt.textWidth() + 18), h = 36;
    // Without the clear, a wider pill from an earlier count would still show behind a narrower
    // one.
    badge.graphics.clear();
    badge.graphics.beginFill(theme::PAPER);
    // A paper rim, 3 units larger on each side than the red shape drawn over it.
    badge.graphics.drawRoundRect(-w / 2 - 3, -h / 2 - 3, w + 6, h + 6, h + 6);
    badge.graphics.beginFill(theme::BADGE);
    badge.graphics.drawRoundRect(-w / 2, -h / 2, w, h, h);
    badge.graphics.endFill();
    cnt.x = -cnt.boxWidth() / 2;
    cnt.y = -cnt.textHeight() / 2;
}

GameSceneBars buildGameSceneBars(Sprite& scene, const plat::Rect& display) {
    GameSceneBars bars;
    // The bars cover at least the 640-wide stage. A display from -80 with width 800 gives bars
    // from -80 to 720; one narrower than the stage still gets 0 to 640.
    const double left = std::min(0.0, display.x), width = std::max(640.0, display.width);

    // ---- header ----
    auto header = make<Sprite>();
    header->name = "_header";
    auto& hg = header->graphics;
    // A soft shadow in the 12 units below the header, fading from 0.18 to nothing.
    hg.beginLinearGradient({0, theme::HEADER_HEIGHT}, {0, theme::HEADER_HEIGHT + 12},
                           {{0, theme::DEEP_ROSE, 0.18}, {1, theme::DEEP_ROSE, 0}});
    hg.drawRect(left, theme::HEADER_HEIGHT, width, 12);
    hg.beginLinearGradient({0, 0}, {640, theme::HEADER_HEIGHT}, {{0, theme::ROSE}, {1, 0xEE7F93}});
    hg.drawRect(left, -600, width, 600 + theme::HEADER_HEIGHT);  // reaches up over a tall display
    hg.endFill();
    auto midasi = artkit::label("トーク", theme::TEXT_TITLE, theme::PAPER, true, 400);
    midasi->name = "_midasi";
    midasi->x = 120;
    midasi->y = (theme::HEADER_HEIGHT - midasi->textHeight()) / 2;
    header->addChild(midasi.get());
    bars.midasi = midasi.get();

    auto gear = make<Sprite>();
    gear->name = "h_btn";
    gear->x = 640 - 56;
    gear->y = theme::HEADER_HEIGHT / 2;
    auto& gg = gear->graphics;
    gg.beginFill(theme::PAPER, 0.001);  // the whole button catches taps
    gg.drawCircle(0, 0, 40);
    gg.endFill();
    gg.beginFill(theme::PAPER);
    // Eight discs, 45 degrees apart on a circle of radius 15, become the teeth: the body of radius
    // 15 covers their inner halves and they reach out to 20.5.
    for (int i = 0; i < 8; ++i) {
        const double a = i * artkit::PI / 4;
        gg.drawCircle(std::cos(a) * 15, std::sin(a) * 15, 5.5);
    }
    gg.drawCircle(0, 0, 15);
    gg.endFill();
    // A disc in the header's rose, drawn last, reads as the hole in the gear.
    gg.beginFill(theme::ROSE);
    gg.drawCircle(0, 0, 6.5);
    gg.endFill();
    header->addChild(gear.get());
    bars.settingsBtn = gear.get();

    auto doga = make<Sprite>();
    doga->name = "dogaBtn";
    doga->x = 24;
    doga->y = theme::HEADER_HEIGHT / 2;
    auto& dg = doga->graphics;
    dg.beginFill(theme::PAPER, 0.22);
    dg.drawRoundRect(0, -24, 112, 48, 48);
    dg.beginFill(theme::PAPER);
    // a ticket with notched ends
    dg.drawRoundRect(12, -12, 34, 24, 5);
    // The notches are rose discs centred on the ticket's two ends, x 12 and 12 + 34 = 46.
    dg.beginFill(theme::ROSE);
    dg.drawCircle(12, 0, 4);
    dg.drawCircle(46, 0, 4);
    dg.endFill();
    auto kazu = artkit::label("×0", theme::TEXT_SMALL, theme::PAPER, true, 60, plat::TextAlign::Left);
    kazu->name = "kazu";
    kazu->x = 52;
    kazu->y = -kazu->textHeight() / 2;
    doga->addChild(kazu.get());
    header->addChild(doga.get());
    bars.dogaBtn = doga.get();
    bars.kazu = kazu.get();
    scene.addChild(header.get());
    bars.header = header.get();

    // ---- footer ----
    auto footer = make<Sprite>();
    footer->name = "_footer";
    footer->y = kFooterY;
    auto& fg = footer->graphics;
    fg.beginFill(theme::PAPER);
    fg.drawRect(left, 0, width, theme::FOOTER_HEIGHT + 600);  // reaches down over a tall display
    fg.beginFill(theme::LINE);
    fg.drawRect(left, 0, width, 1.5);
    fg.endFill();
    for (int tab = 1; tab <= 4; ++tab) {
        auto btn = make<Clip>(2);
        btn->name = "f_btn" + std::to_string(tab);
        // The origin is the column's centre: 80 for tab 1, 560 for tab 4.
        btn->x = kTabW * (tab - 1) + kTabW / 2;
        btn->y = theme::FOOTER_HEIGHT / 2;
        // The same nearly clear fill as the gear's, over the full column, so neighbouring buttons
        // meet without a gap.
        btn->graphics.beginFill(theme::PAPER, 0.001);
        btn->graphics.drawRect(-kTabW / 2, -theme::FOOTER_HEIGHT / 2, kTabW, theme::FOOTER_HEIGHT);
        btn->graphics.endFill();
        auto resting = tabFace(tab, theme::MUTED, false);
        auto selected = tabFace(tab, theme::ROSE, true);
        btn->addChild(resting.get());
        btn->addChild(selected.get());
        // The poser holds plain pointers, so both faces have to stay children of this button for
        // as long as it can change frame.
        btn->setPoser([r = resting.get(), s = selected.get()](Clip&, int frame) {
            r->visible = frame == 1;
            s->visible = frame == 2;
        });
        // Comes after setPoser: until the poser has run for frame 1, both faces are visible on top
        // of each other.
        btn->gotoAndStop(1);
        TextField* cnt = nullptr;
        auto badge = makeBadge(cnt);
        badge->x = 30;
        badge->y = -26;
        // Added after the faces so that the badge lies over the icon's upper right.
        btn->addChild(badge.get());
        footer->addChild(btn.get());
        // Slot 0 of the three arrays stays null; index them with 1 to 4.
        bars.tab[size_t(tab)] = btn.get();
        bars.badge[size_t(tab)] = badge.get();
        bars.cnt[size_t(tab)] = cnt;
    }
    scene.addChild(footer.get());
    bars.footer = footer.get();
    return bars;
}
