// The designs of the three ending effects, posed frame by frame.
//
// Bad: the screen sinks into a cold night with fine rain; his heart appears, falters once, loses
// its colour to a frosty blue, cracks in three jolts and breaks in two; the halves drift apart
// and sink with a few falling shards, and the night closes over everything.
// Normal: a warm light swells from the middle with slow rays and rising motes; a golden heart
// rests in it, beats softly and brightens until the glow fills the screen with ivory.
// Happy: a rose heart blooms with a ring of light, little hearts burst out from it in a spiral
// and float, sparkles twinkle, the heart beats twice more, and a bloom of blush light fills the
// screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/art_kit.h"
#include "scenes/ending_effects.h"
#include "scenes/ending_palette.h"
#include "scenes/select_scene_art.h"

namespace {

using artkit::easeBack;
using artkit::easeIn;
using artkit::easeInOut;
using artkit::easeOut;
using artkit::mix;
using artkit::named;
using artkit::span;
using plat::Clip;
using plat::Graphics;
using plat::make;
using plat::Point;
using plat::Rect;
using plat::Shape;

constexpr double PI = artkit::PI;

// Used for the veil behind an effect and the cover in front of it. The rectangle keeps its own
// origin, which is negative here because the clip's origin lies inside the display.
std::shared_ptr<Shape> fullRect(const Rect& a, uint32_t color) {
    auto s = make<Shape>();
    s->graphics.beginFill(color);
    s->graphics.drawRect(a.x, a.y, a.width, a.height);
    s->graphics.endFill();
    s->mouseEnabled = false;
    return s;
}

// The gradient runs from -15 to 15 heart units, about the heart's full height, so light sits at
// the top and deep at the point. With stroke 0 there is no outline and line is unused, as for the
// small hearts.
std::shared_ptr<Shape> heartShape(double scale, uint32_t light, uint32_t deep, double stroke = 0, uint32_t line = 0) {
    auto s = make<Shape>();
    auto& g = s->graphics;
    if (stroke > 0) g.lineStyle(stroke, line, 0.9);
    g.beginLinearGradient({0, -15 * scale}, {0, 15 * scale}, {{0, light}, {1, deep}});
    artkit::heartPath(g, 0, 0, scale, 72);
    g.endFill();
    g.lineStyle();
    // A soft highlight on the upper left lobe.
    g.beginFill(0xFFFFFF, 0.35);
    g.drawEllipse(-10.5 * scale, -11 * scale, 6 * scale, 3.6 * scale);
    g.endFill();
    s->mouseEnabled = false;
    return s;
}

// Fades are products of several terms, so the result is clamped here. An object that is
// practically clear is hidden altogether.
void show(plat::DisplayObject& o, double a) {
    o.alpha = std::clamp(a, 0.0, 1.0);
    o.visible = o.alpha > 0.002;
}
void scaleTo(plat::DisplayObject& o, double s) { o.scaleX = o.scaleY = s; }

// A cheap stable pseudo-random number in [0, 1) for particle i, channel k.
double rnd(int i, int k) { return artkit::frac(std::sin(i * 12.9898 + k * 78.233) * 43758.5453); }

// ---- the cracking heart's geometry (heart units: artkit::heartPath at scale 1) ----

constexpr double NOTCH_Y = -7.5, POINT_Y = 14.5;
// The crack from the notch to the point, a zigzag.
const std::vector<Point>& crackPoints() {
    // Seven points make six segments. The first and last coincide with the outline's notch and
    // point, so the two halves fit together along the crack.
    static const std::vector<Point> pts = {{0, NOTCH_Y}, {-2.2, -3.5}, {1.8, 0.5}, {-1.6, 4.2},
                                           {2.0, 7.8},    {-1.2, 11.2}, {0, POINT_Y}};
    return pts;
}
// The outline for t from 0 to 2 PI: 0 is the notch, PI the lower point, with the right lobe
// between them. At t = 0, hy is 13 - 5 - 2 - 1 = 5 and y is -7.5, which is NOTCH_Y; at PI, hy is
// -17 and y is 14.5, which is POINT_Y.
Point heartPoint(double t) {
    double s = std::sin(t);
    double hx = 16 * s * s * s;
    double hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    return {hx, -(hy + 2.5)};
}
// One half of the broken heart (left: side -1) as a polygon in heart units.
std::vector<Point> halfOutline(int side) {
    std::vector<Point> pts;
    const auto& crack = crackPoints();
    if (side < 0) {
        for (int i = 0; i <= 36; ++i) pts.push_back(heartPoint(PI + PI * i / 36));  // point -> left lobe -> notch
        // Returns along the crack from bottom notch-side order: the first and last crack points
        // are skipped, since the lobe already ends on them.
        for (size_t i = 1; i + 1 < crack.size(); ++i) pts.push_back(crack[i]);
    } else {
        for (int i = 0; i <= 36; ++i) pts.push_back(heartPoint(PI * i / 36));  // notch -> right lobe -> point
        // Runs from index 5 down to 1, so the unsigned index stops at 0 and does not wrap.
        for (size_t i = crack.size() - 2; i >= 1; --i) pts.push_back(crack[i]);
    }
    return pts;
}
// Adds the path only; the caller sets the fill and line before and ends them after.
void polygon(Graphics& g, const std::vector<Point>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) g.moveTo(pts[i].x, pts[i].y);
        else g.lineTo(pts[i].x, pts[i].y);
    }
    g.closePath();
}
// Points scaled by s, turned by `angle` around `pivot` (heart units) and moved by `off`.
std::vector<Point> placed(const std::vector<Point>& pts, double s, double angle, Point pivot, Point off) {
    std::vector<Point> out;
    out.reserve(pts.size());
    const double c = std::cos(angle), sn = std::sin(angle);
    for (const Point& p : pts) {
        double dx = p.x - pivot.x, dy = p.y - pivot.y;
        // The turn happens in heart units, then the scale is applied, and off is added last in
        // clip units. The pivot itself is therefore not moved by the turn.
        out.push_back({(pivot.x + dx * c - dy * sn) * s + off.x, (pivot.y + dx * sn + dy * c) * s + off.y});
    }
    return out;
}

