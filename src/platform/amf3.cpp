/*
 * Turns a Value tree into AMF3 bytes and back. The encoder walks the tree once and appends to a
 * string, replacing repeated texts by references to earlier ones; containers are written out in
 * full each time. The decoder makes one forward pass in which readValue() picks a reader by marker
 * and the container readers call it again for their entries. Both sides number strings and traits
 * in order of appearance, so every table entry must be added at the same point on each side or
 * later references shift. The decoder charges what it builds against limits, and a failure
 * anywhere unwinds to decode() as a thrown Fail.
 */
#include "platform/amf3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <new>
#include <unordered_map>
#include <vector>

namespace plat::amf3 {

namespace {

// The first byte of each value. The encoder uses only the simple kinds, ARRAY and OBJECT; the
// decoder also takes XML, dates, vectors and dictionaries, turning them into texts, numbers and
// arrays, and refuses BYTE_ARRAY.
enum Marker : uint8_t {
    UNDEFINED = 0x00,
    NULL_ = 0x01,
    FALSE_ = 0x02,
    TRUE_ = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOC = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
    VECTOR_INT = 0x0D,
    VECTOR_UINT = 0x0E,
    VECTOR_DOUBLE = 0x0F,
    VECTOR_OBJECT = 0x10,
    DICTIONARY = 0x11,
};

// The range of a signed 29-bit integer, -268435456 to 268435455.
constexpr int64_t INT29_MIN = -(int64_t(1) << 28);
constexpr int64_t INT29_MAX = (int64_t(1) << 28) - 1;
constexpr size_t U28_MAX = (size_t(1) << 28) - 1;  // longest length or highest reference

// ------------------------------------------------------------------------------------ encoder

class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}

    void value(const Value& v) {
        switch (v.kind()) {
        case Value::Kind::Undefined: out_ += char(UNDEFINED); break;
        case Value::Kind::Null: out_ += char(NULL_); break;
        case Value::Kind::Bool: out_ += char(v.rawBool() ? TRUE_ : FALSE_); break;
        case Value::Kind::Int: {
            int64_t i = v.rawInt();
            // Integers outside the 29-bit range go out as doubles, which are exact up to 2^53; a
            // millisecond time stamp takes this way.
            if (i >= INT29_MIN && i <= INT29_MAX) {
                out_ += char(INTEGER);
                // Keeps the low 29 bits of the two's complement form: -1 becomes 0x1FFFFFFF,
                // written as FF FF FF FF. The decoder restores the sign from bit 28.
                u29(uint32_t(i) & 0x1FFFFFFFu);
            } else {
                out_ += char(DOUBLE);
                dbl(double(i));
            }
            break;
        }
        case Value::Kind::Double:
            out_ += char(DOUBLE);
            dbl(v.rawDouble());
            break;
        case Value::Kind::String:
            out_ += char(STRING);
            text(v.rawString());
            break;
        case Value::Kind::Array: array(*v.arrayData()); break;
        case Value::Kind::Object: object(*v.objectData()); break;
        }
    }

private:
    // Writes seven bits per byte, highest first, with the top bit meaning that more follows; a
    // fourth byte carries eight full bits. 300 becomes 82 2C. The value must be below 2^29, as
    // higher bits are lost.
    void u29(uint32_t v) {
        char b[4];
        if (v < 0x80) {
            out_ += char(v);
        } else if (v < 0x4000) {
            b[0] = char((v >> 7) | 0x80);
            b[1] = char(v & 0x7F);
            out_.append(b, 2);
        } else if (v < 0x200000) {
            b[0] = char((v >> 14) | 0x80);
            b[1] = char(((v >> 7) & 0x7F) | 0x80);
            b[2] = char(v & 0x7F);
            out_.append(b, 3);
        } else {
            b[0] = char(((v >> 22) & 0x7F) | 0x80);
            b[1] = char(((v >> 15) & 0x7F) | 0x80);
            b[2] = char(((v >> 8) & 0x7F) | 0x80);
            b[3] = char(v & 0xFF);
            out_.append(b, 4);
        }
    }

