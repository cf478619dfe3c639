#pragma once
// The colours of the endings, shared by the effects, the ending movie, the result popup and the
// game scene's own cover: each kind of ending has one cover colour, so that an effect ends on
// exactly the colour the movie's cover starts from and the movie ends on the colour the result
// popup lifts off. Derived from the theme's bad and happy tones.
#include <cstdint>

#include "lib/theme.h"

namespace endingpal {

// Ending numbers: 1-3 bad, 4 normal, 5 happy, 6 the after-story.
inline int kindOf(int ending) { return ending <= 3 ? 1 : ending == 4 ? 2 : 3; }  // result picture kind

// The full-screen cover of an ending (the effect's last frame, the movie's fades).
inline uint32_t cover(int ending) {
    switch (ending) {
        case 4: return 0xFFF3E0;  // warm ivory: the glow of the normal ending
        case 5: return 0xFFEFF4;  // blush white: the bloom of the happy ending
        case 6: return 0xF6EDF6;  // pale lilac: the dusk of the after-story
        default: return 0x161C2B; // the night of a bad ending
    }
}

// The movie's background, top to bottom.
struct Sky {
    uint32_t top, middle, bottom;
};
inline Sky sky(int ending) {
    switch (ending) {
        case 4: return {0xFFF6E6, 0xFDE8CE, 0xF6D3B0};
        case 5: return {0xC93F66, 0xE0607F, 0xF08DAE};
        case 6: return {0x3D3264, 0x7D5288, 0xD98A94};
        default: return {0x161C2B, 0x26304A, theme::BAD_TONE};
    }
}

// Text of the movie: dark brown on the warm normal ending, white on all the others.
inline constexpr uint32_t NORMAL_TEXT = 0x5A3A26;
inline uint32_t movieText(int ending) { return ending == 4 ? NORMAL_TEXT : 0xFFFFFF; }

// The accent of the kind: cold blue, amber, rose, and the after-story's gold.
inline uint32_t accent(int ending) {
    switch (ending) {
        case 4: return 0xF2A65A;
        case 5: return theme::HAPPY_TONE;
        case 6: return 0xF6C978;
        default: return 0x8FA6D6;
    }
}

inline constexpr uint32_t COLD_HEART = 0x9DB0D4;  // the bad ending's heart once it has gone cold
inline constexpr uint32_t WARM_GOLD = 0xFFD9A0;   // the normal ending's glow

}  // namespace endingpal
