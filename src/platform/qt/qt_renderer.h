#pragma once
// Draws the display tree with QPainter: shapes with gradients, pictures, 9-slice pictures and
// text, with opacity, brightness and masks.
#include <QImage>
#include <QPainterPath>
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

    // Elements drawn in the last pass (for measurements).
    int drawnLastPass() const { return drawn_; }

private:
    void draw(QPainter& p, const DisplayObject& o, const Transform& t, double alpha, const ColorTransform& ct);
    void drawGraphics(QPainter& p, const Graphics& g, double alpha, const ColorTransform& ct);
    const QImage& tinted(const QImage& src, const ColorTransform& ct);
    // A copy of `src` at w x h device pixels, made once and kept, so that a stretched picture is
    // not scaled down from its full size again in every frame.
    const QImage& atSize(const QImage& src, int w, int h);
    QPainterPath maskPath(const DisplayObject& mask) const;

    QtTextEngine& text_;
    QTransform base_;
    QRectF viewport_;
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
    struct SizeKey {
        qint64 image;
        int w, h;
        bool operator==(const SizeKey&) const = default;
    };
    struct SizeHash {
        size_t operator()(const SizeKey& k) const { return std::hash<qint64>()(k.image) ^ size_t(k.w * 7919 + k.h * 104729); }
    };
    std::unordered_map<SizeKey, std::pair<QImage, std::list<SizeKey>::iterator>, SizeHash> sized_;
    std::list<SizeKey> sizedOrder_;  // most recently used first
    qint64 sizedBytes_ = 0;
};

}  // namespace plat
