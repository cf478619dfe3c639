#include "scenes/opning_scene.h"

#include "lib/sound_master.h"
#include "scenekit/scene_navigator.h"

OpningScene::OpningScene(SceneContext& ctx) : SceneBase(ctx) {
    name = "OpningScene";
    Art art = buildArt(ctx.display().displayWidth, ctx.display().displayHeight, ctx.pictures());
    _op = art.op;
    holdPose_ = art.holdPose;
    startBtn = art.startBtn;
    _button = art.button;
    // The animation waits on its first frame until the scene may begin.
    _op->gotoAndStop(1);
    add(_op);
}

OpningScene::~OpningScene() = default;

// The theme, unless it is already playing (it carries on from one scene into the next).
void OpningScene::playTheme() {
    if (ctx.sound().nowBGM() != THEME) ctx.sound().playBGM(THEME);
}

void OpningScene::_start() {
    startLoop();
    playTheme();
    if (_op->currentFrame() < HOLD_FRAME) _op->play();
    lastFrame_ = _op->currentFrame();
    onClick(_button, [this](plat::Event&) { onStartButton(); });
    if (adZengamenCnt() == 0) adStartJishaZengamen();
}

void OpningScene::play_loop() {
    // a. A covering ad stops the animation.
    if (adCovering()) {
        if (!pauseFlg) resumePlaying_ = _op->isPlaying();
        _op->stop();
        pauseFlg = true;
        return;
    }
    // b. The ad has gone: go on where it stood (a held frame stays held).
    if (pauseFlg) {
        if (resumePlaying_) _op->play();
        pauseFlg = false;
    }
    const int f = _op->currentFrame();
    // c. The message chime and the big heart, once each when the animation reaches them.
    if (lastFrame_ < NOTICE_FRAME && f >= NOTICE_FRAME) playSE("SE_TUTI");
    if (lastFrame_ < HEART_FRAME && f >= HEART_FRAME) playSE("SE_HEART_DAI");
    // The held frame breathes on its own.
    if (f == HOLD_FRAME && !_op->isPlaying() && holdPose_) holdPose_(holdTick_++);
    lastFrame_ = f;
    // d. The end of the animation leads to the character selection, once.
    if (f >= END_FRAME && !endFlg) {
        endFlg = true;
        ctx.nav().toScene(NEXT_SCENE);
    }
}

void OpningScene::onStartButton() {
    // The button acts only while the animation holds for it; otherwise nothing happens.
    if (endFlg || _op->currentFrame() != HOLD_FRAME) return;
    playSE("SE_CLICK");
    _op->gotoAndPlay(GO_FRAME);
    if (pauseFlg) {  // tapped while an ad held the scene: go on once it has gone
        _op->stop();
        resumePlaying_ = true;
    }
}

void OpningScene::_remove() {
    stopAll();
    adStopAll();
    ctx.sound().stopBGM();
}

void OpningScene::_taiki() {
    stopLoop();
    adStopAll();
    ctx.sound().stopBGM();
}

void OpningScene::_fukki() {
    startLoop();
    playTheme();
}
