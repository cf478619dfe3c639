#include "scenes/scene_registry.h"

#include "shell/scene_controller.h"
#include "scenes/opning_scene.h"
#include "scenes/select_scene.h"
#include "scenes/name_scene.h"
#include "scenes/title_scene.h"

void registerGameScenes(SceneController& controller) {
    // In the application's order: StartScene, OpningScene, SelectScene, NameScene, TitleScene,
    // GameScene. A scene joins here once it is built.
    controller.registScence<OpningScene>("OpningScene");
    controller.registScence<SelectScene>("SelectScene");
    controller.registScence<NameScene>("NameScene");
    controller.registScence<TitleScene>("TitleScene");
    (void)controller;
}
