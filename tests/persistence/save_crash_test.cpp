// A game that flushes its record many times a second is killed (SIGKILL) at random moments; after
// every kill, the next start must load a record that decodes and is no older than the last write
// that had completed before the kill. TOVELIA_SAVE_CRASH_KILLS sets the number of kills.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <random>
#include <string>

#include "persistence/my_file_object.h"
#include "platform/clock.h"
#include "platform/file_storage.h"
#include "platform/loop.h"
#include "save_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads the child's lines until `deadline`, or until it closes its end (returns false then).
bool readLines(int fd, Clock::time_point deadline, std::string& pending, const std::function<void(const std::string&)>& onLine) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd p{fd, POLLIN, 0};
        int n = ::poll(&p, 1, int(left));
        if (n <= 0) continue;
        char buf[4096];
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got <= 0) return false;
        pending.append(buf, size_t(got));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            onLine(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
}

}  // namespace

TEST(SaveCrash, AKilledWriterAlwaysLeavesARecentRecord) {
    int kills = 250;
    if (const char* env = std::getenv("TOVELIA_SAVE_CRASH_KILLS")) kills = std::max(1, std::atoi(env));
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    save_test::TempDir dir;
    int64_t lastDone = -1;  // record number of the newest write known to have completed
    int64_t lastLoaded = 0;
    int midWrite = 0, totalDone = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::execl(TOVELIA_SAVE_CRASH_CHILD, TOVELIA_SAVE_CRASH_CHILD, dir.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);

        std::string pending;
        bool ready = false;
        int64_t readySeq = -1;
        auto onLine = [&](const std::string& line) {
            if (line.rfind("ready ", 0) == 0) {
                ready = true;
                readySeq = std::stoll(line.substr(6));
                EXPECT_GE(readySeq, lastDone);  // the child itself loaded a recent record
            } else if (line.rfind("done ", 0) == 0) {
                lastDone = std::max<int64_t>(lastDone, std::stoll(line.substr(5)));
                ++totalDone;
            }
        };
        auto start = Clock::now();
        while (!ready && Clock::now() - start < std::chrono::seconds(10))
            if (!readLines(fds[0], Clock::now() + std::chrono::milliseconds(20), pending, onLine)) break;
        ASSERT_TRUE(ready) << "the child did not start";
        // Let it save for a random while, then kill it without warning.
        int ms = std::uniform_int_distribution<int>(1, 60)(rng);
        readLines(fds[0], Clock::now() + std::chrono::milliseconds(ms), pending, onLine);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Whatever it reported before dying is still in the pipe.
        readLines(fds[0], Clock::now() + std::chrono::seconds(5), pending, onLine);
        ::close(fds[0]);
        if (std::filesystem::exists(dir.path() / "kivet_prim.tmp")) ++midWrite;

        // The next start.
        plat::FakeClock clock;
        plat::Loop loop(clock);
        plat::FileStorage files(dir.path(), loop);
        MyFileObject so("kivet", files, clock);
        ASSERT_NE(so.loadStatus(MyFileObject::PRIM), MyFileObject::DAMAGED) << so.EXIST_STATUS;
        int64_t seq = so.data.get("seq").asInt();
        if (lastDone >= 0) {
            ASSERT_EQ(so.loadStatus(MyFileObject::PRIM), MyFileObject::LOADED);
            ASSERT_GE(seq, lastDone);
        }
        ASSERT_GE(seq, lastLoaded);
        lastLoaded = seq;
    }
    std::printf("[ crash    ] %d kills, %d completed writes, %d kills in the middle of a write, last record %lld\n",
                kills, totalDone, midWrite, static_cast<long long>(lastLoaded));
    EXPECT_GT(totalDone, kills);
}
