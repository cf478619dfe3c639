// The conversation engine's core: the record and the scripts as the engine reads them, the start
// order of the men, the talk order and the talk list's lines, and the talk log rebuilt from the
// record.
#include "engine/conversation_engine.h"

#include <algorithm>
#include <utility>

#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/value.h"
#include "story/story_data.h"
#include "story/tables.h"

namespace {

// Several arrays are indexed directly by the man's number, so public methods test it here first.
bool validChar(int c) { return c >= 1 && c <= ConversationEngine::CHARACTOR_MAX; }

// 7 becomes the string "07" while 12 stays a number, so readers of a stored stamp must accept both
// kinds.
plat::Value twoDigits(int n) {
    if (n >= 0 && n < 10) return plat::Value(std::string(1, '0').append(std::to_string(n)));
    return plat::Value(n);
}

}  // namespace

// ---- ClockStamp ------------------------------------------------------------------------------

plat::Value ClockStamp::toValue() const {
    plat::Value v = plat::Value::array();
    // Entry 0 is left unset and the month comes after the second; fromValue() relies on the same
    // positions.
    v[1] = hour;
    v[2] = twoDigits(minute);
    v[3] = twoDigits(second);
    v[4] = month;
    v[5] = day;
    return v;
}

std::optional<ClockStamp> ClockStamp::fromValue(const plat::Value& v) {
    // The hour decides whether a stamp exists at all; a container without it counts as no stamp.
    if (!v.isContainer() || !v.get(1).defined()) return std::nullopt;
    ClockStamp s;
    s.hour = static_cast<int>(v.get(1).asInt());
    s.minute = static_cast<int>(v.get(2).asInt());
    s.second = static_cast<int>(v.get(3).asInt());
    s.month = static_cast<int>(v.get(4).asInt());
    s.day = static_cast<int>(v.get(5).asInt());
    return s;
}

