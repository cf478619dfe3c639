/*
 * Runs MyFileObject against real files in a temporary folder, checking which file a load recovers
 * from, when flushes and reserve copies reach the disk, and what happens when a write fails. Files
 * must be put in place before env.open(), because the record is loaded while the object is
 * constructed. The recorder env.storage notes a write when it is requested, whether or not it
 * later succeeds, while env.files shows what is really on the disk. env.frame() waits for the disk
 * and then ticks the loop without moving the clock; only env.run() lets time pass, so the
 * thirty-second reserve delay is exact.
 */
#include "persistence/my_file_object.h"

#include <gtest/gtest.h>

#include "platform/amf3.h"
#include "platform/runtime.h"
#include "save_test_support.h"

using plat::Value;
using save_test::Env;

namespace {

// The tag tells a test which file a loaded record came from. The nested entry shows that the
// content below the top level was decoded too.
std::string recordFrom(const std::string& tag) {
    Value r = Value::object();
    r["from"] = tag;
    r["chSinkoudoArray"][1] = 3;
    return plat::amf3::encode(r);
}

// EXPECT_TRUE does not stop the test, so after a failed decode the caller still gets r.value and
// its own checks run on it.
Value decoded(const std::string& bytes) {
    plat::amf3::DecodeResult r = plat::amf3::decode(bytes);
    EXPECT_TRUE(r.ok());
    return r.value;
}

}  // namespace

