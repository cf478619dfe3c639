/*
 * Keeps a scrolling list of post cards and steers the rectangle ad that rides over one of them. A
 * refill discards the old cards, builds new ones in timeLineArray and then enters them in the
 * scroller; slot 0 stays null, so dataCnt is also the last index. The ads-live flag must be
 * refreshed before setFeed, which filters by the stored value. scrollMoved decides whether the ad
 * runs, and adFlg remembers the outcome between calls. Each frame _loop moves the list, places the
 * ad again if needed, and turns the notes left by the cards' buttons into shares.
 */
#include "screens/time_line.h"

#include <cmath>

#include "engine/conversation_engine.h"
#include "lib/theme.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_services.h"
#include "screens/time_line_art.h"

using namespace plat;

namespace {

int64_t runtimeNow() { return hasRuntime() && rt().clock ? rt().clock->getTimer() : 0; }

// Two stage rectangles share some area (touching edges do not count).
bool overlaps(const Rect& a, const Rect& b) {
    // The strict comparisons below would accept a rectangle without width: at x 50 inside 0 to
    // 100, both horizontal tests hold.
    if (a.isEmpty() || b.isEmpty()) return false;
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// A missing bar counts as clear. Both bounds are taken against the same null target, so they can
// be compared.
bool overlapsBar(const DisplayObject& placeholder, const DisplayObject* bar) {
    return bar && overlaps(placeholder.getBounds(nullptr), bar->getBounds(nullptr));
}

}  // namespace

TimeLine::TimeLine(SceneContext& ctx, const DisplayObject* header_, const DisplayObject* footer_)
    : header(header_), footer(footer_), ctx_(ctx) {
    name = "time_line";
    const SceneDisplay& d = ctx.display();
    // The ad strip's height is settled here once; a later change of the ads-live answer does not
    // resize the view.
    timelineart::ScreenParts parts = timelineart::buildScreen(*this, chatlistart::viewArea(d.marginY(), d.marginX(), ctx.ads().sinsaCheck() ? theme::AD_STRIP_HEIGHT : 0));
    _container = parts.container;
    _empty = parts.empty;
    // The two pictures every card uses, prepared once for the screen's life.
    pictures.haikei = ctx.pictures().byName("TL_Haikei");
    pictures.koukoku = ctx.pictures().byName("twKoukoku");

    myScroll = std::make_unique<MyScroll>(_container);
    myScroll->_start();
    myScroll->OrderDepth(1);
    timeLineArray.resize(1);
}

TimeLine::~TimeLine() = default;

void TimeLine::_sinsa_zizenCheck() { sinsaCheck = ctx_.ads().sinsaCheck(); }

void TimeLine::_reset() {
    if (myScroll) myScroll->destroyContainer();
    // The cards give up their button listeners before the array lets go of them.
    for (auto& card : timeLineArray)
        if (card) card->_remove();
    timeLineArray.assign(1, nullptr);
    dataCnt = 0;
    adTLNo = 0;
    scrollMoved();
}

void TimeLine::setFeed(const TimeLineFeed& feed) {
    _reset();
    // Must be explicit: with adTLNo at 0, the scrollMoved call in _reset returns before it reaches
    // any stop.
    if (adFlg) _stop_adRectan();  // the advertising card it was placed over is gone
    for (const TimeLinePost& post : feed.posts) {
        // Without live ads no card carries an ad.
        if (post.chara == 0 && !sinsaCheck) continue;
        auto card = make<TimeLineMC>(ctx_, pictures);
        card->setData(post.chara, post.row, post.time);
        timeLineArray.push_back(card);
        ++dataCnt;
        // Read after the increment, so it is the card's index: an ad kept as the third post gives
        // 3. Skipped posts are not counted.
        if (post.chara == 0) adTLNo = dataCnt;
    }
    for (int i = 1; i <= dataCnt; ++i) {
        TimeLineMC& card = *timeLineArray[size_t(i)];
        // Entered only after setData, because the height depends on text and picture; a card 400
        // high takes 405.
        myScroll->_entry(&card, card.height() + ENTRY_GAP, 0, 0);
    }
    myScroll->checkMySize();
    myScroll->OrderDepth(1);
    // Remembers the refilled position, so the next frame does not mistake the refill for
    // scrolling.
    lastY_ = std::trunc(_container->y);
    _empty->visible = dataCnt == 0;
    scrollMoved();
}

void TimeLine::timeLine_reload(const ConversationEngine& engine) {
    _sinsa_zizenCheck();
    setFeed(engine.timeLine_reload(_is_sinsa()));
}

TimeLineMC* TimeLine::adCard() const {
    if (adTLNo < 1 || adTLNo >= int(timeLineArray.size())) return nullptr;
    TimeLineMC* card = timeLineArray[size_t(adTLNo)].get();
    return card && card->_my_number() == 0 && card->_ad ? card : nullptr;
}

SceneAdSlot* TimeLine::rectangle() const { return ctx_.ads().slot(AD_SLOT); }

void TimeLine::_start_adRectan() {
    TimeLineMC* card = adCard();
    if (!card) return;
    if (SceneAdSlot* ad = rectangle()) ad->start(*card->_ad, false);
    // Records that a start was asked for, even when there is no slot; scrollMoved then does not
    // ask again on each move.
    adFlg = true;
}

void TimeLine::_stop_adRectan() {
    if (SceneAdSlot* ad = rectangle()) ad->stop();
    adFlg = false;
}

void TimeLine::scrollMoved() {
    TimeLineMC* card = adCard();
    if (!card) return;
    if (ctx_.ads().covering()) {
        _stop_adRectan();
        return;
    }
    // The slot follows the placeholder before the overlap test, so a start below happens at the
    // current place.
    if (SceneAdSlot* ad = rectangle()) ad->moveTo(*card->_ad);
    if (overlapsBar(*card->_ad, header) || overlapsBar(*card->_ad, footer))
        _stop_adRectan();
    else if (!adFlg)
        _start_adRectan();
}

void TimeLine::listenForPresses() {
    // The screen answers taps only to note when the finger went down; it registers once it is
    // shared-owned (the touch manager holds its elements by weak reference).
    if (selfTouch_) return;
    selfTouch_ = true;
    ctx_.click().addEventListener(this, [this](Event&) {
        if (myScroll) downt = myScroll->downT;
    });
    ctx_.click().setDownMeido(this, 0);
}

void TimeLine::_open() {
    listenForPresses();
    // Set before scrollMoved, whose overlap test reads the placeholder's bounds and would
    // otherwise find them 4000 units aside.
    x = OPEN_X;
    visible = true;
    scrollMoved();
}

void TimeLine::_close() {
    x = CLOSED_X;
    visible = false;
    _stop_adRectan();
}

void TimeLine::_loop() {
    // A full-screen ad holds the rectangle stopped; the first frame after it, it is placed again.
    if (ctx_.ads().covering()) {
        if (_AdFlg == 0 && adFlg) _stop_adRectan();
        _AdFlg = 1;
    } else if (_AdFlg == 1) {
        _AdFlg = 0;
        scrollMoved();
    }
    if (myScroll) {
        myScroll->play_loop();
        const double y = std::trunc(_container->y);
        // Whole units are compared: a drift from -120.2 to -120.9 is no move, since both truncate
        // to -120.
        if (sinsaCheck && (y != lastY_ || myScroll->mouseDownFlg == 3)) scrollMoved();
        lastY_ = y;
    }
    for (int i = 1; i <= dataCnt; ++i) {
        TimeLineMC& card = *timeLineArray[size_t(i)];
        if (card._touch_flg == 0) continue;
        const int button = card._touch_flg;
        // Cleared before the tap test, so a rejected press is forgotten too and the card accepts
        // the next one.
        card._touch_flg = 0;
        // A drag or a long press that ended on a button is no tap (it already clicked).
        if (!MyScroll::isTapAt(downt, myScroll ? myScroll->mY : card._touch_y, runtimeNow(), card._touch_y)) continue;
        if (button == 1)
            ctx_.services()._line(card.shareText());
        else
            ctx_.services()._send_for_image(card.shareText(), card.sharePicture());
    }
}

void TimeLine::_remove() {
    ctx_.click().removeEventListener(this);
    // Lets a later _open register the screen again.
    selfTouch_ = false;
    for (auto& card : timeLineArray)
        if (card) card->_remove();
    _stop_adRectan();
    if (myScroll) myScroll->_stop();
}
