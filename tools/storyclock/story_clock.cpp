/*
 * Plays a story script against a simulated clock and reports words that do not fit the time of day
 * at which they arrive. runTool parses the arguments, and for each script and start time runClock
 * works out when the rows arrive and printRoute writes the result. While it walks the rows,
 * runClock passes their texts to checkText, which finds the cues with findCues and tests them with
 * holdsAt. Arrivals are seconds counted from midnight of the first day, while cues are minutes of
 * a day, so checkText converts between them. Conflicts are stored with their row and summed in the
 * route, and a single one turns the exit code to 1.
 */
#include "story_clock.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace storyclock {
namespace {

constexpr int kDay = 24 * 60;

int hm(int h, int m) { return h * 60 + m; }

// Words that hold only at some times of the day. Only words that speak of the present moment are
// listed: "明日の朝" or "また今度" say nothing about now.
struct CueWord {
    const char* word;
    // Minutes of the day: from is included, to is not. When from is larger than to, the window
    // runs over midnight.
    int from;
    int to;
};
// The texts are matched as plain substrings, so a short stem also catches its longer forms. hm(24,
// 0) is 1440, a minute no day reaches, so such a window stays open to midnight.
const CueWord kCueWords[] = {
    {"おはよ", hm(4, 0), hm(11, 30)},       // おはよう, おはようございます, おはよー
    {"おやすみ", hm(20, 0), hm(4, 0)},
    {"こんばんは", hm(17, 0), hm(4, 0)},
    {"こんにちは", hm(10, 0), hm(18, 0)},
    {"夜分", hm(21, 0), hm(4, 0)},
    {"深夜", hm(22, 0), hm(4, 0)},
    {"真夜中", hm(22, 0), hm(4, 0)},
    {"昼休み", hm(11, 0), hm(14, 30)},
    {"今朝", hm(6, 0), hm(24, 0)},
    {"今夜", hm(6, 0), hm(2, 0)},
    {"今晩", hm(6, 0), hm(2, 0)},
    {"朝ごはん", hm(5, 0), hm(11, 0)},
    {"朝ご飯", hm(5, 0), hm(11, 0)},
    {"朝飯", hm(5, 0), hm(11, 0)},
    {"晩ごはん", hm(15, 0), hm(23, 30)},
    {"晩ご飯", hm(15, 0), hm(23, 30)},
    {"夜ごはん", hm(15, 0), hm(23, 30)},
    {"夕飯", hm(15, 0), hm(23, 30)},
};

// Characters of a number as a clock time is written: ASCII and full-width digits, kanji numerals.
const char* const kNumerals[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                 "０", "１", "２", "３", "４", "５", "６", "７", "８", "９",
                                 "〇", "零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
// What may follow "時" without it being an hour of the clock (時間, 一時的, 時代...).
const char* const kNotClock[] = {"間", "的", "期", "代", "点", "計", "刻", "々", "差"};

// at may equal the size of s, where the answer is false, but must not exceed it, since compare
// would throw.
bool startsWith(const std::string& s, size_t at, const char* prefix) {
    return s.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The numeral that ends right before byte `end`, or nullptr.
const char* numeralBefore(const std::string& s, size_t end) {
    // Numerals are one byte or three in UTF-8, so each is compared with its own length and the
    // caller steps back by as much.
    for (const char* n : kNumerals) {
        const size_t len = std::char_traits<char>::length(n);
        if (end >= len && s.compare(end - len, len, n) == 0) return n;
    }
    return nullptr;
}

// Collects explicit clock times in two passes, first hours written with 時, then times with a
// colon. Each is stored with the byte where its number starts, for the sort in findCues, and is
// marked namesClockTime, so holdsAt rejects it at any hour.
void findClockTimes(const std::string& text, std::vector<std::pair<size_t, Cue>>& found) {
    static const std::string kHour = "時";
    for (size_t at = text.find(kHour); at != std::string::npos; at = text.find(kHour, at + 1)) {
        size_t begin = at;
        std::string number;
        // Walks left one numeral at a time and puts each in front, so 十九時 yields 十九 and begin ends
        // on 十.
        while (const char* n = numeralBefore(text, begin)) {
            begin -= std::char_traits<char>::length(n);
            number = std::string(n) + number;
        }
        if (number.empty()) continue;
        const size_t after = at + kHour.size();
        // Drops durations and compounds: 三時間 has a number before 時 but names no hour.
        if (std::any_of(std::begin(kNotClock), std::end(kNotClock),
                        [&](const char* w) { return startsWith(text, after, w); }))
            continue;
        // A lone "一時" is mostly "for a while" (一時帰る); it is a clock time only with 半 or 分.
        if (number == "一" && !startsWith(text, after, "半") && !startsWith(text, after, "過"))
            continue;
        found.push_back({begin, Cue{number + kHour, 0, 0, true}});
    }
    // 19:30, ７：３０
    for (size_t at = 0; at < text.size(); ++at) {
        // Holds the colon's length in bytes, 1 for ASCII and 3 for full width; 0 means there is
        // none here.
        size_t colon = 0;
        if (text[at] == ':') colon = 1;
        else if (startsWith(text, at, "：")) colon = 3;
        if (!colon || !numeralBefore(text, at)) continue;
        size_t p = at + colon;
        int digits = 0;
        while (digits < 2 && p < text.size()) {
            if (text[p] >= '0' && text[p] <= '9') p += 1;
            else if (startsWith(text, p, "０") || startsWith(text, p, "１") || startsWith(text, p, "２") ||
                     startsWith(text, p, "３") || startsWith(text, p, "４") || startsWith(text, p, "５") ||
                     startsWith(text, p, "６") || startsWith(text, p, "７") || startsWith(text, p, "８") ||
                     startsWith(text, p, "９"))
                p += 3;
            else break;
            ++digits;
        }
        // Two digits must follow the colon, so 3:5 is not taken for a time.
        if (digits != 2) continue;
        size_t begin = at;
        while (const char* n = numeralBefore(text, begin)) begin -= std::char_traits<char>::length(n);
        found.push_back({begin, Cue{text.substr(begin, p - begin), 0, 0, true}});
        // Goes on after the last digit used. In 19:30 p is 5, so at becomes 4 and the loop's step
        // moves it to 5.
        at = p - 1;
    }
}

std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // Turns a run of line breaks into one separator, because after the first the text ends
            // in a space. "a\r\nb" becomes "a / b", and leading breaks vanish.
            if (!out.empty() && out.back() != ' ') out += " / ";
        } else {
            out += c;
        }
    }
    return out;
}

