/*
 * Exercises a dynamic Value tree of arrays, objects, numbers and text: absent entries, nested
 * writes, entry order, copies, conversions, equality and arithmetic. The tests grow their trees
 * through operator[], which makes the containers on the way, then inspect them with get, has,
 * count and length. Two sizes matter throughout: length is the highest index plus one, while count
 * is the number of entries present, named members included. No state is shared between the tests.
 */
#include "platform/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using plat::Value;

TEST(Value, MissingEntriesReadAsZeroAndReadingCreatesNothing) {
    Value record = Value::object();
    // The const reference picks the reading form of operator[], which lets lookups chain on
    // through absent entries, so count is still 0 afterwards.
    const Value& r = record;
    EXPECT_EQ(r["install"].asInt(), 0);
    EXPECT_EQ(r["chSinkoudoArray"][3].asNumber(), 0.0);
    EXPECT_EQ(r["playerName"][1].asString(), "");
    EXPECT_EQ(record.get("pushFlg").asInt(), 0);
    EXPECT_EQ(record.count(), 0u);

    // A non-const read leaves only the containers it walked through, and no visible entry.
    EXPECT_EQ(record["shuResLog"][2][0].asInt(), 0);
    EXPECT_EQ(record.count(), 1u);
    EXPECT_EQ(record["shuResLog"].count(), 1u);  // entry 2, an empty array
    EXPECT_FALSE(record["shuResLog"].has(1));
}

TEST(Value, WritingCreatesArraysForIndicesAndObjectsForKeys) {
    Value record = Value::object();
    record["chSinkoudoArray"][3] = 12;
    record["tutEnd"][0] = 1;
    record["settings"]["volume"] = 0.5;
    EXPECT_TRUE(record["chSinkoudoArray"].isArray());
    // Only index 3 was written, so length is 3 + 1 = 4 while count is 1; indices 0 to 2 are
    // absent, not stored zeros.
    EXPECT_EQ(record["chSinkoudoArray"].length(), 4);
    EXPECT_EQ(record["chSinkoudoArray"].count(), 1u);
    EXPECT_EQ(record["chSinkoudoArray"][3].asInt(), 12);
    EXPECT_TRUE(record["settings"].isObject());

    // In an array a plain index text is the index; anything else is a named member.
    Value& a = record["chSinkoudoArray"];
    EXPECT_EQ(a["3"].asInt(), 12);
    a["03"] = 7;
    a["name"] = "x";
    // "03" is not the plain form of 3, so it became a member. The array holds index 3, "03" and
    // "name": count is 3 and length stays 4.
    EXPECT_EQ(a.length(), 4);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(a.get("03").asInt(), 7);
}

