#include "platform/qt/qt_renderer.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <vector>
#include <cmath>

#include "platform/change_tracker.h"
#include "platform/display.h"
#include "platform/qt/qt_picture_store.h"
#include "platform/qt/qt_text_engine.h"

namespace plat {
namespace {
QTransform toQt(const Transform& t) { return QTransform(t.sx, 0, 0, t.sy, t.tx, t.ty); }

QColor color(uint32_t rgb, double alpha, const ColorTransform& ct) {
    Color c = ct.apply(Color::rgb(rgb));
    return QColor(c.r, c.g, c.b, std::clamp(int(std::lround(alpha * 255)), 0, 255));
}

QPainterPath pathOf(const ShapeItem& it) {
    QPainterPath path;
    QRectF r(it.rect.x, it.rect.y, it.rect.width, it.rect.height);
    switch (it.kind) {
        case ShapeItem::Rect: path.addRect(r); break;
        case ShapeItem::RoundRect: path.addRoundedRect(r, it.radius, it.radius); break;
        case ShapeItem::Ellipse: path.addEllipse(r); break;
        case ShapeItem::Path:
            for (const auto& c : it.path) {
                switch (c.op) {
                    case PathCmd::Move: path.moveTo(c.p[0].x, c.p[0].y); break;
                    case PathCmd::Line: path.lineTo(c.p[0].x, c.p[0].y); break;
                    case PathCmd::Quad: path.quadTo(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y); break;
                    case PathCmd::Cubic: path.cubicTo(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y); break;
                    case PathCmd::Close: path.closeSubpath(); break;
                }
            }
            break;
    }
    return path;
}

QBrush brushOf(const Fill& f, double alpha, const ColorTransform& ct) {
    switch (f.kind) {
        case Fill::None: return Qt::NoBrush;
        case Fill::Solid: return QBrush(color(f.color, f.alpha * alpha, ct));
        case Fill::Linear:
        case Fill::Radial: {
            QGradientStops stops;
            for (const auto& s : f.stops) stops.push_back({std::clamp(s.at, 0.0, 1.0), color(s.color, s.alpha * alpha, ct)});
            if (f.kind == Fill::Linear) {
                QLinearGradient g(f.from.x, f.from.y, f.to.x, f.to.y);
                g.setStops(stops);
                return QBrush(g);
            }
            QRadialGradient g(f.from.x, f.from.y, f.to.x);
            g.setStops(stops);
            return QBrush(g);
        }
    }
    return Qt::NoBrush;
}

void addGeometry(QPainterPath& out, const DisplayObject& o, const Transform& t) {
    auto addItems = [&](const Graphics& g) {
        for (const auto& it : g.items()) out.addPath(toQt(t).map(pathOf(it)));
    };
    if (o.kind() == DisplayObject::Kind::Shape) addItems(static_cast<const Shape&>(o).graphics);
    if (o.isContainer()) {
        const auto& c = static_cast<const Container&>(o);
        addItems(c.graphics);
        for (const auto& ch : c.children()) addGeometry(out, *ch, t * ch->localTransform());
    }
    if (o.kind() == DisplayObject::Kind::Bitmap || o.kind() == DisplayObject::Kind::NineSlice || o.kind() == DisplayObject::Kind::Text) {
        Rect r = t.mapRect(o.contentBounds());
        if (!r.isNone()) out.addRect(QRectF(r.x, r.y, r.width, r.height));
    }
}
}  // namespace

const QImage& QtRenderer::atSize(const QImage& src, int w, int h) {
    if (w == src.width() && h == src.height()) return src;
    // About 64 MB of copies at most; the least recently drawn go first.
    constexpr qint64 kBudget = 64ll << 20;
    SizeKey key{src.cacheKey(), w, h};
    auto it = sized_.find(key);
    if (it != sized_.end()) {
        sizedOrder_.splice(sizedOrder_.begin(), sizedOrder_, it->second.second);
        return it->second.first;
    }
    QImage copy = src.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sizedBytes_ += copy.sizeInBytes();
    sizedOrder_.push_front(key);
    auto& slot = sized_[key];
    slot = {std::move(copy), sizedOrder_.begin()};
    while (sizedBytes_ > kBudget && sizedOrder_.size() > 1) {
        auto last = sized_.find(sizedOrder_.back());
        sizedBytes_ -= last->second.first.sizeInBytes();
        sized_.erase(last);
        sizedOrder_.pop_back();
    }
    return slot.first;
}

QPainterPath QtRenderer::maskPath(const DisplayObject& mask) const {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    addGeometry(path, mask, mask.toRoot());
    return path;
}

void QtRenderer::render(QPainter& painter, const Stage& stage, const QTransform& stageToDevice) {
    // Over the still picture, the stage's colour is already there (under everything it holds).
    if (!(layers_ && stillEnd_ > 0 && !stillOnly_)) {
        painter.save();
        painter.setTransform(stageToDevice);
        painter.fillRect(QRectF(0, 0, stage.stageWidth, stage.stageHeight), QColor::fromRgb(stage.background));
        painter.restore();
    }
    renderSubtree(painter, stage, stageToDevice);
}

void QtRenderer::renderFrame(QPainter& painter, const Stage& stage, const QTransform& stageToDevice, const QRegion* area) {
    area_ = area;
    layers_ = true;
    render(painter, stage, stageToDevice);
    layers_ = false;
    area_ = nullptr;
}

bool QtRenderer::inArea(const Rect& r) const {
    if (r.isNone()) return false;
    // Whole pixels around it: anti-aliased edges and smoothed pictures reach into the next pixel.
    QRect device = base_.mapRect(QRectF(r.x, r.y, r.width, r.height)).toAlignedRect().adjusted(-2, -2, 2, 2);
    return area_->intersects(device);
}

void QtRenderer::renderSubtree(QPainter& painter, const DisplayObject& root, const QTransform& stageToDevice) {
    base_ = stageToDevice;
    viewport_ = QRectF(painter.viewport());
    drawn_ = 0;
    scaled_ = 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ColorTransform ct;
    double alpha = 1;
    for (const DisplayObject* a = root.parent(); a; a = a->parent()) {
        ct = a->colorTransform().concat(ct);
        alpha *= a->alpha;
    }
    Transform parentT = root.parent() ? root.parent()->toRoot() : Transform{};
    draw(painter, root, parentT * root.localTransform(), alpha, ct);
}

void QtRenderer::drawGraphics(QPainter& p, const Graphics& g, double alpha, const ColorTransform& ct, const QRegion* area) {
    const QTransform t = p.transform();
    const bool upright = area && t.m12() == 0 && t.m21() == 0;
    for (const auto& it : g.items()) {
        // Invisible areas (touch areas, a list's extent) cost a whole fill each: skip them.
        if (it.stroke.width <= 0 && (it.fill.kind == Fill::None || (it.fill.kind == Fill::Solid && it.fill.alpha <= 0))) continue;
        if (upright && fillsByParts(it)) {
            // Only its parts inside the area's rectangles: filled under a clip of many
            // rectangles, a rectangle as tall as the window costs ten times those parts.
            const QRectF whole = t.mapRect(QRectF(it.rect.x, it.rect.y, it.rect.width, it.rect.height));
            const QBrush local = brushOf(it.fill, alpha, ct);  // through the painter's transform
            QBrush brush = local;                               // through none, on window pixels
            brush.setTransform(t);
            // A rounded rectangle is a rectangle but in its corners, where its outline is drawn
            // under the part's pixels.
            const double rx = it.kind == ShapeItem::RoundRect ? std::min(it.radius * std::abs(t.m11()), whole.width() / 2) : 0;
            const double ry = it.kind == ShapeItem::RoundRect ? std::min(it.radius * std::abs(t.m22()), whole.height() / 2) : 0;
            const QRect pixels = whole.toAlignedRect();
            p.setTransform(QTransform());
            for (const QRect& r : *area) {
                const QRectF part = whole & QRectF(r);
                if (part.isEmpty()) continue;
                const bool inCorner = (part.left() < whole.left() + rx || part.right() > whole.right() - rx) &&
                                      (part.top() < whole.top() + ry || part.bottom() > whole.bottom() - ry);
                if (inCorner) {
                    p.save();
                    p.setClipRect(pixels & r, Qt::IntersectClip);
                    p.setTransform(t);
                    p.setPen(Qt::NoPen);
                    p.setBrush(local);
                    p.drawPath(pathOf(it));
                    p.restore();
                    continue;
                }
                QPainterPath path;
                path.addRect(part);
                p.fillPath(path, brush);
            }
            p.setTransform(t);
            continue;
        }
        if (area) {
            // A heart or a bubble on a wide backdrop: drawn only when the frame meets it.
            const Rect b = it.bounds();
            if (b.isNone() || !area->intersects(t.mapRect(QRectF(b.x, b.y, b.width, b.height)).toAlignedRect().adjusted(-2, -2, 2, 2)))
                continue;
        }
        QPainterPath path = pathOf(it);
        p.setBrush(brushOf(it.fill, alpha, ct));
        if (it.stroke.width > 0) {
            QPen pen(color(it.stroke.color, it.stroke.alpha * alpha, ct), it.stroke.width);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPath(path);
    }
}

const QImage& QtRenderer::tinted(const QImage& src, const ColorTransform& ct) {
    auto q = [](double v) { return int(std::lround(v * 1000)); };
    TintKey key{src.cacheKey(), q(ct.rm), q(ct.gm), q(ct.bm), q(ct.ro), q(ct.go), q(ct.bo)};
    auto it = tints_.find(key);
    if (it != tints_.end()) {
        tintOrder_.splice(tintOrder_.begin(), tintOrder_, it->second.second);
        return it->second.first;
    }
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb c = line[x];
            Color t = ct.apply({uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), uint8_t(qAlpha(c))});
            line[x] = qRgba(t.r, t.g, t.b, qAlpha(c));
        }
    }
    // Kept premultiplied, as the pictures are: drawing it then needs no conversion.
    out.convertTo(QImage::Format_ARGB32_Premultiplied);
    tintOrder_.push_front(key);
    auto& slot = tints_[key];
    slot = {std::move(out), tintOrder_.begin()};
    tintBytes_ += slot.first.sizeInBytes();
    while (tintBytes_ > kTintBudget && tints_.size() > 1) {
        auto last = tints_.find(tintOrder_.back());
        tintBytes_ -= last->second.first.sizeInBytes();
        tints_.erase(last);
        tintOrder_.pop_back();
    }
    return slot.first;
}