// ==== bad ======================================================================================

constexpr double BAD_SCALE = 6.4;
constexpr int RAIN = 42;
constexpr int SHARDS = 12;

// Pointers to shapes that belong to the clip. The poser keeps this struct and changes the shapes
// on each frame.
struct BadParts {
    Rect area;
    Shape* veil = nullptr;
    Shape* chill = nullptr;
    Shape* rain = nullptr;
    Shape* warm = nullptr;
    Shape* cold = nullptr;
    Shape* crack = nullptr;
    Shape* halves = nullptr;
    Shape* shards = nullptr;
    Shape* frost[6] = {};
    Shape* cover = nullptr;
};

// Works out the whole picture from f alone and keeps no state between frames, so jumping back to
// frame 1 restores the start. The main beats are: appear from 6, turn cold from 30, jolts at 48,
// 56 and 64, break at 72, cover from 102.
void poseBad(BadParts& p, int f) {
    show(*p.veil, 0.82 * easeOut(span(f, 1, 20)));
    show(*p.chill, 0.7 * easeOut(span(f, 8, 40)) * (1 - span(f, 104, 124)));
    scaleTo(*p.chill, mix(0.7, 1.1, span(f, 8, 90)));

    // Fine, slanted rain that thickens as the heart goes cold.
    {
        auto& g = p.rain->graphics;
        g.clear();
        // Thickens until frame 50 and is gone by 128, just before the clip ends.
        double amount = easeOut(span(f, 8, 50)) * (1 - span(f, 110, 128));
        if (amount > 0.01) {
            for (int i = 0; i < RAIN; ++i) {
                double speed = 22 + 10 * rnd(i, 1);
                double len = 26 + 24 * rnd(i, 2);
                // A drop falls 22 to 32 per frame and wraps after the area's height plus 80,
                // re-entering 60 above the top. In an area 960 high the wrap is at 1040: a drop at
                // 22 per frame that began at 0 has fallen 1056 at frame 48 and is back at 16.
                double y0 = std::fmod(rnd(i, 3) * p.area.height + f * speed, p.area.height + 80) + p.area.y - 60;
                // The drift of 0.12 per unit of fall matches the slope of the streak drawn below,
                // so drops move along their own line. The start range is 80 wider than the area to
                // keep the sides covered.
                double x0 = p.area.x + rnd(i, 4) * (p.area.width + 80) - 40 - (y0 - p.area.y) * 0.12;
                g.lineStyle(1.4 + rnd(i, 5), 0xBFD0F0, amount * (0.18 + 0.25 * rnd(i, 6)));
                g.moveTo(x0, y0);
                g.lineTo(x0 - len * 0.12, y0 + len);
            }
            g.lineStyle();
        }
    }

    // The heart: it appears, falters once, and goes cold.
    double appear = easeBack(span(f, 6, 22));
    // Half a sine wave: the scale swells by 0.07 at frame 30 and is back to normal at 36, with no
    // jump at either end.
    double falter = f >= 24 && f <= 36 ? 0.07 * std::sin(PI * span(f, 24, 36)) : 0;
    // Drives a cross-fade: the warm heart is weighted by 1 - cold and the cold one by cold. Both
    // get the same place and scale, so they read as one heart changing colour.
    double cold = easeInOut(span(f, 30, 54));
    // Three jolts as it cracks.
    double shake = 0;
    for (int j : {48, 56, 64}) {
        // Each jolt lasts 8 frames and dies out before the next one starts. One frame in, the
        // offset is 5 * sin(2.7) * 7/8, about 1.9; a frame later it is about -2.9.
        if (f >= j && f < j + 8) shake += 5 * std::sin((f - j) * 2.7) * (1 - (f - j) / 8.0);
    }
    // The last jolt ends at 72 as well. From here the whole hearts and the crack are hidden, and
    // the halves and shards take over.
    const bool broken = f >= 72;
    double s = mix(0.55, 1.0, appear) + falter;
    for (Shape* h : {p.warm, p.cold}) {
        h->x = shake;
        h->y = -10 * (1 - appear);
        scaleTo(*h, s);
    }
    show(*p.warm, broken ? 0 : span(f, 6, 14) * (1 - cold));
    show(*p.cold, broken ? 0 : span(f, 6, 14) * cold);

    // Frost glints while it goes cold.
    for (int i = 0; i < 6; ++i) {
        // Six glints 60 degrees apart, turned by 0.3 so that none sits straight above the notch.
        double a = -PI / 2 + i * PI / 3 + 0.3;
        double tw = 0.5 + 0.5 * std::sin(f * 0.35 + i * 1.7);
        // Glint i starts 2 frames after the one before it. The twinkle keeps at least 0.3 of the
        // opacity, so a glint dims without blinking out.
        show(*p.frost[i], span(f, 34 + i * 2, 46 + i * 2) * (1 - span(f, 70, 80)) * (0.3 + 0.7 * tw));
        // The radius alternates between 98 and 106, and shake is added so the glints move with the
        // heart.
        p.frost[i]->x = std::cos(a) * (98 + 8 * (i % 2)) + shake;
        p.frost[i]->y = std::sin(a) * 90 + 6;
        scaleTo(*p.frost[i], 0.6 + 0.5 * tw);
    }

    // The crack grows down from the notch in three jolts.
    {
        auto& g = p.crack->graphics;
        g.clear();
        // Counted in crack segments: 2.2 after the first jolt, 4.2 after the second and 6 after
        // the third, which is the whole crack. Each growth takes 4 frames and then rests until the
        // next jolt.
        double reach = f < 48 ? 0 : f < 56 ? 2.2 * easeOut(span(f, 48, 52)) : f < 64 ? 2.2 + 2 * easeOut(span(f, 56, 60))
                                                                          : 4.2 + 1.8 * easeOut(span(f, 64, 68));
        if (!broken && reach > 0) {
            const auto& cp = crackPoints();
            g.lineStyle(3.2, 0x2A3550, 0.95);
            Point prev = {cp[0].x * BAD_SCALE + shake, cp[0].y * BAD_SCALE};
            g.moveTo(prev.x, prev.y);
            // Draws the full segments and then a part of the next. At reach 2.2 the third segment
            // gets t = 0.2, which ends the line at (1.12, 1.24) in heart units, about (7.2, 7.9)
            // at BAD_SCALE before the shake.
            for (size_t i = 1; i < cp.size() && double(i - 1) < reach; ++i) {
                double t = std::min(1.0, reach - double(i - 1));
                Point a = cp[i - 1], b = cp[i];
                Point q = {mix(a.x, b.x, t) * BAD_SCALE + shake, mix(a.y, b.y, t) * BAD_SCALE};
                g.lineTo(q.x, q.y);
            }
            g.lineStyle();
        }
        p.crack->visible = !broken && reach > 0;
    }

    // The two halves drift apart, tilt and sink.
    {
        auto& g = p.halves->graphics;
        g.clear();
        if (broken) {
            double t = span(f, 72, 112);
            // Starts at 4 to each side, not 0, so the gap is already visible on the first broken
            // frame.
            double apart = mix(4, 70, easeOut(t));
            double sink = 70 * easeIn(t);
            double tilt = 0.42 * easeOut(t);
            double fadeA = 1 - span(f, 96, 120);
            // The outlines do not change, so they are built once, on the first broken frame, and
            // only placed anew after that.
            static const std::vector<Point> left = halfOutline(-1), right = halfOutline(1);
            for (int side : {-1, 1}) {
                const auto& outline = side < 0 ? left : right;
                Point pivot{0, POINT_Y};
                // Turning around the lower point with the sign of the side makes the tops lean
                // outward. The right half ends 10 lower than the left, which keeps the fall from
                // looking mirrored.
                auto pts = placed(outline, BAD_SCALE, side * tilt, pivot, {side * apart, sink + (side < 0 ? 0 : 10 * t)});
                g.lineStyle(2.5, 0x5C6E96, fadeA * 0.9);
                g.beginLinearGradient({0, -80}, {0, 120}, {{0, 0xC9D6EE, fadeA}, {1, 0x7F93BD, fadeA}});
                polygon(g, pts);
                g.endFill();
                g.lineStyle();
            }
        }
        p.halves->visible = broken;
    }

    // A few shards fall from the break.
    {
        auto& g = p.shards->graphics;
        g.clear();
        if (broken) {
            // Time in units of 24 frames, so the speeds below are distances per 24 frames.
            double t = (f - 72) / 24.0;
            for (int i = 0; i < SHARDS; ++i) {
                double dir = i % 2 ? 1 : -1;
                double vx = dir * (14 + 30 * rnd(i, 7));
                double vy = -10 + 20 * rnd(i, 8);
                // Shards start at a random height along the crack, between notch and point.
                double y0 = mix(NOTCH_Y, POINT_Y, rnd(i, 9)) * BAD_SCALE;
                // Falls with constant acceleration: at frame 96 t is 1, and a shard is 90 plus its
                // vy, between -10 and 10, below its start.
                double px = vx * t, py = y0 + vy * t + 90 * t * t;
                // Shard i begins to fade at 84 + i, so they vanish unevenly, but all are gone by
                // frame 112.
                double a = (1 - span(f, 84 + i, 112)) * 0.9;
                if (a <= 0) continue;
                double r = 4 + 5 * rnd(i, 10), turn = t * (2 + 3 * rnd(i, 11)) * dir;
                g.beginFill(i % 3 ? 0xC9D6EE : 0xFFFFFF, a);
                for (int k = 0; k < 3; ++k) {
                    double ang = turn + k * 2 * PI / 3 + rnd(i, 12 + k) * 0.6;
                    // One corner reaches 1.6 times as far as the other two, which makes a splinter
                    // instead of an even triangle.
                    double rr = r * (k == 0 ? 1.6 : 1);
                    if (k == 0) g.moveTo(px + std::cos(ang) * rr, py + std::sin(ang) * rr);
                    else g.lineTo(px + std::cos(ang) * rr, py + std::sin(ang) * rr);
                }
                g.closePath();
            }
            g.endFill();
        }
        p.shards->visible = broken;
    }

    // The night closes: the last frame is the cover of a bad ending.
    show(*p.cover, easeInOut(span(f, 102, BadEffect::LAST_FRAME)));
}

