#pragma once
// Helpers for the save-store tests: a temporary storage folder, a storage wrapper that records
// (and can fail) writes, and a test environment on the fake clock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "persistence/my_file_object.h"
#include "platform/clock.h"
#include "platform/file_storage.h"
#include "platform/loop.h"

namespace save_test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tovelia-save-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? std::filesystem::path(made) : std::filesystem::path(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Forwards to another storage and remembers every write; writes to names in `failing` report an
// input/output error instead (through the loop, like a real failure).
class RecordingStorage final : public plat::Storage {
public:
    struct Write {
        std::string name;
        std::string bytes;
    };
    RecordingStorage(plat::Storage& inner, plat::Loop& loop) : inner_(inner), loop_(loop) {}

    bool exists(const std::string& name) const override { return inner_.exists(name); }
    std::optional<int64_t> modificationTime(const std::string& name) const override {
        return inner_.modificationTime(name);
    }
    std::optional<std::string> read(const std::string& name) const override {
        if (unreadable.count(name)) return std::nullopt;
        return inner_.read(name);
    }
    void writeAsync(const std::string& name, std::string bytes, WriteDone done) override {
        writes.push_back({name, bytes});
        if (failing.count(name)) {
            // Through the inner storage's order of completions, like a real failure.
            inner_.writeAsync(".refused", "", [done, error = failure](bool, const plat::WriteError&) { done(false, error); });
            return;
        }
        inner_.writeAsync(name, std::move(bytes), std::move(done));
    }
    void finishWrites() override { inner_.finishWrites(); }
    bool remove(const std::string& name) override { return inner_.remove(name); }

    std::vector<Write> writesTo(const std::string& name) const {
        std::vector<Write> out;
        for (const auto& w : writes)
            if (w.name == name) out.push_back(w);
        return out;
    }

    std::vector<Write> writes;
    std::set<std::string> failing;
    plat::WriteError failure{ENOSPC, "No space left on device"};
    std::set<std::string> unreadable;

private:
    plat::Storage& inner_;
    plat::Loop& loop_;
};

// Fake clock, a loop, a temporary folder with the real atomic file storage, and the recorder.
struct Env {
    plat::FakeClock clock;
    plat::Loop loop{clock};
    TempDir dir;
    plat::FileStorage files{dir.path(), loop};
    RecordingStorage storage{files, loop};

    // One frame: pending writes finish first, so that their completions arrive in this tick.
    void frame() {
        files.waitIdle();
        loop.tick();
    }
    // Frames at 24 per second for `ms` of clock time.
    void run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 1000 / 24) {
            clock.advance(std::min<int64_t>(1000 / 24, ms - t));
            frame();
        }
    }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    void setModified(const std::string& name, int64_t epochMs) {
        struct timespec ts[2];
        ts[0].tv_sec = ts[1].tv_sec = epochMs / 1000;
        ts[0].tv_nsec = ts[1].tv_nsec = (epochMs % 1000) * 1'000'000;
        ::utimensat(AT_FDCWD, (dir.path() / name).c_str(), ts, 0);
    }
    std::unique_ptr<MyFileObject> open(const std::string& name = "kivet", OldSharedStorage* old = nullptr) {
        auto so = std::make_unique<MyFileObject>(name, storage, clock, old);
        so->attach(loop);
        return so;
    }
};

}  // namespace save_test
