#pragma once
// The interface of every full-screen scene (opening, title, character selection, name entry, the
// game). A scene is a display container: the scene controller puts it on the display when it is
// created, takes it off while it waits under a stacked scene, and calls these operations as the
// scene changes run.
#include "platform/display.h"

class IFScene : public plat::Sprite {
public:
    IFScene() = default;
    ~IFScene() override = default;

    // Once, when the scene may begin (the loading cover is leaving): set up and start the
    // per-frame loop.
    virtual void _start() = 0;
    // The scene's own per-frame handler; the scene registers it itself, the controller never
    // calls it.
    virtual void play_loop() = 0;
    // A change away from the scene was asked for: stop the per-frame loop and release touch
    // listeners, ads and music.
    virtual void _remove() = 0;
    // The cover is fully shown and the scene is taken away for good.
    virtual void _delete() = 0;
    // Another scene is stacked above this one; it waits, kept in memory.
    virtual void _taiki() = 0;
    // The scene is current again after waiting (instead of _start).
    virtual void _fukki() = 0;
    // The app is suspended while the scene runs.
    virtual void _chudan() = 0;
    // The app resumed and the same scene is still running.
    virtual void _active() = 0;
};
