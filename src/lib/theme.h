#pragma once
// The look of the game in one place: the palette, bar heights, corner radius, text sizes and the
// six men's signature colours. Screens take their colours from here, never their own.
#include <cstdint>

namespace theme {

inline constexpr uint32_t ROSE = 0xE8607A;        // header, her balloon
inline constexpr uint32_t DEEP_ROSE = 0xC2415C;   // pressed, accents
inline constexpr uint32_t BLUSH = 0xFBEFF1;       // talk log background
inline constexpr uint32_t PAPER = 0xFFFFFF;       // lists, cards
inline constexpr uint32_t INK = 0x3A2E33;         // body text
inline constexpr uint32_t MUTED = 0x9A8C92;       // times, hints
inline constexpr uint32_t LINE = 0xE6D7DC;        // outlines, separators
inline constexpr uint32_t BADGE = 0xF04A4A;       // unread badge
inline constexpr uint32_t BAD_TONE = 0x3B4A6B;    // bad endings
inline constexpr uint32_t HAPPY_TONE = 0xF7A1C4;  // happy endings
inline constexpr uint32_t MARGIN = 0x2B2226;      // the strip around the stage

inline constexpr double HEADER_HEIGHT = 96;
inline constexpr double FOOTER_HEIGHT = 104;
// The footer banner's strip at the display's foot while ads are live: the bars stand on it.
inline constexpr double AD_STRIP_HEIGHT = 100;
inline constexpr double RADIUS = 24;

inline constexpr double TEXT_BODY = 26;
inline constexpr double TEXT_LARGE = 28;
inline constexpr double TEXT_TITLE = 32;
inline constexpr double TEXT_SMALL = 22;
inline constexpr double TEXT_MIN = 20;

// Signature colours of the six men (index = character number; 0 unused).
inline constexpr uint32_t CHARACTER[7] = {ROSE, 0x4FA3E0, 0x4B5BA6, 0xF29A38, 0x6FAF84, 0x9B4A6E, 0x8A63C9};
inline uint32_t characterColor(int c) { return c >= 1 && c <= 6 ? CHARACTER[c] : ROSE; }

}  // namespace theme
