#pragma once
// The friend list tab: the six men's cards two to a line in a scrolling list. Tapping a face asks
// the game scene for his profile (friendFace, touchNo); tapping an ending he has given the player,
// or the after-story button, reports the man and the button (endChar, endNo) for the replay.
// When a man's fifth ending has just been collected the list reports him once (tutAfterFlg) so
// the scene can show the after-story hint.
//
// The game scene creates it the first time the tab opens, calls _open/_close as tabs change and
// _loop every frame while it is open, and reads and clears the flags.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class FriendMC;
class MyScroll;

class FriendList : public plat::Sprite {
public:
    // Create with plat::make.
    explicit FriendList(SceneContext& ctx);
    ~FriendList() override;

    void _open();
    void _close();
    void _loop();
    void _remove();

    std::array<std::shared_ptr<FriendMC>, 7> friendArray{};  // cards 1..6
    int friendFace = 0;   // 1: a face passed the tap test ...
    int touchNo = 0;      // ... his
    int endChar = 0;      // an ending button passed it: whose ...
    int endNo = 0;        // ... and which (1-5, 6 the after-story)
    int tutAfterFlg = 0;  // the man whose five endings were just completed
    int64_t downt = 0;    // the list's last press (runtime ms), for the tap test
    std::unique_ptr<MyScroll> myScroll;
    plat::Sprite* _container = nullptr;  // the list's content

    static constexpr double OPEN_X = 0, CLOSED_X = 4000;
    // Where the cards go in the list: odd men on the left, even men on the right.
    static constexpr double LEFT_X = -315, RIGHT_X = -5;

private:
    bool passesTap(double tapY) const;
    void listenForPresses();
    SceneContext& ctx_;
    bool selfTouch_ = false;
};
