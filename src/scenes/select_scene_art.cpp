// The look of the selection scene and of its list rows: a blush page with soft rose bubbles, a
// rose header with the title and a hint, and one card per man in his signature colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "scenes/select_scene_art.h"

using namespace plat;

namespace selectart {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Card of a row: 600 x 200, centred on the row's origin.
constexpr double kCardW = 600, kCardH = 200;
constexpr double kRowMargin = 3;  // transparent touch margin above and below the card
constexpr double kTextLeft = -kCardW / 2 + 30;
constexpr double kTextWidth = 296;  // the left part of the card, clear of his picture


// The card drawn while the man's picture does not exist yet: white paper fading into a tint
// of his colour, a few soft bubbles, a medallion with the first letter of his given name and a
// strip of his colour at the foot.
void drawStandInCard(Graphics& g, uint32_t col) {
    const double x = -kCardW / 2, y = -kCardH / 2;
    g.beginFill(theme::INK, 0.07);
    g.drawRoundRect(x + 2, y + 4, kCardW - 4, kCardH - 2, theme::RADIUS);
    g.beginFill(col);
    g.drawRoundRect(x, y, kCardW, kCardH, theme::RADIUS);
    g.beginLinearGradient({x, 0}, {x + kCardW, 0}, {{0, theme::PAPER}, {0.45, theme::PAPER}, {1, tint(col, 0.72)}});
    // The paper is 12 units shorter than the coloured plate beneath it, and what remains visible
    // of the plate is the strip at the foot. The plate has to be drawn first, or it would cover
    // the paper.
    g.drawRoundRect(x, y, kCardW, kCardH - 12, theme::RADIUS);
    g.beginFill(tint(col, 0.55), 0.35);
    g.drawCircle(x + 540, y + 56, 40);
    g.beginFill(tint(col, 0.4), 0.25);
    g.drawCircle(x + 420, y + 150, 30);
    g.beginFill(tint(col, 0.6), 0.3);
    g.drawCircle(x + 300, y + 30, 14);
    g.endFill();
}

}  // namespace

// ---- shared pieces ---------------------------------------------------------------------------

uint32_t tint(uint32_t c, double t) { return artkit::tint(c, t); }

uint32_t shade(uint32_t c, double t) { return artkit::shade(c, t); }

std::shared_ptr<TextField> textPart(const std::string& name, double size, uint32_t color, bool bold) { return artkit::textPart(name, size, color, bold); }

// The width becomes a scale by dividing by 34, so a width of 17 draws the heart at half scale.
void drawHeart(Graphics& g, double cx, double cy, double w) { artkit::heartPath(g, cx, cy, w / 34.0, 48); }

// Draws the button's face into the sprite's own graphics and adds the label, and the heart if
// asked for, as children. The graphics are cleared first but the children are not, so call it once
// per sprite; a second call would stack another label on the first. The origin is the button's top
// left corner, unlike a list row, whose origin is its centre.
void buildButton(Sprite& btn, const std::string& label, double w, double h, bool primary, bool heart) {
    auto& g = btn.graphics;
    g.clear();
    g.beginFill(primary ? theme::DEEP_ROSE : theme::INK, primary ? 0.25 : 0.08);
    g.drawRoundRect(0, 4, w, h, h / 2);
    if (primary) {
        g.beginLinearGradient({0, 0}, {0, h}, {{0, tint(theme::ROSE, 0.12)}, {1, theme::DEEP_ROSE}});
    } else {
        g.lineStyle(2, theme::LINE);
        g.beginFill(theme::PAPER);
    }
    g.drawRoundRect(0, 0, w, h, h / 2);
    // Ends the outline of the plain variant, so that shapes drawn into these graphics later are
    // not stroked.
    g.lineStyle();
    if (primary) {
        g.beginFill(0xFFFFFF, 0.18);
        g.drawRoundRect(6, 4, w - 12, h * 0.42, h * 0.21);
    }
    g.endFill();
    auto t = textPart("label", theme::TEXT_LARGE, primary ? 0xFFFFFF : theme::INK, true);
    t->setText(label);
    // Label and heart are centred as one group, with 30 units reserved for the heart. On a button
    // 264 wide with a label of 100, the group of 130 starts at 67, the heart is centred at 78 and
    // the label starts at 97.
    double iconW = heart ? 30 : 0;
    double total = t->textWidth() + iconW;
    t->x = (w - total) / 2 + iconW;
    t->y = (h - t->textHeight()) / 2;
    btn.addChild(t.get());
    if (heart) {
        auto icon = make<Shape>();
        icon->name = "label_heart";
        icon->mouseEnabled = false;
        icon->graphics.beginFill(0xFFFFFF);
        drawHeart(icon->graphics, (w - total) / 2 + 11, h / 2, 22);
        btn.addChild(icon.get());
    }
}

