// The gauge is a watermark behind the talk: a big soft heart whose fill rises from its point as
// his feelings grow, in rose warmed by his own colour, with the percentage below it. The effects
// are played over it after each scored choice.
#include "screens/point_gauge_art.h"

#include <cmath>
#include <numbers>
#include <string>

#include "lib/art_kit.h"
#include "lib/theme.h"

using namespace plat;

namespace gaugeart {

namespace {

// Matches the lower tip drawn by halfHeart, 14.5 units below the centre before scaling. The fill's
// gradient and the mask's foot both depend on it.
constexpr double kHalfH = 14.5 * HEART_SCALE;  // the heart reaches this far above and below its centre

// Mixes two colours channel by channel: t = 0 gives a, t = 1 gives b. Halfway between 0x00 and
// 0xFF a channel is 127.5 and rounds to 128.
uint32_t blend(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(x)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// One half of the heart (side +1 right, -1 left), cut down the middle by a zigzag crack.
void halfHeart(Graphics& g, double cx, double cy, double scale, int side) {
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        // Half a turn of the heart curve, from the notch (t = 0) down to the point (t = pi). hx is
        // 0 at both ends, so the outline begins and ends on the middle line, and side mirrors what
        // lies between.
        const double t = std::numbers::pi * i / steps;
        const double s = std::sin(t);
        const double hx = 16 * s * s * s;
        const double hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The 2.5 centres the curve vertically: hy is 5 at the notch and -17 at the point, which
        // puts them 7.5 above and 14.5 below cy, the same values as top and bottom below.
        const double px = cx + side * hx * scale, py = cy - (hy + 2.5) * scale;
        if (i == 0) g.moveTo(px, py);
        else g.lineTo(px, py);
    }
    // Back up the crack from the point to the notch.
    const double top = cy - 7.5 * scale, bottom = cy + 14.5 * scale;
    // The offsets are not multiplied by side, so both halves share one crack line and fit together
    // until they drift apart.
    const double zig[] = {0.8, -1.6, 1.2, -1.0, 0.9};
    for (int k = 4; k >= 0; --k) {
        const double y = top + (bottom - top) * (k + 0.5) / 6;
        g.lineTo(cx + zig[k] * scale, y);
    }
    g.lineTo(cx, top);
    g.closePath();
}

void heart(Graphics& g, double cx, double cy, double scale, uint32_t color, double alpha) {
    if (alpha <= 0.001 || scale <= 0.001) return;
    g.beginFill(color, alpha);
    artkit::heartPath(g, cx, cy, scale, 48);
    g.endFill();
}

// A heart with a soft shine on its left lobe.
void shinyHeart(Graphics& g, double cx, double cy, double scale, uint32_t color, uint32_t deep, double alpha) {
    if (alpha <= 0.001 || scale <= 0.001) return;
    // The gradient spans 15 units either way before scaling, just beyond the outline, so the
    // shading keeps its proportions while the heart pops and beats.
    g.beginLinearGradient({cx, cy - 15 * scale}, {cx, cy + 15 * scale}, {{0, color, alpha}, {1, deep, alpha}});
    artkit::heartPath(g, cx, cy, scale, 48);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.45 * alpha);
    g.drawEllipse(cx - 10 * scale, cy - 9 * scale, 6 * scale, 4 * scale);
    g.endFill();
}

struct EffectParts {
    Shape* aura = nullptr;
    Shape* heartShape = nullptr;
    Shape* burst = nullptr;
};

// How big the heart of each class is at frame f, and how much of it shows.
void poseHeart(Shape& s, int kind, int f) {
    // Redraws the heart from scratch for frame f, so a pose depends on the frame number alone and
    // jumping back to frame 2 needs no other reset. Frame 1 stays empty.
    Graphics& g = s.graphics;
    g.clear();
    if (f <= 1) return;
    const double pop = artkit::easeBack(artkit::span(f, 2, 14));
    const double fadeOut = 1 - artkit::span(f, kind == -1 ? 56 : 64, 80);
    if (kind == -1) {
        // A grey-blue heart that cracks in two on the sound and sinks apart.
        const uint32_t cold = theme::BAD_TONE, pale = blend(theme::BAD_TONE, 0xFFFFFF, 0.45);
        const double scale = 3.4 * pop;
        // The break comes on frame 16, the same as PointGauge::EFFECT_SOUND_FRAME; change one and
        // the crack no longer meets its sound.
        if (f < 16) {
            shinyHeart(g, 0, 0, scale, pale, cold, fadeOut);
            return;
        }
        const double t = artkit::easeOut(artkit::span(f, 16, 60));
        for (int side : {-1, 1}) {
            // Fixed at 50 either way because the full heart at scale 3.4 reaches 14.5 * 3.4 =
            // 49.3.
            g.beginLinearGradient({0, -50}, {0, 50}, {{0, pale, fadeOut}, {1, cold, fadeOut}});
            // Sideways movement grows with t and the fall with its square, so the halves part
            // first and then drop: at t = 0.5 they are 11 units out and 8.5 down.
            halfHeart(g, side * 22 * t, 34 * t * t, scale, side);
            g.endFill();
        }
        // Shards falling from the crack.
        g.beginFill(pale, 0.8 * fadeOut * (1 - t));
        for (int k = 0; k < 5; ++k) {
            // Shards spread and fall at different speeds: from t = 0 to 1 the first goes from x =
            // -9 to -27 and drops 70, while the fifth drops 98.
            const double x = (k - 2) * 9 * (0.5 + t), y = -10 + 70 * t + k * 7 * t;
            g.moveTo(x, y - 6);
            g.lineTo(x + 5, y + 3);
            g.lineTo(x - 4, y + 5);
            g.closePath();
        }
        g.endFill();
        return;
    }
    const bool best = kind == 2;
    const double base = best ? 4.6 : 3.8;
    // A beat on the sound, a second smaller one after it.
    const double beat1 = std::exp(-std::pow((f - 17) / 3.0, 2)) * (best ? 0.35 : 0.22);
    // Both beats are bell curves over the frame number, peaking at frames 17 and 30 and down to
    // about 37% three frames either side. At frame 17 the best heart's scale gains 0.35 * 4.6 =
    // 1.61.
    const double beat2 = std::exp(-std::pow((f - 30) / 3.0, 2)) * 0.12;
    // Negative y is up: the best heart floats 26 units with easing, the good one 14.
    const double rise = best ? -26 * artkit::easeInOut(artkit::span(f, 30, 80)) : -14 * artkit::span(f, 30, 80);
    const double scale = base * (pop + beat1 + beat2);
    shinyHeart(g, 0, rise, scale, best ? theme::HAPPY_TONE : blend(theme::ROSE, 0xFFFFFF, 0.3), best ? theme::ROSE : theme::DEEP_ROSE,
               fadeOut);
}

void poseAura(Shape& s, int kind, int f) {
    Graphics& g = s.graphics;
    g.clear();
    if (f <= 1) return;
    const double in = artkit::span(f, 2, 16);
    const double out = 1 - artkit::span(f, 56, 80);
    if (kind == -1) {
        artkit::glow(g, 0, 0, 150 * in, theme::BAD_TONE, 0.25 * out);
        return;
    }
    const uint32_t c = kind == 2 ? theme::HAPPY_TONE : theme::ROSE;
    // This glow begins at 60% of its radius (126 of 210 for the best), but its opacity also starts
    // from the same progress, so it swells in without a hard edge.
    artkit::glow(g, 0, 0, (kind == 2 ? 210 : 160) * (0.6 + 0.4 * in), c, (kind == 2 ? 0.55 : 0.35) * in * out);
}

void poseBurst(Shape& s, int kind, int f) {
    Graphics& g = s.graphics;
    g.clear();
    // The burst starts with the sound frame; a poor reply has none.
    if (f < 16 || kind == -1) return;
    const double t = artkit::span(f, 16, 72);
    const double e = artkit::easeOut(t);
    const double a = 1 - artkit::span(f, 48, 76);
    // A ring that widens from the beat.
    const double ring = artkit::span(f, 16, 34);
    // The ring thins from 7 towards 1 while it fades and widens from radius 60 to 200; it is left
    // out once it has finished.
    if (ring < 1) {
        g.lineStyle(6 * (1 - ring) + 1, 0xFFFFFF, 0.8 * (1 - ring));
        g.drawCircle(0, 0, 60 + 140 * artkit::easeOut(ring));
        g.lineStyle();
    }
    const int count = kind == 2 ? 12 : 6;
    for (int k = 0; k < count; ++k) {
        // The hearts fan out around straight up. Twelve at 0.52 rad span 5.72 rad, almost a full
        // circle; six at 0.6 span 3 rad, about the upper half.
        const double ang = -std::numbers::pi / 2 + (k - (count - 1) / 2.0) * (kind == 2 ? 0.52 : 0.6);
        // The remainder cycles through 0, 1, 2, giving reach factors of 0.8, 1.05 and 1.3, so
        // neighbours do not line up on one circle.
        const double dist = (kind == 2 ? 190 : 130) * e * (0.8 + 0.25 * ((k * 7) % 3));
        const double x = std::cos(ang) * dist, y = std::sin(ang) * dist * 0.85 - 30 * t;
        const uint32_t col = k % 3 == 0 ? 0xFFFFFF : (k % 3 == 1 ? theme::HAPPY_TONE : theme::ROSE);
        heart(g, x, y, (kind == 2 ? 0.9 : 0.7) * (1 - 0.4 * t), col, a);
    }
    if (kind == 2) {
        for (int k = 0; k < 6; ++k) {
            const double ang = k * std::numbers::pi / 3 + 0.3;
            const double dist = 120 * e + 40;
            const double x = std::cos(ang) * dist, y = std::sin(ang) * dist;
            // Six sparkles shrink from 18 units to 4 while they move from 40 to 160 units out.
            const double r = 14 * (1 - t) + 4;
            g.beginFill(0xFFFFFF, a);
            g.moveTo(x, y - r);
            // Control points at 0.22 of the radius pull the sides towards the centre, which turns
            // the diamond into a four-pointed star.
            g.curveTo(x + r * 0.22, y - r * 0.22, x + r, y);
            g.curveTo(x + r * 0.22, y + r * 0.22, x, y + r);
            g.curveTo(x - r * 0.22, y + r * 0.22, x - r, y);
            g.curveTo(x - r * 0.22, y - r * 0.22, x, y - r);
            g.closePath();
            g.endFill();
        }
    }
}

}  // namespace

