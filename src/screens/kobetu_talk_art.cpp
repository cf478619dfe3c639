// The talk screen's design. A rose header with his name between the back chevron and the reset
// mark; the log on a blush page; a white footer with a rounded reply field and a round button on
// the right; below it the panel of reply cards, the two end buttons or the big urge heart. While
// he writes, a card with a progress track hangs under the header (a bubble runs along it towards
// his phone) and a "writing" bubble with bouncing dots sits above the footer.
#include "screens/kobetu_talk_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "lib/art_kit.h"
#include "lib/theme.h"

using namespace plat;

namespace kobetuart {

namespace {

// With its x of 8, a button spans 8 to 632, which leaves the same margin at both sides of the
// 640-wide stage.
constexpr double kChoiceW = 624, kChoiceH = 76, kChoiceX = 8;
// The score hint sits on the button's top edge from here to the right; a two-line reply keeps
// its lines between the rose bar at the left and the hint.
constexpr double kHintX = kChoiceW - 128, kChoiceTextLeft = 26, kChoiceTextGap = 6;
// Indexed by the button number 1 to 3; slot 0 is a filler. The rows are 82 apart for 76-high
// buttons, so 6 stay free between them, and the last row ends at 248, inside the 255 of the panel.
constexpr double kChoiceY[4] = {0, 8, 90, 172};
// Equals KobetuTalk::PANEL_TRAVEL, the distance the panel slides; change both together, or the
// panel's background and its travel no longer agree.
constexpr double kPanelH = 255;

// Mixes two 0xRRGGBB colours channel by channel: t = 0 gives a, t = 1 gives b. Half black and half
// white gives 127.5 a channel, rounded to 128, so 0x808080. Neither t nor the result is clamped,
// and a channel outside 0 to 255 would spill into its neighbours when the three are joined.
uint32_t blend(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(v)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// Makes a label and names it. The name is what the posers and the update functions below look it
// up by, so renaming a label means changing those lookups too.
std::shared_ptr<TextField> text(const std::string& name, const std::string& s, double size, uint32_t color, bool bold,
                                double boxW, TextAlign align = TextAlign::Center, bool wrap = false) {
    auto t = artkit::label(s, size, color, bold, boxW, align, wrap);
    t->name = name;
    return t;
}

// Lets every touch through the element and everything in it (an overlay over the log).
void untouchable(DisplayObject& o) {
    // Works on the children present at the moment of the call. Anything added afterwards keeps its
    // touches, so this has to run once the element is complete.
    o.mouseEnabled = false;
    if (o.isContainer())
        for (const auto& child : static_cast<Container&>(o).children()) untouchable(*child);
}

// Names the child before adding it and hands back a raw pointer for TalkParts. The display tree
// keeps the child alive, so such a pointer is good for as long as the child stays in the tree.
template <class T>
T* addNamed(Container& parent, std::shared_ptr<T> child, const std::string& name) {
    child->name = name;
    return static_cast<T*>(parent.addChild(child.get()));
}

void heart(Graphics& g, double cx, double cy, double scale, uint32_t color, double alpha = 1) {
    // A heart too small or too faint to see is skipped, so no degenerate path reaches the
    // graphics.
    if (scale <= 0.001 || alpha <= 0.001) return;
    g.beginFill(color, alpha);
    artkit::heartPath(g, cx, cy, scale, 40);
    g.endFill();
}

// The closing lineStyle() without arguments switches the pen off; otherwise the next shape drawn
// on the same graphics would get this outline as well.
void heartOutline(Graphics& g, double cx, double cy, double scale, double width, uint32_t color, double alpha = 1) {
    g.lineStyle(width, color, alpha);
    artkit::heartPath(g, cx, cy, scale, 40);
    g.lineStyle();
}

// A soft drop shadow under a rounded card.
void card(Graphics& g, double x, double y, double w, double h, double r, uint32_t fill, double alpha = 1,
          uint32_t stroke = theme::LINE) {
    // The shadow goes first, 3 lower, so that the card covers all but its bottom edge. It is drawn
    // before the pen is set, which keeps it free of an outline, and its strength follows alpha so
    // that a translucent card does not get a heavy shadow.
    g.beginFill(theme::INK, 0.07 * alpha);
    g.drawRoundRect(x, y + 3, w, h, r);
    g.endFill();
    g.lineStyle(2, stroke, alpha);
    g.beginFill(fill, alpha);
    g.drawRoundRect(x, y, w, h, r);
    g.endFill();
    g.lineStyle();
}

// ---- header ----------------------------------------------------------------------------------

Sprite* buildHeader(Sprite& talk) {
    // Builds the header back to front: bar, accent strip, name, then the two buttons. The accent
    // stays empty here, because its colour depends on the man and is drawn by dressTalk.
    auto header = make<Sprite>();
    auto bar = make<Shape>();
    bar->name = "header_bar";
    header->addChild(bar.get());
    Graphics& g = bar->graphics;
    // The bar reaches far up and to both sides: a taller or wider display's strip is his header too.
    g.beginLinearGradient({0, -300}, {0, HEADER_H}, {{0, theme::ROSE}, {0.75, theme::ROSE}, {1, blend(theme::ROSE, theme::DEEP_ROSE, 0.35)}});
    // Starts at -300 and is HEADER_H + 300 high, so the lower edge lies exactly at HEADER_H. The
    // gradient above runs over the same height, and its darker end therefore falls on that edge.
    g.drawRect(-1200, -300, 3040, HEADER_H + 300);
    g.endFill();
    auto accent = make<Shape>();
    accent->name = "header_accent";
    header->addChild(accent.get());

    auto midasi = text("_midasi", "", theme::TEXT_TITLE, 0xFFFFFF, true, 420);
    // Centres the 420-wide box on 320. It spans 110 to 530 and so stays clear of the back button,
    // which ends at 96, and of the reset button, which begins at 544.
    midasi->x = 320 - 210;
    midasi->y = HEADER_H / 2 - midasi->textHeight() / 2 - 2;
    header->addChild(midasi.get());

    auto back = make<Sprite>();
    back->name = "back_btn";
    // An almost invisible fill gives the button a solid 96-wide touch area; the thin strokes of
    // the chevron alone would be hard to hit. The reset button does the same.
    back->graphics.beginFill(0xFFFFFF, 0.001);
    back->graphics.drawRect(0, 0, 96, HEADER_H);
    back->graphics.endFill();
    auto chevron = make<Shape>();
    chevron->mouseEnabled = false;
    chevron->graphics.lineStyle(5, 0xFFFFFF);
    chevron->graphics.moveTo(46, 30);
    chevron->graphics.lineTo(28, 48);
    chevron->graphics.lineTo(46, 66);
    chevron->graphics.lineStyle();
    back->addChild(chevron.get());
    header->addChild(back.get());

    auto reset = make<Sprite>();
    reset->name = "reset_btn";
    reset->x = 544;
    reset->graphics.beginFill(0xFFFFFF, 0.001);
    reset->graphics.drawRect(0, 0, 96, HEADER_H);
    reset->graphics.endFill();
    auto icon = make<Shape>();
    icon->mouseEnabled = false;
    Graphics& ig = icon->graphics;
    // A circling arrow: start over.
    ig.lineStyle(4, 0xFFFFFF);
    const double cx = 48, cy = 38, r = 15;
    // Draws the arc as 24 straight pieces from -0.35 pi, sweeping 1.55 pi to 1.2 pi. As y grows
    // downwards this runs clockwise, from about 63 degrees above the right-hand side round to the
    // upper left, and leaves a gap at the top.
    for (int i = 0; i <= 24; ++i) {
        const double a = -std::numbers::pi * 0.35 + i * std::numbers::pi * 1.55 / 24;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) ig.moveTo(px, py);
        else ig.lineTo(px, py);
    }
    ig.lineStyle();
    {
        // The arrowhead sits on the arc's first point, so this angle must stay equal to the start
        // angle in the loop above.
        const double a = -std::numbers::pi * 0.35;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        ig.beginFill(0xFFFFFF);
        ig.moveTo(px + 7, py - 8);
        ig.lineTo(px + 4, py + 7);
        ig.lineTo(px - 9, py - 2);
        ig.closePath();
        ig.endFill();
    }
    reset->addChild(icon.get());
    auto resetLabel = text("reset_label", "リセット", theme::TEXT_MIN, 0xFFFFFF, true, 96);
    resetLabel->y = 58;
    reset->addChild(resetLabel.get());
    header->addChild(reset.get());

    return addNamed(talk, header, "_header");
}

// ---- footer and its panels -----------------------------------------------------------------

void poseOpenButton(Clip& btn, int frame) {
    // The clip's frame serves as a state, not as time: 1 offers to reply, 2 offers to close the
    // panel, 3 waits for his answer. The three parts are found by name, and nothing is posed until
    // they have been added, so the builder adds them before its first gotoAndStop.
    auto* field = btn.findAs<TextField>("open_hint");
    auto* icon = btn.findAs<Shape>("open_icon");
    auto* round = btn.findAs<Shape>("open_round");
    if (!field || !icon || !round) return;
    static const char* hints[] = {"", "返信をえらぶ", "とじる", "返信を待っています…"};
    // The clamp keeps the index inside the table; entry 0 is a filler so that the frame number can
    // be used directly.
    field->setText(hints[std::clamp(frame, 1, 3)]);
    // 52 is the centre line of the bar: the field runs from 20 to 84 and the round button is
    // centred there too. The text is centred again at each pose because the hints may differ in
    // height.
    field->y = 52 - field->textHeight() / 2;
    Graphics& r = round->graphics;
    r.clear();
    const uint32_t fill = frame == 3 ? theme::HAPPY_TONE : theme::ROSE;
    r.beginFill(theme::INK, 0.1);
    r.drawCircle(584, 55, 38);
    r.endFill();
    r.beginLinearGradient({584, 14}, {584, 90}, {{0, blend(fill, 0xFFFFFF, 0.15)}, {1, frame == 3 ? theme::ROSE : theme::DEEP_ROSE}});
    r.drawCircle(584, 52, 38);
    r.endFill();
    Graphics& g = icon->graphics;
    g.clear();
    if (frame == 1) {  // a paper plane: send a reply
        g.beginFill(0xFFFFFF);
        g.moveTo(566, 54);
        g.lineTo(604, 36);
        g.lineTo(590, 72);
        g.lineTo(582, 58);
        g.closePath();
        g.endFill();
        g.beginFill(theme::DEEP_ROSE, 0.45);
        g.moveTo(582, 58);
        g.lineTo(604, 36);
        g.lineTo(586, 62);
        g.closePath();
        g.endFill();
    } else if (frame == 2) {  // close: a chevron down
        g.lineStyle(5, 0xFFFFFF);
        g.moveTo(568, 44);
        g.lineTo(584, 60);
        g.lineTo(600, 44);
        g.lineStyle();
    } else {  // he is writing: a heart to send him
        heart(g, 584, 53, 1.05, 0xFFFFFF);
    }
}

// Takes the button number 1 to 3 and builds the button with an empty reply and a hidden score
// hint. The screen fills in the text later and must then call layoutChoice again, since the place
// of the label depends on its number of lines.
std::shared_ptr<Sprite> choiceButton(int i) {
    auto btn = make<Sprite>();
    btn->x = kChoiceX;
    btn->y = kChoiceY[i];
    auto bg = make<Shape>();
    bg->name = "btn_bg";
    Graphics& g = bg->graphics;
    card(g, 0, 0, kChoiceW, kChoiceH, 22, 0xFFFFFF);
    g.beginFill(blend(theme::ROSE, 0xFFFFFF, 0.55));
    g.drawRoundRect(10, 18, 8, kChoiceH - 36, 4);
    g.endFill();
    btn->addChild(bg.get());
    auto label = text("_select_txt", "", CHOICE_TEXT_SIZE, theme::INK, false, 601, TextAlign::Center, true);
    btn->addChild(label.get());

    // Four frames stand for four scores, from 1 for danger to 4 for best. The pill covers 496 to
    // 616 across and -12 to 18 down, so it straddles the button's upper edge. It takes no touches,
    // so that a tap on it still counts for the reply.
    auto hint = make<Clip>(4);
    hint->name = "hyoka";
    hint->x = kHintX;
    hint->y = -12;
    hint->mouseEnabled = false;
    hint->mouseChildren = false;
    auto pill = make<Shape>();
    hint->addChild(pill.get());
    auto pillText = text("hyoka_txt", "", theme::TEXT_MIN, 0xFFFFFF, true, 120);
    hint->addChild(pillText.get());
    // The poser holds plain pointers to the pill and its text. Both are children of the same clip,
    // so they live as long as the poser that uses them.
    hint->setPoser([pill = pill.get(), t = pillText.get()](Clip&, int f) {
        static const char* labels[] = {"", "✕ 危険", "△ いまいち", "○ いい感じ", "◎ 最高"};
        static const uint32_t colors[] = {0, theme::BAD_TONE, theme::MUTED, 0xF08A5D, theme::DEEP_ROSE};
        const int k = std::clamp(f, 1, 4);
        Graphics& g = pill->graphics;
        g.clear();
        g.beginFill(colors[k]);
        g.drawRoundRect(0, 0, 120, 30, 15);
        g.endFill();
        t->setText(labels[k]);
        t->y = 15 - t->textHeight() / 2;
    });
    hint->gotoAndStop(1);
    hint->visible = false;
    btn->addChild(hint.get());
    // 601 is the same width as KobetuTalk::LABEL_WRAP.
    layoutChoice(*btn, *label, 601);
    return btn;
}

// The two buttons are 100 high and placed at 16 and 134, so 18 stay free between them and the
// lower one ends at 234, inside the 255-high panel. The primary one is filled, the other is an
// outlined card, which makes seeing the ending again the more prominent choice.
std::shared_ptr<Sprite> endButton(const std::string& label, double y, bool primary) {
    auto btn = make<Sprite>();
    btn->x = kChoiceX;
    btn->y = y;
    auto bg = make<Shape>();
    Graphics& g = bg->graphics;
    if (primary) {
        g.beginFill(theme::INK, 0.1);
        g.drawRoundRect(0, 4, kChoiceW, 100, 50);
        g.endFill();
        g.beginLinearGradient({0, 0}, {0, 100}, {{0, blend(theme::ROSE, 0xFFFFFF, 0.12)}, {1, theme::DEEP_ROSE}});
        g.drawRoundRect(0, 0, kChoiceW, 100, 50);
        g.endFill();
    } else {
        card(g, 0, 0, kChoiceW, 100, 50, 0xFFFFFF, 1, blend(theme::ROSE, 0xFFFFFF, 0.4));
    }
    btn->addChild(bg.get());
    auto t = text("btn_txt", label, theme::TEXT_LARGE, primary ? 0xFFFFFF : theme::DEEP_ROSE, true, kChoiceW);
    t->y = 50 - t->textHeight() / 2;
    btn->addChild(t.get());
    return btn;
}

// Frame 22 is the resting pose, and a press is shown by playing from frame 1. The heart and the
// ring are required; a missing label is tolerated.
void poseSaisoku(Clip& clip, int f) {
    auto* body = clip.findAs<Shape>("saisoku_heart");
    auto* ring = clip.findAs<Shape>("saisoku_ring");
    auto* label = clip.findAs<TextField>("saisoku_txt");
    if (!body || !ring) return;
    // A press squeezes the heart, it springs back larger and settles, a ring flies off.
    const double t = artkit::span(f, 1, 22);
    double s = 1;
    // Two half sine waves are added: one takes off up to 0.16 during frames 1 to 6, the other adds
    // up to 0.14 during frames 5 to 16. Each starts and ends at zero, so the heart leaves and
    // rejoins its normal size without a jump.
    if (f < 22) s = 1 - 0.16 * std::sin(std::numbers::pi * artkit::span(f, 1, 6)) + 0.14 * std::sin(std::numbers::pi * artkit::span(f, 5, 16));
    Graphics& g = body->graphics;
    g.clear();
    g.beginFill(theme::INK, 0.1);
    artkit::heartPath(g, 0, 6, 4.1 * s, 56);
    g.endFill();
    g.beginLinearGradient({0, -70}, {0, 70}, {{0, theme::HAPPY_TONE}, {0.55, theme::ROSE}, {1, theme::DEEP_ROSE}});
    artkit::heartPath(g, 0, 0, 4.1 * s, 56);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawEllipse(-44 * s, -40 * s, 26 * s, 16 * s);
    g.endFill();
    Graphics& r = ring->graphics;
    r.clear();
    // The ring grows from radius 70 to 130 while its line thins from 5.5 towards 0.5 and fades.
    // The resting frame draws none, so just the clearing above remains of it.
    if (f < 22) {
        r.lineStyle(5 * (1 - t) + 0.5, theme::ROSE, 0.7 * (1 - t));
        r.drawCircle(0, 0, 70 + 60 * artkit::easeOut(t));
        r.lineStyle();
    }
    if (label) {
        // Scaling works from the label's top left corner, so its position is worked out again from
        // the scaled size. At s = 1 the 160-wide box starts at -80, at s = 0.84 at -67.2, and its
        // middle stays on the heart in both cases.
        label->scaleX = label->scaleY = s;
        label->x = -label->boxWidth() * s / 2;
        label->y = -4 * s - label->textHeight() * s / 2;
    }
}

// ---- wait display ----------------------------------------------------------------------------

void drawPhone(Graphics& g, uint32_t col) {
    // Clears first, because the same shape is drawn again in another colour whenever dressTalk
    // switches to another man. The body is 36 wide around x = 0, and meterPillShift relies on that
    // half width of 18.
    g.clear();
    g.beginFill(theme::INK, 0.12);
    g.drawRoundRect(-17, -26, 36, 58, 9);
    g.endFill();
    g.beginFill(col);
    g.drawRoundRect(-18, -29, 36, 58, 9);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.92);
    g.drawRoundRect(-13, -22, 26, 40, 4);
    g.endFill();
    heart(g, 0, -3, 0.42, col);
    g.beginFill(0xFFFFFF, 0.8);
    g.drawCircle(0, 23, 2.5);
    g.endFill();
}

// Parts of the meter that the poser moves (kept by the poser itself).
struct MeterPose {
    // Plain pointers into the meter's own children. The poser shares ownership of this struct but
    // not of the clip, so the clip does not keep itself alive.
    Sprite* body = nullptr;
    Sprite* phone = nullptr;
    bool shown = false;  // the meter was counting, so its leaving is worth showing
};

// The ticket button: a pill with the ticket count on a disc at its left.
constexpr double TICKET_W = 190, TICKET_DISC_RIGHT = 60;

// The meter's time pill over its dot on the track, its tail pointing down at the dot. Near the
// track's end the pill is drawn `shift` to the left of the dot (the tail stays over the dot), so
// that his phone never covers the last seconds.
constexpr double METER_PILL_W = 132, METER_PILL_R = 15;
// Everything but the pill ignores the shift. The tail starts at 141, one pixel inside the pill's
// lower edge at 142, so no seam shows, and the dot at 156 lies on the middle of the track, which
// runs from 152 to 160.
void drawMeterBalloon(Graphics& g, double shift) {
    g.clear();
    g.beginFill(theme::ROSE);
    g.drawRoundRect(shift - METER_PILL_W / 2, 112, METER_PILL_W, 30, METER_PILL_R);
    g.moveTo(-7, 141);
    g.lineTo(0, 149);
    g.lineTo(7, 141);
    g.closePath();
    g.endFill();
    g.lineStyle(3, 0xFFFFFF);
    g.beginFill(theme::DEEP_ROSE);
    g.drawCircle(0, 156, 8);
    g.endFill();
    g.lineStyle();
}

// How far left of its dot the pill goes at the bubble's place on the track: its right edge stays
// a little short of his phone, and its tail within its straight edge.
double meterPillShift(double bubbleX) {
    const double phoneLeft = METER_PHONE_X - 18, gap = 8;  // the phone is 36 wide
    // How far the unshifted pill would reach past the limit of 26 left of the phone's centre. The
    // pill's half width is 66, so it begins to move once the bubble is nearer than 92 to that
    // centre.
    const double over = bubbleX + METER_PILL_W / 2 - (phoneLeft - gap);
    // The shift is capped at 66 - 15 - 7 = 44. At that point the straight part of the pill's lower
    // edge ends at -44 + 66 - 15 = 7, just where the tail's right corner is; any further and the
    // tail would hang from the rounded corner.
    return over > 0 ? -std::min(over, METER_PILL_W / 2 - METER_PILL_R - 7) : 0;
}

// Frame 1 is the counting state and frames 2 to 16 are the leaving. Whether the leaving is visible
// depends on how frame 1 was reached, which is remembered in the MeterPose between frames.
void poseMeter(MeterPose& m, Clip& clip, int f) {
    if (!m.body) return;
    if (f == 1) {
        // Standing still on frame 1 means that the meter is counting. Passing through frame 1
        // while playing marks it as not shown, and the frames after it then stay hidden.
        m.shown = !clip.isPlaying();
        m.body->y = 0;
        // Position, alpha and visibility are all set back here, because a previous leaving ended
        // 110 higher and fully faded.
        m.body->alpha = m.shown ? 1 : 0;
        m.body->visible = m.shown;
        if (m.phone) m.phone->x = METER_PHONE_X;
        return;
    }
    if (!m.shown) {
        m.body->alpha = 0;
        m.body->visible = false;
        return;
    }
    m.body->visible = true;
    // His phone buzzes, then the card slips up under the header.
    const double buzz = f < 9 ? std::sin(f * 2.4) * 4 * (1 - artkit::span(f, 2, 9)) : 0;
    // The offset is added to the fixed place and not to the current x, so the shaking cannot
    // drift. It starts at up to 4 pixels and dies away by frame 9.
    if (m.phone) m.phone->x = METER_PHONE_X + buzz;
    const double t = artkit::easeIn(artkit::span(f, 8, 16));
    m.body->y = -110 * t;
    m.body->alpha = 1 - t;
    // Forgets the counting state once the card is gone, so that playing these frames again does
    // not show a second leaving.
    if (f == 16) m.shown = false;
}

// Frames 1 and 2 are invisible, 3 to 12 pop the bubble in, 13 is the resting pose at full size,
// and 14 to 19 shrink and fade it. The frame scripts in buildTalk stop the clip at 13 and 19, so
// these numbers and those scripts must change together.
void poseSitaMati(Clip& clip, int f) {
    auto* waku = clip.findAs<Sprite>("hukidasi_waku");
    if (!waku) return;
    double s = 1, a = 1;
    if (f <= 2) a = 0;
    else if (f < 13) {
        const double t = artkit::span(f, 3, 12);
        s = 0.6 + 0.4 * artkit::easeBack(t);
        // The factor 1.6 makes the bubble opaque at t = 0.625, well before it has finished
        // growing.
        a = std::min(1.0, t * 1.6);
    } else if (f > 13) {
        const double t = artkit::span(f, 14, 19);
        s = 1 - 0.3 * t;
        a = 1 - t;
    }
    waku->scaleX = waku->scaleY = s;
    waku->alpha = a;
}

// ---- indicator -------------------------------------------------------------------------------

void poseKivet(Clip& clip, int f, int level, bool bad) {
    auto* body = clip.findAs<Sprite>("kivet_body");
    auto* hearts = clip.findAs<Shape>("kivet_hearts");
    if (!body || !hearts) return;
    // The card pops in during frames 1 to 9, the hearts beat in the middle, and from 34 to 48 the
    // card fades while rising 24. The last frame is fully transparent, so the clip may simply stop
    // there.
    const double pop = artkit::easeBack(artkit::span(f, 1, 9));
    const double out = artkit::span(f, 34, 48);
    body->scaleX = body->scaleY = 0.7 + 0.3 * pop;
    body->alpha = std::min(1.0, artkit::span(f, 1, 5)) * (1 - out);
    body->y = -24 * artkit::easeIn(out);
    Graphics& g = hearts->graphics;
    g.clear();
    const uint32_t on = bad ? theme::BAD_TONE : theme::ROSE;
    // Three hearts 62 apart, at -62, 0 and 62. Those up to the level are filled and the rest are
    // outlines.
    for (int k = 1; k <= 3; ++k) {
        const double cx = (k - 2) * 62, cy = 18;
        // The filled hearts beat one after another.
        const double beat = k <= level ? std::exp(-std::pow((f - (10 + 5 * k)) / 2.5, 2)) * 0.25 : 0;
        // The beat is a bell curve around frame 10 + 5k, so filled hearts peak at frames 15, 20
        // and 25, each at a quarter above its size: 1.35 becomes about 1.69.
        const double sc = 1.35 * (1 + beat);
        if (k <= level) {
            heart(g, cx, cy, sc, on);
            g.beginFill(0xFFFFFF, 0.4);
            g.drawEllipse(cx - 13 * sc * 0.6, cy - 12 * sc * 0.6, 9 * sc * 0.6, 6 * sc * 0.6);
            g.endFill();
        } else {
            heartOutline(g, cx, cy, sc, 3, bad ? blend(theme::BAD_TONE, 0xFFFFFF, 0.5) : theme::LINE);
        }
    }
    if (bad) {  // a crack through the last filled heart
        // Uses the same spacing as the loop, so level 2 puts the crack on the middle heart at 0.
        // It is drawn after the hearts, or the fill would cover it.
        const double cx = (level - 2) * 62, cy = 18;
        g.lineStyle(3, 0xFFFFFF, 0.95);
        g.moveTo(cx - 2, cy - 17);
        g.lineTo(cx + 5, cy - 6);
        g.lineTo(cx - 4, cy + 3);
        g.lineTo(cx + 3, cy + 14);
        g.lineStyle();
    }
}

// Builds one fixed combination of level and mood; the screen holds six of them and shows the one
// it needs. The level is expected to be 1 to 3, as the crack is placed from it.
std::shared_ptr<Clip> buildKivet(int level, bool bad) {
    auto clip = make<Clip>(48);
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    auto body = make<Sprite>();
    body->name = "kivet_body";
    auto bg = make<Shape>();
    Graphics& g = bg->graphics;
    card(g, -130, -62, 260, 124, 28, bad ? blend(theme::BAD_TONE, 0xFFFFFF, 0.88) : 0xFFFFFF, 0.97,
         bad ? blend(theme::BAD_TONE, 0xFFFFFF, 0.5) : blend(theme::ROSE, 0xFFFFFF, 0.5));
    body->addChild(bg.get());
    auto title = text("kivet_txt", bad ? "危険な予感…" : "彼の気持ち", theme::TEXT_SMALL, bad ? theme::BAD_TONE : theme::DEEP_ROSE, true, 260);
    title->x = -130;
    title->y = -50;
    body->addChild(title.get());
    auto hearts = make<Shape>();
    hearts->name = "kivet_hearts";
    body->addChild(hearts.get());
    clip->addChild(body.get());
    clip->setPoser([level, bad](Clip& c, int f) { poseKivet(c, f, level, bad); });
    // The script holds a plain pointer to its own clip. A shared pointer here would make the clip
    // own itself, and it would never be freed.
    clip->addFrameScript(48, [c = clip.get()] { c->stop(); });
    return clip;
}

// ---- the bad-end warning ---------------------------------------------------------------------

std::shared_ptr<Clip> buildWarning(const Rect& display) {
    // Draws the glow for the display handed in at build time. fitTalk does not redraw it.
    auto clip = make<Clip>(48);
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    const double ox = 353;  // the overlay is placed at x = 353; its parts are drawn back from there
    // The amount by which the display reaches above the stage. A display starting at y = -88 gives
    // 88, and the glow's top then lies at HEADER_H - 88, below a header that has been raised to
    // the display's edge.
    const double hosei = -display.y;
    auto vignette = make<Shape>();
    vignette->name = "bad_vignette";
    Graphics& g = vignette->graphics;
    const double top = HEADER_H - hosei, bottom = display.y + display.height;
    // Stage coordinates turned into the clip's own by taking off its x. On a display of 0 to 640
    // this gives -353 to 287.
    const double left = display.x - ox, right = display.x + display.width - ox;
    const uint32_t c = theme::BAD_TONE;
    g.beginLinearGradient({left, 0}, {left + 90, 0}, {{0, c, 0.42}, {1, c, 0}});
    g.drawRect(left, top, 90, bottom - top);
    g.endFill();
    g.beginLinearGradient({right, 0}, {right - 90, 0}, {{0, c, 0.42}, {1, c, 0}});
    g.drawRect(right - 90, top, 90, bottom - top);
    g.endFill();
    g.beginLinearGradient({0, top}, {0, top + 110}, {{0, c, 0.4}, {1, c, 0}});
    g.drawRect(left, top, right - left, 110);
    g.endFill();
    g.beginLinearGradient({0, bottom}, {0, bottom - 140}, {{0, c, 0.35}, {1, c, 0}});
    g.drawRect(left, bottom - 140, right - left, 140);
    g.endFill();
    clip->addChild(vignette.get());

    auto pill = make<Sprite>();
    pill->name = "bad_pill";
    pill->x = 320 - ox;
    pill->y = top + 38;
    auto pillBg = make<Shape>();
    pillBg->graphics.beginFill(theme::INK, 0.15);
    pillBg->graphics.drawRoundRect(-226, -23, 452, 50, 25);
    pillBg->graphics.endFill();
    pillBg->graphics.beginFill(c, 0.94);
    pillBg->graphics.drawRoundRect(-226, -26, 452, 50, 25);
    pillBg->graphics.endFill();
    // A small cracked heart at the pill's start.
    pillBg->graphics.beginFill(0xFFFFFF);
    artkit::heartPath(pillBg->graphics, -196, -1, 0.62, 32);
    pillBg->graphics.endFill();
    pillBg->graphics.lineStyle(2, c);
    pillBg->graphics.moveTo(-197, -11);
    pillBg->graphics.lineTo(-193, -3);
    pillBg->graphics.lineTo(-198, 3);
    pillBg->graphics.lineTo(-195, 9);
    pillBg->graphics.lineStyle();
    pill->addChild(pillBg.get());
    auto t = text("bad_txt", "慎重に…！ 返信しだいで恋が終わるかも", theme::TEXT_SMALL, 0xFFFFFF, true, 400);
    // The box is moved 24 to the right to leave room for the heart at -196: it spans -176 to 224,
    // within the pill's -226 to 226.
    t->x = -200 + 24;
    t->y = -1 - t->textHeight() / 2;
    pill->addChild(t.get());
    clip->addChild(pill.get());

    clip->setPoser([v = vignette.get(), p = pill.get()](Clip&, int f) {
        // The wave is 0 on frame 1 and 1 on frame 25. Dividing by the full 48 frames means that
        // frame 49 would equal frame 1, so the clip, which has no stopping script, loops without a
        // jump.
        const double wave = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (f - 1) / 48.0);
        v->alpha = 0.65 + 0.35 * wave;
        p->scaleX = p->scaleY = 1 + 0.025 * wave;
    });
    return clip;
}

}  // namespace

