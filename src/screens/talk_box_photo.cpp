/*
 * Runs one photo bubble: the constructor builds the parts and registers two touch targets,
 * setPhoto refills face, picture, balloon and time, and the handlers leave their results in public
 * fields. The click manager holds callbacks that capture this object, so _remove has to end both
 * registrations before the bubble goes.
 */
#include "screens/talk_box_photo.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "screens/talk_box_art.h"
#include "screens/talk_box_pictures.h"

using namespace plat;

TalkBox_Photo::TalkBox_Photo(SceneContext& ctx) : ctx_(ctx) {
    name = "TalkBox_Photo";
    talkart::PhotoParts parts = talkart::buildTalkBoxPhoto(*this, balloonPicture(ctx.pictures(), talkart::BALLOON_C));
    _fukidashi = parts.fukidashi;
    faceMC = parts.faceMC;
    photoContainer = parts.photoContainer;
    time_txt = parts.time;
    MyClickManager& click = ctx.click();
    click.addEventListener(photoContainer, [this](Event& e) { onPhoto(e); });
    click.setDownMeido(photoContainer, 0);
    click.addEventListener(faceMC, [this](Event& e) { onFace(e); });
    click.setDownMeido(faceMC, 0);
    registered_ = true;
}

TalkBox_Photo::~TalkBox_Photo() { _remove(); }

void TalkBox_Photo::setPhoto(int character, int row, const std::optional<ClockStamp>& time) {
    myNo = character;
    myShinko = row;
    talkart::dressFace(*faceMC, character, ctx_.pictures().getFace(character));
    talkart::dressPhoto(*photoContainer, ctx_.pictures().getPhoto(character, row));

    // Follows dressPhoto because the sizes come from the new photo. A container 200 by 150 gives a
    // balloon of 260 by 190 with its top at -95, centred on the origin.
    const double w = photoContainer->width() + 60, h = photoContainer->height() + 40;
    const double left = _fukidashi->x, top = -h / 2;
    talkart::placeBalloon(*_fukidashi, left, top, w, h);
    const Point at = talkart::photoInBalloon(left, top);
    photoContainer->x = at.x;
    photoContainer->y = at.y;
    // Moved once from its place in the design, however often the photo is set.
    if (!faceMoved_) {
        faceMC->x += talkart::FACE_MOVE_X;
        faceMC->y += talkart::PHOTO_FACE_MOVE_Y;
        faceMoved_ = true;
    }

    time_txt->setText(time ? time->text() : "");
    time_txt->x = left + w;
    time_txt->y = top + h - 10 - time_txt->height();
}

void TalkBox_Photo::_remove() {
    // Makes a second call harmless, as the destructor calls this again after an explicit teardown.
    if (!registered_) return;
    registered_ = false;
    ctx_.click().removeEventListener(photoContainer);
    ctx_.click().removeEventListener(faceMC);
}

void TalkBox_Photo::onPhoto(Event& e) {
    photoTap = 1;
    _touch_y = e.stagePoint.y;
}

void TalkBox_Photo::onFace(Event& e) {
    // Until the flag is cleared, further face taps change nothing; photo taps have no such guard
    // and overwrite _touch_y.
    if (faceFlg == 1) return;
    faceFlg = 1;
    _touch_y = e.stagePoint.y;
}
