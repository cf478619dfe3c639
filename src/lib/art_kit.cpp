#include "lib/art_kit.h"

#include <cmath>
#include <algorithm>
#include <numbers>

#include "lib/theme.h"

namespace artkit {

void heartPath(plat::Graphics& g, double cx, double cy, double scale, int steps) {
    for (int i = 0; i <= steps; ++i) {
        double t = 2 * std::numbers::pi * i / steps;
        double s = std::sin(t);
        double hx = 16 * s * s * s;
        double hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        double px = cx + hx * scale, py = cy - (hy + 2.5) * scale;
        if (i == 0) g.moveTo(px, py);
        else g.lineTo(px, py);
    }
    g.closePath();
}

std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold, double boxW,
                                       plat::TextAlign align, bool wrap, double letterSpacing) {
    auto t = plat::make<plat::TextField>();
    plat::TextFormat f;
    f.size = std::max(size, theme::TEXT_MIN);
    f.color = color;
    f.bold = bold;
    f.align = align;
    f.letterSpacing = letterSpacing;
    t->setFormat(f);
    if (wrap) {
        t->setMultiline(true);
        t->setWordWrap(true);
    }
    t->setBoxWidth(boxW);
    t->setText(text);
    t->setBox(boxW, t->textHeight() + 4);
    t->mouseEnabled = false;
    return t;
}

}  // namespace artkit
