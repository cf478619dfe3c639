// libFuzzer target for the AMF3 decoder (the save files' format). Any input must decode or be
// refused without a crash, a hang or unbounded memory; whatever decodes must write back and read
// again to exactly the same bytes. Built by scripts/fuzz; the corpus beside this file is replayed
// by the test suite: corpus/ holds hand-made seeds (records, other writers' shapes, refused types),
// corpus/found/ the inputs fuzzing found (minimised with -merge=1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    plat::amf3::DecodeResult r = plat::amf3::decode(input);
    if (!r.ok()) {
        if (!r.value.isUndefined() || r.offset > size) std::abort();
        return 0;
    }
    if (r.consumed == 0 || r.consumed > size) std::abort();
    std::string written = plat::amf3::encode(r.value);
    // Read back within the budgets the input had (what it wrote may be shorter than the input:
    // bytes after the value, texts written once and referred to).
    plat::amf3::Limits same;
    same.baseTextBytes = same.textFor(size);
    same.textPerByte = 0;
    plat::amf3::DecodeResult again = plat::amf3::decode(written, same);
    if (!again.ok() || again.consumed != written.size()) std::abort();
    if (plat::amf3::encode(again.value) != written) std::abort();
    return 0;
}
