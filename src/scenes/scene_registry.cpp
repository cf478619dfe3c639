#include "scenes/scene_registry.h"

#include "shell/scene_controller.h"

void registerGameScenes(SceneController& controller) {
    // Scenes join here as they are built: StartScene, OpningScene, SelectScene, NameScene,
    // TitleScene, GameScene.
    (void)controller;
}
