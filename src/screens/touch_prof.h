#pragma once
// The profile popup: a man's portrait over a band of his colour, his full name with its reading
// and his age, how the heroine knows him, and his long profile. It opens from a face in the talk,
// the talk list or the friend list, and once by itself the first time his talk is opened. A tap
// anywhere closes it once it has faded in.
//
// stat: 0 closed, 1 fading in, 2 shown, 3 fading out (the player closed it). The game scene
// drives the fades; _fade() is that step, written once.
#include "platform/display.h"
#include "scenekit/scene_context.h"

class touchProf : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, SHOWN = 2, FADE_OUT = 3 };
    static constexpr double FADE_STEP = 0.1;
    static constexpr double OPEN_X = 0, CLOSED_X = 3000;

    // Create with plat::make. Built hidden, off the screen.
    explicit touchProf(SceneContext& ctx);
    ~touchProf() override;

    // Shows man `character` (1-6), fully transparent, fading in from the next frame.
    void _open(int character);
    // One frame of the fades: in by 0.1 until shown; out by 0.1 once closed, then hidden and moved
    // off. True in the frame it has gone (the scene may then show the talk's first hint).
    bool _fade();
    void _remove();

    int stat = CLOSED;
    int myNumber = 0;

    plat::TextField* name_txt = nullptr;
    plat::TextField* hurigana_txt = nullptr;
    plat::TextField* nenrei_txt = nullptr;
    plat::TextField* kankei_txt = nullptr;
    plat::TextField* naiyou_txt = nullptr;
    plat::Sprite* _charPhoto = nullptr;

private:
    void onTap();
    SceneContext& ctx_;
    bool selfTouch_ = false;
};
