#include "scenes/title_scene.h"

#include <cmath>

#include "lib/my_click_manager.h"
#include "lib/bitmap_data_master.h"
#include "lib/sound_master.h"
#include "scenekit/scene_navigator.h"

TitleScene::TitleScene(SceneContext& ctx) : SceneBase(ctx) {
    name = "TitleScene";
    _op = buildArt(ctx.display().displayWidth, ctx.display().displayHeight, ctx.pictures().byName("keyVisual"));
    // The animation waits on its first frame until the scene may begin.
    _op->gotoAndStop(1);
    _op->mouseChildren = false;  // the whole title is one tap target
    add(_op);
}

TitleScene::~TitleScene() = default;

int TitleScene::delayFrames() const { return int(std::lround(ctx.display().fps * 2)); }

// The theme of the opening, unless it is already playing.
void TitleScene::playTheme() {
    if (ctx.sound().nowBGM() != THEME) ctx.sound().playBGM(THEME);
}

void TitleScene::_start() {
    startLoop();
    playTheme();
    if (stat == WAITING) _op->play();
    onClick(_op.get(), [this](plat::Event&) { onTap(); });
    ctx.click().setDownMeido(_op.get(), 0);  // no press darkening on the title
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
            if (ctx.nav().isRegistered(NEXT_SCENE)) {
                stat = GONE;
                ctx.nav().toScene(NEXT_SCENE);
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
    // Once the title is leaving, further taps are simply ignored.
    if (stat != WAITING) return;
    stat = LEAVING;
    pauseFlg = false;
    _op->gotoAndPlay(LEAVE_FRAME);
    playSE("SE_TITLE");
}

void TitleScene::_remove() {
    stopAll();
    adStopAll();
    ctx.sound().stopBGM();
}

void TitleScene::_taiki() {
    stopLoop();
    adStopAll();
    ctx.sound().stopBGM();
}

void TitleScene::_fukki() {
    startLoop();
    playTheme();
}