// UTF-8 characters, not bytes.
int characterCount(const std::string& text) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the six bytes of 今朝
    // count as 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80 && c != '\n' && c != '\r') ++n;
    return n;
}

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string formatMinute(int minute) {
    // The second remainder brings negative values back into the day: -30 becomes 1410, shown as
    // 23:30.
    minute = ((minute % kDay) + kDay) % kDay;
    return two(minute / 60) + ":" + two(minute % 60);
}

const std::string& cell(const story::Row& row, int i) { return story::cellOf(row, i); }

// The reply a player chasing the happy ending picks: the highest evaluation, the first of equals.
// The last row offers reply 1 only.
int bestReply(const story::Row& row, bool lastRow) {
    if (lastRow) return 1;
    // Columns 9 to 11 hold the evaluations of replies 1 to 3. The strict comparison keeps the
    // earlier of two equals, so 2, 5, 5 picks reply 2.
    int best = 1;
    for (int k = 2; k <= 3; ++k)
        if (story::toNumber(cell(row, 8 + k)) > story::toNumber(cell(row, 8 + best))) best = k;
    return best;
}

void checkText(ClockRow& row, const std::string& text, const std::string& where) {
    // Seconds to minute of the day; the remainder drops whole days, so a row on the second day is
    // judged by its hour alone.
    const int minute = static_cast<int>((row.arrives / 60) % kDay);
    for (const Cue& cue : findCues(text)) {
        if (holdsAt(cue, minute)) continue;
        // The same word in several variants of one row is one conflict, listed with all its places.
        auto same = std::find_if(row.conflicts.begin(), row.conflicts.end(),
                                 [&](const auto& c) { return c.first.word == cue.word; });
        if (same == row.conflicts.end()) row.conflicts.push_back({cue, where});
        else if (same->second.find(where) == std::string::npos) same->second += ", " + where;
    }
}

}  // namespace

