#pragma once
// Registers the game's scenes with the scene controller, in the application's order (the
// shell registers its StartScene before them).
class SceneController;
void registerGameScenes(SceneController& controller);
