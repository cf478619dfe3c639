#pragma once
// Registers the game's scenes with the scene controller, in the application's order.
class SceneController;
void registerGameScenes(SceneController& controller);