// ==== normal ====================================================================================

constexpr double NORMAL_SCALE = 5.6;
constexpr int RAYS = 12;
constexpr int MOTES = 22;

// Filled by buildNormal; rays is redrawn on each frame, while the other shapes are drawn once and
// then only moved, scaled and faded.
struct NormalParts {
    Rect area;
    Shape* veil = nullptr;
    Shape* glow = nullptr;
    Shape* rays = nullptr;
    Shape* motes[MOTES] = {};
    Shape* heart = nullptr;
    Shape* inner = nullptr;
    Shape* bloom = nullptr;
    Shape* cover = nullptr;
};

// Like poseBad, depends on f alone. The light swells to frame 40, the heart arrives from 10, beats
// at 50 and 70, grows from 84, and the cover closes from 96.
void poseNormal(NormalParts& p, int f) {
    show(*p.veil, 0.5 * easeOut(span(f, 1, 22)));
    double swell = easeOut(span(f, 1, 40));
    show(*p.glow, swell * 0.95);
    scaleTo(*p.glow, mix(0.35, 1.05, swell) + 0.05 * std::sin(f * 0.16));

    {
        auto& g = p.rays->graphics;
        g.clear();
        double a = easeOut(span(f, 14, 44)) * (1 - span(f, 92, 110));
        if (a > 0.01) {
            // A slow turn: 0.006 radians a frame comes to about 40 degrees over the 115 frames.
            double turn = f * 0.006;
            double reach = 520 + 60 * std::sin(f * 0.05);
            for (int i = 0; i < RAYS; ++i) {
                double c = turn + 2 * PI * i / RAYS;
                // Half the angle of a ray, 0.07 to 0.10. Rays stand about 0.52 apart, so they do
                // not overlap.
                double wdt = 0.07 + 0.03 * rnd(i, 1);
                // The gradient reaches zero opacity at the ray's far end, so the straight edge of
                // the triangle does not show.
                g.beginLinearGradient({0, 0}, {std::cos(c) * reach, std::sin(c) * reach},
                                      {{0, endingpal::WARM_GOLD, 0.32 * a}, {1, endingpal::WARM_GOLD, 0}});
                g.moveTo(0, 0);
                g.lineTo(std::cos(c - wdt) * reach, std::sin(c - wdt) * reach);
                g.lineTo(std::cos(c + wdt) * reach, std::sin(c + wdt) * reach);
                g.closePath();
            }
            g.endFill();
        }
        p.rays->visible = a > 0.01;
    }

    for (int i = 0; i < MOTES; ++i) {
        Shape* m = p.motes[i];
        // Motes set off 2.5 frames apart, the last at 64.5. Before its start t is negative and the
        // mote lies below its starting height, but its opacity is still zero.
        double start = 12 + i * 2.5;
        double t = (f - start) / 90.0;
        double a = span(f, start, start + 10) * (1 - span(f, 96, 112));
        double sx = (rnd(i, 2) - 0.5) * 460, sy = 120 + rnd(i, 3) * 220;
        m->x = sx + 14 * std::sin(f * 0.08 + i);
        // Rises 140 to 220 over 90 frames, starting 120 to 340 below the centre.
        m->y = sy - t * (140 + 80 * rnd(i, 4));
        show(*m, a * (0.45 + 0.55 * (0.5 + 0.5 * std::sin(f * 0.22 + i * 2.1))));
        scaleTo(*m, 0.6 + 0.6 * rnd(i, 5));
    }

    double appear = easeBack(span(f, 10, 34));
    // Two soft beats, the second weaker: 0.06 at its peak on frame 56, then 0.04 on frame 75.
    double beat = f >= 50 && f <= 62 ? 0.06 * std::sin(PI * span(f, 50, 62)) : 0;
    double beat2 = f >= 70 && f <= 80 ? 0.04 * std::sin(PI * span(f, 70, 80)) : 0;
    double grow = easeInOut(span(f, 84, 108));
    show(*p.heart, span(f, 10, 18) * (1 - span(f, 100, 112)));
    scaleTo(*p.heart, mix(0.5, 1, appear) + beat + beat2 + 0.25 * grow);
    // The bobbing is blended in between frames 34 and 50, so it does not jerk the heart as it
    // settles.
    p.heart->y = 8 * (1 - appear) - 4 * std::sin(f * 0.09) * span(f, 34, 50);
    show(*p.inner, (0.3 + 0.7 * span(f, 60, 96)) * span(f, 20, 34) * (1 - span(f, 104, 114)));
    // Copied from the heart, so this has to come after the heart's scale and y are set for the
    // frame.
    scaleTo(*p.inner, p.heart->scaleX);
    p.inner->y = p.heart->y;

    // Complete 4 frames before the end, so the glow stands at full size while the cover finishes
    // closing over it.
    double b = easeIn(span(f, 80, NomalEffect::LAST_FRAME - 4));
    show(*p.bloom, b);
    scaleTo(*p.bloom, mix(0.4, 3.2, b));
    show(*p.cover, easeInOut(span(f, 96, NomalEffect::LAST_FRAME)));
}

