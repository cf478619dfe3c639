#pragma once
// Disk implementations: app data from a folder, private storage in a folder with atomic replace
// (temp file, fsync, rename, fsync of the folder) done on a worker thread.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/storage.h"

namespace plat {

class Loop;

// Looks in each root in turn: the build tree (generated sounds) before the source tree.
class DirAppData final : public AppData {
public:
    explicit DirAppData(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
    explicit DirAppData(std::filesystem::path root) : roots_{std::move(root)} {}
    std::optional<std::string> read(const std::string& relativePath) const override;
    // Kept open and read where asked, never held whole.
    std::shared_ptr<const DataFile> open(const std::string& relativePath) const override;
    bool exists(const std::string& relativePath) const override;
    std::string pathOf(const std::string& relativePath) const override;
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The folders holding textfile/ and assets/: the executable's folder and an installed
    // share/tovelia beside it, then the folders above it (a build tree inside the source tree),
    // then the source tree recorded at build time.
    static std::vector<std::filesystem::path> locate(const std::filesystem::path& executableDir,
                                                     const std::filesystem::path& sourceDir);

private:
    std::filesystem::path resolve(const std::string& rel) const;
    std::vector<std::filesystem::path> roots_;
};

class FileStorage final : public Storage {
public:
    // Files larger than this read as unreadable.
    static constexpr uintmax_t kMaxReadBytes = 16u << 20;

    // Creates `dir` when it is missing; when that fails, the reason is logged on standard error and
    // kept in folderError(), and every write reports it.
    FileStorage(std::filesystem::path dir, Loop& loop);
    ~FileStorage() override;  // finishes queued writes first

    bool exists(const std::string& name) const override;
    std::optional<int64_t> modificationTime(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    void writeAsync(const std::string& name, std::string bytes, WriteDone done) override;
    bool remove(const std::string& name) override;
    void finishWrites() override;

    const std::filesystem::path& dir() const { return dir_; }
    // Why the folder could not be created ("" when it exists).
    const WriteError& folderError() const { return folderError_; }
    // Blocks until every queued write has finished (their completions are still posted).
    void waitIdle();

    // The synchronous atomic replace, also used by tools.
    static bool writeFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                                WriteError& error);

private:
    struct Job {
        std::string name;
        std::string bytes;
        WriteDone done;
    };
    // Finished writes whose `done` has not been delivered yet: the worker adds to it, the loop
    // (or finishWrites) delivers. Shared with the posted deliveries, which may outlive the storage.
    struct Finished {
        std::mutex mutex;
        std::deque<std::function<void()>> calls;
        void deliver();
    };
    void worker();
    void finished(std::function<void()> call);

    std::filesystem::path dir_;
    WriteError folderError_;
    Loop& loop_;
    std::shared_ptr<Finished> finished_ = std::make_shared<Finished>();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace plat
