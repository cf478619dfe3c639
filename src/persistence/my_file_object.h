#pragma once
// MyFileObject: the save store. It keeps a keyed record (`data`) in the private storage so that
// it survives restarts, crashes and damaged files.
//
// Files of an instance named N: N_prim (rewritten at every flush, read first), N_seco (only ever
// read, the last fallback), N_reserve1 / N_reserve2 (a reserve copy is written 30 seconds after a
// flush, into the two files by turns). Each holds exactly one AMF3 value: the whole record.
// Every write goes through the storage's asynchronous atomic replace, so a crash in the middle of
// a write leaves the previous file whole; damaged files met anyway (cut short, garbage, unreadable,
// or a lone value that is not a record) are skipped and the newest good reserve copy is used
// instead. A failed write is logged on standard error with its reason, reported to
// onWriteFailed, and tried again at the next flush. Exit and closing the store finish the write
// under way and make a queued one at once, so nothing flushed is left behind.
//
// Use: MyFileObject& so = MyFileObject::getLocal("kivet");   // loads at once
//      so.data["tickeSu"] = 2; so.flush();
// getLocal works on plat::rt() (storage, clock) and hooks the per-frame tick `_loop()` on the
// runtime's loop. A store can also be built directly on given services (tests, tools); it then
// ticks only when `_loop()` is called or after attach(loop).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage.h"
#include "platform/value.h"

namespace plat {
class Clock;
class Loop;
}  // namespace plat

// The older key-value storage that an earlier installation of the app may have left. The desktop
// has none; a platform that has one gives the store an implementation.
class OldSharedStorage {
public:
    virtual ~OldSharedStorage() = default;
    // The record kept there under `name`, if there is one.
    virtual std::optional<plat::Value> find(const std::string& name) = 0;
};

class MyFileObject {
public:
    // The write phase uses IDLE, SAVING and COMPLETE; the reserve state all four.
    enum Phase : int { IDLE = 0, SAVING = 1, COMPLETE = 2, STANDBY = 3 };
    enum File : int { PRIM = 0, SECO = 1, RESERVE1 = 2, RESERVE2 = 3 };
    enum LoadStatus : int { ABSENT = 0, LOADED = 1, DAMAGED = 2 };

    static constexpr int RESERVE_SPAN_SECOND = 30;
    static const std::string version;      // "1.0.2"
    static const std::string description;  // what the store does, in the maker's words

    // The instance for `name`, created and loaded on the first call.
    static MyFileObject& getLocal(const std::string& name);
    // The older storage consulted by instances created from now on (none by default).
    static void setOldSharedStorage(OldSharedStorage* storage);
    // Drops every instance made by getLocal (a restart in tests; the game keeps them for the run).
    static void closeAll();

    // Builds and loads the store at once.
    MyFileObject(std::string name, plat::Storage& storage, const plat::Clock& clock,
                 OldSharedStorage* oldStorage = nullptr);
    ~MyFileObject();
    MyFileObject(const MyFileObject&) = delete;
    MyFileObject& operator=(const MyFileObject&) = delete;

    // The live record: read and change it directly, then flush().
    plat::Value data = plat::Value::object();
    // Diagnostics built while loading; nothing in the game shows them.
    std::string EXIST_STATUS;
    std::string DEBUG_STATUS;
    // When set, the tick reports the reserve copy's progress to traceSink (stderr if unset).
    bool TRACE_MODE = false;
    std::function<void(const std::string&)> traceSink;
    // Told of every failed write (primary or reserve), after it has been logged.
    std::function<void(const std::string& file, const plat::WriteError& error)> onWriteFailed;

    // Starts writing the record (a snapshot taken now) to the primary file and answers true; while
    // a write is under way, queues one more write instead and answers false.
    bool flush();
    // A flush is queued or the primary write is under way.
    bool isBusy() const;
    // Blocks until the write under way has finished, then makes a queued one at once and waits
    // for it too: what was flushed is on the disk when this returns (exit; also done on closing).
    void finishWrites();
    // Empties the record and every copy read at start-up, then flushes.
    void clear();
    // One line per top-level member, one per entry of an array member: "name[index] : value".
    std::string writeHaveAllElements() const;

    // The per-frame tick: starts a queued write, finishes the write phase, writes the reserve copy
    // when its 30 seconds are up.
    void _loop();
    // Runs _loop() on every enter-frame of `loop` (until detach() or destruction).
    void attach(plat::Loop& loop);
    void detach();

    const std::string& name() const { return name_; }
    int myPhase() const { return myPhase_; }
    int reservePhase() const { return reservePhase_; }
    int queFlg() const { return queFlg_; }
    // The reserve file (1 or 2) the current or latest reserve copy goes to; 0 before any.
    int reserveTargetNo() const { return reserveTargetNo_; }
    // getTimer() reading at which the reserve state became STANDBY.
    int64_t reserveStandbyTime() const { return standbyAt_; }
    const std::string& fileName(File f) const { return files_[f]; }
    int loadStatus(File f) const { return status_[f]; }
    const plat::Value& loadedValue(File f) const { return loaded_[f]; }

    // Counts of writes, for diagnostics and tests.
    struct Stats {
        uint64_t primaryStarted = 0, primaryDone = 0, primaryFailed = 0;
        uint64_t reserveStarted = 0, reserveDone = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    void load();
    void writeReserve();
    void trace(const std::string& line) const;
    void writeFailed(const std::string& file, const plat::WriteError& error);
    static void copyMembers(const plat::Value& from, plat::Value& to);

    std::string name_;
    plat::Storage& storage_;
    const plat::Clock& clock_;
    OldSharedStorage* old_;
    std::array<std::string, 4> files_;
    std::array<int, 4> status_{};
    std::array<plat::Value, 4> loaded_;

    int myPhase_ = IDLE;
    int reservePhase_ = IDLE;
    int queFlg_ = 0;
    int reserveTargetNo_ = 0;
    int64_t standbyAt_ = 0;
    int64_t lastTracedSecond_ = -1;
    // A write completed since the last tick: a queued flush still waits for the next tick, so
    // that flushes asked for within one frame go out as one write.
    bool completedSinceTick_ = false;
    size_t sizeHint_ = 0;
    Stats stats_;

    plat::Loop* loop_ = nullptr;
    uint64_t tickId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // write completions check it
};
