/*
 * Shows one stamp with its face and time; setStamp may be called again to refill the same parts.
 * The face's touch callback captures this object, so _remove drops it, at the latest from the
 * destructor.
 */
#include "screens/talk_box_stamp.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "screens/talk_box_art.h"

using namespace plat;

TalkBox_Stamp::TalkBox_Stamp(SceneContext& ctx) : ctx_(ctx) {
    name = "TalkBox_Stamp";
    talkart::StampParts parts = talkart::buildTalkBoxStamp(*this);
    faceMC = parts.faceMC;
    stampContainer = parts.stampContainer;
    time_txt = parts.time;
    // Done here and not in setStamp, so that refilling the bubble doesn't shift the face again.
    faceMC->x += talkart::FACE_MOVE_X;
    ctx.click().addEventListener(faceMC, [this](Event& e) { onFace(e); });
    ctx.click().setDownMeido(faceMC, 0);
    registered_ = true;
}

TalkBox_Stamp::~TalkBox_Stamp() { _remove(); }

void TalkBox_Stamp::setStamp(int character, int row, const std::optional<ClockStamp>& time) {
    myNo = character;
    myShinko = row;
    talkart::dressFace(*faceMC, character, ctx_.pictures().getFace(character));
    talkart::dressStamp(*stampContainer, ctx_.pictures().getStamp(character, row));
    time_txt->setText(time ? time->text() : "");
}

void TalkBox_Stamp::_remove() {
    if (!registered_) return;
    registered_ = false;
    ctx_.click().removeEventListener(faceMC);
}

void TalkBox_Stamp::onFace(Event& e) {
    // The first tap's position is kept until the flag is cleared.
    if (faceFlg == 1) return;
    faceFlg = 1;
    _touch_y = e.stagePoint.y;
}
