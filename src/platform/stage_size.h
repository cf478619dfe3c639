#pragma once
// The game's logical stage: every design is laid out on 640 x 960 units, and the display around
// it is fitted to the screen (a taller or wider screen adds a strip, never a different stage).
namespace plat {
inline constexpr double STAGE_WIDTH = 640;
inline constexpr double STAGE_HEIGHT = 960;
}  // namespace plat
