/*
 * A value whose type is decided at run time: scalars and text sit directly in a union, while
 * arrays and objects are heap blocks owned by one Value. The kind says which union member is live,
 * so it changes together with the storage. Writing through operator[] turns a value into the
 * container it needs, whereas get() only looks and answers a shared undefined value when nothing
 * is there. Arrays split their elements between a compact vector and an ordered map for far
 * indices, with named members beside them; objects have named members only. Undefined doubles as
 * the mark of a hole.
 */
#include "platform/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace plat {

// ---------------------------------------------------------------- life cycle

Value Value::array() {
    Value v;
    v.makeArray();
    return v;
}

Value Value::object() {
    Value v;
    v.makeObject();
    return v;
}

Value Value::list(std::initializer_list<Value> items) {
    Value v = array();
    v.u_.a->items.assign(items.begin(), items.end());
    return v;
}

// One constant serves every failed lookup, so get() can return a reference without creating an
// entry.
const Value& Value::undefinedRef() {
    static const Value undef;
    return undef;
}

Value::Value(const Value& other) : kind_(Kind::Undefined) { copyFrom(other); }

Value::Value(Value&& other) noexcept : kind_(Kind::Undefined) { moveFrom(other); }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    if (!isContainer()) {  // nothing can live inside a scalar
        destroy();
        copyFrom(other);
        return *this;
    }
    // In v = v["a"] the source belongs to the container about to be deleted, so it is copied
    // before destroy(). The old content also survives if the copy throws.
    Value tmp(other);  // `other` may live inside this value
    destroy();
    moveFrom(tmp);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (!isContainer()) {
        destroy();
        moveFrom(other);
        return *this;
    }
    // Same danger as in the copy: the source may be an element of this container, so its content
    // is taken out before the container is deleted.
    Value tmp(std::move(other));
    destroy();
    moveFrom(tmp);
    return *this;
}

// Frees what the kind says is held and leaves a valid Undefined, so calling it again does nothing.
// The string lives inside the union and needs its destructor called by hand.
void Value::destroy() noexcept {
    switch (kind_) {
    case Kind::String: u_.s.~basic_string(); break;
    case Kind::Array: delete u_.a; break;
    case Kind::Object: delete u_.o; break;
    default: break;
    }
    kind_ = Kind::Undefined;
    u_.i = 0;
}

// Expects storage that holds nothing, as after destroy(): it overwrites the union without freeing.
// Containers get a new block of their own.
void Value::copyFrom(const Value& other) {
    switch (other.kind_) {
    case Kind::Undefined:
    case Kind::Null: u_.i = 0; break;
    case Kind::Bool: u_.b = other.u_.b; break;
    case Kind::Int: u_.i = other.u_.i; break;
    case Kind::Double: u_.d = other.u_.d; break;
    case Kind::String: new (&u_.s) std::string(other.u_.s); break;
    case Kind::Array: u_.a = new ArrayData(*other.u_.a); break;
    case Kind::Object: u_.o = new ObjectData(*other.u_.o); break;
    }
    // Set last, so that if an allocation above throws, the value is still Undefined and destroy()
    // will not free a block that was never made.
    kind_ = other.kind_;
}

// Also expects empty storage. Container pointers just change owner, and the source becomes
// Undefined so that the block is not deleted twice.
void Value::moveFrom(Value& other) noexcept {
    switch (other.kind_) {
    case Kind::String:
        new (&u_.s) std::string(std::move(other.u_.s));
        other.u_.s.~basic_string();
        break;
    case Kind::Array: u_.a = other.u_.a; break;
    case Kind::Object: u_.o = other.u_.o; break;
    case Kind::Bool: u_.b = other.u_.b; break;
    case Kind::Double: u_.d = other.u_.d; break;
    default: u_.i = other.u_.i; break;
    }
    kind_ = other.kind_;
    other.kind_ = Kind::Undefined;
    other.u_.i = 0;
}

// Throws away whatever the value held, even another array; callers that want to keep an existing
// array test the kind first.
ArrayData& Value::makeArray() {
    destroy();
    u_.a = new ArrayData();
    kind_ = Kind::Array;
    return *u_.a;
}

