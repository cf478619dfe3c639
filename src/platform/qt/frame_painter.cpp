#include "platform/qt/frame_painter.h"

#include <QPainter>
#include <cmath>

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
    QRegion settled = renderer_.takeSettled() & surface_;
    Changes c = tracker_.collect(stage_);
    if (c.everything) return QRegion(surface_);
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

void FramePainter::paintOn(QPainter& p, const QRegion& area) {
    p.save();
    p.setClipRegion(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    paintBackdrop(p, area);
    renderer_.renderFrame(p, stage_, stageToDevice_, &area);
    p.restore();
}

void FramePainter::paintWhole(QPainter& p) {
    onPainterThread([&] {
        p.save();
        paintBackdrop(p, QRegion(surface_));
        renderer_.renderFrame(p, stage_, stageToDevice_, nullptr);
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
