/*
 * Checks the record that a first start is given: its keys and their order, its starting values,
 * and that it is saved with one write. The member `ini` decides whether a record counts as new.
 * applyFirstRunDefaults returns true when it filled the record and requested the write, and false
 * when it left an existing record alone.
 */
#include "shell/save_record_defaults.h"

#include <gtest/gtest.h>

#include "persistence/my_file_object.h"
#include "platform/amf3.h"
#include "save_test_support.h"

using plat::Value;
using save_test::Env;

TEST(SaveRecordDefaults, FirstRunWritesEveryKeyInOrderOnce) {
    Env env;
    auto so = env.open();
    EXPECT_TRUE(save_record::applyFirstRunDefaults(*so));
    const Value& r = so->data;

    // Comparing the whole list catches a missing or extra key as well as one that has moved.
    std::vector<std::string> keys;
    r.forEach([&](const plat::ValueKey& k, const Value&) { keys.push_back(k.text()); });
    const std::vector<std::string> order = {
        "ini", "review", "pushNg", "soundNg", "op", "tutEnd", "playerName", "zenkaiDoga", "tickeSu",
        "chSinkoudoArray", "shSinkoudoArray", "chInitFlgArray", "hensinTimeStampArray", "otoTimeArray",
        "lineOrderArray", "talkOrderArray", "shuResLog", "ch_sinkoudo_tsArray", "sh_sinkoudo_tsArray",
        "hensin_delayTime", "timeline_delayTime", "timeLineData", "newMsgSu", "gameOverNoArray", "charTokuten",
        "charEndComp", "charProf", "ch_sinkoudo_tsHokanArray", "ch_kivet", "fastStartTimeArray", "ticketSiyoArray"};
    EXPECT_EQ(keys, order);

    EXPECT_EQ(r["ini"].asInt(), 1);
    EXPECT_EQ(r["tutEnd"].length(), 6);
    EXPECT_EQ(r["playerName"][1].asString(), save_record::DEFAULT_FAMILY_NAME);
    EXPECT_EQ(r["playerName"][2].asString(), save_record::DEFAULT_GIVEN_NAME);
    EXPECT_FALSE(r["playerName"].has(0));
    EXPECT_EQ(r["zenkaiDoga"].asNumber(), -1.0);
    // Characters are numbered from 1. For character 3, both order arrays hold 3, and shuResLog[3]
    // has 41 entries with a 1 at index 0.
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(r["lineOrderArray"][c].asInt(), c);
        EXPECT_EQ(r["talkOrderArray"][c].asInt(), c);
        EXPECT_EQ(r["shuResLog"][c][0].asInt(), 1);
        EXPECT_EQ(r["shuResLog"][c].length(), 41);
        EXPECT_EQ(r["timeline_delayTime"][c].asInt(), -1);
        EXPECT_EQ(r["ch_kivet"][c].asInt(), 1);
        EXPECT_TRUE(r["ch_sinkoudo_tsArray"][c].isArray());
        EXPECT_EQ(r["charEndComp"][c].length(), 7);
    }
    // Six characters from index 1 give a length of 7, with index 0 left unset.
    for (const char* perCharacter : {"chSinkoudoArray", "shuResLog", "ch_kivet", "charEndComp"}) {
        EXPECT_FALSE(r[perCharacter].has(0)) << perCharacter;
        EXPECT_EQ(r[perCharacter].length(), 7) << perCharacter;
    }
    for (const char* absent : {"install", "lastAppData", "pushFlg", "oldSharedObjectDataConvertedFlg"})
        EXPECT_FALSE(r.has(absent)) << absent;

    // One flush, and the record reads back identical.
    env.frame();
    // The test never calls flush, so this one write comes from applyFirstRunDefaults.
    EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), 1u);
    auto again = env.open();
    EXPECT_EQ(again->data, r);
    // The reloaded record now has ini, so a second start must change nothing.
    EXPECT_FALSE(save_record::applyFirstRunDefaults(*again));
}

TEST(SaveRecordDefaults, ARecordWithoutIniIsOverwrittenAndOneWithIniIsKept) {
    // Without ini, the old values are replaced: op goes from 1 to 0 and entry 3 from 12 to 0. With
    // ini, both stay.
    for (bool hasIni : {false, true}) {
        SCOPED_TRACE(hasIni ? "with ini" : "without ini");
        Env env;
        Value old = Value::object();
        if (hasIni) old["ini"] = 1;
        old["op"] = 1;
        old["chSinkoudoArray"][3] = 12;
        old["playerName"][1] = "さくらい";
        old["install"] = 1;
        env.put("kivet_prim", plat::amf3::encode(old));
        auto so = env.open();
        EXPECT_EQ(save_record::applyFirstRunDefaults(*so), !hasIni);
        EXPECT_EQ(so->data["op"].asInt(), hasIni ? 1 : 0);
        EXPECT_EQ(so->data["chSinkoudoArray"][3].asInt(), hasIni ? 12 : 0);
        EXPECT_EQ(so->data["playerName"][1].asString(), hasIni ? "さくらい" : save_record::DEFAULT_FAMILY_NAME);
        EXPECT_EQ(so->data["install"].asInt(), 1);  // not one of the defaults: kept
        // No frame is needed, since the recorder notes a write as soon as it is requested.
        EXPECT_EQ(env.storage.writesTo("kivet_prim").size(), hasIni ? 0u : 1u);
    }
}
