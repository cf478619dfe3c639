// The look of the confirmation popup: a centred white card over a dimmed screen, a medallion
// with a heart in the man's colour at its top, the question, his reading and his name with his
// age, a note that the others are not lost, and the two buttons.
#include <algorithm>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/select_scene_art.h"

using namespace plat;

namespace selectart {

namespace {

constexpr double kCardX = 48, kCardY = 290, kCardW = 544, kCardH = 430;
constexpr double kButtonH = 80;

void centre(TextField& t, double y) {
    t.x = 320 - t.textWidth() / 2;
    t.y = y;
}

}  // namespace

SaisyuParts buildSaisyu(Sprite& popup, const Rect& display) {
    auto bg = make<Shape>();
    bg->name = "_bg";
    bg->graphics.beginFill(theme::INK, 0.5);
    bg->graphics.drawRect(display.x, display.y, display.width, display.height);
    bg->graphics.endFill();
    popup.addChild(bg.get());

    auto card = make<Shape>();
    card->name = "_card";
    popup.addChild(card.get());

    auto question = textPart("msg_txt", theme::TEXT_BODY, theme::INK, true);
    question->setText("この人との物語をはじめますか？");
    centre(*question, kCardY + 72);
    popup.addChild(question.get());
    popup.addChild(textPart("hurigana_name", theme::TEXT_SMALL, theme::MUTED).get());
    popup.addChild(textPart("kanzi_name", 40, theme::INK, true).get());
    auto note = textPart("note_txt", theme::TEXT_MIN, theme::MUTED);
    note->setText("ほかの彼とも、物語の途中で出会えます");
    centre(*note, kCardY + 258);
    popup.addChild(note.get());

    auto back = make<Sprite>();
    back->name = "btn1";
    back->x = kCardX + 32;
    back->y = kCardY + kCardH - kButtonH - 32;
    buildButton(*back, "やめる", 200, kButtonH, false);
    popup.addChild(back.get());
    auto ok = make<Sprite>();
    ok->name = "btn2";
    ok->x = kCardX + 32 + 200 + 16;
    ok->y = back->y;
    buildButton(*ok, "はじめる", kCardW - 64 - 216, kButtonH, true, true);
    popup.addChild(ok.get());
    return {back.get(), ok.get(), &artkit::requirePart<TextField>(popup, "hurigana_name"),
            &artkit::requirePart<TextField>(popup, "kanzi_name")};
}

void dressSaisyu(Sprite& popup, int man) {
    const uint32_t col = theme::characterColor(man);
    auto* card = popup.findAs<Shape>("_card");
    auto* hurigana = popup.findAs<TextField>("hurigana_name");
    auto* kanzi = popup.findAs<TextField>("kanzi_name");
    if (!card || !hurigana || !kanzi) return;
    auto hf = hurigana->format();
    hf.color = shade(col, 0.22);
    hurigana->setFormat(hf);
    centre(*hurigana, kCardY + 132);
    centre(*kanzi, kCardY + 160);

    auto& g = card->graphics;
    g.clear();
    g.beginFill(0x000000, 0.18);
    g.drawRoundRect(kCardX + 2, kCardY + 8, kCardW, kCardH, theme::RADIUS + 4);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(kCardX, kCardY, kCardW, kCardH, theme::RADIUS + 4);
    g.beginLinearGradient({0, kCardY}, {0, kCardY + 180}, {{0, tint(col, 0.8)}, {1, theme::PAPER, 0}});
    g.drawRoundRect(kCardX, kCardY, kCardW, 180, theme::RADIUS + 4);
    // The name sits on a soft band with a line of his colour under it.
    g.beginFill(col);
    g.drawRoundRect(320 - 36, kCardY + 228, 72, 6, 3);
    // The medallion over the top edge.
    g.beginFill(0x000000, 0.12);
    g.drawCircle(320, kCardY + 4, 46);
    g.beginFill(theme::PAPER);
    g.drawCircle(320, kCardY, 46);
    g.beginLinearGradient({320, kCardY - 38}, {320, kCardY + 38}, {{0, tint(col, 0.3)}, {1, col}});
    g.drawCircle(320, kCardY, 38);
    g.beginFill(0xFFFFFF);
    drawHeart(g, 320, kCardY + 1, 36);
    g.endFill();
}

}  // namespace selectart
