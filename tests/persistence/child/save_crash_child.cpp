// A game that saves without pause, for the crash test: it loads the store in the given folder,
// then changes the record and flushes it every couple of milliseconds, and prints "done N" on
// standard output each time a write holding record number N has completed. It runs until killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "persistence/my_file_object.h"
#include "platform/clock.h"
#include "platform/file_storage.h"
#include "platform/loop.h"

namespace {
void say(const std::string& line) {
    std::string s = line + "\n";
    ssize_t ignored = ::write(1, s.data(), s.size());
    (void)ignored;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: save_crash_child DIR\n", stderr);
        return 2;
    }
    plat::SystemClock clock;
    plat::Loop loop(clock);
    plat::FileStorage files(argv[1], loop);
    MyFileObject so("kivet", files, clock);
    so.attach(loop);
    int64_t seq = so.data.get("seq").asInt();
    say("ready " + std::to_string(seq));

    int64_t inFlight = -1;
    uint64_t started = so.stats().primaryStarted, done = so.stats().primaryDone;
    auto notice = [&] {
        // A completion belongs to the write started before it; at most one is under way.
        if (so.stats().primaryDone != done) {
            done = so.stats().primaryDone;
            say("done " + std::to_string(inFlight));
        }
        if (so.stats().primaryStarted != started) {
            started = so.stats().primaryStarted;
            inFlight = seq;  // the snapshot was taken just now, of the record as it is
        }
    };
    for (;;) {
        ++seq;
        plat::Value& r = so.data;
        r["seq"] = seq;
        r["moment"] = double(clock.nowMs());
        r["shuResLog"][1 + seq % 6][seq % 40] = int(seq % 3) + 1;
        r["pad"] = std::string(size_t(seq * 37 % 6000), char('a' + seq % 26));  // the size changes too
        so.flush();
        notice();
        loop.tick();
        notice();
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
    }
}
