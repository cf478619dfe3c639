/*
 * Reads app data from one or more root folders, and keeps save files in a single folder, written
 * by a background thread. Reads run on the calling thread; writes are queued and done one by one
 * in the order they were asked for, so the last write of a name wins. Each write's outcome goes
 * into a shared queue of completions, which the loop drains, or finishWrites when the caller
 * cannot wait for the loop. One mutex guards the jobs and the busy flag, another the completions.
 */
#include "platform/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/loop.h"

namespace fs = std::filesystem;

namespace plat {

// The leading-dot test also covers "." and "..", and without separators the name can only mean an
// entry directly inside the storage folder.
bool isSafeStorageName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

namespace {

// An open descriptor read with pread, which keeps no position of its own: any thread may read.
class FdFile final : public DataFile {
public:
    FdFile(int fd, int64_t size) : fd_(fd), size_(size) {}
    ~FdFile() override { ::close(fd_); }
    int64_t size() const override { return size_; }
    // pread may return less than was asked, so it is repeated: for n = 10 it may give 6 bytes,
    // then 4. A result below n means the end of the file, a read error or a negative offset.
    int64_t readAt(int64_t offset, char* dst, int64_t n) const override {
        int64_t done = 0;
        while (done < n && offset >= 0) {
            const ssize_t got = ::pread(fd_, dst + done, size_t(n - done), off_t(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += got;
        }
        return done;
    }

private:
    int fd_;
    int64_t size_;
};

// A file held in memory (app data that is not on disk).
class HeldFile final : public DataFile {
public:
    explicit HeldFile(std::string bytes) : bytes_(std::move(bytes)) {}
    int64_t size() const override { return int64_t(bytes_.size()); }
    // The count is cut at the end: with 10 bytes held, offset 8 and n = 5 copy 2 bytes.
    int64_t readAt(int64_t offset, char* dst, int64_t n) const override {
        if (offset < 0 || offset >= size() || n <= 0) return 0;
        const int64_t count = std::min(n, size() - offset);
        std::memcpy(dst, bytes_.data() + offset, size_t(count));
        return count;
    }

private:
    std::string bytes_;
};

// On success the caller owns the descriptor; on failure the result is -1 and size is left alone.
int openRegular(const fs::path& p, int64_t& size) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // A folder can be opened read-only too, so the type has to be checked after opening.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = int64_t(st.st_size);
    return fd;
}

// Read straight into a string of the file's size (a stream buffer would grow by copies and then
// be copied out once more: three times a large file's size at the peak).
std::optional<std::string> readWhole(const fs::path& p) {
    int64_t size = 0;
    const int fd = openRegular(p, size);
    if (fd < 0) return std::nullopt;
    // From here the descriptor belongs to file, which closes it on every return below.
    FdFile file(fd, size);
    std::string bytes(size_t(size), '\0');
    const int64_t got = file.readAt(0, bytes.data(), size);
    // The file shrank or a read failed: give nothing rather than a string padded with zero bytes.
    if (got < size) return std::nullopt;
    // A file that grew since it was measured is read to its end.
    char more[4096];
    for (int64_t at = size, n; (n = file.readAt(at, more, sizeof more)) > 0; at += n) bytes.append(more, size_t(n));
    return bytes;
}

// Whole path components are compared, so "a..b/c" passes while "a/../b" is refused.
bool safeRelative(const std::string& rel) {
    if (rel.empty() || rel[0] == '/') return false;
    for (const auto& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}
}  // namespace

// The first root that has the entry wins. When none has it, the path under the last root is
// returned, and opening that then fails in the usual way.
fs::path DirAppData::resolve(const std::string& rel) const {
    std::error_code ec;
    for (const auto& r : roots_)
        if (fs::exists(r / rel, ec)) return r / rel;
    return roots_.empty() ? fs::path(rel) : roots_.back() / rel;
}

std::optional<std::string> DirAppData::read(const std::string& rel) const {
    if (!safeRelative(rel)) return std::nullopt;
    return readWhole(resolve(rel));
}

std::shared_ptr<const DataFile> DirAppData::open(const std::string& rel) const {
    if (!safeRelative(rel)) return nullptr;
    int64_t size = 0;
    const int fd = openRegular(resolve(rel), size);
    if (fd < 0) return nullptr;
    return std::make_shared<FdFile>(fd, size);
}

// The general way to open: read everything and serve it from memory.
std::shared_ptr<const DataFile> AppData::open(const std::string& rel) const {
    auto bytes = read(rel);
    if (!bytes) return nullptr;
    return std::make_shared<HeldFile>(std::move(*bytes));
}

bool DirAppData::exists(const std::string& rel) const {
    std::error_code ec;
    return safeRelative(rel) && fs::is_regular_file(resolve(rel), ec);
}

std::string DirAppData::pathOf(const std::string& rel) const { return resolve(rel).string(); }

// The order of the result matters, since resolve tries the roots from the front: the program's own
// folder comes first, the source folder last.
std::vector<fs::path> DirAppData::locate(const fs::path& exeDir, const fs::path& sourceDir) {
    std::error_code ec;
    std::vector<fs::path> roots;
    auto consider = [&](const fs::path& p) {
        if (!fs::is_directory(p / "textfile", ec) && !fs::is_directory(p / "assets", ec)) return;
        // The canonical form lets the same folder, reached by two routes, be listed once.
        fs::path c = fs::weakly_canonical(p, ec);
        if (std::find(roots.begin(), roots.end(), c) == roots.end()) roots.push_back(c);
    };
    consider(exeDir);
    consider(exeDir / "../share/tovelia");
    // For /a/b/c this considers /a/b, then /a, and stops before the file system root.
    for (fs::path p = exeDir.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) consider(p);
    consider(sourceDir);
    return roots;
}

namespace {
// Makes sure the folder exists, creating it when it is missing.
bool ensureFolder(const fs::path& dir, WriteError& error) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) return true;
    // Without this, a path that exists but is no folder could be reported with code 0.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    error = {ec.value(), ec.message()};
    return false;
}
}  // namespace

FileStorage::FileStorage(fs::path dir, Loop& loop) : dir_(std::move(dir)), loop_(loop) {
    if (!ensureFolder(dir_, folderError_)) {
        // Every save will fail until it can be made: say why where the desktop's journal keeps it.
        std::fprintf(stderr, "tovelia: cannot create the save folder %s: %s\n", dir_.c_str(), folderError_.text.c_str());
    }
    // Started last, because the worker uses the members set up above.
    thread_ = std::thread([this] { worker(); });
}

// The worker empties the queue before it quits, so join waits until all pending writes have been
// tried.
FileStorage::~FileStorage() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

bool FileStorage::exists(const std::string& name) const {
    std::error_code ec;
    return isSafeStorageName(name) && fs::is_regular_file(dir_ / name, ec);
}

std::optional<int64_t> FileStorage::modificationTime(const std::string& name) const {
    if (!isSafeStorageName(name)) return std::nullopt;
    struct stat st {};
    if (::stat((dir_ / name).c_str(), &st) != 0) return std::nullopt;
    // Milliseconds since the epoch: 5 s and 250,000,000 ns give 5250.
    return int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

std::optional<std::string> FileStorage::read(const std::string& name) const {
    if (!isSafeStorageName(name)) return std::nullopt;
    // A save is a few tens of kilobytes: a file far larger is not ours, and is not read into memory.
    std::error_code ec;
    auto size = fs::file_size(dir_ / name, ec);
    if (ec || size > kMaxReadBytes) return std::nullopt;
    return readWhole(dir_ / name);
}

bool FileStorage::remove(const std::string& name) {
    std::error_code ec;
    return isSafeStorageName(name) && fs::remove(dir_ / name, ec);
}

void FileStorage::writeAsync(const std::string& name, std::string bytes, WriteDone done) {
    if (!isSafeStorageName(name)) {
        // Reported through the queue like any other outcome, so done does not run inside this
        // call.
        finished([done = std::move(done)] {
            if (done) done(false, WriteError{0, "invalid file name"});
        });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({name, std::move(bytes), std::move(done)});
    }
    cv_.notify_all();
}

void FileStorage::waitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job taken last may still be being written, which busy_
    // shows.
    idleCv_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileStorage::finished(std::function<void()> call) {
    {
        std::lock_guard lock(finished_->mutex);
        finished_->calls.push_back(std::move(call));
    }
    // The posted call captures finished_ and not this, so it does not touch the storage object.
    loop_.post([f = finished_] { f->deliver(); });
}

// One run drains the whole queue, and later posted runs may find it empty. Each call is taken out
// before it runs, so it runs once, and it runs without the lock, so a callback may queue further
// completions.
void FileStorage::Finished::deliver() {
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex);
            if (calls.empty()) return;
            call = std::move(calls.front());
            calls.pop_front();
        }
        call();
    }
}

