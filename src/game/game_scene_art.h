#pragma once
// The look of the game scene's own parts: the header (title, the video button with its ticket
// count, the settings button) and the footer of four tab buttons with their badges. Both reach
// over the whole display's width; the scene moves them out by the display margin.
#include <array>

#include "platform/display.h"

struct GameSceneBars {
    plat::Sprite* header = nullptr;
    plat::TextField* midasi = nullptr;
    plat::Sprite* settingsBtn = nullptr;
    plat::Sprite* dogaBtn = nullptr;
    plat::TextField* kazu = nullptr;
    plat::Sprite* footer = nullptr;
    std::array<plat::Clip*, 5> tab{};       // [1..4]: frame 1 resting, frame 2 selected
    std::array<plat::Sprite*, 5> badge{};   // [1..4]
    std::array<plat::TextField*, 5> cnt{};  // [1..4]
};

// The blush page behind every screen, over the whole display.
void buildGameBackground(plat::Sprite& scene, const plat::Rect& display);
GameSceneBars buildGameSceneBars(plat::Sprite& scene, const plat::Rect& display);
// Shows n on a badge (hidden at 0).
void showBadge(plat::Sprite& badge, plat::TextField& cnt, int n);
