// tovelia-contact-sheet: draws every picture of the game (assets/pictures/*.svg and *.png, a PNG
// replacing the SVG of the same name, as in the game) into one labelled PNG, grouped by kind.
//
//   tovelia-contact-sheet [--dir DIR] [--out FILE] [--only REGEX] [--cell PX] [--scale S]
//                         [--width PX] [--no-slices]
//
//   --dir    picture folder (default: the game's assets/pictures)
//   --out    PNG to write (default: contact-sheet.png in the current folder)
//   --only   draw only the pictures whose name matches REGEX (e.g. "^ED1_|^face_")
//   --cell   largest side of a picture on the sheet in pixels (default 200)
//   --scale  draw every picture at S times its own size instead of fitting it into a cell
//   --width  sheet width in pixels (default 2200)
//   --no-slices  leave out the stretched samples of the 9-slice pictures
//
// Pictures whose SVG root carries data-slice="x y w h" (the balloons and the timeline card) are also
// drawn stretched to a few sizes with their corners kept, the way the game stretches them (the sizes
// given by data-samples="w h w h ..." when the picture has it). Where a box is smaller than the corners,
// the corners shrink to fit.
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Picture {
    QString name;
    QImage image;       // rendered at twice its size (as the game does for SVG)
    QSizeF size;        // its own size in units
    std::optional<QRectF> slice;
    std::vector<QSizeF> samples;   // sizes to show the 9-slice stretched to (data-samples="w h w h ...")
    bool fromPng = false;
};

struct Group {
    QString title;
    QRegularExpression pattern;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"Faces", QRegularExpression("^face_")},
        {"Profile portraits", QRegularExpression("^prof\\d")},
        {"Selection cards", QRegularExpression("^selectChar")},
        {"Result popup", QRegularExpression("^result_")},
        {"Endings", QRegularExpression("^ED\\d")},
        {"Ending thumbnails", QRegularExpression("^freEnd_")},
        {"Heart fragments", QRegularExpression("^kakera_")},
        {"Stamps", QRegularExpression("^ST\\d")},
        {"Photos", QRegularExpression("^TK\\d")},
        {"Timeline pictures", QRegularExpression("^TL\\d")},
        {"Interface and ads", QRegularExpression(".")},
    };
    return g;
}

int groupOf(const QString& name) {
    const auto& g = groups();
    for (size_t i = 0; i < g.size(); ++i)
        if (g[i].pattern.match(name).hasMatch()) return int(i);
    return int(g.size()) - 1;
}

std::optional<Picture> loadPicture(const QFileInfo& file) {
    Picture pic;
    pic.name = file.completeBaseName();
    if (file.suffix().compare("png", Qt::CaseInsensitive) == 0) {
        QImage img(file.filePath());
        if (img.isNull()) return std::nullopt;
        pic.size = img.size();
        pic.image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(img.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pic.fromPng = true;
        return pic;
    }
    QFile f(file.filePath());
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    QSvgRenderer r(bytes);
    const QSize size = r.defaultSize();
    if (!r.isValid() || size.isEmpty() || size.width() > 4096 || size.height() > 4096) return std::nullopt;
    pic.size = size;
    pic.image = QImage(size * 2, QImage::Format_ARGB32_Premultiplied);
    pic.image.fill(Qt::transparent);
    QPainter p(&pic.image);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p);
    p.end();
    static const QRegularExpression sliceRe(
        "data-slice=\"\\s*([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s*\"");
    const auto m = sliceRe.match(QString::fromUtf8(bytes.left(600)));
    if (m.hasMatch())
        pic.slice = QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble());
    static const QRegularExpression samplesRe("data-samples=\"([0-9. ]+)\"");
    const auto sm = samplesRe.match(QString::fromUtf8(bytes.left(600)));
    if (sm.hasMatch()) {
        const QStringList v = sm.captured(1).split(' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < v.size() && pic.samples.size() < 8; i += 2) {
            const QSizeF sz(v[i].toDouble(), v[i + 1].toDouble());
            if (sz.width() >= 1 && sz.height() >= 1 && sz.width() <= 4096 && sz.height() <= 4096)
                pic.samples.push_back(sz);
        }
    }
    return pic;
}

