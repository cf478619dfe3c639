#include "platform/qt/quit_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {
int gPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction gBefore[std::size(kSignals)];
bool gTaken[std::size(kSignals)] = {};

void onSignal(int sig) {
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    // Nothing else is safe in a signal handler; a full pipe means one is already waiting.
    [[maybe_unused]] ssize_t n = ::write(gPipe[1], &b, 1);
    // A second one ends the game at once, as usual: a game stuck on its thread still stops.
    ::signal(sig, SIG_DFL);
    errno = saved;
}
}  // namespace

QuitSignals::QuitSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gPipe) != 0) return;
    ::fcntl(gPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char b = 0;
        if (::read(gPipe[0], &b, 1) != 1) return;
        if (onQuit) onQuit(b);
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        // Started with a signal ignored (nohup ignores the terminal's going): it stays ignored.
        if (::sigaction(kSignals[i], nullptr, &gBefore[i]) != 0 || gBefore[i].sa_handler == SIG_IGN) continue;
        gTaken[i] = ::sigaction(kSignals[i], &sa, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (gTaken[i]) ::sigaction(kSignals[i], &gBefore[i], nullptr);
        gTaken[i] = false;
    }
    notifier_.reset();
    for (int& fd : gPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace plat
