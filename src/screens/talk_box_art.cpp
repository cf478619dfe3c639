// The pieces every bubble of the talk log shares: the small texts, the balloons (a 9-slice of the
// balloon picture, or a balloon drawn in code while the picture is missing), his round face and
// the rounded photo frame.
#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

namespace {


// His balloon drawn in code: a white body with a soft outline and the tail at the top left,
// pointing at his face, as in the picture.
void drawBalloonC(Graphics& g, double w, double h) {
    const double bx = 16, right = std::max(bx + 4, w - 2), top = 1, bottom = std::max(top + 4, h - 1);
    const double r = std::min(20.0, (bottom - top) / 2 - 1);
    const double fy = std::min(1.0, h / 70);  // the tail shrinks with a short balloon
    g.lineStyle(2, theme::LINE);
    g.beginFill(theme::PAPER);
    g.moveTo(bx + r, top);
    g.lineTo(right - r, top);
    g.curveTo(right, top, right, top + r);
    g.lineTo(right, bottom - r);
    g.curveTo(right, bottom, right - r, bottom);
    g.lineTo(bx + r, bottom);
    g.curveTo(bx, bottom, bx, bottom - r);
    g.lineTo(bx, 38 * fy);
    g.curveTo(bx - 6, 31 * fy, 2, 30 * fy);
    g.curveTo(bx - 6, 24 * fy, bx, 16 * fy);
    g.lineTo(bx, top + r);
    g.curveTo(bx, top, bx + r, top);
    g.closePath();
    g.endFill();
    g.lineStyle();
}

// Her balloon drawn in code: rose, the tail at the top right.
void drawBalloonS(Graphics& g, double w, double h) {
    const double left = 1.5, bx = std::max(left + 4, w - 18), top = 1.5, bottom = std::max(top + 4, h - 1.5);
    const double r = std::min(20.0, (bottom - top) / 2 - 1);
    const double fy = std::min(1.0, h / 70);
    g.beginFill(theme::ROSE);
    g.moveTo(left + r, top);
    g.lineTo(bx - r, top);
    g.curveTo(bx, top, bx, top + r);
    g.curveTo(bx + 4, 20 * fy, w - 2, 22 * fy);
    g.curveTo(bx + 4, 28 * fy, bx, 36 * fy);
    g.lineTo(bx, bottom - r);
    g.curveTo(bx, bottom, bx - r, bottom);
    g.lineTo(left + r, bottom);
    g.curveTo(left, bottom, left, bottom - r);
    g.lineTo(left, top + r);
    g.curveTo(left, top, left + r, top);
    g.closePath();
    g.endFill();
}

}  // namespace

uint32_t tint(uint32_t c, double t) { return artkit::tint(c, t); }

std::shared_ptr<TextField> bubbleText(const std::string& name, double size, uint32_t color, bool bold) { return artkit::textPart(name, size, color, bold, false); }

NineSlice* addBalloon(Sprite& box, const std::string& name, const Picture& picture, const Rect& slice) {
    // Under the picture, strips of the balloon's own colour: where the nine parts of the stretched
    // picture meet at fractions of a pixel, the page no longer shines through the seams. Without
    // the picture the whole balloon is drawn here.
    auto back = make<Shape>();
    back->name = name + "_back";
    back->mouseEnabled = false;
    box.addChild(back.get());
    auto balloon = make<NineSlice>(picture, slice, 0, 0);
    balloon->name = name;
    return box.add(balloon);
}

void placeBalloon(NineSlice& balloon, double x, double y, double w, double h) {
    balloon.x = x;
    balloon.y = y;
    balloon.boxWidth = w;
    balloon.boxHeight = h;
    if (!balloon.parent()) return;
    auto* back = dynamic_cast<Shape*>(balloon.parent()->getChildByName(balloon.name + "_back"));
    if (!back) return;
    const Rect& slice = balloon.slice;
    const bool hers = slice.x == SLICE_S.x && slice.y == SLICE_S.y;
    back->x = x;
    back->y = y;
    Graphics& g = back->graphics;
    g.clear();
    if (!balloon.picture) {
        if (hers) drawBalloonS(g, w, h);
        else drawBalloonC(g, w, h);
        return;
    }
    // Thin strips of the body's colour along the four lines where the stretched parts meet,
    // inside the outline (cheaper to paint than the whole body).
    const double pw = balloon.picture->width(), ph = balloon.picture->height();
    const double l = slice.x, t = slice.y;
    const double r = std::max(0.0, pw - slice.right()), b = std::max(0.0, ph - slice.bottom());
    const double fx = l + r > w && l + r > 0 ? w / (l + r) : 1, fy = t + b > h && t + b > 0 ? h / (t + b) : 1;
    const double bodyL = hers ? 3 : 18, bodyR = hers ? w - 20 : w - 4, bodyT = 3, bodyB = h - 3;
    g.beginFill(hers ? theme::ROSE : theme::PAPER);
    for (double sx : {l * fx, w - r * fx})
        if (sx > bodyL && sx < bodyR) g.drawRect(sx - 1, bodyT, 2, std::max(0.0, bodyB - bodyT));
    for (double sy : {t * fy, h - b * fy})
        if (sy > bodyT && sy < bodyB) g.drawRect(bodyL, sy - 1, std::max(0.0, bodyR - bodyL), 2);
    g.endFill();
}

