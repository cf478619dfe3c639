/*
 * Shows the names as they stand and waits for a tap on one of two buttons: one goes straight on,
 * the other opens the keyboard popup, which is built once and then reused. The popup reports
 * through its _finish_flg, which the frame loop polls, so a confirmed name leads on only while
 * that loop runs. Both paths end in toNext.
 */
#include "scenes/name_scene.h"

#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_navigator.h"
#include "scenes/name_input_pop.h"

NameScene::NameScene(SceneContext& ctx) : SceneBase(ctx) {
    name = "NameScene";
    buildNameSceneArt(*this, parts);
}

NameScene::~NameScene() = default;

void NameScene::_start() {
    startLoop();
    ctx.ads().startFooter(*this);  // shows nothing until ads are live
    const plat::Value& data = ctx.so().data;
    parts.charHaikei->gotoAndStop(int(data.get(savekey::lineOrderArray).get(1).asInt()));
    const plat::Value& names = data.get(savekey::playerName);
    parts.nowName->setText(names.get(1).asString() + " " + names.get(2).asString());
    onClick(parts.henkoBtn.get(), [this](plat::Event&) { onHenko(); });
    onClick(parts.sonomamaBtn.get(), [this](plat::Event&) { onSonomama(); });
}

void NameScene::play_loop() {
    if (!pop) return;
    pop->_loop();
    if (pop->_finish_flg == 1) {
        // Cleared before leaving, so that a further frame cannot ask for the scene change again.
        pop->_finish_flg = 0;
        toNext();
    }
}

void NameScene::onHenko() {
    playSE("SE_CLICK");
    if (!pop) {
        pop = plat::make<Input_Pop>(ctx);
        addChild(pop.get());
    }
    setChildIndex(pop.get(), numChildren() - 1);
    // _start clears the entries, so the pre-fill has to follow it.
    pop->_start();
    pop->arakazime();
}

void NameScene::onSonomama() {
    playSE("SE_CLICK");
    toNext();
}

void NameScene::toNext() {
    if (ctx.nav().isRegistered(NEXT_SCENE)) ctx.nav().toScene(NEXT_SCENE);
}

void NameScene::_remove() {
    stopAll();
    if (pop) pop->_remove();
    ctx.ads().stopAll();
    ctx.sound().stopBGM();
}

void NameScene::_taiki() {
    stopLoop();
    ctx.ads().stopAll();
    ctx.sound().stopBGM();
}

void NameScene::_fukki() { startLoop(); }
