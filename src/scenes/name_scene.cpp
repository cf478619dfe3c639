#include "scenes/name_scene.h"

#include "scenes/scene_ads.h"

#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "platform/runtime.h"
#include "scenes/name_input_pop.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "persistence/save_keys.h"

namespace {

void playSE(const char* se) {
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE(se);
}

}  // namespace

NameScene::NameScene() {
    name = "NameScene";
    buildNameSceneArt(*this, parts);
}

NameScene::~NameScene() {
    stopLoop();
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(this);
}

void NameScene::startLoop() {
    if (loopId_ || !plat::hasRuntime() || !plat::rt().loop) return;
    loopId_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
}

void NameScene::stopLoop() {
    if (loopId_ && plat::hasRuntime() && plat::rt().loop) plat::rt().loop->removeEnterFrame(loopId_);
    loopId_ = 0;
}

void NameScene::_start() {
    startLoop();
    sceneads::startFooter(*this);  // shows nothing until ads are live
    Main* m = Main::getInstance();
    if (!m) return;
    static const plat::Value none;
    const plat::Value& data = m->so ? m->so->data : none;
    parts.charHaikei->gotoAndStop(int(data.get(savekey::lineOrderArray).get(1).asInt()));
    const plat::Value& names = data.get(savekey::playerName);
    parts.nowName->setText(names.get(1).asString() + " " + names.get(2).asString());
    if (m->myClickManager) {
        m->myClickManager->addEventListener(parts.henkoBtn.get(), [this](plat::Event&) { onHenko(); });
        m->myClickManager->addEventListener(parts.sonomamaBtn.get(), [this](plat::Event&) { onSonomama(); });
    }
}

void NameScene::play_loop() {
    if (!pop) return;
    pop->_loop();
    if (pop->_finish_flg == 1) {
        pop->_finish_flg = 0;
        toNext();
    }
}

void NameScene::onHenko() {
    playSE("SE_CLICK");
    if (!pop) {
        pop = plat::make<Input_Pop>();
        addChild(pop.get());
    }
    setChildIndex(pop.get(), numChildren() - 1);
    pop->_start();
    pop->arakazime();
}

void NameScene::onSonomama() {
    playSE("SE_CLICK");
    toNext();
}

void NameScene::toNext() {
    Main* m = Main::getInstance();
    if (!m || !m->sceneController || !m->sceneController->isRegistered(NEXT_SCENE)) return;
    m->sceneController->toScene(NEXT_SCENE);
}

void NameScene::_remove() {
    stopLoop();
    Main* m = Main::getInstance();
    if (m && m->myClickManager) m->myClickManager->removeEventListenerAll(this);
    if (pop) pop->_remove();
    sceneads::stopAll();
    if (m && m->soundMaster) m->soundMaster->stopBGM();
}

void NameScene::_taiki() {
    stopLoop();
    sceneads::stopAll();
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopBGM();
}

void NameScene::_fukki() { startLoop(); }
