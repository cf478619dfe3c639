#pragma once
// What every scene repeats, written once: its context, its per-frame loop, and the touch
// registrations, enter-frame listeners and timers it makes, each held as a handle that is released
// when the scene stops (stopAll) or dies, so nothing of a scene outlives it or keeps firing into it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/my_click_manager.h"
#include "platform/loop.h"
#include "scenekit/if_scene.h"
#include "scenekit/scene_context.h"

class SceneBase : public IFScene {
public:
    explicit SceneBase(SceneContext& ctx) : ctx(ctx) {}
    ~SceneBase() override;
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;

    SceneContext& ctx;

    // Whether play_loop runs every frame.
    bool isLooping() const { return loopId_ != 0; }

protected:
    // ---- the scene's own per-frame loop (play_loop) ----
    void startLoop();
    void stopLoop();

    // ---- touch registrations through the touch manager, remembered for release ----
    using Handler = MyClickManager::Handler;
    void onClick(plat::DisplayObject* target, Handler click);
    void onDown(plat::DisplayObject* target, Handler down);
    void onDownUp(plat::DisplayObject* target, Handler down, Handler click);
    void onMove(plat::DisplayObject* target, Handler move);
    void onOut(plat::DisplayObject* target, Handler out);
    // Releases one target's registrations, or all of them.
    void releaseTouch(plat::DisplayObject* target);
    void releaseTouches();

    // ---- further enter-frame listeners and one-shot or repeating timers ----
    plat::Loop::Id addFrameListener(std::function<void()> fn);
    void removeFrameListener(plat::Loop::Id id);
    plat::Loop::Id after(int64_t delayMs, std::function<void()> fn, bool repeat = false);
    void cancelTimer(plat::Loop::Id id);

    // Stops the loop and releases every touch, listener and timer (what _remove and _taiki need).
    void stopAll();

    void playSE(const char* name);

private:
    plat::Loop* loop() const;
    void remember(plat::DisplayObject* target);

    plat::Loop::Id loopId_ = 0;
    std::vector<const plat::DisplayObject*> touched_;
    std::vector<plat::Loop::Id> listeners_;
    std::vector<plat::Loop::Id> timers_;
};
