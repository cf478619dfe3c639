// The look of the details popup: a page washed in the man's colour covers the list and his
// standing picture fills most of its height on the right. His relation, the reading and his name
// with his age stand at the top left beside his face, with a balloon of the name he goes by in
// the talks; a white card laid over his chest carries the long profile. The buttons sit at the
// foot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/select_scene_art.h"

using namespace plat;

namespace selectart {

namespace {

constexpr double kCardX = 20, kCardW = 600;       // the profile card, over his chest
constexpr double kCardMinY = 486;                  // never higher: his face stays clear
constexpr double kNameX = 28, kNameY = 104;        // the name block, beside his face
constexpr double kPad = 28;
constexpr double kTatieMaxW = 480, kTatieMaxH = 760;  // the standing picture is fitted into this
constexpr double kButtonY = 850, kButtonH = 84;

// The stand-in while his standing picture does not exist: a framed card in his colours with a
// soft bust silhouette, anchored at its bottom centre like the picture.
void drawStandInTatie(Graphics& g, uint32_t col) {
    const double w = 300, h = 560, x = -w / 2, y = -h;
    g.beginFill(theme::INK, 0.12);
    g.drawRoundRect(x + 3, y + 6, w, h, theme::RADIUS);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(x, y, w, h, theme::RADIUS);
    g.beginLinearGradient({0, y}, {0, 0}, {{0, tint(col, 0.8)}, {1, tint(col, 0.35)}});
    g.drawRoundRect(x + 5, y + 5, w - 10, h - 10, theme::RADIUS - 4);
    g.beginFill(0xFFFFFF, 0.75);
    g.drawEllipse(-58, y + 90, 116, 150);
    g.moveTo(x + 20, -5);
    g.cubicTo(x + 20, y + 300, x + w - 20, y + 300, x + w - 20, -5);
    g.closePath();
    g.endFill();
}

}  // namespace

SyosaiParts buildSyosai(Sprite& popup, const Rect& display) {
    auto bg = make<Shape>();
    bg->name = "_bg";
    bg->graphics.beginFill(theme::BLUSH);
    bg->graphics.drawRect(display.x, display.y, display.width, display.height);
    bg->graphics.endFill();
    popup.addChild(bg.get());

    auto glow = make<Shape>();
    glow->name = "_glow";
    glow->mouseEnabled = false;
    popup.addChild(glow.get());

    auto tatie = make<Sprite>();
    tatie->name = "_charTatie";
    tatie->mouseEnabled = false;
    tatie->x = SYOSAI_TARGET.x;
    tatie->y = SYOSAI_TARGET.y;
    auto standIn = make<Shape>();
    standIn->name = "tatie_standin";
    tatie->addChild(standIn.get());
    popup.addChild(tatie.get());

    auto dialog = make<Sprite>();
    dialog->name = "_dialog";
    auto card = make<Shape>();
    card->name = "dialog_card";
    dialog->addChild(card.get());
    auto number = textPart("number_txt", 120, 0xFFFFFF, true);
    dialog->addChild(number.get());
    auto balloon = make<Shape>();
    balloon->name = "handle_balloon";
    dialog->addChild(balloon.get());
    auto handleLabel = textPart("handle_label", theme::TEXT_MIN, theme::MUTED);
    handleLabel->setText("トークでの名前");
    dialog->addChild(handleLabel.get());
    dialog->addChild(textPart("handle_txt", theme::TEXT_LARGE, theme::INK, true).get());
    auto pill = make<Shape>();
    pill->name = "kankei_pill";
    dialog->addChild(pill.get());
    dialog->addChild(textPart("kankei_txt", theme::TEXT_SMALL, 0xFFFFFF, true).get());
    dialog->addChild(textPart("hurigana_txt", theme::TEXT_SMALL, theme::INK).get());
    dialog->addChild(textPart("name_txt", 42, theme::INK, true).get());
    dialog->addChild(textPart("nenrei_txt", 24, theme::MUTED).get());
    auto rule = make<Shape>();
    rule->name = "dialog_rule";
    dialog->addChild(rule.get());
    auto label = textPart("profile_label", theme::TEXT_MIN, theme::MUTED, true);
    label->setText("PROFILE");
    auto lf = label->format();
    lf.letterSpacing = 3;
    label->setFormat(lf);
    dialog->addChild(label.get());
    auto naiyou = textPart("naiyou_txt", theme::TEXT_SMALL, theme::INK);
    auto nf = naiyou->format();
    nf.leading = 8;
    naiyou->setFormat(nf);
    naiyou->setWordWrap(true);
    naiyou->setBoxWidth(kCardW - 2 * kPad);
    dialog->addChild(naiyou.get());
    popup.addChild(dialog.get());

    auto back = make<Sprite>();
    back->name = "btn1";
    back->x = 20;
    back->y = kButtonY;
    buildButton(*back, "もどる", 196, kButtonH, false);
    popup.addChild(back.get());
    auto choose = make<Sprite>();
    choose->name = "btn2";
    choose->x = 232;
    choose->y = kButtonY;
    buildButton(*choose, "この人にする", 388, kButtonH, true, true);
    popup.addChild(choose.get());
    auto text = [&](const char* part) { return &artkit::requirePart<TextField>(popup, part); };
    SyosaiParts parts;
    parts.dialog = dialog.get();
    parts.charTatie = tatie.get();
    parts.btn1 = back.get();
    parts.btn2 = choose.get();
    parts.name = text("name_txt");
    parts.hurigana = text("hurigana_txt");
    parts.nenrei = text("nenrei_txt");
    parts.kankei = text("kankei_txt");
    parts.naiyou = text("naiyou_txt");
    parts.handle = text("handle_txt");
    return parts;
}

void dressSyosai(Sprite& popup, int man, const Picture& picture) {
    const uint32_t col = theme::characterColor(man);
    const uint32_t deep = shade(col, 0.22);
    auto* glow = popup.findAs<Shape>("_glow");
    auto* card = popup.findAs<Shape>("dialog_card");
    auto* number = popup.findAs<TextField>("number_txt");
    auto* pill = popup.findAs<Shape>("kankei_pill");
    auto* kankei = popup.findAs<TextField>("kankei_txt");
    auto* hurigana = popup.findAs<TextField>("hurigana_txt");
    auto* name = popup.findAs<TextField>("name_txt");
    auto* nenrei = popup.findAs<TextField>("nenrei_txt");
    auto* rule = popup.findAs<Shape>("dialog_rule");
    auto* label = popup.findAs<TextField>("profile_label");
    auto* naiyou = popup.findAs<TextField>("naiyou_txt");
    auto* bg = popup.findAs<Shape>("_bg");
    auto* balloon = popup.findAs<Shape>("handle_balloon");
    auto* handleLabel = popup.findAs<TextField>("handle_label");
    auto* handle = popup.findAs<TextField>("handle_txt");
    auto* tatie = popup.findAs<Sprite>("_charTatie");
    auto* standIn = popup.findAs<Shape>("tatie_standin");
    if (!glow || !card || !number || !pill || !kankei || !hurigana || !name || !nenrei || !rule || !label || !naiyou ||
        !tatie || !standIn || !bg || !balloon || !handleLabel || !handle)
        return;

    // The page: his colour washes down into blush over the whole display.
    Rect d = bg->graphics.bounds();
    bg->graphics.clear();
    bg->graphics.beginLinearGradient({0, d.top()}, {0, d.bottom()},
                                     {{0, tint(col, 0.45)},
                                      {0.45, tint(col, 0.82)},
                                      {0.75, theme::BLUSH},
                                      {1, tint(theme::HAPPY_TONE, 0.55)}});
    bg->graphics.drawRect(d.x, d.y, d.width, d.height);
    bg->graphics.beginFill(0xFFFFFF, 0.16);
    bg->graphics.drawCircle(590, 120, 120);
    bg->graphics.drawCircle(430, 800, 90);
    bg->graphics.beginFill(0xFFFFFF, 0.5);
    drawHeart(bg->graphics, 440, 200, 22);
    drawHeart(bg->graphics, 604, 360, 16);
    bg->graphics.endFill();

    // The glow behind the standing picture.
    glow->graphics.clear();
    glow->graphics.beginRadialGradient({SYOSAI_TARGET.x, SYOSAI_TARGET.y - 520}, 330,
                                       {{0, tint(col, 0.3), 0.75}, {0.55, col, 0.25}, {1, col, 0}});
    glow->graphics.drawCircle(SYOSAI_TARGET.x, SYOSAI_TARGET.y - 520, 330);
    glow->graphics.endFill();

    // The standing picture, anchored at its bottom centre.
    if (auto* old = tatie->getChildByName("tatie")) tatie->removeChild(old);
    bool hasPicture = picture && picture->width() > 0 && picture->height() > 0;
    standIn->graphics.clear();
    if (hasPicture) {
        auto bm = make<Bitmap>(picture);
        bm->name = "tatie";
        bm->mouseEnabled = false;
        double s = std::min(kTatieMaxW / picture->width(), kTatieMaxH / picture->height());
        bm->scaleX = bm->scaleY = s;
        bm->x = -picture->width() * s / 2;
        bm->y = -picture->height() * s;
        tatie->addChild(bm.get());
    } else {
        drawStandInTatie(standIn->graphics, col);
    }

    // His name block, top down, at the top left beside his face.
    const double left = kNameX;
    double y = kNameY;
    double pillW = kankei->textWidth() + 32, pillH = kankei->textHeight() + 6;
    pill->graphics.clear();
    pill->graphics.beginFill(deep);
    pill->graphics.drawRoundRect(left, y, pillW, pillH, pillH / 2);
    pill->graphics.endFill();
    kankei->x = left + 16;
    kankei->y = y + (pillH - kankei->textHeight()) / 2;
    y += pillH + 12;

    auto hf = hurigana->format();
    hf.color = deep;
    hurigana->setFormat(hf);
    hurigana->x = left + 2;
    hurigana->y = y;
    y += hurigana->textHeight() - 6;

    name->setWordWrap(false);
    name->x = left;
    name->y = y;
    y += name->textHeight();
    // The age beside the name while it fits left of his face, else under it.
    constexpr double kNameRight = 272;
    if (name->x + name->textWidth() + 10 + nenrei->textWidth() <= kNameRight) {
        nenrei->x = name->x + name->textWidth() + 10;
        nenrei->y = name->y + name->textHeight() - nenrei->textHeight() - 6;
    } else {
        nenrei->x = left + 2;
        nenrei->y = y - 4;
        y += nenrei->textHeight() - 4;
    }
    y += 12;

    // The name he goes by in the talks, in a small balloon whose tail points at him.
    const double bw = std::max(handleLabel->textWidth(), handle->textWidth()) + 44, bh = 84;
    const double bx = left, by = y + 6;
    balloon->graphics.clear();
    balloon->graphics.beginFill(0x000000, 0.08);
    balloon->graphics.drawRoundRect(bx + 2, by + 4, bw, bh, 22);
    balloon->graphics.beginFill(theme::PAPER);
    balloon->graphics.drawRoundRect(bx, by, bw, bh, 22);
    balloon->graphics.moveTo(bx + bw - 1, by + bh / 2 - 12);
    balloon->graphics.lineTo(bx + bw + 14, by + bh / 2);
    balloon->graphics.lineTo(bx + bw - 1, by + bh / 2 + 12);
    balloon->graphics.closePath();
    balloon->graphics.endFill();
    handleLabel->x = bx + (bw - handleLabel->textWidth()) / 2;
    handleLabel->y = by + 8;
    auto hf2 = handle->format();
    hf2.color = deep;
    handle->setFormat(hf2);
    handle->x = bx + (bw - handle->textWidth()) / 2;
    handle->y = by + 34;

    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(man, 0, 99));
    number->setText(digits);
    number->alpha = 0.55;
    number->x = left;
    number->y = by + bh + 4;

