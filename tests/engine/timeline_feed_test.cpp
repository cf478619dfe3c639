// The timeline feed: publishing a post once, its banner, the feed newest first with the
// advertising post in second place, and the times invented for it.
#include <set>

#include "engine_rig.h"
#include "lib/my_util.h"

using engine_test::Rig;

namespace {

// Builds a post in the layout the record keeps: character, row, clock text, then the play timer at
// publishing. The default marker of 1 serves tests that look only at the feed's order and times.
plat::Value entry(int c, int row, const char* time, double marker = 1) {
    plat::Value e = plat::Value::array();
    e[0] = c;
    e[1] = row;
    e[2] = time;
    e[3] = marker;
    return e;
}

// Every time timeHasamare can give for two posts, over the whole range of the random source.
std::set<std::string> allBetween(const std::string& newer, const std::string& older) {
    // Collecting into a set drops repeats, so the callers compare exactly which times can occur,
    // not how often each does.
    std::set<std::string> seen;
    double r = 0;
    // The lambda holds r by reference, so each pass of the loop changes what the source returns,
    // from 0 up to 0.999 and never 1.
    MyUtil::setRandomSource([&] { return r; });
    for (int i = 0; i < 1000; ++i) {
        r = i / 1000.0;
        seen.insert(ConversationEngine::timeHasamare(newer, older));
    }
    // The source must be taken out before returning, because it refers to the local r; a later
    // draw would otherwise read a dead variable.
    MyUtil::setRandomSource(nullptr);
    return seen;
}

// Both ends are included, and only the minutes are padded: times(9, 9, 10) gives "9:09" and
// "9:10".
std::set<std::string> times(int hour, int from, int to) {
    std::set<std::string> s;
    for (int m = from; m <= to; ++m) s.insert(std::to_string(hour) + ":" + (m < 10 ? "0" : "") + std::to_string(m));
    return s;
}

}  // namespace

