#include "lib/art_kit.h"

#include <cmath>
#include <numbers>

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

}  // namespace artkit
