// The system or a terminal asking the game to end: the request reaches the game's own thread,
// which closes it as the player would.
#include <gtest/gtest.h>

#include <csignal>

#include "desktop_test_support.h"
#include "platform/qt/quit_signals.h"

namespace {

using desktop_test::waitFor;

TEST(QuitSignals, TheSystemsRequestToEndReachesTheGameBetweenFrames) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        std::vector<int> asked;
        {
            plat::QuitSignals quit;
            quit.onQuit = [&](int s) { asked.push_back(s); };
            ASSERT_EQ(::raise(sig), 0);
            EXPECT_TRUE(asked.empty()) << "run inside the signal handler";
            EXPECT_TRUE(waitFor([&] { return !asked.empty(); }, 2000));
            EXPECT_EQ(asked, std::vector<int>{sig});
        }
        // Gone with it: the signal's own default comes back (not raised here, it would end the test).
        struct sigaction now {};
        ::sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

}  // namespace
