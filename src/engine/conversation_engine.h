#pragma once
// The conversation engine: for each of the six men it delivers his messages on time, takes the
// heroine's replies, keeps his score, decides how his route ends and publishes his timeline posts.
// It knows no display. All it knows lives in the save record (changed in place; `flush_shite`
// asks for a save) except the per-scene counters below; what the player must see it reports to
// its ConversationHost.
//
// One engine per game scene, built with the scene: building it anchors the game clock, so waits
// that ran on while the game was closed are over, and a message that fell due meanwhile arrives
// in the first frame, stamped with the moment it was due.
//
// How the game scene drives it, every frame of play_loop:
//
//     engine.updatePlayTimer();                        // first of all: the game clock
//     ... ads, banner, ending sequence, popups ...
//     if (kobetu_move == 1 || kobetu_move == 2) {      // a talk slides in or is open
//         ... reset, close, endGo ...
//         engine.saisokuSu[c] += arrivedHearts;        // each arrived urge heart: a second less
//         ... delayed follow-ups and stamps ...
//         if (kobetu_talk->hensin_select != 0) {       // the reply she tapped
//             engine.hensin_kettei(kobetu_talk->hensin_select);
//             kobetu_talk->hensin_select = 0;
//         }
//     }
//     engine.henshin_check();                          // deliveries and posts of all six men
//     if (_open_pop == KAIWA_POP) engine.kobetu_hensin_check();  // read marks, live appends
//     ... the open tab's step, video, tutorials ...
//     if (a second has passed && engine.flush_shite) { so.flush(); engine.flush_shite = false; }
//
// and besides:
//   - `_active` (resume): updatePlayTimer().
//   - `_chudan` (suspend): updatePlayTimer(), then Main::_touroku_push for each chudan_push().
//   - opening a talk: the scene sets the talk's character, shows kobetu_log(c), and when
//     kobetu_opensWithDelivery(c) calls nextTalk() once the log is in.
//   - the talk list: talkListCount() rows at creation, newList(c) adds one, and each refresh shows
//     talkListRows(rowCount); the footer badges are talkBadge() and timeLineBadge().
//   - the timeline tab: timeLine_reload(adsLive) gives its posts; opening it calls timeLine_seen().
//
// Bad data (a damaged save, a malformed script row) never crashes it: out-of-range counters and
// orders are repaired when the engine is built, and rows beyond a script are never delivered.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversation_host.h"
#include "engine/conversation_types.h"

namespace plat {
class Clock;
class Value;
}  // namespace plat
#include "story/tables.h"

class ConversationEngine {
public:
    static constexpr int CHARACTOR_MAX = Tables::CHARACTOR_MAX;
    // The happy ending takes this share of the maximum score, in percent.
    static constexpr int HAPPY_PER = 90;
    // The next man begins after this many answered rows of the one before him ...
    static constexpr int START_GAP_ROWS = 10;
    // ... or this long after her first reply to that one.
    static constexpr int64_t START_GAP_MS = 600'000;
    // Her replies show "既読" this many seconds before his answer arrives.
    static constexpr int KIDOKU_LEAD_SECOND = 20;
    // A notification comes this long after the message falls due; one due sooner than this
    // from now is not scheduled (the game announces nothing already due).
    static constexpr int PUSH_LATER_SECOND = 10;

    ConversationEngine(plat::Value& record, const Tables& tables, const plat::Clock& clock,
                       ConversationHost& host);

    // ---- the game clock ----
    // Wall clock minus the runtime's counter, read once when the engine is built.
    int64_t set_play_timer = 0;
    // Milliseconds since the epoch: set_play_timer + the counter, as of the last update.
    int64_t playTimer = 0;
    void updatePlayTimer();

    // ---- every frame ----
    // Begins, delivers and publishes for the six men in turn.
    void henshin_check();
    // Whether c's conversation may begin (startCheck: refuse an ended route).
    bool startJouken(int c, bool startCheck) const;
    // Delivers his pending message (isNew: his first one) as unread.
    void send_hensin(int c, bool isNew = false);
    // The open talk: read marks, and his delivered message appended live once due.
    void kobetu_hensin_check();
    // Appends his next message to the open talk, live.
    void nextTalk();
    // Advances the open talk's counter: hers (true) or his (false).
    void sinkoudo_next(bool side);
    // The reply resolution: the open talk's heroine chose reply `hensin_select` (1-3) for his
    // current row. Nothing happens when she owes no reply.
    void hensin_kettei(int hensin_select);