// ==== happy =====================================================================================

constexpr double HAPPY_SCALE = 6.0;
constexpr int BLOOMS = 30;
constexpr int SPARKS = 12;
constexpr int RINGS = 3;
// The later two rings follow the heartbeats at 60 and 96 by two frames; the first follows the
// heart's appearance at 8.
constexpr int RING_AT[RINGS] = {12, 62, 98};

struct HappyParts {
    Rect area;
    Shape* veil = nullptr;
    Shape* glow = nullptr;
    Shape* rings[RINGS] = {};
    Shape* blooms[BLOOMS] = {};
    Shape* sparks[SPARKS] = {};
    Shape* heart = nullptr;
    Shape* bloom = nullptr;
    Shape* cover = nullptr;
};

double bloomAngle(int i) { return i * 2.39996 - PI / 2; }  // the golden angle: an even spiral
// The square root spreads the hearts evenly over the area instead of crowding the middle: the
// first goes out to about 157 and the last to 320.
double bloomReach(int i) { return 120 + 200 * std::sqrt((i + 1.0) / BLOOMS); }

// Depends on f alone, as the other two do. The heart opens from 8, small hearts leave between 22
// and 75, the heart beats at 60, 96 and 118, and the cover closes from 138.
void poseHappy(HappyParts& p, int f) {
    show(*p.veil, 0.55 * easeOut(span(f, 1, 18)));
    show(*p.glow, easeOut(span(f, 4, 30)) * (0.85 + 0.15 * std::sin(f * 0.2)));
    scaleTo(*p.glow, mix(0.4, 1.15, easeOut(span(f, 4, 40))) + 0.06 * std::sin(f * 0.11));

    for (int r = 0; r < RINGS; ++r) {
        double t = span(f, RING_AT[r], RING_AT[r] + 26);
        // The frame test is needed because t is 0 before the start, which would otherwise show the
        // waiting ring at 0.9.
        show(*p.rings[r], f >= RING_AT[r] ? (1 - t) * 0.9 : 0);
        // Later rings grow wider: a radius of 60 ends at 240, 276 and 312.
        scaleTo(*p.rings[r], mix(0.6, 4.0 + r * 0.6, easeOut(t)));
    }

    for (int i = 0; i < BLOOMS; ++i) {
        Shape* h = p.blooms[i];
        double at = 22 + i * 1.8;
        double t = span(f, at, at + 16);
        double a = bloomAngle(i), reach = bloomReach(i) * easeOut(t);
        // Upward drift starts once the 16 frames of the burst are over, and counts from zero
        // there, so the path has no jump.
        double rise = (f - at) > 16 ? (f - at - 16) * (1.2 + 1.6 * rnd(i, 1)) : 0;
        double sway = 10 * std::sin(f * 0.07 + i * 1.3) * span(f, at + 10, at + 30);
        h->x = std::cos(a) * reach * 1.05 + sway;
        h->y = std::sin(a) * reach * 0.95 - rise - 10;
        // Opaque halfway through the burst. The fade-out begins between 118 and 128 in six
        // staggered groups, so the hearts do not go out together.
        show(*h, std::min(1.0, t * 2) * (1 - span(f, 118 + (i % 6) * 2, 140 + (i % 6) * 2)));
        double pop = easeBack(t);
        scaleTo(*h, pop * (0.55 + 0.55 * rnd(i, 2)) * (1 + 0.08 * std::sin(f * 0.3 + i)));
    }

    for (int i = 0; i < SPARKS; ++i) {
        double a = i * 2 * PI / SPARKS + 0.4;
        double r = 150 + 120 * rnd(i, 3);
        double tw = 0.5 + 0.5 * std::sin(f * 0.3 + i * 2.3);
        p.sparks[i]->x = std::cos(a) * r;
        p.sparks[i]->y = std::sin(a) * r * 0.9 - 20;
        // Sparkles come in one after another, 3 frames apart, and all leave between 126 and 142.
        // The twinkle keeps at least a quarter of the opacity.
        show(*p.sparks[i], span(f, 36 + i * 3, 46 + i * 3) * (1 - span(f, 126, 142)) * (0.25 + 0.75 * tw));
        scaleTo(*p.sparks[i], 0.5 + 0.8 * tw);
    }

    double appear = easeBack(span(f, 8, 30));
    double beats = 0;
    for (int at : {60, 96, 118}) {
        // The windows do not overlap, so at most one beat of 0.12 is added to the scale at a time.
        if (f >= at && f <= at + 12) beats += 0.12 * std::sin(PI * span(f, at, at + 12));
    }
    double grow = easeInOut(span(f, 126, 146));
    show(*p.heart, span(f, 8, 14) * (1 - span(f, 140, 150)));
    scaleTo(*p.heart, mix(0.3, 1, appear) + beats + 0.35 * grow);
    p.heart->y = -6 * std::sin(f * 0.1) * span(f, 30, 40);

    // Ends on frame 151, leaving the last 4 frames to the cover alone.
    double b = easeIn(span(f, 124, HappyEffect::LAST_FRAME - 4));
    show(*p.bloom, b);
    scaleTo(*p.bloom, mix(0.5, 3.4, b));
    show(*p.cover, easeInOut(span(f, 138, HappyEffect::LAST_FRAME)));
}

}  // namespace