void QtRenderer::drawOwn(QPainter& p, const DisplayObject& o, double alpha, const ColorTransform& ct, const QRegion* area) {
    switch (o.kind()) {
        case DisplayObject::Kind::Shape: drawGraphics(p, static_cast<const Shape&>(o).graphics, alpha, ct, area); break;
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::Clip:
        case DisplayObject::Kind::Stage: drawGraphics(p, static_cast<const Container&>(o).graphics, alpha, ct, area); break;
        case DisplayObject::Kind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            const QtPicture* pic = asQt(b.picture);
            p.setOpacity(alpha);
            p.setRenderHint(QPainter::SmoothPixmapTransform, b.smoothing);
            const QImage& img = ct.isIdentity() ? pic->image() : tinted(pic->image(), ct);
            p.drawImage(QRectF(0, 0, pic->width(), pic->height()), img);
            p.setOpacity(1);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            break;
        }
        case DisplayObject::Kind::NineSlice: {
            const auto& n = static_cast<const NineSlice&>(o);
            const QtPicture* pic = asQt(n.picture);
            p.setOpacity(alpha);
            const QImage& img = ct.isIdentity() ? pic->image() : tinted(pic->image(), ct);
            double s = pic->scale();
            double pw = pic->width(), ph = pic->height();
            const Rect& slice = n.slice;
            double l = std::clamp(slice.x, 0.0, pw), tp = std::clamp(slice.y, 0.0, ph);
            double r = std::clamp(pw - slice.right(), 0.0, pw - l), bt = std::clamp(ph - slice.bottom(), 0.0, ph - tp);
            double W = n.boxWidth, H = n.boxHeight;
            // Corners keep their size unless the box is smaller than both corners together.
            double fx = (l + r) > W && (l + r) > 0 ? W / (l + r) : 1, fy = (tp + bt) > H && (tp + bt) > 0 ? H / (tp + bt) : 1;
            double xs[4] = {0, l, pw - r, pw}, ys[4] = {0, tp, ph - bt, ph};
            double XS[4] = {0, l * fx, W - r * fx, W}, YS[4] = {0, tp * fy, H - bt * fy, H};
            const QTransform qt = p.transform();
            const double kx = qt.m11(), ky = qt.m22();
            if (kx > 0 && ky > 0 && qt.m12() == 0 && qt.m21() == 0 && kx == base_.m11() && ky == base_.m22() && pw * kx <= 4096 && ph * ky <= 4096) {
                // Unscaled on the stage: the picture once at the window's scale, then its nine
                // cells on whole pixels, the corners as they are and the sides and middle only
                // stretched, which needs no smoothing (scaling the full-size picture down in
                // every frame costs more than the rest of a frame together). A slice inside a
                // scaled, animated element keeps the general way.
                const QImage& src = atSize(img, std::max(1, int(std::lround(pw * kx))), std::max(1, int(std::lround(ph * ky))));
                const double sx = src.width() / pw, sy = src.height() / ph;
                const QPointF o = qt.map(QPointF(0, 0));
                double DX[4], DY[4];
                for (int i = 0; i < 4; ++i) {
                    DX[i] = std::round(o.x() + XS[i] * kx);
                    DY[i] = std::round(o.y() + YS[i] * ky);
                }
                p.setTransform(QTransform());
                p.setRenderHint(QPainter::SmoothPixmapTransform, false);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        QRectF from(std::round(xs[i] * sx), std::round(ys[j] * sy), std::round(xs[i + 1] * sx) - std::round(xs[i] * sx),
                                    std::round(ys[j + 1] * sy) - std::round(ys[j] * sy));
                        QRectF to(DX[i], DY[j], DX[i + 1] - DX[i], DY[j + 1] - DY[j]);
                        if (from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0) p.drawImage(to, src, from);
                    }
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                p.setTransform(qt);
            } else {
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        QRectF src(xs[i] * s, ys[j] * s, (xs[i + 1] - xs[i]) * s, (ys[j + 1] - ys[j]) * s);
                        QRectF dst(XS[i], YS[j], XS[i + 1] - XS[i], YS[j + 1] - YS[j]);
                        if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0) p.drawImage(dst, img, src);
                    }
            }
            p.setOpacity(1);
            break;
        }
        case DisplayObject::Kind::Text: {
            const auto& tf = static_cast<const TextField&>(o);
            Color c = ct.apply(Color::rgb(tf.format().color));
            text_.draw(p, tf, (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, alpha);
            break;
        }
    }
}

