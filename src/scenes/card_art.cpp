/*
 * Paints popup parts as vector shapes, back to front, with text labels on top. Cards, pills and
 * tickets are laid around their own centre, so half the width and height recur in the coordinates.
 * veil and card attach their result to the popup they are given, pill returns a sprite the caller
 * must add, and ticketShape and playMark only draw into the caller's Graphics.
 */
#include "scenes/card_art.h"

#include "lib/art_kit.h"
#include "lib/theme.h"

using plat::make;
using plat::Shape;
using plat::Sprite;

namespace cardart {

plat::Rect displayArea(const SceneDisplay& d) {
    // With a 640 wide stage on a 680 wide display the margin is 20, so the rectangle runs from x =
    // -20 to 660.
    return {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight};
}

void veil(Sprite& pop, const SceneDisplay& d, double alpha) {
    const plat::Rect r = displayArea(d);
    auto v = make<Shape>();
    v->name = "veil";
    v->graphics.beginFill(theme::INK, alpha);
    v->graphics.drawRect(r.x, r.y, r.width, r.height);
    v->graphics.endFill();
    pop.addChild(v.get());
}

Sprite* card(Sprite& pop, double cy, double w, double h, const std::string& title, const std::string& name) {
    auto c = make<Sprite>();
    c->name = name;
    c->x = 320;
    c->y = cy;
    auto& g = c->graphics;
    g.beginFill(theme::INK, 0.14);
    g.drawRoundRect(-w / 2, -h / 2 + 8, w, h, theme::RADIUS * 2);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(-w / 2, -h / 2, w, h, theme::RADIUS * 2);
    g.beginLinearGradient({0, -h / 2}, {0, -h / 2 + 92}, {{0, 0xEE7F93}, {1, theme::ROSE}});
    g.drawRoundRect(-w / 2, -h / 2, w, 92, theme::RADIUS * 2);
    // Squares off the lower half of the 92 high band, whose rounded bottom corners would otherwise
    // show against the card.
    g.drawRect(-w / 2, -h / 2 + 46, w, 46);
    g.endFill();
    g.beginFill(theme::PAPER, 0.9);
    artkit::heartPath(g, -w / 2 + 46, -h / 2 + 46, 0.72);
    artkit::heartPath(g, w / 2 - 46, -h / 2 + 46, 0.72);
    g.endFill();
    auto t = artkit::label(title, theme::TEXT_TITLE, theme::PAPER, true, w - 160);
    t->name = "title";
    t->x = -(w - 160) / 2;
    t->y = -h / 2 + 46 - t->textHeight() / 2 - 2;
    c->addChild(t.get());
    pop.addChild(c.get());
    // The pointer does not own the card; it is good only while the popup keeps its child.
    return c.get();
}

std::shared_ptr<Sprite> pill(const std::string& label, double w, double h, bool filled, const std::string& name) {
    auto b = make<Sprite>();
    b->name = name;
    auto& g = b->graphics;
    if (filled) {
        g.beginFill(theme::DEEP_ROSE, 0.35);
        g.drawRoundRect(-w / 2, -h / 2 + 4, w, h, h);
        g.beginLinearGradient({0, -h / 2}, {0, h / 2}, {{0, 0xEE7F93}, {1, theme::ROSE}});
        g.drawRoundRect(-w / 2, -h / 2, w, h, h);
        g.endFill();
    } else {
        g.beginFill(theme::PAPER);
        g.lineStyle(3, theme::ROSE);
        g.drawRoundRect(-w / 2, -h / 2, w, h, h);
        g.endFill();
        // Ends the outline, so that later drawing on this Graphics is not stroked too.
        g.lineStyle();
    }
    auto t = artkit::label(label, theme::TEXT_LARGE, filled ? theme::PAPER : theme::ROSE, true, w);
    t->name = "label";
    t->x = -w / 2;
    t->y = -t->textHeight() / 2 - 1;
    b->addChild(t.get());
    return b;
}

void ticketShape(plat::Graphics& g, double w, double h) {
    const double notch = h * 0.18;
    g.beginFill(theme::DEEP_ROSE, 0.3);
    g.drawRoundRect(-w / 2, -h / 2 + 4, w, h, 12);
    g.beginLinearGradient({0, -h / 2}, {0, h / 2}, {{0, 0xF58DA0}, {1, theme::ROSE}});
    g.drawRoundRect(-w / 2, -h / 2, w, h, 12);
    g.beginFill(theme::PAPER);
    // The notches are painted, not cut out, so they look like gaps only on a ground of the PAPER
    // colour.
    g.drawCircle(-w / 2, 0, notch);
    g.drawCircle(w / 2, 0, notch);
    // The perforation that parts the stub.
    for (double y = -h / 2 + 8; y < h / 2 - 6; y += 12) g.drawRect(w / 2 - w * 0.28, y, 3, 6);
    g.endFill();
    g.beginFill(theme::PAPER);
    artkit::heartPath(g, -w * 0.12, 0, h / 60);
    g.endFill();
}

void playMark(plat::Graphics& g, double cx, double cy, double r, uint32_t disc, uint32_t mark) {
    g.beginFill(disc);
    g.drawCircle(cx, cy, r);
    g.beginFill(mark);
    // For r = 50 the back edge lies 16 left of the centre and the tip 27.5 right of it, which
    // keeps the triangle's centroid within 2 units of the centre.
    g.moveTo(cx - r * 0.32, cy - r * 0.48);
    g.lineTo(cx + r * 0.55, cy);
    g.lineTo(cx - r * 0.32, cy + r * 0.48);
    g.closePath();
    g.endFill();
}

}  // namespace cardart
