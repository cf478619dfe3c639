#pragma once
// Value: the dynamic tree the save record is made of (and whatever else goes through AMF3).
//
// Kinds: Undefined (nothing there), Null, Bool, Int (whole number, int64), Double (64-bit real),
// String (UTF-8 text), Array (sparse: whole-number indices 0..MAX_INDEX plus named members) and
// Object (anonymous, named members kept in the order they were first written).
//
// Reading never fails. A missing key or entry, or a value of another kind, reads as 0, "" or false:
//     int row = so.data["chSinkoudoArray"][c].asInt();   // 0 when never written
//     double t = so.data.get("lastAppData").asNumber();   // get(): reads without creating
// Writing creates what is missing on the way: an index on a missing or non-container value makes
// it an Array, a text key makes it an Object (an Array keeps a text key as a named member, and a
// text that is a plain index, like "3", is that index):
//     so.data["tutEnd"][0] = 1;
//     so.data["playerName"][1] = "ほしの";
//     Value& log = so.data["shuResLog"][c];               // keep a reference, change in place
// An entry holding Undefined is the same as no entry: it is not iterated, counted, compared or
// written. Reading through a non-const operator[] therefore leaves no trace except the empty
// containers it had to make on the way; read through get() or a const Value& to touch nothing.
//
// Conversions: asInt() truncates reals toward 0 (NaN 0, clamped to the int64 range) and parses
// texts ("05" is 5, anything unparsable 0); asNumber() likewise as a double; asString() gives
// texts as they are, numbers in decimal (1.5e12 as "1500000000000"), true/false, and "" for
// Undefined, Null and containers; asBool() is true for non-zero numbers, non-empty texts and
// every container.
//
// Containers: has(i|key), erase(i|key), length() (arrays: highest index + 1), count() (entries
// that hold something), push(v) (at length()), clear(). entries() lists (key, value) pairs:
// indices ascending, then named members in order; forEach(f) does the same without a list. Keys
// and references stay valid until the container is changed.
//
// Copies are deep: Value b = a (or a.clone()) shares nothing with a. Two values are equal when
// they hold the same tree; numbers compare by value (Int 5 equals Double 5.0).
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

class Value;
struct ArrayData;
struct ObjectData;

// The key of a container entry: an index (index >= 0) or a named member (index == -1).
struct ValueKey {
    int64_t index = -1;
    std::string_view name;
    bool isIndex() const { return index >= 0; }
    std::string text() const { return isIndex() ? std::to_string(index) : std::string(name); }
};

template <class V>
struct BasicEntry {
    ValueKey key;
    V& value;
};

class Value {
public:
    enum class Kind : uint8_t { Undefined, Null, Bool, Int, Double, String, Array, Object };
    // Highest array index; larger whole numbers used as keys are member names.
    static constexpr int64_t MAX_INDEX = 4294967294;

    using Entry = BasicEntry<Value>;
    using ConstEntry = BasicEntry<const Value>;

