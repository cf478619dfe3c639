#include "platform/qt/frame_painter.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/display.h"
#include "platform/qt/painter_thread.h"
#include "platform/qt/qt_renderer.h"

namespace plat {

namespace {
constexpr QRgb kMargin = 0x2B2226;  // the strip around the display: a deep plum that frames the phone
// Past this many rectangles a region costs the painter more than the extra pixels of its outline.
constexpr int kMostRects = 48;
constexpr int kNear = 8;         // pixels between rectangles that still count as touching
constexpr qint64 kSpare = 4096;  // pixels a merge may add beyond the two rectangles
}

void FramePainter::setView(const QRect& surface, const QRectF& display, const QTransform& stageToDevice) {
    if (surface == surface_ && display == display_ && stageToDevice == stageToDevice_) return;
    surface_ = surface;
    display_ = display;
    stageToDevice_ = stageToDevice;
    tracker_.forget();
    dropStill();
}

void FramePainter::fitView(QSize surface) {
    double dw = std::max(stage_.stageWidth, stage_.displayWidth), dh = std::max(stage_.stageHeight, stage_.displayHeight);
    double s = std::min(surface.width() / dw, surface.height() / dh);
    QRectF display((surface.width() - dw * s) / 2, (surface.height() - dh * s) / 2, dw * s, dh * s);
    double w = stage_.stageWidth * s, h = stage_.stageHeight * s;
    QPointF origin(display.center().x() - w / 2, display.center().y() - h / 2);
    setView(QRect(QPoint(0, 0), surface), display, QTransform(s, 0, 0, s, origin.x(), origin.y()));
}

QRegion FramePainter::changes() {
    renderer_.nextFrame();
    ++frameNo_;
    QRegion settled = renderer_.takeSettled() & surface_;
    Changes c = tracker_.collect(stage_);
    if (c.firstChanged < stillEnd_) dropStill();
    firstChanges_.push_back(c.firstChanged);
    if (firstChanges_.size() > size_t(kStillFrames)) firstChanges_.erase(firstChanges_.begin());
    if (c.everything) {
        // A whole frame (the first, a new view) is not a place the screen keeps redrawing.
        recentAreas_.clear();
        wholeFrame_ = true;
        return QRegion(surface_);
    }
    if (std::exchange(redrawAll_, false)) {
        wholeFrame_ = true;
        return QRegion(surface_);
    }
    if (c.areas.empty()) return settled;
    // Stage areas to whole surface pixels, with a pixel more on each side for anti-aliased edges;
    // nothing is drawn outside the display.
    QRect display = display_.toAlignedRect() & surface_;
    std::vector<QRect> rects;
    for (const Rect& a : c.areas) {
        QRect r = stageToDevice_.mapRect(QRectF(a.x, a.y, a.width, a.height)).toAlignedRect().adjusted(-2, -2, 2, 2) & display;
        if (!r.isEmpty()) addMerged(rects, r);
    }
    for (const QRect& r : settled)
        if (QRect in = r & display; !in.isEmpty()) addMerged(rects, in);
    if (rects.empty()) return {};
    if (int(rects.size()) > kMostRects) {
        QRect all;
        for (const QRect& r : rects) all |= r;
        return QRegion(all);
    }
    QRegion region;
    for (const QRect& r : rects) region += r;  // they may overlap: a union, not setRects()
    return region;
}

void FramePainter::addMerged(std::vector<QRect>& rects, QRect r) {
    // An element's old and new place, or neighbours that touch, become one rectangle when that
    // adds little area: fewer, larger rectangles draw faster than many slivers.
    auto area = [](const QRect& q) { return qint64(q.width()) * q.height(); };
    for (size_t i = 0; i < rects.size();) {
        QRect u = rects[i] | r;
        if (rects[i].intersects(r.adjusted(-kNear, -kNear, kNear, kNear)) && area(u) <= area(rects[i]) + area(r) + kSpare) {
            r = u;
            rects.erase(rects.begin() + std::ptrdiff_t(i));
            i = 0;  // the larger rectangle may now meet others
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

void FramePainter::paintBackdrop(QPainter& p, const QRegion& area) {
    // The margin only where the area reaches past the pixels the display fully covers.
    QRect inside(QPoint(int(std::ceil(display_.left())), int(std::ceil(display_.top()))),
                 QPoint(int(std::floor(display_.right())) - 1, int(std::floor(display_.bottom())) - 1));
    if (!inside.contains(area.boundingRect())) p.fillRect(area.boundingRect(), QColor(kMargin));
    p.fillRect(display_, QColor::fromRgb(stage_.background));
    p.setClipRect(display_, Qt::IntersectClip);
}


void FramePainter::paint(QPainter& p, const QRegion& area) {
    if (area.isEmpty()) return;
    onPainterThread([&] { paintOn(p, area); });
}

uint64_t FramePainter::stillCandidate() const {
    if (firstChanges_.size() < size_t(kStillFrames)) return 0;
    uint64_t end = Changes::kNone;
    for (uint64_t f : firstChanges_) end = std::min(end, f);
    return end;
}

bool FramePainter::stillPays(uint64_t end) const {
    // Plain fills draw about as fast as the picture would be copied (and the stage's colour
    // under them must be filled either way); anything else (a glow, a layer, a picture, a curve,
    // text) costs several times a copy. Worth a surface of memory only where such drawings lie under
    // at least half of the area the screen keeps redrawing: under the title's floating hearts,
    // nine tenths; under the opening's button and garland, a fourteenth (what comes before its
    // first twinkle is mostly plain gradients).
    QRegion hot;
    for (const QRegion& r : recentAreas_) hot += r;
    qint64 hotPixels = 0;
    for (const QRect& r : hot) hotPixels += qint64(r.width()) * r.height();
    qint64 costly = 0;
    std::vector<const DisplayObject*> todo{&stage_};
    while (!todo.empty() && costly * 2 < hotPixels) {
        const DisplayObject* o = todo.back();
        todo.pop_back();
        const DrawnRecord& rec = o->drawn();
        if (!rec.shown || rec.order >= end) continue;  // its children come after it
        if (!rec.own.isNone() && !QtRenderer::fillsOnly(*o)) {
            const QRect own = stageToDevice_.mapRect(QRectF(rec.own.x, rec.own.y, rec.own.width, rec.own.height)).toAlignedRect();
            for (const QRect& r : hot & own) costly += qint64(r.width()) * r.height();
        }
        if (o->isContainer())
            for (const auto& c : static_cast<const Container&>(*o).children()) todo.push_back(c.get());
    }
    return costly * 2 >= hotPixels;
}

void FramePainter::dropStill() {
    still_ = QImage();
    stillEnd_ = 0;
    firstChanges_.clear();  // two seconds of calm again before the next picture
}

void FramePainter::makeStill(QPainter& target, uint64_t end) {
    // At the target's pixels, copied onto it line by line. It is opaque (the stage's colour and
    // the margin lie under everything), so three bytes a pixel hold it whole.
    const double dpr = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    still_ = QImage();  // drawn afresh from the stage: the old picture goes before the new is made
    QImage img(surface_.size() * dpr, QImage::Format_RGB888);
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    paintBackdrop(p, QRegion(surface_));
    renderer_.setStillEnd(end, true);
    renderer_.renderFrame(p, stage_, stageToDevice_, nullptr);
    renderer_.clearStillEnd();
    p.end();
    still_ = std::move(img);
    stillEnd_ = end;
    // Its drawings were drawn directly, not copied from their layers: the next frame redraws
    // the whole surface from it, so that no seam of a colour's last bit stays between the two.
    redrawAll_ = true;
}

void FramePainter::drawStill(QPainter& p, const QRegion& area) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Rectangle by rectangle: the whole picture under a clip of many rectangles would cost as
    // much as copying all of it.
    const double dpr = still_.devicePixelRatio();
    for (const QRect& r : area) {
        const QRect part = r & surface_;
        if (!part.isEmpty())
            p.drawImage(QRectF(part), still_, QRectF(part.x() * dpr, part.y() * dpr, part.width() * dpr, part.height() * dpr));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRect(display_, Qt::IntersectClip);  // as over the backdrop: nothing spills into the margin
    renderer_.setStillEnd(stillEnd_, false);
}

void FramePainter::paintOn(QPainter& p, const QRegion& area) {
    // A picture of what has held still, once a frame redraws something after it (two seconds
    // without any change at all sets nothing apart).
    if (!std::exchange(wholeFrame_, false)) recentAreas_.push_back(area);
    if (recentAreas_.size() > size_t(kStillFrames)) recentAreas_.erase(recentAreas_.begin());
    uint64_t candidate = stillCandidate();
    if (candidate != Changes::kNone && candidate >= kStillLeast && candidate > stillEnd() &&
        !(candidate == refusedEnd_ && frameNo_ < refusedAt_ + kStillFrames)) {
        if (stillPays(candidate)) {
            makeStill(p, candidate);
        } else {
            refusedEnd_ = candidate;
            refusedAt_ = frameNo_;
        }
    }
    p.save();
    p.setClipRegion(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (!still_.isNull()) {
        drawStill(p, area);
    } else {
        paintBackdrop(p, area);
    }
    renderer_.renderFrame(p, stage_, stageToDevice_, &area);
    renderer_.clearStillEnd();
    p.restore();
}

void FramePainter::paintWhole(QPainter& p) {
    onPainterThread([&] {
        p.save();
        if (!still_.isNull()) {
            drawStill(p, QRegion(surface_));
        } else {
            paintBackdrop(p, QRegion(surface_));
        }
        renderer_.renderFrame(p, stage_, stageToDevice_, nullptr);
        renderer_.clearStillEnd();
        p.restore();
    });
}

QRegion FramePainter::frame(QImage& surface) {
    QRegion area = changes();
    if (area.isEmpty()) return area;
    QPainter p(&surface);
    paint(p, area);
    p.end();
    return area;
}

}  // namespace plat
