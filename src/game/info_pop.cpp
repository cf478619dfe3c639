/*
 * Drives one reusable banner through the values of stat. The two announcement methods play the
 * sound, choose the look, set the text and then call restart(), which places the card and sets
 * stat to 1. From there _loop() does one step per call: it eases y towards targetY_, counts the
 * frames shown, then lowers alpha until the banner is hidden. An announcement that arrives midway
 * starts the sequence again from any state.
 */
#include "game/info_pop.h"

#include <cmath>

#include "lib/bitmap_data_master.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "story/tables.h"

namespace {
// The card holds one line: a longer one ends in "…".
std::string cutToWidth(const std::string& s, size_t most = 22) {
    // Counts whole characters, not bytes, so a cut can't split a multi-byte character. With the
    // default, 22 characters pass unchanged and 23 become 22 plus the ellipsis.
    const std::vector<std::string> cs = MyUtil::characters(s);
    if (cs.size() <= most) return s;
    std::string out;
    for (size_t i = 0; i < most; ++i) out += cs[i];
    return out + "…";
}
}  // namespace

InfoPop::InfoPop(SceneContext& ctx, double hosei) : ctx_(ctx), targetY_(-hosei) {
    name = "info_pop";
    parts = buildInfoPopArt(*this);
    mouseEnabled = false;
    mouseChildren = false;
    x = REST_X;
    y = -212;
    visible = false;
}

void InfoPop::restart() {
    x = REST_X;
    y = REST_Y;
    alpha = 1;
    visible = true;
    stat = 1;
    dis = std::fabs(targetY_ - REST_Y);
}

void InfoPop::_TL_info(int c) {
    ctx_.sound().playSE("SE_TUTI");
    parts.look->gotoAndStop(2);
    parts.face->visible = false;
    parts.text->setText(cutToWidth(ctx_.tables().getCharData(c, 3) + "さんがタイムラインを更新しました"));
    restart();
}

void InfoPop::_TK_info(int c, const std::string& text) {
    ctx_.sound().playSE("SE_TUTI");
    parts.look->gotoAndStop(1);
    parts.face->visible = true;
    // The old face must leave the display list before the pointer is dropped. If no new picture
    // loads, the banner shows no bitmap rather than the previous sender's.
    if (face_) parts.face->removeChild(face_.get());
    face_.reset();
    // The width test also protects the division below; a picture 128 wide gets scale 0.5.
    if (plat::Picture pic = ctx_.pictures().getFace(c); pic && pic->width() > 0) {
        face_ = plat::make<plat::Bitmap>(pic);
        const double size = 64;
        face_->scaleX = face_->scaleY = size / pic->width();
        face_->x = face_->y = -size / 2;
        parts.face->addChildAt(face_.get(), 1);  // over the blush disc, under the mask
    }
    // One line: a line break of his message reads as a space here.
    std::string line = ctx_.tables().getCharData(c, 3) + ":" + text;
    for (char& ch : line)
        if (ch == '\n') ch = ' ';
    parts.text->setText(cutToWidth(line));
    restart();
}

void InfoPop::_loop() {
    switch (stat) {
        case 1: {
            dis *= 0.8;
            // The sign lets the card approach from either side. With hosei 0 it starts at -113 and
            // the first step gives y = -90.4; with hosei 200 the target lies above the rest
            // position and it moves up.
            const double dir = targetY_ >= REST_Y ? 1 : -1;
            y = targetY_ - dir * dis;
            // The distance shrinks by a fifth per call and never reaches zero, so y snaps to the
            // target here; from 113 this takes 35 calls.
            if (dis < 1.0 / 20) {
                y = targetY_;
                stat = 2;
                cnt = 0;
            }
            break;
        }
        case 2:
            if (++cnt >= SHOWN_FRAMES) stat = 3;
            break;
        case 3:
            alpha -= 0.05;
            if (alpha <= 0) {
                visible = false;
                alpha = 1;
                stat = 0;
            }
            break;
        default:
            break;
    }
}