// ---- the screen ------------------------------------------------------------------------------

TalkParts buildTalk(Sprite& talk, const Rect& display) {
    // The order of the additions below is the stacking order: page, gauge, log, writing bubble,
    // indicators, warning, meter, footer, header, overlay. The gauge can thus appear when the log
    // over it fades, the meter can slip away behind the header, and hearts and popups lie on top.
    TalkParts parts;
    const double hosei = -display.y;

    auto haikei = make<Sprite>();
    parts.haikei = addNamed(talk, haikei, "_haikei");
    auto gauge = make<Sprite>();
    gauge->x = GAUGE_X;
    gauge->y = GAUGE_Y;
    gauge->mouseEnabled = false;
    gauge->mouseChildren = false;
    parts.gaugeHolder = addNamed(talk, gauge, "gauge_holder");

    auto masker = make<Sprite>();
    // The mask and the log share the same centre, so fitTalk can draw both of their areas with the
    // same local coordinates.
    masker->x = LOG_CENTER_X;
    masker->y = (LOG_TOP + LOG_BOTTOM) / 2;
    addNamed(*masker, make<Shape>(), "_area");
    parts.masker = addNamed(talk, masker, "_masker");
    auto container = make<Sprite>();
    container->x = LOG_CENTER_X;
    container->y = (LOG_TOP + LOG_BOTTOM) / 2;
    addNamed(*container, make<Shape>(), "_area");
    parts.container = addNamed(talk, container, "_container");
    parts.container->setMask(parts.masker);

    // "He is writing": a small bubble over the footer's left end.
    auto sita = make<Clip>(19);
    sita->x = 58;
    sita->y = SITA_MATI_Y;
    sita->mouseEnabled = false;
    sita->mouseChildren = false;
    // The bubble is drawn from x = 0 to the right inside its own sprite, so the poser's scaling
    // lets it grow out of its left end while the clip itself stays in place.
    auto waku = make<Sprite>();
    waku->name = "hukidasi_waku";
    auto wakuBg = make<Shape>();
    Graphics& wg = wakuBg->graphics;
    wg.beginFill(theme::INK, 0.08);
    wg.drawRoundRect(0, -30, 330, 64, 32);
    wg.endFill();
    wg.lineStyle(2, theme::LINE);
    wg.beginFill(0xFFFFFF);
    wg.drawRoundRect(0, -33, 330, 64, 32);
    wg.endFill();
    wg.lineStyle();
    waku->addChild(wakuBg.get());
    // Left empty for animateWaitDots, which puts the dots at 30, 50 and 70, clear of the label
    // that begins at 96.
    addNamed(*waku, make<Shape>(), "wait_dots");
    auto until = text("wait_label", "返信まで", theme::TEXT_MIN, theme::MUTED, false, 90, TextAlign::Left);
    until->x = 96;
    until->y = -1 - until->textHeight() / 2;
    waku->addChild(until.get());
    auto sitaTime = text("nokori_time", "００：００", theme::TEXT_BODY, theme::DEEP_ROSE, true, 136, TextAlign::Left);
    sitaTime->x = 190;
    sitaTime->y = -1 - sitaTime->textHeight() / 2;
    waku->addChild(sitaTime.get());
    sita->addChild(waku.get());
    sita->setPoser([](Clip& c, int f) { poseSitaMati(c, f); });
    sita->addFrameScript(1, [c = sita.get()] {
        c->stop();
        c->visible = false;
    });
    sita->addFrameScript(13, [c = sita.get()] { c->stop(); });
    // Rewinds to frame 2 and not to 1: frame 2 is just as invisible but has no script, so the clip
    // can be played from there. As visible is cleared here, showing the bubble again needs visible
    // set as well as play.
    sita->addFrameScript(19, [c = sita.get()] {
        c->stop();
        c->visible = false;
        c->gotoAndStop(2);
    });
    sita->gotoAndStop(2);
    parts.sitaMati = addNamed(talk, sita, "_sitaMati");
    parts.sitaNokori = sitaTime.get();

    // The arrays are used from 1, so slot 0 stays null. Each level gets a normal and a bad
    // version, both parked hidden on their first frame.
    for (int i = 1; i <= 3; ++i) {
        auto k = buildKivet(i, false);
        k->gotoAndStop(1);
        k->visible = false;
        parts.kivet[i] = addNamed(talk, k, "kivet" + std::to_string(i));
        auto kb = buildKivet(i, true);
        kb->gotoAndStop(1);
        kb->visible = false;
        parts.kivetB[i] = addNamed(talk, kb, "kivet_b" + std::to_string(i));
    }

    auto warning = buildWarning(display);
    warning->gotoAndStop(1);
    warning->visible = false;
    parts.badMaeEffect = addNamed(talk, warning, "badMaeEffect");

    // The wait meter under the header.
    auto ue = make<Clip>(16);
    ue->x = UE_MATI_X;
    ue->y = UE_MATI_Y;
    ue->mouseEnabled = false;
    ue->mouseChildren = false;
    auto body = make<Sprite>();
    body->name = "meter_body";
    auto meterBg = make<Shape>();
    Graphics& mg = meterBg->graphics;
    card(mg, -300, 80, 600, 98, 26, 0xFFFFFF, 0.97);
    mg.beginFill(blend(theme::ROSE, 0xFFFFFF, 0.8));
    mg.drawRoundRect(METER_FROM, 152, METER_SPAN, 8, 4);
    mg.endFill();
    body->addChild(meterBg.get());
    auto meterLabel = text("meter_label", "彼が返信を書いています", theme::TEXT_MIN, theme::MUTED, false, 300, TextAlign::Left);
    meterLabel->x = -282;
    meterLabel->y = 84;
    body->addChild(meterLabel.get());
    auto bubble = make<Sprite>();
    bubble->name = "meter_hukidasi";
    // The screen moves this x along the track. setMeterText reads it back to place the pill and to
    // size the filled part, so the x is the one record of the progress.
    bubble->x = METER_FROM;
    addNamed(*bubble, make<Shape>(), "meter_fill");
    auto bubbleBg = make<Shape>();
    bubbleBg->name = "meter_balloon";
    drawMeterBalloon(bubbleBg->graphics, 0);
    bubble->addChild(bubbleBg.get());
    auto ueTime = text("nokori_time", "００：００", theme::TEXT_MIN, 0xFFFFFF, true, METER_PILL_W);
    ueTime->x = -METER_PILL_W / 2;
    ueTime->y = 127 - ueTime->textHeight() / 2;
    bubble->addChild(ueTime.get());
    body->addChild(bubble.get());
    // Added after the bubble and therefore drawn over it, which is why the pill has to move aside
    // near the end of the track.
    auto phone = make<Sprite>();
    phone->name = "aite_keitai";
    phone->x = METER_PHONE_X;
    phone->y = 130;
    addNamed(*phone, make<Shape>(), "phone_shape");
    drawPhone(phone->findAs<Shape>("phone_shape")->graphics, theme::ROSE);
    body->addChild(phone.get());
    ue->addChild(body.get());
    // Shared between this function and the poser, which needs a state that outlives the single
    // call. It is filled before the poser is set, so the first pose already finds its parts.
    auto meterPose = std::make_shared<MeterPose>();
    meterPose->body = body.get();
    meterPose->phone = phone.get();
    ue->setPoser([meterPose](Clip& c, int f) { poseMeter(*meterPose, c, f); });
    ue->addFrameScript(16, [c = ue.get()] { c->stop(); });
    // Parks the meter on its last frame. As it has not been counting yet, the pose there hides it.
    ue->gotoAndStop(16);
    parts.ueMati = addNamed(talk, ue, "_ueMati");
    parts.meterHukidasi = bubble.get();
    parts.ueNokori = ueTime.get();
    parts.aiteKeitai = phone.get();

    // The footer: the bar, and the panel under it.
    auto footer = make<Sprite>();
    footer->y = FOOTER_Y;
    // Empty until fitTalk draws it, because its width and height depend on the display. It is
    // added first so that the bar and the panels lie over it.
    auto panelBg = make<Shape>();
    panelBg->name = "panel_bg";
    footer->addChild(panelBg.get());
    auto bar = make<Shape>();
    bar->name = "footer_bar";
    Graphics& fg = bar->graphics;
    fg.beginFill(theme::INK, 0.06);
    fg.drawRect(-1200, -4, 3040, 4);
    fg.endFill();
    fg.beginFill(0xFFFFFF);
    fg.drawRect(-1200, 0, 3040, FOOTER_BAR_H);
    fg.endFill();
    fg.beginFill(theme::LINE);
    fg.drawRect(-1200, 0, 3040, 2);
    fg.endFill();
    footer->addChild(bar.get());

    auto open = make<Clip>(3);
    // The three frames are states, so the clip must not run on by itself.
    open->stop();
    auto openBg = make<Shape>();
    Graphics& og = openBg->graphics;
    og.lineStyle(2, theme::LINE);
    og.beginFill(blend(theme::BLUSH, 0xFFFFFF, 0.4));
    og.drawRoundRect(16, 20, 516, 64, 32);
    og.endFill();
    og.lineStyle();
    open->addChild(openBg.get());
    auto hint = text("open_hint", "", theme::TEXT_BODY, theme::MUTED, false, 460, TextAlign::Left);
    hint->x = 44;
    open->addChild(hint.get());
    addNamed(*open, make<Shape>(), "open_round");
    addNamed(*open, make<Shape>(), "open_icon");
    open->setPoser([](Clip& c, int f) { poseOpenButton(c, f); });
    open->gotoAndStop(1);
    parts.openBtn = addNamed(*footer, open, "open_btn");

    // The replies, the two end buttons and the urge heart occupy the same space under the bar.
    // None of them is hidden here, so the screen has to show the one that fits the moment and hide
    // the others.
    auto hensin = make<Sprite>();
    hensin->y = FOOTER_BAR_H;
    for (int i = 1; i <= 3; ++i) {
        auto btn = choiceButton(i);
        parts.hensinBtn[i] = addNamed(*hensin, btn, "btn_" + std::to_string(i));
        parts.selectTxt[i] = btn->findAs<TextField>("_select_txt");
        parts.hyoka[i] = btn->findAs<Clip>("hyoka");
    }
    parts.hensin = addNamed(*footer, hensin, "_hensin");

    auto endogo = make<Sprite>();
    endogo->y = FOOTER_BAR_H;
    parts.endogoBtn[1] = addNamed(*endogo, endButton("エンディングをもう一度みる", 16, true), "btn_1");
    parts.endogoBtn[2] = addNamed(*endogo, endButton("はじめからやりなおす", 134, false), "btn_2");
    parts.endogo = addNamed(*footer, endogo, "_endogo");

    auto saisoku = make<Clip>(22);
    saisoku->x = 320;
    saisoku->y = FOOTER_BAR_H + 104;
    addNamed(*saisoku, make<Shape>(), "saisoku_ring");
    addNamed(*saisoku, make<Shape>(), "saisoku_heart");
    auto sLabel = text("saisoku_txt", "催促", theme::TEXT_LARGE, 0xFFFFFF, true, 160);
    saisoku->addChild(sLabel.get());
    auto sHint = text("saisoku_hint", "ハートを送ると返信が1秒はやくなります", theme::TEXT_MIN, theme::MUTED, false, 600);
    sHint->x = -300;
    sHint->y = 92;
    saisoku->addChild(sHint.get());
    saisoku->setPoser([](Clip& c, int f) { poseSaisoku(c, f); });
    // Ends a press on the resting pose; without the stop the clip would run into frame 1 and press
    // itself again and again.
    saisoku->addFrameScript(22, [c = saisoku.get()] { c->stop(); });
    saisoku->gotoAndStop(22);
    parts.saisoku = addNamed(*footer, saisoku, "_saisoku");

    // The ticket button rides on the panel's top edge, at the right.
    auto ticket = make<Sprite>();
    ticket->x = 436;
    // The negative y lifts the button above the footer's own top. It is added last so that nothing
    // else in the footer covers it.
    ticket->y = -TICKET_RISE;
    addNamed(*ticket, make<Shape>(), "ticket_bg");
    auto tLabel = text("ticket_label", "評価を見る", theme::TEXT_MIN, theme::DEEP_ROSE, true, 120, TextAlign::Left);
    tLabel->x = TICKET_DISC_RIGHT + (TICKET_W - TICKET_DISC_RIGHT - tLabel->textWidth()) / 2;  // centred beside the count's disc
    tLabel->y = 27 - tLabel->textHeight() / 2;
    ticket->addChild(tLabel.get());
    auto tCount = text("ticketSu", "×0", theme::TEXT_MIN, 0xFFFFFF, true, 56);
    tCount->x = 6;
    tCount->y = 27 - tCount->textHeight() / 2;
    ticket->addChild(tCount.get());
    parts.ticketBtn = addNamed(*footer, ticket, "playTicketBtn");
    parts.ticketSu = tCount.get();
    // Draws the pill and the disc, which are still empty, and settles the final place of the
    // count.
    setTicketCount(*ticket, *tCount, 0);

    parts.footer = addNamed(talk, footer, "_footer");

    parts.header = buildHeader(talk);
    parts.midasi = parts.header->findAs<TextField>("_midasi");
    parts.backBtn = parts.header->findAs<Sprite>("back_btn");
    parts.resetBtn = parts.header->findAs<Sprite>("reset_btn");

    auto overlay = make<Sprite>();
    parts.overlay = addNamed(talk, overlay, "overlay");
    (void)hosei;
    // Runs after the parts have been filled, as untouchable reaches just the children that exist.
    // For the score hints in the loop below it means that a tap goes through to the reply button.
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{parts.gaugeHolder, parts.sitaMati, parts.badMaeEffect, parts.ueMati})
        untouchable(*o);
    for (int i = 1; i <= 3; ++i) {
        untouchable(*parts.kivet[i]);
        untouchable(*parts.kivetB[i]);
        untouchable(*parts.hyoka[i]);
    }
    // Draws the areas left empty above: the page, the mask, the log's ground and the panel.
    // Without this call the mask would have no shape to show the log through.
    fitTalk(talk, display, -display.y, 0);
    return parts;
}

