#pragma once
// Small shared helpers of the game's logic.
#include <cstdint>

class Utility {
public:
    // |val1 - val2| of two whole numbers (the talk's current row from the two progress counters).
    static int64_t _abs2pt(int64_t val1, int64_t val2) { return val1 > val2 ? val1 - val2 : val2 - val1; }
};
