// The look of the name keyboard: a blush page under a rose header, the two name boxes as clear
// input fields with a blinking caret or a placeholder, a tool row (hiragana/katakana switch,
// voiced mark, semi-voiced mark, delete), the key tray with white rounded key caps, the decide
// key, and the confirmation dialog coloured after the man chosen first.
#include <algorithm>
#include <cmath>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "scenes/name_input_pop.h"

namespace {

using plat::make;

constexpr double kPi = 3.14159265358979323846;

// Page.
constexpr double kStageW = 640;
constexpr double kBleed = 240;  // the page also fills the strips of a taller screen
constexpr double kBleedX = 1200;  // and sideways those of any wide one (up to about 21:9)
// Name boxes.
constexpr double kLabelY = 110;
constexpr double kBoxY = 146, kBoxW = 280, kBoxH = 88, kBoxR = 22;
// 240 frames, ten whole cycles of the caret's 24-frame blink. If the blink's length changes, this
// should stay a multiple of it, or the blinking ends partway through a cycle.
constexpr int kCaretBlinkFrames = 24 * 10;
// The first box runs from 30 to 310 and the second from 330 to 610, which leaves 20 between them
// and a margin of 30 at both sides of the 640 page.
constexpr double kBox1X = 30, kBox2X = 330;
constexpr double kNameSize = 40;
// Tool row.
constexpr double kToolY = 252, kToolH = 68;
// Key tray and its view.
constexpr double kTrayX = 16, kTrayY = 336, kTrayW = 608, kTrayH = 504, kTrayR = 28;
// The view runs from 344 to 832, 8 inside the tray's 336 to 840 at top and bottom.
constexpr double kViewTop = 344, kViewH = 488;
constexpr double kFade = 26;
// Keys.
constexpr double kKeyW = 100, kKeyH = 64, kKeyGap = 12, kKeyR = 16, kKeyShadow = 4;
constexpr double kKeySize = 34;
// Scroll indicator.
constexpr double kThumbX = 604, kThumbW = 6, kThumbH = 84;
// Decide key.
constexpr double kDecideY = 900, kDecideW = 420, kDecideH = 84;
// Dialog.
constexpr double kCardX = 60, kCardY = 286, kCardW = 520, kCardH = 400, kCardR = 28, kBandH = 118;

// A text field whose box is `w` wide, the text centred in it; its top sits so that the text's
// middle (optically: kana sit a little low in their line box) is at `cy`.
std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold, double w,
                                       double x, double cy, plat::TextAlign align = plat::TextAlign::Center) {
    // The field's height is the measured height of the text, or 1.45 times the size when nothing
    // can be measured, as with an empty string. Size 40 around cy 44 with a height of 58 gives 44
    // - 29 - 1.6 = 13.4, so the top is rounded to 13. Sizes below TEXT_MIN are raised to it, and
    // the position is worked out from the raised size.
    auto t = make<plat::TextField>();
    plat::TextFormat f;
    f.size = std::max(size, theme::TEXT_MIN);
    f.color = color;
    f.bold = bold;
    f.align = align;
    t->setFormat(f);
    t->setText(text);
    t->mouseEnabled = false;
    double h = t->textHeight() > 0 ? t->textHeight() : std::ceil(f.size * 1.45);
    t->setBox(w, h);
    t->x = x;
    t->y = std::round(cy - h / 2 - f.size * 0.04);
    return t;
}

// The vertical position a label of `size` needs for its text's middle at cy (for texts changed later).
double labelTop(const plat::TextField& t, double cy) {
    // The same formula as in label, so the two must be changed together. It uses the height the
    // box has now, so call it after setBox.
    return std::round(cy - t.boxHeight() / 2 - t.format().size * 0.04);
}

// Sets no fill or line of its own: the caller opens the fill before the call and ends it
// afterwards.
void drawHeart(plat::Graphics& g, double cx, double cy, double scale) { artkit::heartPath(g, cx, cy, scale, 48); }

