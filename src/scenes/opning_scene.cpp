#include "scenes/opning_scene.h"

#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "platform/runtime.h"
#include "shell/main.h"
#include "shell/scene_controller.h"

namespace {

void playSE(const char* name) {
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE(name);
}

}  // namespace

OpningScene::OpningScene() {
    name = "OpningScene";
    Main* m = Main::getInstance();
    Art art = buildArt(m ? m->displayWidth : 640, m ? m->displayHeight : 960);
    _op = art.op;
    holdPose_ = art.holdPose;
    // The animation waits on its first frame until the scene may begin.
    _op->gotoAndStop(1);
    add(_op);
    // The layout guide of the design is not part of the picture.
    if (auto* guide = _op->find("layoutGuide")) {
        guide->visible = false;
        if (guide->parent()) guide->parent()->removeChild(guide);
    }
    startBtn = _op->findAs<plat::Sprite>("startBtn");
    _button = startBtn ? startBtn->find("_button") : nullptr;
}

OpningScene::~OpningScene() {
    stopLoop();
    if (Main* m = Main::getInstance(); m && m->myClickManager && _button) m->myClickManager->removeEventListener(_button);
}

void OpningScene::startLoop() {
    if (loopId_ != 0 || !plat::hasRuntime() || !plat::rt().loop) return;
    loopId_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
}

void OpningScene::stopLoop() {
    if (loopId_ == 0) return;
    if (plat::hasRuntime() && plat::rt().loop) plat::rt().loop->removeEnterFrame(loopId_);
    loopId_ = 0;
}

// The theme, unless it is already playing (it carries on from one scene into the next).
void OpningScene::playTheme() {
    if (Main* m = Main::getInstance(); m && m->soundMaster && m->soundMaster->nowBGM() != OpningScene::THEME)
        m->soundMaster->playBGM(OpningScene::THEME);
}

void OpningScene::_start() {
    startLoop();
    playTheme();
    if (_op->currentFrame() < HOLD_FRAME) _op->play();
    lastFrame_ = _op->currentFrame();
    Main* m = Main::getInstance();
    if (m && m->myClickManager && _button)
        m->myClickManager->addEventListener(_button, [this](plat::Event&) { onStartButton(); });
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
        if (Main* m = Main::getInstance(); m && m->sceneController) m->sceneController->toScene(NEXT_SCENE);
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
    stopLoop();
    Main* m = Main::getInstance();
    if (m && m->myClickManager) {
        if (_button) m->myClickManager->removeEventListener(_button);
        m->myClickManager->removeEventListenerAll(this);
    }
    adStopAll();
    if (m && m->soundMaster) m->soundMaster->stopBGM();
}

void OpningScene::_taiki() {
    stopLoop();
    adStopAll();
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopBGM();
}

void OpningScene::_fukki() {
    startLoop();
    playTheme();
}