ObjectData& Value::makeObject() {
    destroy();
    u_.o = new ObjectData();
    kind_ = Kind::Object;
    return *u_.o;
}

// ---------------------------------------------------------------- conversions

namespace {

std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A text as a number: decimal integers and reals ("05", "-3", "2.5", "1e3"); nothing else.
bool parseNumber(std::string_view text, double& out, int64_t* asInt = nullptr) {
    std::string_view s = trimmed(text);
    // std::from_chars takes a minus sign but no plus, so the plus is skipped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // Whole numbers are tried as integers first because a double is exact only up to 2^53:
    // "9007199254740993" would come back as 9007199254740992. Text such as "2.5", or an integer
    // too large for int64_t, goes on to the real parser.
    if (asInt) {
        int64_t i = 0;
        auto r = std::from_chars(b, e, i);
        if (r.ec == std::errc() && r.ptr == e) {
            *asInt = i;
            out = double(i);
            return true;
        }
    }
    double d = 0;
    auto r = std::from_chars(b, e, d, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = d;
    if (asInt) {
        if (std::isnan(d)) *asInt = 0;
        else if (d >= 9.2233720368547758e18) *asInt = std::numeric_limits<int64_t>::max();
        else if (d <= -9.2233720368547758e18) *asInt = std::numeric_limits<int64_t>::min();
        else *asInt = int64_t(d);
    }
    return true;
}

int64_t doubleToInt(double d) {
    if (std::isnan(d)) return 0;
    // The bound is 2^63, the first double above the int64_t range. Casting a double outside the
    // range is undefined behaviour, so such values are clamped; the rest lose their fraction, so
    // -2.7 gives -2.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

}  // namespace

// Never fails: text that is no number, null, undefined and containers all give 0. The text "2.5"
// gives 2.
int64_t Value::asInt() const {
    switch (kind_) {
    case Kind::Int: return u_.i;
    case Kind::Double: return doubleToInt(u_.d);
    case Kind::Bool: return u_.b ? 1 : 0;
    case Kind::String: {
        double d = 0;
        int64_t i = 0;
        return parseNumber(u_.s, d, &i) ? i : 0;
    }
    default: return 0;
    }
}

double Value::asNumber() const {
    switch (kind_) {
    case Kind::Int: return double(u_.i);
    case Kind::Double: return u_.d;
    case Kind::Bool: return u_.b ? 1 : 0;
    case Kind::String: {
        double d = 0;
        return parseNumber(u_.s, d) ? d : 0;
    }
    default: return 0;
    }
}

std::string Value::numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which to_chars would write as "-0".
    if (d == 0) return "0";
    char buf[400];
    std::to_chars_result r;
    // Whole numbers below 1e21 are written out in full, so 1e20 shows all its 21 digits; from 1e21
    // on the shortest form is used, here "1e+21".
    if (d == std::trunc(d) && std::fabs(d) < 1e21)
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    else
        r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string Value::asString() const {
    switch (kind_) {
    case Kind::String: return u_.s;
    case Kind::Int: return std::to_string(u_.i);
    case Kind::Double: return numberText(u_.d);
    case Kind::Bool: return u_.b ? "true" : "false";
    default: return {};
    }
}

// Text is true unless empty, so "0" and "false" are true. Containers are true even with nothing in
// them.
bool Value::asBool() const {
    switch (kind_) {
    case Kind::Bool: return u_.b;
    case Kind::Int: return u_.i != 0;
    case Kind::Double: return u_.d != 0 && !std::isnan(u_.d);
    case Kind::String: return !u_.s.empty();
    case Kind::Array:
    case Kind::Object: return true;
    default: return false;
    }
}

// Gives the index a key stands for, or -1 when it is a plain name. Only the form std::to_string
// would write counts, so "5" is an index while "05" and "-5" stay names and cannot collide with
// it. The length limit keeps the sum below from overflowing.
int64_t Value::indexFromText(std::string_view t) {
    if (t.empty() || t.size() > 10) return -1;
    if (t.size() > 1 && t[0] == '0') return -1;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v <= MAX_INDEX ? v : -1;
}

// ---------------------------------------------------------------- containers

Value& Value::operator[](int64_t index) {
    if (index < 0 || index > MAX_INDEX) return (*this)[std::string_view(std::to_string(index))];
    if (kind_ == Kind::Object) return u_.o->members.slot(std::to_string(index));
    if (kind_ != Kind::Array) makeArray();
    return u_.a->slot(index);
}

// On an array, "3" and 3 reach the same element, and other keys go to the named members. A scalar
// is replaced by an object, even when the key looks like an index.
Value& Value::operator[](std::string_view key) {
    if (kind_ == Kind::Array) {
        int64_t i = indexFromText(key);
        return i >= 0 ? u_.a->slot(i) : u_.a->members.slot(key);
    }
    if (kind_ != Kind::Object) makeObject();
    return u_.o->members.slot(key);
}

const Value& Value::get(int64_t index) const {
    if (kind_ == Kind::Array) {
        if (index < 0 || index > MAX_INDEX) return get(std::string_view(std::to_string(index)));
        const Value* v = u_.a->find(index);
        return v ? *v : undefinedRef();
    }
    if (kind_ == Kind::Object) {
        const Value* v = u_.o->members.find(std::to_string(index));
        return v ? *v : undefinedRef();
    }
    return undefinedRef();
}

const Value& Value::get(std::string_view key) const {
    const Value* v = nullptr;
    if (kind_ == Kind::Array) {
        int64_t i = indexFromText(key);
        v = i >= 0 ? u_.a->find(i) : u_.a->members.find(key);
    } else if (kind_ == Kind::Object) {
        v = u_.o->members.find(key);
    }
    return v ? *v : undefinedRef();
}

// Tells whether a defined value was there; erasing a hole gives false.
bool Value::erase(int64_t index) {
    if (kind_ == Kind::Array && index >= 0 && index <= MAX_INDEX) {
        ArrayData& a = *u_.a;
        if (size_t(index) < a.items.size()) {
            bool had = a.items[size_t(index)].defined();
            // The place is emptied, not closed up, so later elements keep their indices.
            a.items[size_t(index)] = Value();
            return had;
        }
        auto it = a.far.find(index);
        if (it == a.far.end()) return false;
        bool had = it->second.defined();
        a.far.erase(it);
        return had;
    }
    return erase(std::string_view(std::to_string(index)));
}

bool Value::erase(std::string_view key) {
    if (kind_ == Kind::Array) {
        int64_t i = indexFromText(key);
        if (i >= 0) return erase(i);
        return u_.a->members.erase(key);
    }
    if (kind_ == Kind::Object) return u_.o->members.erase(key);
    return false;
}

int64_t Value::length() const { return kind_ == Kind::Array ? u_.a->length() : 0; }

size_t Value::count() const {
    size_t n = 0;
    forEach([&](const ValueKey&, const Value&) { ++n; });
    return n;
}

// Takes its argument by value, so pushing an element of this same array works even when the
// storage moves.
void Value::push(Value v) {
    if (kind_ != Kind::Array) makeArray();
    // Trailing holes are not part of the length: after erasing the last of three elements, the
    // next push lands at index 2 again.
    int64_t at = u_.a->length();
    if (at > MAX_INDEX) return;
    u_.a->slot(at) = std::move(v);
}

// Containers become empty but keep their kind; a scalar becomes Undefined.
void Value::clear() {
    if (kind_ == Kind::Array) *u_.a = ArrayData();
    else if (kind_ == Kind::Object) u_.o->members.clear();
    else destroy();
}

// Order is compact elements, far elements by rising index, then named members in list order. Holes
// are left out, and index -1 marks an entry that goes by its name.
std::vector<Value::Entry> Value::entries() {
    std::vector<Entry> out;
    if (ArrayData* a = arrayData()) {
        for (size_t i = 0; i < a->items.size(); ++i)
            if (a->items[i].defined()) out.push_back({ValueKey{int64_t(i), {}}, a->items[i]});
        for (auto& [i, v] : a->far)
            if (v.defined()) out.push_back({ValueKey{i, {}}, v});
        for (auto& [k, v] : a->members.list())
            if (v.defined()) out.push_back({ValueKey{-1, k}, v});
    } else if (ObjectData* o = objectData()) {
        for (auto& [k, v] : o->members.list())
            if (v.defined()) out.push_back({ValueKey{-1, k}, v});
    }
    return out;
}

std::vector<Value::ConstEntry> Value::entries() const {
    std::vector<ConstEntry> out;
    forEach([&](const ValueKey& k, const Value& v) { out.push_back({k, v}); });
    return out;
}

// ---------------------------------------------------------------- arithmetic and comparison

namespace {
bool wholeKind(const Value& v) { return v.isInt() || v.isBool() || v.isUndefined() || v.isNull(); }

// Stays in integers while both sides are whole, with undefined and null counting as 0 and true as
// 1. On overflow, or when a side is a real or text, the sum is made in doubles: "5" plus 1 is the
// number 6, not a joined text.
Value addValues(const Value& a, const Value& b, int sign) {
    if (wholeKind(a) && wholeKind(b)) {
        int64_t r = 0;
        bool overflow = sign > 0 ? __builtin_add_overflow(a.asInt(), b.asInt(), &r)
                                 : __builtin_sub_overflow(a.asInt(), b.asInt(), &r);
        if (!overflow) return Value(r);
    }
    return Value(sign > 0 ? a.asNumber() + b.asNumber() : a.asNumber() - b.asNumber());
}
}  // namespace

Value& Value::operator+=(const Value& rhs) { return *this = addValues(*this, rhs, +1); }
Value& Value::operator-=(const Value& rhs) { return *this = addValues(*this, rhs, -1); }

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        // Two integers are compared exactly; as doubles, large neighbours such as 2^53 and 2^53 +
        // 1 would look equal.
        if (isInt() && other.isInt()) return u_.i == other.u_.i;
        return asNumber() == other.asNumber();
    }
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Undefined:
    case Kind::Null: return true;
    case Kind::Bool: return u_.b == other.u_.b;
    case Kind::String: return u_.s == other.u_.s;
    case Kind::Array:
    case Kind::Object: {
        // With equal counts it is enough to find each entry of this side under the same key in the
        // other, so the order of members does not matter. forEach runs to its end, hence the flag
        // that skips the remaining comparisons.
        if (count() != other.count()) return false;
        bool same = true;
        forEach([&](const ValueKey& k, const Value& v) {
            if (!same) return;
            const Value& w = k.isIndex() ? other.get(k.index) : other.get(k.name);
            if (!(v == w)) same = false;
        });
        return same;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------- rendering

namespace {
void dumpText(std::string& out, std::string_view s) {
    out += '"';
    // Read as unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters and pass
    // unchanged. A newline becomes \x0a.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    out += '"';
}

void dumpInto(std::string& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Undefined: out += "undefined"; break;
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Bool: out += v.rawBool() ? "true" : "false"; break;
    case Value::Kind::Int: out += std::to_string(v.rawInt()); break;
    case Value::Kind::Double: {
        // Reals always show a fraction or exponent so that they read apart from Int.
        std::string t = Value::numberText(v.rawDouble());
        // The letters cover exponents, "NaN" and "Infinity"; a real 5 becomes "5.0", while 1e+21
        // is left alone.
        if (t.find_first_of(".eNI") == std::string::npos) t += ".0";
        out += t;
        break;
    }
    case Value::Kind::String: dumpText(out, v.rawString()); break;
    case Value::Kind::Array:
    case Value::Kind::Object: {
        out += v.isArray() ? '[' : '{';
        bool first = true;
        v.forEach([&](const ValueKey& k, const Value& e) {
            if (!first) out += ',';
            first = false;
            // Array elements are written with their index, as in [0:7,3:"a"], so holes show as
            // missing numbers.
            if (k.isIndex()) out += std::to_string(k.index);
            else dumpText(out, k.name);
            out += ':';
            dumpInto(out, e);
        });
        out += v.isArray() ? ']' : '}';
        break;
    }
    }
}
}  // namespace

std::string Value::dump() const {
    std::string out;
    dumpInto(out, *this);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.dump(); }

// ---------------------------------------------------------------- Members

void Members::buildIndex() const {
    index_ = std::make_unique<Index>();
    index_->reserve(list_.size() * 2);
    for (uint32_t i = 0; i < list_.size(); ++i) index_->emplace(list_[i].first, i);
}

// Short lists are scanned; past INDEX_FROM entries an index from key to position is used, built at
// the first lookup that needs it. Even a const lookup can therefore write index_.
const Value* Members::find(std::string_view key) const {
    if (list_.size() > INDEX_FROM) {
        if (!index_) buildIndex();
        auto it = index_->find(key);
        return it == index_->end() ? nullptr : &list_[it->second].second;
    }
    for (const auto& [k, v] : list_)
        if (k == key) return &v;
    return nullptr;
}

Value* Members::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Members*>(this)->find(key));
}

