/*
 * Loads pictures by name, keeps SVG drawings as source bytes plus a pixel cache, and turns
 * pictures or display subtrees into PNG data or new pictures. The scale is shared by all drawings:
 * prepareAt() only stores it, and image() redraws a drawing whose pixels were made at another one.
 * Pictures without SVG bytes keep the pixels they were given.
 */
#include "platform/qt/qt_picture_store.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/display.h"
#include "platform/qt/qt_renderer.h"
#include "platform/storage.h"

namespace plat {

// Null for an empty Picture or another kind of PictureData, so callers must check.
const QtPicture* asQt(const Picture& p) { return dynamic_cast<const QtPicture*>(p.get()); }

namespace {
std::atomic<double> gPreparedScale{2.0};
}

void QtPictureStore::prepareAt(double pixelsPerUnit) {
    // Zero, negative and NaN values leave the old scale; 6 becomes 4.
    if (pixelsPerUnit > 0) gPreparedScale = std::clamp(pixelsPerUnit, 0.25, 4.0);
}

double QtPictureStore::preparedScale() { return gPreparedScale; }

// At a shared scale of 4, a 1024 by 300 drawing gets min(4, 2048 / 1024) = 2, so 2048 by 600
// pixels.
double QtPicture::wantedScale() const {
    // Very large drawings stop at 2048 pixels a side.
    return std::min(gPreparedScale.load(), 2048.0 / std::max(width_, height_));
}

void QtPicture::prepare(QSvgRenderer& r) const {
    double scale = wantedScale();
    image_ = QImage();  // the old pixels go before the new ones are drawn
    // At least one pixel a side: 1 unit at scale 0.25 would round to 0 and give a null image.
    QImage img(std::max(1, int(std::lround(width_ * scale))), std::max(1, int(std::lround(height_ * scale))),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p);
    p.end();
    image_ = std::move(img);
    scale_ = scale;
}

const QImage& QtPicture::image() const {
    // Comparing doubles exactly works because the same inputs give the same scale. A redraw
    // replaces the image behind references returned earlier.
    if (svg_.isEmpty() || (scale_ == wantedScale() && !image_.isNull())) return image_;
    QSvgRenderer r(svg_);
    prepare(r);
    return image_;
}

Picture QtPictureStore::fromImage(QImage image, double scale) {
    if (image.isNull()) return nullptr;
    // With scale 2, an image 200 pixels wide becomes a picture 100 units wide.
    return std::make_shared<QtPicture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), scale);
}

Picture QtPictureStore::load(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return nullptr;
    if (auto png = data_.read("assets/pictures/" + name + ".png")) {
        QImage img;
        // A PNG that can't be decoded falls through to the SVG of the same name.
        if (img.loadFromData(reinterpret_cast<const uchar*>(png->data()), int(png->size()), "PNG")) return fromImage(img);
    }
    if (auto svg = data_.read("assets/pictures/" + name + ".svg")) {
        QByteArray bytes(svg->data(), qsizetype(svg->size()));
        QSvgRenderer r(bytes);
        QSize size = r.defaultSize();
        if (!r.isValid() || size.isEmpty() || size.width() > 4096 || size.height() > 4096) return nullptr;
        auto pic = std::make_shared<QtPicture>(bytes, size);
        pic->prepare(r);  // drawn now, while the drawing is parsed
        return pic;
    }
    return nullptr;
}

std::optional<std::string> QtPictureStore::encodePng(const Picture& picture) {
    const QtPicture* q = asQt(picture);
    if (!q) return std::nullopt;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Saves the prepared pixels, so a 100-unit SVG at scale 2 gives a file 200 pixels wide.
    if (!q->image().save(&buf, "PNG")) return std::nullopt;
    return std::string(bytes.constData(), size_t(bytes.size()));
}

Picture QtPictureStore::snapshot(const DisplayObject& root, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // One pixel per stage unit, with root at its place on the stage; what lies beyond width and
    // height is cut off. This overwrites the renderer's base_ and viewport_, so it must not run in
    // the middle of a frame.
    renderer_.renderSubtree(p, root, QTransform());
    p.end();
    return fromImage(img);
}

}  // namespace plat
