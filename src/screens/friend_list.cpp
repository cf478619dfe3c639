/*
 * Builds the scrolling list of friend cards and turns their raw touches into requests for the
 * scene. Cards record a touch in faceTouch or endTouch; _loop takes it, checks through passesTap
 * that it was a tap and not a drag, and then sets the public result fields. The press time used in
 * that check comes from the list's own listener, registered on the first _open.
 */
#include "screens/friend_list.h"

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "screens/chat_art_kit.h"
#include "screens/chat_list_art.h"
#include "scenekit/scene_ads.h"
#include "screens/friend_list_art.h"
#include "screens/friend_mc.h"
#include "story/tables.h"

using namespace plat;

namespace {
int64_t runtimeNow() { return hasRuntime() && rt().clock ? rt().clock->getTimer() : 0; }
// The after-story hint is tutorial page 5.
constexpr int TUT_AFTER = 5;
}  // namespace

FriendList::FriendList(SceneContext& ctx) : ctx_(ctx) {
    name = "friend_list";
    const SceneDisplay& d = ctx.display();
    chatlistart::ListParts parts = chatlistart::buildListView(
        *this, chatlistart::viewArea(d.marginY(), d.marginX(), ctx.ads().sinsaCheck() ? theme::AD_STRIP_HEIGHT : 0), theme::BLUSH, chatart::tint(theme::HAPPY_TONE, 0.72));

    _container = parts.container;
    myScroll = std::make_unique<MyScroll>(_container);
    myScroll->_start();
    // Cards are numbered from 1, so slot 0 of friendArray stays empty and CHARACTOR_MAX must not
    // exceed 6.
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c) {
        auto card = make<FriendMC>(ctx, c);
        myScroll->_entry_y(card.get(), friendart::CARD_H + 10, 0, c % 2 == 1 ? LEFT_X : RIGHT_X);
        friendArray[size_t(c)] = card;
    }
    myScroll->OrderDepth(1);
}

FriendList::~FriendList() = default;

void FriendList::listenForPresses() {
    // The list itself answers taps only to note when the finger went down. It registers once it
    // is shared-owned (the touch manager holds its elements by weak reference).
    if (selfTouch_) return;
    // Keeps later openings from registering a second listener; _remove clears it so that the list
    // can register again.
    selfTouch_ = true;
    ctx_.click().addEventListener(this, [this](Event&) {
        if (myScroll) downt = myScroll->downT;
    });
    ctx_.click().setDownMeido(this, 0);
}

void FriendList::_open() {
    listenForPresses();
    x = OPEN_X;
    visible = true;
    endChar = endNo = 0;
    Value& data = ctx_.so().data;
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c) {
        FriendMC& card = *friendArray[size_t(c)];
        card._reload();
        // compSitemasu is read after _reload has refreshed the card. The saved mark is set at the
        // first match, so if two men qualify in one opening only the lower number is reported, and
        // later openings report nobody.
        if (card.compSitemasu == 1 && data.get(savekey::tutEnd).get(TUT_AFTER).asInt() == 0) {
            data[savekey::tutEnd][TUT_AFTER] = 1;
            ctx_.so().flush();
            tutAfterFlg = c;
        }
    }
}

// Only moves the list away and hides it; listeners and cards stay until _remove.
void FriendList::_close() {
    x = CLOSED_X;
    visible = false;
}

bool FriendList::passesTap(double tapY) const {
    // Without a scroller tapY is compared with itself, so the position cannot rule the tap out.
    return MyScroll::isTapAt(downt, myScroll ? myScroll->mY : tapY, runtimeNow(), tapY);
}

void FriendList::_loop() {
    if (myScroll) myScroll->play_loop();
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c) {
        FriendMC& card = *friendArray[size_t(c)];
        if (card.faceTouch != 0) {
            // Cleared before the test, so a rejected touch is dropped and not tried again next
            // frame.
            card.faceTouch = 0;
            if (!passesTap(card._touch_y)) {
                continue;  // a drag that ended on the face; an ending tap waits for the next frame
            }
            ctx_.sound().playSE("SE_CLICK");
            friendFace = 1;
            touchNo = c;
        }
        if (card.endTouch != 0) {
            // Copied first, because clearing endTouch would lose which button was pressed.
            int number = card.endTouch;
            card.endTouch = 0;
            if (!passesTap(card._touch_y)) continue;
            ctx_.sound().playSE("SE_CLICK");
            endChar = c;
            endNo = number;
        }
    }
}

void FriendList::_remove() {
    ctx_.click().removeEventListener(this);
    selfTouch_ = false;
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c)
        if (friendArray[size_t(c)]) friendArray[size_t(c)]->_remove();
    if (myScroll) myScroll->_stop();
}
