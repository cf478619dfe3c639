#pragma once
// Small shared helpers of the game's logic.
#include <cstdint>

#include "platform/value.h"

class Utility {
public:
    // |val1 - val2| of two whole numbers (the talk's current row from the two progress counters).
    static int64_t _abs2pt(int64_t val1, int64_t val2) { return val1 > val2 ? val1 - val2 : val2 - val1; }
    // A deep copy made the way the save file stores values (written and read back), so the copy
    // holds exactly what a save and a reload would give.
    static plat::Value clone(const plat::Value& source);
};
