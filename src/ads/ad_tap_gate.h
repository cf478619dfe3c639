#pragma once
// AdTapGate: an ad page may leave for the player's browser only because the player tapped it.
// The view reports each press; a navigation that would open the browser passes only shortly
// after a press on that same view, and one press opens at most one browser window. Navigations
// a page starts on its own (scripts, timers, window.open loops) never reach the browser.
#include <cstdint>

namespace plat {
class Clock;
}

class AdTapGate {
public:
    // How long after a press its navigation may still arrive (the page's own click handler and
    // the engine's round trip take a few hundred ms at most).
    static constexpr int64_t TAP_WINDOW_MS = 1500;

    explicit AdTapGate(const plat::Clock* clock) : clock_(clock) {}

    void touched();
    // True once per press, within TAP_WINDOW_MS of it.
    bool take();

private:
    int64_t now() const;
    const plat::Clock* clock_;
    bool pending_ = false;
    int64_t at_ = 0;
};