// Redraws what depends on the display's size and can be called again at any time, since each
// graphics is cleared first. Here hosei is the height gained above and below the stage, and
// footerLift how far the footer has been raised. The header and the footer themselves are not
// moved.
void fitTalk(Sprite& talk, const Rect& display, double hosei, double footerLift) {
    if (auto* haikei = talk.findAs<Sprite>("_haikei")) {
        Graphics& g = haikei->graphics;
        g.clear();
        g.beginFill(theme::BLUSH);
        g.drawRect(display.x, display.y, display.width, display.height);
        g.endFill();
    }
    // The mask and the log are centred between LOG_TOP and LOG_BOTTOM, so -half and half in their
    // own coordinates are those two edges.
    const double half = (LOG_BOTTOM - LOG_TOP) / 2;
    // The mask and the log both have a child called _area, so the search has to start inside the
    // right parent; looking for that name from the whole screen could not tell them apart.
    if (auto* masker = talk.getChildByName("_masker"); masker && masker->isContainer())
        if (auto* area = static_cast<Container*>(masker)->findAs<Shape>("_area")) {
            Graphics& g = area->graphics;
            g.clear();
            g.beginFill(0x000000);
            // Grows by hosei at the top and at the bottom, and loses footerLift at the bottom
            // alone. With a hosei of 88 and a lift of 100, the area gets 176 - 100 = 76 higher,
            // and its lower edge moves up by 12.
            g.drawRect(-display.width / 2, -half - hosei, display.width, 2 * half + 2 * hosei - footerLift);
            g.endFill();
        }
    if (auto* container = talk.getChildByName("_container"); container && container->isContainer())
        if (auto* area = static_cast<Container*>(container)->findAs<Shape>("_area")) {
            Graphics& g = area->graphics;
            g.clear();
            g.beginFill(theme::BLUSH);
            // Keeps its full height whatever the lift, since the mask cuts off what would lie
            // behind the raised footer.
            g.drawRect(-display.width / 2, -half - hosei, display.width, 2 * half + 2 * hosei);
            g.endFill();
        }
    if (auto* footer = talk.findAs<Sprite>("_footer"))
        if (auto* panel = footer->findAs<Shape>("panel_bg")) {
            Graphics& g = panel->graphics;
            g.clear();
            g.beginFill(blend(theme::BLUSH, 0xFFFFFF, 0.5));
            // The lift is added to the height so that a raised footer leaves no gap between its
            // panel and the bottom of the display.
            g.drawRect(display.x, FOOTER_BAR_H, display.width, kPanelH + footerLift + 4);
            g.endFill();
        }
}

