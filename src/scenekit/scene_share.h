#pragma once
// What a screen asks of the game's sharing: a text to the messenger, or a text with a picture to
// the social networks. The application answers it from its sharing object; the screens never
// know whether a phone's share sheet or the browser's share page takes it.
#include <string>

#include "platform/picture.h"

struct SceneShare {
    virtual ~SceneShare() = default;
    // The text to the messenger's share page.
    virtual void _line(const std::string& str) = 0;
    // The text with a picture (null: none) to the social networks.
    virtual void _send_for_image(const std::string& str, const plat::Picture& picture) = 0;
};

// Sharing that goes nowhere (a context built without it).
struct NoSceneShare final : SceneShare {
    void _line(const std::string&) override {}
    void _send_for_image(const std::string&, const plat::Picture&) override {}
};