// A rose pill (filled) or a paper pill with a rose or line outline.
void drawPill(plat::Graphics& g, double x, double y, double w, double h, bool filled) {
    // A radius of half the height makes both ends full half circles. The layers are painted from
    // back to front: shadow, body, then a gloss over the upper half, inset by 4 with its radius
    // reduced to match.
    double r = h / 2;
    if (filled) {
        g.beginFill(theme::DEEP_ROSE, 0.28);  // soft drop shadow
        g.drawRoundRect(x, y + 5, w, h, r);
        g.endFill();
        g.beginLinearGradient({0, y}, {0, y + h}, {{0, theme::ROSE}, {1, theme::DEEP_ROSE}});
        g.drawRoundRect(x, y, w, h, r);
        g.endFill();
        g.beginLinearGradient({0, y}, {0, y + h / 2}, {{0, theme::PAPER, 0.28}, {1, theme::PAPER, 0}});
        g.drawRoundRect(x + 4, y + 3, w - 8, h / 2, r - 4);
        g.endFill();
    } else {
        g.beginFill(theme::LINE, 0.9);
        g.drawRoundRect(x, y + 4, w, h, r);
        g.endFill();
        g.lineStyle(2, theme::LINE);
        g.beginFill(theme::PAPER);
        g.drawRoundRect(x, y, w, h, r);
        g.endFill();
        // Ends the outline, so that it does not carry over to whatever is drawn next on the same
        // Graphics.
        g.lineStyle();
    }
}

// A white key cap with a shadow line under it, drawn with its top-left at (x, y).
void drawCap(plat::Graphics& g, double x, double y, double w, double h, double r) {
    // The opaque face covers the shadow except for a strip at the foot, so a cap takes kKeyShadow
    // more than h: a key 64 high needs 68.
    g.beginFill(theme::MUTED, 0.45);
    g.drawRoundRect(x, y + kKeyShadow, w, h, r);
    g.endFill();
    g.beginFill(theme::PAPER);
    g.drawRoundRect(x, y, w, h, r);
    g.endFill();
}

std::shared_ptr<plat::Clip> makeNameBox(const std::string& name, double x, plat::TextField*& text,
                                        plat::TextField*& dummy, plat::Clip*& caret,
                                        std::shared_ptr<plat::TextField>& textOut,
                                        std::shared_ptr<plat::TextField>& dummyOut,
                                        std::shared_ptr<plat::Clip>& caretOut) {
    // Frame 1 is the unselected look and frame 2 the selected one. The poser at the end shows the
    // matching shape, and layoutNameBoxArt reads the frame back to decide whether the caret
    // blinks, so the numbers must agree in both places.
    auto box = make<plat::Clip>(2);
    box->name = name;
    box->x = x;
    box->y = kBoxY;
    box->stop();

    auto idle = make<plat::Shape>();
    idle->name = "box_idle";
    idle->graphics.lineStyle(2, theme::LINE);
    idle->graphics.beginFill(theme::PAPER);
    idle->graphics.drawRoundRect(0, 0, kBoxW, kBoxH, kBoxR);
    idle->graphics.endFill();
    box->addChild(idle.get());

    auto on = make<plat::Shape>();
    on->name = "box_selected";
    auto& g = on->graphics;
    g.beginFill(theme::ROSE, 0.16);  // a soft glow around the field
    // Reaches 6 beyond the field on every side, and the radius grows by the same 6 so that the two
    // outlines stay parallel round the corners.
    g.drawRoundRect(-6, -6, kBoxW + 12, kBoxH + 12, kBoxR + 6);
    g.endFill();
    g.lineStyle(3, theme::ROSE);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(0, 0, kBoxW, kBoxH, kBoxR);
    g.endFill();
    box->addChild(on.get());

    textOut = label("", kNameSize, theme::INK, true, kBoxW - 24, 12, kBoxH / 2);
    textOut->name = "name_txt";
    plat::TextFormat f = textOut->format();
    f.letterSpacing = 3;
    textOut->setFormat(f);
    textOut->setText("あ");  // measure the line once, then start empty
    // label was given an empty string, so its height may be only the estimate. The sample letter
    // supplies the real line height, and the top is then worked out again because the box has
    // changed. The field keeps this height when emptied, so a typed name does not shift
    // vertically.
    textOut->setBox(kBoxW - 24, textOut->textHeight());
    textOut->y = labelTop(*textOut, kBoxH / 2);
    textOut->setText("");
    box->addChild(textOut.get());

    dummyOut = label("5文字まで入力", theme::TEXT_SMALL, theme::MUTED, false, kBoxW - 24, 12, kBoxH / 2);
    dummyOut->name = "name_dummy";
    box->addChild(dummyOut.get());

    // Ten seconds of blinking after each touch of the box, then the caret rests lit, as a
    // desktop's text fields do: a screen the player leaves open stays still.
    caretOut = make<plat::Clip>(kCaretBlinkFrames + 1);
    caretOut->name = "caret";
    caretOut->mouseEnabled = false;
    auto bar = make<plat::Shape>();
    bar->graphics.beginFill(theme::ROSE);
    bar->graphics.drawRoundRect(-1.5, -22, 3, 44, 1.5);
    bar->graphics.endFill();
    bar->mouseEnabled = false;
    caretOut->addChild(bar.get());
    caretOut->y = kBoxH / 2;
    plat::Shape* barRaw = bar.get();
    // (fr - 1) % 24 counts from 0 within a cycle: frames 1 to 12 are lit, 13 to 24 dark, and 25
    // starts the next cycle lit. Frame 240 is the last dark one, and frame 241 is the lit resting
    // frame.
    caretOut->setPoser([barRaw](plat::Clip&, int fr) {
        // On for half a second, off for half a second: a blink, not a fade, so that the screen
        // stays still between the two changes.
        barRaw->alpha = fr > kCaretBlinkFrames || (fr - 1) % 24 < 12 ? 1.0 : 0.0;
    });
    // The script is stored in the caret itself. A shared_ptr captured here would make the caret
    // own itself and keep it from being freed, so the script takes a plain pointer.
    plat::Clip* caretRaw = caretOut.get();
    // Without this stop the clip would not rest on its lit last frame. layoutNameBoxArt starts it
    // again from frame 1.
    caretOut->addFrameScript(kCaretBlinkFrames + 1, [caretRaw] { caretRaw->stop(); });
    caretOut->play();
    box->addChild(caretOut.get());

    plat::Shape* idleRaw = idle.get();
    plat::Shape* onRaw = on.get();
    box->setPoser([idleRaw, onRaw](plat::Clip&, int fr) {
        idleRaw->visible = fr != 2;
        onRaw->visible = fr == 2;
    });
    text = textOut.get();
    dummy = dummyOut.get();
    caret = caretOut.get();
    return box;
}