GaugeParts buildGauge(Sprite& gauge) {
    auto back = make<Shape>();
    back->name = "gauge_back";
    gauge.addChild(back.get());
    auto fill = make<Shape>();
    fill->name = "gauge_fill";
    gauge.addChild(fill.get());
    auto line = make<Shape>();
    line->name = "gauge_line";
    gauge.addChild(line.get());
    auto mask = make<Shape>();
    mask->name = "_mask";
    gauge.addChild(mask.get());
    // Only the fill is clipped, so the pale heart behind it and the outline stay whole at every
    // level.
    fill->setMask(mask.get());

    auto textMc = make<Sprite>();
    textMc->name = "text_mc";
    textMc->y = 40;
    textMc->alpha = 0.5;
    auto caption = artkit::label("彼の好感度", theme::TEXT_SMALL, theme::DEEP_ROSE, true, 300);
    caption->name = "caption_txt";
    textMc->addChild(caption.get());
    auto per = artkit::label("50.0%", 56, theme::ROSE, true, 300, TextAlign::Center, false);
    per->name = "per_text";
    textMc->addChild(per.get());
    gauge.addChild(textMc.get());
    layoutText(*textMc);
    // Must follow the addChild calls, since dressGauge finds the shapes by name among the gauge's
    // children.
    dressGauge(gauge, 0);

    GaugeParts parts;
    parts.mask = mask.get();
    parts.textMc = textMc.get();
    parts.perText = per.get();
    // A half-full heart to match the "50.0%" placeholder, until PointGauge::draw sets real values.
    drawMask(*mask, FILL_HEIGHT / 2);
    return parts;
}

