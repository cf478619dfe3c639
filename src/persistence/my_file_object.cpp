/*
 * Keeps one keyed record in memory and mirrors it to a primary file and two alternating reserve
 * files. The constructor's load() reads all four files, picks the copy to start from and notes
 * which reserve file is newer. After that, flush() encodes the live record and starts an
 * asynchronous write, and the first flush of a round also arms a timer. The tick `_loop()` starts
 * queued writes and, when the timer is up, encodes the record again for the reserve file. Two
 * phase variables tie these steps together, and the write completions move them on, so a store
 * without ticks still writes its primary file but makes no reserve copies.
 */
#include "persistence/my_file_object.h"

#include <cstdio>
#include <iostream>
#include <map>

#include "platform/amf3.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "platform/storage.h"
#include "persistence/save_keys.h"

using plat::Value;

const std::string MyFileObject::version = "1.0.2";
const std::string MyFileObject::description = "flush()後、指定秒数経過後にでリザーブを取得します";

namespace {
std::map<std::string, std::unique_ptr<MyFileObject>>& registry() {
    static std::map<std::string, std::unique_ptr<MyFileObject>> instances;
    return instances;
}
// Not owned. A store consults it only in load(), so it has to be set before the first getLocal()
// of a name.
OldSharedStorage* gOldStorage = nullptr;

// Error codes of the runtime's end-of-file and file input/output errors.
constexpr int EOF_ERROR_CODE = 2030;
constexpr int IO_ERROR_CODE = 2038;
}  // namespace

// References handed out stay valid while other stores are added, because each store lives in its
// own allocation; closeAll() ends them. Without a runtime loop the store is still created and
// loaded, it just gets no ticks.
MyFileObject& MyFileObject::getLocal(const std::string& name) {
    auto& reg = registry();
    auto it = reg.find(name);
    if (it != reg.end()) return *it->second;
    plat::Runtime& rt = plat::rt();
    auto store = std::make_unique<MyFileObject>(name, *rt.storage, *rt.clock, gOldStorage);
    if (rt.loop) store->attach(*rt.loop);
    return *reg.emplace(name, std::move(store)).first->second;
}

void MyFileObject::setOldSharedStorage(OldSharedStorage* storage) { gOldStorage = storage; }

void MyFileObject::closeAll() { registry().clear(); }

// The order of `files_` must match the File enum, which indexes `files_`, `status_` and `loaded_`
// alike. The storage and the clock are held by reference and must outlive the store, whose
// destructor still writes.
MyFileObject::MyFileObject(std::string name, plat::Storage& storage, const plat::Clock& clock,
                           OldSharedStorage* oldStorage)
    : name_(std::move(name)), storage_(storage), clock_(clock), old_(oldStorage) {
    files_ = {name_ + "_prim", name_ + "_seco", name_ + "_reserve1", name_ + "_reserve2"};
    load();
}

// Pending writes are completed first, while the members their completions touch still exist.
MyFileObject::~MyFileObject() {
    finishWrites();
    detach();
}

// Members of `to` with other names stay, so copying a second record over a loaded one merges the
// two, and `from` wins where both have a key.
void MyFileObject::copyMembers(const Value& from, Value& to) {
    // Copies are deep: every index (sparse ones too) and named member is kept.
    from.forEach([&](const plat::ValueKey& k, const Value& v) { to[std::string_view(k.text())] = v; });
}

