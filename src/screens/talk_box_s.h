#pragma once
// Her reply bubble in the talk log: a rose balloon with white text on the right, its right edge
// fixed (a longer text grows it to the left), the time at the balloon's foot on its left with the
// read mark ("未読" or "既読") directly above it.
//
// The bubble's origin is its vertical centre. Its design is laid out for the talk log's content
// with its origin on the stage's centre line and the bubble entered at x = 150.
#include <optional>
#include <string>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"

class TalkBox_S : public plat::Sprite {
public:
    // Builds the bubble for story row `row`, empty. Create with plat::make.
    TalkBox_S(SceneContext& ctx, int row);
    ~TalkBox_S() override;

    // Sets the text; wider than WRAP_WIDTH it wraps there. The balloon grows to the left.
    void writeText(const std::string& text);
    // The time ("9:05"; no stamp shows none) and the read mark above it.
    void writeTimeStamp(const std::optional<ClockStamp>& time, const std::string& status);
    // Only the read mark ("既読" once he has read it), the time kept.
    void setStatus(const std::string& status);
    // Nothing of hers is registered for touch; kept for the owner's teardown.
    void _remove();

    int _idx = 0;          // story row of the bubble
    double right_pX = 0;   // the balloon's right edge in the design, recorded at construction

    // The parts (owned by the display tree).
    plat::NineSlice* _fukidashi = nullptr;
    plat::TextField* talk_txt = nullptr;
    plat::TextField* time_txt = nullptr;
    plat::TextField* status_txt = nullptr;

    static constexpr double WRAP_WIDTH = 450;

private:
    void placeStamp();
    SceneContext& ctx_;
};