namespace {
// What an element's own drawing is made of, for its layer: a new key means a new drawing.
uint64_t layerContent(const DisplayObject& o) {
    auto mixIn = [](uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); };
    switch (o.kind()) {
        case DisplayObject::Kind::Shape: return static_cast<const Shape&>(o).graphics.version();
        case DisplayObject::Kind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            return mixIn(b.picture->serial(), b.smoothing);
        }
        case DisplayObject::Kind::NineSlice: {
            const auto& n = static_cast<const NineSlice&>(o);
            uint64_t h = n.picture->serial();
            const Rect& slice = n.slice;
            for (double v : {slice.x, slice.y, slice.width, slice.height, double(n.boxWidth), double(n.boxHeight)}) h = mixIn(h, std::bit_cast<uint64_t>(v));
            return h;
        }
        case DisplayObject::Kind::Text: return static_cast<const TextField&>(o).version();
        default: return static_cast<const Container&>(o).graphics.version();
    }
}

// The vector drawing of a shape, sprite or clip (null for pictures and text).
const Graphics* vectorDrawing(const DisplayObject& o) {
    switch (o.kind()) {
        case DisplayObject::Kind::Shape: return &static_cast<const Shape&>(o).graphics;
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::Clip:
        case DisplayObject::Kind::Stage: return &static_cast<const Container&>(o).graphics;
        default: return nullptr;
    }
}