// Sets the ground of the log to a given range in the container's own coordinates. It draws into
// the same shape as fitTalk, so a later fitTalk call replaces this size and the area has to be set
// again.
void sizeLogArea(Sprite& container, double width, double top, double bottom) {
    if (auto* area = container.findAs<Shape>("_area")) {
        Graphics& g = area->graphics;
        g.clear();
        g.beginFill(theme::BLUSH);
        g.drawRect(-width / 2, top, width, bottom - top);
        g.endFill();
    }
}

// Searches inside the bubble it is given, because the meter under the header has a label of the
// same name.
void setWaitText(Clip& sitaMati, const std::string& time) {
    if (auto* t = sitaMati.findAs<TextField>("nokori_time")) {
        t->setText(time);
        t->y = -1 - t->textHeight() / 2;
    }
}

// Gives the screen the man's own colour in two places, the strip along the header's lower edge and
// his phone on the meter. The strip has nothing drawn in it until this has been called once.
void dressTalk(Sprite& talk, int chara) {
    const uint32_t col = theme::characterColor(chara);
    if (auto* accent = talk.findAs<Shape>("header_accent")) {
        Graphics& g = accent->graphics;
        g.clear();
        g.beginFill(col);
        g.drawRect(-1200, HEADER_H - 4, 3040, 4);
        g.endFill();
    }
    if (auto* phone = talk.findAs<Shape>("phone_shape")) drawPhone(phone->graphics, col);
}

