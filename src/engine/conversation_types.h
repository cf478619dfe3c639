#pragma once
// Plain data the conversation engine hands to the game scene and its screens: clock stamps, his
// messages and her replies as the talk shows them, talk-list rows, timeline feed items and the
// notifications to schedule when the game goes to the background. Nothing here knows a display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

// A wall-clock moment as the talk shows it under a bubble. In the save record it is an array
// whose entries 1-5 hold hour, minute, second, month and day; minute and second below 10 are kept
// as two-digit texts ("05"), as the game has always stored them.
struct ClockStamp {
    int hour = 0, minute = 0, second = 0, month = 1, day = 1;

    plat::Value toValue() const;
    // The stamp kept in a record entry; nothing when the entry holds no stamp.
    static std::optional<ClockStamp> fromValue(const plat::Value& v);
    // "9:05": the hour without a leading zero, the minutes as two digits.
    std::string text() const;
    bool operator==(const ClockStamp&) const = default;
};

// The picture that follows a message in the talk.
enum class TalkExtra { None, Stamp, Photo };

// One of his rows, ready for the talk log.
struct CharMessage {
    int chara = 0;
    int row = 0;                // row index in his script
    std::string type;           // "t", "ts", "ti" or "tr"
    std::string text;           // the variant chosen by her previous reply
    std::string followUpText;   // a "tr" row's second message (empty otherwise)
    std::string followUpType;   // that second message's own type, "t", "ts" or "ti"
    TalkExtra extra = TalkExtra::None;  // stamp or photo after the text(s), by row or follow-up
    std::optional<ClockStamp> time;     // shown under the bubble(s)
    bool hasBadReply = false;   // one of the three replies offered here ends the route
};

// One of her replies, ready for the talk log.
struct ShuReply {
    int chara = 0;
    int row = 0;                // the row she answered
    int reply = 0;              // 1-3
    std::string text;
    std::optional<ClockStamp> time;
    bool kidoku = false;        // "既読" (read) rather than "未読"
};

// One entry of a rebuilt talk log, in reading order.
struct TalkLogEntry {
    bool his = true;            // his message (msg) or her reply (reply)
    CharMessage msg;
    ShuReply reply;
};

// What one row of the talk list shows.
struct TalkListRow {
    int chara = 0;
    bool shown = false;         // false: his talk has nothing yet, the row keeps its empty look
    std::string preview;        // the line under his name (cut to length by the list)
    std::optional<ClockStamp> time;  // the time beside it
    ClockStamp now;             // today, to choose between a time and a date
    int unread = 0;             // the badge, 0-3
};

// One post of the timeline as the screen lists it (character 0 is the advertising post).
struct TimeLinePost {
    int chara = 0;
    int row = 0;
    std::string time;           // "9:05"
    bool operator==(const TimeLinePost&) const = default;
};

// The timeline's content, newest first; adTLNo is the 1-based place of the advertising post
// (0 when there is none).
struct TimeLineFeed {
    std::vector<TimeLinePost> posts;
    int adTLNo = 0;
};

// A local notification the game scene schedules when the game goes to the background.
struct SuspendPush {
    int chara = 0;
    bool timeline = false;      // his pending post rather than his next message
    double delaySecond = 0;     // from now
    std::string text;           // handle name + ":" + the message or post
};
