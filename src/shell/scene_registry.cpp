/*
 * Ties five scene classes to the type strings by which scene changes find them; the controller's
 * template hands a scene the shared context if its constructor accepts one.
 */
#include "shell/scene_registry.h"

#include "shell/scene_controller.h"
#include "scenes/opning_scene.h"
#include "scenes/select_scene.h"
#include "scenes/name_scene.h"
#include "scenes/title_scene.h"
#include "game/game_scene.h"

void registerGameScenes(SceneController& controller) {
    // In the application's order, after the shell's StartScene.
    controller.registScence<OpningScene>("OpningScene");
    controller.registScence<SelectScene>("SelectScene");
    controller.registScence<NameScene>("NameScene");
    controller.registScence<TitleScene>("TitleScene");
    controller.registScence<GameScene>("GameScene");
}
