#pragma once
// The look of the affection gauge: a large heart outline that fills from its point upwards, the
// percentage under it, and the three heart effects played after a choice (each a clip of 80
// frames with an inner clip "_heart"). Positions are in the gauge's own units, its origin on the
// stage's centre line.
#include <memory>

#include "platform/display.h"

namespace gaugeart {

// The heart's centre and the height of its fill, in the gauge.
inline constexpr double HEART_CY = -175;
inline constexpr double HEART_SCALE = 10.5;  // about 360 x 330 units
inline constexpr double FILL_HEIGHT = 336;   // from the heart's point to the top of its lobes

struct GaugeParts {
    plat::Shape* mask = nullptr;       // "_mask": the fill's mask, drawn by drawMask
    plat::Sprite* textMc = nullptr;    // "text_mc"
    plat::TextField* perText = nullptr;  // "per_text" inside text_mc
};
GaugeParts buildGauge(plat::Sprite& gauge);
// Colours the fill in the man's signature colour blended with rose.
void dressGauge(plat::Sprite& gauge, int chara);
// The fill shows `height` units of the heart, from its point up.
void drawMask(plat::Shape& mask, double height);
// Lays the percentage out after its text changed.
void layoutText(plat::Sprite& textMc);

// The effects: class -1 (a poor reply: a heart that cracks), 1 (good: a warm pulse) and 2 (best:
// a bloom of hearts). Frame 1 is empty, frame 2 the still start, the sound belongs to frame 16.
std::shared_ptr<plat::Clip> buildEffect(int kind);

}  // namespace gaugeart
