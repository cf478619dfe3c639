#include "shell/scene_registry.h"

#include "shell/scene_controller.h"
#include "scenes/opning_scene.h"
#include "scenes/select_scene.h"
#include "scenes/name_scene.h"
#include "scenes/title_scene.h"

void registerGameScenes(SceneController& controller) {
    // In the application's order, after the shell's StartScene: OpningScene, SelectScene,
    // NameScene, TitleScene, GameScene (the game scene joins with the chat screens).
    controller.registScence<OpningScene>("OpningScene");
    controller.registScence<SelectScene>("SelectScene");
    controller.registScence<NameScene>("NameScene");
    controller.registScence<TitleScene>("TitleScene");
}
