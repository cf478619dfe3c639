/*
 * Keeps the scrolling talk list. Rows are entered into the scroller and then filled in two steps:
 * changeBadge sets the man, and _reload draws him, so that order matters. Index 0 of scrollMC is
 * held for the ad row even when there is none, which makes list rows start at 1. A tap leaves its
 * result in listTouch_flg and listTouch_no, while _loop moves the scroller and lets scrollMoved
 * start or stop the feed ad.
 */
#include "screens/talk_list.h"

#include <cmath>

#include "lib/theme.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "scenekit/scene_ads.h"
#include "story/tables.h"


namespace {

int64_t nowMs() { return plat::hasRuntime() && plat::rt().clock ? plat::rt().clock->getTimer() : 0; }

}  // namespace

// ---- a row ---------------------------------------------------------------------------------

ListMC::ListMC(SceneContext& ctx) : parts(std::make_shared<Parts>()), ctx_(ctx) {
    name = "listMC";
    talklistart::buildRow(*this, *parts);
    parts->badge->visible = false;
}

std::string ListMC::previewOf(const std::string& text) {
    // A preview shows one line: a line break reads as a space.
    std::string flat;
    for (char ch : text) flat += (ch == '\n' || ch == '\r') ? ' ' : ch;
    // Counts characters and not bytes, since a Japanese letter takes several bytes in UTF-8 and a
    // byte cut could split one.
    std::vector<std::string> cs = MyUtil::characters(flat);
    if (cs.size() < 14) return flat;
    std::string cut;
    for (size_t i = 0; i < 13; ++i) cut += cs[i];
    return cut + "…";
}

std::string ListMC::timeOf(const ClockStamp& time, const ClockStamp& now) {
    if (time.month == now.month && time.day == now.day) return time.text();
    return std::to_string(time.month) + "/" + std::to_string(time.day);
}

void ListMC::_reload(const std::string& text, const std::optional<ClockStamp>& time, const ClockStamp& now, int unread) {
    Parts& p = *parts;
    p.badge->visible = unread > 0;
    if (unread > 0) {
        p.badgeCnt->setText(std::to_string(unread));
        p.badgeCnt->x = -p.badgeCnt->textWidth() / 2;
    }
    // The face is rebuilt only when the man changes. faceOf is set before the picture is fetched,
    // so a man without a picture isn't looked up again on each reload.
    if (p.faceOf != chargeNo) {
        p.faceOf = chargeNo;
        if (p.faceBitmap) p.face->removeChild(p.faceBitmap.get());
        p.faceBitmap.reset();
        if (plat::Picture pic = ctx_.pictures().getFace(chargeNo); pic && pic->width() > 0) {
            p.faceBitmap = plat::make<plat::Bitmap>(pic);
            const double size = 92;
            // A picture 184 wide is scaled by 0.5 to 92; the offset of -46 on both axes centres it
            // when it is square.
            p.faceBitmap->scaleX = p.faceBitmap->scaleY = size / pic->width();
            p.faceBitmap->x = p.faceBitmap->y = -size / 2;
            p.faceBitmap->mouseEnabled = false;
            p.face->addChildAt(p.faceBitmap.get(), 0);
        }
    }
    p.name->setText(ctx_.tables().getCharData(chargeNo, 3));
    p.naiyou->setText(previewOf(text));
    p.time->setText(time ? timeOf(*time, now) : "");
    // Right-aligned by hand after the text is set: a time 52 wide starts at 240 and ends at 292.
    p.time->x = talklistart::TIME_RIGHT - p.time->textWidth();
}

// ---- the list ------------------------------------------------------------------------------

TalkList::TalkList(SceneContext& ctx, int rowCount, const plat::DisplayObject* header, const plat::DisplayObject* footer)
    : ctx_(ctx), header_(header), footer_(footer) {
    name = "talkList";
    const double hosei = std::max(0.0, ctx.display().marginY());
    sinsaCheck = ctx.ads().sinsaCheck();
    // With ads live the list ends on the tab bar, raised above the footer banner.
    content_ = talklistart::buildFrame(*this, hosei, sinsaCheck ? theme::AD_STRIP_HEIGHT : 0).content;
    myScroll = std::make_unique<MyScroll>(content_);
    myScroll->_start();
    // Has to come before the first addRow, which takes the row's number from the vector's size.
    scrollMC.push_back(nullptr);
    if (sinsaCheck) {
        auto adRow = talklistart::buildAdRow(adPlace_);
        myScroll->_entry(adRow.get(), adRow->height() + 15, 0, 320);
        scrollMC[0] = adRow;
        feed_ = ctx.ads().slot(FEED_SLOT);
    }
    for (int i = 0; i < std::max(1, rowCount); ++i) addRow();
    myScroll->OrderDepth(1);
    lastContentY_ = content_->y;
}

TalkList::~TalkList() { _remove(); }