    // The eight bytes go out highest first whatever the machine's byte order.
    void dbl(double d) {
        uint64_t bits = std::bit_cast<uint64_t>(d);
        char b[8];
        for (int i = 0; i < 8; ++i) b[i] = char(bits >> (56 - 8 * i));
        out_.append(b, 8);
    }

    // A text as U29S: a reference when it was written before, else its length and bytes.
    void text(std::string_view s) {
        // The empty text is written as length 0 and takes no place in the string table;
        // readString() follows the same rule.
        if (s.empty()) {
            out_ += char(0x01);
            return;
        }
        // Length and flag bit share 29 bits, so a longer text is cut to what the length can
        // express.
        if (s.size() > U28_MAX) s = s.substr(0, U28_MAX);
        // The map holds views, not copies, so the tree must not change while the encoder is at
        // work. The first "ab" is written as 05 61 62, and if it is entry 0, the next one is the
        // single byte 00.
        auto [it, fresh] = strings_.try_emplace(s, nextString_);
        if (!fresh && it->second <= U28_MAX) {
            u29(it->second << 1);
            return;
        }
        // Counts every text written in full, including a repeat whose number was too high to refer
        // to, because the decoder adds an entry for each of them.
        ++nextString_;
        u29(uint32_t(s.size() << 1) | 1u);
        out_.append(s.data(), s.size());
    }

