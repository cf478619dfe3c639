/*
 * Runs handlers for timers, posted work, clip advance, enter-frame listeners and rendering from
 * tick(), with serviceDue() covering just the first two. Each handler goes through guarded(), so
 * one that throws does not stop those after it. postMutex_ covers only posted_ and wake_; timers
 * and listeners have no lock and belong to the loop's own thread. Timer is built on a repeating
 * loop timer and keeps its own count.
 */
#include "platform/loop.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/clock.h"

namespace plat {

// The loop's safety net: an error escaping a handler is reported and the game goes on.
void Loop::guarded(const Fn& fn) const {
    try {
        fn();
    } catch (const std::exception& e) {
        reportError(std::string("a frame handler failed: ") + e.what());
    } catch (...) {
        reportError("a frame handler failed");
    }
}

void Loop::reportError(const std::string& what) const {
    if (errorHook_)
        errorHook_(what);
    else
        std::fprintf(stderr, "tovelia: %s\n", what.c_str());
}

void Loop::setFrameRate(double fps) {
    fps_ = std::max(0.0, fps);
    // The handler is copied under the lock but called after it is released, since postMutex_ is
    // not recursive and a handler that calls post() or hasPosted() would deadlock.
    Fn wake;
    {
        std::lock_guard lock(postMutex_);
        wake = wake_;
    }
    if (wake) wake();
}

Loop::Id Loop::addEnterFrame(Fn fn) {
    Id id = nextId_++;
    enterFrame_.emplace_back(id, std::move(fn));
    return id;
}

// Ids start at 1, so 0 can mark a blanked slot; tick() skips it and erases it after the pass.
void Loop::removeEnterFrame(Id id) {
    // Listeners may remove themselves while the list runs: blank the slot, compact later.
    for (auto& e : enterFrame_)
        if (e.first == id) e = {0, nullptr};
}

Loop::Id Loop::setTimer(int64_t delayMs, Fn fn, bool repeat) {
    Id id = nextId_++;
    delayMs = std::max<int64_t>(0, delayMs);
    timers_[id] = {clock_.getTimer() + delayMs, delayMs, repeat, std::move(fn)};
    return id;
}

void Loop::cancelTimer(Id id) { timers_.erase(id); }

int64_t Loop::nextTimerDue() const {
    int64_t best = -1;
    for (auto& [id, t] : timers_)
        if (best < 0 || t.due < best) best = t.due;
    return best;
}

void Loop::post(Fn fn) {
    Fn wake;
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(fn));
        wake = wake_;
    }
    if (wake) wake();
}

bool Loop::hasPosted() const {
    std::lock_guard lock(postMutex_);
    return !posted_.empty();
}

void Loop::setWakeHandler(Fn fn) {
    std::lock_guard lock(postMutex_);
    wake_ = std::move(fn);
}

void Loop::runTimers() {
    int64_t now = clock_.getTimer();
    // Fire in due order; a timer set by a handler waits for the next pass.
    std::vector<std::pair<int64_t, Id>> due;
    for (auto& [id, t] : timers_)
        if (t.due <= now) due.emplace_back(t.due, id);
    // Pairs sort by due time, then id, so timers due together fire in the order they were set.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cancelled by an earlier handler
        // A copy, because the entry may be erased below or by the handler itself while it runs.
        Fn fn = it->second.fn;
        if (it->second.repeat && it->second.interval > 0) {
            it->second.due += it->second.interval;
            // With interval 100, due 1000 and now 1250, the step gives 1100, still past, so the
            // next due time becomes 1350.
            if (it->second.due <= now) it->second.due = now + it->second.interval;  // no catch-up bursts
        } else {
            timers_.erase(it);
        }
        if (fn) guarded(fn);
    }
}

void Loop::runPosted() {
    std::vector<Fn> batch;
    {
        std::lock_guard lock(postMutex_);
        // Swapping empties the queue, so work posted by a handler waits for the next pass.
        batch.swap(posted_);
    }
    for (auto& fn : batch)
        if (fn) guarded(fn);
}

void Loop::serviceDue() {
    runTimers();
    runPosted();
}

void Loop::tick() {
    ++frames_;
    serviceDue();
    if (clipAdvancer_) guarded(clipAdvancer_);
    // New listeners added during this pass run from the next tick on.
    size_t n = enterFrame_.size();
    for (size_t i = 0; i < n && i < enterFrame_.size(); ++i) {
        if (enterFrame_[i].first == 0) continue;
        Fn fn = enterFrame_[i].second;  // copy: the listener may remove itself
        guarded(fn);
    }
    enterFrame_.erase(std::remove_if(enterFrame_.begin(), enterFrame_.end(),
                                     [](const auto& e) { return e.first == 0; }),
                      enterFrame_.end());
    if (renderer_) guarded(renderer_);
}

// The count survives stop(), so a timer that has used up its repeats starts again only after
// reset().
void Timer::start() {
    if (id_ != 0) return;
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) return;
    id_ = loop_.setTimer(delayMs_, [this] { fire(); }, true);
}

void Timer::stop() {
    if (id_ == 0) return;
    loop_.cancelTimer(id_);
    id_ = 0;
}

void Timer::setDelay(int64_t ms) {
    delayMs_ = ms;
    if (running()) {
        stop();
        start();
    }
}

void Timer::fire() {
    ++currentCount_;
    bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Stopping before the callbacks lets them call reset() and start() to run the timer again.
    if (last) stop();
    if (onTimer) onTimer();
    if (last && onComplete) onComplete();
}

}  // namespace plat
