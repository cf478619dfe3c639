#pragma once
// Small drawing helpers shared by the designs of scenes and popups.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/display.h"

namespace artkit {

inline constexpr double PI = 3.14159265358979323846;

// ---- timing of designed animations (frame numbers in, 0..1 out) ----
// 0 before frame a, 1 after frame b, linear in between.
double span(double f, double a, double b);
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);
// Overshoots a little before settling (a pop).
double easeBack(double t);
double mix(double a, double b, double t);
double frac(double v);

// A colour mixed toward white (t = 1: white), or toward black (shade).
uint32_t tint(uint32_t c, double t);
uint32_t shade(uint32_t c, double t);

// A four-pointed sparkle around (0, 0), `r` units to each point.
void sparklePath(plat::Graphics& g, double r);
// A soft round glow of `color` around (cx, cy), fading out to nothing at radius r.
void glow(plat::Graphics& g, double cx, double cy, double r, uint32_t color, double alpha);

// Finds a part a design is known to have: a part renamed or dropped in the design stops the
// scene's construction with its name (a test catches it) instead of leaving a dead button.
template <class T = plat::DisplayObject>
T& requirePart(const plat::Container& root, const std::string& name) {
    if (T* part = root.findAs<T>(name)) return *part;
    throw std::logic_error("the design has no part \"" + name + "\"");
}

// The game's heart: a closed path centred on (cx, cy), about 34 x 31 units times `scale`, point
// down. Fill it with the Graphics' current fill.
void heartPath(plat::Graphics& g, double cx, double cy, double scale, int steps = 64);

// A text of a design: never below the smallest text size, in a box of width boxW (wrapped there
// when `wrap`), its height fitted to the text; it takes no touches.
std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold, double boxW,
                                       plat::TextAlign align = plat::TextAlign::Center, bool wrap = true,
                                       double letterSpacing = 0);

// A named text part of a design: sized to its text from the left (multiline when asked), never
// below the smallest text size, taking no touches.
std::shared_ptr<plat::TextField> textPart(const std::string& name, double size, uint32_t color, bool bold,
                                          bool multiline = true);

// Adds `child` to `parent` under a name, answering the child.
template <class T>
T* named(plat::Sprite& parent, std::shared_ptr<T> child, const std::string& name) {
    child->name = name;
    return parent.add(std::move(child));
}

// Puts a text field's box centred on (cx, cy).
inline void centre(plat::TextField& t, double cx, double cy) {
    t.x = cx - t.boxWidth() / 2;
    t.y = cy - t.textHeight() / 2;
}

}  // namespace artkit
