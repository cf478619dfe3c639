/*
 * Resolves pictures through fixed tables of optional slots. Each getter checks its indices, builds
 * the name and passes both to cached(), which calls byName() only while the slot is empty. The
 * store is either given at construction or fetched from the runtime when first needed.
 */
#include "lib/bitmap_data_master.h"

#include "platform/runtime.h"

namespace {
bool in(int v, int n) { return v >= 0 && v < n; }
std::string two(const char* prefix, int a, int b) { return prefix + std::to_string(a) + "_" + std::to_string(b); }
}  // namespace

BitmapDataMaster::BitmapDataMaster(plat::PictureStore* store) : store_(store) {}

plat::PictureStore* BitmapDataMaster::store() {
    if (!store_ && plat::hasRuntime()) store_ = plat::rt().pictures;
    return store_;
}

// The counter goes up for each request that reaches a store, including those that find no picture.
plat::Picture BitmapDataMaster::byName(const std::string& name) {
    plat::PictureStore* s = store();
    if (!s) return nullptr;
    ++loads_;
    return s->load(name);
}

// A null slot pointer means the index was out of range. An empty slot means not yet asked, whereas
// a slot holding null is a remembered miss and isn't tried again. That includes lookups made
// before a store exists, so the store has to be ready before the first one.
plat::Picture BitmapDataMaster::cached(Slot* slot, const std::string& name) {
    if (!slot) return nullptr;
    if (!slot->has_value()) *slot = byName(name);
    return **slot;
}

plat::Picture BitmapDataMaster::getFace(int c) {
    return cached(in(c, CHAR_SLOTS) ? &face_[size_t(c)] : nullptr, "face_" + std::to_string(c));
}
plat::Picture BitmapDataMaster::getProfChar(int c) {
    return cached(in(c, CHAR_SLOTS) ? &prof_[size_t(c)] : nullptr, "prof" + std::to_string(c));
}
plat::Picture BitmapDataMaster::getSelectChar(int c) {
    return cached(in(c, CHAR_SLOTS) ? &select_[size_t(c)] : nullptr, "selectChar" + std::to_string(c));
}

// Both indices are checked before the table is touched. getStamp(3, 7) uses stamp_[3][7] and the
// name "ST3_7"; getStamp(3, 40) yields null.
#define TOVELIA_PAIR_GETTER(fn, table, limit, prefix)                                           \
    plat::Picture BitmapDataMaster::fn(int c, int i) {                                          \
        Slot* s = in(c, CHAR_SLOTS) && in(i, limit) ? &table[size_t(c)][size_t(i)] : nullptr; \
        return cached(s, two(prefix, c, i));                                                    \
    }
TOVELIA_PAIR_GETTER(getTimeLineImg, timeline_, ROW_SLOTS, "TL")
TOVELIA_PAIR_GETTER(getStamp, stamp_, ROW_SLOTS, "ST")
TOVELIA_PAIR_GETTER(getPhoto, photo_, ROW_SLOTS, "TK")
TOVELIA_PAIR_GETTER(getEndImage, ending_, ENDING_SLOTS, "ED")
TOVELIA_PAIR_GETTER(getKakera, kakera_, ENDING_SLOTS, "kakera_")
TOVELIA_PAIR_GETTER(getFreEnd, freEnd_, ENDING_SLOTS, "freEnd_")
TOVELIA_PAIR_GETTER(getResultChar, result_, RESULT_SLOTS, "result_")
#undef TOVELIA_PAIR_GETTER
