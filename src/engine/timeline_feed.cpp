// The timeline feed: a man's post falls due between two of his messages and is kept in the record
// as [character, row, posting time, new marker]; the timeline lists the posts newest first, with
// the advertising post slipped in second when ads are live, dated between its neighbours.
#include <algorithm>

#include "engine/conversation_engine.h"
#include "lib/my_util.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/value.h"
#include "story/story_data.h"
#include "story/tables.h"

namespace {

bool validChar(int c) { return c >= 1 && c <= ConversationEngine::CHARACTOR_MAX; }

std::string timeText(int hour, int minute) {
    return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

// "9:05" as hour and minutes; a text without a colon reads as 0:00, values out of range wrap.
void readTime(const std::string& t, int& hour, int& minute) {
    const size_t colon = t.find(':');
    hour = colon == std::string::npos ? 0 : static_cast<int>(story::toNumber(t.substr(0, colon)));
    minute = colon == std::string::npos ? 0 : static_cast<int>(story::toNumber(t.substr(colon + 1)));
    hour = ((hour % 24) + 24) % 24;
    minute = ((minute % 60) + 60) % 60;
}

// An entry as the feed reads it: a post of one of the six men, or nothing.
bool postOf(const plat::Value& entry, TimeLinePost& post) {
    if (!entry.isContainer()) return false;
    post.chara = static_cast<int>(entry.get(0).asInt());
    post.row = static_cast<int>(entry.get(1).asInt());
    post.time = entry.get(2).asString();
    return validChar(post.chara);
}

}  // namespace

void ConversationEngine::newTimeLine(int c) {
    if (!validChar(c) || routeState(c) != 0) return;
    const int row = chSinkoudo(c) + 1;
    // Only a post of his script is published (a lost timeline wait in a damaged save reads as 0
    // and must not put one of his messages on the timeline).
    if (!isTimelineRow(c, row)) return;
    const plat::LocalParts now = clock_.localParts(clock_.nowMs());
    const std::string posted = timeText(now.hour, now.minute);

    const plat::Value& list = rd(savekey::timeLineData);
    bool known = false;
    list.forEach([&](const plat::ValueKey&, const plat::Value& entry) {
        TimeLinePost post;
        if (postOf(entry, post) && post.chara == c && post.row == row) known = true;
    });
    if (known) return;

    plat::Value entry = plat::Value::array();
    entry[0] = c;
    entry[1] = row;
    entry[2] = posted;
    entry[3] = static_cast<double>(playTimer);
    plat::Value& data = data_[savekey::timeLineData];
    if (!data.isArray()) data = plat::Value::array();
    data.push(std::move(entry));
    requestSave();

    if (host_.openPop() != ConversationHost::TIME_POP) {
        if (host_.endingIdle()) host_._TL_info(c);
    } else {
        host_.timeLineChanged();
    }
}

TimeLineFeed ConversationEngine::timeLine_reload(bool isSinsa) const {
    TimeLineFeed feed;
    const plat::Value& list = rd(savekey::timeLineData);
    list.forEach([&](const plat::ValueKey& key, const plat::Value& entry) {
        TimeLinePost post;
        if (key.isIndex() && postOf(entry, post)) feed.posts.push_back(post);
    });
    std::reverse(feed.posts.begin(), feed.posts.end());
    if (!isSinsa) return feed;

    TimeLinePost ad;
    const size_t n = feed.posts.size();
    if (n == 0) {
        const plat::LocalParts now = clock_.localParts(clock_.nowMs());
        ad.time = timeText(now.hour, now.minute);
    } else if (n == 1) {
        ad.time = timeOneMae(feed.posts[0].time);
    } else {
        ad.time = timeHasamare(feed.posts[0].time, feed.posts[1].time);
    }
    feed.adTLNo = n >= 1 ? 2 : 1;
    feed.posts.insert(feed.posts.begin() + (feed.adTLNo - 1), ad);
    return feed;
}

void ConversationEngine::timeLine_seen() {
    plat::Value& data = data_[savekey::timeLineData];
    if (!data.isArray()) return;
    for (auto& e : data.entries())
        if (e.value.isContainer()) e.value[3] = 0;
    requestSave();
}

int ConversationEngine::timeLineBadge() const {
    int n = 0;
    rd(savekey::timeLineData).forEach([&](const plat::ValueKey&, const plat::Value& entry) {
        TimeLinePost post;
        if (postOf(entry, post) && entry.get(3).asNumber() != 0) ++n;
    });
    return n;
}

std::string ConversationEngine::timeOneMae(const std::string& t) {
    int hour, minute;
    readTime(t, hour, minute);
    if (minute == 0) return timeText(hour == 0 ? 23 : hour - 1, 59);
    return timeText(hour, minute - 1);
}

// Within the hour after the older post: its minutes up to the newer post's minutes, counted into
// the next hour when they are not larger. Two posts of the same minute date the ad with it too.
std::string ConversationEngine::timeHasamare(const std::string& newer, const std::string& older) {
    int newHour, m2, hour, m1;
    readTime(newer, newHour, m2);
    readTime(older, hour, m1);
    int minute;
    if (newHour == hour && m2 == m1) minute = m1;
    else if (m2 <= m1) minute = MyUtil::xGetRandom(m1, m2 + 60);
    else minute = MyUtil::xGetRandom(m1, m2);
    if (minute >= 60) {
        minute -= 60;
        hour = hour + 1 == 24 ? 0 : hour + 1;
    }
    return timeText(hour, minute);
}