TEST(EngineTimeline, FeedIsNewestFirstWithTheAdSecond) {
    struct Case {
        const char* what;
        std::vector<plat::Value> entries;  // oldest first, as kept
        bool adsLive;
        std::vector<std::pair<int, int>> shown;  // (character, row), 0 = the ad
        int adTLNo;
    };
    // adTLNo is the ad's position counted from 1, and 0 when there is no ad: alone it is 1, behind
    // the newest post it is 2 however many follow. The damaged list holds a bare number and a post
    // of character 9, and neither may take the valid post down with it.
    const Case cases[] = {
        {"nothing, ads off", {}, false, {}, 0},
        {"nothing, ads live", {}, true, {{0, 0}}, 1},
        {"one post", {entry(2, 3, "0:00")}, true, {{2, 3}, {0, 0}}, 2},
        {"three posts, ads off", {entry(1, 3, "9:00"), entry(2, 5, "9:30"), entry(1, 7, "9:40")}, false,
         {{1, 7}, {2, 5}, {1, 3}}, 0},
        {"three posts", {entry(1, 3, "9:00"), entry(2, 5, "9:30"), entry(1, 7, "9:40")}, true,
         {{1, 7}, {0, 0}, {2, 5}, {1, 3}}, 2},
        {"a damaged entry is left out", {entry(1, 3, "9:00"), plat::Value(7), entry(9, 1, "9:10")}, false,
         {{1, 3}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Rig rig;
        plat::Value list = plat::Value::array();
        for (const plat::Value& v : k.entries) list.push(v);
        rig.data()[savekey::timeLineData] = list;
        const TimeLineFeed feed = rig.e().timeLine_reload(k.adsLive);
        std::vector<std::pair<int, int>> shown;
        for (const TimeLinePost& p : feed.posts) shown.emplace_back(p.chara, p.row);
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(feed.adTLNo, k.adTLNo);
    }
}

// The clock moves only when a test advances it, so "now" is the same moment for the feed and for
// the expectation.
TEST(EngineTimeline, AdPostTimes) {
    Rig rig;
    EXPECT_EQ(rig.e().timeLine_reload(true).posts[0].time, rig.stampOf(rig.rt.clock.nowMs()).text())
        << "alone, it is dated now";
    // With a single post the ad stands below it and must look older, so it is dated one minute
    // earlier, which wraps from 0:00 to 23:59.
    rig.data()[savekey::timeLineData].push(entry(1, 3, "0:00"));
    EXPECT_EQ(rig.e().timeLine_reload(true).posts[1].time, "23:59");
    rig.data()[savekey::timeLineData].push(entry(1, 7, "0:10"));
    // The ad now lies between 0:10 and 0:00; a draw near 1 picks the late end of that range, the
    // newer post's own time.
    MyUtil::setRandomSource([] { return 0.99; });
    EXPECT_EQ(rig.e().timeLine_reload(true).posts[1].time, "0:10");
    MyUtil::setRandomSource(nullptr);
}

// The pairs cover the borrow from the hour, the wrap at midnight, the hour shrinking to one digit
// and the zero kept before a single-digit minute.
TEST(EngineTimeline, OneMinuteBefore) {
    const std::pair<const char*, const char*> cases[] = {
        {"0:00", "23:59"}, {"10:00", "9:59"}, {"9:05", "9:04"}, {"21:40", "21:39"}, {"9:10", "9:09"}};
    for (const auto& [t, before] : cases) EXPECT_EQ(ConversationEngine::timeOneMae(t), before) << t;
}

// Comparing whole sets proves two things at once: every minute of the span can be drawn, both ends
// included, and nothing outside it can. From 9:50 to 10:05 that is 16 times.
TEST(EngineTimeline, BetweenTwoPosts) {
    std::set<std::string> across = times(9, 50, 59);
    for (const std::string& t : times(10, 0, 5)) across.insert(t);
    EXPECT_EQ(allBetween("10:05", "9:50"), across);

    // Here the older post has the larger clock reading, so the span has to run forward over
    // midnight: 21 times, not a negative range.
    std::set<std::string> midnight = times(23, 50, 59);
    for (const std::string& t : times(0, 0, 10)) midnight.insert(t);
    EXPECT_EQ(allBetween("0:10", "23:50"), midnight);

    EXPECT_EQ(allBetween("9:40", "9:10"), times(9, 10, 40));
    EXPECT_EQ(allBetween("9:50", "9:50"), times(9, 50, 50)) << "never later than the newer post";
}

TEST(EngineTimeline, PublishingOnceWithItsBanner) {
    Rig rig({"mixed.txt"});
    ConversationEngine& e = rig.e();
    // Setting both counters to 2 puts him just before row 3 without playing the earlier rows.
    rig.data()[savekey::chSinkoudoArray][1] = 2;  // row 3 is his post
    rig.data()[savekey::shSinkoudoArray][1] = 2;
    // Neither the timeline nor a talk is open on this page, so the post is announced with a
    // banner.
    rig.host.pop = ConversationHost::FRIEND_POP;
    e.newTimeLine(1);
    ASSERT_EQ(rig.posts(), 1);
    const plat::Value& post = std::as_const(rig.data()).get(savekey::timeLineData).get(0);
    EXPECT_EQ(post.get(0).asInt(), 1);
    EXPECT_EQ(post.get(1).asInt(), 3);
    EXPECT_EQ(post.get(2).asString(), rig.stampOf(rig.rt.clock.nowMs()).text());
    EXPECT_EQ(post.get(3).asNumber(), static_cast<double>(e.playTimer));
    EXPECT_EQ(rig.host.timelineBanners, std::vector<int>{1});
    EXPECT_EQ(e.timeLineBadge(), 1);

    e.newTimeLine(1);
    EXPECT_EQ(rig.posts(), 1) << "the same post is not published twice";
    EXPECT_EQ(rig.host.timelineBanners.size(), 1u);

    // Looking at the timeline clears the badge but keeps the post, so the badge is not simply the
    // number of posts.
    e.timeLine_seen();
    EXPECT_EQ(e.timeLineBadge(), 0);
    EXPECT_EQ(rig.posts(), 1);
}

TEST(EngineTimeline, WhereThePostIsAnnounced) {
    struct Case {
        int pop;
        bool endingIdle;
        int banners, rebuilds;
    };
    // An open timeline is told to rebuild instead of showing a banner; in all three cases the post
    // is stored and counted.
    const Case cases[] = {
        {ConversationHost::TARK_POP, true, 1, 0},
        {ConversationHost::TIME_POP, true, 0, 1},
        {ConversationHost::TARK_POP, false, 0, 0},  // during an ending: kept and counted, no banner
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pop << " " << k.endingIdle);
        Rig rig({"mixed.txt"});
        rig.data()[savekey::chSinkoudoArray][1] = 2;
        // The engine asks the host for the open page and the ending state, so both must be set
        // before the post is published.
        rig.host.pop = k.pop;
        rig.host.idle = k.endingIdle;
        rig.e().newTimeLine(1);
        EXPECT_EQ(rig.posts(), 1);
        EXPECT_EQ(rig.e().timeLineBadge(), 1);
        EXPECT_EQ(static_cast<int>(rig.host.timelineBanners.size()), k.banners);
        EXPECT_EQ(rig.host.timelineChanges, k.rebuilds);
    }
}