Value& Members::slot(std::string_view key) {
    if (Value* v = find(key)) return *v;
    list_.emplace_back(std::string(key), Value());
    // An index that exists must learn each new entry, since find() trusts it alone and would
    // otherwise miss the key and let a duplicate in.
    if (index_) index_->emplace(list_.back().first, uint32_t(list_.size() - 1));
    return list_.back().second;
}

bool Members::erase(std::string_view key) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (it->first == key) {
            bool had = it->second.defined();
            list_.erase(it);
            // Entries behind the erased one have moved down, so the stored positions are wrong;
            // the index is dropped and rebuilt by a later lookup if the list is still long.
            index_.reset();
            return had;
        }
    }
    return false;
}

// ---------------------------------------------------------------- ArrayData

const Value* ArrayData::find(int64_t i) const {
    if (i < 0) return nullptr;
    if (size_t(i) < items.size()) return &items[size_t(i)];
    if (far.empty()) return nullptr;
    auto it = far.find(i);
    return it == far.end() ? nullptr : &it->second;
}

Value* ArrayData::find(int64_t i) { return const_cast<Value*>(static_cast<const ArrayData*>(this)->find(i)); }

// Finds or creates the place for an index, which must not be negative. holesAdded receives how
// many places the compact part gained before index i, 0 when it did not grow.
Value& ArrayData::slot(int64_t i, size_t maxGap, size_t* holesAdded) {
    if (holesAdded) *holesAdded = 0;
    if (size_t(i) < items.size()) return items[size_t(i)];
    if (!far.empty()) {
        auto it = far.find(i);
        if (it != far.end()) return it->second;
    }
    size_t gap = size_t(i) - items.size();
    // A lone distant index goes to the map instead of filling memory with holes. With 10 elements
    // and a limit of 64, index 74 (gap 64) still extends the vector, while 75 goes far.
    if (gap > maxGap) return far[i];
    if (holesAdded) *holesAdded = gap;
    // Reserving at least twice the old capacity keeps a run of appends cheap; reserving only i + 1
    // could reallocate at every step.
    if (items.capacity() < size_t(i) + 1) items.reserve(std::max<size_t>({size_t(i) + 1, items.capacity() * 2, 8}));
    items.resize(size_t(i) + 1);
    // Far entries now inside the compact part, or right after it, move in.
    while (!far.empty() && size_t(far.begin()->first) <= items.size()) {
        // After this loop every far key lies beyond the end of the compact part, which find() and
        // length() rely on.
        auto node = far.extract(far.begin());
        if (size_t(node.key()) == items.size()) items.push_back(std::move(node.mapped()));
        else items[size_t(node.key())] = std::move(node.mapped());
    }
    // Looked up afresh, because a push_back in the loop may have moved the vector.
    return items[size_t(i)];
}

// The allowed gap grows with the array: 1000 compact elements accept up to 1000 holes, so one
// write at most about doubles a large vector.
Value& ArrayData::slot(int64_t i) { return slot(i, std::max<size_t>(64, items.size())); }

// One past the last defined element, found by searching back over holes; far entries come first
// because their indices are higher. Named members do not count.
int64_t ArrayData::length() const {
    for (auto it = far.rbegin(); it != far.rend(); ++it)
        if (it->second.defined()) return it->first + 1;
    for (size_t i = items.size(); i > 0; --i)
        if (items[i - 1].defined()) return int64_t(i);
    return 0;
}

// Number of elements before the first hole: with places 0, 1 and 3 defined it is 2. Far elements
// are not looked at.
size_t ArrayData::denseRun() const {
    size_t n = 0;
    while (n < items.size() && items[n].defined()) ++n;
    return n;
}

}  // namespace plat
