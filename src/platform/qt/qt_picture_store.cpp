#include "platform/qt/qt_picture_store.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "platform/display.h"
#include "platform/qt/qt_renderer.h"
#include "platform/storage.h"

namespace plat {

const QtPicture* asQt(const Picture& p) { return dynamic_cast<const QtPicture*>(p.get()); }

Picture QtPictureStore::fromImage(QImage image, double scale) {
    if (image.isNull()) return nullptr;
    return std::make_shared<QtPicture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), scale);
}

Picture QtPictureStore::load(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return nullptr;
    if (auto png = data_.read("assets/pictures/" + name + ".png")) {
        QImage img;
        if (img.loadFromData(reinterpret_cast<const uchar*>(png->data()), int(png->size()), "PNG")) return fromImage(img);
    }
    if (auto svg = data_.read("assets/pictures/" + name + ".svg")) {
        QSvgRenderer r(QByteArray(svg->data(), qsizetype(svg->size())));
        QSize size = r.defaultSize();
        if (!r.isValid() || size.isEmpty() || size.width() > 4096 || size.height() > 4096) return nullptr;
        double scale = std::min(2.0, 2048.0 / std::max(size.width(), size.height()));
        QImage img(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        r.render(&p);
        p.end();
        return fromImage(img, scale);
    }
    return nullptr;
}

std::optional<std::string> QtPictureStore::encodePng(const Picture& picture) {
    const QtPicture* q = asQt(picture);
    if (!q) return std::nullopt;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!q->image().save(&buf, "PNG")) return std::nullopt;
    return std::string(bytes.constData(), size_t(bytes.size()));
}

Picture QtPictureStore::snapshot(const DisplayObject& root, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer_.renderSubtree(p, root, QTransform());
    p.end();
    return fromImage(img);
}

}  // namespace plat
