/*
 * Holds a man's points and animates the shown value after a scored choice. gaugePoint takes the
 * new result at once, while gaugeDispPoint, the value drawn as fill height and percentage, follows
 * it in steps. setAddPoint prepares the effect and enters EFFECT, startGaugeUp sets it playing,
 * and _loop carries it through FILLING and HOLDING until gaugeEnd is raised. Without startGaugeUp
 * the effect stays on frame 2 and _loop keeps waiting in EFFECT.
 */
#include "screens/point_gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/sound_master.h"
#include "screens/point_gauge_art.h"
#include "story/tables.h"

using namespace plat;

PointGauge::PointGauge(SceneContext& ctx) : ctx_(ctx) {
    name = "point_gauge";
    mouseEnabled = false;
    mouseChildren = false;
    gaugeart::GaugeParts parts = gaugeart::buildGauge(*this);
    _mask = parts.mask;
    text_mc = parts.textMc;
    per_text = parts.perText;
    defaultMask = gaugeart::FILL_HEIGHT;
}

PointGauge::~PointGauge() = default;

std::string PointGauge::perText(double shown, double max) {
    // A maximum of 0 reads 0.0% instead of dividing by zero.
    double p = max > 0 ? shown / max * 100 : 0;
    p = std::clamp(p, 0.0, 100.0);
    // Tenths, cut: 53.78 shows 53.7 (a hair of tolerance so that 53.7 exactly stays 53.7).
    const long tenths = static_cast<long>(std::floor(p * 10 + 1e-7));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld.%ld%%", tenths / 10, tenths % 10);
    return buf;
}

void PointGauge::draw() {
    const double share = gaugePointMax > 0 ? std::clamp(gaugeDispPoint / gaugePointMax, 0.0, 1.0) : 0.0;
    if (_mask) gaugeart::drawMask(*_mask, defaultMask * share);
    if (per_text) {
        per_text->setText(perText(gaugeDispPoint, gaugePointMax));
        gaugeart::layoutText(*text_mc);
    }
}

void PointGauge::_start(int points, int max, int chara) {
    gaugePoint = points;
    gaugePointMax = max;
    gaugeDispPoint = points;
    gaugeDispStat = IDLE;
    gaugeDispTimeCnt = 0;
    gaugeEnd = 0;
    // chara_ starts at 0 and buildGauge has already dressed the gauge for 0, so the shapes are
    // redrawn only for a different man.
    if (chara != chara_) {
        chara_ = chara;
        gaugeart::dressGauge(*this, chara);
    }
    for (Clip* e : {EffectBad, EffectSyo, EffectDai})
        if (e) {
            e->visible = false;
            e->gotoAndStop(2);
        }
    draw();
}

const char* PointGauge::soundFor(int change) {
    if (change <= Tables::ADD_POINT_BAD) return "SE_HEART_GEN";
    if (change >= Tables::ADD_POINT_BEST) return "SE_HEART_DAI";
    return "SE_HEART_TYU";
}

Clip& PointGauge::effectFor(int change) {
    struct Slot {
        Clip** clip;
        int kind;
        Point at;
        const char* name;
    };
    // The slot carries the address of the member pointer, so a clip made below is remembered and
    // found again by later calls for the same class.
    const Slot slot = change <= Tables::ADD_POINT_BAD    ? Slot{&EffectBad, -1, {-8, -171}, "EffectBad"}
                      : change >= Tables::ADD_POINT_BEST ? Slot{&EffectDai, 2, {-10, -174}, "EffectDai"}
                                                         : Slot{&EffectSyo, 1, {-11, -179}, "EffectSyo"};
    if (!*slot.clip) {
        auto clip = gaugeart::buildEffect(slot.kind);
        clip->name = slot.name;
        clip->x = slot.at.x;
        clip->y = slot.at.y;
        clip->gotoAndStop(2);
        *slot.clip = static_cast<Clip*>(addChild(clip.get()));
    }
    return **slot.clip;
}

void PointGauge::setAddPoint(int change) {
    Clip& effect = effectFor(change);
    effect.visible = true;
    effect.alpha = 1;
    effect.gotoAndStop(2);
    if (auto* heart = effect.findAs<Clip>("_heart")) heart->gotoAndStop(2);
    setChildIndex(&effect, numChildren() - 1);

    // gaugePoint already holds the earlier result, so jumping to it loses no points.
    if (gaugeDispStat != IDLE) {  // the previous animation is cut short at its result
        gaugeDispStat = IDLE;
        gaugeDispPoint = gaugePoint;
        draw();
    }
    addPoint = change;
    gaugePoint = std::clamp(gaugePoint + change, 0, std::max(gaugePointMax, 0));
    // The step comes from the full change, not the clamped one. At 90 of 100, +20 moves about 0.83
    // a frame: the display reaches 100 after 12 frames and stays there for the other 12.
    dispPointDef = static_cast<double>(change) / GAUGE_DISP_TIME_CNT;
    gaugeDispStat = EFFECT;
    gaugeDispTimeCnt = 0;
    gaugeEnd = 0;
}

void PointGauge::startGaugeUp() {
    Clip& effect = effectFor(addPoint);
    effect.gotoAndPlay(2);
    // The heart is a nested clip with its own timeline; both start on frame 2 to stay in step.
    if (auto* heart = effect.findAs<Clip>("_heart")) heart->gotoAndPlay(2);
}

void PointGauge::_loop() {
    switch (gaugeDispStat) {
        case EFFECT: {
            Clip& effect = effectFor(addPoint);
            // During EFFECT the frame counter serves as the mark that the sound has been played.
            if (effect.currentFrame() == EFFECT_SOUND_FRAME && effect.isPlaying() && gaugeDispTimeCnt != EFFECT_SOUND_FRAME) {
                gaugeDispTimeCnt = EFFECT_SOUND_FRAME;  // once per effect, even if a frame is looked at twice
                ctx_.sound().playSE(soundFor(addPoint));
            }
            if (effect.currentFrame() >= EFFECT_END_FRAME) {
                gaugeDispStat = FILLING;
                gaugeDispTimeCnt = 0;
                effect.visible = false;
                effect.alpha = 1;
                effect.gotoAndStop(2);
                if (auto* heart = effect.findAs<Clip>("_heart")) heart->gotoAndStop(2);
            }
            break;
        }
        case FILLING:
            if (gaugeDispTimeCnt < GAUGE_DISP_TIME_CNT) {
                ++gaugeDispTimeCnt;
                gaugeDispPoint = std::clamp(gaugeDispPoint + dispPointDef, 0.0, static_cast<double>(std::max(gaugePointMax, 0)));
            } else {
                // Lands on the whole number, removing what rounding left over from 24 fractional
                // steps.
                gaugeDispPoint = gaugePoint;
                gaugeDispStat = HOLDING;
                gaugeDispTimeCnt = 0;
            }
            draw();
            break;
        case HOLDING:
            if (++gaugeDispTimeCnt >= GAUGE_HOLD_CNT) {
                gaugeDispStat = IDLE;
                // Raised after the hold, once the state is IDLE again; setAddPoint and _start also
                // clear it.
                gaugeEnd = 1;
            }
            break;
        default:
            break;
    }
}
