#pragma once
// Files the game sees: the read-only app data shipped beside the program (textfile/, assets/)
// and the private storage where saves live.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// A file of the app data read piece by piece (a tune streamed while it plays), from any thread.
class DataFile {
public:
    virtual ~DataFile() = default;
    virtual int64_t size() const = 0;
    // Up to n bytes from `offset` into dst; the number read, fewer at the end or on an error.
    virtual int64_t readAt(int64_t offset, char* dst, int64_t n) const = 0;
};

class AppData {
public:
    virtual ~AppData() = default;
    // Whole file under the app data root ("textfile/char_story1.txt"); nothing if unreadable.
    virtual std::optional<std::string> read(const std::string& relativePath) const = 0;
    // The same file opened to be read in pieces; nothing if unreadable. Unless a kind of app data
    // does better, the whole file is read and held.
    virtual std::shared_ptr<const DataFile> open(const std::string& relativePath) const;
    virtual bool exists(const std::string& relativePath) const = 0;
    // Absolute path for tools and diagnostics ("" where the data is not on disk).
    virtual std::string pathOf(const std::string& relativePath) const = 0;
};

// Why a write failed: the system's error number (errno, 0 when there is none, such as a refused
// name) and a description for logs. It reads as its description where a text is wanted.
struct WriteError {
    int code = 0;
    std::string text;
    operator const std::string&() const { return text; }
};

class Storage {
public:
    // ok, and why not when not ok.
    using WriteDone = std::function<void(bool ok, const WriteError& error)>;

    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // Modification time in ms since the epoch.
    virtual std::optional<int64_t> modificationTime(const std::string& name) const = 0;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the file as a whole: a reader (or a crash) sees the old content or the new, never a
    // mix. `done` arrives later as an event on the game loop, never inside this call.
    virtual void writeAsync(const std::string& name, std::string bytes, WriteDone done) = 0;
    // Blocks until every write started so far has finished and delivers their `done` now, on the
    // calling (game) thread, in the order the writes were started. For the moments the game must
    // not leave a write in flight: exit, and closing a save store.
    virtual void finishWrites() = 0;
    virtual bool remove(const std::string& name) = 0;
};

// Names are plain file names: a name with a path separator or a leading dot is refused.
bool isSafeStorageName(const std::string& name);

}  // namespace plat
