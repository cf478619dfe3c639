#pragma once
// The timeline tab: the men's posts, newest first, as cards in a scrolling list, each with two
// share buttons. When ads are live one card is the advertising post, whose frame carries the
// 300 x 250 rectangle ad: the ad runs only while that card lies clear of the header and the
// footer, and stops while a full-screen ad covers the game.
//
// The game scene creates it the first time the tab opens and refills it from the conversation
// engine's feed (timeLine_reload) whenever the tab opens or a post arrives while it is open; it
// calls _open/_close as tabs change and _loop every frame while it is open.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"
#include "screens/time_line_mc.h"

class ConversationEngine;
class MyScroll;
struct SceneAdSlot;

class TimeLine : public plat::Sprite {
public:
    static constexpr double OPEN_X = 0, CLOSED_X = 4000;
    static constexpr double ENTRY_GAP = 5;  // between two cards
    static constexpr const char* AD_SLOT = "ad_300_250";  // the advertising post's rectangle

    // header, footer: the game scene's bars, which the rectangle ad must stay clear of. Create
    // with plat::make.
    TimeLine(SceneContext& ctx, const plat::DisplayObject* header, const plat::DisplayObject* footer);
    ~TimeLine() override;

    void _open();
    void _close();
    void _loop();
    void _remove();

    // ---- the refill ----
    // Takes the ad manager's current answer whether ads are live.
    void _sinsa_zizenCheck();
    bool _is_sinsa() const { return sinsaCheck; }
    // Takes every card out of the list.
    void _reset();
    // Fills the list with the feed's posts in order (the advertising post only while ads are
    // live), shows its start and places the ad.
    void setFeed(const TimeLineFeed& feed);
    // The whole refill from the engine: ads-live check, reset, the feed.
    void timeLine_reload(const ConversationEngine& engine);

    // ---- the rectangle ad ----
    void _start_adRectan();
    void _stop_adRectan();
    // Places the ad over the advertising card, or stops it while the card is under a bar or a
    // full-screen ad is shown. Nothing without an advertising card.
    void scrollMoved();

    // Cards by place in the list (index 0 unused).
    std::vector<std::shared_ptr<TimeLineMC>> timeLineArray;
    int dataCnt = 0;
    int adTLNo = 0;
    bool sinsaCheck = false;
    bool adFlg = false;
    int _AdFlg = 0;      // 1 while a full-screen ad is shown
    int64_t downt = 0;   // the list's last press (runtime ms), for the tap test
    std::unique_ptr<MyScroll> myScroll;
    const plat::DisplayObject* header;
    const plat::DisplayObject* footer;
    TimeLinePictures pictures;
    plat::Sprite* _container = nullptr;
    plat::Sprite* _empty = nullptr;  // the note shown while there is no post

private:
    TimeLineMC* adCard() const;
    SceneAdSlot* rectangle() const;
    void listenForPresses();
    SceneContext& ctx_;
    bool selfTouch_ = false;
    double lastY_ = 0;
};
