#pragma once
// The popup after an ending that offers to start the man's story again from its first message
// (his collected endings and fragments stay). Yes raises _is_ok for the talk screen and the game
// scene, which reset his story; the popup does not fade by itself then. No fades it out.
//
// stat: 0 closed, 1 fading in, 2 shown, 3 fading out. The buttons act only while stat is 2 and
// _is_ok is 0; other taps go by without a sound. With ads live it shows the 300 x 250 rectangle
// ad between the question and the buttons. The owner calls _loop() once per frame.
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class ResetPop : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, SHOWN = 2, FADE_OUT = 3 };
    static constexpr double NAME_Y_ADS = 172, QUESTION_Y_ADS = 216, BUTTONS_Y_ADS = 625;
    static constexpr double NAME_Y = 260, QUESTION_Y = 346, BUTTONS_Y = 572;
    static constexpr const char* AD_SLOT = "ad_300_250";
    static constexpr const char* QUESTION = "もう一度、はじめから\n物語をやり直しますか？";
    static constexpr const char* NOTE = "あつめたエンディングとハートのかけらは\nそのまま残ります";

    explicit ResetPop(SceneContext& ctx);
    ~ResetPop() override;

    void _open(int man);
    void _loop();
    void _remove();
    void onYes();
    void onNo();

    int stat = CLOSED;
    int _is_ok = 0;
    int man = 0;
    bool sinsaCheck = false;

    plat::TextField* name_txt = nullptr;
    plat::Sprite* _bunsyo = nullptr;
    plat::Sprite* yes_btn = nullptr;
    plat::Sprite* no_btn = nullptr;
    plat::Shape* _adWaku = nullptr;
    plat::Shape* _ad = nullptr;

private:
    void stopAd();
    SceneContext& ctx_;
    plat::Shape* card_ = nullptr;
};
