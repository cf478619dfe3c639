/*
 * Checks the AMF3 encoder and decoder against exact byte strings, against each other, and against
 * damaged or oversized input. Expected bytes are written as hex text, and small helpers turn that
 * text into raw bytes and back, so a failed comparison prints readable hex. Encoding is compared
 * byte for byte, while decoding is compared by Value equality or by the error code returned. The
 * later tests build larger inputs in code, where header lengths and reference numbers have to
 * agree with the objects written before them. Random input comes from a fixed seed, so a failure
 * can be repeated.
 */
#include "platform/amf3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

using plat::Value;
namespace amf3 = plat::amf3;

namespace {

// Pairs up hex digits and skips every other character, so spaces are only for reading. The first
// digit of a pair waits in nibble until the second arrives: "7F" becomes 7 * 16 + 15 = 127. A last
// digit without a partner is dropped silently.
std::string bytes(std::string_view hex) {
    std::string out;
    int nibble = -1;
    for (char c : hex) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) continue;
        if (nibble < 0) nibble = v;
        else {
            out += char(nibble * 16 + v);
            nibble = -1;
        }
    }
    return out;
}

// The loop variable is unsigned so that bytes from 0x80 up print as two digits instead of being
// sign-extended. The buffer fits exactly: one space, two digits and the terminating zero.
std::string hex(std::string_view b) {
    std::string out;
    char buf[4];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", c);
        out += buf;
    }
    return out;
}

// Writes the variable-length integer used for lengths and references: seven bits a byte with the
// top bit meaning "more follows", except that a fourth byte carries a full eight bits. For example
// 128 gives 81 00. The value must be below 2^29, or the first byte loses its highest bits.
std::string u29(uint32_t v) {
    std::string s;
    if (v < 0x80) s += char(v);
    else if (v < 0x4000) s += {char((v >> 7) | 0x80), char(v & 0x7F)};
    else if (v < 0x200000) s += {char((v >> 14) | 0x80), char(((v >> 7) & 0x7F) | 0x80), char(v & 0x7F)};
    else s += {char((v >> 22) | 0x80), char(((v >> 15) & 0x7F) | 0x80), char(((v >> 8) & 0x7F) | 0x80), char(v & 0xFF)};
    return s;
}

// Fills an array from index 1 and leaves index 0 a hole, so the encoder finds no dense run to
// start and writes every entry under a text key.
Value perCharacter(std::initializer_list<Value> values) {
    Value a = Value::array();
    int c = 1;
    for (const auto& v : values) a[c++] = v;
    return a;
}

}  // namespace