// Which file the record comes from, and where the first reserve copy then goes.
TEST(MyFileObjectLoad, ChoosesTheRecoveryCopyAndTheNextReserveFile) {
    // CUT is the first half of a valid record and GARBAGE is bytes that are not a record. Both
    // must load as MyFileObject::DAMAGED, while ABSENT means that no file is created at all.
    enum Content { ABSENT, GOOD, CUT, GARBAGE };
    struct Case {
        const char* what;
        Content prim, seco, r1, r2;
        int64_t r1Time, r2Time;
        const char* from;  // "" = empty record
        const char* debug;
        int target;
        const char* nextReserve;
    } cases[] = {
        {"no files", ABSENT, ABSENT, ABSENT, ABSENT, 0, 0, "", "データが存在しません", 0, "kivet_reserve1"},
        {"primary damaged, reserve 2 newer", CUT, ABSENT, GOOD, GOOD, 1000, 2000, "reserve2", "リザーブから復旧しました", 2,
         "kivet_reserve1"},
        {"primary damaged, reserve 1 newer", GARBAGE, ABSENT, GOOD, GOOD, 3000, 2000, "reserve1", "リザーブから復旧しました", 1,
         "kivet_reserve2"},
        {"reserves equally new", CUT, ABSENT, GOOD, GOOD, 2000, 2000, "reserve1", "リザーブから復旧しました", 1,
         "kivet_reserve2"},
        {"primary damaged, only the secondary good", CUT, GOOD, ABSENT, ABSENT, 0, 0, "seco", "リザーブから復旧しました", 2,
         "kivet_reserve1"},
        {"a reserve comes before the secondary", ABSENT, GOOD, CUT, GOOD, 0, 1000, "reserve2", "リザーブから復旧しました", 2,
         "kivet_reserve1"},
        {"primary good but older than a reserve", GOOD, ABSENT, GOOD, ABSENT, 9000, 0, "prim", "", 1, "kivet_reserve2"},
        {"everything damaged", GARBAGE, CUT, CUT, GARBAGE, 0, 0, "", "データが存在しません", 0, "kivet_reserve1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Env for each case gives it an empty folder, a new recorder and a clock at its
        // starting time, so no files or writes carry over.
        Env env;
        // The order must match both `contents` below and MyFileObject::File, because the index f
        // is later cast to File to ask for the load status.
        const char* tags[] = {"prim", "seco", "reserve1", "reserve2"};
        Content contents[] = {c.prim, c.seco, c.r1, c.r2};
        for (int f = 0; f < 4; ++f) {
            std::string file = std::string("kivet_") + tags[f];
            std::string good = recordFrom(tags[f]);
            if (contents[f] == GOOD) env.put(file, good);
            if (contents[f] == CUT) env.put(file, good.substr(0, good.size() / 2));
            // The last hex escape ends before the g, which is not a hex digit; a word starting
            // with a to f would be drawn into the escape. The literal holds no NUL, so its
            // conversion to std::string keeps every byte.
            if (contents[f] == GARBAGE) env.put(file, "\x0A\x0B\x01\x03\x61\x12garbage");
        }
        // Times are set after the files are written, since writing gives a file the current time.
        // With an offset of 9000, reserve 1 is nine seconds newer than the primary, yet a good
        // primary must still win.
        if (c.r1 != ABSENT) env.setModified("kivet_reserve1", 1'700'000'000'000 + c.r1Time);
        if (c.r2 != ABSENT) env.setModified("kivet_reserve2", 1'700'000'000'000 + c.r2Time);
        if (c.prim != ABSENT) env.setModified("kivet_prim", 1'700'000'000'000);

        auto so = env.open();
        EXPECT_EQ(so->data.get("from").asString(), c.from);
        if (*c.from == 0) EXPECT_EQ(so->data.count(), 0u);
        else EXPECT_EQ(so->data["chSinkoudoArray"][1].asInt(), 3);
        EXPECT_EQ(so->DEBUG_STATUS, c.debug);
        // A target of 1 sends the next copy to kivet_reserve2, and 0 or 2 sends it to
        // kivet_reserve1. The reserve just recovered from is therefore not the one overwritten
        // next.
        EXPECT_EQ(so->reserveTargetNo(), c.target);
        for (int f = 0; f < 4; ++f) {
            int expected = contents[f] == ABSENT ? MyFileObject::ABSENT
                           : contents[f] == GOOD ? MyFileObject::LOADED
                                                 : MyFileObject::DAMAGED;
            EXPECT_EQ(so->loadStatus(MyFileObject::File(f)), expected) << tags[f];
        }

        so->data["after"] = 1;
        so->flush();
        // The reserve copy is due 30 s after the flush, so 31 s covers exactly one copy and ends
        // long before another could be due.
        env.run(31'000);
        // This is a copy of the recorder's list, so removing the primary's writes leaves the
        // recorder unchanged.
        auto reserves = env.storage.writes;
        std::erase_if(reserves, [](const auto& w) { return w.name == "kivet_prim"; });
        // This must be an ASSERT, because the next lines index element 0. A failure leaves the
        // whole test, so the remaining cases are not run.
        ASSERT_EQ(reserves.size(), 1u);
        EXPECT_EQ(reserves[0].name, c.nextReserve);
        EXPECT_EQ(decoded(reserves[0].bytes).get("after").asInt(), 1);
    }
}

// EXIST_STATUS has one line per file, in the order primary, secondary, reserve 1, reserve 2.
TEST(MyFileObjectLoad, ExistStatusNamesWhatWasFoundInEachFile) {
    Env env;
    std::string good = recordFrom("x");
    env.put("kivet_prim", good.substr(0, 5));
    env.put("kivet_reserve1", good);
    env.put("kivet_reserve2", "\x12");
    // The file still exists for the store, but reading it gives nothing. That must be told apart
    // from a missing file, and also from a readable file with bad content, which the second open
    // sees.
    env.storage.unreadable.insert("kivet_reserve2");
    auto so = env.open();
    EXPECT_EQ(so->EXIST_STATUS, "end-of-file error 2030\nnot found\nfound\ninput/output error 2038");
    env.storage.unreadable.clear();
    auto again = env.open();
    EXPECT_EQ(again->EXIST_STATUS, "end-of-file error 2030\nnot found\nfound\ndamaged");
}

// A flush during a write returns false and only marks that another write is wanted. Steps 1, 2 and
// 3 are flushed, but the disk receives step 1 and then step 4, the value current when the queued
// write starts.
TEST(MyFileObjectFlush, ThreeFlushesInOneFrameMakeTwoWrites) {
    Env env;
    auto so = env.open();
    so->data["step"] = 1;
    EXPECT_TRUE(so->flush());
    so->data["step"] = 2;
    EXPECT_FALSE(so->flush());
    so->data["step"] = 3;
    EXPECT_FALSE(so->flush());
    EXPECT_TRUE(so->isBusy());
    // The flag stays at 1 after two refused flushes: requests are merged, not counted.
    EXPECT_EQ(so->queFlg(), 1);
    ASSERT_EQ(env.storage.writesTo("kivet_prim").size(), 1u);

    env.frame();  // the first write completes and is noticed; the queued one waits a frame
    EXPECT_EQ(so->myPhase(), MyFileObject::IDLE);
    EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), 1u);
    so->data["step"] = 4;
    env.frame();  // the queued write starts with the record as it is now
    EXPECT_EQ(so->queFlg(), 0);
    // The extra frames give a wrongly queued third write time to show up.
    for (int i = 0; i < 10; ++i) env.frame();
    auto writes = env.storage.writesTo("kivet_prim");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(decoded(writes[0].bytes)["step"].asInt(), 1);
    EXPECT_EQ(decoded(writes[1].bytes)["step"].asInt(), 4);
    EXPECT_FALSE(so->isBusy());
}

