// Delivery on the game clock: when each man begins, when his message falls due, how it arrives
// unread and how the open talk appends it; the counters; the notifications chosen on suspend.
#include <algorithm>
#include <cmath>

#include "engine/conversation_engine.h"
#include "persistence/save_keys.h"
#include "platform/value.h"
#include "story/tables.h"

namespace {
bool validChar(int c) { return c >= 1 && c <= ConversationEngine::CHARACTOR_MAX; }
}  // namespace

void ConversationEngine::henshin_check() {
    for (int c = 1; c <= CHARACTOR_MAX; ++c) {
        if (routeState(c) != 0) continue;
        const int ch = chSinkoudo(c);
        if (num(savekey::chInitFlgArray, c) == 0) {
            if (ch == 0 && startJouken(c, true)) {
                setNum(savekey::chInitFlgArray, c, 1);
                send_hensin(c, true);
                host_.newList(c);
                notify_new_msg(c);
            }
            continue;
        }
        if (ch == 0) {
            send_hensin(c, true);
            continue;
        }
        const double reply = real(savekey::hensinTimeStampArray, c);
        const double elapsed = (static_cast<double>(playTimer) - reply) / 1000.0;
        const int urge = saisokuSu[static_cast<size_t>(c)];
        const int64_t timelineWait = num(savekey::timeline_delayTime, c);
        if (timelineWait != -1 && elapsed >= static_cast<double>(timelineWait - urge)) {
            newTimeLine(c);
            setNum(savekey::timeline_delayTime, c, -1);
            requestSave();
        }
        if (reply != 0 && real(savekey::otoTimeArray, c) <= reply) {
            const double wait = real(savekey::hensin_delayTime, c) - urge;
            if (talkOpenOn(c)) host_.time_update(wait - elapsed, wait);
            if (elapsed >= wait) send_hensin(c);
        }
    }
    // One refresh for the deliveries of this frame; the flag then rests until the next one.
    if (upDataAri) {
        upDataAri = false;
        host_._reload();
    }
}

void ConversationEngine::send_hensin(int c, bool isNew) {
    if (!validChar(c)) return;
    const int ch = chSinkoudo(c);
    const int sh = shSinkoudo(c);
    if (ch != 0 && !isTimelineRow(c, ch - 1) && ch == sh + 1) {  // she still owes him a reply
        upDataAri = false;
        return;
    }
    if (isNew) {
        if (newStartedArray[static_cast<size_t>(c)] == 1) {
            upDataAri = false;
            return;
        }
        newStartedArray[static_cast<size_t>(c)] = 1;
        if (stampExists(savekey::ch_sinkoudo_tsArray, c, ch + 1)) return;  // delivered before a restart
        setStamp(savekey::ch_sinkoudo_tsHokanArray, c, 1, getTimeStamp());
        setNum(savekey::charTokuten, c, tables_.getStoryHentoMax(c) / 2);
        requestSave();
    }
    const int m = deliveredRow(c);
    if (m > lastRow(c)) {  // nothing of his script is left to deliver
        upDataAri = false;
        return;
    }
    // Delivered is "later than her reply": a message without a wait arrives in the very frame
    // of the reply, and must not read as still owed (it would arrive a second time).
    setReal(savekey::otoTimeArray, c,
            std::max(static_cast<double>(playTimer), real(savekey::hensinTimeStampArray, c) + 1));

    std::string banner;
    if (!isTimelineRow(c, ch + 1) || !stampExists(savekey::ch_sinkoudo_tsArray, c, m)) {
        // Urged, it carries the moment it arrives; otherwise the moment it was due, also when
        // that moment passed while the game was closed.
        std::optional<ClockStamp> stamp;
        if (saisokuSu[static_cast<size_t>(c)] <= 0) stamp = stampAt(savekey::ch_sinkoudo_tsHokanArray, c, m);
        setStamp(savekey::ch_sinkoudo_tsArray, c, m, stamp.value_or(getTimeStamp()));
        const int r = replyAt(c, ch);
        banner = cell(c, m, (r >= 1 && r <= 3 ? r : 1) + 2);
    }
    notify_new_msg(c);
    upDataAri = true;
    const int pop = host_.openPop();
    if (pop != ConversationHost::TARK_POP && !talkOpenOn(c) && host_.endingIdle()) host_._TK_info(c, banner);
    requestSave();
}

