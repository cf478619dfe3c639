/*
 * Changes scenes under a loading cover and keeps up to two scenes waiting for a return. A request
 * sorts the affected scenes into fields, calls their leaving hooks and starts the cover. From then
 * on gate() runs each frame: it swaps the scenes once the stage is covered, waits for a smooth run
 * of frames and for a showing interstitial to close, and then starts or revives the current scene.
 * isStart_ stays false from the request to that last step, and getScene() answers null meanwhile.
 * Exceptions from scene hooks are caught and reported, so the change goes on.
 */
#include "platform/stage_size.h"
#include "shell/scene_controller.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/runtime.h"

std::string SceneController::errorNotRegistered(const std::string& type) {
    return "★ERROR:" + type + "はシーンコントローラーに登録されていません！！";
}

// ads_ is never null: without a placement it points at the member noAds_, so the code below calls
// it untested.
SceneController::SceneController(SceneAdPlacement* ads, plat::Container* layer)
    : ads_(ads ? ads : &noAds_),
      layer_(layer ? layer : plat::rt().stage),
      loop_(plat::rt().loop),
      clock_(plat::rt().clock),
      cover_(plat::make<Loading>(plat::rt().stage ? plat::rt().stage->displayWidth : plat::STAGE_WIDTH,
                                 plat::rt().stage ? plat::rt().stage->displayHeight : plat::STAGE_HEIGHT)) {}

SceneController::~SceneController() {
    // The frame callback captures this, so it must be removed before the object goes.
    stopGate();
    if (cover_->parent()) cover_->parent()->removeChild(cover_.get());
    for (const auto* s : {&current_, &leaving_, &kept_, &waiting_[0], &waiting_[1]}) detach(s->scene);
    for (auto& s : doomed_) detach(s);
    detach(stackedAway_);
}

// ---- registry ------------------------------------------------------------------------------

void SceneController::registMaker(const std::string& type, Maker maker) {
    // Registering a type again replaces its maker in place, so the type keeps its position in
    // registeredTypes().
    for (auto& [t, f] : registry_)
        if (t == type) {
            f = std::move(maker);
            return;
        }
    registry_.emplace_back(type, std::move(maker));
}

void SceneController::registScence(const std::string& type, Factory factory) {
    if (!factory) {
        report("registScence: no factory for " + type);
        return;
    }
    // The exception for a missing context surfaces in swap(), which reports it and leaves the
    // change without a current scene.
    registMaker(type, [f = std::move(factory)](SceneContext* c) -> std::shared_ptr<IFScene> {
        // A scene asked for before the application handed over its context: a wiring fault that
        // is traced, never a crash.
        if (!c) throw std::logic_error("no scene context has been set");
        return f(*c);
    });
}

void SceneController::registScence(const std::string& type, PlainFactory factory) {
    if (!factory) {
        report("registScence: no factory for " + type);
        return;
    }
    registMaker(type, [f = std::move(factory)](SceneContext*) { return f(); });
}

const SceneController::Maker* SceneController::factoryOf(const std::string& type) const {
    for (const auto& [t, f] : registry_)
        if (t == type) return &f;
    return nullptr;
}

bool SceneController::isRegistered(const std::string& type) const { return factoryOf(type) != nullptr; }

std::vector<std::string> SceneController::registeredTypes() const {
    std::vector<std::string> out;
    for (const auto& e : registry_) out.push_back(e.first);
    return out;
}

// Called before a change touches any state, so an unknown type throws and leaves the present scene
// running.
void SceneController::requireRegistered(const std::string& type) const {
    if (!isRegistered(type)) {
        report(errorNotRegistered(type));
        throw SceneControllerError(errorNotRegistered(type));
    }
}

// ---- the four changes ----------------------------------------------------------------------

void SceneController::leaveCurrent() {
    // Only _remove is called at once. The scene stays in leaving_, still on its layer, until
    // swap() deletes it behind the cover.
    if (!current_) return;
    beforeType_ = current_.type;
    leaving_ = std::move(current_);
    // A moved-from entry may still hold its type text, so it is cleared explicitly.
    current_ = {};
    call(leaving_.scene, &IFScene::_remove, "_remove");
}