// A drawing of one item, a picture, a 9-slice picture and a text take their opacity as a whole; a
// drawing of several items that may overlap, or of one both filled and outlined (its outline lies
// half over its fill), is drawn into its layer with the opacity of each.
bool opacityAsAWhole(const DisplayObject& o) {
    const Graphics* drawing = vectorDrawing(o);
    if (!drawing) return true;
    if (drawing->items().size() != 1) return false;
    const ShapeItem& it = drawing->items().front();
    return !(it.stroke.width > 0 && it.fill.kind != Fill::None);
}
// The one colour an element draws in, if it draws in one (a word, a wire, a cloud): its layer
// can then hold only its coverage. A text's letters are one colour unless a font of coloured
// pictures (emoji) draws some of them, which only letters past the common scripts can ask for.
std::optional<uint32_t> oneColour(const DisplayObject& o) {
    if (o.kind() == DisplayObject::Kind::Text) {
        const auto& tf = static_cast<const TextField&>(o);
        for (const QChar c : QString::fromStdString(tf.text())) {
            const char16_t u = c.unicode();
            const bool common = u < 0x2190 || (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
            if (!common) return std::nullopt;
        }
        return tf.format().color;
    }
    const Graphics* drawing = vectorDrawing(o);
    if (!drawing) return std::nullopt;
    std::optional<uint32_t> rgb;
    auto same = [&](uint32_t c) {
        if (!rgb) rgb = c;
        return *rgb == c;
    };
    for (const ShapeItem& it : drawing->items()) {
        if (it.stroke.width > 0 && !same(it.stroke.color)) return std::nullopt;
        switch (it.fill.kind) {
            case Fill::None: break;
            case Fill::Solid:
                if (!same(it.fill.color)) return std::nullopt;
                break;
            case Fill::Linear:
            case Fill::Radial:
                for (const auto& stop : it.fill.stops)
                    if (!same(stop.color)) return std::nullopt;
                break;
        }
    }
    return rgb;
}
// Calls `draw` with each part of `target` (window pixels) inside one of the area's rectangles,
// or with all of it without an area: a picture drawn under a clip of many rectangles costs as
// much as all of it, and a large one (a wash over the room) ten times what its parts in a few
// small rectangles cost.
template <class Draw>
void eachPart(const QRegion* area, const QRectF& target, Draw&& draw) {
    if (!area) {
        draw(target);
        return;
    }
    const QRect bounds = target.toAlignedRect();
    for (const QRect& r : *area) {
        if (!r.intersects(bounds)) continue;
        const QRectF part = QRectF(r) & target;
        if (!part.isEmpty()) draw(part);
    }
}
}  // namespace