TEST(Value, FarIndicesStaySparse) {
    Value a = Value::array();
    a[4'000'000'000LL] = 1;
    a[2] = 2;
    EXPECT_EQ(a.length(), 4'000'000'001LL);
    EXPECT_EQ(a.count(), 2u);
    // Filling the array up to the far index would take billions of slots; the small items vector
    // shows that this entry is kept elsewhere.
    EXPECT_LT(a.arrayData()->items.size(), 100u);
    // Beyond the highest index a whole number is a member name.
    a[Value::MAX_INDEX + 1] = 3;
    EXPECT_EQ(a.get(std::to_string(Value::MAX_INDEX + 1)).asInt(), 3);
    EXPECT_EQ(a.length(), 4'000'000'001LL);
}

TEST(Value, EntriesComeIndicesFirstThenMembersInOrder) {
    Value a = Value::array();
    a["zeta"] = 1;
    a[5] = "five";
    a[1] = "one";
    a["alpha"] = 2;
    a[3] = Value();  // an Undefined entry is no entry
    std::string seen;
    for (const auto& e : a.entries()) seen += e.key.text() + "=" + e.value.asString() + ";";
    // Indices ascend although 5 was written before 1, while members keep their order of writing,
    // so zeta precedes alpha.
    EXPECT_EQ(seen, "1=one;5=five;zeta=1;alpha=2;");
}

TEST(Value, CopiesAreDeep) {
    Value a = Value::object();
    a["log"][1][2] = 3;
    Value b = a.clone();
    b["log"][1][2] = 4;
    b["log"][1]["extra"] = "x";
    EXPECT_EQ(a["log"][1][2].asInt(), 3);
    EXPECT_FALSE(a["log"][1].has("extra"));
    // Assigning a part of a value to the value itself is safe.
    a = a["log"][1];
    EXPECT_EQ(a[2].asInt(), 3);
    // The source again lies inside the tree being replaced, so its content must be taken out
    // before the old tree is released.
    a = std::move(a[2]);
    EXPECT_EQ(a.asInt(), 3);
}

TEST(Value, Conversions) {
    struct Case {
        Value v;
        int64_t asInt;
        double asNumber;
        std::string asString;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut toward zero (-2.9 gives -2), a number too large for int64_t stops at its
    // maximum, and NaN gives 0 as an integer. Text is read as decimal, so "05" is 5, and text that
    // is no number gives 0.
    Case cases[] = {
        {Value(), 0, 0, ""},
        {Value(nullptr), 0, 0, ""},
        {Value(true), 1, 1, "true"},
        {Value(-7), -7, -7, "-7"},
        {Value(2.9), 2, 2.9, "2.9"},
        {Value(-2.9), -2, -2.9, "-2.9"},
        {Value(1712345678901.0), 1712345678901, 1712345678901.0, "1712345678901"},
        {Value(nan), 0, nan, "NaN"},
        {Value(1e300), std::numeric_limits<int64_t>::max(), 1e300, "1e+300"},
        {Value("05"), 5, 5, "05"},
        {Value(" 12 "), 12, 12, " 12 "},
        {Value("2.5"), 2, 2.5, "2.5"},
        {Value("abc"), 0, 0, "abc"},
        {Value(""), 0, 0, ""},
        {Value::array(), 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.dump());
        EXPECT_EQ(c.v.asInt(), c.asInt);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on the correct result.
        if (std::isnan(c.asNumber)) EXPECT_TRUE(std::isnan(c.v.asNumber()));
        else EXPECT_EQ(c.v.asNumber(), c.asNumber);
        EXPECT_EQ(c.v.asString(), c.asString);
    }
}

TEST(Value, EqualityComparesTreesAndNumbersByValue) {
    EXPECT_EQ(Value(5), Value(5.0));
    EXPECT_NE(Value(5), Value("5"));
    EXPECT_NE(Value(), Value(nullptr));
    Value a = Value::array(), b = Value::array();
    a[1] = 1;
    // The Undefined entry must not count, or a would differ from b, which has nothing at index 2.
    a[2] = Value();
    b[1] = 1.0;
    EXPECT_EQ(a, b);
    // A stored 0 is an entry, though an absent one also reads as 0, so this alone makes the arrays
    // differ.
    b["m"] = 0;
    EXPECT_NE(a, b);
    EXPECT_NE(Value::array(), Value::object());
}

TEST(Value, ArithmeticKeepsWholeNumbersWhole) {
    Value r = Value::object();
    // The absent entry starts as 0, so the sums run 0 + 1 + 2 = 3 and stay an integer.
    r["tickeSu"] += 1;
    r["tickeSu"] += 2;
    EXPECT_TRUE(r["tickeSu"].isInt());
    EXPECT_EQ(r["tickeSu"].asInt(), 3);
    r["charTokuten"][1] -= 10;
    EXPECT_EQ(r["charTokuten"][1].asInt(), -10);
    r["t"] = 1.5;
    r["t"] += 1;
    EXPECT_TRUE(r["t"].isDouble());
    EXPECT_EQ(r["t"].asNumber(), 2.5);
}

TEST(Value, PushAppendsAfterTheHighestIndex) {
    Value timeline;
    // The first push turns the Undefined value into an array.
    timeline.push(Value::list({1, 5, "9:05", 0}));
    timeline.push(Value::list({2, 7, "9:10", 0}));
    EXPECT_EQ(timeline.length(), 2);
    EXPECT_EQ(timeline[1][2].asString(), "9:10");
    Value sparse = Value::array();
    sparse[4] = 1;
    sparse.push(2);
    // The push lands at 4 + 1 = 5 and leaves the gaps at 0 to 3 alone.
    EXPECT_EQ(sparse.get(5).asInt(), 2);
}

TEST(Value, ManyMembersStayFastAndFindable) {
    Value o = Value::object();
    for (int i = 0; i < 20000; ++i) o[std::to_string(i) + "k"] = i;
    EXPECT_EQ(o.count(), 20000u);
    EXPECT_EQ(o.get("12345k").asInt(), 12345);
    o.erase("12345k");
    EXPECT_FALSE(o.has("12345k"));
    // This key was added after the erased one, so the lookup must still find later members once
    // one is gone from the middle.
    EXPECT_EQ(o.get("19999k").asInt(), 19999);
}
