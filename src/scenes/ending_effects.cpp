/*
 * Plays the clips that lead into an ending. The base class owns the playback: _start places the
 * clip, shows it and runs it with its sound, a script on the last frame stops it, and _close
 * rewinds and hides it. Each subclass supplies a length, a sound and a design built to fit the
 * display.
 */
#include "scenes/ending_effects.h"

#include "lib/sound_master.h"

namespace {

// The whole display, seen from the clip's origin at (320, 440) of the stage.
plat::Rect displayAround(const SceneDisplay& d) {
    // With no margins the area starts at (-320, -440), the stage's corner as seen from the clip.
    return {-EndingEffect::X - d.marginX(), -EndingEffect::Y - d.marginY(), d.displayWidth, d.displayHeight};
}

}  // namespace

EndingEffect::EndingEffect(SceneContext& ctx, int last, const char* sound)
    : plat::Clip(last), lastFrame(last), ctx_(ctx), sound_(sound) {
    // The clip holds its last frame until the owner closes it.
    addFrameScript(last, [this] { stop(); });
    mouseEnabled = false;
    mouseChildren = false;
    // Hidden until _start, which lets the owner build the clip well ahead of time.
    visible = false;
    x = X;
    y = Y;
}

EndingEffect::~EndingEffect() = default;

void EndingEffect::_start() {
    x = X;
    y = Y;
    visible = true;
    alpha = 1;
    gotoAndPlay(1);
    ctx_.sound().playSE(sound_);
}

void EndingEffect::_close() {
    gotoAndStop(1);
    visible = false;
}

BadEffect::BadEffect(SceneContext& ctx) : EndingEffect(ctx, LAST_FRAME, SOUND) {
    name = "badEffect";
    effectart::buildBad(*this, displayAround(ctx.display()));
    // Comes after the build, because the poser that lays out frame 1 is set there.
    gotoAndStop(1);
}

NomalEffect::NomalEffect(SceneContext& ctx) : EndingEffect(ctx, LAST_FRAME, SOUND) {
    name = "normalEffect";
    effectart::buildNormal(*this, displayAround(ctx.display()));
    gotoAndStop(1);
}

HappyEffect::HappyEffect(SceneContext& ctx) : EndingEffect(ctx, LAST_FRAME, SOUND) {
    name = "happyEffect";
    effectart::buildHappy(*this, displayAround(ctx.display()));
    gotoAndStop(1);
}