namespace effectart {

// Shapes are added from back to front: the veil comes first and the cover last, so that it can
// hide everything. The empty ones, rain, crack, halves and shards, are drawn by poseBad.
void buildBad(Clip& clip, const Rect& area) {
    auto p = std::make_shared<BadParts>();
    p->area = area;
    // The same colour as the cover, but poseBad stops this one at 0.82 opacity.
    p->veil = named(clip, fullRect(area, endingpal::cover(1)), "veil");
    auto chill = make<Shape>();
    artkit::glow(chill->graphics, 0, 0, 340, theme::BAD_TONE, 0.9);
    p->chill = named(clip, chill, "chill");
    p->rain = named(clip, make<Shape>(), "rain");
    // Both hearts use BAD_SCALE, as do the crack and the halves in poseBad; a different scale here
    // would break the fit when the heart splits.
    p->warm = named(clip, heartShape(BAD_SCALE, selectart::tint(theme::ROSE, 0.25), theme::DEEP_ROSE, 2.5,
                                     selectart::shade(theme::DEEP_ROSE, 0.2)), "heartWarm");
    p->cold = named(clip, heartShape(BAD_SCALE, 0xD6E0F2, 0x7F93BD, 2.5, 0x5C6E96), "heartCold");
    for (int i = 0; i < 6; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(0xE6EEFF);
        artkit::sparklePath(s->graphics, 9);
        s->graphics.endFill();
        p->frost[i] = named(clip, s, "frost" + std::to_string(i + 1));
    }
    p->crack = named(clip, make<Shape>(), "crack");
    p->halves = named(clip, make<Shape>(), "halves");
    p->shards = named(clip, make<Shape>(), "shards");
    p->cover = named(clip, fullRect(area, endingpal::cover(1)), "cover");
    // The lambda shares ownership of the parts, so they live as long as the poser. They hold raw
    // pointers to the shapes, so no ownership cycle arises.
    clip.setPoser([p](Clip&, int f) { poseBad(*p, f); });
}

void buildNormal(Clip& clip, const Rect& area) {
    auto p = std::make_shared<NormalParts>();
    p->area = area;
    p->veil = named(clip, fullRect(area, endingpal::cover(4)), "veil");
    auto glow = make<Shape>();
    artkit::glow(glow->graphics, 0, 0, 380, endingpal::WARM_GOLD, 0.85);
    p->glow = named(clip, glow, "glow");
    p->rays = named(clip, make<Shape>(), "rays");
    for (int i = 0; i < MOTES; ++i) {
        auto m = make<Shape>();
        // A wide faint glow of radius 9 with a small bright core of 2.2 drawn over it.
        artkit::glow(m->graphics, 0, 0, 9, 0xFFF1D0, 1);
        m->graphics.beginFill(0xFFFFFF, 0.9);
        m->graphics.drawCircle(0, 0, 2.2);
        m->graphics.endFill();
        p->motes[i] = named(clip, m, "mote" + std::to_string(i + 1));
    }
    p->heart = named(clip, heartShape(NORMAL_SCALE, 0xFFD79E, 0xEE9A4E, 2.5, 0xD98640), "heart");
    auto inner = make<Shape>();
    // Centred 11.2 above the heart's middle with radius 84, a little less than the heart's
    // half-width of 16 units, or 89.6.
    artkit::glow(inner->graphics, 0, -2 * NORMAL_SCALE, 15 * NORMAL_SCALE, 0xFFFFFF, 0.75);
    p->inner = named(clip, inner, "heartLight");
    auto bloom = make<Shape>();
    artkit::glow(bloom->graphics, 0, 0, 420, 0xFFF8EC, 1);
    p->bloom = named(clip, bloom, "bloom");
    p->cover = named(clip, fullRect(area, endingpal::cover(4)), "cover");
    clip.setPoser([p](Clip&, int f) { poseNormal(*p, f); });
}

void buildHappy(Clip& clip, const Rect& area) {
    auto p = std::make_shared<HappyParts>();
    p->area = area;
    // Here the veil has its own darker rose, unlike the other two effects, where veil and cover
    // share a colour.
    p->veil = named(clip, fullRect(area, 0x8C2A52), "veil");
    auto glow = make<Shape>();
    artkit::glow(glow->graphics, 0, 0, 400, theme::HAPPY_TONE, 0.9);
    p->glow = named(clip, glow, "glow");
    for (int r = 0; r < RINGS; ++r) {
        auto ring = make<Shape>();
        // Strokes of 5, 4 and 3 for the three rings; the later rings are thinner but are scaled up
        // further.
        ring->graphics.lineStyle(5 - r, 0xFFFFFF, 0.85);
        ring->graphics.drawCircle(0, 0, 60);
        ring->graphics.lineStyle();
        p->rings[r] = named(clip, ring, "ring" + std::to_string(r + 1));
    }
    const uint32_t colours[4] = {theme::HAPPY_TONE, theme::ROSE, 0xFFFFFF, 0xFFC2D6};
    for (int i = 0; i < BLOOMS; ++i) {
        uint32_t c = colours[i % 4];
        // Drawn without an outline, with the four colours taken in turn; poseHappy scales each one
        // around this size.
        auto h = heartShape(1.2, selectart::tint(c, 0.3), c);
        p->blooms[i] = named(clip, h, "bloom" + std::to_string(i + 1));
    }
    for (int i = 0; i < SPARKS; ++i) {
        auto s = make<Shape>();
        // Sparkles 0, 3, 6 and 9 are warm, the rest white.
        s->graphics.beginFill(i % 3 ? 0xFFFFFF : 0xFFE6A8);
        artkit::sparklePath(s->graphics, 11);
        s->graphics.endFill();
        p->sparks[i] = named(clip, s, "sparkle" + std::to_string(i + 1));
    }
    p->heart = named(clip, heartShape(HAPPY_SCALE, 0xFFB8D2, theme::ROSE, 3, theme::DEEP_ROSE), "heart");
    auto bloom = make<Shape>();
    artkit::glow(bloom->graphics, 0, 0, 420, 0xFFF6F9, 1);
    p->bloom = named(clip, bloom, "bloomLight");
    // Added last, above the bloom light, and fully opaque on the final frame, where the clip
    // stops.
    p->cover = named(clip, fullRect(area, endingpal::cover(5)), "cover");
    clip.setPoser([p](Clip&, int f) { poseHappy(*p, f); });
}

}  // namespace effectart
