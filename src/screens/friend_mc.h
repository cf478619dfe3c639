#pragma once
// One card of the friend list: a man's face, handle name and the one-line status that fits how
// his route stands, his five ending thumbnails (locked until seen, then his picture with a replay
// badge) and the after-story button whose heart fills one fragment per ending seen.
//
// Taps only leave a note on the card (faceTouch, endTouch and where the finger was); the friend
// list applies the tap test and reports them in its next frame.
#include <array>
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class FriendMC : public plat::Sprite {
public:
    // Create with plat::make: the touch manager holds its parts by shared ownership.
    FriendMC(SceneContext& ctx, int character);
    ~FriendMC() override;

    // Reads his route and his collected endings from the record again.
    void _reload();
    // Drops the card's touch registrations.
    void _remove();

    int myNumber;
    int faceTouch = 0;     // 1: the face was tapped
    int endTouch = 0;      // the ending button tapped (1-5, 6 the after-story)
    double _touch_y = 0;   // stage y of that tap's release
    int compSitemasu = 0;  // 1 once all five endings are seen
    // The thumbnails shown (index = ending 1..5): his picture once seen, the locked one before.
    std::array<plat::Picture, 6> endBmp{};
    // Seen endings with their replay badge, and so registered for taps.
    std::array<bool, 6> saiseiBadge{};

    plat::Sprite* faceMC = nullptr;
    plat::TextField* name_txt = nullptr;
    plat::TextField* hitokoto_txt = nullptr;
    std::array<plat::Sprite*, 6> btn{};  // btn1..btn5
    plat::Clip* btn6 = nullptr;
    plat::Sprite* _heart = nullptr;

private:
    void onEnding(int number, const plat::Event& e);
    void onFace(const plat::Event& e);
    SceneContext& ctx_;
};
