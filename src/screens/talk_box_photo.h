#pragma once
// His photo in the talk log: his face and the photo at a third of its size in a white balloon,
// the time beside the balloon. A tap on the photo records photoTap (every tap; the talk screen
// tests and clears it and opens the photo viewer); the face takes taps like the text bubble's.
//
// The bubble's origin is its vertical centre; entered at x = -100 like his text bubbles.
#include <optional>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"

class TalkBox_Photo : public plat::Sprite {
public:
    // Builds an empty photo bubble and registers the photo and the face. Create with plat::make.
    explicit TalkBox_Photo(SceneContext& ctx);
    ~TalkBox_Photo() override;

    // His face, the photo of his row `row` (an empty frame when the row has no photo picture), the
    // balloon around it and the time.
    void setPhoto(int character, int row, const std::optional<ClockStamp>& time);
    // Drops the photo's and the face's touch registrations.
    void _remove();

    int myNo = 0;         // the character
    int myShinko = 0;     // the story row
    int photoTap = 0;     // 1: the photo was tapped and the talk screen has not tested it yet
    int faceFlg = 0;      // 1: the face was tapped and the talk screen has not tested it yet
    double _touch_y = 0;  // stage y of the last such tap's release

    // The parts (owned by the display tree). photoContainer's origin is the photo's top-left
    // corner (MyUtil::localToStage of it is where the photo viewer starts its zoom).
    plat::NineSlice* _fukidashi = nullptr;
    plat::Sprite* faceMC = nullptr;
    plat::Sprite* photoContainer = nullptr;
    plat::TextField* time_txt = nullptr;

private:
    void onFace(plat::Event& e);
    void onPhoto(plat::Event& e);
    SceneContext& ctx_;
    bool registered_ = false;
    bool faceMoved_ = false;
};
