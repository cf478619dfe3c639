#pragma once
// Paints the display into a window-sized surface that keeps its pixels between frames: the
// change tracker finds the stage areas that changed since the last frame, they are mapped to the
// surface through the display fit, and only they are drawn again. A frame that changed nothing
// draws nothing. The game window paints through it; the benchmarks and tests paint through it
// into an image of the window's size.
//
// What comes first in the drawing order and has held still for two seconds (the sky, the room,
// the glows behind a moving button) is drawn once into a picture of the surface's size; each
// frame then copies that picture where it redraws, instead of blending each of those drawings
// again. A change among them drops the picture. It takes a surface of memory, so it is made only
// where those drawings are more than plain fills under the area the screen keeps redrawing.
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
    // Elements (by drawing order) that the still picture holds; 0 when there is none.
    uint64_t stillEnd() const { return still_.isNull() ? 0 : stillEnd_; }
    const QTransform& stageToDevice() const { return stageToDevice_; }

private:
    void paintBackdrop(QPainter& painter, const QRegion& area);
    void paintOn(QPainter& painter, const QRegion& area);
    // The place in the drawing order before which everything has held still for kStillFrames.
    uint64_t stillCandidate() const;
    void makeStill(QPainter& target, uint64_t end);
    // Whether a still picture of the elements before `end` would spare more than copying it
    // costs and the memory it takes: over the area the last two seconds redrew, they draw more than
    // plain fills.
    bool stillPays(uint64_t end) const;
    // Copies the still picture and leaves the painter ready for the elements after it.
    void drawStill(QPainter& painter, const QRegion& area);
    void dropStill();
    static void addMerged(std::vector<QRect>& rects, QRect r);
    const Stage& stage_;
    QtRenderer& renderer_;
    ChangeTracker tracker_;
    QRect surface_;
    QRectF display_;
    QTransform stageToDevice_;
    // Two seconds: a screen's opening moves for about one, and a picture made while it ends
    // would hold a surface of memory for a screen at rest.
    static constexpr int kStillFrames = 48;
    // Below this, a still picture would hold too little to be worth a surface of memory.
    static constexpr uint64_t kStillLeast = 3;
    std::vector<uint64_t> firstChanges_;     // of the last kStillFrames frames, oldest first
    std::vector<QRegion> recentAreas_;       // the areas drawn by them
    uint64_t frameNo_ = 0;
    uint64_t refusedEnd_ = 0;                // a still picture found not worth it, and when
    uint64_t refusedAt_ = 0;
    bool wholeFrame_ = false;                // the frame being drawn is a whole one
    QImage still_;
    uint64_t stillEnd_ = 0;
    bool redrawAll_ = false;
};

}  // namespace plat