// A tool key: a white cap with a mark drawn beside a small word. The voiced mark is two short
// strokes, the semi-voiced mark a small ring (the font's own marks sit high in their box).
std::shared_ptr<plat::Sprite> makeMarkKey(const std::string& name, double x, double w, bool ring,
                                          const std::string& word) {
    auto k = make<plat::Sprite>();
    k->name = name;
    k->x = x;
    k->y = kToolY;
    auto& g = k->graphics;
    drawCap(g, 0, 0, w, kToolH, kKeyR);
    auto t = label(word, theme::TEXT_SMALL, theme::INK, true, w, 0, kToolH / 2);
    // Mark, gap and word are centred as one group, so the word has to be measured first. In a key
    // 116 wide with a word 48 wide, left is (116 - 18 - 8 - 48) / 2 = 21, the word starts at 47
    // and ends at 95, and 21 remain on the right as well.
    double wordW = t->textWidth();
    constexpr double markW = 18, gap = 8;
    double left = std::round((w - markW - gap - wordW) / 2);
    // From here on x means the left edge of the word. With the centred format that label set, the
    // word would sit in the middle of a box as wide as the key and land too far right.
    t->setFormat([&] {
        plat::TextFormat f = t->format();
        f.align = plat::TextAlign::Left;
        return f;
    }());
    t->x = left + markW + gap;
    double cy = kToolH / 2;
    if (ring) {
        g.lineStyle(3.5, theme::DEEP_ROSE);
        // Radius 7 and a stroke of 3.5 make the ring 17.5 across, which just fits the 18 reserved
        // as markW. The two strokes of the other mark stay within the same width.
        g.drawCircle(left + markW / 2, cy, 7);
        g.lineStyle();
    } else {
        g.lineStyle(4, theme::DEEP_ROSE);
        g.moveTo(left + 2, cy - 9);
        g.lineTo(left + 7, cy + 5);
        g.moveTo(left + 11, cy - 9);
        g.lineTo(left + 16, cy + 5);
        g.lineStyle();
    }
    k->addChild(t.get());
    return k;
}

}  // namespace

