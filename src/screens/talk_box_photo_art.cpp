// The look of his photo: the photo at a third of its size with rounded corners, in his white
// balloon beside his face; the time beside the balloon, a little above its foot.
#include "lib/theme.h"
#include "screens/talk_box_art.h"

using namespace plat;

namespace talkart {

PhotoParts buildTalkBoxPhoto(Sprite& box, const Picture& balloon) {
    PhotoParts parts;
    parts.fukidashi = addBalloon(box, "_fukidashi", balloon, SLICE_C);
    parts.fukidashi->mouseEnabled = false;
    const double balloonW = PHOTO_W * PHOTO_SCALE + 60;
    placeBalloon(*parts.fukidashi, BALLOON_C_X, -(PHOTO_H * PHOTO_SCALE + 40) / 2, balloonW, PHOTO_H * PHOTO_SCALE + 40);
    // The design's face: where the photo's standard frame puts it once moved down.
    const double balloonH = PHOTO_H * PHOTO_SCALE + 40;
    parts.faceMC = addFaceHolder(box, -balloonH / 2 + 20 - PHOTO_FACE_MOVE_Y);

    auto holder = make<Sprite>();
    holder->name = "photoContainer";
    holder->scaleX = holder->scaleY = PHOTO_SCALE;
    holder->mouseChildren = false;
    parts.photoContainer = box.add(holder);
    dressPhoto(*parts.photoContainer, nullptr);
    const Point at = photoInBalloon(BALLOON_C_X, -balloonH / 2);
    parts.photoContainer->x = at.x;
    parts.photoContainer->y = at.y;

    parts.time = box.add(bubbleText("time_txt", theme::TEXT_MIN, theme::MUTED));
    return parts;
}

}  // namespace talkart
