// The look of the photo viewer: the log dimmed under a deep ink veil, whose photo it is (his face
// and name) above the photo, the photo at full size with rounded corners, and two pill buttons
// beneath it: rose "写真でシェア" and white "メッセージで送る". A quiet hint says a tap closes it.
#include <algorithm>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/photo_dialog.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

namespace {

constexpr double kButtonY = PhotoDialog::TARGET.y + PHOTO_H + 36;
constexpr double kButtonW = 288, kButtonH = 88, kButtonGap = 24;
constexpr double kCaptionY = PhotoDialog::TARGET.y - 56;  // centre line of the caption

// A small share mark: a box with an arrow leaving it upward.
void shareMark(Graphics& g, double cx, double cy, uint32_t color) {
    g.lineStyle(3.5, color);
    g.moveTo(cx - 10, cy - 4);
    g.lineTo(cx - 14, cy - 4);
    g.lineTo(cx - 14, cy + 14);
    g.lineTo(cx + 14, cy + 14);
    g.lineTo(cx + 14, cy - 4);
    g.lineTo(cx + 10, cy - 4);
    g.moveTo(cx, cy + 5);
    g.lineTo(cx, cy - 16);
    g.moveTo(cx - 7, cy - 9);
    g.lineTo(cx, cy - 16);
    g.lineTo(cx + 7, cy - 9);
    g.lineStyle();
}

// A small speech balloon mark.
void balloonMark(Graphics& g, double cx, double cy, uint32_t color) {
    g.beginFill(color);
    g.drawRoundRect(cx - 16, cy - 13, 32, 22, 10);
    g.moveTo(cx - 8, cy + 7);
    g.lineTo(cx - 11, cy + 16);
    g.lineTo(cx, cy + 8);
    g.closePath();
    g.endFill();
    g.beginFill(theme::PAPER);
    for (int i = -1; i <= 1; ++i) g.drawCircle(cx + i * 8, cy - 2, 2.2);
    g.endFill();
}

Sprite* addButton(Sprite& dialog, const std::string& name, const std::string& text, double x, bool primary) {
    auto btn = make<Sprite>();
    btn->name = name;
    btn->x = x;
    btn->y = kButtonY;
    btn->mouseChildren = false;
    auto& g = btn->graphics;
    const double w = kButtonW, h = kButtonH;
    g.beginFill(theme::INK, 0.35);
    g.drawRoundRect(0, 5, w, h, h / 2);
    if (primary) {
        g.beginLinearGradient({0, 0}, {0, h}, {{0, tint(theme::ROSE, 0.12)}, {1, theme::DEEP_ROSE}});
    } else {
        g.beginFill(theme::PAPER);
    }
    g.drawRoundRect(0, 0, w, h, h / 2);
    g.endFill();
    const uint32_t ink = primary ? theme::PAPER : theme::DEEP_ROSE;
    auto label = bubbleText("label", theme::TEXT_BODY, ink, true);
    label->setText(text);
    const double iconW = 40, total = iconW + label->width();
    label->x = (w - total) / 2 + iconW;
    label->y = (h - label->height()) / 2;
    auto icon = make<Shape>();
    icon->name = "label_icon";
    if (primary) shareMark(icon->graphics, (w - total) / 2 + 15, h / 2, ink);
    else balloonMark(icon->graphics, (w - total) / 2 + 16, h / 2, ink);
    btn->addChild(icon.get());
    btn->addChild(label.get());
    return dialog.add(btn);
}

}  // namespace

DialogParts buildPhotoDialog(Sprite& dialog, const Rect& display) {
    DialogParts parts;
    auto page = make<Sprite>();
    page->name = "tap_mc";
    page->mouseChildren = false;
    page->graphics.beginFill(theme::INK, 0.86);
    page->graphics.drawRect(display.x, display.y, display.width, display.height);
    page->graphics.endFill();
    // A close mark at the top right, part of the page: a tap anywhere closes.
    auto close = make<Shape>();
    close->name = "close_mark";
    auto& c = close->graphics;
    const double cx = 640 - 52, cy = kCaptionY;
    c.beginFill(theme::PAPER, 0.16);
    c.drawCircle(cx, cy, 26);
    c.endFill();
    c.lineStyle(3.5, theme::PAPER, 0.9);
    c.moveTo(cx - 9, cy - 9);
    c.lineTo(cx + 9, cy + 9);
    c.moveTo(cx + 9, cy - 9);
    c.lineTo(cx - 9, cy + 9);
    c.lineStyle();
    page->addChild(close.get());
    auto hint = bubbleText("hint_txt", theme::TEXT_MIN, theme::LINE);
    hint->setText("写真の外をタップで閉じる");
    hint->x = (640 - hint->width()) / 2;
    hint->y = kButtonY + kButtonH + 34;
    page->addChild(hint.get());
    parts.tapArea = dialog.add(page);

    auto caption = make<Sprite>();
    caption->name = "caption";
    caption->mouseEnabled = false;
    caption->mouseChildren = false;
    caption->x = PhotoDialog::TARGET.x + 4;
    caption->y = kCaptionY;
    auto face = make<Sprite>();
    face->name = "caption_face";
    face->x = FACE_SIZE / 2 * 0.75;
    face->scaleX = face->scaleY = 0.75;
    caption->addChild(face.get());
    auto name = bubbleText("caption_txt", theme::TEXT_LARGE, theme::PAPER, true);
    name->x = FACE_SIZE * 0.75 + 14;
    parts.caption = caption->add(name);
    dialog.addChild(caption.get());

    auto holder = make<Sprite>();
    holder->name = "photoContainer";
    holder->x = PhotoDialog::TARGET.x;
    holder->y = PhotoDialog::TARGET.y;
    // The photo itself holds taps: only a tap beside it closes the viewer (the hint says so).
    holder->mouseChildren = false;
    parts.photoContainer = dialog.add(holder);
    dressPhoto(*holder, nullptr);

    const double left = (640 - 2 * kButtonW - kButtonGap) / 2;
    parts.btn1 = addButton(dialog, "btn1", "写真でシェア", left, true);
    parts.btn2 = addButton(dialog, "btn2", "メッセージで送る", left + kButtonW + kButtonGap, false);
    return parts;
}

void dressPhotoDialog(Sprite& dialog, int character, const Picture& face, const std::string& handle) {
    if (auto* holder = dialog.findAs<Sprite>("caption_face")) dressFace(*holder, character, face);
    if (auto* name = dialog.findAs<TextField>("caption_txt")) {
        name->setText(handle);
        name->y = -name->height() / 2;
    }
}

void fadePhotoDialog(Sprite& dialog, double shown) {
    shown = std::clamp(shown, 0.0, 1.0);
    if (auto* page = dialog.getChildByName("tap_mc")) page->alpha = 0.35 + 0.65 * artkit::easeOut(shown);
    for (const char* part : {"caption", "btn1", "btn2"})
        if (auto* o = dialog.getChildByName(part)) o->alpha = artkit::easeOut(shown);
}

}  // namespace talkart