int answerSeconds(const Pace& pace, int characters) {
    switch (pace.kind) {
        case Pace::kAtOnce: return 0;
        // Integer division: 40 characters give 5 + 8 = 13 seconds, and even an empty message takes
        // 8.
        case Pace::kTypical: return characters / 8 + 8;
        case Pace::kFixed: return pace.fixedSeconds;
    }
    return 0;
}

std::vector<Cue> findCues(const std::string& text) {
    std::vector<std::pair<size_t, Cue>> found;
    // A word that occurs twice gives two cues; checkText folds them into one conflict.
    for (const CueWord& w : kCueWords)
        for (size_t at = text.find(w.word); at != std::string::npos; at = text.find(w.word, at + 1))
            found.push_back({at, Cue{w.word, w.from, w.to, false}});
    findClockTimes(text, found);
    // Puts the cues of both searches in reading order. Being stable, it leaves cues at the same
    // byte in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cue> cues;
    for (auto& f : found) cues.push_back(f.second);
    return cues;
}

// Tells whether a cue fits the given minute. With 20:00 to 04:00 (1200 to 240), 23:00 is 1380 and
// passes the first test, 03:59 is 239 and passes the second, and 04:00 fails both.
bool holdsAt(const Cue& cue, int minuteOfDay) {
    if (cue.namesClockTime) return false;
    const int m = ((minuteOfDay % kDay) + kDay) % kDay;
    if (cue.fromMinute <= cue.toMinute) return m >= cue.fromMinute && m < cue.toMinute;
    return m >= cue.fromMinute || m < cue.toMinute;
}

