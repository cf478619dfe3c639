#pragma once
// The minimal scene registered first: it stops the music when made and only counts frames. The
// game never changes to it; it keeps the registry's first place.
#include "platform/loop.h"
#include "scenekit/if_scene.h"

class StartScene final : public IFScene {
public:
    StartScene();
    ~StartScene() override;
    void _start() override;
    void play_loop() override { ++frames; }
    void _remove() override { stopLoop(); }
    void _delete() override { stopLoop(); }
    void _taiki() override { stopLoop(); }
    void _fukki() override { _start(); }
    void _chudan() override {}
    void _active() override {}

    long frames = 0;

private:
    void stopLoop();
    plat::Loop::Id loop_ = 0;
};