void dressStatus(TextField& status, bool read) {
    TextFormat f = status.format();
    f.color = read ? theme::MUTED : theme::DEEP_ROSE;
    f.bold = !read;
    status.setFormat(f);
}

Sprite* addFaceHolder(Sprite& box, double y) {
    auto face = make<Sprite>();
    face->name = "faceMC";
    face->x = FACE_X;
    face->y = y;
    // Touches anywhere on the round face count, picture or not.
    face->mouseChildren = false;
    return box.add(face);
}

void dressFace(Sprite& faceMC, int character, const Picture& face) {
    faceMC.removeChildren();
    const double r = FACE_SIZE / 2;
    auto& g = faceMC.graphics;
    g.clear();
    // A soft shadow and a white rim around the round face (filled discs: a stroked circle costs
    // far more to paint, and a log shows many faces).
    g.beginFill(theme::INK, 0.10);
    g.drawCircle(0, 1.5, r + 3.5);
    g.beginFill(theme::PAPER);
    g.drawCircle(0, 0, r + 2.5);
    if (!face) {
        // No picture: a soft head-and-shoulders mark on his colour.
        g.beginFill(tint(theme::characterColor(character), 0.55));
        g.drawCircle(0, 0, r);
        g.beginFill(theme::PAPER, 0.85);
        g.drawCircle(0, -7, r * 0.34);
        g.moveTo(-r * 0.62, r * 0.62);
        g.curveTo(0, -r * 0.05, r * 0.62, r * 0.62);
        g.closePath();
    }
    g.endFill();
    if (!face) return;
    auto pic = make<Bitmap>(face);
    pic->name = "face_pic";
    const double s = FACE_SIZE / std::max(1, std::max(face->width(), face->height()));
    pic->scaleX = pic->scaleY = s;
    pic->x = -face->width() * s / 2;
    pic->y = -face->height() * s / 2;
    faceMC.addChild(pic.get());
}

void dressPhoto(Sprite& holder, const Picture& photo) {
    holder.removeChildren();
    const double radius = 40;  // 13 units in the log, a soft corner at full size
    auto frame = make<Shape>();
    frame->name = "photo_frame";
    auto& g = frame->graphics;
    g.beginLinearGradient({0, 0}, {0, PHOTO_H}, {{0, theme::BLUSH}, {1, tint(theme::LINE, 0.2)}});
    g.drawRoundRect(0, 0, PHOTO_W, PHOTO_H, radius);
    g.endFill();
    if (!photo) {
        // An empty frame: a small picture mark (a sun over two hills) in the middle.
        const double cx = PHOTO_W / 2, cy = PHOTO_H / 2;
        g.lineStyle(10, theme::MUTED, 0.55);
        g.drawRoundRect(cx - 90, cy - 70, 180, 140, 24);
        g.lineStyle();
        g.beginFill(theme::MUTED, 0.55);
        g.drawCircle(cx + 38, cy - 28, 17);
        g.moveTo(cx - 80, cy + 60);
        g.lineTo(cx - 25, cy - 5);
        g.lineTo(cx + 10, cy + 30);
        g.lineTo(cx + 35, cy + 8);
        g.lineTo(cx + 80, cy + 60);
        g.closePath();
        g.endFill();
    }
    holder.addChild(frame.get());
    if (!photo) return;
    auto pic = make<Bitmap>(photo);
    pic->name = "photo_pic";
    const double s = std::min(PHOTO_W / std::max(1, photo->width()), PHOTO_H / std::max(1, photo->height()));
    pic->scaleX = pic->scaleY = s;
    pic->x = (PHOTO_W - photo->width() * s) / 2;
    pic->y = (PHOTO_H - photo->height() * s) / 2;
    holder.addChild(pic.get());
    auto mask = make<Shape>();
    mask->name = "photo_mask";
    mask->graphics.beginFill(0);
    mask->graphics.drawRoundRect(0, 0, PHOTO_W, PHOTO_H, radius);
    mask->graphics.endFill();
    holder.addChild(mask.get());
    pic->setMask(mask.get());
}

Point photoInBalloon(double bx, double by) { return {bx + TEXT_C_INSET, by + 20}; }

}  // namespace talkart
