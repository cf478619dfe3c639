// The reply resolution: her choice scores, sets his interest, may end his route at once in a bad
// ending, decides the normal or happy ending on his last row, and starts the wait for his next
// message (with a timeline post on the way when his script has one there).
#include <algorithm>

#include "engine/conversation_engine.h"
#include "persistence/save_keys.h"
#include "platform/value.h"
#include "story/tables.h"

namespace {
bool validChar(int c) { return c >= 1 && c <= ConversationEngine::CHARACTOR_MAX; }
}  // namespace

void ConversationEngine::hensin_kettei(int hensin_select) {
    const int c = host_.tantouNo();
    const int s = hensin_select;
    if (!validChar(c) || s < 1 || s > 3 || routeState(c) != 0) return;
    const int r = chSinkoudo(c);  // the row being answered
    const int p = shSinkoudo(c);  // her counter before the reply
    // Only a row of his that she has not answered can be answered (a stray tap while he is
    // still writing would otherwise score his last row twice).
    if (r < 1 || p >= r) return;

    if (cell(c, r, s + 8) == "0") {  // a bad reply: the route ends here
        int ending = static_cast<int>(cellNumber(c, r, 15));
        if (ending < 1 || ending > 3) ending = 1;
        setNum(savekey::gameOverNoArray, c, ending);
        reachEnding(c, ending);
        endNo = ending;
        host_.setEndNo(ending);
        host_.kivetChange(static_cast<int>(num(savekey::ch_kivet, c)));
        appendReplyLive(c, r, s);
        setReplyAt(c, shSinkoudo(c), s);
        requestSave();
        host_.closeReplyPanel();
        host_.all_kidoku();
        notify_new_msg(c);
        host_.endMotion_start(c);
        return;
    }

    const int64_t level = cellNumber(c, r, s + 11);
    if (level >= 1 && level <= 3) setNum(savekey::ch_kivet, c, level);
    int points = 0;
    switch (cellNumber(c, r, s + 8)) {
        case 1: points = Tables::ADD_POINT_BAD; break;
        case 2: points = Tables::ADD_POINT_OK; break;
        case 3: points = Tables::ADD_POINT_BEST; break;
        default: break;  // no evaluation: no points, no gauge
    }
    if (points != 0) {
        const int64_t score = std::max<int64_t>(num(savekey::charTokuten, c) + points, 0);
        setNum(savekey::charTokuten, c, score);
        host_.setAddPoint(points);
    }
    host_.upMotion_start();
    requestSave();

    const int last = lastRow(c);
    if (last == p + 1) {  // his last row: the score decides
        const int64_t max = tables_.getStoryHentoMax(c);
        const int64_t score = num(savekey::charTokuten, c);
        // score / max >= 90 %, in whole numbers so that exactly 90 % is always happy
        const int ending = max > 0 && score * 100 >= HAPPY_PER * max ? 5 : 4;
        setNum(savekey::gameOverNoArray, c, ending);
        reachEnding(c, ending);
        endNo = ending;
        host_.setEndNo(ending);
    }
    host_.kivetChange(static_cast<int>(num(savekey::ch_kivet, c)));
    appendReplyLive(c, r, s);

    const int sh = shSinkoudo(c);
    if (last >= sh + 1) {
        const int n = r + 1;
        if (isTimelineRow(c, n)) {
            const int wait = delayOf(c, n) + delayOf(c, n + 1);
            setNum(savekey::hensin_delayTime, c, wait);
            setNum(savekey::timeline_delayTime, c, delayOf(c, n));
            setStamp(savekey::ch_sinkoudo_tsHokanArray, c, n + 1, getTimeStamp(wait));
        } else {
            const int wait = delayOf(c, n);
            setNum(savekey::hensin_delayTime, c, wait);
            setStamp(savekey::ch_sinkoudo_tsHokanArray, c, n, getTimeStamp(wait));
        }
    }
    setReplyAt(c, sh, s);
    requestSave();
    host_.closeReplyPanel();
    notify_new_msg(c);
    const int state = routeState(c);
    if (state == 4 || state == 5) host_.all_kidoku();
}

// Her reply bubble goes into the talk: the wait for his answer runs from now, her counter passes
// a timeline row before the row she answered, and her first reply to him is remembered (the next
// man begins ten minutes after it).
void ConversationEngine::appendReplyLive(int c, int row, int reply) {
    if (num(savekey::ticketSiyoArray, c) == 1) setNum(savekey::ticketSiyoArray, c, 0);
    setReal(savekey::hensinTimeStampArray, c, static_cast<double>(playTimer));
    while (shSinkoudo(c) < row) sinkoudoNext(c, true);
    host_.writeShuTxt(ShuReply{c, row, reply, cell(c, row, reply + 5), stampAt(savekey::sh_sinkoudo_tsArray, c, row), false},
                      true);
    if (real(savekey::fastStartTimeArray, c) == 0 && shSinkoudo(c) >= 1)
        setReal(savekey::fastStartTimeArray, c, static_cast<double>(playTimer));
    requestSave();
}

// An ending reached: collected the first time, a replay every time after.
void ConversationEngine::reachEnding(int c, int ending) {
    const plat::Value& seen = rd(savekey::charEndComp).get(c).get(ending);
    if (seen.asInt() == 0) {
        data_[savekey::charEndComp][c][ending] = 1;
        replay_flg = false;
        requestSave();
    } else {
        replay_flg = true;
    }
}

void ConversationEngine::charData_reset(int c) {
    if (c < 1 || c > CHARACTOR_MAX) return;
    // 1-2. Both counters; the reply and delivery moments.
    setNum(savekey::chSinkoudoArray, c, 0);
    setNum(savekey::shSinkoudoArray, c, 0);
    setReal(savekey::hensinTimeStampArray, c, 0);
    setReal(savekey::otoTimeArray, c, 0);
    // 3. The reply log: entries 0-40 at 0, entry 0 = 1 (his first row uses its first variant).
    plat::Value log = plat::Value::array();
    for (int i = 0; i <= 40; ++i) log[i] = 0;
    log[0] = 1;
    data_[savekey::shuResLog][c] = std::move(log);
    // 4. Every stamp of his talk.
    data_[savekey::ch_sinkoudo_tsArray][c] = plat::Value::array();
    data_[savekey::ch_sinkoudo_tsHokanArray][c] = plat::Value::array();
    data_[savekey::sh_sinkoudo_tsArray][c] = plat::Value::array();
    // 5-7. His first message may be tried again; running again at half the maximum score.
    newStartedArray[size_t(c)] = 0;
    setNum(savekey::gameOverNoArray, c, 0);
    setNum(savekey::charTokuten, c, tables_.getStoryHentoMax(c) / 2);
    ueniAgeta[size_t(c)] = 0;
    saisokuSu[size_t(c)] = 0;
    // 9-10. No post pending, and his posts leave the timeline (the others keep their order).
    setNum(savekey::timeline_delayTime, c, -1);
    plat::Value kept = plat::Value::array();
    rd(savekey::timeLineData).forEach([&](const plat::ValueKey&, const plat::Value& entry) {
        if (entry.get(0).asInt() != c) kept.push(entry);
    });
    data_[savekey::timeLineData] = std::move(kept);
    requestSave();
}
