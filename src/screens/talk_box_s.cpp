/*
 * Sizes her reply from the text outwards: writeText fits the text, places the balloon leftwards
 * from a fixed right edge, then hangs the time and read mark on it. Changes of text, time or mark
 * end in placeStamp, which reads the balloon's current box, so the balloon has to be placed first.
 */
#include "screens/talk_box_s.h"

#include "screens/talk_box_art.h"
#include "screens/talk_box_pictures.h"
#include "screens/talk_box_text.h"

using namespace plat;

namespace {
const char* const KIDOKU = "既読";
}

TalkBox_S::TalkBox_S(SceneContext& ctx, int row) : _idx(row), ctx_(ctx) {
    name = "TalkBox_S";
    talkart::SParts parts = talkart::buildTalkBoxS(*this, balloonPicture(ctx.pictures(), talkart::BALLOON_S));
    _fukidashi = parts.fukidashi;
    talk_txt = parts.talk;
    time_txt = parts.time;
    status_txt = parts.status;
    // Recorded before writeText(""), which already computes the balloon's left edge from it.
    right_pX = _fukidashi->x + _fukidashi->boxWidth;
    writeText("");
}

TalkBox_S::~TalkBox_S() = default;

void TalkBox_S::writeText(const std::string& text) {
    talkbox::fitText(*talk_txt, text, WRAP_WIDTH);
    // A text of 200 by 38 gives a balloon of 260 by 78 with its top at -39, and the text starts at
    // y = -19.
    const double w = talk_txt->width() + 60, h = talk_txt->height() + 40;
    const double left = right_pX - w, top = -h / 2;
    talkart::placeBalloon(*_fukidashi, left, top, w, h);
    talk_txt->x = left + talkart::TEXT_S_INSET;
    talk_txt->y = top + (h - talk_txt->height()) / 2;
    placeStamp();
}

void TalkBox_S::writeTimeStamp(const std::optional<ClockStamp>& time, const std::string& status) {
    time_txt->setText(time ? time->text() : "");
    // Also realigns the time, whose width may just have changed.
    setStatus(status);
}

void TalkBox_S::setStatus(const std::string& status) {
    status_txt->setText(status);
    talkart::dressStatus(*status_txt, status == KIDOKU);
    placeStamp();
}

// The time's foot on the balloon's foot, the read mark right above it, both ending at the
// balloon's left edge.
void TalkBox_S::placeStamp() {
    const double left = _fukidashi->x, bottom = _fukidashi->y + _fukidashi->boxHeight;
    time_txt->x = left - time_txt->width();
    time_txt->y = bottom - time_txt->height();
    status_txt->x = left - status_txt->width();
    status_txt->y = time_txt->y - status_txt->height();
}

void TalkBox_S::_remove() {}