// ---- the scene -------------------------------------------------------------------------------

SceneParts buildSelectScene(Sprite& scene, const Rect& display) {
    auto bg = make<Shape>();
    bg->name = "_bg";
    auto& g = bg->graphics;
    g.beginLinearGradient({0, display.top()}, {0, display.bottom()},
                          {{0, theme::BLUSH}, {0.6, theme::BLUSH}, {1, tint(theme::HAPPY_TONE, 0.6)}});
    g.drawRect(display.x, display.y, display.width, display.height);
    // The gradient's radius equals the circle's, so the colour reaches alpha 0 exactly at the rim
    // and the bubble shows no edge. The second bubble works the same way.
    g.beginRadialGradient({560, 210}, 260, {{0, theme::HAPPY_TONE, 0.35}, {1, theme::HAPPY_TONE, 0}});
    g.drawCircle(560, 210, 260);
    g.beginRadialGradient({40, 760}, 300, {{0, theme::ROSE, 0.12}, {1, theme::ROSE, 0}});
    g.drawCircle(40, 760, 300);
    const struct {
        double x, y, w, a;
    } hearts[] = {{60, 230, 26, 0.16}, {596, 520, 34, 0.14}, {120, 905, 22, 0.18}, {540, 860, 18, 0.2}, {30, 520, 16, 0.2}};
    for (const auto& h : hearts) {
        g.beginFill(theme::ROSE, h.a);
        drawHeart(g, h.x, h.y, h.w);
    }
    g.endFill();
    scene.addChild(bg.get());

    // From here the parts are added back to front: rows, mask, bottom fade, header. Their names
    // matter as well, because sizeList finds them by name. The mask and the fade stay empty until
    // sizeList draws them.
    auto content = make<Sprite>();
    content->name = "list_content";
    scene.addChild(content.get());
    auto mask = make<Shape>();
    mask->name = "list_mask";
    scene.addChild(mask.get());
    content->setMask(mask.get());

    auto fade = make<Shape>();
    fade->name = "list_fade";
    // The fade lies over the lowest rows, so it is kept out of mouse handling; otherwise it could
    // take presses meant for them.
    fade->mouseEnabled = false;
    scene.addChild(fade.get());

    auto header = make<Sprite>();
    header->name = "header";
    auto& h = header->graphics;
    // A soft shadow under the bar, then the bar, rose into a lighter rose.
    h.beginLinearGradient({0, theme::HEADER_HEIGHT}, {0, theme::HEADER_HEIGHT + 14},
                          {{0, theme::DEEP_ROSE, 0.18}, {1, theme::DEEP_ROSE, 0}});
    // Both reach over the whole display's width.
    h.drawRect(display.x, theme::HEADER_HEIGHT, display.width, 14);
    h.beginLinearGradient({0, 0}, {640, theme::HEADER_HEIGHT}, {{0, theme::ROSE}, {1, tint(theme::ROSE, 0.3)}});
    // The bar reaches 400 units above the stage, so it still fills the space over the title on a
    // taller display. A 640-wide display gets x -200 to 840; one 1200 wide starts at -280 and gets
    // the full 1200.
    h.drawRect(std::min(-200.0, display.x), -400, std::max(1040.0, display.width), 400 + theme::HEADER_HEIGHT);
    h.beginFill(0xFFFFFF, 0.12);
    h.drawCircle(590, 18, 46);
    h.drawCircle(40, 92, 30);
    h.beginFill(0xFFFFFF, 0.9);
    drawHeart(h, 168, 48, 26);
    drawHeart(h, 472, 48, 26);
    h.endFill();
    auto title = textPart("title_txt", theme::TEXT_TITLE, 0xFFFFFF, true);
    title->setText("お相手をえらぶ");
    title->x = (640 - title->textWidth()) / 2;
    title->y = (theme::HEADER_HEIGHT - title->textHeight()) / 2;
    header->addChild(title.get());
    auto hint = textPart("hint_txt", theme::TEXT_MIN, shade(theme::MUTED, 0.1));
    hint->setText("気になる彼をタップして、プロフィールを見てみよう");
    hint->x = (640 - hint->textWidth()) / 2;
    // Centres the hint in the gap between the bar and the list. As a child of the header it moves
    // along when the header is shifted up.
    hint->y = theme::HEADER_HEIGHT + (LIST_TOP - theme::HEADER_HEIGHT - hint->textHeight()) / 2;
    header->addChild(hint.get());
    scene.addChild(header.get());

    // Lays the list out at its standard size, which needs the named parts attached already. The
    // scene calls sizeList again when the display is taller than the stage.
    sizeList(scene, LIST_TOP, LIST_BOTTOM - LIST_TOP);
    return {&artkit::requirePart<Sprite>(scene, "header"), &artkit::requirePart<Sprite>(scene, "list_content")};
}

