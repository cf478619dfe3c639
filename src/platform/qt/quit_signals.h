#pragma once
// Ends the game as closing its window does when the system or a terminal asks it to end
// (SIGTERM at a shutdown or logout, SIGINT from Ctrl+C, SIGHUP when its terminal goes): the
// moment of the exit is saved and the notifications still to come are handed to their keeper.
// The signal handler only writes a byte to a pipe; the game's own thread reads it and runs
// `onQuit` between two frames.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace plat {

class QuitSignals final : public QObject {
public:
    // Only one may exist at a time (signals are per process).
    QuitSignals();
    ~QuitSignals() override;
    std::function<void(int signal)> onQuit;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace plat
