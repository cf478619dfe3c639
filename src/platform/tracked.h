#pragma once
// Writes that can change what the window shows. Every property of a display element that alters
// its pixels (place, scale, opacity, visibility, a picture...) is a Tracked value, and every other
// change of the tree (drawing, text, colour, masks, children) calls noteDisplayWrite(). The change
// tracking compares the count with the one it last saw: a tick in which nothing was written can
// skip its walk over the whole tree, which is most ticks of a screen the player is reading.
//
// A Tracked value reads and assigns like the value itself; writing the value it already holds is
// no write (screens that set the same place every frame cost nothing at rest).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace plat {

namespace detail {
// Display trees belong to one thread each; the count is an atomic only so that trees on several
// threads (tests) do not race on it. Relaxed load and store: a plain move, no locked increment.
inline std::atomic<uint64_t> gDisplayWrites{0};
}  // namespace detail

inline void noteDisplayWrite() {
    detail::gDisplayWrites.store(detail::gDisplayWrites.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
// Changes whenever anything that can alter a display tree's look was written since the last reading.
inline uint64_t displayWrites() { return detail::gDisplayWrites.load(std::memory_order_relaxed); }

template <class T>
class Tracked {
public:
    Tracked() = default;
    Tracked(T v) : v_(std::move(v)) {}  // NOLINT: reads like the value it holds
    Tracked(const Tracked&) = default;

    operator const T&() const { return v_; }  // NOLINT
    const T& value() const { return v_; }

    Tracked& operator=(const T& v) {
        if (!(v_ == v)) {
            v_ = v;
            noteDisplayWrite();
        }
        return *this;
    }
    Tracked& operator=(T&& v) {
        if (!(v_ == v)) {
            v_ = std::move(v);
            noteDisplayWrite();
        }
        return *this;
    }
    Tracked& operator=(const Tracked& o) { return *this = o.v_; }

    // Arithmetic in place, for numbers.
    template <class U>
    Tracked& operator+=(const U& d) requires std::is_arithmetic_v<T> { return *this = T(v_ + d); }
    template <class U>
    Tracked& operator-=(const U& d) requires std::is_arithmetic_v<T> { return *this = T(v_ - d); }
    template <class U>
    Tracked& operator*=(const U& d) requires std::is_arithmetic_v<T> { return *this = T(v_ * d); }
    template <class U>
    Tracked& operator/=(const U& d) requires std::is_arithmetic_v<T> { return *this = T(v_ / d); }
    Tracked& operator++() requires std::is_arithmetic_v<T> { return *this = T(v_ + 1); }
    Tracked& operator--() requires std::is_arithmetic_v<T> { return *this = T(v_ - 1); }
    T operator++(int) requires std::is_arithmetic_v<T> { T was = v_; ++*this; return was; }
    T operator--(int) requires std::is_arithmetic_v<T> { T was = v_; --*this; return was; }

    // Pointer-like values (pictures) read through.
    auto operator->() const requires requires(const T& t) { t.operator->(); } { return v_.operator->(); }
    auto get() const requires requires(const T& t) { t.get(); } { return v_.get(); }
    explicit operator bool() const requires std::is_class_v<T> { return bool(v_); }
    decltype(auto) operator*() const requires requires(const T& t) { *t; } { return *v_; }
    friend bool operator==(const Tracked& a, const T& b) requires std::is_class_v<T> { return a.v_ == b; }
    friend bool operator==(const Tracked& a, std::nullptr_t) requires std::is_class_v<T> { return a.v_ == nullptr; }

private:
    T v_{};
};

}  // namespace plat