void SceneController::toScene(const std::string& type, bool interAD_display) {
    requireRegistered(type);
    settleSwap();
    // Whether a scene is current must be read after settleSwap(), which may create one, and before
    // leaveCurrent(), which empties the field. With no current scene, as at the first change,
    // nothing is counted.
    countChange(interAD_display, bool(current_));
    kind_ = REPLACE;
    leaveCurrent();
    // A replacing change drops the waiting scenes too. They move to doomed_ so that swap() deletes
    // them once the stage is covered.
    for (auto& w : waiting_) {
        if (!w) continue;
        call(w.scene, &IFScene::_remove, "_remove");
        doomed_.push_back(std::move(w.scene));
        w = {};
    }
    targetType_ = type;
    beginChange();
}

void SceneController::addScene(const std::string& type, bool interAD_display) {
    requireRegistered(type);
    // Both waiting places are taken, so the request is refused before anything has changed.
    if (waiting_[1]) {
        report(ERROR_ADD_SCENE);
        throw SceneControllerError(ERROR_ADD_SCENE);
    }
    settleSwap();
    countChange(interAD_display, true);
    kind_ = STACK;
    if (current_) {
        beforeType_ = current_.type;
        // The older waiting scene has to move up before the current one takes place 0. With A
        // waiting and B current, B ends in place 0 and A in place 1.
        waiting_[1] = std::move(waiting_[0]);
        waiting_[0] = std::move(current_);
        current_ = {};
        // Tells swap() to take this scene off the layer, while waiting_[0] keeps it alive for its
        // return.
        stackedAway_ = waiting_[0].scene;
        call(waiting_[0].scene, &IFScene::_taiki, "_taiki");
    }
    targetType_ = type;
    beginChange();
}

void SceneController::toTaikiFukki(bool interAD_display) {
    if (!waiting_[0]) {
        report("toTaikiFukki: no waiting scene");
        return;
    }
    settleSwap();
    countChange(interAD_display, true);
    kind_ = RETURN;
    leaveCurrent();
    // Parked here until swap(), which puts the same object back on the layer and calls no maker.
    kept_ = std::move(waiting_[0]);
    waiting_[0] = std::move(waiting_[1]);
    waiting_[1] = {};
    beginChange();
}

void SceneController::toTaikiAndTaikiFukki(bool interAD_display) {
    if (!waiting_[1]) {
        report("toTaikiAndTaikiFukki: no second waiting scene");
        return;
    }
    settleSwap();
    countChange(interAD_display, true);
    kind_ = RETURN;
    // With C current, B in place 0 and A in place 1, both C and B are removed and A comes back.
    leaveCurrent();
    call(waiting_[0].scene, &IFScene::_remove, "_remove");
    doomed_.push_back(std::move(waiting_[0].scene));
    kept_ = std::move(waiting_[1]);
    waiting_[0] = {};
    waiting_[1] = {};
    beginChange();
}

// A change asked for while another one has not yet reached its covered frame first finishes the
// other one's swap, so that every scene taken away is deleted and every target exists.
void SceneController::settleSwap() {
    if (gateId_ != 0 && !swapped_) swap();
}

void SceneController::countChange(bool interAD_display, bool count) {
    // Kept until the end of the change, where endOfChangeAdCheck() reads it.
    interAllowed_ = interAD_display;
    if (count && interAD_display && ads_->getSceneChangeOn()) ads_->interAdCntAdd();
}

void SceneController::beginChange() {
    isStart_ = false;
    if (interAllowed_ && ads_->getSceneChangeOn()) {
        ads_->_stop_jishaZengamen();
        ads_->_stop_jishaWall();
        ads_->_stop_interAdMC();
    }
    // A one-time value above 0 wins over the standing one. gate() clears it only when a change
    // completes, so it carries over if another change cuts in first.
    shareInUse_ = onetimeShare_ > 0 ? onetimeShare_ : share_;
    windowInUse_ = onetimeWindow_ > 0 ? onetimeWindow_ : window_;
    frameCount_ = 0;
    windowStart_ = clock_->getTimer();
    swapped_ = false;
    // A change that begins while the gate still runs reuses its callback, since a second one would
    // count each frame twice.
    if (gateId_ == 0) gateId_ = loop_->addEnterFrame([this] { gate(); });
    cover_->_play(*layer_);
}

