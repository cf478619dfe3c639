/*
 * Records what a scene registers with the touch manager and the frame loop, so that one call can
 * undo it. Touch targets, extra enter-frame listeners and timers go into separate lists as they
 * are made, while play_loop has a single id apart from them. An id of 0 means nothing is
 * registered. stopAll leaves all these records empty, so it may run again, as it does from the
 * destructor.
 */
#include "scenekit/scene_base.h"

#include <algorithm>

#include "lib/sound_master.h"
#include "platform/runtime.h"

// The derived scene is already destroyed at this point, so stopAll and what it calls must not use
// a function that a derived class overrides.
SceneBase::~SceneBase() { stopAll(); }

plat::Loop* SceneBase::loop() const { return plat::hasRuntime() ? plat::rt().loop : nullptr; }

void SceneBase::startLoop() {
    plat::Loop* l = loop();
    // A second registration would overwrite loopId_, leaving the first handler with no id to
    // remove it by and play_loop running twice a frame.
    if (loopId_ != 0 || !l) return;
    loopId_ = l->addEnterFrame([this] { play_loop(); });
}

void SceneBase::stopLoop() {
    if (loopId_ == 0) return;
    if (plat::Loop* l = loop()) l->removeEnterFrame(loopId_);
    loopId_ = 0;
}

void SceneBase::remember(plat::DisplayObject* target) {
    // Release works by target, so a button given both onDown and onMove needs one entry, not two.
    if (std::find(touched_.begin(), touched_.end(), target) == touched_.end()) touched_.push_back(target);
}

void SceneBase::onClick(plat::DisplayObject* target, Handler click) {
    if (!target) return;
    remember(target);
    ctx.click().addEventListener(target, std::move(click));
}

void SceneBase::onDown(plat::DisplayObject* target, Handler down) {
    if (!target) return;
    remember(target);
    ctx.click().addEventListenerDown(target, std::move(down));
}

void SceneBase::onDownUp(plat::DisplayObject* target, Handler down, Handler click) {
    if (!target) return;
    remember(target);
    ctx.click().addEventListenerDownUp(target, std::move(down), std::move(click));
}

void SceneBase::onMove(plat::DisplayObject* target, Handler move) {
    if (!target) return;
    remember(target);
    ctx.click().addEventListenerMove(target, std::move(move));
}

void SceneBase::onOut(plat::DisplayObject* target, Handler out) {
    if (!target) return;
    remember(target);
    ctx.click().addEventListenerOut(target, std::move(out));
}

void SceneBase::releaseTouch(plat::DisplayObject* target) {
    if (!target) return;
    ctx.click().removeEventListener(target);
    touched_.erase(std::remove(touched_.begin(), touched_.end(), target), touched_.end());
}

void SceneBase::releaseTouches() {
    // Calls the manager directly, since releaseTouch would erase from the list while it is being
    // walked.
    for (const plat::DisplayObject* t : touched_) ctx.click().removeEventListener(t);
    touched_.clear();
    ctx.click().removeEventListenerAll(this);
}

plat::Loop::Id SceneBase::addFrameListener(std::function<void()> fn) {
    plat::Loop* l = loop();
    if (!l) return 0;
    plat::Loop::Id id = l->addEnterFrame(std::move(fn));
    listeners_.push_back(id);
    return id;
}

void SceneBase::removeFrameListener(plat::Loop::Id id) {
    if (id == 0) return;
    if (plat::Loop* l = loop()) l->removeEnterFrame(id);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), id), listeners_.end());
}

plat::Loop::Id SceneBase::after(int64_t delayMs, std::function<void()> fn, bool repeat) {
    plat::Loop* l = loop();
    // Without a runtime nothing is scheduled and fn is dropped; the 0 returned can be passed to
    // cancelTimer, which ignores it.
    if (!l) return 0;
    // Handles of one-shot timers that have fired are dropped here, so the list stays short.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [l](plat::Loop::Id id) { return !l->hasTimer(id); }),
                  timers_.end());
    plat::Loop::Id id = l->setTimer(delayMs, std::move(fn), repeat);
    timers_.push_back(id);
    return id;
}

void SceneBase::cancelTimer(plat::Loop::Id id) {
    if (id == 0) return;
    if (plat::Loop* l = loop()) l->cancelTimer(id);
    timers_.erase(std::remove(timers_.begin(), timers_.end(), id), timers_.end());
}

void SceneBase::stopAll() {
    stopLoop();
    plat::Loop* l = loop();
    for (plat::Loop::Id id : listeners_)
        if (l) l->removeEnterFrame(id);
    listeners_.clear();
    for (plat::Loop::Id id : timers_)
        if (l) l->cancelTimer(id);
    timers_.clear();
    releaseTouches();
}

void SceneBase::playSE(const char* name) { ctx.sound().playSE(name); }