TEST(Amf3Encode, WritesTheRecordForm) {
    Value obj = Value::object();
    obj["a"] = 1;
    // The nested empty object has the same dynamic, nameless traits as the outer one, so it is
    // written as 0A 01, a reference to traits 0.
    obj["b"] = Value::object();
    Value sameText = Value::object();
    sameText["a"] = "a";
    sameText["b"] = "a";
    Value mixed = Value::array();
    // Indices 0 and 1 form the dense run, whose header is (2 << 1) | 1 = 05. Index 3 comes after
    // the gap, so it is written as the text key "3" beside "m", ahead of the dense values.
    mixed[0] = 1;
    mixed[1] = 2;
    mixed[3] = 4;
    mixed["m"] = "x";
    // Integers hold 29 signed bits, so 268435455 (2^28 - 1) is the largest that keeps marker 04;
    // one more is written as a double with marker 05. Negative numbers use two's complement in
    // those 29 bits, which makes -1 all ones.
    struct Case {
        const char* what;
        Value v;
        const char* hex;
    } cases[] = {
        {"zero", Value(0), "04 00"},
        {"one byte", Value(127), "04 7F"},
        {"two bytes", Value(128), "04 81 00"},
        {"largest integer", Value(268435455), "04 BF FF FF FF"},
        {"minus one", Value(-1), "04 FF FF FF FF"},
        {"smallest integer", Value(-268435456), "04 C0 80 80 00"},
        {"beyond 29 bits", Value(268435456), "05 41 B0 00 00 00 00 00 00"},
        {"real", Value(1.5), "05 3F F8 00 00 00 00 00 00"},
        {"whole real stays real", Value(2.0), "05 40 00 00 00 00 00 00 00"},
        {"empty text", Value(""), "06 01"},
        {"UTF-8 text", Value("あ"), "06 07 E3 81 82"},
        {"booleans and nothing", Value::list({true, false, nullptr}), "09 07 01 03 02 01"},
        {"undefined", Value(), "00"},
        {"empty record", Value::object(), "0A 0B 01 01"},
        {"later objects refer to the traits", obj, "0A 0B 01 03 61 04 01 03 62 0A 01 01 01"},
        {"repeated texts are references", sameText, "0A 0B 01 03 61 06 00 03 62 06 00 01"},
        {"index 0 missing: all associative", perCharacter({7, 7}), "09 01 03 31 04 07 03 32 04 07 01"},
        {"dense run, other indices and members", mixed, "09 05 03 33 04 04 03 6D 06 03 78 01 04 01 04 02"},
        {"index keys are references too", Value::list({perCharacter({0}), perCharacter({0})}),
         "09 05 01 09 01 03 31 04 00 01 09 01 00 04 00 01"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(amf3::encode(c.v)), c.hex) << c.what;
}

TEST(Amf3, RoundTripKeepsValuesKindsAndIndices) {
    Value deep = Value::array();
    Value* at = &deep;
    // Each step creates the next level under index 1 and moves the pointer into it, giving 60
    // nested levels that must still be accepted.
    for (int i = 0; i < 60; ++i) at = &(*at)[1];
    *at = "bottom";
    Value record = Value::object();
    record["moment"] = 1712345678901.0;
    // Too large for 29 bits, so it travels as a double just like the entry above. The comparison
    // with the original record therefore needs an integer and a double of the same value to count
    // as equal.
    record["momentAsInt"] = int64_t(1712345678901);
    record["negative"] = -123456789;
    record["fraction"] = 0.1;
    record["name"] = "ほしの ひなた";
    record["chSinkoudoArray"] = perCharacter({1, 2, 3, 4, 5, 6});
    // The missing levels are created by the subscripts themselves. The undefined middle element
    // must come back as a hole, which is checked below with has(1).
    record["nested"][2][7]["k"] = Value::list({1, Value(), 3});
    record["emptyArray"] = Value::array();
    record["emptyObject"] = Value::object();
    record["flags"] = Value::list({true, false, nullptr});
    // This index is beyond a signed 32-bit integer. The length is the highest index plus one, not
    // the number of entries, so a single entry gives 4,000,000,001.
    record["far"][4'000'000'000LL] = 1;
    record["long"] = std::string(100'000, 'x');
    record["deep"] = deep;

    amf3::DecodeResult r = amf3::decode(amf3::encode(record));
    ASSERT_TRUE(r.ok()) << amf3::errorName(r.error);
    EXPECT_EQ(r.value, record) << r.value.dump();
    EXPECT_TRUE(r.value["moment"].isDouble());
    EXPECT_EQ(r.value["moment"].rawDouble(), 1712345678901.0);
    EXPECT_EQ(r.value["momentAsInt"].asInt(), 1712345678901);
    EXPECT_TRUE(r.value["negative"].isInt());
    EXPECT_FALSE(r.value["chSinkoudoArray"].has(0));
    EXPECT_FALSE(r.value["nested"][2][7]["k"].has(1));
    EXPECT_TRUE(r.value["emptyObject"].isObject());
    EXPECT_EQ(r.value["far"].length(), 4'000'000'001LL);
}

// Feeds forms that the encoding cases above don't produce, such as sealed members, dates, vectors
// and dictionaries, and checks which plain Value each one becomes.
TEST(Amf3Decode, ReadsWhatOtherWritersProduce) {
    auto ints = [](std::initializer_list<int> v) {
        Value a = Value::array();
        int i = 0;
        for (int x : v) a[i++] = x;
        return a;
    };
    Value xy = Value::object();
    xy["x"] = 1;
    xy["y"] = 2;
    Value xz = Value::object();
    xz["x"] = 1;
    xz["z"] = 3;
    // In the reference case the outer array is object 0, this one is object 1 and the next is
    // object 2. The closing 0A 02 is 1 << 1, so it names object 1 and yields this value again.
    Value a1 = Value::object();
    a1["a"] = 1;
    Value b2 = Value::object();
    b2["b"] = 2;
    Value mixed = ints({1, 2});
    mixed["k"] = "v";
    // A dictionary is read as an array: text keys become members and the number key 3 becomes an
    // index.
    Value dict = Value::array();
    dict["k"] = 1;
    dict[3] = "v";
    Value flags = Value::object();
    flags["t"] = true;
    flags["f"] = false;
    flags["n"] = nullptr;
    struct Case {
        const char* what;
        const char* hex;
        Value expected;
    } cases[] = {
        {"typed object with sealed members", "0A 23 05 50 74 03 78 03 79 04 01 04 02", xy},
        {"sealed and dynamic members", "0A 1B 01 03 78 04 01 03 7A 04 03 01", xz},
        {"trait and object references", "09 07 01 0A 0B 01 03 61 04 01 01 0A 01 03 62 04 02 01 0A 02",
         Value::list({a1, b2, a1})},
        {"associative part before the dense part", "09 05 03 6B 06 03 76 01 04 01 04 02", mixed},
        {"undefined in the dense part is a hole", "09 07 01 00 04 05 00", perCharacter({5})},
        {"string references in keys and values", "0A 0B 01 03 61 06 00 03 62 06 02 01", [] {
             // Strings are numbered as they first appear: "a" is 0 and "b" is 1, both entered as
             // keys. So 06 00 repeats "a" and 06 02 repeats "b".
             Value v = Value::object();
             v["a"] = "a";
             v["b"] = "b";
             return v;
         }()},
        {"negative integers", "09 05 01 04 FF FF FF FF 04 C0 80 80 00", ints({-1, -268435456})},
        {"date as milliseconds, and a date reference", "09 05 01 08 01 42 78 EA FC 18 43 50 00 08 02",
         Value::list({1712345678901.0, 1712345678901.0})},
        {"XML as its text", "0B 09 3C 61 2F 3E", Value("<a/>")},
        {"vector of int", "0D 05 00 FF FF FF FF 00 00 00 02", ints({-1, 2})},
        {"vector of uint", "0E 03 00 FF FF FF FF", Value::list({int64_t(4294967295)})},
        {"vector of double", "0F 03 00 3F F8 00 00 00 00 00 00", Value::list({1.5})},
        {"vector of objects", "10 05 00 01 04 01 06 03 61", Value::list({1, "a"})},
        {"dictionary with text and number keys", "11 05 00 06 03 6B 04 01 04 03 06 03 76", dict},
        {"booleans and null", "0A 0B 01 03 74 03 03 66 02 03 6E 01 01", flags},
        {"a nameless entry is left out but can still be referred to", "09 05 01 11 03 00 06 01 09 03 01 04 01 09 04",
         Value::list({Value::array(), ints({1})})},
    };
    // In the last case the dropped entry's array still takes object number 2, after the outer
    // array and the dictionary. If skipped entries were not numbered, 09 04 would point past the
    // table.
    for (const auto& c : cases) {
        amf3::DecodeResult r = amf3::decode(bytes(c.hex));
        ASSERT_TRUE(r.ok()) << c.what << ": " << amf3::errorName(r.error);
        EXPECT_EQ(r.value, c.expected) << c.what << ": " << r.value.dump();
    }
}

TEST(Amf3Decode, RefusesBrokenInputCleanly) {
    struct Case {
        const char* what;
        // Held as std::string rather than hex text because the last case is assembled in code and
        // contains two million zero bytes. Those bytes make its declared count true, so the value
        // limit is what stops it and not the end of the data.
        std::string input;
        amf3::Error error;
    } cases[] = {
        {"nothing", "", amf3::Error::EndOfData},
        {"a real cut short", bytes("05 3F F8"), amf3::Error::EndOfData},
        {"a record without its end", bytes("0A 0B 01 03 61 04 01"), amf3::Error::EndOfData},
        {"text longer than the input", bytes("06 FF FF FF FF 41"), amf3::Error::EndOfData},
        {"dense part longer than the input", bytes("09 FF FF FF FF 01 04 01"), amf3::Error::EndOfData},
        {"more sealed names than bytes", bytes("0A FF FF FF F3 01 03 61"), amf3::Error::EndOfData},
        {"vector longer than the input", bytes("0D 21 00 00 00 00 01"), amf3::Error::EndOfData},
        {"unknown marker", bytes("12"), amf3::Error::BadMarker},
        {"string reference beyond the table", bytes("06 02"), amf3::Error::BadReference},
        {"object reference beyond the table", bytes("09 05 01 04 01 09 04"), amf3::Error::BadReference},
        {"traits reference beyond the table", bytes("0A 05 01"), amf3::Error::BadReference},
        {"an array that contains itself", bytes("09 03 01 09 00"), amf3::Error::Cycle},
        {"byte array", bytes("0C 03 00"), amf3::Error::Unsupported},
        {"externalizable object", bytes("0A 07 05 41 42 00"), amf3::Error::Unsupported},
        {"dictionary with an object key", bytes("11 03 00 0A 0B 01 01 04 01"), amf3::Error::Unsupported},
        {"more values than allowed", bytes("09") + u29((2'000'000u << 1) | 1) + bytes("01") + std::string(2'000'000, '\0'),
         amf3::Error::TooLarge},
    };
    for (const auto& c : cases) {
        amf3::DecodeResult r = amf3::decode(c.input);
        EXPECT_EQ(r.error, c.error) << c.what << ": got " << amf3::errorName(r.error);
        // A failed read must hand back nothing at all, not the part that was read before the
        // error.
        EXPECT_TRUE(r.value.isUndefined()) << c.what;
    }
}

TEST(Amf3Decode, EveryCutOfARecordIsAnErrorNotACrash) {
    Value record = Value::object();
    record["moment"] = 1712345678901.0;
    record["name"] = "ほしの";
    // The text "05" appears in both rows, so some cuts fall in or around a string reference as
    // well as in literal text.
    record["log"][1] = Value::list({1, 2, "05"});
    record["log"][2] = Value::list({3, 4, "05"});
    record["timeLineData"] = Value::list({Value::list({1, 5, "9:05", 0})});
    std::string whole = amf3::encode(record);
    // Starts with the empty input and stops one byte short of the whole. Even the longest cut
    // fails, because it lacks the byte that closes the outer record.
    for (size_t n = 0; n < whole.size(); ++n) {
        amf3::DecodeResult r = amf3::decode(std::string_view(whole).substr(0, n));
        EXPECT_EQ(r.error, amf3::Error::EndOfData) << "cut at " << n;
    }
    EXPECT_TRUE(amf3::decode(whole).ok());
    // Bytes after the value are not part of it.
    amf3::DecodeResult extra = amf3::decode(whole + "garbage");
    ASSERT_TRUE(extra.ok());
    EXPECT_EQ(extra.consumed, whole.size());
}

TEST(Amf3Decode, HostileShapesStayBounded) {
    using clock = std::chrono::steady_clock;
    // Nesting far beyond the limit: refused without exhausting the stack.
    std::string deep;
    // Each three bytes open an array with one dense element, which is the next array. The
    // innermost one is never filled, so the depth limit has to act before the input runs out.
    for (int i = 0; i < 200'000; ++i) deep += bytes("09 03 01");
    // Every level holds two references to the level below: copies would double 40 times.
    std::string doubling = bytes("09") + u29((41u << 1) | 1) + bytes("01") + bytes("09 15 01") + std::string(10, '\x01');
    // The outer array is object 0 and the ten nulls are object 1, so the array made at each level
    // is object level + 1 and refers twice to object level. Fully copied, the last one would hold
    // 10 * 2^40 nulls.
    for (uint32_t level = 1; level <= 40; ++level)
        doubling += bytes("09 05 01 09") + u29(level << 1) + bytes("09") + u29(level << 1);
    // One megabyte of text referred to two hundred times.
    std::string texts = bytes("09") + u29((201u << 1) | 1) + bytes("01 06") + u29((1u << 20 << 1) | 1) +
                        std::string(1u << 20, 'a');
    // The long text is string 0, so each 06 00 repeats it. Copied out, the 201 elements would take
    // 201 MiB.
    for (int i = 0; i < 200; ++i) texts += bytes("06 00");
    // One array of 990 members referred to 999 times: a file of a few kilobytes that would copy
    // out to a million values.
    std::string copies = bytes("09") + u29((1000u << 1) | 1) + bytes("01 09") + u29((990u << 1) | 1) + bytes("01");
    for (int i = 0; i < 990; ++i) copies += bytes("04 7F");
    // 09 02 names object 1, the array of 990, because the outer array is object 0. Counting each
    // array with its members, the 1000 copies come to 991,000 values.
    for (int i = 0; i < 999; ++i) copies += bytes("09 02");
    struct Case {
        const char* what;
        std::string input;
        amf3::Error error;
    } cases[] = {
        {"deep nesting", deep, amf3::Error::TooDeep},
        {"an array copied through 999 references", copies, amf3::Error::TooLarge},
        {"doubling references", doubling, amf3::Error::TooLarge},
        {"text references", texts, amf3::Error::TooLarge},
    };
    for (const auto& c : cases) {
        auto start = clock::now();
        amf3::DecodeResult r = amf3::decode(c.input);
        double seconds = std::chrono::duration<double>(clock::now() - start).count();
        EXPECT_EQ(r.error, c.error) << c.what << ": got " << amf3::errorName(r.error);
        // The right error alone is not enough: a decoder that first expanded the references and
        // then refused would run far past this limit.
        EXPECT_LT(seconds, 2.0) << c.what;
    }
}

TEST(Amf3Decode, RandomBytesNeverBreakTheDecoder) {
    // The output of mt19937 for a given seed is fixed by the C++ standard, so the raw numbers
    // drawn are the same on each run.
    std::mt19937 rng(20240501);
    Value seed = Value::object();
    seed["a"] = Value::list({1, "x", 2.5, perCharacter({1, 2})});
    seed["b"] = "ほしの";
    const std::string base = amf3::encode(seed);
    int decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string input = base;
        // Flip, insert and cut a few bytes of a valid record, or make pure noise.
        if (i % 4 == 0) {
            input.assign(rng() % 64, '\0');
            for (char& c : input) c = char(rng());
        } else {
            for (int k = 0, n = 1 + int(rng() % 4); k < n; ++k) {
                // The remainder needs a non-empty string. That holds because the base record is
                // not empty and the cut below keeps at least one byte.
                size_t at = rng() % input.size();
                switch (rng() % 3) {
                case 0: input[at] = char(rng()); break;
                case 1: input.insert(input.begin() + long(at), char(rng())); break;
                default: input.resize(at + 1); break;
                }
            }
        }
        amf3::DecodeResult r = amf3::decode(input);
        // Refusing a damaged input is a valid outcome; the checks below apply only to what was
        // accepted.
        if (!r.ok()) continue;
        ++decoded;
        // What was read writes back and reads again to the very same bytes.
        std::string written = amf3::encode(r.value);
        amf3::DecodeResult again = amf3::decode(written);
        ASSERT_TRUE(again.ok()) << hex(input);
        // Compares the second writing with the first and not with the input, since an accepted
        // input may use forms the encoder writes differently.
        ASSERT_EQ(hex(amf3::encode(again.value)), hex(written)) << hex(input);
    }
    // Keeps the test from passing without testing anything: if nearly every input were refused,
    // the round trip above would hardly run.
    EXPECT_GT(decoded, 100);
}
