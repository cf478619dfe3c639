#pragma once
// The single-thread game loop. One tick does, in this order: due timers and queued completions
// (file writes, network replies, web-view events), clip advance, enter-frame listeners in
// registration order, render. A driver (the Qt window, or a test) calls tick() at the frame rate
// and serviceDue() in between when nothing ticks (frame rate 0 while suspended).
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class Clock;

class Loop {
public:
    using Id = uint64_t;
    using Fn = std::function<void()>;

    explicit Loop(const Clock& clock) : clock_(clock) {}
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    const Clock& clock() const { return clock_; }

    // Frames per second; 0 stops ticking (timers and completions still run).
    void setFrameRate(double fps);
    double frameRate() const { return fps_; }

    Id addEnterFrame(Fn fn);
    void removeEnterFrame(Id id);

    // Runs fn once after delayMs (repeating every delayMs when repeat is set). Fires from the next
    // tick or service pass whose clock reading has reached the due time.
    Id setTimer(int64_t delayMs, Fn fn, bool repeat = false);
    void cancelTimer(Id id);
    bool hasTimer(Id id) const { return timers_.count(id) != 0; }
    // Earliest due time (getTimer scale) of any timer, or -1 when none.
    int64_t nextTimerDue() const;

    // Queues fn for the next tick or service pass. Safe to call from any thread: this is how
    // asynchronous work reports its completion.
    void post(Fn fn);
    bool hasPosted() const;

    // The two steps of a tick that belong to the display side.
    void setClipAdvancer(Fn fn) { clipAdvancer_ = std::move(fn); }
    void setRenderer(Fn fn) { renderer_ = std::move(fn); }
    // Called (from any thread) when post() queues work or the frame rate changes, so that an idle
    // driver can wake up.
    void setWakeHandler(Fn fn);

    void tick();
    void serviceDue();

    // An error that escapes a handler is caught so that play goes on. It is reported here: by
    // default to standard error (the desktop's journal keeps it, the player never sees it); the
    // test harness turns it into a test failure. Anything else that catches a handler's error on
    // the loop's behalf (the scene controller) reports through reportError as well.
    using ErrorHook = std::function<void(const std::string& what)>;
    void setErrorHook(ErrorHook hook) { errorHook_ = std::move(hook); }
    void reportError(const std::string& what) const;
    uint64_t frameCount() const { return frames_; }

private:
    struct TimerEntry {
        int64_t due;
        int64_t interval;
        bool repeat;
        Fn fn;
    };
    void runTimers();
    void runPosted();

    const Clock& clock_;
    double fps_ = 24;
    Id nextId_ = 1;
    std::vector<std::pair<Id, Fn>> enterFrame_;
    std::map<Id, TimerEntry> timers_;
    mutable std::mutex postMutex_;
    std::vector<Fn> posted_;
    Fn wake_;
    Fn clipAdvancer_;
    Fn renderer_;
    ErrorHook errorHook_;
    uint64_t frames_ = 0;

    void guarded(const Fn& fn) const;
};

// A timer object in the manner of the mobile runtime's: an interval, a repeat count (0 = for
// ever), start/stop and a counter. Stops itself when destroyed.
class Timer {
public:
    Timer(Loop& loop, int64_t delayMs, int repeatCount = 0)
        : loop_(loop), delayMs_(delayMs), repeatCount_(repeatCount) {}
    ~Timer() { stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start();
    void stop();
    void reset() { stop(); currentCount_ = 0; }
    bool running() const { return id_ != 0; }
    int currentCount() const { return currentCount_; }
    int64_t delay() const { return delayMs_; }
    void setDelay(int64_t ms);

    std::function<void()> onTimer;
    std::function<void()> onComplete;

private:
    void fire();
    Loop& loop_;
    int64_t delayMs_;
    int repeatCount_;
    int currentCount_ = 0;
    Loop::Id id_ = 0;
};

}  // namespace plat