// All four files are read even when the primary is good, because the reserve copies also decide
// which file the next reserve copy replaces.
void MyFileObject::load() {
    data = Value::object();
    for (int f = PRIM; f <= RESERVE2; ++f) {
        const std::string& file = files_[f];
        std::string word;
        loaded_[f] = Value::object();
        if (!storage_.exists(file)) {
            status_[f] = ABSENT;
            word = "not found";
        } else if (auto bytes = storage_.read(file); !bytes) {
            status_[f] = DAMAGED;
            word = "input/output error " + std::to_string(IO_ERROR_CODE);
        } else {
            plat::amf3::DecodeResult r = plat::amf3::decode(*bytes);
            // Only a record is a save: NUL bytes left by a crash decode as a lone `undefined`.
            if (r.ok() && !r.value.isObject()) r.error = plat::amf3::Error::BadMarker;
            if (r.ok()) {
                status_[f] = LOADED;
                loaded_[f] = std::move(r.value);
                word = "found";
            } else {
                status_[f] = DAMAGED;
                word = r.error == plat::amf3::Error::EndOfData ? "end-of-file error " + std::to_string(EOF_ERROR_CODE)
                                                              : "damaged";
            }
        }
        EXIST_STATUS += word;
        if (f != RESERVE2) EXIST_STATUS += '\n';
    }

    // The recovery copy and the reserve target, chosen whether or not the primary loaded.
    int recovery = -1;
    if (status_[RESERVE1] == LOADED && status_[RESERVE2] == LOADED) {
        // The newer copy becomes the recovery source and also the current target number. flush()
        // flips that number before using it, so the older file is overwritten: if reserve 2 is
        // newer, the target is 2 here and 1 after the next flush. Equal or unreadable times favour
        // reserve 1.
        int64_t t1 = storage_.modificationTime(files_[RESERVE1]).value_or(0);
        int64_t t2 = storage_.modificationTime(files_[RESERVE2]).value_or(0);
        recovery = t2 > t1 ? RESERVE2 : RESERVE1;
        reserveTargetNo_ = t2 > t1 ? 2 : 1;
    } else if (status_[RESERVE1] == LOADED) {
        recovery = RESERVE1;
        reserveTargetNo_ = 1;
    } else if (status_[RESERVE2] == LOADED) {
        recovery = RESERVE2;
        reserveTargetNo_ = 2;
    } else if (status_[SECO] == LOADED) {
        recovery = SECO;
        reserveTargetNo_ = 2;
    }

    if (status_[PRIM] == LOADED) {
        copyMembers(loaded_[PRIM], data);
    } else if (recovery >= 0) {
        copyMembers(loaded_[recovery], data);
        DEBUG_STATUS += "リザーブから復旧しました";
    } else {
        DEBUG_STATUS = "データが存在しません";
    }

    // The record an earlier installation kept in the older storage, taken over once.
    if (data.get(savekey::oldSharedObjectDataConvertedFlg).asInt() == 0 && old_) {
        std::optional<Value> older = old_->find(name_);
        if (older && older->get(savekey::install).asInt() == 1) {
            copyMembers(*older, data);
            data[savekey::oldSharedObjectDataConvertedFlg] = 1;
            flush();
        }
    }
}

// The record is encoded before the write starts, so changes made afterwards do not reach this
// write. A flush during a write only sets the flag, so several of them collapse into one more
// write.
bool MyFileObject::flush() {
    if (myPhase_ != IDLE) {
        queFlg_ = 1;
        return false;
    }
    // Set before writeAsync() so that the completion's return to IDLE comes last, however early it
    // runs.
    myPhase_ = SAVING;
    queFlg_ = 0;  // this write carries whatever was queued
    std::string bytes;
    // Room for the last size plus an eighth and 64 bytes, so slow growth rarely reallocates: after
    // 8000 bytes, 9064 are reserved.
    bytes.reserve(sizeHint_ + sizeHint_ / 8 + 64);
    plat::amf3::encodeAppend(data, bytes);
    sizeHint_ = bytes.size();
    // Flushes made while a reserve round is running do not restart the wait. With flushes at 0 s
    // and 20 s the reserve copy is due at 30 s and holds both changes.
    if (reservePhase_ == IDLE) {
        reserveTargetNo_ = reserveTargetNo_ == 1 ? 2 : 1;
        reservePhase_ = STANDBY;
        standbyAt_ = clock_.getTimer();
        lastTracedSecond_ = -1;
        if (TRACE_MODE) trace("reserve: waiting " + std::to_string(RESERVE_SPAN_SECOND) + " s for " + files_[RESERVE1 + reserveTargetNo_ - 1]);
    }
    ++stats_.primaryStarted;
    // The completion captures `this`; the weak pointer expires with the store, so a late
    // completion returns without touching it.
    std::weak_ptr<int> alive = alive_;
    storage_.writeAsync(files_[PRIM], std::move(bytes), [this, alive](bool ok, const plat::WriteError& error) {
        if (alive.expired()) return;
        // Idle at once, not at the next frame: no frame runs while the window is minimised, and
        // a flush from exit must not find the store still busy.
        myPhase_ = IDLE;
        completedSinceTick_ = true;
        if (ok) {
            ++stats_.primaryDone;
        } else {
            // Not repeated now: the next flush tries again.
            ++stats_.primaryFailed;
            writeFailed(files_[PRIM], error);
        }
    });
    return true;
}

// The reserve copy is left out: a store can be waiting for or writing one and still not be busy.
bool MyFileObject::isBusy() const { return queFlg_ == 1 || myPhase_ == SAVING; }