// Expects the reply to be set already, since it measures the text. It first tries the full width,
// and just for a reply of more than one line moves to the narrower column beside the score hint.
void layoutChoice(Sprite& btn, TextField& label, double wrap) {
    label.setMultiline(true);
    label.setWordWrap(true);
    // Starts from the normal size each time, because an earlier and longer reply may have left the
    // label in a smaller one.
    TextFormat f = label.format();
    f.size = CHOICE_TEXT_SIZE;
    label.setFormat(f);
    label.setBox(wrap, 100);
    // For a single line the box is centred on the button: with a wrap of 601 it starts at (624 -
    // 601) / 2 = 11.5.
    double left = (kChoiceW - wrap) / 2, width = wrap;
    if (label.numLines() > 1) {
        // Its first line would run under the score hint: both lines keep left of it, a size
        // smaller when two lines of that width do not hold it.
        left = kChoiceTextLeft;
        // The column runs from 26 to 490, which is 464 wide and ends 6 before the hint at 496.
        width = kHintX - kChoiceTextGap - left;
        label.setBox(width, 100);
        // Tries the smaller sizes in turn and stops as soon as the text is at most 72 high. The
        // last size is kept even when the text is still higher, so a very long reply is not shrunk
        // any further.
        for (double size : {theme::TEXT_SMALL, theme::TEXT_MIN}) {
            if (label.textHeight() <= kChoiceH - 4) break;
            f.size = size;
            label.setFormat(f);
        }
    }
    // The height of 100 served for measuring; the box is now cut to the text, so that centring it
    // on the button is meaningful.
    label.setBox(width, label.textHeight() + 4);
    label.x = left;
    label.y = kChoiceH / 2 - label.textHeight() / 2;
    (void)btn;
}