// Completions are queued before busy_ is cleared, so after the wait they are all there to be
// delivered, on the calling thread.
void FileStorage::finishWrites() {
    waitIdle();
    finished_->deliver();
}

namespace {
WriteError lastError() {
    // errno is copied first because later calls may change it; for the same reason callers use
    // this before they close or unlink.
    const int code = errno;
    return {code, std::strerror(code)};
}
}  // namespace

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old content or the new, and a failure before the rename leaves the old file
// untouched.
bool FileStorage::writeFileAtomic(const fs::path& path, const std::string& bytes, WriteError& error) {
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = lastError();
        return false;
    }
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = lastError();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // A write may be partial: of 100 bytes, 60 may go first and the remaining 40 in the next
        // round.
        off += size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        error = lastError();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a failed write only on close.
    if (::close(fd) != 0) {
        error = lastError();
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = lastError();
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is not reported, since the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void FileStorage::worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            // Checked after the wait, so a quit request still lets the queued jobs finish.
            if (jobs_.empty()) return;  // quitting with nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the removal, so waitIdle cannot see an empty queue and an
            // idle worker in between.
            busy_ = true;
        }
        // The folder is made again when it went missing (or could not be made at the start).
        WriteError error;
        // The disk work runs without the lock, so writeAsync can queue more meanwhile. If the
        // folder cannot be made, its error is the one passed on.
        bool ok = ensureFolder(dir_, error) && writeFileAtomic(dir_ / job.name, job.bytes, error);
        finished([done = std::move(job.done), ok, error] {
            if (done) done(ok, error);
        });
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idleCv_.notify_all();
    }
}

}  // namespace plat