void MyFileObject::finishWrites() {
    storage_.finishWrites();  // the write under way (and a reserve copy) completes here
    // The completion has set the phase back to IDLE by now, so this flush() starts a write instead
    // of queueing again. A reserve copy still in STANDBY is not brought forward.
    if (queFlg_ == 1 && myPhase_ == IDLE) {
        flush();
        storage_.finishWrites();
    }
}

void MyFileObject::writeFailed(const std::string& file, const plat::WriteError& error) {
    // Where the desktop's journal keeps it, whatever the trace setting.
    std::fprintf(stderr, "tovelia: saving %s failed: %s\n", file.c_str(), error.text.c_str());
    if (TRACE_MODE) trace("writing " + file + " failed: " + error.text);
    if (onWriteFailed) onWriteFailed(file, error);
}

void MyFileObject::_loop() {
    // The first tick after a completion only clears the flag below; a queued flush starts on the
    // tick after it.
    if (myPhase_ == IDLE && queFlg_ == 1 && !completedSinceTick_) flush();
    completedSinceTick_ = false;
    if (reservePhase_ == STANDBY) {
        int64_t waited = clock_.getTimer() - standbyAt_;
        if (waited >= int64_t(RESERVE_SPAN_SECOND) * 1000) {
            writeReserve();
        } else if (TRACE_MODE && waited / 1000 != lastTracedSecond_) {
            lastTracedSecond_ = waited / 1000;
            trace("reserve: " + std::to_string(RESERVE_SPAN_SECOND - lastTracedSecond_) + " s to go");
        }
    }
    // Only IDLE lets flush() arm another reserve round.
    if (reservePhase_ == COMPLETE) reservePhase_ = IDLE;
}

// Encodes the record as it is now, not as it was at the flush that armed the timer, so changes not
// yet flushed are included.
void MyFileObject::writeReserve() {
    reservePhase_ = SAVING;
    const std::string& file = files_[reserveTargetNo_ == 2 ? RESERVE2 : RESERVE1];
    if (TRACE_MODE) trace("reserve: writing " + file);
    ++stats_.reserveStarted;
    std::weak_ptr<int> alive = alive_;
    // A failed reserve copy counts as done: the next one goes to the other file.
    storage_.writeAsync(file, plat::amf3::encode(data), [this, alive, file](bool ok, const plat::WriteError& error) {
        if (alive.expired()) return;
        ++stats_.reserveDone;
        reservePhase_ = COMPLETE;
        if (ok && TRACE_MODE) trace("reserve: " + file + " written");
        if (!ok) writeFailed(file, error);
    });
}

// The emptied record follows the usual flush rules: if a write is under way, it goes out with the
// queued one.
void MyFileObject::clear() {
    data = Value::object();
    for (auto& v : loaded_) v = Value::object();
    flush();
}

namespace {
// A value the way the runtime's trace shows it: arrays as their entries joined by commas.
std::string shown(const Value& v) {
    if (v.isArray()) {
        int64_t n = v.length();
        // The loop below visits every index up to the length, so long arrays are dumped instead.
        if (n > 1000) return v.dump();
        std::string out;
        for (int64_t i = 0; i < n; ++i) {
            if (i) out += ',';
            // Nested arrays flatten, so [1, [2, 3]] shows as 1,2,3.
            out += shown(v.get(i));
        }
        return out;
    }
    if (v.isObject()) return "[object Object]";
    if (v.isNull()) return "null";
    return v.asString();
}
}  // namespace

std::string MyFileObject::writeHaveAllElements() const {
    std::string out;
    data.forEach([&](const plat::ValueKey& k, const Value& v) {
        std::string name = k.text();
        // An empty array takes the other branch and still gets a line, with nothing after the
        // colon.
        if (v.isArray() && v.count() > 0) {
            v.forEach([&](const plat::ValueKey& ek, const Value& ev) {
                out += name + "[" + ek.text() + "] : " + shown(ev) + "\n";
            });
        } else {
            out += name + " : " + shown(v) + "\n";
        }
    });
    if (TRACE_MODE) trace(out);
    return out;
}

// Detaching first keeps the store from being ticked twice when it is attached again.
void MyFileObject::attach(plat::Loop& loop) {
    detach();
    loop_ = &loop;
    tickId_ = loop.addEnterFrame([this] { _loop(); });
}

// Can be repeated: once `loop_` is null, nothing is removed.
void MyFileObject::detach() {
    if (loop_) loop_->removeEnterFrame(tickId_);
    loop_ = nullptr;
    tickId_ = 0;
}

void MyFileObject::trace(const std::string& line) const {
    if (traceSink) traceSink(line);
    else std::clog << "[" << name_ << "] " << line << '\n';
}
