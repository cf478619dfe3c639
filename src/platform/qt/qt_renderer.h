#pragma once
// Draws the display tree with QPainter: shapes with gradients, pictures, 9-slice pictures and
// text, with opacity, brightness and masks.
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <list>
#include <unordered_map>

#include "platform/color.h"
#include "platform/geometry.h"

class QPainter;

namespace plat {

class DisplayObject;
class Stage;
class Graphics;
class QtTextEngine;

class QtRenderer {
public:
    explicit QtRenderer(QtTextEngine& text) : text_(text) {}

    // Paints the stage through `stageToDevice` (scale and centring of the window).
    void render(QPainter& painter, const Stage& stage, const QTransform& stageToDevice);
    // Paints one element and its children as they sit on the stage.
    void renderSubtree(QPainter& painter, const DisplayObject& root, const QTransform& stageToDevice);
    // Paints the stage inside `area` (device pixels) only, on a surface that keeps the previous
    // frame elsewhere: elements whose drawing, as the change tracker has just recorded it, lies
    // outside the area are skipped. The painter must already be clipped to the area.
    void renderArea(QPainter& painter, const Stage& stage, const QTransform& stageToDevice, const QRegion& area);

    // Elements drawn in the last pass (for measurements).
    int drawnLastPass() const { return drawn_; }

private:
    void draw(QPainter& p, const DisplayObject& o, const Transform& t, double alpha, const ColorTransform& ct);
    void drawGraphics(QPainter& p, const Graphics& g, double alpha, const ColorTransform& ct);
    const QImage& tinted(const QImage& src, const ColorTransform& ct);
    QPainterPath maskPath(const DisplayObject& mask) const;
    bool inArea(const Rect& stageRect) const;

    QtTextEngine& text_;
    QTransform base_;
    QRectF viewport_;
    const QRegion* area_ = nullptr;  // set while painting an area
    int drawn_ = 0;
    struct TintKey {
        qint64 image;
        int r, g, b, ro, go, bo;
        bool operator==(const TintKey&) const = default;
    };
    struct TintHash {
        size_t operator()(const TintKey& k) const {
            return std::hash<qint64>()(k.image) ^ size_t(k.r * 131 + k.g * 137 + k.b * 139 + k.ro * 149 + k.go * 151 + k.bo * 157);
        }
    };
    std::unordered_map<TintKey, std::pair<QImage, std::list<TintKey>::iterator>, TintHash> tints_;
    std::list<TintKey> tintOrder_;
};

}  // namespace plat
