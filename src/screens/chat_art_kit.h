#pragma once
// Small drawing helpers the designs of the messaging tabs share: colour mixing, text parts and
// the drop shadow of a card.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace chatart {

// A colour mixed toward white (t = 1: white) or toward black (t = 1: black).
uint32_t tint(uint32_t c, double t);
uint32_t shade(uint32_t c, double t);
// A text part: multi-line, auto-sized from the left, untouchable, never below the smallest size.
std::shared_ptr<plat::TextField> text(const std::string& name, double size, uint32_t color, bool bold = false);
// A soft shadow under a rounded card of w x h at (x, y).
void cardShadow(plat::Graphics& g, double x, double y, double w, double h, double radius);

}  // namespace chatart
