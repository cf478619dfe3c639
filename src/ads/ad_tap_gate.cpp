/*
 * Holds one pending press and its time; take() clears it even when too late, so it cannot count
 * twice.
 */
#include "ads/ad_tap_gate.h"

#include "platform/clock.h"

int64_t AdTapGate::now() const { return clock_ ? clock_->getTimer() : 0; }

void AdTapGate::touched() {
    pending_ = true;
    at_ = now();
}

bool AdTapGate::take() {
    if (!pending_) return false;
    pending_ = false;
    int64_t since = now() - at_;
    return since >= 0 && since <= TAP_WINDOW_MS;
}
