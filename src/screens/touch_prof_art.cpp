// The profile popup's card: portrait on a band of his colour, then his names and his story.
#include "screens/touch_prof_art.h"

#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/chat_art_kit.h"

using namespace plat;

namespace profart {

namespace {

constexpr double CARD_X = 36, CARD_W = 568, CARD_TOP = 40;
constexpr double BAND_H = 396;
// At this scale a portrait is about 235 x 372, which leaves some 24 units of the 396 high band
// free above his head.
constexpr double PORTRAIT_SCALE = 0.49;  // the portraits are drawn 480 x 760
// The text column keeps 34 units free on both sides of the card: it runs from x 70 to 570.
constexpr double TEXT_X = CARD_X + 34, TEXT_W = CARD_W - 68;
constexpr double PILL_H = 38;

void drawBand(Graphics& g, int man) {
    const uint32_t col = theme::characterColor(man);
    g.clear();
    std::vector<GradientStop> band{{0, chatart::tint(col, 0.55)}, {0.7, chatart::tint(col, 0.82)}, {1, chatart::tint(col, 0.9)}};
    g.beginLinearGradient({0, CARD_TOP}, {0, CARD_TOP + BAND_H}, band);
    // The band lies 2 units inside the card and its corner value is 2 less than the card's, so the
    // two curves follow each other.
    g.drawRoundRect(CARD_X + 2, CARD_TOP + 2, CARD_W - 4, BAND_H, theme::RADIUS + 2);
    // The gradient is begun again with the same end points, so the second shape continues the
    // first one's colours. That rectangle covers the band's last 30 units and squares off its
    // lower corners, where the card goes on below.
    g.beginLinearGradient({0, CARD_TOP}, {0, CARD_TOP + BAND_H}, band);
    g.drawRect(CARD_X + 2, CARD_TOP + BAND_H - 30, CARD_W - 4, 30);
    // Soft light behind his shoulders and a few floating hearts of his colour.
    artkit::glow(g, 320, CARD_TOP + 200, 200, theme::PAPER, 0.55);
    g.beginFill(theme::PAPER, 0.25);
    g.drawCircle(CARD_X + 70, CARD_TOP + 80, 46);
    g.beginFill(theme::PAPER, 0.18);
    g.drawCircle(CARD_X + CARD_W - 80, CARD_TOP + 300, 60);
    const struct {
        double x, y, s, a;
    } hearts[] = {{CARD_X + 64, CARD_TOP + 300, 0.8, 0.35}, {CARD_X + CARD_W - 70, CARD_TOP + 110, 1.0, 0.3},
                  {CARD_X + CARD_W - 120, CARD_TOP + 60, 0.5, 0.35}, {CARD_X + 110, CARD_TOP + 180, 0.45, 0.3}};
    for (const auto& h : hearts) {
        g.beginFill(col, h.a);
        artkit::heartPath(g, h.x, h.y, h.s);
    }
    g.beginFill(chatart::tint(col, 0.4), 0.5);
    g.drawRect(CARD_X + 2, CARD_TOP + BAND_H, CARD_W - 4, 2);
    g.endFill();
}

// A stand-in for a missing portrait: his silhouette in a tint of his colour.
void drawSilhouette(Graphics& g, int man) {
    const uint32_t col = chatart::tint(theme::characterColor(man), 0.35);
    g.beginFill(col, 0.9);
    // The figure is drawn upwards from y = 0, so it stands on the holder's origin just as a real
    // portrait does: shoulders up to -170, the head from -180 to -330.
    g.drawEllipse(-62, -330, 124, 150);
    g.moveTo(-150, 0);
    g.cubicTo(-150, -120, -90, -170, 0, -170);
    g.cubicTo(90, -170, 150, -120, 150, 0);
    g.closePath();
    g.endFill();
}

}  // namespace

// Adds the parts from back to front, so the order of these calls decides what covers what. Names
// matter too: dressProfile finds the parts by them later. Most positions are left to dressProfile,
// since they depend on the size of the filled texts.
Parts buildProfile(Sprite& popup, const Rect& display) {
    Parts parts;
    auto bg = make<Shape>();
    bg->graphics.beginFill(theme::INK, 0.62);
    bg->graphics.drawRect(display.x, display.y, display.width, display.height);
    bg->graphics.endFill();
    artkit::named(popup, bg, "_bg");

    auto card = make<Shape>();
    artkit::named(popup, card, "_card");
    auto band = make<Shape>();
    band->mouseEnabled = false;
    artkit::named(popup, band, "_band");
    auto photo = make<Sprite>();
    // 320 is the card's middle: 36 + 568 / 2.
    photo->x = 320;
    photo->y = CARD_TOP + BAND_H;
    photo->mouseEnabled = false;
    parts.charPhoto = artkit::named(popup, photo, "_charPhoto");

    parts.hurigana = artkit::named(popup, chatart::text("hurigana_txt", theme::TEXT_MIN, theme::MUTED), "hurigana_txt");
    parts.name = artkit::named(popup, chatart::text("name_txt", 38, theme::INK, true), "name_txt");
    parts.nenrei = artkit::named(popup, chatart::text("nenrei_txt", theme::TEXT_BODY, theme::MUTED), "nenrei_txt");
    auto pill = make<Sprite>();
    pill->mouseEnabled = false;
    auto* kankeiPill = artkit::named(popup, pill, "kankei_pill");
    // The text is a child of the pill, so its position is relative to the pill and it moves along
    // with it.
    parts.kankei = artkit::named(*kankeiPill, chatart::text("kankei_txt", theme::TEXT_SMALL, theme::PAPER, true), "kankei_txt");
    auto naiyou = chatart::text("naiyou_txt", theme::TEXT_SMALL, theme::INK);
    naiyou->setWordWrap(true);
    naiyou->setBoxWidth(TEXT_W);
    TextFormat f = naiyou->format();
    f.leading = 6;
    naiyou->setFormat(f);
    parts.naiyou = artkit::named(popup, naiyou, "naiyou_txt");

    auto hint = chatart::text("_hint", theme::TEXT_MIN, theme::MUTED);
    hint->setText("タップで閉じる");
    artkit::named(popup, hint, "_hint");

    // A small close mark on the card's corner (the whole popup closes on a tap).
    auto close = make<Shape>();
    close->mouseEnabled = false;
    auto& g = close->graphics;
    g.beginFill(theme::PAPER, 0.9);
    g.drawCircle(0, 0, 22);
    g.lineStyle(3.5, theme::MUTED);
    g.moveTo(-8, -8);
    g.lineTo(8, 8);
    g.moveTo(8, -8);
    g.lineTo(-8, 8);
    g.lineStyle();
    close->x = CARD_X + CARD_W - 36;
    close->y = CARD_TOP + 36;
    artkit::named(popup, close, "_close");
    return parts;
}

// Redraws everything that depends on the man. It can run again for another man because it clears
// each drawing first, but the texts must already hold his data.
void dressProfile(Sprite& popup, int man, const Picture& portrait) {
    const uint32_t col = theme::characterColor(man);
    if (auto* band = popup.findAs<Shape>("_band")) drawBand(band->graphics, man);
    if (auto* photo = popup.findAs<Sprite>("_charPhoto")) {
        // Either a picture or a silhouette may remain from the last man, so both the children and
        // the drawing are cleared.
        photo->removeChildren();
        photo->graphics.clear();
        if (portrait) {
            auto bmp = make<Bitmap>(portrait);
            bmp->scaleX = bmp->scaleY = PORTRAIT_SCALE;
            // The negative offsets put the picture's bottom centre on the holder's origin: 480 x
            // 760 gives about x -117.6 and y -372.4.
            bmp->x = -portrait->width() * PORTRAIT_SCALE / 2;
            bmp->y = -portrait->height() * PORTRAIT_SCALE;
            bmp->mouseEnabled = false;
            photo->addChild(bmp.get());
        } else {
            drawSilhouette(photo->graphics, man);
        }
    }
    auto* hurigana = popup.findAs<TextField>("hurigana_txt");
    auto* name = popup.findAs<TextField>("name_txt");
    auto* nenrei = popup.findAs<TextField>("nenrei_txt");
    auto* pill = popup.findAs<Sprite>("kankei_pill");
    auto* kankei = popup.findAs<TextField>("kankei_txt");
    auto* naiyou = popup.findAs<TextField>("naiyou_txt");
    auto* card = popup.findAs<Shape>("_card");
    auto* hint = popup.findAs<TextField>("_hint");
    // The layout needs all of these parts; if one is missing it is skipped, though the band and
    // portrait are already redrawn.
    if (!hurigana || !name || !nenrei || !pill || !kankei || !naiyou || !card || !hint) return;

    double y = CARD_TOP + BAND_H + 22;
    hurigana->x = TEXT_X;
    hurigana->y = y;
    y += hurigana->textHeight() - 2;
    name->x = TEXT_X;
    name->y = y;
    nenrei->x = TEXT_X + name->textWidth() + 12;
    // The age's lower edge ends 4 units above the name's, so the smaller text sits near the same
    // baseline.
    nenrei->y = y + name->textHeight() - nenrei->textHeight() - 4;

    // The relation pill at the right of the name line, in his colour.
    double pillW = kankei->textWidth() + 36;
    // The pill grows to the left from a fixed right edge at 570, the end of the text column. A
    // text 64 wide gives a pill 100 wide at x 470.
    pill->x = CARD_X + CARD_W - 34 - pillW;
    pill->y = y + (name->textHeight() - PILL_H) / 2 + 2;
    pill->graphics.clear();
    pill->graphics.beginFill(col);
    pill->graphics.drawRoundRect(0, 0, pillW, PILL_H, PILL_H / 2);
    pill->graphics.endFill();
    kankei->x = 18;
    kankei->y = (PILL_H - kankei->textHeight()) / 2;
    y += name->textHeight() + 16;

    // A thin rule, then the profile.
    card->graphics.clear();
    double textTop = y + 18;
    naiyou->x = TEXT_X;
    naiyou->y = textTop;
    // The card ends below the profile, with the closing hint at its foot; a profile too long for
    // the stage is set a size smaller and closer.
    TextFormat f = naiyou->format();
    f.size = theme::TEXT_SMALL;
    f.leading = 6;
    // The normal size is set again before measuring, or a long profile shown earlier would leave
    // its smaller type to the next man.
    naiyou->setFormat(f);
    // The height is measured anew at each call, so the call after the size change sees the shorter
    // text.
    auto bottomFor = [&] { return textTop + naiyou->textHeight() + 24 + hint->textHeight() + 18; };
    if (bottomFor() > STAGE_HEIGHT - 8) {
        f.size = theme::TEXT_MIN;
        f.leading = 3;
        naiyou->setFormat(f);
    }
    // A short profile still gets a card that reaches down to y 860.
    double bottom = std::max(bottomFor(), 860.0);
    // The card can be drawn only now that its height is known. The shadow goes first so that the
    // paper covers it.
    chatart::cardShadow(card->graphics, CARD_X, CARD_TOP, CARD_W, bottom - CARD_TOP, theme::RADIUS + 4);
    card->graphics.beginFill(theme::PAPER);
    card->graphics.drawRoundRect(CARD_X, CARD_TOP, CARD_W, bottom - CARD_TOP, theme::RADIUS + 4);
    card->graphics.beginFill(theme::LINE);
    card->graphics.drawRect(TEXT_X, y, TEXT_W, 2);
    card->graphics.beginFill(col);
    // The short coloured bar is 4 high and starts one unit above the 2 high rule, so it is centred
    // on it.
    card->graphics.drawRoundRect(TEXT_X, y - 1, 64, 4, 2);
    card->graphics.endFill();

    hint->x = 320 - hint->textWidth() / 2;
    hint->y = bottom - 16 - hint->textHeight();
}

}  // namespace profart
