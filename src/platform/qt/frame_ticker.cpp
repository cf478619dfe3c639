#include "platform/qt/frame_ticker.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cmath>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace plat {

FrameTicker::FrameTicker() {
#ifdef __linux__
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        notifier_->setEnabled(false);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            // How many periods passed since the last read: more than one means frames were
            // missed, and only one runs.
            uint64_t periods = 0;
            if (::read(fd_, &periods, sizeof periods) != sizeof periods || periods == 0) return;
            tick();
        });
    }
#endif
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        double period = 1000.0 / fps_;
        nextMs_ += period;
        double now = double(elapsed_.elapsed());
        if (nextMs_ < now - period) nextMs_ = now;  // fell behind: no burst
        tick();
        if (fps_ > 0 && !timer_.isActive()) armQtTimer();
    });
    elapsed_.start();
}

FrameTicker::~FrameTicker() {
    notifier_.reset();
#ifdef __linux__
    if (fd_ >= 0) ::close(fd_);
#endif
}

void FrameTicker::setRate(double fps) {
    if (!(fps > 0)) fps = 0;  // also a rate that is not a number
    if (fps == fps_) return;
    fps_ = fps;
    timer_.stop();
#ifdef __linux__
    if (fd_ >= 0) {
        itimerspec beat{};
        if (fps_ > 0) {
            auto period = int64_t(std::llround(1e9 / fps_));
            beat.it_interval = {time_t(period / 1000000000), long(period % 1000000000)};
            beat.it_value = {0, 1};  // the first frame at once
        }
        timerfd_settime(fd_, 0, &beat, nullptr);  // all zero: disarmed
        notifier_->setEnabled(fps_ > 0);
        return;
    }
#endif
    if (fps_ > 0) {
        nextMs_ = double(elapsed_.elapsed());
        armQtTimer();
    }
}

void FrameTicker::armQtTimer() {
    timer_.start(std::max(0, int(std::lround(nextMs_ - double(elapsed_.elapsed())))));
}

void FrameTicker::tick() {
    if (fps_ > 0 && onTick) onTick();
}

}  // namespace plat
