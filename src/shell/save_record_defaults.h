#pragma once
// The save record's first-run defaults: every key the game starts with, written in a fixed order.
#include "platform/value.h"

class MyFileObject;

namespace save_record {

// The heroine's names until the player enters her own (plain hiragana of the name keyboard).
inline constexpr const char* DEFAULT_FAMILY_NAME = "ほしの";
inline constexpr const char* DEFAULT_GIVEN_NAME = "ひなた";

// Writes every default into `record` in the record's key order, beginning with `ini` = 1. Keys
// already present are overwritten; keys the defaults do not name are left alone. Per-character
// arrays get entries 1..charactorMax and no entry 0.
void writeFirstRunDefaults(plat::Value& record, int charactorMax = 6);

// Start-up's rule: when the record's `ini` reads 0, writes the defaults and flushes once.
// Answers whether it did.
bool applyFirstRunDefaults(MyFileObject& so, int charactorMax = 6);

}  // namespace save_record
