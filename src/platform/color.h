#pragma once
// Colours and the colour transform (multiply, then offset) used for press brightness.
#include <algorithm>
#include <cstdint>

namespace plat {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color rgb(uint32_t hex, double alpha = 1.0) {
        return {uint8_t((hex >> 16) & 0xFF), uint8_t((hex >> 8) & 0xFF), uint8_t(hex & 0xFF),
                uint8_t(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

struct ColorTransform {
    double rm = 1, gm = 1, bm = 1;  // multipliers
    double ro = 0, go = 0, bo = 0;  // offsets, 0..255

    bool isIdentity() const { return rm == 1 && gm == 1 && bm == 1 && ro == 0 && go == 0 && bo == 0; }

    // Brightness l in [-1, 1]: below 0 darkens towards black, above 0 lightens towards white.
    static ColorTransform brightness(double l) {
        l = std::clamp(l, -1.0, 1.0);
        ColorTransform t;
        if (l < 0) {
            t.rm = t.gm = t.bm = 1 + l;
        } else {
            t.rm = t.gm = t.bm = 1 - l;
            t.ro = t.go = t.bo = 255 * l;
        }
        return t;
    }

    Color apply(Color c) const {
        auto ch = [](uint8_t v, double m, double o) {
            return uint8_t(std::clamp(v * m + o, 0.0, 255.0) + 0.5);
        };
        return {ch(c.r, rm, ro), ch(c.g, gm, go), ch(c.b, bm, bo), c.a};
    }

    // outer.concat(inner): the transform seen by a child (inner applied first).
    ColorTransform concat(const ColorTransform& inner) const {
        ColorTransform t;
        t.rm = rm * inner.rm;
        t.gm = gm * inner.gm;
        t.bm = bm * inner.bm;
        t.ro = inner.ro * rm + ro;
        t.go = inner.go * gm + go;
        t.bo = inner.bo * bm + bo;
        return t;
    }
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace plat
