#pragma once
// How a scene asks for the next one. The scene controller answers it; scenes see only this, so
// they never reach up into the application that owns the controller.
#include <string>

struct SceneNavigator {
    virtual ~SceneNavigator() = default;
    // Replace every scene by a new one of `type`.
    virtual void toScene(const std::string& type, bool interAD_display = true) = 0;
    // Stack a new scene of `type` above the current one, which waits.
    virtual void addScene(const std::string& type, bool interAD_display = true) = 0;
    // Back to the first waiting scene.
    virtual void toTaikiFukki(bool interAD_display = true) = 0;
    // Back to the second waiting scene.
    virtual void toTaikiAndTaikiFukki(bool interAD_display = true) = 0;
    virtual bool isRegistered(const std::string& type) const = 0;
    // The type of the scene before the last change ("" at the first).
    virtual std::string getBeforeSceneType() const = 0;
};