// Shows a negative count as ×0. The background is redrawn on each call, so the first call also
// serves to draw the button.
void setTicketCount(Sprite& btn, TextField& count, int tickets) {
    count.setText("×" + std::to_string(std::max(tickets, 0)));
    if (auto* bg = btn.findAs<Shape>("ticket_bg")) {
        Graphics& g = bg->graphics;
        g.clear();
        card(g, 0, 0, TICKET_W, 54, 27, 0xFFFFFF, 1, blend(theme::ROSE, 0xFFFFFF, 0.45));
        g.beginFill(theme::ROSE);
        g.drawRoundRect(4, 4, TICKET_DISC_RIGHT - 4, 46, 23);
        g.endFill();
    }
    // This overrides the x set when the label was made: from 4, the 56-wide box ends at 60 and so
    // matches the disc exactly.
    count.x = 4;
    count.y = 27 - count.textHeight() / 2;
}

// The picture follows from the frame number alone and no state is kept, so the caller has to pass
// a counter that goes on rising. One round takes 24 / 1.4, about 17 frames.
void animateWaitDots(Clip& sitaMati, int frame) {
    auto* dots = sitaMati.findAs<Shape>("wait_dots");
    if (!dots) return;
    Graphics& g = dots->graphics;
    g.clear();
    for (int k = 0; k < 3; ++k) {
        const double phase = std::fmod(frame / 24.0 * 1.4 - k * 0.18, 1.0);
        const double lift = phase < 0.35 ? std::sin(phase / 0.35 * std::numbers::pi) : 0;
        g.beginFill(blend(theme::MUTED, theme::ROSE, lift), 0.55 + 0.45 * lift);
        g.drawCircle(30 + k * 20, -1 - 7 * lift, 6);
        g.endFill();
    }
}