// A glow's square outside its circle gets the gradient's last colour: nothing.
bool QtRenderer::fillsByParts(const ShapeItem& it) {
    if (it.stroke.width > 0) return false;
    if (it.kind == ShapeItem::Rect || it.kind == ShapeItem::RoundRect) return true;
    const Fill& f = it.fill;
    if (it.kind != ShapeItem::Ellipse || f.kind != Fill::Radial || f.stops.empty() || f.stops.back().alpha > 0) return false;
    const Rect& r = it.rect;
    const double half = r.width / 2;
    return std::abs(r.width - r.height) < 0.01 && std::hypot(f.from.x - (r.x + half), f.from.y - (r.y + half)) + std::abs(f.to.x) <= half;
}

bool QtRenderer::mostlyFills(const DisplayObject& o) {
    const Graphics* drawing = vectorDrawing(o);
    if (!drawing || drawing->items().empty()) return false;
    const Rect all = drawing->bounds();
    double rest = 0;
    for (const ShapeItem& it : drawing->items()) {
        // Rounded rectangles fill by parts too, but a card is a stack of them, and dragged in a
        // list a copy of its layer costs a third of filling them again.
        if (fillsByParts(it) && it.kind != ShapeItem::RoundRect) continue;
        const Rect b = it.bounds();
        if (!b.isNone()) rest += b.width * b.height;
    }
    return rest * kMostlyFills < all.width * all.height;
}

bool QtRenderer::fillsOnly(const DisplayObject& o) {
    const Graphics* drawing = vectorDrawing(o);
    if (!drawing || drawing->items().empty()) return false;
    for (const ShapeItem& it : drawing->items())
        if (it.kind != ShapeItem::Rect || (it.fill.kind != Fill::Solid && it.fill.kind != Fill::Linear) || it.stroke.width > 0)
            return false;
    return true;
}

bool QtRenderer::blitBitmap(QPainter& p, const Bitmap& b, const QTransform& qt, double alpha, const ColorTransform& ct) {
    const QtPicture* pic = asQt(b.picture);
    if (!pic || qt.m12() != 0 || qt.m21() != 0 || qt.m11() <= 0 || qt.m22() <= 0) return false;
    const QImage& prepared = pic->image();
    const double w = pic->width() * qt.m11(), h = pic->height() * qt.m22();
    if (std::abs(w - prepared.width()) > 1 || std::abs(h - prepared.height()) > 1) return false;
    // Copied pixel for pixel at the nearest whole pixel, as a layer would be.
    const QImage& img = ct.isIdentity() ? prepared : tinted(prepared, ct);
    p.setTransform(QTransform());
    p.setOpacity(alpha);
    drawPlaced(p, img, QTransform::fromTranslate(std::lround(qt.dx()), std::lround(qt.dy())));
    p.setOpacity(1);
    return true;
}

