// The look of her reply bubble: a rose balloon on the right with white text, its tail at the top
// right; the time and the read mark small beside the balloon's foot on its left.
#include "lib/theme.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

SParts buildTalkBoxS(Sprite& box, const Picture& balloon) {
    SParts parts;
    parts.fukidashi = addBalloon(box, "_fukidashi", balloon, SLICE_S);
    parts.fukidashi->mouseEnabled = false;
    // The design's balloon: its right edge is where every reply ends.
    placeBalloon(*parts.fukidashi, BALLOON_S_RIGHT - 120, -39, 120, 78);

    auto talk = bubbleText("talk_txt", theme::TEXT_BODY, theme::PAPER);
    talk->setMultiline(true);
    parts.talk = box.add(talk);

    parts.status = box.add(bubbleText("status_txt", theme::TEXT_MIN, theme::MUTED));
    parts.time = box.add(bubbleText("time_txt", theme::TEXT_MIN, theme::MUTED));
    return parts;
}

}  // namespace talkart
