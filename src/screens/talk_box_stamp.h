#pragma once
// His stamp in the talk log: his face and the stamp picture, no balloon, the time at its place
// beside the stamp's foot. The face takes taps like the text bubble's face.
//
// The bubble's origin is its vertical centre; entered at x = -100 like his text bubbles.
#include <optional>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"

class TalkBox_Stamp : public plat::Sprite {
public:
    // Builds an empty stamp bubble. Create with plat::make.
    explicit TalkBox_Stamp(SceneContext& ctx);
    ~TalkBox_Stamp() override;

    // His face, the stamp of his row `row` (none when the row has no stamp picture) and the time.
    void setStamp(int character, int row, const std::optional<ClockStamp>& time);
    // Drops the face's touch registration.
    void _remove();

    int myNo = 0;         // the character
    int myShinko = 0;     // the story row
    int faceFlg = 0;      // 1: the face was tapped and the talk screen has not tested it yet
    double _touch_y = 0;  // stage y of that tap's release

    // The parts (owned by the display tree).
    plat::Sprite* faceMC = nullptr;
    plat::Sprite* stampContainer = nullptr;
    plat::TextField* time_txt = nullptr;

private:
    void onFace(plat::Event& e);
    SceneContext& ctx_;
    bool registered_ = false;
};