void ConversationEngine::kobetu_hensin_check() {
    const int c = host_.tantouNo();
    if (!validChar(c) || routeState(c) != 0) return;
    const int ch = chSinkoudo(c);
    const int sh = shSinkoudo(c);
    if (ch >= 1) {
        if (isTimelineRow(c, ch - 1)) {
            if ((ch == sh + 1 || ch == sh + 2) && !stampExists(savekey::ch_sinkoudo_tsArray, c, ch + 1)) return;
        } else if (ch == sh + 1) {
            return;
        }
    }
    if (ch < 1) {
        nextTalk();
        return;
    }
    const double elapsed = (static_cast<double>(playTimer) - real(savekey::hensinTimeStampArray, c)) / 1000.0;
    const double wait = real(savekey::hensin_delayTime, c) - saisokuSu[static_cast<size_t>(c)];
    if (elapsed > wait - KIDOKU_LEAD_SECOND) host_.all_kidoku();
    if (elapsed > wait) nextTalk();
}

void ConversationEngine::nextTalk() {
    const int c = host_.tantouNo();
    if (!validChar(c)) return;
    const int n = deliveredRow(c);
    if (n > lastRow(c)) return;
    // A message appended without a delivery of its own (a damaged record) still gets its time.
    if (!stampExists(savekey::ch_sinkoudo_tsArray, c, n)) setStamp(savekey::ch_sinkoudo_tsArray, c, n, getTimeStamp());
    const CharMessage msg = charMessage(c, n);
    host_.writeCharTxt(msg, true);
    host_.recallHearts();
    saisokuSu[static_cast<size_t>(c)] = 0;
    sinkoudoNext(c, false);
    host_.closeReplyPanel();
    notify_readed(c);
    if (msg.hasBadReply) {
        const bool first = rd(savekey::tutEnd).get(4).asInt() == 0;
        if (first) {
            data_[savekey::tutEnd][4] = 1;
            requestSave();
        }
        host_.badWarning(first);
    }
    notify_readed(c);
}

void ConversationEngine::sinkoudo_next(bool side) {
    const int c = host_.tantouNo();
    if (validChar(c)) sinkoudoNext(c, side);
}

void ConversationEngine::sinkoudoNext(int c, bool side) {
    if (side) {
        const int sh = shSinkoudo(c) + 1;
        setNum(savekey::shSinkoudoArray, c, sh);
        setStamp(savekey::sh_sinkoudo_tsArray, c, sh, getTimeStamp());
        ueniAgeta[static_cast<size_t>(c)] = 0;
    } else {
        setNum(savekey::chSinkoudoArray, c, deliveredRow(c));
    }
    requestSave();
}

std::vector<SuspendPush> ConversationEngine::chudan_push() const {
    std::vector<SuspendPush> pushes;
    auto add = [&](int c, bool timeline, double delay, const std::string& text) {
        if (std::trunc(delay) < PUSH_LATER_SECOND) return;  // due already: nothing to announce
        pushes.push_back(SuspendPush{c, timeline, delay, handleName(c) + ":" + text});
    };
    for (int c = 1; c <= CHARACTOR_MAX; ++c) {
        const double reply = real(savekey::hensinTimeStampArray, c);
        const double wait = real(savekey::hensin_delayTime, c);
        if (routeState(c) != 0 || reply == 0 || wait == 0) continue;
        const double elapsed = (static_cast<double>(playTimer) - reply) / 1000.0;
        const int m = deliveredRow(c);
        const int r = replyAt(c, shSinkoudo(c));
        add(c, false, wait - elapsed + PUSH_LATER_SECOND, cell(c, m, (r >= 1 && r <= 3 ? r : 1) + 2));
        const int64_t timelineWait = num(savekey::timeline_delayTime, c);
        if (timelineWait != -1 && isTimelineRow(c, chSinkoudo(c) + 1))
            add(c, true, static_cast<double>(timelineWait) - elapsed + PUSH_LATER_SECOND,
                cell(c, chSinkoudo(c) + 1, 3));
    }
    return pushes;
}