    // ---- talk list ----
    // Something new in his talk: he rises to the top of the list (at most twice between two of
    // her replies) and the list is refreshed.
    void notify_new_msg(int c);
    // His latest message has been read.
    void notify_readed(int c);
    // His preview line; sets his unread count `newMsgSu`.
    std::string isNowMessage(int c);
    // The time beside his preview, if there is one.
    std::optional<ClockStamp> getLaterTS(int c) const;
    // Rows 1..rowCount of the list in talk order (refreshes the unread counts).
    std::vector<TalkListRow> talkListRows(int rowCount);
    // The men whose conversation may begin: the talk list's rows when it is built.
    int talkListCount() const;
    // The talk tab's badge: the sum of the unread counts.
    int talkBadge() const;

    // ---- the talk ----
    // A stamp of the wall clock now, or `offset` seconds from now (-1 means now).
    ClockStamp getTimeStamp(double offset = -1) const;
    // His talk as the record holds it, row by row: his message, then her reply.
    std::vector<TalkLogEntry> kobetu_log(int c) const;
    // Opening his talk delivers a message that is waiting for him (nextTalk after the log).
    bool kobetu_opensWithDelivery(int c) const;
    // Opening his talk replays the bad-end warning for his unanswered row.
    bool kobetu_warnsOnOpen(int c) const;
    // Seconds until his pending message is due (urges taken off); nothing when none is pending.
    std::optional<double> waitLeft(int c) const;

    // ---- route reset ----
    // Starts his story again from its first row: both counters, the wait's moments, the reply
    // log, every stamp, the route state, the score (half the maximum) and his timeline posts go
    // back; his collection, profile flag, interest, first-reply moment, ticket hint, unread count
    // and wait stay. His first message is delivered again in the next frame.
    void charData_reset(int c);

    // ---- suspend ----
    // The notifications to schedule now, one for each running route's pending message or post.
    std::vector<SuspendPush> chudan_push() const;

    // ---- the timeline feed (timeline_feed.cpp) ----
    // Publishes his post of row ch + 1.
    void newTimeLine(int c);
    // The timeline's content, newest first, with the advertising post when ads are live.
    TimeLineFeed timeLine_reload(bool isSinsa) const;
    // The timeline tab was opened: every post has been seen.
    void timeLine_seen();
    // The timeline tab's badge: posts not seen yet.
    int timeLineBadge() const;
    // One minute before a "9:05" time; a random time between an older and a newer post.
    static std::string timeOneMae(const std::string& t);
    static std::string timeHasamare(const std::string& newer, const std::string& older);

    // ---- per scene, not saved ----
    std::array<int, CHARACTOR_MAX + 1> saisokuSu{};        // urge seconds per man
    std::array<int, CHARACTOR_MAX + 1> newStartedArray{};  // first message tried in this scene
    std::array<int, CHARACTOR_MAX + 1> ueniAgeta{};        // raised to the top since her reply
    bool upDataAri = false;   // a delivery wants the talk list refreshed
    bool flush_shite = false; // the record changed: the scene flushes it within a second
    bool replay_flg = false;  // the ending just reached had been seen before
    int endNo = 0;            // the ending just reached in the open talk

    // ---- record helpers for the scene ----
    int routeState(int c) const;   // gameOverNoArray
    int chSinkoudo(int c) const;   // his counter
    int shSinkoudo(int c) const;   // her counter
    const plat::Value& record() const { return data_; }

private:
    // record access
    const plat::Value& rd(const char* key) const;
    int64_t num(const char* key, int c) const;
    double real(const char* key, int c) const;
    void setNum(const char* key, int c, int64_t v);
    void setReal(const char* key, int c, double v);
    const plat::Value& rowEntry(const char* key, int c, int row) const;
    bool stampExists(const char* key, int c, int row) const;
    std::optional<ClockStamp> stampAt(const char* key, int c, int row) const;
    void setStamp(const char* key, int c, int row, const ClockStamp& s);
    int replyAt(int c, int row) const;  // shuResLog entry, 0 when none
    void setReplyAt(int c, int row, int reply);

    // script access
    int lastRow(int c) const;                      // L - 1
    std::string cell(int c, int row, int dore) const;
    int64_t cellNumber(int c, int row, int dore) const;
    bool isTimelineRow(int c, int row) const;
    int delayOf(int c, int row) const;             // seconds, never below 0
    int variantFor(int c, int row) const;          // 1-3, by the reply before the row
    int deliveredRow(int c) const;                 // ch + 2 after a timeline row, else ch + 1
    CharMessage charMessage(int c, int row) const;
    std::string handleName(int c) const;
    bool rowHasBadReply(int c, int row) const;

    bool talkOpenOn(int c) const;
    void sinkoudoNext(int c, bool side);
    void appendReplyLive(int c, int row, int reply);
    void reachEnding(int c, int ending);
    void requestSave() { flush_shite = true; }
    void repairRecord();
    void repairOrder(const char* key);

    plat::Value& data_;
    const Tables& tables_;
    const plat::Clock& clock_;
    ConversationHost& host_;
};
