#pragma once
// The popups' fades: opacity moves by a fixed step each frame (0.1, 0.05 or 0.04).
#include <algorithm>

#include "platform/display.h"

namespace fade {

// One step towards fully shown; true once it is.
inline bool in(plat::DisplayObject& o, double step) {
    o.alpha = std::min(1.0, o.alpha + step);
    if (o.alpha < 1 - 1e-9) return false;
    o.alpha = 1;
    return true;
}

// One step towards gone; true once it is (the element is then hidden, its opacity reset).
inline bool out(plat::DisplayObject& o, double step) {
    o.alpha -= step;
    if (o.alpha > 1e-9) return false;
    o.visible = false;
    o.alpha = 1;
    return true;
}

}  // namespace fade
