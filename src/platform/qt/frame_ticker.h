#pragma once
// The beat of the game's frames: calls onTick at a steady rate, on the thread that made it.
//
// On Linux the beat is one periodic kernel timer read through the event loop: a frame costs the
// wake-up and one read, where a Qt timer started again every frame also took it out of and back
// into the event loop's timer list (a tenth of what a screen at rest cost). Elsewhere a Qt timer
// keeps the same schedule. Either way the frames keep to their own times (no drift), and frames
// missed while a long one ran are skipped, not run in a burst.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace plat {

class FrameTicker final : public QObject {
public:
    FrameTicker();
    ~FrameTicker() override;
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    // Frames a second; 0 or less stops the beat. Setting the rate it already has changes nothing;
    // a new rate runs its first frame at once and the next one period later.
    void setRate(double fps);
    double rate() const { return fps_; }

    std::function<void()> onTick;

private:
    void tick();
    void armQtTimer();

    double fps_ = 0;
    int fd_ = -1;  // the kernel timer, or -1 where there is none
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer timer_;  // without the kernel timer
    QElapsedTimer elapsed_;
    double nextMs_ = 0;
};

}  // namespace plat