// Clears and redraws the three heart shapes in colours tinted slightly towards his own. The mask
// and the text are left alone, so the fill level survives a change of man.
void dressGauge(Sprite& gauge, int chara) {
    const uint32_t his = theme::characterColor(chara);
    const uint32_t top = blend(theme::HAPPY_TONE, his, 0.08), deep = blend(theme::ROSE, his, 0.1);
    if (auto* back = gauge.findAs<Shape>("gauge_back")) {
        Graphics& g = back->graphics;
        g.clear();
        g.beginFill(0xFFFFFF, 0.55);
        artkit::heartPath(g, 0, HEART_CY, HEART_SCALE, 96);
        g.endFill();
    }
    if (auto* fill = gauge.findAs<Shape>("gauge_fill")) {
        Graphics& g = fill->graphics;
        g.clear();
        g.beginLinearGradient({0, HEART_CY - kHalfH}, {0, HEART_CY + kHalfH},
                              {{0, blend(top, 0xFFFFFF, 0.2), 0.9}, {1, deep, 0.9}});
        artkit::heartPath(g, 0, HEART_CY, HEART_SCALE, 96);
        g.endFill();
        // The surface of the fill catches the light.
        g.beginFill(0xFFFFFF, 0.22);
        // Drawn into the fill's own shape and so clipped with it: the highlight appears only when
        // the level reaches the upper left lobe.
        g.drawEllipse(-120, HEART_CY - 100, 70, 44);
        g.endFill();
    }
    if (auto* line = gauge.findAs<Shape>("gauge_line")) {
        Graphics& g = line->graphics;
        g.clear();
        g.lineStyle(5, blend(theme::ROSE, 0xFFFFFF, 0.35), 0.7);
        artkit::heartPath(g, 0, HEART_CY, HEART_SCALE, 96);
        g.lineStyle();
    }
}

