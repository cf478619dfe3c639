/*
 * Turns a text field into positioned lines, and reports their size or paints them. Measuring and
 * drawing both go through layoutFor, which reuses the layout stored on the field while its version
 * matches and otherwise has layOut build a new one through onPainterThread. The field owns the
 * result, so a returned reference holds only until that field is laid out again. Wrapped lines are
 * first filled by Qt and then shortened to a phrase boundary.
 */
#include "platform/qt/qt_text_engine.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/phrase_breaks.h"
#include "platform/qt/painter_thread.h"

namespace plat {

struct QtTextEngine::Layout : TextLayoutCache {
    uint64_t version = 0;
    QTextLayout layout;
    TextMetrics metrics;
    // One natural width per line, in line order: draw aligns with these and indexes them by line
    // number.
    std::vector<double> lineWidths;
};

QtTextEngine::QtTextEngine() {
    family_ = "Noto Sans CJK JP";
    if (!QFontDatabase::families().contains(family_)) {
        // Fall back to whatever the system offers for Japanese.
        const auto fams = QFontDatabase::families(QFontDatabase::Japanese);
        family_ = fams.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : fams.first();
    }
}

QFont QtTextEngine::fontFor(const TextFormat& format) const {
    QFont f(family_);
    // Qt rejects pixel sizes of zero or less, so 0.3, which rounds to 0, becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(format.size))));
    f.setWeight(format.bold ? QFont::Bold : QFont::Normal);
    // Unhinted outlines: sizes measured at stage scale stay true at any window scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (format.letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    return f;
}

QtTextEngine::Layout& QtTextEngine::layoutFor(const TextField& field) {
    auto* cached = dynamic_cast<Layout*>(field.layoutCache.get());
    if (cached && cached->version == field.version()) return *cached;
    // Laid out where it is drawn: one set of fonts for the game.
    Layout* made = nullptr;
    // The lambda must have finished when this call returns, because `made` is dereferenced right
    // after.
    onPainterThread([&] { made = &layOut(field); });
    return *made;
}

QtTextEngine::Layout& QtTextEngine::layOut(const TextField& field) {
    auto fresh = std::make_shared<Layout>();
    fresh->version = field.version();
    QString text = QString::fromUtf8(field.text().data(), qsizetype(field.text().size()));
    // The pair goes first; otherwise "\r\n" would turn into two separators and show an extra blank
    // line.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout& layout = fresh->layout;
    layout.setText(text);
    layout.setFont(fontFor(field.format()));
    QTextOption option;
    bool wrap = field.wordWrap() && field.boxWidth() > 0;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    // Wrapped text ends its lines between phrases: Qt finds how much fits, the phrase rules
    // choose where in that the line ends.
    std::u32string points;
    std::vector<phrase::Break> kinds;
    std::vector<int> offset;  // UTF-16 offset of each code point, and of the end
    if (wrap) {
        points = text.toStdU32String();
        kinds = phrase::breaks(points);
        offset.reserve(points.size() + 1);
        int o = 0;
        for (char32_t c : points) {
            offset.push_back(o);
            // Code points above 0xFFFF take two UTF-16 units: "a", an emoji and "b" give offsets
            // 0, 1, 3 and the end, 4.
            o += c > 0xFFFF ? 2 : 1;
        }
        offset.push_back(o);
    }
    auto pointAt = [&](int utf16) {
        return size_t(std::lower_bound(offset.begin(), offset.end(), utf16) - offset.begin());
    };
    double y = 0, widest = 0;
    int lines = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(wrap ? field.boxWidth() : 1e6);
        if (wrap && !points.empty()) {
            const size_t start = pointAt(line.textStart());
            const size_t fit = pointAt(line.textStart() + line.textLength());
            size_t para = start;
            while (para < points.size() && points[para] != QChar::LineSeparator) ++para;
            // A line that reaches the separator or the end of the text needs no other break.
            if (fit < para) {
                const size_t end = phrase::lineEnd(kinds, start, fit, para);
                // Shortening comes before the height and width are read below, and the next
                // createLine continues from the new end.
                if (end < fit) line.setNumColumns(offset[end] - line.textStart(), field.boxWidth());
            }
        }
        if (lines > 0) y += field.format().leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
        double w = line.naturalTextWidth();
        fresh->lineWidths.push_back(w);
        widest = std::max(widest, w);
        ++lines;
    }
    layout.endLayout();
    // Qt makes one line even for empty text; zero lines lets draw return early.
    if (text.isEmpty()) {
        y = 0;
        lines = 0;
    }
    fresh->metrics = {std::ceil(widest), std::ceil(y), lines};
    field.layoutCache = fresh;
    return *fresh;
}

TextMetrics QtTextEngine::measure(const TextField& field) { return layoutFor(field).metrics; }

void QtTextEngine::draw(QPainter& painter, const TextField& field, uint32_t rgb, double opacity) {
    Layout& l = layoutFor(field);
    if (l.metrics.lines == 0) return;
    Rect box = field.contentBounds();
    painter.save();
    // Multiplied with the painter's own opacity, so 0.5 inside 0.5 paints at 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setPen(QColor::fromRgb(rgb));
    for (int i = 0; i < l.layout.lineCount(); ++i) {
        QTextLine line = l.layout.lineAt(i);
        // In a box 200 wide, a line of 150 shifts by 25 when centered and by 50 when
        // right-aligned; a line wider than the box gets a negative shift.
        double w = l.lineWidths[size_t(i)];
        double dx = 0;
        switch (field.format().align) {
            case TextAlign::Center: dx = (box.width - w) / 2; break;
            case TextAlign::Right: dx = box.width - w; break;
            case TextAlign::Left: break;
        }
        // The line already carries its own y from layOut, so only the box origin and the shift are
        // added.
        line.draw(&painter, QPointF(box.x + dx, box.y));
    }
    painter.restore();
}

}  // namespace plat
