#pragma once
// Paints the display into a window-sized surface that keeps its pixels between frames: the
// change tracker finds the stage areas that changed since the last frame, they are mapped to the
// surface through the display fit, and only they are drawn again. A frame that changed nothing
// draws nothing. The game window paints through it; the benchmarks and tests paint through it
// into an image of the window's size.
#include <QImage>
#include <QRegion>
#include <QTransform>
#include <vector>

#include "platform/change_tracker.h"

class QPainter;

namespace plat {

class Stage;
class QtRenderer;

class FramePainter {
public:
    FramePainter(const Stage& stage, QtRenderer& renderer) : stage_(stage), renderer_(renderer) {}

    // The surface (device-independent pixels), the display area on it and the stage's place.
    // A different view than before makes the next frame a whole one.
    void setView(const QRect& surface, const QRectF& display, const QTransform& stageToDevice);
    // The view of a window of that size: the display fitted uniformly and centred, the stage
    // centred in it (as the game window fits it).
    void fitView(QSize surface);
    // What changed since the last call, as the surface area to draw again (empty: nothing).
    // Records the tree as drawn: paint that area next, before the tree changes again.
    QRegion changes();
    // Draws `area` of the surface; the rest keeps the previous frame.
    void paint(QPainter& painter, const QRegion& area);
    // Draws the whole surface, looking at every element (what a frame without change tracking
    // would show).
    void paintWhole(QPainter& painter);
    // The surface lost its pixels: the next frame draws everything.
    void forget() { tracker_.forget(); }

    // One frame on an image of the surface's size: changes(), then paint(). Answers the area drawn.
    QRegion frame(QImage& surface);

    const QRect& surface() const { return surface_; }
    const QTransform& stageToDevice() const { return stageToDevice_; }

private:
    void paintBackdrop(QPainter& painter, const QRegion& area);
    void paintOn(QPainter& painter, const QRegion& area);
    static void addMerged(std::vector<QRect>& rects, QRect r);
    const Stage& stage_;
    QtRenderer& renderer_;
    ChangeTracker tracker_;
    QRect surface_;
    QRectF display_;
    QTransform stageToDevice_;
};

}  // namespace plat
