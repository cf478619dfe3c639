/*
 * Keeps at most one frame listener: _start adds it, stopLoop removes it, and a zero loop_ makes
 * repeating either harmless.
 */
#include "shell/start_scene.h"

#include "lib/sound_master.h"
#include "platform/runtime.h"
#include "shell/main.h"

StartScene::StartScene() {
    name = "StartScene";
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopBGM();
}

// The listener captures this, so it must not outlive the scene.
StartScene::~StartScene() { stopLoop(); }

void StartScene::_start() {
    if (loop_ || !plat::hasRuntime()) return;
    loop_ = plat::rt().loop->addEnterFrame([this] { play_loop(); });
}

void StartScene::stopLoop() {
    if (loop_ && plat::hasRuntime()) plat::rt().loop->removeEnterFrame(loop_);
    loop_ = 0;
}
