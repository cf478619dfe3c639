#pragma once
// Pictures from assets/pictures: PNG as is, SVG rendered once at twice its own size so that it
// stays crisp when the window scales the stage up.
#include <QImage>

#include "platform/picture.h"

namespace plat {

class AppData;
class QtRenderer;

class QtPicture final : public PictureData {
public:
    QtPicture(QImage image, double scale) : image_(std::move(image)), scale_(scale) {}
    int width() const override { return int(std::lround(image_.width() / scale_)); }
    int height() const override { return int(std::lround(image_.height() / scale_)); }
    const QImage& image() const { return image_; }
    double scale() const { return scale_; }  // image pixels per stage unit

private:
    QImage image_;
    double scale_;
};

const QtPicture* asQt(const Picture& p);

class QtPictureStore final : public PictureStore {
public:
    QtPictureStore(const AppData& data, QtRenderer& renderer) : data_(data), renderer_(renderer) {}
    Picture load(const std::string& name) override;
    std::optional<std::string> encodePng(const Picture& picture) override;
    Picture snapshot(const DisplayObject& root, int width, int height) override;

    static Picture fromImage(QImage image, double scale = 1);

private:
    const AppData& data_;
    QtRenderer& renderer_;
};

}  // namespace plat
