#pragma once
// The banner that drops in from the top of the display when he writes (his face, his name and
// the line) or posts on the timeline, stays a second and fades. One banner per game scene; a new
// announcement restarts it.
//
// stat: 0 hidden, 1 dropping in, 2 shown, 3 fading out. The scene calls _loop every frame and
// keeps the banner in front while it shows.
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class InfoPop : public plat::Sprite {
public:
    // hosei: how far the display reaches above the stage.
    InfoPop(SceneContext& ctx, double hosei);

    void _TL_info(int c);
    void _TK_info(int c, const std::string& text);
    void _loop();

    int stat = 0;
    double dis = 0;  // the distance left to the target
    int cnt = 0;     // frames shown

    static constexpr double REST_X = 320, REST_Y = -113;
    static constexpr int SHOWN_FRAMES = 24;

    struct Parts {
        plat::Clip* look = nullptr;          // frame 1 a message, frame 2 a timeline post
        plat::Sprite* face = nullptr;        // his face, on the message look
        plat::TextField* text = nullptr;
    };
    Parts parts;

private:
    void restart();
    SceneContext& ctx_;
    double targetY_;
    std::shared_ptr<plat::Bitmap> face_;
};

// info_pop_art.cpp
InfoPop::Parts buildInfoPopArt(InfoPop& pop);
