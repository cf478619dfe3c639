/*
 * Builds the popup pieces as detached objects that the caller adds and places; card and setCentred
 * instead work on something the caller already has. Both button kinds go through pill and differ
 * only in their colours. The ad pieces and the cover switch mouse input off, while the veil leaves
 * it on to take touches. coverClip keeps one shape and repaints it for the frame shown.
 */
#include "scenes/collection_art.h"

#include "scenes/ending_palette.h"

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/select_scene_art.h"

using namespace plat;

namespace collectionart {

std::shared_ptr<Shape> veil(const Rect& d, double alpha) {
    auto v = make<Shape>();
    v->name = "_veil";
    v->graphics.beginFill(theme::INK, alpha);
    v->graphics.drawRect(d.x, d.y, d.width, d.height);
    v->graphics.endFill();
    return v;
}

void card(Graphics& g, const Rect& r, uint32_t accent) {
    g.beginFill(0x000000, 0.18);
    g.drawRoundRect(r.x + 2, r.y + 8, r.width, r.height, theme::RADIUS + 4);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(r.x, r.y, r.width, r.height, theme::RADIUS + 4);
    // The accent fades into fully transparent paper, so the band has no visible lower edge. It is
    // 150 high whatever the card's size, so r.height should be at least that.
    g.beginLinearGradient({0, r.y}, {0, r.y + 150}, {{0, selectart::tint(accent, 0.78)}, {1, theme::PAPER, 0}});
    g.drawRoundRect(r.x, r.y, r.width, 150, theme::RADIUS + 4);
    g.endFill();
}

std::shared_ptr<Sprite> pill(const std::string& name, const std::string& label, double w, double h, uint32_t fill,
                             uint32_t ink, uint32_t edge) {
    auto b = make<Sprite>();
    b->name = name;
    auto& g = b->graphics;
    g.beginFill(0x000000, 0.12);
    g.drawRoundRect(-w / 2, -h / 2 + 4, w, h, h / 2);
    g.lineStyle(2, edge, 0.9);
    g.beginFill(fill);
    g.drawRoundRect(-w / 2, -h / 2, w, h, h / 2);
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.22);
    g.drawRoundRect(-w / 2 + 8, -h / 2 + 4, w - 16, h * 0.4, h * 0.2);
    g.endFill();
    // The label size follows the height: the 76 high standard buttons get TEXT_BODY, a 60 high
    // pill gets TEXT_SMALL.
    auto t = artkit::label(label, h >= 72 ? theme::TEXT_BODY : theme::TEXT_SMALL, ink, true, w - 8);
    t->name = "label";
    t->x = -(w - 8) / 2;
    t->y = -t->textHeight() / 2 - 2;
    b->addChild(t.get());
    b->mouseChildren = false;
    return b;
}

std::shared_ptr<Sprite> primaryButton(const std::string& name, const std::string& label, double w) {
    return pill(name, label, w, 76, theme::ROSE, 0xFFFFFF, theme::DEEP_ROSE);
}

std::shared_ptr<Sprite> plainButton(const std::string& name, const std::string& label, double w) {
    return pill(name, label, w, 76, theme::PAPER, theme::INK, theme::LINE);
}

std::shared_ptr<TextField> centredText(const std::string& name, const std::string& text, double size, uint32_t color,
                                       bool bold, double w, double top) {
    auto t = artkit::label(text, size, color, bold, w);
    t->name = name;
    t->x = -w / 2;
    t->y = top;
    return t;
}

void setCentred(TextField& t, const std::string& text) {
    t.setText(text);
    // The text has to be set first, because the new box height is measured from it. The width
    // stays, so wrapping does not change, and a longer text grows downward from the same top.
    t.setBox(t.boxWidth(), t.textHeight() + 4);
    t.x = -t.boxWidth() / 2;
}

std::shared_ptr<Shape> adFrame(const std::string& name, double x, double y, double w, double h) {
    auto f = make<Shape>();
    f->name = name;
    auto& g = f->graphics;
    g.beginFill(theme::BLUSH);
    g.lineStyle(2, theme::LINE);
    // The position is in the drawing and the shape itself stays at 0, 0, unlike adPlace. An ad of
    // 300 x 250 at (10, 20) gets a frame of 316 x 266 at (2, 12).
    g.drawRoundRect(x - 8, y - 8, w + 16, h + 16, 12);
    g.lineStyle();
    g.endFill();
    f->mouseEnabled = false;
    return f;
}

std::shared_ptr<Shape> adPlace(const std::string& name, double x, double y, double w, double h) {
    auto a = make<Shape>();
    a->name = name;
    a->x = x;
    a->y = y;
    // Nothing of this fill is seen, but without it the shape would be empty and have no extent.
    a->graphics.beginFill(0xFFFFFF, 0);
    a->graphics.drawRect(0, 0, w, h);
    a->graphics.endFill();
    a->mouseEnabled = false;
    return a;
}

std::shared_ptr<plat::Clip> coverClip(const plat::Rect& display, int frames) {
    auto cover = plat::make<plat::Clip>(frames);
    cover->mouseEnabled = false;
    auto fill = plat::make<plat::Shape>();
    fill->name = "fill";
    fill->mouseEnabled = false;
    plat::Shape* f = cover->add(fill);
    // The poser outlives this call, so it copies the rectangle; the bare pointer f relies on the
    // clip holding the shape.
    cover->setPoser([f, display](plat::Clip&, int e) {
        auto& g = f->graphics;
        // Without clearing, each frame's fill would pile up on the earlier ones.
        g.clear();
        g.beginFill(endingpal::cover(e));
        g.drawRect(display.x, display.y, display.width, display.height);
        g.endFill();
    });
    // Comes after setPoser, so that the poser is in place when the clip goes to its first frame.
    cover->gotoAndStop(1);
    return cover;
}

}  // namespace collectionart