// Redraws the mask, the touch area and the fade for a new view. Each graphics is cleared first, so
// it can be called repeatedly. Without the content or the mask nothing changes, while a missing
// fade is simply skipped.
void sizeList(Sprite& scene, double top, double height) {
    auto* content = scene.findAs<Sprite>("list_content");
    auto* mask = scene.findAs<Shape>("list_mask");
    auto* fade = scene.findAs<Shape>("list_fade");
    if (!content || !mask) return;
    mask->graphics.clear();
    mask->graphics.beginFill(0);
    mask->graphics.drawRect(0, top, 640, height);
    // The content's origin sits in the middle of the view, so its touch area is drawn from -height
    // / 2 while the mask uses scene coordinates. A top of 150 and a height of 700 put the origin
    // at 500, and -350 to 350 around it matches the mask's 150 to 850.
    content->y = top + height / 2;
    content->graphics.clear();
    content->graphics.beginFill(theme::BLUSH, 0);  // the list's touch area: never seen
    content->graphics.drawRect(0, -height / 2, 640, height);
    if (fade) {
        fade->graphics.clear();
        fade->graphics.beginLinearGradient({0, top + height - 36}, {0, top + height},
                                           {{0, theme::BLUSH, 0}, {1, tint(theme::HAPPY_TONE, 0.6), 0.9}});
        fade->graphics.drawRect(0, top + height - 36, 640, 36);
        fade->graphics.endFill();
    }
}

// ---- a list row ------------------------------------------------------------------------------

RowParts buildCharRow(Sprite& row) {
    auto haikei = make<Sprite>();
    haikei->name = "_haikei";
    // The whole row, margin included, answers touches.
    haikei->graphics.beginFill(theme::BLUSH, 0);
    haikei->graphics.drawRect(-kCardW / 2, -kCardH / 2 - kRowMargin, kCardW, kCardH + 2 * kRowMargin);
    auto standIn = make<Shape>();
    standIn->name = "_haikei_card";
    haikei->addChild(standIn.get());
    auto initial = textPart("_haikei_initial", 64, 0xFFFFFF, true);
    haikei->addChild(initial.get());
    row.addChild(haikei.get());

    auto pill = make<Shape>();
    pill->name = "kankei_pill";
    row.addChild(pill.get());
    // These names are the keys by which dressCharRow finds the fields again. The reading and the
    // profile share the last style; the reading gets the man's colour later, when the row is
    // dressed.
    for (const char* n : {"kankei_txt", "hurigana_txt", "name_txt", "nenrei_txt", "naiyou_txt"}) {
        std::shared_ptr<TextField> t;
        std::string name = n;
        if (name == "name_txt")
            t = textPart(name, 36, theme::INK, true);
        else if (name == "kankei_txt")
            t = textPart(name, theme::TEXT_MIN, 0xFFFFFF, true);
        else if (name == "nenrei_txt")
            t = textPart(name, theme::TEXT_SMALL, theme::MUTED);
        else
            t = textPart(name, theme::TEXT_MIN, theme::INK);
        row.addChild(t.get());
    }
    // The loop's own pointers are gone by now, so the fields are looked up on the row. The
    // returned pointers do not own anything and depend on the row keeping its children.
    auto text = [&](const char* part) { return &artkit::requirePart<TextField>(row, part); };
    return {text("name_txt"), text("hurigana_txt"), text("nenrei_txt"), text("kankei_txt"), text("naiyou_txt")};
}