void drawMask(Shape& mask, double height) {
    Graphics& g = mask.graphics;
    g.clear();
    if (height <= 0) return;
    // The two extra units go below the point of the heart. The top edge works out as HEART_CY +
    // kHalfH - height, so the surface stands exactly height above the point.
    const double bottom = HEART_CY + kHalfH + 2;
    g.beginFill(0x000000);
    g.drawRect(-200, bottom - height - 2, 400, height + 2);
    g.endFill();
}

// The caption sits above y = 0 and the percentage below it, both centred on x = 0.
// PointGauge::draw calls this after each text change, because the box height follows the text.
void layoutText(Sprite& textMc) {
    auto* caption = textMc.findAs<TextField>("caption_txt");
    auto* per = textMc.findAs<TextField>("per_text");
    if (caption) {
        caption->x = -caption->boxWidth() / 2;
        caption->y = -caption->textHeight() - 2;
    }
    if (per) {
        per->setBox(300, per->textHeight() + 4);
        per->x = -150;
        per->y = 0;
    }
}

std::shared_ptr<Clip> buildEffect(int kind) {
    // The length has to reach PointGauge::EFFECT_END_FRAME (80), or _loop would never leave its
    // effect state.
    auto clip = make<Clip>(80);
    auto aura = make<Shape>();
    aura->name = "aura";
    clip->addChild(aura.get());
    auto heartClip = make<Clip>(80);
    // PointGauge looks the nested clip up by this name to start and stop it along with the outer
    // one. It lies between aura and burst, so the glow is behind the heart and the sparks in
    // front.
    heartClip->name = "_heart";
    auto heartShape = make<Shape>();
    heartClip->addChild(heartShape.get());
    clip->addChild(heartClip.get());
    auto burst = make<Shape>();
    burst->name = "burst";
    clip->addChild(burst.get());
    clip->mouseEnabled = false;
    clip->mouseChildren = false;

    // The posers and frame scripts hold plain pointers to parts of the same clip. A shared pointer
    // to the clip inside its own script would keep it alive for good.
    heartClip->setPoser([s = heartShape.get(), kind](Clip&, int f) { poseHeart(*s, kind, f); });
    heartClip->addFrameScript(80, [c = heartClip.get()] { c->stop(); });
    clip->setPoser([a = aura.get(), b = burst.get(), kind](Clip&, int f) {
        poseAura(*a, kind, f);
        poseBurst(*b, kind, f);
    });
    // Stopping on the last frame holds the clip there, where _loop's test for the end frame finds
    // it.
    clip->addFrameScript(80, [c = clip.get()] { c->stop(); });
    return clip;
}

}  // namespace gaugeart
