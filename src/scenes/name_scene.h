#pragma once
// The name scene of the first run: after the first man is chosen, the player may change the
// heroine's names on the name keyboard (the change button) or keep them (the keep button); both
// lead to the title scene. Its look lives in name_scene_art.cpp.
#include <memory>
#include <string>

#include "platform/loop.h"
#include "scenekit/scene_base.h"

class Input_Pop;

class NameScene : public SceneBase {
public:
    static constexpr const char* NEXT_SCENE = "TitleScene";

    explicit NameScene(SceneContext& ctx);
    ~NameScene() override;

    // Starts the per-frame loop and the taps; the background shows the man chosen first.
    void _start() override;
    // Drives the open name keyboard; once a name is confirmed, goes on to the title scene.
    void play_loop() override;
    // Stops the loop, releases the taps of the scene and the keyboard, stops the music.
    void _remove() override;
    void _delete() override {}
    void _taiki() override;
    void _fukki() override;
    void _chudan() override {}
    void _active() override {}

    // The name keyboard, created on the first tap on the change button.
    std::shared_ptr<Input_Pop> pop;

    // ---- named parts (made by the art) ----
    struct Parts {
        std::shared_ptr<plat::Clip> charHaikei;  // frame = the man chosen first
        std::shared_ptr<plat::Sprite> henkoBtn;     // change the names
        std::shared_ptr<plat::Sprite> sonomamaBtn;  // keep them
        std::shared_ptr<plat::TextField> nowName;   // the names as they are now
    };
    Parts parts;

private:
    void onHenko();
    void onSonomama();
    void toNext();
};

// name_scene_art.cpp: builds the scene's parts into it.
void buildNameSceneArt(NameScene& scene, NameScene::Parts& parts);