    // The profile on a card over his chest, as low as its length allows. A long profile closes
    // its lines up, then steps down to the smallest text size, so that the card never climbs
    // over his face.
    const double cardBottom = kButtonY - 18;
    auto nf = naiyou->format();
    nf.size = theme::TEXT_SMALL;
    nf.leading = 8;
    naiyou->setFormat(nf);
    const double above = 24 + 22 + label->textHeight() + 6;  // padding, the rule, the label
    for (auto [size, leading] : {std::pair{theme::TEXT_SMALL, 4.0}, std::pair{theme::TEXT_MIN, 4.0}}) {
        if (cardBottom - above - naiyou->textHeight() - 26 >= kCardMinY) break;
        nf.size = size;
        nf.leading = leading;
        naiyou->setFormat(nf);
    }
    const double cardTop = std::max(kCardMinY, cardBottom - above - naiyou->textHeight() - 26);
    const double cardLeft = kCardX + kPad;
    y = cardTop + 24;
    rule->graphics.clear();
    rule->graphics.beginFill(theme::LINE);
    rule->graphics.drawRect(cardLeft, y + 2, kCardW - 2 * kPad, 2);
    rule->graphics.beginFill(col);
    rule->graphics.drawRoundRect(cardLeft, y, 56, 6, 3);
    rule->graphics.endFill();
    y += 22;
    label->x = cardLeft;
    label->y = y;
    y += label->textHeight() + 6;
    naiyou->setBoxWidth(kCardW - 2 * kPad);
    naiyou->x = cardLeft;
    naiyou->y = y;
    const double bottom = std::max(cardBottom, naiyou->y + naiyou->textHeight() + 26);

    // The card: a soft shadow, paper that lets a little of him show through, a thin wash of
    // his colour along the top.
    auto& g = card->graphics;
    g.clear();
    g.beginFill(0x000000, 0.14);
    g.drawRoundRect(kCardX + 2, cardTop + 6, kCardW, bottom - cardTop, theme::RADIUS);
    g.beginFill(theme::PAPER, 0.94);
    g.drawRoundRect(kCardX, cardTop, kCardW, bottom - cardTop, theme::RADIUS);
    g.beginLinearGradient({0, cardTop}, {0, cardTop + 90}, {{0, tint(col, 0.78)}, {1, theme::PAPER, 0}});
    g.drawRoundRect(kCardX, cardTop, kCardW, 90, theme::RADIUS);
    g.endFill();
}

}  // namespace selectart
