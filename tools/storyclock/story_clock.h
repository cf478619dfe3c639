#pragma once
// The story clock for authors: when does each row of a man's route reach the player, by the time of
// day, if she starts at a given moment and answers as soon as his message is in? Waits are added
// the way the game adds them (a timeline post's delay counts towards the message after it), and
// every line that assumes a time of day, or names a clock time, is held against the arrival times
// so that a script's cues can be made to agree with its waits.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "story/story_data.h"

namespace storyclock {

// How long the player takes before she answers a message that has arrived.
struct Pace {
    enum Kind { kAtOnce, kTypical, kFixed };
    Kind kind = kAtOnce;
    int fixedSeconds = 0;  // kFixed
};
// The seconds she takes on a message of `characters` characters (his text, follow-up included):
// at once 0; typical reading at 8 characters a second plus 8 seconds to choose a reply.
int answerSeconds(const Pace& pace, int characters);

// A line that only holds at some times of day ("おはよう", "今夜", "昼休み"...), or a clock time
// named in the text ("四時", "7時半", "19:30"), which the bubble's own stamp may contradict.
struct Cue {
    std::string word;    // the text that was found
    int fromMinute = 0;  // the window of the day in which it holds, from (included) ...
    int toMinute = 0;    // ... to (excluded); from > to wraps over midnight
    bool namesClockTime = false;  // a named clock time holds at no time the tool can vouch for
};
// Every cue in one text, in order of appearance.
std::vector<Cue> findCues(const std::string& text);
bool holdsAt(const Cue& cue, int minuteOfDay);

// One row of a route on the clock.
struct ClockRow {
    int row = 0;               // row index after loading (row 1 = first script row)
    std::string type;          // "t", "ts", "ti", "tr", "tl", "tli"
    int64_t arrives = 0;       // seconds from midnight of the start's day
    int64_t sincePrevious = 0; // seconds since the previous row of the route arrived
    int reply = 0;             // the reply she picks (1-3) on this row; 0 for a timeline post
    std::string text;          // what she reads on the chosen path (follow-up included, " / " for breaks)
    std::vector<std::pair<Cue, std::string>> conflicts;  // cue, and where it was found ("variant 2", "reply 1"...)
};

struct Route {
    std::vector<ClockRow> rows;
    int conflicts = 0;  // cues that do not hold at their row's arrival time
};

// The route of `script` from `startMinute` (minute of the day), the player choosing a best reply
// on every row (the highest evaluation, the first of equals). Every variant and every reply of a
// row is checked against the row's arrival time, since any of them may be what she sees then.
Route runClock(const story::StoryScript& script, int startMinute, const Pace& pace);

// "HH:MM" to a minute of the day; -1 when it is not a time of day.
int parseStart(const std::string& text);
// "d2 07:05" style: the day (1 = the start's day) and the time of day.
std::string formatMoment(int64_t secondsFromMidnight);
// "+8h05m", "+45s".
std::string formatSpan(int64_t seconds);

// Prints the route row by row, then its conflicts and a verdict line.
void printRoute(std::ostream& out, const std::string& name, int startMinute, const Pace& pace, const Route& route,
                bool summaryOnly);

// The tovelia-storyclock command line (args without the program name). Returns 0 when every cue
// holds at every start asked for, 1 when some do not, 2 on bad usage or an unreadable script.
int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace storyclock
