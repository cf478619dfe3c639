#pragma once
// The opening scene of the first run: an animation of the heroine's room at night (her phone
// lights up, a message arrives with a soft glow, a heart blooms), held on a start button; after
// the tap the heart beats once more and the scene leads to the character selection.
//
// The animation `_op` is a clip of END_FRAME frames posed by the design in opning_scene_art.cpp.
// It holds at HOLD_FRAME, where only the start button (`_op.startBtn._button`) lets it go on from
// GO_FRAME; the message chime plays as the notice arrives (NOTICE_FRAME), the big heart sound at
// HEART_FRAME, and the scene changes at END_FRAME. The theme plays from the start until the
// scene stops its music. While a full-screen ad covers the scene the animation stands still.
#include <functional>
#include <memory>
#include <string>

#include "platform/loop.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_base.h"

class BitmapDataMaster;

class OpningScene : public SceneBase {
public:
    static constexpr int HOLD_FRAME = 176;   // holds here; the start button acts only on this frame
    static constexpr int GO_FRAME = 177;     // where the start button lets the animation go on
    static constexpr int NOTICE_FRAME = 52;  // the notice slides in: "SE_TUTI"
    static constexpr int HEART_FRAME = 204;  // "SE_HEART_DAI"
    static constexpr const char* THEME = "BGM_OP";  // the tune of the opening and the title
    static constexpr int END_FRAME = 237;    // the change to the character selection
    static constexpr const char* NEXT_SCENE = "SelectScene";

    explicit OpningScene(SceneContext& ctx);
    ~OpningScene() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override;
    void _fukki() override;
    void _chudan() override {}
    void _active() override {}

    // ---- parts and state ----
    std::shared_ptr<plat::Clip> _op;
    plat::Sprite* startBtn = nullptr;         // _op.startBtn
    plat::DisplayObject* _button = nullptr;   // _op.startBtn._button, the tap target
    bool pauseFlg = false;                    // a covering ad has stopped the animation
    bool endFlg = false;                      // the selection scene has been asked for

    // ---- advertising hooks ----
    // Where the scene meets the application's ads (tests replace them).
    // Whether an interstitial, the own-app wall or the full-screen own ad is on screen.
    virtual bool adCovering() const { return ctx.ads().covering(); }
    // The number of full-screen own ads started in this run (`zengamenCnt`).
    virtual int adZengamenCnt() const { return ctx.ads().zengamenCnt(); }
    // `_start_jishaZengamen()`: start the full-screen own ad.
    virtual void adStartJishaZengamen() { ctx.ads().startZengamen(); }
    // `_adStopAll()`: stop every ad slot.
    virtual void adStopAll() { ctx.ads().stopAll(); }

    // The design: the clip with its named parts, its frame painter and its frame actions, and a
    // pose for the held frame (tick counts the frames spent holding).
    struct Art {
        std::shared_ptr<plat::Clip> op;
        std::function<void(int tick)> holdPose;
        plat::Sprite* startBtn = nullptr;         // the start button
        plat::DisplayObject* button = nullptr;    // its tap target
    };
    static Art buildArt(double displayWidth, double displayHeight, BitmapDataMaster& pictures);

private:
    void onStartButton();
    void playTheme();

    std::function<void(int)> holdPose_;
    bool resumePlaying_ = false;  // whether the animation was playing when an ad stopped it
    int lastFrame_ = 0;
    int holdTick_ = 0;
};