    // An index of the associative part, written as its decimal text.
    void indexKey(int64_t i) {
        // References for small indexes are looked up by position, without building or hashing a
        // text. They are kept apart from `strings_`, so "5" as a name and index 5 may each take a
        // table entry, which the format allows.
        if (i < SMALL_INDEX) {
            if (smallIndexRefs_.size() <= size_t(i)) smallIndexRefs_.resize(size_t(i) + 1, -1);
            int32_t& ref = smallIndexRefs_[size_t(i)];
            if (ref >= 0) {
                u29(uint32_t(ref) << 1);
                return;
            }
            // Taken before the counter moves on, so it is the number of the text written below.
            ref = int32_t(nextString_);
        }
        ++nextString_;
        char buf[24];
        int n = 0;
        uint64_t v = uint64_t(i);
        // Digits fill the buffer from its end: 307 puts 7, 0 and 3 into the last three places, and
        // the header byte is 07. The do loop makes 0 come out as one digit.
        do {
            buf[sizeof buf - 1 - n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        u29(uint32_t(n << 1) | 1u);
        out_.append(buf + sizeof buf - n, size_t(n));
    }

    // The header gives the number of dense entries, but keyed entries come first and the dense
    // ones last. With a dense run of 2 and one more entry at index 3, the order is header 05, key
    // "3" with its value, the closing empty name, then entries 0 and 1.
    void array(const ArrayData& a) {
        out_ += char(ARRAY);
        size_t dense = std::min(a.denseRun(), U28_MAX);
        u29(uint32_t(dense << 1) | 1u);
        for (size_t i = dense; i < a.items.size(); ++i) {
            if (!a.items[i].defined()) continue;
            indexKey(int64_t(i));
            value(a.items[i]);
        }
        for (const auto& [i, v] : a.far) {
            if (!v.defined()) continue;
            indexKey(i);
            value(v);
        }
        // Has to follow the keyed indexes, because it also writes the empty name that closes the
        // whole keyed part.
        members(a.members);
        for (size_t i = 0; i < dense; ++i) value(a.items[i]);
    }

    void object(const ObjectData& o) {
        out_ += char(OBJECT);
        // All objects share one anonymous description, so only the first spells it out. The flag
        // is set before the members are written, so an object nested in the first one already
        // refers to it.
        if (!traitsWritten_) {
            // Inline object, inline traits, dynamic, no sealed members, anonymous class "".
            out_ += char(0x0B);
            out_ += char(0x01);
            traitsWritten_ = true;
        } else {
            out_ += char(0x01);  // traits reference 0
        }
        members(o.members);
    }

    // Named members as (U29S name, value) pairs, closed by the empty name.
    void members(const Members& m) {
        for (const auto& [k, v] : m.list()) {
            // An empty name would be read as the end of the list. Undefined members are dropped,
            // as a missing one reads the same.
            if (!v.defined() || k.empty()) continue;
            text(k);
            value(v);
        }
        out_ += char(0x01);
    }

    // Bounds the lookup vector; higher indexes are written in full each time.
    static constexpr int64_t SMALL_INDEX = 4096;
    std::string& out_;
    std::unordered_map<std::string_view, uint32_t> strings_;
    uint32_t nextString_ = 0;
    std::vector<int32_t> smallIndexRefs_;
    bool traitsWritten_ = false;
};

// ------------------------------------------------------------------------------------ decoder

struct Fail {
    // Thrown from any depth of the recursive readers and caught in decode().
    Error error;
};

// Reads one value from a buffer that must outlive the decoder, since string and traits entries are
// views into it. The copy and text budgets are scaled to the input's size, so a short input cannot
// expand to the full limits.
class Decoder {
public:
    Decoder(std::string_view in, const Limits& limits)
        : begin_(reinterpret_cast<const uint8_t*>(in.data())), p_(begin_), end_(begin_ + in.size()), lim_(limits) {
        maxCopies_ = limits.copiesFor(in.size());
        lim_.maxTextBytes = limits.textFor(in.size());
    }

    Value root() { return readValue(0); }
    size_t position() const { return size_t(p_ - begin_); }

private:
    struct Traits {
        bool dynamic = false;
        std::vector<std::string_view> sealed;
    };
    // An entry of the object reference table.
    struct Ref {
        Value::Kind kind;
        // Points into a container that is still being filled and later moved into its parent, so
        // it relies on a move leaving the container's data in place.
        const void* data;  // ArrayData / ObjectData of a container
        Value scalar;      // the value of a date or XML entry
        bool done;
        // While the container is open, this and `text` hold the counters at its start; endRef()
        // turns them into the amounts the container used.
        size_t values;
        size_t text;
        // Levels of containers below this one, so a copy placed deeper can be checked without
        // walking it.
        int height;
    };

    [[noreturn]] static void fail(Error e) { throw Fail{e}; }

    size_t remaining() const { return size_t(end_ - p_); }
    void need(size_t n) const {
        if (remaining() < n) fail(Error::EndOfData);
    }
    uint8_t byte() {
        need(1);
        return *p_++;
    }
    // The reverse of the encoder's u29(): 82 2C gives 2 * 128 + 44 = 300. A fourth byte adds all
    // its eight bits.
    uint32_t u29() {
        uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            uint8_t b = byte();
            if (b < 0x80) return (v << 7) | b;
            v = (v << 7) | (b & 0x7F);
        }
        return (v << 8) | byte();
    }
    double dbl() {
        need(8);
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | p_[i];
        p_ += 8;
        return std::bit_cast<double>(bits);
    }
    uint32_t be32() {
        need(4);
        uint32_t v = (uint32_t(p_[0]) << 24) | (uint32_t(p_[1]) << 16) | (uint32_t(p_[2]) << 8) | p_[3];
        p_ += 4;
        return v;
    }

    void countValues(size_t n) {
        // Compared by subtraction so that a huge count cannot wrap; the running total stays at or
        // below the limit.
        if (n > lim_.maxValues - values_) fail(Error::TooLarge);
        values_ += n;
    }
    void countText(size_t n) {
        if (n > lim_.maxTextBytes - text_) fail(Error::TooLarge);
        text_ += n;
    }
    void enter(int depth) {
        if (depth > lim_.maxDepth) fail(Error::TooDeep);
        if (depth > deepest_) deepest_ = depth;
    }

    // U29S: a string reference or an inline string (non-empty ones join the table).
    std::string_view readString() {
        uint32_t u = u29();
        if ((u & 1) == 0) {
            size_t i = u >> 1;
            if (i >= strings_.size()) fail(Error::BadReference);
            return strings_[i];
        }
        size_t len = u >> 1;
        // Empty strings are not numbered, just as the encoder does not number them.
        if (len == 0) return {};
        need(len);
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        strings_.push_back(s);
        return s;
    }

    Value text(std::string_view s) {
        // Charged at every use, so a short reference to a long string costs as much as the string.
        countText(s.size());
        return Value(s);
    }

    // --- object reference table

    size_t beginRef(Value::Kind kind, const void* data) {
        // Registered before its entries are read, which gives containers their numbers in order of
        // opening and lets a reference to an open one be recognised. The minus one includes the
        // container itself, already counted by readValue().
        objects_.push_back(Ref{kind, data, Value(), false, values_ - 1, text_, 0});
        return objects_.size() - 1;
    }
    // Closes the entry and gives the enclosing container its own maximum back. If the counter was
    // 10 after the container's own marker and is 14 now, the entry stores 14 - 9 = 5 values: the
    // container and four below it.
    void endRef(size_t i, int depth, int outerDeepest) {
        Ref& r = objects_[i];
        r.done = true;
        r.values = values_ - r.values;
        r.text = text_ - r.text;
        r.height = deepest_ - depth;
        if (outerDeepest > deepest_) deepest_ = outerDeepest;
    }
    // Dates and XML share the numbering of containers, so each must take an entry even though it
    // is a plain value here.
    void scalarRef(const Value& v, size_t textBytes) {
        objects_.push_back(Ref{v.kind(), nullptr, v, true, 1, textBytes, 0});
    }

    // The tree has no shared nodes, so a reference becomes a copy and is charged in full.
    // Otherwise a few bytes could grow enormously: ten arrays, each referring twice to the one
    // before, already stand for over a thousand values.
    Value copyRef(uint32_t index, int depth) {
        if (index >= objects_.size()) fail(Error::BadReference);
        const Ref& r = objects_[index];
        // The container is still being read, so the reference lies inside it and a copy would have
        // no end.
        if (!r.done) fail(Error::Cycle);
        if (r.kind != Value::Kind::Array && r.kind != Value::Kind::Object) {
            countText(r.text);
            return r.scalar;
        }
        if (depth + r.height > lim_.maxDepth) fail(Error::TooDeep);
        if (r.values > maxCopies_ - copies_) fail(Error::TooLarge);
        copies_ += r.values;
        countValues(r.values);
        countText(r.text);
        // The copied levels count towards the height of the container that receives them.
        if (depth + r.height > deepest_) deepest_ = depth + r.height;
        if (r.kind == Value::Kind::Array) {
            Value v = Value::array();
            *v.arrayData() = *static_cast<const ArrayData*>(r.data);
            return v;
        }
        Value v = Value::object();
        *v.objectData() = *static_cast<const ObjectData*>(r.data);
        return v;
    }

    // --- placing entries. A displaced value goes to the graveyard: the reference table may
    // point into it.

    void place(Value& slot, Value&& v) {
        // When a key comes twice, the last defined value wins.
        if (slot.defined()) graveyard_.push_back(std::move(slot));
        slot = std::move(v);
    }
    // A value that is left out of the tree: its containers may be in the reference table.
    void discard(Value&& v) {
        if (v.isContainer()) graveyard_.push_back(std::move(v));
    }
    void putIndex(ArrayData& a, int64_t i, Value&& v) {
        // An undefined entry leaves a hole, or an earlier value for that index, as it is.
        if (!v.defined()) return;
        if (size_t(i) == a.items.size() && a.far.empty()) {  // the common case: the next entry
            a.items.push_back(std::move(v));
            return;
        }
        // Holes opened on the way to a distant index are charged as values, so sparse keys use up
        // the budget too.
        size_t holes = 0;
        Value& slot = a.slot(i, 16, &holes);
        if (holes) countValues(holes);
        place(slot, std::move(v));
    }
    void putMember(Members& m, std::string_view key, Value&& v) {
        if (key.empty()) return discard(std::move(v));  // a nameless member cannot be written back
        if (!v.defined()) return;
        countText(key.size());
        place(m.slot(key), std::move(v));
    }
    void putKey(ArrayData& a, std::string_view key, Value&& v) {
        // The encoder writes indexes as decimal text among the names; this sends them back to the
        // indexed part, and other names become members.
        int64_t i = Value::indexFromText(key);
        if (i >= 0) putIndex(a, i, std::move(v));
        else putMember(a.members, key, std::move(v));
    }

    // --- values

    Value readValue(int depth) {
        // Counted before the marker is read, so every reader below can take its own value as paid
        // for.
        countValues(1);
        uint8_t marker = byte();
        switch (marker) {
        case UNDEFINED: return Value();
        case NULL_: return Value(nullptr);
        case FALSE_: return Value(false);
        case TRUE_: return Value(true);
        case INTEGER: {
            uint32_t u = u29();
            // Bit 28 is the sign: 0x1FFFFFFF is 536870911, and minus 2^29 that is -1.
            int64_t i = (u & 0x10000000u) ? int64_t(u) - (int64_t(1) << 29) : int64_t(u);
            return Value(i);
        }
        case DOUBLE: return Value(dbl());
        case STRING: return text(readString());
        case XML_DOC:
        case XML: return readXml(depth);
        case DATE: return readDate(depth);
        case ARRAY: return readArray(depth);
        case OBJECT: return readObject(depth);
        case VECTOR_INT:
        case VECTOR_UINT:
        case VECTOR_DOUBLE: return readNumberVector(marker, depth);
        case VECTOR_OBJECT: return readObjectVector(depth);
        case DICTIONARY: return readDictionary(depth);
        case BYTE_ARRAY: fail(Error::Unsupported);
        default: fail(Error::BadMarker);
        }
    }

    // Unlike a string, the text bypasses the string table and takes an object entry, even when it
    // is empty.
    Value readXml(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        size_t len = u >> 1;
        need(len);
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        Value v = text(s);
        scalarRef(v, len);
        return v;
    }

    // The result is the plain number stored for the date; nothing marks it as a date afterwards.
    Value readDate(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        Value v(dbl());
        scalarRef(v, 0);
        return v;
    }

    Value readArray(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        size_t dense = u >> 1;
        enter(depth);
        Value arr = Value::array();
        ArrayData& a = *arr.arrayData();
        size_t ref = beginRef(Value::Kind::Array, &a);
        int outer = deepest_;
        // Restarted here so that endRef() measures the height of this array alone; `outer` keeps
        // the maximum reached so far.
        deepest_ = depth;
        for (;;) {
            std::string_view key = readString();
            if (key.empty()) break;
            putKey(a, key, readValue(depth + 1));
        }
        if (dense > remaining()) fail(Error::EndOfData);  // every value takes a byte at least
        if (dense > lim_.maxValues - values_) fail(Error::TooLarge);
        // The count has just been checked against the bytes left and the value budget, which
        // bounds this reservation.
        if (a.items.empty() && a.far.empty()) a.items.reserve(dense);
        // Dense entries also go through putIndex(), because the keyed part may already have placed
        // a later one: after key "3", entries 0 and 1 still land in their own slots.
        for (size_t i = 0; i < dense; ++i) putIndex(a, int64_t(i), readValue(depth + 1));
        endRef(ref, depth, outer);
        return arr;
    }

    Value readObject(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        const Traits* traits = nullptr;
        // The low bits say what follows: bit 0 an inline object, bit 1 inline traits, bit 2
        // externalizable, bit 3 dynamic, and the sealed count above them. 0x0B is inline, dynamic
        // and without sealed names; 0x01 refers to traits 0.
        if ((u & 2) == 0) {
            size_t i = u >> 2;
            if (i >= traits_.size()) fail(Error::BadReference);
            traits = &traits_[i];
        } else {
            bool externalizable = (u & 4) != 0;
            size_t sealedCount = u >> 4;
            // The name is dropped but must be read, since it may add an entry that later string
            // references count on.
            readString();  // class name: the tree keeps no types
            if (externalizable) fail(Error::Unsupported);
            if (sealedCount > remaining()) fail(Error::EndOfData);
            countValues(sealedCount);
            Traits t;
            t.dynamic = (u & 8) != 0;
            t.sealed.reserve(sealedCount);
            for (size_t i = 0; i < sealedCount; ++i) t.sealed.push_back(readString());
            // Added before the members are read, because nested objects may refer to these traits.
            traits_.push_back(std::move(t));
            traits = &traits_.back();
        }
        enter(depth);
        Value obj = Value::object();
        ObjectData& o = *obj.objectData();
        size_t ref = beginRef(Value::Kind::Object, &o);
        int outer = deepest_;
        deepest_ = depth;
        // Sealed values come without names, in the order the traits list them; named dynamic
        // members follow.
        for (std::string_view name : traits->sealed) putMember(o.members, name, readValue(depth + 1));
        if (traits->dynamic) {
            for (;;) {
                std::string_view key = readString();
                if (key.empty()) break;
                putMember(o.members, key, readValue(depth + 1));
            }
        }
        endRef(ref, depth, outer);
        return obj;
    }

    Value readNumberVector(uint8_t marker, int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        size_t n = u >> 1;
        byte();  // fixed-length flag
        size_t width = marker == VECTOR_DOUBLE ? 8 : 4;
        // Checked for all elements at once, which also bounds the reservation below by the input's
        // size.
        need(n * width);
        enter(depth);
        Value arr = Value::array();
        ArrayData& a = *arr.arrayData();
        size_t ref = beginRef(Value::Kind::Array, &a);
        int outer = deepest_;
        deepest_ = depth;
        // The elements have no markers and do not pass through readValue(), so they are counted
        // here, after beginRef() so that they belong to this entry's total.
        countValues(n);
        a.items.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            // The same four bytes differ by marker: FF FF FF FF is -1 in a signed vector and
            // 4294967295 in an unsigned one.
            if (marker == VECTOR_DOUBLE) a.items.emplace_back(dbl());
            else if (marker == VECTOR_INT) a.items.emplace_back(int64_t(int32_t(be32())));
            else a.items.emplace_back(int64_t(be32()));
        }
        endRef(ref, depth, outer);
        return arr;
    }