// Draws the picture stretched to box (units * k pixels) with its corners kept.
void drawNineSlice(QPainter& p, const Picture& pic, const QRectF& box, double k) {
    const QRectF s = *pic.slice;
    const double W = pic.size.width(), H = pic.size.height();
    const double srcX[4] = {0, s.left(), s.right(), W};
    const double srcY[4] = {0, s.top(), s.bottom(), H};
    double left = s.left(), right = W - s.right(), top = s.top(), bottom = H - s.bottom();
    const double bw = box.width() / k, bh = box.height() / k;
    const double fx = std::min(1.0, bw / (left + right)), fy = std::min(1.0, bh / (top + bottom));
    left *= fx, right *= fx, top *= fy, bottom *= fy;
    const double dstX[4] = {0, left, bw - right, bw};
    const double dstY[4] = {0, top, bh - bottom, bh};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const QRectF src(srcX[i] * 2, srcY[j] * 2, (srcX[i + 1] - srcX[i]) * 2, (srcY[j + 1] - srcY[j]) * 2);
            const QRectF dst(box.left() + dstX[i] * k, box.top() + dstY[j] * k, (dstX[i + 1] - dstX[i]) * k,
                             (dstY[j + 1] - dstY[j]) * k);
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
                p.drawImage(dst, pic.image, src);
        }
}

void checker(QPainter& p, const QRectF& r) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor(0xF4, 0xF1, 0xF2));
    const int c = 10;
    for (int y = int(r.top()); y < r.bottom(); y += c)
        for (int x = int(r.left()) + ((((y - int(r.top())) / c) % 2) ? c : 0); x < r.right(); x += 2 * c)
            p.fillRect(QRectF(x, y, c, c), QColor(0xE9, 0xE4, 0xE6));
    p.restore();
}

