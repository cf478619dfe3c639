#pragma once
// What the settings screen acts on outside the scene: the application's two player settings
// (each setter clamps to 0-1 and writes the record at once), the system's name, the browser pages
// and sharing. The application answers it; tests hand in their own.
#include <string>

#include "platform/picture.h"

struct SceneSettings {
    virtual ~SceneSettings() = default;
    virtual int soundNg() const = 0;
    virtual void setSoundNg(int v) = 0;
    virtual int pushNg() const = 0;
    virtual void setPushNg(int v) = 0;
    // "iOS", "Android" or "Unknown".
    virtual std::string isOS() const = 0;
    // The review page in the browser.
    virtual void openReview() = 0;
    // The page of the maker's app n (1-3) in the browser.
    virtual void openSisterApp(int n) = 0;
    // Shares the text with a picture (the share message adds the game's name and link).
    virtual void share(const std::string& text, const plat::Picture& picture) = 0;
};

// Settings that change nothing and open nothing (a scene made without an application).
struct NoSceneSettings final : SceneSettings {
    int soundNg() const override { return 0; }
    void setSoundNg(int) override {}
    int pushNg() const override { return 0; }
    void setPushNg(int) override {}
    std::string isOS() const override { return "Unknown"; }
    void openReview() override {}
    void openSisterApp(int) override {}
    void share(const std::string&, const plat::Picture&) override {}
};
