// The look of his text bubble: his round face on the left, a white balloon with a soft outline
// whose tail points at the face, ink text, and the time small and muted beside the balloon's foot.
#include "lib/theme.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

CParts buildTalkBoxC(Sprite& box, const Picture& balloon) {
    CParts parts;
    parts.fukidashi = addBalloon(box, "_fukidashi", balloon, SLICE_C);
    parts.fukidashi->x = BALLOON_C_X;
    parts.fukidashi->mouseEnabled = false;
    parts.faceMC = addFaceHolder(box, 0);

    auto talk = bubbleText("talk_txt", theme::TEXT_BODY, theme::INK);
    talk->setMultiline(true);
    parts.talk = box.add(talk);
    parts.talk->x = BALLOON_C_X + TEXT_C_INSET;

    parts.time = box.add(bubbleText("time_txt", theme::TEXT_MIN, theme::MUTED));
    return parts;
}

}  // namespace talkart