struct Item {
    const Picture* pic;
    QSizeF draw;        // drawn size in pixels
    QString label;
    std::optional<QSizeF> stretched;  // for 9-slice samples: the box in units
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString dir = TOVELIA_CONTACT_PICTURES, out = "contact-sheet.png", only;
    double cell = 200, scale = 0;
    int width = 2200;
    bool slices = true;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--dir") dir = next();
        else if (a == "--out") out = next();
        else if (a == "--only") only = next();
        else if (a == "--cell") cell = std::clamp(next().toDouble(), 16.0, 2000.0);
        else if (a == "--scale") scale = std::clamp(next().toDouble(), 0.0, 4.0);
        else if (a == "--width") width = std::clamp(next().toInt(), 200, 16000);
        else if (a == "--no-slices") slices = false;
        else {
            std::fprintf(stderr,
                         "usage: tovelia-contact-sheet [--dir DIR] [--out FILE] [--only REGEX] [--cell PX] "
                         "[--scale S] [--width PX] [--no-slices]\n");
            return 2;
        }
    }
    const QRegularExpression filter(only);
    if (!filter.isValid()) {
        std::fprintf(stderr, "bad --only pattern\n");
        return 2;
    }

    // One picture per name; a PNG replaces the SVG of the same name.
    std::map<QString, Picture> byName;
    const QFileInfoList files = QDir(dir).entryInfoList({"*.svg", "*.png"}, QDir::Files);
    for (const QFileInfo& f : files) {
        if (!only.isEmpty() && !filter.match(f.completeBaseName()).hasMatch()) continue;
        auto pic = loadPicture(f);
        if (!pic) {
            std::fprintf(stderr, "skipped (unreadable): %s\n", qPrintable(f.fileName()));
            continue;
        }
        auto it = byName.find(pic->name);
        if (it == byName.end() || pic->fromPng) byName[pic->name] = std::move(*pic);
    }
    if (byName.empty()) {
        std::fprintf(stderr, "no pictures in %s\n", qPrintable(dir));
        return 1;
    }

    QCollator natural;
    natural.setNumericMode(true);
    std::vector<std::vector<const Picture*>> grouped(groups().size());
    for (const auto& [name, pic] : byName) grouped[size_t(groupOf(name))].push_back(&pic);
    for (auto& g : grouped)
        std::sort(g.begin(), g.end(), [&](const Picture* a, const Picture* b) { return natural.compare(a->name, b->name) < 0; });

    QFont labelFont("Noto Sans CJK JP");
    labelFont.setPixelSize(13);
    QFont titleFont("Noto Sans CJK JP");
    titleFont.setPixelSize(26);
    titleFont.setBold(true);
    const QFontMetrics lm(labelFont), tm(titleFont);
    const int margin = 24, gap = 16, labelH = lm.height() * 2 + 4;

    // Lay out: per group a title, then rows of items that wrap at the sheet width.
    struct Placed { Item item; QPointF at; };
    struct Title { QString text; double y; };
    std::vector<Placed> placed;
    std::vector<Title> titles;
    double y = margin;
    for (size_t gi = 0; gi < grouped.size(); ++gi) {
        if (grouped[gi].empty()) continue;
        std::vector<Item> items;
        for (const Picture* pic : grouped[gi]) {
            const double k = scale > 0 ? scale : std::min(2.0, cell / std::max(pic->size.width(), pic->size.height()));
            items.push_back({pic, pic->size * k,
                             QString("%1  %2×%3%4").arg(pic->name).arg(pic->size.width()).arg(pic->size.height())
                                 .arg(pic->fromPng ? " png" : ""), std::nullopt});
            if (slices && pic->slice) {
                const QSizeF s = pic->size;
                std::vector<QSizeF> boxes = pic->samples;
                if (boxes.empty())
                    boxes = {{s.width() * 0.45, s.height() * 0.5}, {s.width() * 0.8, s.height() * 0.62},
                             {s.width() * 1.7, s.height() * 1.0}, {s.width() * 1.2, s.height() * 2.2}};
                for (const QSizeF& b : boxes) {
                    const double kb = scale > 0 ? scale : std::min(2.0, cell * 1.4 / std::max(b.width(), b.height()));
                    items.push_back({pic, b * kb, QString("stretched %1×%2").arg(int(b.width())).arg(int(b.height())), b});
                }
            }
        }
        titles.push_back({QString("%1 (%2)").arg(groups()[gi].title).arg(grouped[gi].size()), y});
        y += tm.height() + 8;
        double x = margin, rowH = 0;
        for (const Item& it : items) {
            const double w = std::max(it.draw.width(), double(lm.horizontalAdvance(it.label)));
            if (x > margin && x + w > width - margin) {
                x = margin;
                y += rowH + labelH + gap;
                rowH = 0;
            }
            placed.push_back({it, QPointF(x, y)});
            x += w + gap;
            rowH = std::max(rowH, it.draw.height());
        }
        y += rowH + labelH + gap * 2;
    }
    const int height = int(std::ceil(y + margin));
    if (double(width) * height > 400e6) {
        std::fprintf(stderr, "sheet too large (%dx%d); use --only, --cell or --scale\n", width, height);
        return 1;
    }

    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Title& t : titles) {
        p.setFont(titleFont);
        p.setPen(QColor(0xC2, 0x41, 0x5C));
        p.drawText(QPointF(margin, t.y + tm.ascent()), t.text);
        p.setPen(QColor(0xE6, 0xD7, 0xDC));
        p.drawLine(QPointF(margin, t.y + tm.height() + 2), QPointF(width - margin, t.y + tm.height() + 2));
    }
    for (const Placed& pl : placed) {
        const QRectF box(pl.at, pl.item.draw);
        checker(p, box);
        if (pl.item.stretched) drawNineSlice(p, *pl.item.pic, box, pl.item.draw.width() / pl.item.stretched->width());
        else p.drawImage(box, pl.item.pic->image);
        p.setFont(labelFont);
        p.setPen(QColor(0x3A, 0x2E, 0x33));
        p.drawText(QPointF(pl.at.x(), box.bottom() + lm.ascent() + 3), pl.item.label);
    }
    p.end();
    if (!sheet.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %zu pictures, %dx%d\n", qPrintable(out), byName.size(), width, height);
    return 0;
}
