#pragma once
// The affection gauge behind the talk log: his points as a heart that fills from the bottom and a
// percentage. After a scored choice it plays the heart effect of the reply's class (a cracking
// heart for a poor reply, a warm pulse for a good one, a bloom for the best) with its sound, then
// fills or empties to the new value over one second and holds it a moment.
//
// gaugeDispStat: 0 idle, 1 effect, 2 filling, 3 holding. The talk screen calls _loop() once per
// frame, reads gaugeEnd when an animation is over and clears it.
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class PointGauge : public plat::Sprite {
public:
    enum Stat { IDLE = 0, EFFECT = 1, FILLING = 2, HOLDING = 3 };
    // The effect's sound plays on this frame, and the fill starts on this one.
    static constexpr int EFFECT_SOUND_FRAME = 16;
    static constexpr int EFFECT_END_FRAME = 80;
    // Filling takes one second of frames; the new value is then held for half a second.
    static constexpr int GAUGE_DISP_TIME_CNT = 24;
    static constexpr int GAUGE_HOLD_CNT = 12;

    // Builds the gauge from its design. Create with plat::make.
    explicit PointGauge(SceneContext& ctx);
    ~PointGauge() override;

    // Shows `points` of `max` for man `chara`, with no animation.
    void _start(int points, int max, int chara);
    // A scored choice changed his points by `change` (-10, +10 or +20).
    void setAddPoint(int change);
    // The log has faded out: the effect plays.
    void startGaugeUp();
    void _loop();

    // "53.7%": the whole percent and its first decimal, cut, not rounded.
    static std::string perText(double shown, double max);

    int gaugePoint = 0;
    int gaugePointMax = 0;
    double gaugeDispPoint = 0;
    int gaugeDispStat = IDLE;
    int gaugeDispTimeCnt = 0;
    int addPoint = 0;
    double dispPointDef = 0;
    int gaugeEnd = 0;
    double defaultMask = 0;

    // The parts (owned by the display tree). The effect clips are made on first use.
    plat::Shape* _mask = nullptr;
    plat::Sprite* text_mc = nullptr;
    plat::TextField* per_text = nullptr;
    plat::Clip* EffectBad = nullptr;
    plat::Clip* EffectSyo = nullptr;
    plat::Clip* EffectDai = nullptr;

private:
    // The effect clip of a change's class, made when first asked for.
    plat::Clip& effectFor(int change);
    static const char* soundFor(int change);
    void draw();

    SceneContext& ctx_;
    int chara_ = 0;
};
