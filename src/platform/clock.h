#pragma once
// The game's clocks: a monotonic millisecond counter since start, the wall clock, and the local
// calendar parts of a moment. FakeClock drives tests.
#include <cstdint>

namespace plat {

struct LocalParts {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t getTimer() const = 0;  // ms since the runtime started, never goes back
    virtual int64_t nowMs() const = 0;     // wall clock, ms since the epoch
    virtual LocalParts localParts(int64_t epochMs) const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    int64_t getTimer() const override;
    int64_t nowMs() const override;
    LocalParts localParts(int64_t epochMs) const override;

private:
    int64_t startNs_;
};

// A clock that only moves when told. Local time is UTC plus a fixed offset (Japan by default), so
// tests do not depend on the machine's time zone.
class FakeClock final : public Clock {
public:
    explicit FakeClock(int64_t wallMs = 1'700'000'000'000, int utcOffsetMinutes = 9 * 60)
        : wallMs_(wallMs), offsetMin_(utcOffsetMinutes) {}
    int64_t getTimer() const override { return timerMs_; }
    int64_t nowMs() const override { return wallMs_; }
    LocalParts localParts(int64_t epochMs) const override;

    void advance(int64_t ms) { timerMs_ += ms; wallMs_ += ms; }
    void setWall(int64_t ms) { wallMs_ = ms; }
    // A process restart: the counter starts again at 0, the wall clock runs on.
    void restartCounter() { timerMs_ = 0; }

private:
    int64_t timerMs_ = 0;
    int64_t wallMs_;
    int offsetMin_;
};

}  // namespace plat
