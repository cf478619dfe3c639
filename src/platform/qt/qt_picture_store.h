#pragma once
// Pictures from assets/pictures: PNG as is; SVG drawn into pixels at the window's pixel scale
// (stage units to device pixels), so that a picture shown at its own size on the stage is
// crisp and costs the window no more memory than the pixels it covers. The drawing is prepared
// again when the window's scale changes (a resize), the next time it is drawn.
#include <QByteArray>
#include <QImage>
#include <cmath>

class QSvgRenderer;

#include "platform/picture.h"

namespace plat {

class AppData;
class QtRenderer;

class QtPicture final : public PictureData {
public:
    QtPicture(QImage image, double scale)
        : image_(std::move(image)), scale_(scale), width_(int(std::lround(image_.width() / scale))),
          height_(int(std::lround(image_.height() / scale))) {}
    // An SVG drawing of `size` stage units, prepared when first drawn.
    QtPicture(QByteArray svg, QSize size) : svg_(std::move(svg)), width_(size.width()), height_(size.height()) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    // The pixels, at the current preparation scale.
    const QImage& image() const;
    double scale() const {  // image pixels per stage unit
        image();
        return scale_;
    }

    // Draws the SVG into pixels at the wanted scale.
    void prepare(QSvgRenderer& renderer) const;

private:
    double wantedScale() const;
    QByteArray svg_;  // empty for a picture that is its pixels
    mutable QImage image_;
    mutable double scale_ = 0;
    int width_ = 0, height_ = 0;
};

const QtPicture* asQt(const Picture& p);

class QtPictureStore final : public PictureStore {
public:
    QtPictureStore(const AppData& data, QtRenderer& renderer) : data_(data), renderer_(renderer) {}
    Picture load(const std::string& name) override;
    std::optional<std::string> encodePng(const Picture& picture) override;
    Picture snapshot(const DisplayObject& root, int width, int height) override;

    static Picture fromImage(QImage image, double scale = 1);
    // Device pixels per stage unit the drawings are prepared at. Twice the stage by default
    // (pictures rendered for tools and tests at phone sizes); the window sets its own.
    static void prepareAt(double pixelsPerUnit);
    static double preparedScale();

private:
    const AppData& data_;
    QtRenderer& renderer_;
};

}  // namespace plat