TEST(MyFileObjectReserve, OneCopyThirtySecondsAfterTheFirstFlushThenTheOtherFile) {
    Env env;
    auto so = env.open();
    // Every recorded write that is not to the primary counts as a reserve copy, so one sent to an
    // unexpected name would be seen as well.
    auto reserveWrites = [&] {
        auto w = env.storage.writes;
        std::erase_if(w, [](const auto& x) { return x.name == "kivet_prim"; });
        return w;
    };
    // The clock moves 10'000 + 10'000 + 9'990 = 29'990 ms, which is 10 ms short of the due time.
    // The flushes at 10 and 20 s must not restart the wait begun by the first.
    for (int second : {0, 10, 20}) {
        so->data["second"] = second;
        so->flush();
        env.run(second < 20 ? 10'000 : 9'990);
    }
    EXPECT_TRUE(reserveWrites().empty());
    // Second 30: the reserve copy is due and holds the record as it is then.
    so->data["second"] = 30;
    // Crosses the 30'000 ms mark. No flush follows the change to 30, so finding 30 in the copy
    // shows that the record is encoded when the copy is made.
    env.run(500);
    auto reserves = reserveWrites();
    ASSERT_EQ(reserves.size(), 1u);
    EXPECT_EQ(reserves[0].name, "kivet_reserve1");
    EXPECT_EQ(decoded(reserves[0].bytes)["second"].asInt(), 30);
    EXPECT_EQ(so->reservePhase(), MyFileObject::IDLE);

    // With the reserve phase idle again, this flush starts a new wait of its own: no copy after
    // 29'500 ms, one after 30'500 ms.
    so->data["second"] = 31;
    so->flush();
    EXPECT_EQ(so->reservePhase(), MyFileObject::STANDBY);
    EXPECT_EQ(so->reserveTargetNo(), 2);
    env.run(29'500);
    EXPECT_EQ(reserveWrites().size(), 1u);
    env.run(1'000);
    reserves = reserveWrites();
    ASSERT_EQ(reserves.size(), 2u);
    EXPECT_EQ(reserves[1].name, "kivet_reserve2");
}

TEST(MyFileObjectFlush, MomentsAndPerCharacterArraysReadBackIdentical) {
    Env env;
    Value written = Value::object();
    {
        auto so = env.open();
        // This value and the next are too large for the 29-bit integer of AMF3, so they must
        // survive in another number form without losing digits.
        so->data["hensinTimeStampArray"][2] = 1712345678901.0;
        so->data["lastAppData"] = int64_t(1712345678);
        for (int c = 1; c <= 6; ++c) so->data["chSinkoudoArray"][c] = c * 4;
        // Setting only [3][7] leaves gaps at both levels. The list mixes an empty Value, numbers
        // and the string "05", which must not come back as the number 5.
        so->data["ch_sinkoudo_tsArray"][3][7] = Value::list({Value(), 21, "05", 9, 4, 28});
        so->flush();
        env.frame();
        // Copied before the store is destroyed at the end of the block, so the second open is
        // compared with what was in memory when it was saved.
        written = so->data;
    }
    auto again = env.open();
    EXPECT_EQ(again->loadStatus(MyFileObject::PRIM), MyFileObject::LOADED);
    EXPECT_EQ(again->data, written) << again->data.dump();
    EXPECT_EQ(again->data["hensinTimeStampArray"][2].rawDouble(), 1712345678901.0);
    EXPECT_FALSE(again->data["chSinkoudoArray"].has(0));
    // Entries 1 to 6 are set and 0 stays a gap; the length is the highest index plus one, hence 7.
    EXPECT_EQ(again->data["chSinkoudoArray"].length(), 7);
}

TEST(MyFileObjectFlush, FailedWritesAreNotRepeated) {
    Env env;
    auto so = env.open();
    env.storage.failing = {"kivet_prim", "kivet_reserve1"};
    // The result only says that a write was started. The failure arrives through the loop in the
    // next frame.
    EXPECT_TRUE(so->flush());
    env.frame();
    EXPECT_EQ(so->myPhase(), MyFileObject::IDLE);
    for (int i = 0; i < 5; ++i) env.frame();
    // The recorder also counts refused attempts, so a size of 1 after five more frames means there
    // was no retry.
    EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), 1u);
    EXPECT_FALSE(env.files.exists("kivet_prim"));

    // The next flush tries again; a failed reserve copy counts as done, the next goes elsewhere.
    env.storage.failing.erase("kivet_prim");
    EXPECT_TRUE(so->flush());
    env.frame();
    EXPECT_TRUE(env.files.exists("kivet_prim"));
    // The frames so far did not move the clock, so the reserve copy falls due 30 s into this run.
    // It fails, and the next one must go to reserve 2 although reserve 1 was never written.
    env.run(30'500);
    EXPECT_EQ(env.storage.writesTo("kivet_reserve1").size(), 1u);
    so->flush();
    env.run(30'500);
    EXPECT_EQ(env.storage.writesTo("kivet_reserve2").size(), 1u);
    EXPECT_TRUE(env.files.exists("kivet_reserve2"));
}

// clear() must also empty the copies kept from the individual files, not just the record in use.
// It flushes by itself, as no flush is called here.
TEST(MyFileObject, ClearEmptiesEverythingAndFlushes) {
    Env env;
    env.put("kivet_prim", recordFrom("prim"));
    env.put("kivet_reserve1", recordFrom("reserve1"));
    auto so = env.open();
    ASSERT_EQ(so->data["from"].asString(), "prim");
    so->clear();
    EXPECT_EQ(so->data.count(), 0u);
    EXPECT_EQ(so->loadedValue(MyFileObject::RESERVE1).count(), 0u);
    env.frame();
    auto writes = env.storage.writesTo("kivet_prim");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(decoded(writes[0].bytes), Value::object());
}

TEST(MyFileObjectLoad, TakesOverTheOlderStorageOnce) {
    // Stands in for the older storage and counts the lookups, so a case can show that the older
    // storage was not even asked.
    struct FakeOld final : OldSharedStorage {
        std::optional<Value> record;
        int asked = 0;
        std::optional<Value> find(const std::string&) override {
            ++asked;
            return record;
        }
    };
    Value installed = Value::object();
    // This is the member that decides: a record with install at 0 is looked up but not taken over.
    installed["install"] = 1;
    installed["op"] = 1;
    installed["playerName"][1] = "さくらい";
    Value notInstalled = installed;
    notInstalled["install"] = 0;
    struct Case {
        const char* what;
        std::optional<Value> older;
        bool alreadyConverted;
        bool takenOver;
        int asked;
    } cases[] = {
        {"older record of an installation", installed, false, true, 1},
        {"older record without install", notInstalled, false, false, 1},
        {"no older record", std::nullopt, false, false, 1},
        {"already taken over", installed, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Env env;
        Value current = Value::object();
        // The older record has op = 1 and no ini. After a takeover op must be 1 while ini keeps
        // its 1, so the older members are laid over the current record instead of replacing it
        // whole.
        current["op"] = 0;
        current["ini"] = 1;
        if (c.alreadyConverted) current["oldSharedObjectDataConvertedFlg"] = 1;
        env.put("kivet_prim", plat::amf3::encode(current));
        // Declared before the store, and so destroyed after it, because the store is given a
        // pointer to it.
        FakeOld old;
        old.record = c.older;
        auto so = env.open("kivet", &old);
        EXPECT_EQ(old.asked, c.asked);
        EXPECT_EQ(so->data["op"].asInt(), c.takenOver ? 1 : 0);
        EXPECT_EQ(so->data["ini"].asInt(), 1);
        EXPECT_EQ(so->data["oldSharedObjectDataConvertedFlg"].asInt(), c.takenOver || c.alreadyConverted ? 1 : 0);
        // A takeover requests its write during loading, so the recorder has it before any frame
        // runs.
        EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), c.takenOver ? 1u : 0u);
        if (c.takenOver) {
            EXPECT_EQ(so->data["playerName"][1].asString(), "さくらい");
        }
    }
}

TEST(MyFileObject, GetLocalKeepsOneInstancePerNameAndTicksWithTheLoop) {
    Env env;
    plat::Runtime runtime;
    runtime.clock = &env.clock;
    runtime.loop = &env.loop;
    runtime.storage = &env.storage;
    // The runtime must be installed before getLocal, which takes no clock, loop or storage of its
    // own.
    plat::installRuntime(&runtime);
    MyFileObject& so = MyFileObject::getLocal("kivet");
    EXPECT_EQ(&so, &MyFileObject::getLocal("kivet"));
    EXPECT_NE(&so, &MyFileObject::getLocal("ng_ad_string"));
    so.flush();
    so.flush();  // queued: only the loop's ticks can start it
    for (int i = 0; i < 4; ++i) env.frame();
    EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), 2u);
    // The instances use the storage, clock and loop of env, so they are closed before the runtime
    // is removed and env is destroyed. The frame after that would reach any tick still registered
    // for them.
    MyFileObject::closeAll();
    plat::installRuntime(nullptr);
    env.frame();
}