void QtRenderer::drawLeaf(QPainter& p, const DisplayObject& o, const QTransform& qt, const Rect& bounds, double alpha, const ColorTransform& ct) {
    // Text is drawn as it is: Qt blends small glyphs onto what lies beneath them, which a layer
    // of its own would lose. Large letters (a logo) are filled as outlines, which are costly to
    // make and look the same in a layer.
    bool plainText = false;
    if (o.kind() == DisplayObject::Kind::Text) {
        double px = static_cast<const TextField&>(o).format().size * std::sqrt(std::abs(qt.m11() * qt.m22()));
        plainText = px < kLayerTextPixels;
    }
    if (stillOnly_) {
        // Drawn once into the still picture, which holds it from now on: its layer goes.
        auto kept = layerCache_.find(o.serial());
        if (kept != layerCache_.end()) {
            layerBytes_ -= kept->second.image.sizeInBytes();
            layerCache_.erase(kept);
        }
    }
    // Drawings a layer would only copy: rectangles and glows fill only where the frame redraws
    // about as fast as their layer blends (and the few hearts or bubbles on such a backdrop are
    // drawn only where the frame meets them), and a picture shown at the size it was prepared at
    // is already the layer it would get. Either would hold a second copy of as many pixels, up to
    // a whole window's worth.
    if (!layers_ || plainText || stillOnly_ || mostlyFills(o)) {
        p.setTransform(qt);
        drawOwn(p, o, alpha, ct, area_);
        return;
    }
    if (o.kind() == DisplayObject::Kind::Bitmap && blitBitmap(p, static_cast<const Bitmap&>(o), qt, alpha, ct)) return;
    const bool whole = opacityAsAWhole(o);
    const double inLayer = whole ? 1 : alpha;
    const uint64_t content = layerContent(o);
    auto found = layerCache_.find(o.serial());
    Layer* held = found != layerCache_.end() && found->second.known && found->second.content == content && found->second.color == ct
                      ? &found->second
                      : nullptr;

    // A layer is drawn at a whole-pixel place and moves by whole pixels, keeping the part of a
    // pixel it was first drawn at: a drawing that only moves (a drifting cloud, a scrolled
    // bubble) keeps its layer. One much larger than the window keeps only the part inside it,
    // and is drawn anew when it moves.
    double fx = qt.dx() - std::round(qt.dx()), fy = qt.dy() - std::round(qt.dy());
    if (held) fx = held->device.dx(), fy = held->device.dy();
    QPoint at(int(std::lround(qt.dx() - fx)), int(std::lround(qt.dy() - fy)));
    QTransform scale(qt.m11(), 0, 0, qt.m22(), fx, fy);
    QRect rect = scale.mapRect(QRectF(bounds.x, bounds.y, bounds.width, bounds.height)).toAlignedRect().adjusted(-1, -1, 1, 1);
    QRect window = viewport_.toAlignedRect();
    qint64 area = qint64(rect.width()) * rect.height();
    const bool cut = area > qint64(window.width()) * window.height() * 3 / 2;
    if (cut) {
        rect = rect & window.translated(-at);
        area = qint64(rect.width()) * rect.height();
    }
    if (!rect.translated(at).intersects(window) || area < kLayerPixels) {
        p.setTransform(qt);
        drawOwn(p, o, alpha, ct, area_);
        return;
    }
    Layer& layer = found != layerCache_.end() ? found->second : layerCache_[o.serial()];
    layer.lastFrame = frame_;
    const Soft soft{qt.m11(), qt.m22(), inLayer};
    if (!(soft == layer.soft)) {
        layer.soft = soft;
        layer.softSince = frame_;
    }
    const bool exact = held && layer.device == scale && layer.alpha == inLayer && layer.rect == rect;

    // Growing, shrinking or fading a little (a beating heart, a breathing glow): the layer is
    // drawn scaled and with the opacity that makes up the difference, and drawn sharp again once
    // the change holds still. Only while it is at most a quarter larger than the layer (larger
    // would blur) and no fainter than half of it (never brighter: opacity only takes away), and
    // never for a layer cut to the window.
    bool bigStep = false;
    if (held && !exact && !layer.image.isNull()) {
        const double rx = qt.m11() / layer.device.m11(), ry = qt.m22() / layer.device.m22();
        const double fade = whole ? alpha : inLayer / layer.alpha;
        const bool near = !cut && !layer.cut && rx >= kNearShrink && rx <= 1 / kNearScale && ry >= kNearShrink &&
                          ry <= 1 / kNearScale && (whole || (fade <= 1 && fade >= kNearFade));
        bigStep = !near;
        if (near && !layer.crisp) {
            QTransform place = QTransform::fromTranslate(layer.rect.x() - layer.device.dx(), layer.rect.y() - layer.device.dy()) *
                               QTransform::fromScale(rx, ry) * QTransform::fromTranslate(qt.dx(), qt.dy());
            p.setOpacity(fade);
            drawLayer(p, layer, place);
            p.setOpacity(1);
            layer.near = true;
            ++scaled_;
            layer.nearArea = place.mapRect(QRectF(QPointF(0, 0), QSizeF(layer.image.size()))).toAlignedRect().adjusted(-1, -1, 1, 1);
            return;
        }
    }
    if (!exact) {
        layerBytes_ -= layer.image.sizeInBytes();
        layer.image = QImage();
        layer.known = true;
        layer.content = content;
        layer.device = scale;
        layer.color = ct;
        layer.alpha = inLayer;
        layer.rect = rect;
        layer.cut = cut;
        // A new drawing, or a large step in size or opacity, waits until it holds still; the
        // same drawing a little larger or fainter (asked for sharp after a scaled spell, or
        // changing before its first layer) is drawn into its layer at its size now.
        if (!held || bigStep) layer.since = frame_;
    }
    layer.crisp = false;
    layer.near = false;
    // Drawn as it is, where its layer would go.
    auto drawDirect = [&] {
        p.setTransform(QTransform(scale) * QTransform::fromTranslate(at.x(), at.y()));
        drawOwn(p, o, alpha, ct, area_);
    };
    if (frame_ < layer.since + kLayerSteadyFrames) {
        // Changing from frame to frame (a new drawing, a large step in size): drawn as it is
        // until it holds still.
        drawDirect();
        return;
    }
    if (layer.image.isNull()) {
        // Room for it first, from layers this frame does not draw (a screen that just left);
        // when this frame's own layers fill the budget, the rest are drawn as they are.
        const qint64 need = qint64(rect.width()) * rect.height() * 4;
        trimLayers(layerBudget() - need);
        if (layerBytes_ + need > layerBudget()) {
            drawDirect();
            return;
        }
        // The first copy may differ from the direct drawing in the last bit of a colour: the
        // window redraws the whole element next frame, so that no seam stays where it was
        // drawn directly before.
        if (frame_ == layer.since + kLayerSteadyFrames) settled_ += rect.translated(at);
        // A drawing in one colour is drawn as its coverage alone, a byte a pixel.
        const std::optional<uint32_t> one = oneColour(o);
        if (one) {
            const Color c = ct.apply(Color::rgb(*one));
            layer.colour = qRgb(c.r, c.g, c.b);
        } else {
            layer.colour.reset();
        }
        layer.image = QImage(rect.size(), one ? QImage::Format_Alpha8 : QImage::Format_ARGB32_Premultiplied);
        layer.image.fill(Qt::transparent);
        layer.owner = o.weak_from_this();
        layer.ownerKnown = !layer.owner.expired();  // not for a drawing that no shared pointer holds
        QPainter lp(&layer.image);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setTransform(scale * QTransform::fromTranslate(-rect.x(), -rect.y()));
        drawOwn(lp, o, inLayer, ct);
        lp.end();
        layerBytes_ += layer.image.sizeInBytes();
    }
    p.setOpacity(whole ? alpha : 1);
    drawLayer(p, layer, QTransform::fromTranslate(rect.x() + at.x(), rect.y() + at.y()));
    p.setOpacity(1);
}