// ---- the gate ------------------------------------------------------------------------------

void SceneController::gate() {
    ++frameCount_;
    if (!swapped_) {
        if (cover_->currentFrame() < Loading::FRAME_COVERED) return;
        swap();
        // swap() has just put the new scene on top of the layer, so the cover is added again to
        // lie above it, and a showing interstitial is then raised above the cover.
        layer_->addChild(cover_.get());
        cover_->_hold();
        if (ads_->_is_disp_interAdMC()) ads_->raiseInterAdMC();
    }

    double fps = loop_->frameRate() > 0 ? loop_->frameRate() : 24.0;
    // At 24 frames per second, a window of 0.5 s and a share of 0.8, this gives 12 * 0.8 = 9.6, so
    // the tenth frame is the first to pass. Frames played while the cover was closing count as
    // well.
    double threshold = double(int(fps * windowInUse_)) * shareInUse_;
    if (double(frameCount_) < threshold) return;

    int64_t now = clock_->getTimer();
    // In the same example the limit is 500 ms: reaching the tenth frame after 620 ms restarts the
    // count.
    if (double(now - windowStart_) > 1000.0 * windowInUse_) {
        // Frames came late: wait for a smooth window again.
        frameCount_ = 0;
        windowStart_ = now;
        return;
    }
    // While an interstitial is up the gate keeps running under the held cover, so the scene starts
    // only after the ad has closed.
    if (ads_->_is_disp_interAdMC() || endOfChangeAdCheck()) {
        cover_->_hold();
        return;
    }

    // The state is finished before the hook runs, because _start or _fukki may ask for another
    // change, which then finds no gate and registers its own.
    cover_->_release();
    stopGate();
    isStart_ = true;
    onetimeShare_ = 0;
    onetimeWindow_ = 0;
    call(current_.scene, kind_ == RETURN ? &IFScene::_fukki : &IFScene::_start, kind_ == RETURN ? "_fukki" : "_start");
}

void SceneController::swap() {
    // Set before any hook runs, so a change requested from inside _delete does not enter swap()
    // again through settleSwap().
    swapped_ = true;
    if (leaving_) {
        call(leaving_.scene, &IFScene::_delete, "_delete");
        detach(leaving_.scene);
        leaving_ = {};
    }
    for (auto& s : doomed_) {
        call(s, &IFScene::_delete, "_delete");
        detach(s);
    }
    doomed_.clear();
    if (stackedAway_) {
        detach(stackedAway_);
        stackedAway_.reset();
    }

    if (kept_) {
        current_ = std::move(kept_);
        kept_ = {};
        layer_->addChild(current_.scene.get());
        return;
    }
    if (targetType_.empty()) return;
    std::string type = std::move(targetType_);
    targetType_.clear();
    if (!textRegistered_) {
        // Set before the callback, so it is tried once only, even if it throws.
        textRegistered_ = true;
        if (onBeforeFirstScene) {
            try {
                onBeforeFirstScene();
            } catch (const std::exception& e) {
                failed(std::string("before the first scene: ") + e.what());
            } catch (...) {
                failed("before the first scene: unknown error");
            }
        }
    }
    const Maker* factory = factoryOf(type);
    if (!factory) {  // cannot happen: a change checks its type when asked for
        report(errorNotRegistered(type));
        return;
    }
    std::shared_ptr<IFScene> scene;
    try {
        scene = (*factory)(context_);
    } catch (const std::exception& e) {
        failed("creating " + type + ": " + e.what());
    } catch (...) {
        failed("creating " + type + ": unknown error");
    }
    // After a failed creation current_ stays empty. The gate still completes, and call() skips the
    // null scene.
    if (!scene) return;
    current_ = {scene, type};
    layer_->addChild(scene.get());
}

void SceneController::stopGate() {
    if (gateId_ != 0) loop_->removeEnterFrame(gateId_);
    gateId_ = 0;
}