void buildOneLineArt(OneLine& line) {
    // 5 * 100 + 4 * 12 = 548, which puts the key centres at -224, -112, 0, 112 and 224, so the
    // row's own x is its middle. The width is written out for five keys: a change of COLUMNS needs
    // a change here too, or the row is no longer centred.
    double rowW = 5 * kKeyW + 4 * kKeyGap;
    for (int i = 0; i < Input_Pop::COLUMNS; ++i) {
        auto b = make<plat::Sprite>();
        b->name = "btn" + std::to_string(i + 1);
        b->x = -rowW / 2 + i * (kKeyW + kKeyGap) + kKeyW / 2;
        b->y = 0;
        // Drawn around the key's origin, with the label centred on the same point, so that scaling
        // the key keeps it in place.
        drawCap(b->graphics, -kKeyW / 2, -kKeyH / 2, kKeyW, kKeyH, kKeyR);
        // The sample letter gives the field a measured height, so that a character set later sits
        // at the right level without a new layout.
        auto t = label("あ", kKeySize, theme::INK, false, kKeyW, -kKeyW / 2, 0);
        t->name = "char_txt";
        b->addChild(t.get());
        line.addChild(b.get());
        line.btn[i] = b;
        line.char_txt[i] = t;
    }
}

// Places the caret from the state it finds, so set the box's frame, the text and the placeholder's
// visibility before calling it. Each call for a selected box also restarts the blink, which gives
// a further ten seconds of blinking.
void layoutNameBoxArt(plat::Clip& box, plat::TextField& text, plat::TextField& dummy, plat::Clip& caret) {
    bool selected = box.currentFrame() == 2;
    // With the boxes built here the field starts at 12 and is 256 wide, so mid is 140.
    double mid = text.x + text.boxWidth() / 2;
    if (dummy.visible) {
        // Before the placeholder, which moves right to make room for the caret.
        caret.x = std::round(mid - dummy.textWidth() / 2 - 4);
        // The caret is placed from mid and does not follow this shift. For a placeholder 100 wide
        // the caret stands at 140 - 50 - 4 = 86 and the words start at 96 instead of 90 when the
        // box is selected.
        dummy.x = text.x + (selected ? 6 : 0);
    } else {
        // The text is centred, so its right end is half its width past mid: a name 120 wide puts
        // the caret at 140 + 60 + 4 = 204. With no text the caret stands at mid itself.
        caret.x = std::round(mid + text.textWidth() / 2 + (text.text().empty() ? 0 : 4));
    }
    // Only the selected box blinks; the other's caret rests hidden.
    caret.visible = selected;
    if (selected) {
        // Frame 1 is lit, so the caret shows at once after a touch and never starts in the dark
        // half of its blink.
        caret.gotoAndPlay(1);
    } else {
        caret.stop();
    }
}