ListMC* TalkList::row(int i) const {
    // Index 0 is refused as well, because the ad row is not a ListMC and the cast below would be
    // wrong for it.
    if (i < 1 || i >= int(scrollMC.size())) return nullptr;
    return static_cast<ListMC*>(scrollMC[size_t(i)].get());
}

void TalkList::addRow() {
    auto r = plat::make<ListMC>(ctx_);
    r->name = "listMC" + std::to_string(scrollMC.size());
    myScroll->_entry(r.get(), ROW_HEIGHT + 10, 0, 320);
    ListMC* raw = r.get();
    // The callback holds raw pointers to the list and the row, so _remove must unregister it
    // before either is destroyed.
    ctx_.click().addEventListener(raw, [this, raw](plat::Event& e) { onRowClick(*raw, e.stagePoint); });
    ctx_.click().setDownMeido(raw, 0);
    scrollMC.push_back(r);
    scrollMC_length = int(scrollMC.size());
}

void TalkList::newList(int c) {
    const plat::Value& order = ctx_.so().data.get(savekey::lineOrderArray);
    int k = 0;
    for (int i = 1; i <= Tables::CHARACTOR_MAX; ++i)
        if (order.get(i).asInt() == c) k = i;
    // With three rows scrollMC_length is 4: a man at place 3 returns here, one at place 4 gets a
    // new row. k stays 0 when he is not in the order.
    if (k == 0 || k < scrollMC_length) return;  // his place has a row already
    addRow();
    myScroll->checkMySize();
    myScroll->OrderDepth(1);
}

void TalkList::changeBadge(int i, int c) {
    if (ListMC* r = row(i)) r->chargeNo = c;
}

void TalkList::_reload(int i, const std::string& text, const std::optional<ClockStamp>& time, const ClockStamp& now,
                       int unread) {
    if (ListMC* r = row(i)) r->_reload(text, time, now, unread);
}

void TalkList::onRowClick(ListMC& r, const plat::Point& stagePoint) {
    // A drag or a long press on the list is a scroll, not a tap.
    if (!myScroll->isTap(stagePoint.y, nowMs())) return;
    // A tap still waiting to be read, or a row without a man, only plays the cancel sound and
    // leaves the pending request as it is.
    if (listTouch_flg == 1 || r.chargeNo == 0) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    listTouch_flg = 1;
    listTouch_no = r.chargeNo;
}

void TalkList::_start_adFeed() {
    if (!feed_ || !adPlace_) return;
    feed_->start(*adPlace_);
    adFlg = true;
}

void TalkList::_stop_adFeed() {
    if (feed_) feed_->stop();
    adFlg = false;
}

// Needs an ad row at index 0; scrollMoved checks for it before calling.
bool TalkList::adRowClear() const {
    const plat::DisplayObject* adRow = scrollMC[0].get();
    plat::Rect r = adRow->getBounds(nullptr);
    auto overlaps = [&](const plat::DisplayObject* bar) {
        if (!bar) return false;
        plat::Rect b = bar->getBounds(nullptr);
        // Strict comparisons: a row whose top is exactly at the header's bottom edge counts as
        // clear.
        return b.left() < r.right() && r.left() < b.right() && b.top() < r.bottom() && r.top() < b.bottom();
    };
    return !overlaps(header_) && !overlaps(footer_);
}

void TalkList::scrollMoved() {
    if (!scrollMC[0] || !feed_) return;
    if (ctx_.ads().covering()) {
        _stop_adFeed();
        return;
    }
    // The slot follows the row before the overlap test. adFlg then keeps a running ad from being
    // started again on every move.
    feed_->moveTo(*adPlace_);
    if (!adRowClear())
        _stop_adFeed();
    else if (!adFlg)
        _start_adFeed();
}

void TalkList::_loop() {
    if (ctx_.ads().covering()) {
        _AdFlg = 1;
    } else if (_AdFlg == 1) {
        // The first frame after the covering ad has gone re-evaluates the feed once, so it can
        // resume without the list being moved.
        _AdFlg = 0;
        scrollMoved();
    }
    myScroll->play_loop();
    const double y = std::trunc(content_->y);
    // Movement counts in whole units: 10.2 to 10.8 is ignored, 10.8 to 11.1 is not.
    if (sinsaCheck && (y != std::trunc(lastContentY_) || myScroll->mouseDownFlg == 3)) scrollMoved();
    lastContentY_ = content_->y;
}

void TalkList::_open() {
    x = 0;
    visible = true;
    myScroll->_start();
    _start_adFeed();
    // Stops the feed just started if the ad row lies under a bar or a covering ad is up.
    scrollMoved();
}

void TalkList::_close() {
    x = 4000;
    visible = false;
    myScroll->_stop();
    _stop_adFeed();
}

// The destructor runs this too, possibly after an earlier call, so each step has to bear
// repeating.
void TalkList::_remove() {
    for (auto& r : scrollMC)
        if (r) ctx_.click().removeEventListener(r.get());
    if (myScroll) myScroll->_stop();
    _stop_adFeed();
}
