#pragma once
// The short animations that open an ending, one per kind: a heart that goes cold and cracks
// (bad endings), a warm glow that fills the screen (the normal ending) and a bloom of hearts (the
// happy ending). Each plays once from frame 1 with its sound and stops on its last frame, which
// shows the full-screen colour the ending movie's cover starts from; the game scene watches for
// that frame, closes the clip and starts the movie.
//
// The clip is drawn around its own origin; _start() places it at (320, 440). Create with
// plat::make; the design lives in ending_effects_art.cpp.
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class EndingEffect : public plat::Clip {
public:
    ~EndingEffect() override;
    // Shows the clip at (320, 440), plays it from frame 1 and plays its sound.
    void _start();
    // Back to frame 1, hidden.
    void _close();

    const int lastFrame;
    static constexpr double X = 320, Y = 440;

protected:
    EndingEffect(SceneContext& ctx, int lastFrame, const char* sound);
    SceneContext& ctx_;

private:
    const char* sound_;
};

class BadEffect final : public EndingEffect {
public:
    static constexpr int LAST_FRAME = 130;
    static constexpr const char* SOUND = "SE_BADHAIRU";
    explicit BadEffect(SceneContext& ctx);
};

class NomalEffect final : public EndingEffect {
public:
    static constexpr int LAST_FRAME = 115;
    static constexpr const char* SOUND = "SE_NORMALHAIRU";
    explicit NomalEffect(SceneContext& ctx);
};

class HappyEffect final : public EndingEffect {
public:
    static constexpr int LAST_FRAME = 155;
    static constexpr const char* SOUND = "SE_NORMALHAIRU";
    explicit HappyEffect(SceneContext& ctx);
};

// ending_effects_art.cpp: the designs. `area` is the whole display in the clip's coordinates.
namespace effectart {
void buildBad(plat::Clip& clip, const plat::Rect& area);
void buildNormal(plat::Clip& clip, const plat::Rect& area);
void buildHappy(plat::Clip& clip, const plat::Rect& area);
}  // namespace effectart