// Simulates one route from the start minute, with the best reply chosen at each message. Row 0 is
// not played. Each message depends on the reply before it, both for its time and for its variant,
// so the rows must be walked in order.
Route runClock(const story::StoryScript& script, int startMinute, const Pace& pace) {
    Route route;
    // Converted to int before the subtraction, so an empty script gives -1 and an empty route
    // instead of a huge unsigned number.
    const int last = static_cast<int>(script.rows.size()) - 1;
    int64_t replyMoment = 0;   // when she answered the previous message row
    int64_t previousArrival = 0;
    int previousReply = 1;     // the variant rule: row 1 shows variant 1
    int64_t pendingDelay = 0;  // a timeline post's delay, which the next message waits for too
    for (int r = 1; r <= last; ++r) {
        const story::Row& row = story::rowOf(script.rows, r);
        ClockRow out;
        out.row = r;
        out.type = cell(row, 2);
        const int64_t delay = story::toNumber(cell(row, 1));
        if (story::isTimelineType(out.type)) {
            // A post leaves replyMoment as it was, since nobody answers it; its delay is handed on
            // to the next message instead.
            out.arrives = replyMoment + delay;
            pendingDelay = delay;
            out.text = oneLine(cell(row, 3));
            out.sincePrevious = out.arrives - previousArrival;
            previousArrival = out.arrives;
            checkText(out, cell(row, 3), "post");
        } else {
            // Row 1 comes as soon as his conversation begins; later rows after their own delay and
            // any timeline post's delay, counted from her reply.
            out.arrives = r == 1 ? static_cast<int64_t>(startMinute) * 60 : replyMoment + pendingDelay + delay;
            // Cleared once used, or later messages would wait for the same post again.
            pendingDelay = 0;
            out.sincePrevious = r == 1 ? 0 : out.arrives - previousArrival;
            previousArrival = out.arrives;
            const bool hasFollowUp = out.type == "tr";
            const story::Row* followUp = nullptr;
            if (hasFollowUp) {
                auto it = script.followUps.find(r);
                if (it != script.followUps.end()) followUp = &it->second;
            }
            // Columns 3 to 5 hold the variants, chosen by the previous reply: reply 2 shows column
            // 4.
            std::string shown = cell(row, 2 + previousReply);
            if (followUp) shown += "\n" + cell(*followUp, 2 + previousReply);
            out.text = oneLine(shown);
            // All three variants are checked, though one is shown, because the player's other
            // choices can bring up the rest at this point of the story.
            for (int k = 1; k <= 3; ++k) {
                checkText(out, cell(row, 2 + k), "variant " + std::to_string(k));
                if (followUp) checkText(out, cell(*followUp, 2 + k), "second message, variant " + std::to_string(k));
            }
            const bool lastRow = r == last;
            // Columns 6 to 8 hold the replies. They are checked against the row's arrival, not
            // against the later moment of answering.
            for (int k = 1; k <= (lastRow ? 1 : 3); ++k) checkText(out, cell(row, 5 + k), "reply " + std::to_string(k));
            out.reply = bestReply(row, lastRow);
            // The answer time covers the second message as well, since shown includes it. It sets
            // the base from which the next row's delay is counted.
            replyMoment = out.arrives + answerSeconds(pace, characterCount(shown));
            previousReply = out.reply;
        }
        // Counted before the row is moved into the route, which may leave its conflict list empty.
        route.conflicts += static_cast<int>(out.conflicts.size());
        route.rows.push_back(std::move(out));
    }
    return route;
}

int parseStart(const std::string& text) {
    int h = 0, m = 0;
    char sep = 0;
    std::istringstream in(text);
    // Accepts 9:05 and 9:5 alike, both 545. A missing part, a wrong separator or a value out of
    // range gives -1.
    if (!(in >> h >> sep >> m) || sep != ':' || h < 0 || h > 23 || m < 0 || m > 59) return -1;
    std::string rest;
    // Anything but spaces after the minutes refuses the text, so 09:00x fails.
    if (in >> rest) return -1;
    return h * 60 + m;
}

// Days count from 1: 90000 seconds are 1500 minutes, shown as d2 01:00.
std::string formatMoment(int64_t s) {
    const int64_t minutes = s / 60;
    return "d" + std::to_string(minutes / kDay + 1) + " " + formatMinute(static_cast<int>(minutes % kDay));
}

std::string formatSpan(int64_t s) {
    char buf[32];
    const long long m = s / 60;
    // 45 gives +45s, 75 gives +1m15s and 600 gives +10m. From an hour up the seconds are dropped,
    // so 3700 gives +1h01m.
    if (s < 60) std::snprintf(buf, sizeof buf, "+%llds", static_cast<long long>(s));
    else if (m < 60 && s % 60) std::snprintf(buf, sizeof buf, "+%lldm%02llds", m, static_cast<long long>(s % 60));
    else if (m < 60) std::snprintf(buf, sizeof buf, "+%lldm", m);
    else std::snprintf(buf, sizeof buf, "+%lldh%02lldm", m / 60, m % 60);
    return buf;
}

