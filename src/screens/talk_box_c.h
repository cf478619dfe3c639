#pragma once
// His text bubble in the talk log (also his follow-up texts, and the one bubble of the video and
// ticket popup): his round face on the left, a white balloon sized to the text, the time to the
// right of the balloon's foot. Tapping the face only records the tap (faceFlg, _touch_y); the
// talk screen applies the tap test in its next frame and clears the flag.
//
// The bubble's origin is its vertical centre (the scroll container registers entries at their
// centre). Its design is laid out for the talk log's content with its origin on the stage's centre
// line and the bubble entered at x = -100 (see talk_box_art.h).
#include <optional>
#include <string>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"

class TalkBox_C : public plat::Sprite {
public:
    // Builds the bubble for story row `row` of character `character` (1-6), empty. Create with
    // plat::make: the face's touch registration needs a shared owner.
    TalkBox_C(SceneContext& ctx, int row, int character);
    ~TalkBox_C() override;

    // Sets the text; wider than WRAP_WIDTH it wraps there. The balloon follows the text.
    void writeText(const std::string& text);
    // The time beside the balloon's foot, "9:05"; no stamp shows no time.
    void writeTimeStamp(const std::optional<ClockStamp>& time);
    // Drops the face's touch registration.
    void _remove();

    int _idx = 0;         // story row of the bubble
    int myNo = 0;         // the character
    int faceFlg = 0;      // 1: the face was tapped and the talk screen has not tested it yet
    double _touch_y = 0;  // stage y of that tap's release

    // The parts (owned by the display tree).
    plat::NineSlice* _fukidashi = nullptr;
    plat::Sprite* faceMC = nullptr;
    plat::TextField* talk_txt = nullptr;
    plat::TextField* time_txt = nullptr;

    static constexpr double WRAP_WIDTH = 450;

private:
    void onFace(plat::Event& e);
    SceneContext& ctx_;
    bool registered_ = false;
    std::optional<ClockStamp> time_;
};
