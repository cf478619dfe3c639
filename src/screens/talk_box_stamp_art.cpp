// The look of his stamp: his face and the stamp standing free on the log, no balloon; the time
// beside the stamp's foot.
#include <algorithm>

#include "lib/theme.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

StampParts buildTalkBoxStamp(Sprite& box) {
    StampParts parts;
    parts.faceMC = addFaceHolder(box, -STAMP_H / 2 + 20);

    auto stamp = make<Sprite>();
    stamp->name = "stampContainer";
    stamp->x = STAMP_X;
    stamp->y = -STAMP_H / 2;
    stamp->mouseEnabled = false;
    stamp->mouseChildren = false;
    parts.stampContainer = box.add(stamp);

    auto time = bubbleText("time_txt", theme::TEXT_MIN, theme::MUTED);
    time->setText("0:00");
    time->x = STAMP_X + STAMP_W + 6;
    time->y = STAMP_H / 2 - time->textHeight();
    time->setText("");
    parts.time = box.add(time);
    return parts;
}

void dressStamp(Sprite& stampContainer, const Picture& stamp) {
    stampContainer.removeChildren();
    if (!stamp) return;
    auto pic = make<Bitmap>(stamp);
    pic->name = "stamp_pic";
    const double s = std::min({1.0, STAMP_W / std::max(1, stamp->width()), STAMP_H / std::max(1, stamp->height())});
    pic->scaleX = pic->scaleY = s;
    pic->x = (STAMP_W - stamp->width() * s) / 2;
    pic->y = (STAMP_H - stamp->height() * s) / 2;
    stampContainer.addChild(pic.get());
}

}  // namespace talkart