bool SceneController::endOfChangeAdCheck() {
    int64_t nowSec = clock_->nowMs() / 1000;
    if (!ads_->getSceneChangeOn()) {
        // While the trigger is off the last-shown moment moves along with each completed change,
        // so the interval does not appear long overdue when the trigger comes on.
        ads_->setInterAdLastSec(nowSec);
        return false;
    }
    if (!interAllowed_ || ads_->_is_disp_interAdMC()) return false;

    int64_t d = ads_->interAdDispSec();
    int64_t t = nowSec - ads_->interAdLastSec();
    // Loading is asked for ahead of display: with d = 60 it begins at t = 58, while showing is
    // tried from t = 61.
    if (d > 0 && t + 3 > d) ads_->interAdLoadNext();
    if (d > 0 && t > d && ads_->_start_interAdMC()) return true;

    int m = ads_->interAdCntMax();
    int c = ads_->interAdCnt();
    // The count rule also loads one step early: with m = 5 it loads from c = 4 and tries to show
    // from c = 5. It is reached only if the time rule has not shown an ad.
    if (m > 0 && c + 1 >= m) ads_->interAdLoadNext();
    if (m > 0 && c >= m && ads_->_start_interAdMC()) return true;
    return false;
}

// ---- gate values ---------------------------------------------------------------------------

namespace {
bool usable(double v) { return std::isfinite(v) && v > 0; }
}  // namespace

// Turns a percentage into a share, so 80 becomes 0.8 and 150 is capped at 1.0. NaN, infinite, zero
// and negative input keeps the old share.
void SceneController::set_fps_ok_per(double per) {
    if (usable(per)) share_ = std::min(per, 100.0) / 100.0;
}

void SceneController::set_fps_ok_sec(double sec) {
    if (usable(sec)) window_ = sec;
}

// Unusable input gives 0, which beginChange() reads as "no one-time value", so it also cancels an
// earlier one.
void SceneController::onetime_set_fps_ok_per(double per) { onetimeShare_ = usable(per) ? std::min(per, 100.0) / 100.0 : 0; }

void SceneController::onetime_set_fps_ok_sec(double sec) { onetimeWindow_ = usable(sec) ? sec : 0; }

// ---- push, suspend and resume --------------------------------------------------------------

void SceneController::push_display() {}

void SceneController::_chudan() {
    if (isStart_ && current_) {
        // Remembered so that _active() resumes only the scene that was suspended. The reference is
        // weak and does not keep a scene alive that is replaced in the meantime.
        chudanScene_ = current_.scene;
        call(current_.scene, &IFScene::_chudan, "_chudan");
    } else {
        chudanScene_.reset();
    }
}

void SceneController::_active() {
    if (isStart_ && current_ && chudanScene_.lock() == current_.scene) call(current_.scene, &IFScene::_active, "_active");
}

// ---- queries -------------------------------------------------------------------------------

IFScene* SceneController::getScene() const { return isStart_ ? current_.scene.get() : nullptr; }

std::string SceneController::getSceneType() const { return isStart_ && current_ ? current_.type : std::string(); }

// Place 1 is the scene that returns first and place 2 the one behind it; other numbers give null.
// Unlike getScene(), this also answers during a change.
IFScene* SceneController::getTaikiScene(int n) const { return n == 1 || n == 2 ? waiting_[n - 1].scene.get() : nullptr; }

std::string SceneController::getTaikiSceneType(int n) const { return n == 1 || n == 2 ? waiting_[n - 1].type : std::string(); }

// ---- helpers -------------------------------------------------------------------------------

void SceneController::detach(const std::shared_ptr<IFScene>& scene) {
    if (scene && scene->parent()) scene->parent()->removeChild(scene.get());
}

void SceneController::call(const std::shared_ptr<IFScene>& scene, void (IFScene::*op)(), const char* what) {
    if (!scene) return;
    std::shared_ptr<IFScene> keep = scene;  // the operation may start another change
    try {
        (keep.get()->*op)();
    } catch (const std::exception& e) {
        failed(std::string(what) + ": " + e.what());
    } catch (...) {
        failed(std::string(what) + ": unknown error");
    }
}

void SceneController::failed(const std::string& text) const {
    // A scene's error goes where the loop's errors go (tests fail on it, players never see it),
    // unless a trace was asked for.
    if (trace || !loop_)
        report(text);
    else
        loop_->reportError("scene: " + text);
}

void SceneController::report(const std::string& text) const {
    if (trace)
        trace(text);
    else
        std::fprintf(stderr, "[scene] %s\n", text.c_str());
}
