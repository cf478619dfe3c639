/*
 * Reads the standard clocks as milliseconds and breaks an epoch moment into calendar parts. Both
 * clocks cut the moment down to whole seconds first; the system clock then asks for the machine's
 * time zone, while the fake one adds its offset and asks for UTC.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace plat {
namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalParts fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Rounds down where plain division rounds towards zero, so -1 ms belongs to second -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

SystemClock::SystemClock() : startNs_(steadyNs()) {}

int64_t SystemClock::getTimer() const { return (steadyNs() - startNs_) / 1'000'000; }

int64_t SystemClock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LocalParts SystemClock::localParts(int64_t epochMs) const {
    std::time_t secs = static_cast<std::time_t>(floorDiv(epochMs, 1000));
    std::tm t{};
    localtime_r(&secs, &t);
    return fromTm(t);
}

LocalParts FakeClock::localParts(int64_t epochMs) const {
    std::time_t secs = static_cast<std::time_t>(floorDiv(epochMs, 1000) + int64_t(offsetMin_) * 60);
    std::tm t{};
    gmtime_r(&secs, &t);
    return fromTm(t);
}

}  // namespace plat