// Lays out a row whose texts are already filled in. It may run again for the same row: the old
// picture is removed, the drawings are cleared and a profile that already has a line break gets no
// other. If one part is missing, it returns before changing anything.
void dressCharRow(Sprite& row, int man, const Picture& picture) {
    const uint32_t col = theme::characterColor(man);
    const uint32_t deep = shade(col, 0.22);
    auto* haikei = row.findAs<Sprite>("_haikei");
    auto* standIn = row.findAs<Shape>("_haikei_card");
    auto* initial = row.findAs<TextField>("_haikei_initial");
    auto* name = row.findAs<TextField>("name_txt");
    auto* hurigana = row.findAs<TextField>("hurigana_txt");
    auto* nenrei = row.findAs<TextField>("nenrei_txt");
    auto* kankei = row.findAs<TextField>("kankei_txt");
    auto* naiyou = row.findAs<TextField>("naiyou_txt");
    auto* pill = row.findAs<Shape>("kankei_pill");
    if (!haikei || !standIn || !initial || !name || !hurigana || !nenrei || !kankei || !naiyou || !pill) return;

    // The picture, fitted into the card and centred in it.
    if (auto* old = haikei->getChildByName("_haikei_picture")) haikei->removeChild(old);
    // A picture without width or height counts as none, which also keeps the scale below from
    // dividing by zero.
    bool hasPicture = picture && picture->width() > 0 && picture->height() > 0;
    standIn->visible = !hasPicture;
    initial->visible = !hasPicture;
    if (hasPicture) {
        standIn->graphics.clear();
        auto bm = make<Bitmap>(picture);
        bm->name = "_haikei_picture";
        bm->mouseEnabled = false;
        // The smaller ratio keeps the whole picture inside the card. One of 1200 x 500 gets
        // min(0.5, 0.4) = 0.4, becomes 480 x 200 and is placed at -240, -100.
        double s = std::min(kCardW / picture->width(), kCardH / picture->height());
        bm->scaleX = bm->scaleY = s;
        bm->x = -picture->width() * s / 2;
        bm->y = -picture->height() * s / 2;
        haikei->addChildAt(bm.get(), 0);
    } else {
        // The stand-in's medallion carries the first letter of his given name.
        std::string full = name->text();
        // The given name is what follows the first ASCII space; without one the whole name is
        // used.
        size_t sp = full.find(' ');
        std::string given = sp == std::string::npos ? full : full.substr(sp + 1);
        // The length of the first character is read from its UTF-8 lead byte, since cutting after
        // one byte would split a Japanese character. 花 starts with 0xE8 and so takes 3 bytes; a
        // plain ASCII letter keeps 1, and an empty name gives an empty initial.
        size_t len = given.empty() ? 0 : 1;
        unsigned char lead = given.empty() ? 0 : (unsigned char)given[0];
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        initial->setText(given.substr(0, std::min(len, given.size())));
        auto& g = standIn->graphics;
        g.clear();
        drawStandInCard(g, col);
        g.beginFill(0xFFFFFF, 0.85);
        g.drawCircle(170, -8, 74);
        g.beginLinearGradient({170, -78}, {170, 62}, {{0, tint(col, 0.25)}, {1, col}});
        g.drawCircle(170, -8, 66);
        g.endFill();
        // Centres the letter on the medallion's middle at (170, -8), so its text has to be set
        // before it is measured here.
        initial->x = 170 - initial->textWidth() / 2;
        initial->y = -8 - initial->textHeight() / 2;
    }

    // The relation is a tag on the card's top edge; below it the reading, the name with the age,
    // and the short profile (two lines at most, broken after its comma, kept off his picture).
    double pillW = kankei->textWidth() + 32, pillH = kankei->textHeight() + 6;
    // The tag straddles the card's top edge at -100. With a height of 30 it runs from -111 to -81.
    double pillY = -kCardH / 2 - pillH / 2 + 4;
    pill->graphics.clear();
    pill->graphics.beginFill(shade(col, 0.4), 0.25);
    pill->graphics.drawRoundRect(kTextLeft - 4, pillY + 3, pillW, pillH, pillH / 2);
    pill->graphics.beginFill(deep);
    pill->graphics.drawRoundRect(kTextLeft - 4, pillY, pillW, pillH, pillH / 2);
    pill->graphics.endFill();
    kankei->x = kTextLeft - 4 + 16;
    kankei->y = pillY + (pillH - kankei->textHeight()) / 2;

    // From here y is a running cursor: each field is placed at it and then moves it down by its
    // own measured height, so a taller font pushes down what follows.
    double y = pillY + pillH + 6;
    hurigana->setFormat([&] { auto f = hurigana->format(); f.color = deep; return f; }());
    hurigana->x = kTextLeft + 2;
    hurigana->y = y;
    y += hurigana->textHeight() - 6;

    name->x = kTextLeft;
    name->y = y;
    nenrei->x = name->x + name->textWidth() + 8;
    // Lines the age up near the bottom of the larger name, 4 units higher, instead of at its top.
    nenrei->y = name->y + name->textHeight() - nenrei->textHeight() - 4;
    y += name->textHeight() + 2;

    // Wrapping is switched off for the measurement, so that textWidth gives the profile's full
    // unwrapped length.
    naiyou->setWordWrap(false);
    if (naiyou->textWidth() > kTextWidth) {
        std::string t = naiyou->text();
        const std::string comma = "、";
        size_t at = t.find(comma);
        // Breaks only when text follows the comma and no break exists yet. Positions count bytes,
        // so adding comma.size() steps over the whole multi-byte mark and leaves it at the end of
        // the first line.
        if (at != std::string::npos && at + comma.size() < t.size() && t.find('\n') == std::string::npos)
            naiyou->setText(t.substr(0, at + comma.size()) + "\n" + t.substr(at + comma.size()));
    }
    // Wrapping comes back on after the measurement, so a part still wider than 296 wraps inside
    // the column.
    naiyou->setWordWrap(true);
    naiyou->setBoxWidth(kTextWidth);
    naiyou->x = kTextLeft;
    naiyou->y = y;
}

}  // namespace selectart
