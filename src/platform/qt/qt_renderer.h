#pragma once
// Draws the display tree with QPainter: shapes with gradients, pictures, 9-slice pictures and
// text, with opacity, brightness and masks. For the window it keeps large drawings as layers of
// window pixels, so that a frame redrawing part of the screen copies them instead of drawing
// their gradients and pictures again.
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>

#include "platform/color.h"
#include "platform/geometry.h"

class QPainter;

namespace plat {

class DisplayObject;
class Stage;
class Graphics;
struct ShapeItem;
class Bitmap;
class QtTextEngine;

class QtRenderer {
public:
    explicit QtRenderer(QtTextEngine& text) : text_(text) {}

    // Paints the stage through `stageToDevice` (scale and centring of the window).
    void render(QPainter& painter, const Stage& stage, const QTransform& stageToDevice);
    // Paints one element and its children as they sit on the stage.
    void renderSubtree(QPainter& painter, const DisplayObject& root, const QTransform& stageToDevice);
    // Paints the stage the way the window does: large drawings come from layers of window pixels
    // kept between frames. With `area` (device pixels), only that area of a surface that keeps
    // the previous frame elsewhere: elements whose drawing, as the change tracker has just
    // recorded it, lies outside it are skipped. The painter must already be clipped to the area.
    void renderFrame(QPainter& painter, const Stage& stage, const QTransform& stageToDevice, const QRegion* area);
    // The still part of the screen drawn once into a picture of its own: in the drawing order
    // the change tracker last recorded, elements before `order` are left out of renderFrame
    // (the picture holds them), or with `only`, only they are drawn (to make the picture).
    void setStillEnd(uint64_t order, bool only) { stillEnd_ = order; stillOnly_ = only; }
    void clearStillEnd() { stillEnd_ = 0; stillOnly_ = false; }
    // A new frame of the window begins: layers that were not used for a while give their room back.
    void nextFrame();
    // The areas (device pixels) of drawings that moved into a layer since the last call.
    QRegion takeSettled() { return std::exchange(settled_, QRegion()); }

    // Whether an element draws mostly rectangles and glows (see fillsByParts), its other items
    // (a few hearts, bubbles or cards on a backdrop) covering less than a quarter of it: filled only
    // where a frame redraws, it costs about what a copy of its pixels from a layer would, and
    // needs no memory.
    static bool mostlyFills(const DisplayObject& o);
    // Whether it draws only unstroked rectangles of one colour or a linear gradient, which fill
    // in about twice the time a copy of the still picture takes (a radial gradient, five times).
    static bool fillsOnly(const DisplayObject& o);
    // An unstroked rectangle or rounded rectangle of any fill, or a glow (an unstroked circle
    // whose radial gradient fades out to nothing inside it): filled only where a frame redraws,
    // part by part, each part as a rectangle (a rounded rectangle's corners by its outline).
    static bool fillsByParts(const ShapeItem& it);
    // Elements drawn in the last pass (for measurements).
    int drawnLastPass() const { return drawn_; }
    // Of those, the ones drawn from a layer made at another size or opacity.
    int scaledLastPass() const { return scaled_; }
    // Bytes the layer pictures hold now.
    qint64 layerBytes() const { return layerBytes_; }

private:
    void draw(QPainter& p, const DisplayObject& o, const Transform& t, double alpha, const ColorTransform& ct);
    // An element's own drawing (children not included) through the painter's transform.
    void drawOwn(QPainter& p, const DisplayObject& o, double alpha, const ColorTransform& ct, const QRegion* area = nullptr);
    void drawLeaf(QPainter& p, const DisplayObject& o, const QTransform& device, const Rect& bounds, double alpha,
                  const ColorTransform& ct);
    // A picture shown at about the size it was prepared at, copied at a whole-pixel place; false
    // (nothing drawn) for any other.
    bool blitBitmap(QPainter& p, const Bitmap& b, const QTransform& device, double alpha, const ColorTransform& ct);
    // Draws a layer's picture placed by `place` (its pixels to the painter's, scaled and moved),
    // with the painter's opacity.
    void drawPlaced(QPainter& p, const QImage& image, const QTransform& place);
    // The same for a layer held as the coverage of one colour, expanded to that colour a strip of
    // rows at a time where the frame draws it.
    void drawMask(QPainter& p, const QImage& mask, QRgb colour, const QTransform& place);
    struct Layer;
    // A layer's picture or coverage, by the one of those two it holds.
    void drawLayer(QPainter& p, const Layer& layer, const QTransform& place);
    qint64 layerBudget() const;
    // Drops layer pictures (the least useful first) until they take at most `keep` bytes.
    void trimLayers(qint64 keep);
    // With `area` (the frame's, on its painter), what fills by parts is filled only where it
    // meets the area, and any other item is drawn only when it meets it.
    void drawGraphics(QPainter& p, const Graphics& g, double alpha, const ColorTransform& ct, const QRegion* area);
    const QImage& tinted(const QImage& src, const ColorTransform& ct);
    // A copy of `src` at w x h device pixels, made once and kept, so that a stretched picture is
    // not scaled down from its full size again in every frame.
    const QImage& atSize(const QImage& src, int w, int h);
    QPainterPath maskPath(const DisplayObject& mask) const;
    bool inArea(const Rect& stageRect) const;

