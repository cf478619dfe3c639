// The story clock: arrival times add up as the game adds its waits, the text shown follows the best
// replies, and lines that assume a time of day are held against the arrival time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "story_clock.h"

namespace {

// Runs a small story script through the clock from a given start time and checks when each row
// arrives, which text is shown and whether its time words fit that arrival. The fixture is loaded
// and prepared anew for each run. The start is given in minutes after midnight while arrivals are
// in seconds, so the two must not be mixed.
std::string fixture() { return std::string(TOVELIA_FIXTURES) + "/storyclock/clock_story.txt"; }

story::StoryScript loadFixture() {
    std::ifstream in(fixture(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // The text is normalised first, since prepareStory is given the unified form and not the raw
    // bytes.
    return story::prepareStory(story::normaliseText(ss.str()));
}

// Seconds after midnight, the unit of the arrivals: at(9, 1, 8) is 32400 + 60 + 8 = 32468.
int64_t at(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

}  // namespace

TEST(StoryClock, WaitsAddUpAndATimelinePostDelaysTheMessageAfterIt) {
    const auto route = storyclock::runClock(loadFixture(), 9 * 60, {});
    ASSERT_EQ(route.rows.size(), 5u);
    // The steps are 1 minute, 10 minutes, 5 minutes and 8 hours. The default pace adds no time for
    // reading or answering.
    const int64_t expected[] = {at(9, 0), at(9, 1), at(9, 11), at(9, 16), at(17, 16)};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(route.rows[i].arrives, expected[i]) << "row " << i + 1;
    EXPECT_EQ(route.rows[2].type, "tl");
    // Measured from the post at 09:11 and not from the message before it: 09:16 - 09:11 = 300
    // seconds.
    EXPECT_EQ(route.rows[3].sincePrevious, 300);
}

TEST(StoryClock, ShowsTheVariantOfTheBestReplyBeforeAndTheSecondMessage) {
    const auto route = storyclock::runClock(loadFixture(), 9 * 60, {});
    EXPECT_EQ(route.rows[1].text, "二番目の返事に / 続き二");  // row 1's best reply is 2
    EXPECT_EQ(route.rows[3].text, "おはよう、一番");          // the reply before the post was 1
    EXPECT_EQ(route.rows[4].text, "四時に駅で、二");
    // A timeline post takes no reply, so the choice made before it still decides the text of the
    // row after it.
    EXPECT_EQ(route.rows[2].reply, 0);
}

// Started at 21:00, the last row arrives at 05:16 the next day, so its "four o'clock" is wrong
// there as it is at 17:16.
TEST(StoryClock, CuesAreHeldAgainstTheArrivalForEachStart) {
    struct Case {
        int start;
        int conflicts;
    };
    // 09:00: the greeting comes at 09:16 and holds; the named hour never does.
    // 21:00: the greeting comes at 21:16 as well.
    const Case cases[] = {{9 * 60, 1}, {21 * 60, 2}};
    for (const Case& c : cases) {
        const auto route = storyclock::runClock(loadFixture(), c.start, {});
        EXPECT_EQ(route.conflicts, c.conflicts) << "start " << c.start;
        // Needed before the first conflict is read on the next line.
        ASSERT_FALSE(route.rows[4].conflicts.empty());
        EXPECT_TRUE(route.rows[4].conflicts[0].first.namesClockTime);
    }
}

TEST(StoryClock, FindsTimeOfDayWordsAndClockTimesButNotDurations) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"おはようございます。今夜、会えますか", {"おはよ", "今夜"}},
        {"十時間も寝た。一時間だけ。一時的に", {}},
        {"7時半に駅で。19:30でもいい。四時じゃん", {"7時", "19:30", "四時"}},
        {"また明日の朝に", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        for (const auto& cue : storyclock::findCues(c.text)) words.push_back(cue.word);
        EXPECT_EQ(words, c.words) << c.text;
    }
    // The span runs past midnight, from minute 1200 to minute 240, so its start is greater than
    // its end. 23:00 is 1380 and lies after the start, 01:00 is 60 and lies before the end, and
    // 12:00 is 720 and lies in neither part.
    const storyclock::Cue night{"おやすみ", 20 * 60, 4 * 60, false};
    EXPECT_TRUE(storyclock::holdsAt(night, 23 * 60));
    EXPECT_TRUE(storyclock::holdsAt(night, 60));
    EXPECT_FALSE(storyclock::holdsAt(night, 12 * 60));
}

TEST(StoryClock, TypicalPaceReadsBeforeAnswering) {
    storyclock::Pace typical;
    typical.kind = storyclock::Pace::kTypical;
    const auto route = storyclock::runClock(loadFixture(), 9 * 60, typical);
    // はじめまして: 6 characters, read in 0 s, 8 s to choose.
    EXPECT_EQ(route.rows[1].arrives, at(9, 1, 8));
    // The delays of all the answers add up, so the last row has to come later than the 17:16 of
    // the default pace.
    EXPECT_GT(route.rows[4].arrives, at(17, 16));
}

// Status 1 means that conflicts were found, 2 that the arguments or the script could not be used.
// The hour may be written with one digit, but 25:00 is refused.
TEST(StoryClock, CommandLineVerdictAndExitCode) {
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* contains;
    };
    const Case cases[] = {
        {{"--summary", "--start", "09:00", fixture()}, 1, "verdict clock_story.txt start 09:00: 1 conflicts"},
        {{"--start", "9:00", fixture()}, 1, "  4 d1 09:16"},
        {{"--start", "25:00", fixture()}, 2, "not a time of day"},
        {{"/no/such/script.txt"}, 2, "cannot be read"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(storyclock::runTool(c.args, out, err), c.exit);
        // Results and error messages may go to different streams, so both are searched together.
        EXPECT_NE((out.str() + err.str()).find(c.contains), std::string::npos) << out.str() << err.str();
    }
}