// The summary form leaves out the table of rows but still lists each conflict and the verdict.
void printRoute(std::ostream& out, const std::string& name, int startMinute, const Pace& pace, const Route& route,
                bool summaryOnly) {
    const char* paceName = pace.kind == Pace::kAtOnce ? "answers at once"
                           : pace.kind == Pace::kTypical ? "typical reading and choosing"
                                                         : "fixed answer delay";
    if (!summaryOnly) {
        out << name << "  start " << formatMinute(startMinute) << "  (" << paceName;
        if (pace.kind == Pace::kFixed) out << " " << pace.fixedSeconds << "s";
        out << ", best replies)\n";
        for (const ClockRow& r : route.rows) {
            char head[64];
            // The fixed buffer takes the short columns only; the row's text is streamed
            // separately, so its length does not matter.
            std::snprintf(head, sizeof head, "%3d %-8s %-9s %-4s", r.row, formatMoment(r.arrives).c_str(),
                          formatSpan(r.sincePrevious).c_str(), r.type.c_str());
            out << head << " " << r.text << "\n";
        }
    }
    for (const ClockRow& r : route.rows)
        for (const auto& [cue, where] : r.conflicts) {
            out << name << " row " << r.row << " (" << where << ") at " << formatMoment(r.arrives) << ": \"" << cue.word
                << "\" ";
            if (cue.namesClockTime) out << "names a clock time the bubble's stamp can contradict\n";
            else out << "holds only " << formatMinute(cue.fromMinute) << "-" << formatMinute(cue.toMinute) << "\n";
        }
    const int64_t end = route.rows.empty() ? 0 : route.rows.back().arrives;
    out << "verdict " << name << " start " << formatMinute(startMinute) << ": "
        << (route.conflicts == 0 ? std::string("holds") : std::to_string(route.conflicts) + " conflicts") << " ("
        << route.rows.size() << " rows, last row " << formatMoment(end) << ", "
        << formatSpan(end - static_cast<int64_t>(startMinute) * 60).substr(1) << " after the start)\n";
}

int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: tovelia-storyclock [--start HH:MM]... [--typical | --answer-after SECONDS] [--summary] "
        "char_storyN.txt...\n"
        "  For each script and start (default 09:00, 13:00 and 21:00), the time of day at which each row\n"
        "  arrives when she answers at once on the best replies, and every line whose time of day the\n"
        "  arrival contradicts. Exit 0 when every cue holds, 1 when some do not, 2 on bad usage.\n";
    std::vector<int> starts;
    std::vector<std::string> files;
    Pace pace;
    bool summary = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option whose value is missing falls through to the test for a leading dash and ends
        // with the usage text and 2.
        if (a == "--start" && i + 1 < args.size()) {
            const int s = parseStart(args[++i]);
            if (s < 0) {
                err << "not a time of day: " << args[i] << "\n" << usage;
                return 2;
            }
            starts.push_back(s);
        } else if (a == "--typical") {
            pace.kind = Pace::kTypical;
        } else if (a == "--answer-after" && i + 1 < args.size() && story::isWholeNumber(args[i + 1]) &&
                   story::toNumber(args[i + 1]) >= 0) {
            pace.kind = Pace::kFixed;
            // Capped at 86400 seconds, one day. When both pace options are given, the later one
            // wins.
            pace.fixedSeconds = static_cast<int>(std::min<int64_t>(story::toNumber(args[++i]), 86400));
        } else if (a == "--summary") {
            summary = true;
        } else if (!a.empty() && a[0] == '-') {
            err << usage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        err << usage;
        return 2;
    }
    if (starts.empty()) starts = {hm(9, 0), hm(13, 0), hm(21, 0)};
    bool allHold = true;
    for (const std::string& file : files) {
        // Read as binary so the bytes reach normaliseText unchanged by the platform.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << file << ": cannot be read\n";
            // Stops the whole run; results of earlier files are already printed by then.
            return 2;
        }
        std::ostringstream raw;
        raw << in.rdbuf();
        const story::StoryScript script = story::prepareStory(story::normaliseText(raw.str()));
        // Keeps what follows the last slash, or the whole path when there is none.
        const std::string name = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
        for (int start : starts) {
            const Route route = runClock(script, start, pace);
            printRoute(out, name, start, pace, route, summary);
            // Never set back to true, so one conflict in any script at any start decides the exit
            // code.
            if (route.conflicts) allHold = false;
            if (!summary) out << "\n";
        }
    }
    return allHold ? 0 : 1;
}

}  // namespace storyclock
