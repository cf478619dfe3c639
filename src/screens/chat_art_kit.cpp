/*
 * Forwards colour mixing and text parts to artkit, and draws the card shadow itself from two
 * translucent layers.
 */
#include "screens/chat_art_kit.h"

#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"

using namespace plat;

namespace chatart {

namespace {
}  // namespace

uint32_t tint(uint32_t c, double t) { return artkit::tint(c, t); }

uint32_t shade(uint32_t c, double t) { return artkit::shade(c, t); }

std::shared_ptr<TextField> text(const std::string& name, double size, uint32_t color, bool bold) { return artkit::textPart(name, size, color, bold); }

// Call it before drawing the card, which then covers all but the rims: the wide layer ends 7 below
// the card, the narrow one 3.
void cardShadow(Graphics& g, double x, double y, double w, double h, double radius) {
    g.beginFill(theme::DEEP_ROSE, 0.05);
    g.drawRoundRect(x - 1, y + 2, w + 2, h + 5, radius + 2);
    g.beginFill(theme::INK, 0.06);
    g.drawRoundRect(x, y + 3, w, h, radius);
    g.endFill();
}

}  // namespace chatart
