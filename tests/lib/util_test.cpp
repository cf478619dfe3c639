/*
 * Checks the small helpers for random numbers, digits, stage positions, web addresses, pictures
 * and record copies against fixed inputs and results. Tests that need a stage, a browser or files
 * make their own TestRuntime. The random source is shared by the whole program, so the test that
 * replaces it also has to put it back. Picture caching is followed through a count of loads rather
 * than through the pictures themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "lib/bitmap_data_master.h"
#include "lib/my_util.h"
#include "lib/utility.h"
#include "support/test_runtime.h"

using namespace plat;

TEST(MyUtil, RandomRangesAreInclusive) {
    struct Case {
        int lo, hi;
        // The source's answer, from 0 up to but not including 1. For 0 to 3 there are four values,
        // so 0.74 gives 0.74 * 4 = 2.96 and hence 2, and 0.9999 still gives 3.
        double r;
        int expected;
    } cases[] = {
        {1, 1, 0.0, 1}, {1, 1, 0.999, 1}, {0, 3, 0.0, 0}, {0, 3, 0.25, 1}, {0, 3, 0.74, 2}, {0, 3, 0.9999, 3}, {-2, 2, 0.5, 0},
    };
    for (const auto& c : cases) {
        MyUtil::setRandomSource([r = c.r] { return r; });
        EXPECT_EQ(MyUtil::xGetRandom(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi << " at " << c.r;
    }
    // Drops the fixed source, which would otherwise stay in force for later tests. With 400 draws
    // from four values, the chance of missing one is negligible.
    MyUtil::setRandomSource(nullptr);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(MyUtil::xGetRandom(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(MyUtil, FullWidthDigitsKeepEverythingElse) {
    EXPECT_EQ(MyUtil::Han2Zen("12:05"), "１２:０５");
    EXPECT_EQ(MyUtil::Han2Zen("あと9分"), "あと９分");
    EXPECT_EQ(MyUtil::Han2Zen(""), "");
    EXPECT_EQ(Utility::_abs2pt(5, 7), 2);
    EXPECT_EQ(Utility::_abs2pt(7, 5), 2);
}

TEST(MyUtil, StagePositionsWithAndWithoutScaling) {
    testing_rt::TestRuntime rt;
    auto outer = rt.stage->add(make<Sprite>());
    outer->x = 100;
    outer->y = 50;
    outer->scaleX = outer->scaleY = 2;
    auto inner = outer->add(make<Sprite>());
    inner->x = 10;
    inner->y = 20;
    EXPECT_EQ(MyUtil::localToStage(inner), (Point{110, 70}));    // positions only
    // The outer scale of 2 doubles the inner offset: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90. The
    // line above simply adds the offsets.
    EXPECT_EQ(MyUtil::getGlobalPoint(inner), (Point{120, 90}));  // with the scale
}

TEST(MyUtil, WebOpenHandsOnlyWebAddressesToTheBrowser) {
    testing_rt::TestRuntime rt;
    MyUtil::webOpen("https://example.com/review");
    MyUtil::webOpen("file:///etc/passwd");
    EXPECT_EQ(rt.browser.opened, (std::vector<std::string>{"https://example.com/review"}));
}

TEST(BitmapDataMaster, NamesLimitsAndCachedMisses) {
    testing_rt::TestRuntime rt;
    BitmapDataMaster pics;
    EXPECT_EQ(pics.getStamp(1, 40), nullptr);  // beyond the rows the catalogue holds
    EXPECT_EQ(pics.getFace(10), nullptr);
    EXPECT_EQ(pics.getResultChar(1, 5), nullptr);
    EXPECT_EQ(pics.loadsSoFar(), 0);  // out-of-range asks never reach the files
    // Row 39 is within the limits, so unlike row 40 it does reach the files; two asks cost one
    // load.
    EXPECT_EQ(pics.getStamp(6, 39), pics.getStamp(6, 39));
    EXPECT_EQ(pics.loadsSoFar(), 1);  // a miss is remembered as well
    Picture face = pics.getFace(1);
    EXPECT_EQ(face, pics.getFace(1));
    EXPECT_EQ(pics.loadsSoFar(), 2);
}

TEST(Utility, CloneIsDeepAndKeepsWhatASaveKeeps) {
    plat::Value record = plat::Value::object();
    record["hensinTimeStampArray"][3] = 1'734'567'890'123.0;  // a 13-digit moment
    record["shuResLog"][2][0] = 1;
    record["playerName"][1] = "ほしの";
    plat::Value copy = Utility::clone(record);
    EXPECT_EQ(copy, record);
    copy["shuResLog"][2][0] = 3;
    EXPECT_EQ(record.get("shuResLog").get(2).get(0).asInt(), 1);  // nothing shared
    // The moment is far beyond the 32-bit range, so a copy that passed through a plain int would
    // not match here.
    EXPECT_EQ(copy.get("hensinTimeStampArray").get(3).asNumber(), 1'734'567'890'123.0);
}