// Builds the whole screen and hands the parts that change later to the caller through p. Children
// are added from back to front: page, header, name boxes, tool row, key tray, decide key, and the
// dialog above them all. Moving an addChild therefore changes what covers what.
void buildInputPopArt(Input_Pop& pop, Input_Pop::Parts& p) {
    // ---- page ----
    auto bg = make<plat::Shape>();
    bg->name = "input_bg";
    auto& g = bg->graphics;
    g.beginFill(theme::BLUSH);
    // Covers x from -1200 to 1840 and y from -240 to 1200 around the 640 by 960 page. The dialog's
    // veil uses the same rectangle, so keep the two equal or the dimming will stop short of the
    // page's edge.
    g.drawRect(-kBleedX, -kBleed, kStageW + 2 * kBleedX, 960 + 2 * kBleed);
    g.endFill();
    // The colour has faded to nothing at radius 260, the same radius as the circle, so no edge
    // shows on the page. The second patch of light is made the same way.
    g.beginRadialGradient({560, 150}, 260, {{0, theme::HAPPY_TONE, 0.32}, {1, theme::HAPPY_TONE, 0}});
    g.drawCircle(560, 150, 260);
    g.endFill();
    g.beginRadialGradient({40, 930}, 300, {{0, theme::HAPPY_TONE, 0.28}, {1, theme::HAPPY_TONE, 0}});
    g.drawCircle(40, 930, 300);
    g.endFill();
    pop.addChild(bg.get());

    auto header = make<plat::Shape>();
    header->name = "input_header";
    auto& hg = header->graphics;
    hg.beginLinearGradient({0, 0}, {kStageW, 0}, {{0, theme::ROSE}, {1, theme::DEEP_ROSE}});
    // The height includes kBleed because the rectangle starts that far above the page; its lower
    // edge is therefore exactly at HEADER_HEIGHT.
    hg.drawRect(-kBleedX, -kBleed, kStageW + 2 * kBleedX, theme::HEADER_HEIGHT + kBleed);
    hg.endFill();
    hg.beginFill(theme::PAPER, 0.9);
    // The hearts stand at 178 and 462, each 142 from the page's middle at 320, so they frame the
    // centred title evenly.
    drawHeart(hg, 178, theme::HEADER_HEIGHT / 2, 0.75);
    hg.endFill();
    hg.beginFill(theme::PAPER, 0.9);
    drawHeart(hg, 462, theme::HEADER_HEIGHT / 2, 0.75);
    hg.endFill();
    pop.addChild(header.get());
    auto title = label("ヒロインの名前", theme::TEXT_TITLE, theme::PAPER, true, kStageW, 0, theme::HEADER_HEIGHT / 2);
    title->name = "input_title";
    pop.addChild(title.get());

    // ---- name boxes ----
    auto l1 = label("みょうじ", theme::TEXT_SMALL, theme::DEEP_ROSE, true, kBoxW, kBox1X + 8, kLabelY + 8,
                    plat::TextAlign::Left);
    auto l2 = label("なまえ", theme::TEXT_SMALL, theme::DEEP_ROSE, true, kBoxW, kBox2X + 8, kLabelY + 8,
                    plat::TextAlign::Left);
    pop.addChild(l1.get());
    pop.addChild(l2.get());
    plat::TextField *t = nullptr, *d = nullptr;
    plat::Clip* c = nullptr;
    p.myoziBox = makeNameBox("myoziBox", kBox1X, t, d, c, p.myoziText, p.myoziDummy, p.myoziCaret);
    pop.addChild(p.myoziBox.get());
    p.namaeBox = makeNameBox("namaeBox", kBox2X, t, d, c, p.namaeText, p.namaeDummy, p.namaeCaret);
    pop.addChild(p.namaeBox.get());

    // ---- tool row ----
    p.kana_btn = make<plat::Clip>(2);
    p.kana_btn->name = "kana_btn";
    p.kana_btn->stop();
    p.kana_btn->x = 30;
    p.kana_btn->y = kToolY;
    {
        constexpr double w = 210, h = kToolH;
        auto track = make<plat::Shape>();
        track->graphics.beginFill(theme::MUTED, 0.3);
        track->graphics.drawRoundRect(0, kKeyShadow, w, h, h / 2);
        track->graphics.endFill();
        track->graphics.lineStyle(2, theme::LINE);
        track->graphics.beginFill(theme::PAPER);
        track->graphics.drawRoundRect(0, 0, w, h, h / 2);
        track->graphics.endFill();
        p.kana_btn->addChild(track.get());
        auto knob = make<plat::Shape>();
        knob->graphics.beginLinearGradient({0, 5}, {0, h - 5}, {{0, theme::ROSE}, {1, theme::DEEP_ROSE}});
        // Drawn over the left half, from 5 to 105. The poser moves it by w / 2 - 5 = 100 to cover
        // 105 to 205, which leaves the same margin of 5 inside the 210 wide track.
        knob->graphics.drawRoundRect(5, 5, w / 2 - 5, h - 10, (h - 10) / 2);
        knob->graphics.endFill();
        knob->mouseEnabled = false;
        p.kana_btn->addChild(knob.get());
        // The small offset of 2.5 centres each word on the knob: the left one at 55 and the right
        // one at 155, the knob's centre in its two positions.
        auto hira = label("かな", theme::TEXT_BODY, theme::MUTED, true, w / 2, 2.5, h / 2);
        auto kata = label("カナ", theme::TEXT_BODY, theme::MUTED, true, w / 2, w / 2 - 2.5, h / 2);
        p.kana_btn->addChild(hira.get());
        p.kana_btn->addChild(kata.get());
        plat::Shape* k = knob.get();
        plat::TextField* th = hira.get();
        plat::TextField* tk = kata.get();
        // Frame 1 means katakana and frame 2 hiragana. The word under the knob turns paper white
        // to stand out on the rose and the other is muted; the format is read, recoloured and set
        // again so that size and alignment survive.
        p.kana_btn->setPoser([k, th, tk](plat::Clip&, int fr) {
            bool kataOn = fr == 1;
            k->x = kataOn ? w / 2 - 5 : 0;
            auto on = [](plat::TextField* f, bool active) {
                plat::TextFormat tf = f->format();
                tf.color = active ? theme::PAPER : theme::MUTED;
                f->setFormat(tf);
            };
            on(tk, kataOn);
            on(th, !kataOn);
        });
    }
    pop.addChild(p.kana_btn.get());

    // The tool row is spaced by 12: the switch ends at 240, the mark keys cover 252 to 368 and 380
    // to 496, and the delete key 508 to 610, level with the right edge of the second name box.
    p.fullup_btn = makeMarkKey("fullup_btn", 252, 116, false, "濁点");
    pop.addChild(p.fullup_btn.get());
    p.halfup_btn = makeMarkKey("halfup_btn", 380, 116, true, "半濁点");
    pop.addChild(p.halfup_btn.get());

    p.delete_btn = make<plat::Sprite>();
    p.delete_btn->name = "delete_btn";
    p.delete_btn->x = 508;
    p.delete_btn->y = kToolY;
    {
        constexpr double w = 102, h = kToolH;
        auto& dg = p.delete_btn->graphics;
        drawCap(dg, 0, 0, w, h, kKeyR);
        // A backspace key: a tag pointing left with a cross in it.
        double cx = w / 2 + 3, cy = h / 2, bw = 46, bh = 30;
        dg.beginFill(theme::DEEP_ROSE);
        dg.moveTo(cx - bw / 2 - 12, cy);
        dg.lineTo(cx - bw / 2 + 2, cy - bh / 2);
        dg.lineTo(cx + bw / 2 - 4, cy - bh / 2);
        // The two right corners are rounded by curves whose control point is the corner itself,
        // beginning and ending 4 away from it.
        dg.curveTo(cx + bw / 2, cy - bh / 2, cx + bw / 2, cy - bh / 2 + 4);
        dg.lineTo(cx + bw / 2, cy + bh / 2 - 4);
        dg.curveTo(cx + bw / 2, cy + bh / 2, cx + bw / 2 - 4, cy + bh / 2);
        dg.lineTo(cx - bw / 2 + 2, cy + bh / 2);
        dg.closePath();
        dg.endFill();
        dg.lineStyle(3.5, theme::PAPER);
        // The cross sits 3 right of cx because the pointed end takes up room on the left of the
        // tag.
        double xx = cx + 3, s = 6.5;
        dg.moveTo(xx - s, cy - s);
        dg.lineTo(xx + s, cy + s);
        dg.moveTo(xx + s, cy - s);
        dg.lineTo(xx - s, cy + s);
        dg.lineStyle();
    }
    pop.addChild(p.delete_btn.get());

    // ---- key tray ----
    auto tray = make<plat::Shape>();
    tray->name = "key_tray";
    auto& tg = tray->graphics;
    tg.beginFill(theme::PAPER, 0.7);  // a light rim
    // Painted before the tray and 3 larger on every side, so only a thin rim of it stays visible.
    tg.drawRoundRect(kTrayX - 3, kTrayY - 3, kTrayW + 6, kTrayH + 6, kTrayR + 3);
    tg.endFill();
    tg.beginFill(theme::LINE);
    tg.drawRoundRect(kTrayX, kTrayY, kTrayW, kTrayH, kTrayR);
    tg.endFill();
    pop.addChild(tray.get());

    p.keyContent = make<plat::Sprite>();
    p.keyContent->name = "key_content";
    // The origin is the middle of the view's upper edge. A row from buildOneLineArt at x = 0 spans
    // 46 to 594 here, clear of the scroll indicator at 604.
    p.keyContent->x = kStageW / 2;
    p.keyContent->y = kViewTop;
    pop.addChild(p.keyContent.get());
    p.keyView = make<plat::Shape>();
    p.keyView->name = "key_view";
    p.keyView->graphics.beginFill(0);
    p.keyView->graphics.drawRect(kTrayX, kViewTop, kTrayW, kViewH);
    p.keyView->graphics.endFill();
    pop.addChild(p.keyView.get());
    // Limits the keys to the view, so that rows scrolled past its top or bottom are not drawn over
    // the tool row or the decide key. Only the shape of keyView matters for this, not its black
    // fill.
    p.keyContent->setMask(p.keyView.get());

    // Soft edges where more keys lie beyond the view, and the scroll indicator's track.
    double vb = kViewTop + kViewH;
    // The fades use the tray's own colour, opaque at the edge of the view and clear 26 further in,
    // so that keys seem to sink into the tray. They lie above the keys, and mouseEnabled is off so
    // that they do not take the presses meant for them.
    p.fadeTop = make<plat::Shape>();
    p.fadeTop->name = "key_fade_top";
    p.fadeTop->mouseEnabled = false;
    p.fadeTop->graphics.beginLinearGradient({0, kViewTop}, {0, kViewTop + kFade},
                                            {{0, theme::LINE, 1}, {1, theme::LINE, 0}});
    p.fadeTop->graphics.drawRect(kTrayX + 4, kViewTop, kTrayW - 8, kFade);
    p.fadeTop->graphics.endFill();
    pop.addChild(p.fadeTop.get());
    p.fadeBottom = make<plat::Shape>();
    p.fadeBottom->name = "key_fade_bottom";
    p.fadeBottom->mouseEnabled = false;
    p.fadeBottom->graphics.beginLinearGradient({0, vb - kFade}, {0, vb}, {{0, theme::LINE, 0}, {1, theme::LINE, 1}});
    p.fadeBottom->graphics.drawRect(kTrayX + 4, vb - kFade, kTrayW - 8, kFade);
    p.fadeBottom->graphics.endFill();
    pop.addChild(p.fadeBottom.get());
    auto track = make<plat::Shape>();
    track->name = "scroll_track";
    track->mouseEnabled = false;
    track->graphics.beginFill(theme::MUTED, 0.18);
    track->graphics.drawRoundRect(kThumbX, kViewTop + 10, kThumbW, kViewH - 20, kThumbW / 2);
    track->graphics.endFill();
    pop.addChild(track.get());
    p.scrollThumb = make<plat::Shape>();
    p.scrollThumb->name = "scroll_thumb";
    p.scrollThumb->mouseEnabled = false;
    p.scrollThumb->graphics.beginFill(theme::ROSE, 0.75);
    p.scrollThumb->graphics.drawRoundRect(0, 0, kThumbW, kThumbH, kThumbW / 2);
    p.scrollThumb->graphics.endFill();
    p.scrollThumb->x = kThumbX;
    p.thumbTop = kViewTop + 10;
    // What the thumb leaves free of the track: 488 - 20 - 84 = 384. Its top can go from 354 to
    // 738, where its foot reaches 822, the end of the track. A change to the track's inset of 10
    // must be made in thumbTop and here as well.
    p.thumbTravel = kViewH - 20 - kThumbH;
    p.scrollThumb->y = p.thumbTop;
    pop.addChild(p.scrollThumb.get());

    // ---- decide key (drawn around its centre: it shrinks in place while pressed) ----
    p.decide_btn = make<plat::Sprite>();
    p.decide_btn->name = "decide_btn";
    p.decide_btn->x = kStageW / 2;
    p.decide_btn->y = kDecideY;
    drawPill(p.decide_btn->graphics, -kDecideW / 2, -kDecideH / 2, kDecideW, kDecideH, true);
    auto dt = label("この名前にする", theme::TEXT_TITLE, theme::PAPER, true, kDecideW, -kDecideW / 2, 0);
    p.decide_btn->addChild(dt.get());
    pop.addChild(p.decide_btn.get());

    // ---- confirmation dialog ----
    p._checkDialog = make<plat::Sprite>();
    p._checkDialog->name = "_checkDialog";
    auto veil = make<plat::Shape>();
    veil->graphics.beginFill(theme::INK, 0.55);
    veil->graphics.drawRect(-kBleedX, -kBleed, kStageW + 2 * kBleedX, 960 + 2 * kBleed);
    veil->graphics.endFill();
    p._checkDialog->addChild(veil.get());
    auto card = make<plat::Shape>();
    card->name = "check_card";
    card->graphics.beginFill(theme::INK, 0.18);
    card->graphics.drawRoundRect(kCardX, kCardY + 8, kCardW, kCardH, kCardR);
    card->graphics.endFill();
    card->graphics.beginFill(theme::PAPER);
    card->graphics.drawRoundRect(kCardX, kCardY, kCardW, kCardH, kCardR);
    card->graphics.endFill();
    p._checkDialog->addChild(card.get());

    // One frame for each of the six bands, with frame n showing the colour of characterColor(n).
    // The frame to choose is thus the man's number, from 1 to 6.
    p.nameHaikei = make<plat::Clip>(6);
    p.nameHaikei->name = "nameHaikei";
    p.nameHaikei->stop();
    std::vector<plat::DisplayObject*> bands;
    for (int n = 1; n <= 6; ++n) {
        auto band = make<plat::Shape>();
        band->name = "nameHaikei_" + std::to_string(n);
        auto& bgph = band->graphics;
        uint32_t col = theme::characterColor(n);
        bgph.beginFill(col);
        bgph.drawRoundRect(kCardX, kCardY, kCardW, kBandH, kCardR);
        // Squares off the band's lower corners: it fills the last 28 units, from 376 to 404, where
        // the rounded shape curves in. The upper corners keep the card's own radius and fit its
        // outline.
        bgph.drawRect(kCardX, kCardY + kBandH - kCardR, kCardW, kCardR);
        bgph.endFill();
        bgph.beginLinearGradient({0, kCardY}, {0, kCardY + kBandH},
                                 {{0, theme::PAPER, 0.28}, {1, theme::PAPER, 0}});
        // This light needs no such squaring, since it has faded to nothing by the foot of the band
        // and its rounded lower corners do not show.
        bgph.drawRoundRect(kCardX, kCardY, kCardW, kBandH, kCardR);
        bgph.endFill();
        // Each entry holds x, y and scale for drawHeart, with the positions measured from the
        // card's edges so that the hearts move with the card.
        const double hearts[][3] = {{kCardX + 44, kCardY + 34, 0.9}, {kCardX + 86, kCardY + 86, 0.55},
                                    {kCardX + kCardW - 50, kCardY + 40, 1.1}, {kCardX + kCardW - 96, kCardY + 90, 0.6}};
        for (const auto& h : hearts) {
            bgph.beginFill(theme::PAPER, 0.3);
            drawHeart(bgph, h[0], h[1], h[2]);
            bgph.endFill();
        }
        p.nameHaikei->addChild(band.get());
        bands.push_back(band.get());
    }
    // bands is captured by value because the poser outlives this function's local vector. The
    // index counts from 0 and frames from 1, so bands[0] belongs to frame 1.
    p.nameHaikei->setPoser([bands](plat::Clip&, int fr) {
        for (size_t i = 0; i < bands.size(); ++i) bands[i]->visible = int(i) + 1 == fr;
    });
    p._checkDialog->addChild(p.nameHaikei.get());
    auto ask = label("この名前でよろしいですか？", theme::TEXT_BODY, theme::PAPER, true, kCardW, kCardX,
                     kCardY + kBandH / 2);
    p._checkDialog->addChild(ask.get());
    p.check_txt = label("あ", 44, theme::INK, true, kCardW - 40, kCardX + 20, kCardY + kBandH + 70);
    p.check_txt->name = "check_txt";
    // The sample letter was only there to give the field a real line height. Emptied, it keeps
    // that box, so the name set later is centred on kCardY + kBandH + 70 = 474.
    p.check_txt->setText("");
    p._checkDialog->addChild(p.check_txt.get());
    auto rule = make<plat::Shape>();
    rule->graphics.beginFill(theme::HAPPY_TONE, 0.6);
    rule->graphics.drawRoundRect(kStageW / 2 - 90, kCardY + kBandH + 106, 180, 4, 2);
    rule->graphics.endFill();
    p._checkDialog->addChild(rule.get());
    auto note = label("あとから設定で変えられます", theme::TEXT_MIN, theme::MUTED, false, kCardW, kCardX,
                      kCardY + kBandH + 140);
    p._checkDialog->addChild(note.get());

    // The buttons' top is 286 + 400 - 76 - 30 = 580, so they end 30 above the card's foot. The
    // left one covers 96 to 308 and the right one 332 to 544: 36 from the card's sides and 24
    // apart. A larger bw eats into that gap twice over.
    constexpr double bw = 212, bh = 76, by = kCardY + kCardH - bh - 30;
    p.no_btn = make<plat::Sprite>();
    p.no_btn->name = "no_btn";
    p.no_btn->x = kCardX + 36;
    p.no_btn->y = by;
    drawPill(p.no_btn->graphics, 0, 0, bw, bh, false);
    auto nt = label("いいえ", theme::TEXT_LARGE, theme::INK, true, bw, 0, bh / 2);
    p.no_btn->addChild(nt.get());
    p._checkDialog->addChild(p.no_btn.get());
    p.ok_btn = make<plat::Sprite>();
    p.ok_btn->name = "ok_btn";
    p.ok_btn->x = kCardX + kCardW - 36 - bw;
    p.ok_btn->y = by;
    drawPill(p.ok_btn->graphics, 0, 0, bw, bh, true);
    auto ot = label("はい", theme::TEXT_LARGE, theme::PAPER, true, bw, 0, bh / 2);
    p.ok_btn->addChild(ot.get());
    p._checkDialog->addChild(p.ok_btn.get());
    // Added last so that the veil and card cover everything else on the screen.
    pop.addChild(p._checkDialog.get());
}
