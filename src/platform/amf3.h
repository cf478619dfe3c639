#pragma once
// AMF3, the binary object format of the mobile runtime, for Value trees: what the save files hold.
//
// Encoding: an Object is an anonymous dynamic object (the first one carries the traits, the
// others refer to them); an Array is written with its dense part (the entries from index 0 up to
// the first missing one) and an associative part holding every other index (as decimal text) and
// every named member; Int in the 29-bit range (-2^28 .. 2^28-1) is an integer, every other number
// a 64-bit double; texts are UTF-8 and repeated texts (keys above all) are string references.
// Undefined entries are left out, and so are members with an empty name, which the format cannot
// carry. Bool, Null and Undefined have their own markers.
//
// Decoding reads what any AMF3 writer produces for such data: integers, doubles, strings and the
// string reference table, arrays (dense and associative), objects (anonymous, typed, sealed,
// dynamic, with trait and object references), null, undefined and booleans. Beyond that: a date
// becomes its milliseconds (Double), XML its text, the int/uint/double vectors and the object
// vector become dense arrays, a dictionary with text or number keys becomes an array keyed the same
// way; byte arrays, externalizable objects and dictionaries with object keys are refused. An object
// reference yields a copy (the tree shares nothing); a reference to an object that contains it
// (a cycle) is refused. In an array, undefined entries are holes; sealed members with an empty
// name are dropped (they could not be written back).
//
// Input is treated as hostile: every length is checked against the bytes left, every reference
// against its table, nesting depth, the number of values (copies made through references
// included) and the total text size are bounded. Copies made through object references and the
// text made through string references have budgets that grow with the input's size, so that a
// file of a few kilobytes cannot unfold into millions of values: this encoder writes no object
// references at all, and a real save holds about one value for every three bytes and a tiny
// fraction of its size in text. Any violation is an Error; decoding never crashes, never loops
// without consuming input and never allocates beyond the limits. Bytes after the first value are
// ignored (`consumed` tells how many were used).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace plat::amf3 {

std::string encode(const Value& value);
// Appends the encoding to `out` (reuses its capacity).
void encodeAppend(const Value& value, std::string& out);

struct Limits {
    int maxDepth = 64;                    // container nesting, the root being level 0
    size_t maxValues = 1'000'000;         // values made, holes of arrays and copies included
    size_t maxTextBytes = 32u << 20;      // total bytes of texts and member names made
    size_t maxInputBytes = 16u << 20;     // larger inputs are refused at once
    // For an input of n bytes: at most baseCopies + copiesPerByte * n values copied through
    // object references, and baseTextBytes + textPerByte * n bytes of text in all (never above
    // the maxima).
    size_t baseCopies = 1024;
    size_t copiesPerByte = 1;
    size_t baseTextBytes = 1u << 20;
    size_t textPerByte = 64;

    // The copy and text budgets for an input of `inputBytes`.
    size_t copiesFor(size_t inputBytes) const;
    size_t textFor(size_t inputBytes) const;
};

enum class Error {
    None,
    EndOfData,     // the input ends inside a value (a cut-short file)
    BadMarker,     // an unknown type marker
    BadReference,  // a string, object or traits reference beyond its table
    Cycle,         // a reference to an object that is still being read
    TooDeep,       // nesting beyond Limits::maxDepth
    TooLarge,      // beyond maxValues, maxTextBytes or maxInputBytes
    Unsupported,   // a byte array, an externalizable object, a dictionary with object keys
};

const char* errorName(Error e);

struct DecodeResult {
    Value value;
    Error error = Error::None;
    size_t offset = 0;    // where the error was found
    size_t consumed = 0;  // bytes the value took (when ok)
    bool ok() const { return error == Error::None; }
};

DecodeResult decode(std::string_view bytes, const Limits& limits = {});

}  // namespace plat::amf3