    Value readObjectVector(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        size_t n = u >> 1;
        byte();          // fixed-length flag
        // Read for its place in the string table; the type itself is not kept.
        readString();    // element type name
        if (n > remaining()) fail(Error::EndOfData);
        enter(depth);
        Value arr = Value::array();
        ArrayData& a = *arr.arrayData();
        size_t ref = beginRef(Value::Kind::Array, &a);
        int outer = deepest_;
        deepest_ = depth;
        for (size_t i = 0; i < n; ++i) putIndex(a, int64_t(i), readValue(depth + 1));
        endRef(ref, depth, outer);
        return arr;
    }

    // Becomes an array that can hold both kinds of key: whole numbers from 0 up to the index limit
    // become indexes, anything else a named member. Key 2.0 and key "2" meet at index 2, while -1
    // and 2.5 become names. Containers as keys are refused.
    Value readDictionary(int depth) {
        uint32_t u = u29();
        if ((u & 1) == 0) return copyRef(u >> 1, depth);
        size_t n = u >> 1;
        byte();  // weak-keys flag
        // Each pair takes at least two bytes, one for the key and one for the value.
        if (n > remaining() / 2) fail(Error::EndOfData);
        enter(depth);
        Value arr = Value::array();
        ArrayData& a = *arr.arrayData();
        size_t ref = beginRef(Value::Kind::Array, &a);
        int outer = deepest_;
        deepest_ = depth;
        for (size_t i = 0; i < n; ++i) {
            Value key = readValue(depth + 1);
            Value v = readValue(depth + 1);
            switch (key.kind()) {
            case Value::Kind::String: putKey(a, key.rawString(), std::move(v)); break;
            case Value::Kind::Int:
            case Value::Kind::Double: {
                double d = key.asNumber();
                if (d >= 0 && d <= double(Value::MAX_INDEX) && d == std::trunc(d)) putIndex(a, int64_t(d), std::move(v));
                else putMember(a.members, key.isInt() ? std::to_string(key.rawInt()) : Value::numberText(d), std::move(v));
                break;
            }
            case Value::Kind::Bool: putMember(a.members, key.rawBool() ? "true" : "false", std::move(v)); break;
            case Value::Kind::Null: putMember(a.members, "null", std::move(v)); break;
            case Value::Kind::Undefined: putMember(a.members, "undefined", std::move(v)); break;
            default: fail(Error::Unsupported);
            }
            discard(std::move(key));
        }
        endRef(ref, depth, outer);
        return arr;
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
    Limits lim_;
    size_t values_ = 0;
    size_t copies_ = 0;  // values copied through object references
    size_t maxCopies_ = 0;
    size_t text_ = 0;
    // Greatest container depth met since the innermost open container began.
    int deepest_ = 0;
    std::vector<std::string_view> strings_;
    // A deque, because readObject() keeps a pointer to its traits while nested objects append
    // more.
    std::deque<Traits> traits_;
    std::vector<Ref> objects_;
    std::vector<Value> graveyard_;
};

}  // namespace

