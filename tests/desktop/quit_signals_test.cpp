// The system or a terminal asking the game to end: the request reaches the game's own thread,
// which closes it as the player would.
#include <gtest/gtest.h>

#include <csignal>

#include "desktop_test_support.h"
#include "platform/qt/quit_signals.h"

namespace {

using desktop_test::waitFor;

void noteSignal(int) {}

TEST(QuitSignals, TheSystemsRequestToEndReachesTheGameBetweenFrames) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        // What the signal did before the game took it comes back after (a handler of the test's
        // own, so that raising it here ends nothing).
        struct sigaction before {};
        before.sa_handler = noteSignal;
        sigemptyset(&before.sa_mask);
        ASSERT_EQ(::sigaction(sig, &before, nullptr), 0);
        std::vector<int> asked;
        {
            plat::QuitSignals quit;
            quit.onQuit = [&](int s) { asked.push_back(s); };
            ASSERT_EQ(::raise(sig), 0);
            EXPECT_TRUE(asked.empty()) << "run inside the signal handler";
            EXPECT_TRUE(waitFor([&] { return !asked.empty(); }, 2000));
            EXPECT_EQ(asked, std::vector<int>{sig});
        }
        struct sigaction now {};
        ::sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, noteSignal);
        ::signal(sig, SIG_DFL);
    }
}

TEST(QuitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    // Started under nohup: the terminal's going (SIGHUP) must not end the game.
    ::signal(SIGHUP, SIG_IGN);
    int asked = 0;
    {
        plat::QuitSignals quit;
        quit.onQuit = [&](int) { ++asked; };
        ASSERT_EQ(::raise(SIGHUP), 0);
        waitFor([] { return false; }, 200);
        EXPECT_EQ(asked, 0);
    }
    struct sigaction now {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::signal(SIGHUP, SIG_DFL);
}

}  // namespace
