/*
 * Runs the cover as a timeline: the poser sets visibility, place and art for a frame, and scripts
 * stop the clip at both ends, the last also detaching it.
 */
#include "platform/stage_size.h"
#include "shell/loading.h"

#include <algorithm>

Loading::Loading(double displayWidth, double displayHeight)
    : plat::Clip(TOTAL_FRAMES), art_(makeLoadingArt(*this, std::max(plat::STAGE_WIDTH, displayWidth), std::max(plat::STAGE_HEIGHT, displayHeight))) {
    name = "loading";
    addFrameScript(FRAME_HIDDEN, [this] { stop(); });
    addFrameScript(FRAME_GONE, [this] {
        stop();
        if (parent()) parent()->removeChild(this);
    });
    stop();
    setPoser([this](plat::Clip&, int frame) { pose(frame); });
}

Loading::~Loading() = default;

void Loading::pose(int frame) {
    bool shown = frame > FRAME_HIDDEN && frame < FRAME_GONE;
    visible = shown;
    if (frame == FRAME_HIDDEN) {
        x = OFF_X;
        y = 0;
    } else {
        x = CENTRE_X;
        y = CENTRE_Y;
    }
    // Must follow the visible assignment, which poseLoadingArt reads to start or stop the
    // heartbeat.
    if (art_) poseLoadingArt(*this, *art_, frame);
}

void Loading::_play(plat::Container& parent) {
    parent.addChild(this);
    // Enters past frame 1, whose script would stop the clip.
    gotoAndPlay(FRAME_SHOW);
}
