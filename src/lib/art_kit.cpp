/*
 * Gathers stateless helpers for drawing and animation: paths and glows that write into a given
 * Graphics, factories for text fields, easing curves and colour arithmetic. The path helpers only
 * add outlines, so the caller sets the fill around them, while glow() begins and ends its own. The
 * easing functions expect a progress of 0 to 1, which span() supplies from frame numbers.
 */
#include "lib/art_kit.h"

#include <cmath>
#include <algorithm>
#include <numbers>

#include "lib/theme.h"

namespace artkit {

// Samples a parametric curve at steps + 1 points, the last falling on the first; steps must be
// above 0. The 2.5 shift centres it vertically: at scale 1 the notch lies 7.5 above cy and the
// point 14.5 below.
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
    // The width has to be set before the text is measured, because wrapping decides the height
    // used for the final box.
    t->setBoxWidth(boxW);
    t->setText(text);
    t->setBox(boxW, t->textHeight() + 4);
    t->mouseEnabled = false;
    return t;
}

std::shared_ptr<plat::TextField> textPart(const std::string& name, double size, uint32_t color, bool bold,
                                          bool multiline) {
    auto t = plat::make<plat::TextField>();
    t->name = name;
    plat::TextFormat f;
    f.size = std::max(size, theme::TEXT_MIN);
    f.color = color;
    f.bold = bold;
    t->setFormat(f);
    if (multiline) t->setMultiline(true);
    t->setAutoSize(plat::AutoSize::Left);
    t->mouseEnabled = false;
    return t;
}

// Needs a and b to differ, since their difference is the divisor. span(15, 10, 20) gives 0.5 and
// span(25, 10, 20) is clamped to 1.
double span(double f, double a, double b) { return std::clamp((f - a) / (b - a), 0.0, 1.0); }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) { return 1 - std::pow(1 - t, 3); }
double easeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }
// Starts at 0 and ends at 1 but passes above 1 between them: t = 0.5 already gives about 1.09.
double easeBack(double t) {
    const double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
double mix(double a, double b, double t) { return a + (b - a) * t; }
// Takes the floor, so negative values wrap upwards: -0.25 gives 0.75.
double frac(double v) { return v - std::floor(v); }

void sparklePath(plat::Graphics& g, double r) {
    // Control points this close to the centre pull the sides inwards; a larger factor makes the
    // star fatter.
    const double k = r * 0.22;
    g.moveTo(0, -r);
    g.curveTo(k, -k, r, 0);
    g.curveTo(k, k, 0, r);
    g.curveTo(-k, k, -r, 0);
    g.curveTo(-k, -k, 0, -r);
    g.closePath();
}

void glow(plat::Graphics& g, double cx, double cy, double r, uint32_t color, double alpha) {
    g.beginRadialGradient({cx, cy}, r, {{0, color, alpha}, {0.45, color, alpha * 0.45}, {1, color, 0}});
    g.drawCircle(cx, cy, r);
    g.endFill();
}

// Works on each 8-bit channel alone and drops bits above the lower 24. Keep t within 0..1, or a
// channel can spill into its neighbour. With t = 0.5, 0x80 becomes 191.5, rounded to 0xC0.
uint32_t tint(uint32_t c, double t) {
    auto mix = [&](int s) {
        const double ch = double((c >> s) & 0xFF);
        return uint32_t(std::lround(ch + (255.0 - ch) * t)) << s;
    };
    return mix(16) | mix(8) | mix(0);
}

uint32_t shade(uint32_t c, double t) {
    auto mix = [&](int s) { return uint32_t(std::lround(double((c >> s) & 0xFF) * (1 - t))) << s; };
    return mix(16) | mix(8) | mix(0);
}

}  // namespace artkit

