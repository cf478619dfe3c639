/*
 * Deep-copies a value through an AMF3 round trip, or directly when decoding fails.
 */
#include "lib/utility.h"

#include "platform/amf3.h"

plat::Value Utility::clone(const plat::Value& source) {
    plat::amf3::DecodeResult r = plat::amf3::decode(plat::amf3::encode(source));
    return r.ok() ? std::move(r.value) : source.clone();
}
