// The names, start offsets and levels of the game's sounds.
#include "sounds.h"

namespace sg {

// Builds the table once, on the first call, and hands out a reference that stays valid until the
// program ends, so the sound-making threads can hold on to single entries.
const std::vector<SoundEntry>& catalogue() {
    // A row holds the file name, the music flag, the leading silence in milliseconds and the peak
    // level.
    static const std::vector<SoundEntry> table = {
        {"SE_CLICK", false, 0, 0.40},      {"SE_CANCEL", false, 0, 0.42},    {"SE_TUTI", false, 0, 0.50},
        {"SE_RES", false, 0, 0.45},        {"SE_BADHAIRU", false, 0, 0.60},  {"SE_NORMALHAIRU", false, 0, 0.50},
        {"SE_KARENISURU", false, 0, 0.50}, {"SE_TITLE", false, 0, 0.60},     {"SE_HEART_GEN", false, 0, 0.50},
        {"SE_HEART_DAI", false, 0, 0.50},  {"SE_HEART_TYU", false, 0, 0.50}, {"SE_TICKET", false, 0, 0.42},
        {"SE_ZITAN", false, 0, 0.40},      {"SE_KAKERA", false, 0, 0.45},    {"SE_BUNKI", false, 0, 0.55},
        {"BGM_BAD", true, 15, 0.85},       {"BGM_HAPPY", true, 20, 0.85},    {"BGM_NORMAL", true, 32, 0.85},
        {"BGM_OP", true, 24, 0.8},
    };
    return table;
}

}  // namespace sg