    QtTextEngine& text_;
    QTransform base_;
    QRectF viewport_;
    const QRegion* area_ = nullptr;  // set while painting an area
    bool layers_ = false;            // set while painting the window's frames
    uint64_t stillEnd_ = 0;          // see setStillEnd (0: everything is drawn)
    bool stillOnly_ = false;
    // A drawing of at least this many window pixels gets a layer.
    static constexpr qint64 kLayerPixels = 40 * 40;
    static constexpr double kMostlyFills = 4;  // see mostlyFills
    // Letters at least this many window pixels tall are filled as outlines (Qt caches smaller
    // ones as glyph images), and may have a layer.
    static constexpr double kLayerTextPixels = 64;
    static constexpr qint64 kLayerScreens = 6;                   // the layers' budget, in windows
    static constexpr qint64 kLayerBudgetFloor = 8 << 20;
    static constexpr qint64 kLayerBudgetCeiling = 48 << 20;
    static constexpr uint64_t kLayerStaleFrames = 48;            // two seconds of frames
    static constexpr uint64_t kLayerSteadyFrames = 2;            // held still this long, it gets a layer
    // A layer drawn at one size and opacity stands in for the drawing while it is this much
    // smaller or larger, or this much fainter.
    static constexpr double kNearScale = 0.8;
    // Drawn smaller than its layer, a drawing loses nothing a moment's glance would see (a petal
    // turning edge-on, a glow shrinking): the layer stands in down to a quarter of its size.
    static constexpr double kNearShrink = 0.25;
    static constexpr double kNearFade = 0.5;
    struct Soft {
        double sx = 0, sy = 0, alpha = -1;
        bool operator==(const Soft&) const = default;
    };
    struct Layer {
        bool known = false;
        uint64_t content = 0;
        QTransform device;
        ColorTransform color;
        double alpha = 1;
        QRect rect;  // window pixels
        uint64_t since = 0;      // the frame from which the drawing has been the same
        uint64_t lastFrame = 0;  // the last frame that drew it
        QImage image;            // null after the budget ran out
        // Set: `image` is the coverage (8 bits) of this one colour, a quarter of the memory of a
        // picture of it (a word, a wire of lights, a cloud).
        std::optional<QRgb> colour;
        bool cut = false;        // only the part inside the window
        Soft soft;               // the size and opacity it was last asked for,
        uint64_t softSince = 0;  // since this frame
        bool near = false;       // last drawn scaled or faded from the layer,
        QRect nearArea;          // over these window pixels
        bool crisp = false;      // to be drawn sharp at its size and opacity when next drawn
        std::weak_ptr<const DisplayObject> owner;  // the drawing, while its picture is kept
        bool ownerKnown = false;
    };
    std::unordered_map<uint64_t, Layer> layerCache_;  // by element serial
    qint64 layerBytes_ = 0;
    uint64_t frame_ = 0;
    QRegion settled_;
    int drawn_ = 0;
    int scaled_ = 0;
    QImage maskStrip_;  // a few rows of a coverage layer in its colour, reused
    static constexpr int kMaskStripRows = 32;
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
    qint64 tintBytes_ = 0;
    static constexpr qint64 kTintBudget = 16 << 20;  // recoloured pictures (pressed buttons), least recent first out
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
