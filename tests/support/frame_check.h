#pragma once
// Draws frames the way the game window does (only what changed, on a surface that keeps its
// pixels) and holds each against the same frame drawn whole: the two must match pixel for pixel,
// but for the last bits of a colour where a gradient or a scaled picture is cut by the edge of a
// redrawn area (Qt steps gradients and picture samples along each run of pixels, so a run that
// starts elsewhere rounds a few levels differently).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "platform/qt/frame_painter.h"
#include "support/test_runtime.h"

namespace testing_rt {

class FrameCheck {
public:
    FrameCheck(TestRuntime& rt, int width, int height)
        : renderer_(rt.renderer()), painter_(*rt.stage, rt.renderer()), surface_(width, height, QImage::Format_ARGB32_Premultiplied) {
        rt.checkChanges = false;  // the painter's own tracker follows the tree now
        surface_.fill(Qt::black);
        painter_.fitView(QSize(width, height));
    }

    // Draws the frame's changes; answers the pixels drawn.
    qint64 draw() {
        QRegion area = painter_.frame(surface_);
        qint64 n = 0;
        for (const QRect& r : area) n += qint64(r.width()) * r.height();
        drawn_ += n;
        ++frames_;
        return n;
    }
    // Draws the frame whole on a fresh surface and counts the pixels that differ.
    int mismatches(const std::string& what) { return compareWhole(painter_, what); }
    // Counts the pixels where the surface differs from the frame drawn from scratch by a
    // renderer that has kept nothing (no layers): what the window shows once it holds still.
    int mismatchesWithFresh(testing_rt::TestRuntime& rt, const std::string& what) {
        plat::QtRenderer fresh(rt.textEngine());
        plat::FramePainter painter(*rt.stage, fresh);
        painter.fitView(surface_.size());
        return compareWhole(painter, what);
    }
    const std::string& firstMismatch() const { return firstAt_; }
    plat::QtRenderer& renderer() { return renderer_; }
    uint64_t stillEnd() const { return painter_.stillEnd(); }

private:
    // The frame drawn whole by `painter` on a fresh surface, held against the surface.
    int compareWhole(plat::FramePainter& painter, const std::string& what) {
        QImage whole(surface_.size(), surface_.format());
        whole.fill(Qt::black);
        QPainter p(&whole);
        painter.paintWhole(p);
        p.end();
        return compare(whole, what);
    }
    int compare(const QImage& whole, const std::string& what) {
        int differ = 0;
        for (int y = 0; y < whole.height(); ++y) {
            auto* a = reinterpret_cast<const QRgb*>(surface_.constScanLine(y));
            auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            for (int x = 0; x < whole.width(); ++x) {
                auto off = [](int u, int v) { return std::abs(u - v) > kEdgeLevels; };
                QRgb u = a[x], v = b[x];
                if ((off(qRed(u), qRed(v)) || off(qGreen(u), qGreen(v)) || off(qBlue(u), qBlue(v)) || off(qAlpha(u), qAlpha(v))) &&
                    ++differ == 1)
                    firstAt_ = what + " at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
        if (differ) {
            surface_.save(QString::fromStdString("/tmp/tovelia-frame-drawn.png"));
            whole.save(QString::fromStdString("/tmp/tovelia-frame-whole.png"));
        }
        return differ;
    }

public:
    // The share of the surface drawn per frame, on average.
    double drawnShare() const {
        return frames_ ? double(drawn_) / frames_ / (double(surface_.width()) * surface_.height()) : 0;
    }

private:
    static constexpr int kEdgeLevels = 4;  // of 255
    plat::QtRenderer& renderer_;
    plat::FramePainter painter_;
    QImage surface_;
    qint64 drawn_ = 0;
    int frames_ = 0;
    std::string firstAt_;
};

}  // namespace testing_rt
