#include "scenes/title_scene.h"

#include <cmath>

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

TitleScene::TitleScene() {
    name = "TitleScene";
    Main* m = Main::getInstance();
    _op = buildArt(m ? m->displayWidth : 640, m ? m->displayHeight : 960);
    // The animation waits on its first frame until the scene may begin.
    _op->gotoAndStop(1);
    _op->mouseChildren = false;  // the whole title is one tap target
    add(_op);
    // The layout guide of the design is not part of the picture.
    if (auto* guide = _op->find("layoutGuide")) {
        guide->visible = false;
        if (guide->parent()) guide->parent()->removeChild(guide);
    }
}

TitleScene::~TitleScene() {
    stopLoop();
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListener(_op.get());
}

int TitleScene::delayFrames() const {
    Main* m = Main::getInstance();
    return int(std::lround((m ? m->fps : 24) * 2));
}

void TitleScene::startLoop() {
    if (loopId_ != 0 || !plat::hasRuntime() || !plat::rt().loop) return;
    loopId_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
}

void TitleScene::stopLoop() {
    if (loopId_ == 0) return;
    if (plat::hasRuntime() && plat::rt().loop) plat::rt().loop->removeEnterFrame(loopId_);
    loopId_ = 0;
}

// The theme of the opening, unless it is already playing.
void TitleScene::playTheme() {
    if (Main* m = Main::getInstance(); m && m->soundMaster && m->soundMaster->nowBGM() != THEME)
        m->soundMaster->playBGM(THEME);
}

void TitleScene::_start() {
    startLoop();
    playTheme();
    if (stat == WAITING) _op->play();
    if (Main* m = Main::getInstance(); m && m->myClickManager) {
        m->myClickManager->addEventListener(_op.get(), [this](plat::Event&) { onTap(); });
        m->myClickManager->setDownMeido(_op.get(), 0);  // no press darkening on the title
    }
    adReloadSlots();
    if (adZengamenCnt() == 0) adStartJishaZengamen();
}

void TitleScene::play_loop() {
    if (stat == WAITING) {
        // A covering ad holds the waiting animation; it goes on once none is shown.
        if (adCovering()) {
            _op->stop();
            pauseFlg = true;
            return;
        }
        if (pauseFlg) {
            _op->play();
            pauseFlg = false;
        }
    } else if (stat == LEAVING && _op->currentFrame() == LEFT_FRAME) {
        if (++waitCnt >= delayFrames()) {
            Main* m = Main::getInstance();
            if (m && m->sceneController && m->sceneController->isRegistered(NEXT_SCENE)) {
                stat = GONE;
                m->sceneController->toScene(NEXT_SCENE);
            } else {
                // No game to go to (a build without it): the title comes back and waits again.
                stat = WAITING;
                waitCnt = 0;
                _op->gotoAndPlay(1);
            }
        }
    }
}

void TitleScene::onTap() {
    if (stat != WAITING) {
        playSE("SE_CANCEL");
        return;
    }
    stat = LEAVING;
    pauseFlg = false;
    _op->gotoAndPlay(LEAVE_FRAME);
    playSE("SE_TITLE");
}

void TitleScene::_remove() {
    stopLoop();
    Main* m = Main::getInstance();
    if (m && m->myClickManager) {
        m->myClickManager->removeEventListener(_op.get());
        m->myClickManager->removeEventListenerAll(this);
    }
    adStopAll();
    if (m && m->soundMaster) m->soundMaster->stopBGM();
}

void TitleScene::_taiki() {
    stopLoop();
    adStopAll();
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopBGM();
}

void TitleScene::_fukki() {
    startLoop();
    playTheme();
}