// Call it after the bubble has been moved, because the place of the pill and the length of the
// filled track are both worked out from its current x.
void setMeterText(Sprite& meterHukidasi, TextField& t, const std::string& time) {
    const double shift = meterPillShift(meterHukidasi.x);
    t.setText(time);
    t.x = shift - METER_PILL_W / 2;
    t.y = 127 - t.textHeight() / 2;
    if (auto* balloon = meterHukidasi.findAs<Shape>("meter_balloon")) drawMeterBalloon(balloon->graphics, shift);
    if (auto* fill = meterHukidasi.findAs<Shape>("meter_fill")) {
        Graphics& g = fill->graphics;
        g.clear();
        const double from = METER_FROM - meterHukidasi.x;  // the track's start, in the bubble
        // At the very start the bubble is still at METER_FROM and there is nothing to fill. After
        // 100 pixels from is -100, so the bar is drawn from -100 to 0 and ends under the dot.
        if (from < 0) {
            g.beginLinearGradient({from, 0}, {0, 0}, {{0, theme::HAPPY_TONE}, {1, theme::ROSE}});
            g.drawRoundRect(from, 152, -from, 8, 4);
            g.endFill();
        }
    }
}

std::shared_ptr<Clip> buildTut3Pointer() {
    auto clip = make<Clip>(24);
    // Its destructor runs when the function returns, after the children below have been added, so
    // that the finished pointer lets touches through. It is declared after the clip and is
    // therefore destroyed before it, while the pointer it holds is still good.
    struct Untouchable {
        Clip* c;
        ~Untouchable() { untouchable(*c); }
    } guard{clip.get()};
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    auto bubble = make<Shape>();
    Graphics& g = bubble->graphics;
    card(g, -214, -30, 252, 52, 26, theme::DEEP_ROSE, 1, theme::DEEP_ROSE);
    g.beginFill(theme::DEEP_ROSE);
    g.moveTo(-10, 20);
    g.lineTo(10, 20);
    g.lineTo(0, 34);
    g.closePath();
    g.endFill();
    clip->addChild(bubble.get());
    auto t = text("tut3_txt", "タップして返信しよう", theme::TEXT_MIN, 0xFFFFFF, true, 252);
    t->x = -214;
    t->y = -4 - t->textHeight() / 2;
    clip->addChild(t.get());
    // The bobbing runs in a clip of its own, so it can loop while the bubble with the text stands
    // still.
    auto anim = make<Clip>(24);
    anim->name = "_anim";
    auto arrow = make<Shape>();
    anim->addChild(arrow.get());
    clip->addChild(anim.get());
    anim->setPoser([a = arrow.get()](Clip&, int f) {
        // One full sine over 24 frames moves the arrow 10 up and down. Frame 25 would equal frame
        // 1, so the loop shows no jump.
        const double bob = 10 * std::sin(2 * std::numbers::pi * (f - 1) / 24.0);
        Graphics& ag = a->graphics;
        ag.clear();
        ag.beginFill(0xFFFFFF);
        ag.drawCircle(0, 78 + bob, 22);
        ag.endFill();
        ag.beginFill(theme::DEEP_ROSE);
        ag.moveTo(-16, 62 + bob);
        ag.lineTo(16, 62 + bob);
        ag.lineTo(0, 98 + bob);
        ag.closePath();
        ag.endFill();
    });
    return clip;
}

// Fills a sprite that the caller supplies. The larger white heart goes first and remains visible
// as a rim around the coloured one, which sets it off from the rose heart it flies up from.
void buildSaisokuHeart(Sprite& heartSprite) {
    auto s = make<Shape>();
    Graphics& g = s->graphics;
    g.beginFill(0xFFFFFF);
    artkit::heartPath(g, 0, 0, 1.45, 40);
    g.endFill();
    g.beginLinearGradient({0, -18}, {0, 18}, {{0, theme::HAPPY_TONE}, {1, theme::ROSE}});
    artkit::heartPath(g, 0, 0, 1.15, 40);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.5);
    g.drawEllipse(-13, -12, 8, 5);
    g.endFill();
    heartSprite.addChild(s.get());
    // Comes after the shape has been added so that it is covered as well; a flying heart then does
    // not catch the next tap on the button beneath it.
    untouchable(heartSprite);
}

}  // namespace kobetuart