void QtRenderer::drawLayer(QPainter& p, const Layer& layer, const QTransform& place) {
    if (layer.colour) {
        drawMask(p, layer.image, *layer.colour, place);
    } else {
        drawPlaced(p, layer.image, place);
    }
}

void QtRenderer::drawMask(QPainter& p, const QImage& mask, QRgb colour, const QTransform& place) {
    p.setTransform(QTransform());
    QRgb shade[256];  // the colour at each coverage, premultiplied as Qt draws it
    for (int a = 0; a < 256; ++a) shade[a] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), a));
    const QRectF target = place.mapRect(QRectF(QPointF(0, 0), QSizeF(mask.size())));
    const QTransform back = place.inverted();
    const bool exact = place.type() <= QTransform::TxTranslate && place.dx() == std::round(place.dx()) && place.dy() == std::round(place.dy());
    auto drawPart = [&](const QRectF& part) {
        // A strip of rows at a time: the colour is made only for the pixels drawn, in a few
        // kilobytes, even when the whole window is redrawn. Drawn scaled, a part is made whole:
        // smoothing stops at the edge of what it is given, and strips would show their seams.
        const double rows = exact ? kMaskStripRows : part.height();
        for (double top = part.top(); top < part.bottom(); top += rows) {
            const QRectF strip(part.left(), top, part.width(), std::min(rows, part.bottom() - top));
            // The mask's pixels under the strip.
            const QRectF from = back.mapRect(strip);
            const QRect src = from.toAlignedRect() & mask.rect();
            if (src.isEmpty()) continue;
            QImage whole;  // a scaled part's, for this part only
            QImage& out = exact ? maskStrip_ : whole;
            if (out.width() < src.width() || out.height() < src.height())
                out = QImage(std::max(out.width(), src.width()), std::max({out.height(), src.height(), exact ? kMaskStripRows : 0}),
                             QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < src.height(); ++y) {
                const uchar* m = mask.constScanLine(src.y() + y) + src.x();
                auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = 0; x < src.width(); ++x) line[x] = shade[m[x]];
            }
            p.drawImage(strip, out, from.translated(-src.topLeft()));
        }
    };
    eachPart(area_, target, drawPart);
}

void QtRenderer::drawPlaced(QPainter& p, const QImage& image, const QTransform& place) {
    p.setTransform(QTransform());
    const QRectF target = place.mapRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
    const QTransform back = place.inverted();
    eachPart(area_, target, [&](const QRectF& part) { p.drawImage(part, image, back.mapRect(part)); });
}

qint64 QtRenderer::layerBudget() const {
    // Room for the layers of a few screens' worth of the window.
    return std::clamp<qint64>(qint64(viewport_.width() * viewport_.height()) * 4 * kLayerScreens, kLayerBudgetFloor, kLayerBudgetCeiling);
}