TEST(MyFileObject, WriteHaveAllElementsListsMembersAndEntries) {
    Env env;
    auto so = env.open();
    so->data["ini"] = 1;
    so->data["playerName"][1] = "ほしの";
    so->data["playerName"][2] = "ひなた";
    so->data["shuResLog"][1] = Value::list({1, 0, 2});
    so->data["timeLineData"] = Value::array();
    // Arrays get one line per entry and an inner list is joined with commas. Index 0 of playerName
    // was never set and has no line, while an empty array still gets one with its name.
    EXPECT_EQ(so->writeHaveAllElements(),
              "ini : 1\n"
              "playerName[1] : ほしの\n"
              "playerName[2] : ひなた\n"
              "shuResLog[1] : 1,0,2\n"
              "timeLineData : \n");
}

// A file is valid only when it holds a record: a lone value (what a crash or a full disk can
// leave: NUL bytes decode as `undefined`) is damaged, and recovery goes on to the reserves.
TEST(MyFileObjectLoad, OnlyARecordCountsAsAValidFile) {
    struct Case {
        const char* what;
        std::string prim, reserve1;
        const char* from;
    } cases[] = {
        {"NUL bytes", std::string(1715, '\0'), recordFrom("reserve1"), "reserve1"},
        {"a lone undefined", std::string(1, '\0'), recordFrom("reserve1"), "reserve1"},
        {"a lone null", "\x01", recordFrom("reserve1"), "reserve1"},
        {"a lone integer", "\x04\x05", recordFrom("reserve1"), "reserve1"},
        {"an array", "\x09\x03\x01\x04\x05", recordFrom("reserve1"), "reserve1"},
        {"a reserve of NUL bytes is no recovery copy", std::string(8, '\0'), std::string(8, '\0'), "reserve2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Env env;
        env.put("kivet_prim", c.prim);
        env.put("kivet_reserve1", c.reserve1);
        env.put("kivet_reserve2", recordFrom("reserve2"));
        // Reserve 1 is one second newer, so it wins whenever it holds a record. In the last case
        // it is damaged, and the older reserve 2 must be used.
        env.setModified("kivet_reserve1", 1'700'000'002'000);
        env.setModified("kivet_reserve2", 1'700'000'001'000);
        auto so = env.open();
        EXPECT_EQ(so->loadStatus(MyFileObject::PRIM), MyFileObject::DAMAGED);
        EXPECT_EQ(so->EXIST_STATUS.substr(0, so->EXIST_STATUS.find('\n')), "damaged");
        EXPECT_EQ(so->data.get("from").asString(), c.from);
        EXPECT_EQ(so->DEBUG_STATUS, "リザーブから復旧しました");
    }
}

TEST(MyFileObjectFlush, ACompletedWriteIsIdleWithoutWaitingForAFrame) {
    Env env;
    auto so = env.open();
    so->data["step"] = 1;
    ASSERT_TRUE(so->flush());
    env.files.waitIdle();
    // Delivers the completion without a tick. The store must become idle in that completion
    // itself, otherwise the second flush would be refused and step 2 only queued.
    env.loop.serviceDue();  // the completion arrives while no frame runs (a minimised window)
    EXPECT_EQ(so->myPhase(), MyFileObject::IDLE);
    so->data["step"] = 2;
    EXPECT_TRUE(so->flush());
    env.files.waitIdle();
    env.loop.serviceDue();
    EXPECT_EQ(decoded(*env.files.read("kivet_prim"))["step"].asInt(), 2);
}

// Closing the store finishes the write under way and makes the queued one at once.
TEST(MyFileObject, ClosingKeepsTheQueuedWrite) {
    Env env;
    {
        auto so = env.open();
        so->data["step"] = 1;
        so->flush();
        so->data["step"] = 2;
        EXPECT_FALSE(so->flush());
    }
    // No frame has run since the flushes, so the destructor must have requested the write of step
    // 2; this only waits for the disk.
    env.files.waitIdle();
    EXPECT_EQ(decoded(*env.files.read("kivet_prim"))["step"].asInt(), 2);
}

// A failed write is never silent: it is logged with its reason and told to the owner, and the
// next flush tries again. Reserve copies are logged the same way.
TEST(MyFileObjectFlush, AFailedWriteIsLoggedAndToldWithItsReason) {
    Env env;
    auto so = env.open();
    std::vector<std::pair<std::string, int>> told;
    so->onWriteFailed = [&](const std::string& file, const plat::WriteError& e) { told.emplace_back(file, e.code); };
    env.storage.failing = {"kivet_prim", "kivet_reserve1"};
    testing::internal::CaptureStderr();
    so->data["step"] = 1;
    so->flush();
    // Long enough for both failures: the primary's in the first frame and the reserve copy's after
    // 30 s. The exact comparison below also shows that each was told once, in that order.
    env.run(31'000);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("saving kivet_prim failed: No space left on device"), std::string::npos) << log;
    EXPECT_NE(log.find("saving kivet_reserve1 failed: No space left on device"), std::string::npos) << log;
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"kivet_prim", ENOSPC}, {"kivet_reserve1", ENOSPC}}));

    env.storage.failing.clear();
    so->data["step"] = 2;
    EXPECT_TRUE(so->flush());
    env.frame();
    EXPECT_EQ(decoded(*env.files.read("kivet_prim"))["step"].asInt(), 2);
}
