/*
 * Builds the bubble's parts once, then lays them out again for each text. The text's measured size
 * sets the balloon, and the balloon's box in turn places the time, so the order of these steps
 * matters.
 */
#include "screens/talk_box_c.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "screens/talk_box_art.h"
#include "screens/talk_box_pictures.h"
#include "screens/talk_box_text.h"

using namespace plat;

TalkBox_C::TalkBox_C(SceneContext& ctx, int row, int character) : _idx(row), myNo(character), ctx_(ctx) {
    name = "TalkBox_C";
    talkart::CParts parts = talkart::buildTalkBoxC(*this, balloonPicture(ctx.pictures(), talkart::BALLOON_C));
    _fukidashi = parts.fukidashi;
    faceMC = parts.faceMC;
    talk_txt = parts.talk;
    time_txt = parts.time;
    talkart::dressFace(*faceMC, character, ctx.pictures().getFace(character));
    faceMC->x += talkart::FACE_MOVE_X;
    ctx.click().addEventListener(faceMC, [this](Event& e) { onFace(e); });
    ctx.click().setDownMeido(faceMC, 0);
    registered_ = true;
    writeText("");
}

TalkBox_C::~TalkBox_C() { _remove(); }

void TalkBox_C::writeText(const std::string& text) {
    talkbox::fitText(*talk_txt, text, WRAP_WIDTH);
    const double w = talk_txt->width() + 60, h = talk_txt->height() + 20;
    // Centres the box on the origin: a text 40 high gives h = 60, top = -30 and a text y of -20.
    const double top = -h / 2;
    talkart::placeBalloon(*_fukidashi, _fukidashi->x, top, w, h);
    talk_txt->y = top + (h - talk_txt->height()) / 2;
    faceMC->y = top + 20;
    // The balloon's right edge and foot may have moved, so the remembered time is placed again.
    writeTimeStamp(time_);
}

void TalkBox_C::writeTimeStamp(const std::optional<ClockStamp>& time) {
    time_ = time;
    time_txt->setText(time ? time->text() : "");
    time_txt->x = _fukidashi->x + _fukidashi->boxWidth;
    time_txt->y = _fukidashi->y + _fukidashi->boxHeight - time_txt->height();
}

void TalkBox_C::_remove() {
    if (!registered_) return;
    // Makes a second call harmless, since the destructor calls this too.
    registered_ = false;
    ctx_.click().removeEventListener(faceMC);
}

void TalkBox_C::onFace(Event& e) {
    // Until the flag is cleared, later taps are dropped and _touch_y keeps the first.
    if (faceFlg == 1) return;
    faceFlg = 1;
    _touch_y = e.stagePoint.y;
}