void QtRenderer::nextFrame() {
    ++frame_;
    // A layer drawn scaled or faded whose size and opacity have held still for a moment is
    // drawn sharp at them: its area is redrawn in this frame.
    for (auto& [serial, layer] : layerCache_) {
        if (layer.near && layer.softSince + kLayerSteadyFrames <= frame_) {
            settled_ += layer.nearArea;
            layer.near = false;
            layer.crisp = true;
        }
    }
    // Layers of drawings that are gone or left the stage go at once (a scene that ended, a
    // loading cover taken away: a screen's worth of them); those not drawn for a while (hidden,
    // or away from the changed areas) after a few seconds. Over the budget, the layers of
    // drawings that changed in the frame they were last drawn go first (they are drawn again
    // anyway), then the least recently used.
    for (auto it = layerCache_.begin(); it != layerCache_.end();) {
        const Layer& layer = it->second;
        bool gone = layer.lastFrame + kLayerStaleFrames < frame_;
        if (!gone && layer.ownerKnown && layer.lastFrame < frame_) {
            auto owner = layer.owner.lock();
            gone = !owner || !owner->stage();
        }
        if (gone) {
            layerBytes_ -= layer.image.sizeInBytes();
            it = layerCache_.erase(it);
        } else {
            ++it;
        }
    }
    trimLayers(layerBudget());
}

void QtRenderer::trimLayers(qint64 keep) {
    if (layerBytes_ <= keep) return;
    std::vector<std::pair<std::pair<int, uint64_t>, Layer*>> order;
    for (auto& [serial, layer] : layerCache_)
        if (!layer.image.isNull() && layer.lastFrame < frame_)  // not those this frame draws
            order.push_back({{layer.since == layer.lastFrame ? 0 : 1, layer.lastFrame}, &layer});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, layer] : order) {
        if (layerBytes_ <= keep) break;
        layerBytes_ -= layer->image.sizeInBytes();
        layer->image = QImage();
    }
}

void QtRenderer::draw(QPainter& p, const DisplayObject& o, const Transform& t, double alpha, const ColorTransform& parentCt) {
    if (!o.visible || o.isMask()) return;
    // The still part of the screen: its elements come first in the drawing order, and an
    // element's descendants follow it.
    bool inStill = false;
    if (layers_ && stillEnd_ > 0) {
        const DrawnRecord& rec = o.drawn();
        inStill = rec.shown && rec.order < stillEnd_;
        if (stillOnly_ ? !inStill : inStill && rec.lastOrder < stillEnd_) return;
    }
    alpha *= o.alpha;
    if (alpha <= 0.001) return;
    if (area_ && !inArea(o.drawn().all)) return;
    ColorTransform ct = parentCt.concat(o.colorTransform());
    bool clipped = false;
    if (o.mask()) {
        QPainterPath clip = maskPath(*o.mask());
        if (clip.isEmpty()) return;
        p.save();
        p.setTransform(base_);
        p.setClipPath(clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        clipped = true;
    }
    QTransform qt = toQt(t) * base_;
    auto leafVisible = [&](const Rect& r) {
        if (r.isNone()) return false;
        if (area_ && !inArea(o.drawn().own)) return false;
        return qt.mapRect(QRectF(r.x, r.y, r.width, r.height)).intersects(viewport_);
    };
    Rect bounds = Rect::none();
    switch (o.kind()) {
        case DisplayObject::Kind::Shape: bounds = static_cast<const Shape&>(o).graphics.bounds(); break;
        case DisplayObject::Kind::Bitmap:
        case DisplayObject::Kind::NineSlice: {
            const Picture& pic = o.kind() == DisplayObject::Kind::Bitmap ? static_cast<const Bitmap&>(o).picture : static_cast<const NineSlice&>(o).picture;
            if (asQt(pic)) bounds = o.contentBounds();
            break;
        }
        case DisplayObject::Kind::Text: bounds = ChangeTracker::ownInk(o); break;  // glyphs stand out of the box
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::Clip:
        case DisplayObject::Kind::Stage: {
            const auto& c = static_cast<const Container&>(o);
            if (!c.graphics.empty()) bounds = c.graphics.bounds();
            break;
        }
    }
    if ((stillOnly_ || !inStill) && leafVisible(bounds)) {
        drawLeaf(p, o, qt, bounds, alpha, ct);
        ++drawn_;
    }
    if (o.isContainer())
        for (const auto& ch : static_cast<const Container&>(o).children()) draw(p, *ch, t * ch->localTransform(), alpha, ct);
    if (clipped) p.restore();
}

}  // namespace plat
