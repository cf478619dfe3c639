#pragma once
// An urge heart: sent from the urge button while the heroine waits for his answer, it flies on a
// curve to his phone on the wait meter, fast at first and slowing down as it arrives. An arrived
// heart waits there until the game scene collects it (one second less to wait); collected or
// recalled, it hides until it is sent again.
//
// stat: 1 flying, 2 done. end_stat: 0 flying, 1 arrived and waiting to be collected, 2 collected
// or recalled. The talk screen calls _loop() once per frame.
#include "platform/display.h"
#include "platform/geometry.h"

class saisokuHeart : public plat::Sprite {
public:
    // Where the collected and recalled hearts wait.
    static constexpr double AWAY_X = 2000;
    // Each frame the remaining distance shrinks to this share of itself.
    static constexpr double FLIGHT_KEEP = 0.85;

    // A heart aimed at `target` (a stage point of the talk screen). Create with plat::make.
    explicit saisokuHeart(plat::Point target);

    // Starts a flight from `start`, on a curve through a control point picked at random.
    void _reStart(plat::Point start);
    void _loop();
    // Collected or recalled: hidden and away.
    void endKaisyu();

    plat::Point startPoint;
    plat::Point chukeiPoint;  // the curve's control point
    plat::Point endPoint;
    double dis = 0;
    double disMax = 0;
    int stat = 2;
    int end_stat = 2;
};