namespace {
// Computes base + perByte * bytes, held at `cap`, and tests by division first so that the product
// cannot overflow. With base 100, 2 per byte and cap 1500, 500 bytes give 1100, while 1000 bytes
// exceed the 700 that fit and give 1500.
size_t proportional(size_t base, size_t perByte, size_t bytes, size_t cap) {
    if (perByte != 0 && bytes > (cap - std::min(base, cap)) / perByte) return cap;
    return std::min(cap, base + perByte * bytes);
}
}  // namespace

size_t Limits::copiesFor(size_t inputBytes) const {
    return proportional(baseCopies, copiesPerByte, inputBytes, maxValues);
}

size_t Limits::textFor(size_t inputBytes) const {
    return proportional(baseTextBytes, textPerByte, inputBytes, maxTextBytes);
}

std::string encode(const Value& value) {
    std::string out;
    encodeAppend(value, out);
    return out;
}

// Adds to what `out` already holds. Each call starts with empty tables, so the value's references
// count from its own beginning and it can be decoded alone.
void encodeAppend(const Value& value, std::string& out) {
    Encoder enc(out);
    enc.value(value);
}

const char* errorName(Error e) {
    switch (e) {
    case Error::None: return "none";
    case Error::EndOfData: return "end of data";
    case Error::BadMarker: return "unknown type marker";
    case Error::BadReference: return "reference out of range";
    case Error::Cycle: return "cyclic reference";
    case Error::TooDeep: return "nested too deep";
    case Error::TooLarge: return "too large";
    case Error::Unsupported: return "unsupported type";
    }
    return "?";
}

// Reads the first value only: bytes after it are no error, and `consumed` tells where it ended. On
// failure the half-built tree is dropped and `offset` gives the place where reading stopped.
DecodeResult decode(std::string_view bytes, const Limits& limits) {
    DecodeResult r;
    if (bytes.size() > limits.maxInputBytes) {
        r.error = Error::TooLarge;
        return r;
    }
    Decoder d(bytes, limits);
    try {
        r.value = d.root();
        r.consumed = d.position();
    } catch (const Fail& f) {
        r.error = f.error;
        r.offset = d.position();
        r.value = Value();
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like an exceeded limit, so the caller has one kind of
        // failure to handle.
        r.error = Error::TooLarge;
        r.offset = d.position();
        r.value = Value();
    }
    return r;
}

}  // namespace plat::amf3