    Value() noexcept : kind_(Kind::Undefined) { u_.i = 0; }
    Value(std::nullptr_t) noexcept : kind_(Kind::Null) { u_.i = 0; }
    Value(bool b) noexcept : kind_(Kind::Bool) { u_.b = b; }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T v) noexcept : kind_(Kind::Int) {
        u_.i = static_cast<int64_t>(v);
    }
    Value(double d) noexcept : kind_(Kind::Double) { u_.d = d; }
    Value(const char* s) : kind_(Kind::String) { new (&u_.s) std::string(s ? s : ""); }
    Value(std::string s) : kind_(Kind::String) { new (&u_.s) std::string(std::move(s)); }
    Value(std::string_view s) : kind_(Kind::String) { new (&u_.s) std::string(s); }

    static Value null() { return Value(nullptr); }
    static Value array();
    static Value object();
    // An array holding the given values at indices 0, 1, 2 ...
    static Value list(std::initializer_list<Value> items);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() {
        if (kind_ >= Kind::String) destroy();
    }

    Value clone() const { return *this; }

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isDouble() const { return kind_ == Kind::Double; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Double; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isContainer() const { return kind_ == Kind::Array || kind_ == Kind::Object; }
    // Holds something (anything but Undefined).
    bool defined() const { return kind_ != Kind::Undefined; }

    int64_t asInt() const;
    double asNumber() const;
    std::string asString() const;
    bool asBool() const;

    // Writing access: creates the container and the entry when missing (see above).
    Value& operator[](int64_t index);
    Value& operator[](std::string_view key);
    // Reading access: never creates; missing entries are a shared Undefined.
    const Value& operator[](int64_t index) const { return get(index); }
    const Value& operator[](std::string_view key) const { return get(key); }
    const Value& get(int64_t index) const;
    const Value& get(std::string_view key) const;

    bool has(int64_t index) const { return get(index).defined(); }
    bool has(std::string_view key) const { return get(key).defined(); }
    bool erase(int64_t index);
    bool erase(std::string_view key);
    int64_t length() const;
    size_t count() const;
    // Appends at length(); a non-array becomes an empty array first.
    void push(Value v);
    // Empties a container (keeping its kind); other values become Undefined.
    void clear();

    std::vector<Entry> entries();
    std::vector<ConstEntry> entries() const;
    template <class F>
    void forEach(F&& f) const;  // f(const ValueKey&, const Value&)

    Value& operator+=(const Value& rhs);
    Value& operator-=(const Value& rhs);

    bool operator==(const Value& other) const;

    // A compact one-line rendering for diagnostics and test failures: 1, 2.5, "text",
    // [0:1,3:"a",name:2], {key:1}.
    std::string dump() const;

    // Parses a text as an array index: digits only, no leading zero, at most MAX_INDEX; -1 if not.
    static int64_t indexFromText(std::string_view text);
    static std::string numberText(double d);

    // Direct access to the container parts (for serialisers); nullptr for other kinds.
    ArrayData* arrayData() { return kind_ == Kind::Array ? u_.a : nullptr; }
    const ArrayData* arrayData() const { return kind_ == Kind::Array ? u_.a : nullptr; }
    ObjectData* objectData() { return kind_ == Kind::Object ? u_.o : nullptr; }
    const ObjectData* objectData() const { return kind_ == Kind::Object ? u_.o : nullptr; }
    // Scalar parts as stored (no conversion).
    bool rawBool() const { return u_.b; }
    int64_t rawInt() const { return u_.i; }
    double rawDouble() const { return u_.d; }
    const std::string& rawString() const { return u_.s; }

    static const Value& undefinedRef();

private:
    void destroy() noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    ArrayData& makeArray();
    ObjectData& makeObject();

    Kind kind_;
    union U {
        bool b;
        int64_t i;
        double d;
        std::string s;
        ArrayData* a;
        ObjectData* o;
        U() {}
        ~U() {}
    } u_;
};

// Named members in the order they were first written; a hash index is built once there are many.
class Members {
public:
    using List = std::vector<std::pair<std::string, Value>>;

    Members() = default;
    Members(const Members& other) : list_(other.list_) {}
    Members(Members&&) noexcept = default;
    Members& operator=(const Members& other) {
        if (this != &other) {
            list_ = other.list_;
            index_.reset();
        }
        return *this;
    }
    Members& operator=(Members&&) noexcept = default;

    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    // The member's value, appended as Undefined when missing.
    Value& slot(std::string_view key);
    bool erase(std::string_view key);
    void clear() {
        list_.clear();
        index_.reset();
    }
    // Every stored member, also those holding Undefined.
    const List& list() const { return list_; }
    List& list() { return list_; }
    size_t size() const { return list_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>;
    static constexpr size_t INDEX_FROM = 12;
    void buildIndex() const;

    List list_;
    mutable std::unique_ptr<Index> index_;
};

// A sparse array: index i lives in items[i] while that stays compact (Undefined marks a hole),
// indices far beyond the compact run live in `far` (every key of `far` is >= items.size()).
struct ArrayData {
    std::vector<Value> items;
    std::map<int64_t, Value> far;
    Members members;

    Value* find(int64_t i);
    const Value* find(int64_t i) const;
    // The slot for index i (created Undefined). The compact part grows to reach i when i is at
    // most maxGap places beyond its end; holesAdded (if given) receives the holes this created.
    Value& slot(int64_t i, size_t maxGap, size_t* holesAdded = nullptr);
    Value& slot(int64_t i);
    int64_t length() const;
    // Number of entries from index 0 on before the first hole.
    size_t denseRun() const;
};

struct ObjectData {
    Members members;
};

inline bool operator!=(const Value& a, const Value& b) { return !(a == b); }
// Writes dump().
std::ostream& operator<<(std::ostream& os, const Value& v);

template <class F>
void Value::forEach(F&& f) const {
    if (const ArrayData* a = arrayData()) {
        for (size_t i = 0; i < a->items.size(); ++i)
            if (a->items[i].defined()) f(ValueKey{int64_t(i), {}}, a->items[i]);
        for (const auto& [i, v] : a->far)
            if (v.defined()) f(ValueKey{i, {}}, v);
        for (const auto& [k, v] : a->members.list())
            if (v.defined()) f(ValueKey{-1, k}, v);
    } else if (const ObjectData* o = objectData()) {
        for (const auto& [k, v] : o->members.list())
            if (v.defined()) f(ValueKey{-1, k}, v);
    }
}

}  // namespace plat
