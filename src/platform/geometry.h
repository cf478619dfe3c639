#pragma once
// Plane geometry of the stage: points, rectangles and the scale-and-translate transform that the
// display tree uses (the game never rotates anything).
#include <algorithm>
#include <cmath>

namespace plat {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Union that treats an empty rectangle as "nothing" (a point-sized shape still counts).
    Rect united(const Rect& o) const {
        if (width < 0 || height < 0) return o;
        if (o.width < 0 || o.height < 0) return *this;
        double l = std::min(left(), o.left()), t = std::min(top(), o.top());
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // The common part; none when they do not meet.
    Rect intersected(const Rect& o) const {
        if (isNone() || o.isNone()) return none();
        double l = std::max(left(), o.left()), t = std::max(top(), o.top());
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r < l || b < t) return none();
        return {l, t, r - l, b - t};
    }
    static Rect none() { return {0, 0, -1, -1}; }
    bool isNone() const { return width < 0 || height < 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// p' = (p * scale) + translation, per axis.
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;

    Point map(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Point unmap(Point p) const {
        return {sx != 0 ? (p.x - tx) / sx : 0, sy != 0 ? (p.y - ty) / sy : 0};
    }
    Rect mapRect(const Rect& r) const {
        if (r.isNone()) return r;
        Point a = map({r.x, r.y}), b = map({r.right(), r.bottom()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // this * inner: apply inner first, then this.
    Transform operator*(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    friend bool operator==(const Transform&, const Transform&) = default;
    Transform inverted() const {
        Transform t;
        t.sx = sx != 0 ? 1 / sx : 0;
        t.sy = sy != 0 ? 1 / sy : 0;
        t.tx = -tx * t.sx;
        t.ty = -ty * t.sy;
        return t;
    }
};

}  // namespace plat
