#pragma once
// The application's services a scene calls on directly: local notifications scheduled when the
// game goes to the background, the one-time remote-push registration, and sharing a text (with a
// picture) to the messenger or the social networks, and what the settings screen acts on.
#include <string>

#include "platform/picture.h"
#include "scenekit/scene_settings.h"

struct SceneServices {
    virtual ~SceneServices() = default;
    // A notification in `seconds` saying `message` (nothing below ten seconds).
    virtual void _touroku_push(double seconds, const std::string& message) = 0;
    // The remote-push registration (once per install; the desktop has none).
    virtual void push_display() = 0;
    // The text to the messenger's share page.
    virtual void _line(const std::string& /*str*/) {}
    // The text with a picture (null: none) to the social networks: a phone's share sheet, or the
    // web share page in the browser.
    virtual void _send_for_image(const std::string& /*str*/, const plat::Picture& /*picture*/) {}
    // The player's settings and the pages the settings screen opens.
    virtual SceneSettings& settings() {
        static NoSceneSettings none;
        return none;
    }
};
