#pragma once
// The application's services a scene calls on directly: local notifications scheduled when the
// game goes to the background, the one-time remote-push registration, and what the settings
// screen acts on.
#include <string>

struct SceneSettings;

struct SceneServices {
    virtual ~SceneServices() = default;
    // A notification in `seconds` saying `message` (nothing below ten seconds).
    virtual void _touroku_push(double seconds, const std::string& message) = 0;
    // The remote-push registration (once per install; the desktop has none).
    virtual void push_display() = 0;
    // The player's settings and the pages the settings screen opens.
    virtual SceneSettings& settings() = 0;
};