std::string ClockStamp::text() const {
    // Only the minute is padded: hour 9 and minute 5 give 9:05.
    return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

// ---- construction ----------------------------------------------------------------------------

ConversationEngine::ConversationEngine(plat::Value& record, const Tables& tables, const plat::Clock& clock,
                                       ConversationHost& host)
    : data_(record), tables_(tables), clock_(clock), host_(host) {
    // The base turns the running timer into wall-clock milliseconds, comparable with times saved
    // in an earlier run. With nowMs() 1000000 and getTimer() 400 the base is 999600, and at
    // getTimer() 5400 playTimer reads 1005000. The wall clock is not read again for it.
    set_play_timer = clock_.nowMs() - clock_.getTimer();
    updatePlayTimer();
    repairRecord();
}

void ConversationEngine::updatePlayTimer() { playTimer = set_play_timer + clock_.getTimer(); }

// A damaged save must not steer the engine off its scripts: orders become orders of the six men
// again, counters come back inside the script, an unknown route state reads as running.
void ConversationEngine::repairRecord() {
    repairOrder(savekey::lineOrderArray);
    repairOrder(savekey::talkOrderArray);
    for (int c = 1; c <= CHARACTOR_MAX; ++c) {
        const int last = lastRow(c);
        if (last < 1) continue;  // no script for him: nothing of his will move
        for (const char* key : {savekey::chSinkoudoArray, savekey::shSinkoudoArray}) {
            const int64_t v = num(key, c);
            if (v < 0 || v > last) {
                // With a last row of 40, a stored 57 becomes 40 and -3 becomes 0.
                setNum(key, c, std::clamp<int64_t>(v, 0, last));
                requestSave();
            }
        }
        const int64_t state = num(savekey::gameOverNoArray, c);
        if (state < 0 || state > 5) {
            setNum(savekey::gameOverNoArray, c, 0);
            requestSave();
        }
    }
}

// Entries 1-6 must name each man once; the valid ones keep their order, the missing follow.
void ConversationEngine::repairOrder(const char* key) {
    // Entries 3, 3, 9, 1, 0, 5 keep 3, 1, 5, and the missing men follow by number: 3, 1, 5, 2, 4,
    // 6.
    std::vector<int> order;
    for (int i = 1; i <= CHARACTOR_MAX; ++i) {
        const plat::Value& v = rd(key).get(i);
        const int c = v.isNumber() ? static_cast<int>(v.asInt()) : 0;
        if (validChar(c) && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    }
    // Six different valid men can only be the stored order itself, so nothing is written or saved.
    if (order.size() == CHARACTOR_MAX) return;
    for (int c = 1; c <= CHARACTOR_MAX; ++c)
        if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    for (int i = 1; i <= CHARACTOR_MAX; ++i) data_[key][i] = order[static_cast<size_t>(i - 1)];
    requestSave();
}

// ---- record access ---------------------------------------------------------------------------

const plat::Value& ConversationEngine::rd(const char* key) const { return std::as_const(data_).get(key); }

int64_t ConversationEngine::num(const char* key, int c) const { return rd(key).get(c).asInt(); }

double ConversationEngine::real(const char* key, int c) const { return rd(key).get(c).asNumber(); }

// The setters change the record in memory only; the caller follows up with requestSave().
void ConversationEngine::setNum(const char* key, int c, int64_t v) { data_[key][c] = v; }

void ConversationEngine::setReal(const char* key, int c, double v) { data_[key][c] = v; }

const plat::Value& ConversationEngine::rowEntry(const char* key, int c, int row) const {
    return rd(key).get(c).get(row);
}

bool ConversationEngine::stampExists(const char* key, int c, int row) const {
    // Any container counts here, while stampAt() also needs an hour, so a damaged stamp can exist
    // and still yield no time.
    return rowEntry(key, c, row).isContainer();
}

std::optional<ClockStamp> ConversationEngine::stampAt(const char* key, int c, int row) const {
    return ClockStamp::fromValue(rowEntry(key, c, row));
}

void ConversationEngine::setStamp(const char* key, int c, int row, const ClockStamp& s) {
    if (row < 0) return;
    data_[key][c][row] = s.toValue();
}

int ConversationEngine::replyAt(int c, int row) const {
    // 0 stands for no reply; code that picks a text variant turns it into variant 1.
    if (row < 0) return 0;
    return static_cast<int>(rowEntry(savekey::shuResLog, c, row).asInt());
}

void ConversationEngine::setReplyAt(int c, int row, int reply) {
    if (row < 0) return;
    data_[savekey::shuResLog][c][row] = reply;
}

int ConversationEngine::routeState(int c) const { return static_cast<int>(num(savekey::gameOverNoArray, c)); }
// The row of his last message already taken into the talk. A delivered one still unread lies
// beyond it, at deliveredRow().
int ConversationEngine::chSinkoudo(int c) const { return static_cast<int>(num(savekey::chSinkoudoArray, c)); }
int ConversationEngine::shSinkoudo(int c) const { return static_cast<int>(num(savekey::shSinkoudoArray, c)); }

// ---- script access ---------------------------------------------------------------------------

int ConversationEngine::lastRow(int c) const { return tables_.getStoryLength(c) - 1; }

std::string ConversationEngine::cell(int c, int row, int dore) const { return tables_.getStoryText(c, row, dore); }

int64_t ConversationEngine::cellNumber(int c, int row, int dore) const { return tables_.getStoryNumber(c, row, dore); }

bool ConversationEngine::isTimelineRow(int c, int row) const {
    // Callers pass rows such as ch - 1 that can fall to 0 or below; these are answered without
    // reading the table.
    return row >= 1 && story::isTimelineType(cell(c, row, 2));
}

int ConversationEngine::delayOf(int c, int row) const {
    // Negative delays become 0, and the upper bound lets the 64-bit cell fit into an int.
    return static_cast<int>(std::clamp<int64_t>(cellNumber(c, row, 1), 0, 100'000'000));
}

// The message of row r answers her reply at the message row before it: r - 1, or r - 2 when a
// timeline row lies between. The log starts with 1 at entry 0, so row 1 reads variant 1; a
// damaged entry reads as variant 1 too.
int ConversationEngine::variantFor(int c, int row) const {
    // For row 8 with a timeline row at 7 the reply at row 6 counts; without one it is the reply at
    // row 7. Row 0 would give -1, hence the bound below.
    const int before = isTimelineRow(c, row - 1) ? row - 2 : row - 1;
    const int v = replyAt(c, std::max(before, 0));
    return v >= 1 && v <= 3 ? v : 1;
}

int ConversationEngine::deliveredRow(int c) const {
    const int ch = chSinkoudo(c);
    // With ch at 4, an ordinary row 5 is next, but a timeline row 5 is stepped over and gives 6.
    // The result can lie past lastRow(), so delivery compares the two before using it.
    return isTimelineRow(c, ch + 1) ? ch + 2 : ch + 1;
}

std::string ConversationEngine::handleName(int c) const { return tables_.getCharData(c, 3); }

bool ConversationEngine::rowHasBadReply(int c, int row) const {
    // Cells 9 to 11 hold one number per reply, and a single 0 among them marks the row.
    for (int k = 1; k <= 3; ++k)
        if (cellNumber(c, row, 8 + k) == 0) return true;
    return false;
}

CharMessage ConversationEngine::charMessage(int c, int row) const {
    CharMessage m;
    m.chara = c;
    m.row = row;
    m.type = cell(c, row, 2);
    // The variant 1 to 3 selects text cells 3 to 5, and the same offset selects the follow-up's
    // text.
    const int v = variantFor(c, row);
    m.text = cell(c, row, v + 2);
    if (m.type == "tr") {
        m.followUpType = tables_.getTrText(c, row, 2);
        m.followUpText = tables_.getTrText(c, row, v + 2);
    }
    // A stamp or photo can be the message itself or the follow-up of a "tr" message; both lead to
    // the same extra.
    if (m.type == "ts" || m.followUpType == "ts") m.extra = TalkExtra::Stamp;
    else if (m.type == "ti" || m.followUpType == "ti") m.extra = TalkExtra::Photo;
    m.time = stampAt(savekey::ch_sinkoudo_tsArray, c, row);
    m.hasBadReply = rowHasBadReply(c, row);
    return m;
}

bool ConversationEngine::talkOpenOn(int c) const {
    // Another man's open talk does not count, so his message is still announced.
    return host_.openPop() == ConversationHost::KAIWA_POP && host_.tantouNo() == c;
}

// ---- start order -----------------------------------------------------------------------------

bool ConversationEngine::startJouken(int c, bool startCheck) const {
    if (!validChar(c)) return false;
    // henshin_check() passes true so that an ended route cannot begin; talkListCount() passes
    // false because ended men stay in the list.
    if (startCheck && routeState(c) != 0) return false;
    // The first man of the line order has no predecessor to wait for.
    if (num(savekey::lineOrderArray, 1) == c) return true;
    if (num(savekey::chInitFlgArray, c) == 1) return true;
    for (int k = 2; k <= CHARACTOR_MAX; ++k) {
        // Everyone else depends on the man just before him: either her replies to that man have
        // reached START_GAP_ROWS, or START_GAP_MS has passed since his recorded start time.
        if (num(savekey::lineOrderArray, k) != c) continue;
        const int q = static_cast<int>(num(savekey::lineOrderArray, k - 1));
        if (!validChar(q)) return false;
        if (num(savekey::shSinkoudoArray, q) >= START_GAP_ROWS) return true;
        const double first = real(savekey::fastStartTimeArray, q);
        // An unset start time of 0 would look long past against a wall-clock playTimer, so it must
        // be excluded.
        return first > 0 && first + START_GAP_MS <= static_cast<double>(playTimer);
    }
    return false;
}

int ConversationEngine::talkListCount() const {
    int n = 0;
    for (int k = 1; k <= CHARACTOR_MAX; ++k)
        if (startJouken(static_cast<int>(num(savekey::lineOrderArray, k)), false)) ++n;
    return n;
}

// ---- talk order ------------------------------------------------------------------------------

void ConversationEngine::notify_new_msg(int c) {
    // He rises at most twice until her next reply, when sinkoudoNext() zeroes the counter. Beyond
    // that the order, the save and the reload are all skipped.
    if (!validChar(c) || ueniAgeta[static_cast<size_t>(c)] >= 2) return;
    ++ueniAgeta[static_cast<size_t>(c)];
    int at = 0;
    for (int i = 1; i <= CHARACTOR_MAX; ++i)
        if (num(savekey::talkOrderArray, i) == c) {
            at = i;
            break;
        }
    if (at != 1) {
        // He moves to entry 1 and the men above him shift down one place (he is always there
        // after the repair at build, the guard keeps a record changed since then whole).
        const int from = at == 0 ? CHARACTOR_MAX : at;
        // The loop runs downward so each entry is copied before it is overwritten: moving 6 in 4,
        // 2, 6, 1, 3, 5 gives 6, 4, 2, 1, 3, 5.
        for (int i = from; i > 1; --i) data_[savekey::talkOrderArray][i] = num(savekey::talkOrderArray, i - 1);
        data_[savekey::talkOrderArray][1] = c;
    }
    requestSave();
    host_._reload();
}

void ConversationEngine::notify_readed(int c) {
    if (!validChar(c)) return;
    // With both times at 0 he has neither an unread message nor a pending one, and the list falls
    // back to row chSinkoudo. nextTalk() therefore advances that row before calling here.
    setReal(savekey::otoTimeArray, c, 0);
    setReal(savekey::hensinTimeStampArray, c, 0);
    host_._reload();
    requestSave();
}

// ---- talk list lines -------------------------------------------------------------------------

std::string ConversationEngine::isNowMessage(int c) {
    if (!validChar(c)) return {};
    const double oto = real(savekey::otoTimeArray, c);
    const double reply = real(savekey::hensinTimeStampArray, c);
    const int ch = chSinkoudo(c);
    const int sh = shSinkoudo(c);
    auto setUnread = [&](int n) {
        // The record is touched only when the count changes or is absent, so redrawing the list
        // does not ask for a save each time.
        if (num(savekey::newMsgSu, c) != n || !rd(savekey::newMsgSu).get(c).defined()) {
            setNum(savekey::newMsgSu, c, n);
            requestSave();
        }
    };

    int m = 0, v = 1;
    // send_hensin() stores at least the reply time plus 1, so a message arriving at the same
    // millisecond still compares as later: a reply at 5000 gives 5001.
    const bool delivered = oto > reply;
    if (delivered) {
        m = deliveredRow(c);
        const int r = replyAt(c, ch);
        v = r >= 1 && r <= 3 ? r : 1;
    } else if (reply == 0) {
        // No reply is pending, so the line shows the last message already in the talk.
        m = ch;
        v = variantFor(c, ch);
    } else {
        // Her reply is waiting for an answer: the line shows her own text from cells 6 to 8, or
        // the ending's name once the route is over.
        setUnread(0);
        const int state = routeState(c);
        if (state != 0) return std::string("<").append(tables_.getEndName(0, state)).append(">");
        const int r = replyAt(c, sh);
        return cell(c, sh, (r >= 1 && r <= 3 ? r : 1) + 5);
    }

    const std::string type = cell(c, m, 2);
    std::string text;
    int count = 1;
    // The count grows with what the message brings: 3 for a "tr" followed by a stamp or photo, 2
    // for any other "tr" or for a lone stamp or photo, 1 for plain text.
    if (type == "tr") {
        const std::string follow = tables_.getTrText(c, m, 2);
        if (follow == "ts") text = handleName(c) + "がスタンプを送信しました", count = 3;
        else if (follow == "ti") text = handleName(c) + "が写真を送信しました", count = 3;
        else text = tables_.getTrText(c, m, v + 2), count = 2;
    } else if (type == "ts") {
        text = handleName(c) + "がスタンプを送信しました", count = 2;
    } else if (type == "ti") {
        text = handleName(c) + "が写真を送信しました", count = 2;
    } else {
        text = cell(c, m, v + 2);
    }
    // A message already read keeps its text but counts 0.
    setUnread(delivered ? count : 0);
    return text;
}

std::optional<ClockStamp> ConversationEngine::getLaterTS(int c) const {
    if (!validChar(c)) return std::nullopt;
    const double oto = real(savekey::otoTimeArray, c);
    const double reply = real(savekey::hensinTimeStampArray, c);
    // The cases follow isNowMessage(), so the time belongs to the line shown beside it: his
    // delivered message, his last read one, or her pending reply.
    if (oto > reply) return stampAt(savekey::ch_sinkoudo_tsArray, c, deliveredRow(c));
    // Row 0 is no message, so a man who has not begun has no time.
    if (reply == 0 && chSinkoudo(c) > 0) return stampAt(savekey::ch_sinkoudo_tsArray, c, chSinkoudo(c));
    if (reply > 0) return stampAt(savekey::sh_sinkoudo_tsArray, c, shSinkoudo(c));
    return std::nullopt;
}

std::vector<TalkListRow> ConversationEngine::talkListRows(int rowCount) {
    std::vector<TalkListRow> rows;
    const ClockStamp now = getTimeStamp();
    for (int i = 1; i <= std::min(rowCount, CHARACTOR_MAX); ++i) {
        TalkListRow row;
        row.chara = static_cast<int>(num(savekey::talkOrderArray, i));
        row.now = now;
        if (validChar(row.chara)) {
            const int c = row.chara;
            // One nonzero value is enough to show that something has happened with him; otherwise
            // the row stays blank.
            row.shown = real(savekey::otoTimeArray, c) != 0 || real(savekey::hensinTimeStampArray, c) != 0 ||
                        chSinkoudo(c) != 0;
            if (row.shown) {
                // This call also updates newMsgSu, so the unread count must be read after it.
                row.preview = isNowMessage(c);
                row.time = getLaterTS(c);
                row.unread = static_cast<int>(num(savekey::newMsgSu, c));
            }
        }
        // Blank rows are added too, which keeps element i - 1 matched to place i of the talk
        // order.
        rows.push_back(std::move(row));
    }
    return rows;
}

int ConversationEngine::talkBadge() const {
    int sum = 0;
    // 3 is the largest count isNowMessage() stores; the clamp keeps a damaged entry from inflating
    // the sum, which stays within 18 for six men.
    for (int c = 1; c <= CHARACTOR_MAX; ++c) sum += static_cast<int>(std::clamp<int64_t>(num(savekey::newMsgSu, c), 0, 3));
    return sum;
}

// ---- clock stamps ----------------------------------------------------------------------------

ClockStamp ConversationEngine::getTimeStamp(double offset) const {
    int64_t ms = clock_.nowMs();
    // The offset is in seconds, so 90.5 adds 90500 ms. Exactly -1 means no offset and cannot be
    // used to ask for one second ago.
    if (offset != -1) ms += static_cast<int64_t>(offset * 1000.0);
    const plat::LocalParts p = clock_.localParts(ms);
    return ClockStamp{p.hour, p.minute, p.second, p.month, p.day};
}

// ---- the talk log from the record ------------------------------------------------------------

std::vector<TalkLogEntry> ConversationEngine::kobetu_log(int c) const {
    std::vector<TalkLogEntry> log;
    if (!validChar(c)) return log;
    const int ch = chSinkoudo(c);
    const int sh = shSinkoudo(c);
    // The two counters can differ by a pending message or reply, so the longer one sets the range,
    // held inside the script.
    const int n = std::min(std::max(ch, sh), std::max(lastRow(c), 0));
    for (int i = 1; i <= n; ++i) {
        if (isTimelineRow(c, i)) continue;
        // Within a row his message goes in before her reply, which gives the order of the
        // conversation.
        if (i <= ch) {
            TalkLogEntry e;
            e.his = true;
            e.msg = charMessage(c, i);
            log.push_back(std::move(e));
        }
        // A reply without a stored stamp is left out even when the counter covers its row.
        if (i <= sh && stampExists(savekey::sh_sinkoudo_tsArray, c, i)) {
            TalkLogEntry e;
            e.his = false;
            const int r = replyAt(c, i);
            // The entry carries r as recorded, while the text falls back to the first reply when r
            // is outside 1 to 3.
            e.reply = ShuReply{c, i, r, cell(c, i, (r >= 1 && r <= 3 ? r : 1) + 5),
                               stampAt(savekey::sh_sinkoudo_tsArray, c, i), true};
            log.push_back(std::move(e));
        }
    }
    return log;
}

bool ConversationEngine::kobetu_opensWithDelivery(int c) const {
    if (!validChar(c) || routeState(c) != 0) return false;
    const int ch = chSinkoudo(c);
    // On the last row there is nothing further to append.
    if (ch >= lastRow(c)) return false;
    if (real(savekey::otoTimeArray, c) > real(savekey::hensinTimeStampArray, c)) return true;
    // A "tr" row that already has its stamp counts as delivered whatever the two times say; with
    // ch at 4 and a timeline row at 5, row 6 is the one examined.
    if (isTimelineRow(c, ch + 1) && cell(c, ch + 2, 2) == "tr" && stampExists(savekey::ch_sinkoudo_tsArray, c, ch + 2))
        return true;
    return cell(c, ch + 1, 2) == "tr" && stampExists(savekey::ch_sinkoudo_tsArray, c, ch + 1);
}

bool ConversationEngine::kobetu_warnsOnOpen(int c) const {
    if (!validChar(c) || routeState(c) != 0) return false;
    const int ch = chSinkoudo(c);
    // Equal counters mean she has answered row ch, so its bad reply can no longer be chosen.
    return ch >= 1 && ch != shSinkoudo(c) && rowHasBadReply(c, ch);
}

std::optional<double> ConversationEngine::waitLeft(int c) const {
    if (!validChar(c) || routeState(c) != 0) return std::nullopt;
    const double reply = real(savekey::hensinTimeStampArray, c);
    // A delivered message is no longer waited for, so it gives no value instead of 0.
    if (reply == 0 || real(savekey::otoTimeArray, c) > reply) return std::nullopt;
    const double elapsed = (static_cast<double>(playTimer) - reply) / 1000.0;
    // The sum matches the due test in henshin_check(): a wait of 600 s, 60 s urged and 200 s
    // elapsed leave 340 s. An overdue message reads 0 until it is delivered.
    return std::max(0.0, real(savekey::hensin_delayTime, c) - saisokuSu[static_cast<size_t>(c)] - elapsed);
}
