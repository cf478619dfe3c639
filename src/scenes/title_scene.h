#pragma once
// The title scene of every later start: the game's name over a rose sky with drifting hearts and
// petals and a pulsing "タップしてはじめる". A tap anywhere plays the leaving animation; two
// seconds after it the scene leads into the game scene. The gentle theme of the opening plays
// while the title waits and stops with the scene's music.
//
// The animation `_op` (designed in title_scene_art.cpp) loops its waiting frames 1 to
// IDLE_LAST_FRAME, plays LEAVE_FRAME to LEFT_FRAME after the tap and holds there.
// `_op` is also the tap target, without the press darkening. While the scene waits for its tap, a
// covering full-screen ad holds the animation still.
#include <functional>
#include <memory>
#include <string>

#include "platform/loop.h"
#include "platform/picture.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_base.h"

class TitleScene : public SceneBase {
public:
    static constexpr int IDLE_LAST_FRAME = 540;  // the waiting animation loops back to frame 1 here
    static constexpr int LEAVE_FRAME = 541;      // start of the leaving animation
    static constexpr int LEFT_FRAME = 621;       // its end; the delay counts from here
    static constexpr const char* NEXT_SCENE = "GameScene";
    static constexpr const char* THEME = "BGM_OP";  // the gentle theme the opening also plays

    enum Stat { WAITING = 0, LEAVING = 1, GONE = 2 };

    explicit TitleScene(SceneContext& ctx);
    ~TitleScene() override;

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
    int stat = WAITING;
    bool pauseFlg = false;   // a covering ad holds the waiting animation
    int waitCnt = 0;         // frames counted at LEFT_FRAME
    // Frames to wait at LEFT_FRAME: two seconds at the application's frame rate.
    int delayFrames() const;

    // ---- advertising hooks ----
    // Where the scene meets the application's ads (tests replace them).
    // Whether an interstitial, the own-app wall or the full-screen own ad is on screen.
    virtual bool adCovering() const { return ctx.ads().covering(); }
    // The number of full-screen own ads started in this run (`zengamenCnt`).
    virtual int adZengamenCnt() const { return ctx.ads().zengamenCnt(); }
    // `_start_jishaZengamen()`: start the full-screen own ad.
    virtual void adStartJishaZengamen() { ctx.ads().startZengamen(); }
    // `_reload_sec_over()` on the rectangle slots 600 x 500, 450 x 375, 300 x 250 and the in-feed
    // slots 590 x 85, 390 x 85, 400 x 85, so that the game scene's ads are ready.
    virtual void adReloadSlots() { ctx.ads().reloadSlots(); }
    // `_adStopAll()`: stop every ad slot.
    virtual void adStopAll() { ctx.ads().stopAll(); }

    // The design: the clip with its named parts, its frame painter and its frame actions.
    // keyVisual: the picture of the six (null: the title stands without them).
    static std::shared_ptr<plat::Clip> buildArt(double displayWidth, double displayHeight, const plat::Picture& keyVisual);

private:
    void playTheme();
    void onTap();
};
