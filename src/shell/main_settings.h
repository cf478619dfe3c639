#pragma once
// What the settings screen acts on, answered by the application object: its soundNg and pushNg
// properties, the system's name, the review page, the maker's app pages and sharing.
#include "scenekit/scene_settings.h"

class Main;

class MainSettings final : public SceneSettings {
public:
    explicit MainSettings(Main& m) : main_(m) {}
    int soundNg() const override;
    void setSoundNg(int v) override;
    int pushNg() const override;
    void setPushNg(int v) override;
    std::string isOS() const override;
    void openReview() override;
    void openSisterApp(int n) override;
    void share(const std::string& text, const plat::Picture& picture) override;

    // The desktop's way of sharing: the web share page with the whole message in its address
    // ("" without a back-end host).
    static std::string webSharePage(const std::string& domain, const std::string& appName, const std::string& appPrefix,
                                    const std::string& text);

private:
    Main& main_;
};
