#pragma once
// Small drawing helpers shared by the designs of scenes and popups.
#include <memory>
#include <string>

#include "platform/display.h"

namespace artkit {

// The game's heart: a closed path centred on (cx, cy), about 34 x 31 units times `scale`, point
// down. Fill it with the Graphics' current fill.
void heartPath(plat::Graphics& g, double cx, double cy, double scale, int steps = 64);

// A text of a design: never below the smallest text size, in a box of width boxW (wrapped there
// when `wrap`), its height fitted to the text; it takes no touches.
std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold, double boxW,
                                       plat::TextAlign align = plat::TextAlign::Center, bool wrap = true,
                                       double letterSpacing = 0);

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
