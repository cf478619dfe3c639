// The talk log: rebuilt from the record at every opening, grown by live appends, his follow-up
// and his stamp or photo a second after his text, the read marks, and the taps on faces and
// photos (tested against the log's last press: a long press or a drag is not a tap).
#include <algorithm>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "screens/kobetu_talk.h"
#include "screens/kobetu_talk_art.h"
#include "screens/photo_dialog.h"
#include "screens/point_gauge.h"
#include "screens/saisoku_heart.h"
#include "screens/talk_box_art.h"
#include "screens/talk_box_c.h"
#include "screens/talk_box_photo.h"
#include "screens/talk_box_s.h"
#include "screens/talk_box_stamp.h"
#include "story/tables.h"

using namespace plat;

namespace {
constexpr double GAP_C = 10;  // below his bubbles, follow-ups and pictures
constexpr double GAP_S = 20;  // below hers
bool validSlot(int j) { return j >= 1 && j < KobetuTalk::LOG_SLOTS; }
}  // namespace

void KobetuTalk::talkReset(int points, int maxPoints) {
    point_gauge->_start(points, maxPoints, tantouNo);
    clearLog();
    // A follow-up still pending from the last opening belongs to the old log.
    rento_time = -1;
    rento_idx = 0;
    stamp_or_photo = -1;
    stamp_or_photo_idx = 0;
    rentoFlg = 0;
    st_or_pho = 0;
}

void KobetuTalk::clearLog() {
    for (int j = 0; j < LOG_SLOTS; ++j) {
        if (auto& b = logArray_C[size_t(j)]) b->_remove();
        if (auto& b = logArray_S[size_t(j)]) b->_remove();
        if (auto& b = logArray_RE[size_t(j)]) b->_remove();
        if (auto& e = logArray_E[size_t(j)]) {
            if (auto* s = dynamic_cast<TalkBox_Stamp*>(e.get())) s->_remove();
            else if (auto* p = dynamic_cast<TalkBox_Photo*>(e.get())) p->_remove();
        }
    }
    if (myScroll) myScroll->destroyContainer();
    // Entries not yet entered are not in the content; whatever else is goes too.
    for (auto* list : {&logArray_C, &logArray_RE})
        for (auto& b : *list)
            if (b && b->parent()) b->parent()->removeChild(b.get());
    for (auto& b : logArray_S)
        if (b && b->parent()) b->parent()->removeChild(b.get());
    for (auto& e : logArray_E)
        if (e && e->parent()) e->parent()->removeChild(e.get());
    logArray_C.fill(nullptr);
    logArray_S.fill(nullptr);
    logArray_RE.fill(nullptr);
    logArray_E.fill(nullptr);
    timelineSlot.fill(false);
    std::fill(charTexts_.begin(), charTexts_.end(), std::string());
    kidokuFlg = true;  // a rebuilt log shows every reply read
    _container->y = baseMaskerY;
    if (myScroll) {
        fitLogArea();
        myScroll->checkMySize();
    }
}

void KobetuTalk::kobetu_reload(const std::vector<TalkLogEntry>& log) {
    for (const TalkLogEntry& e : log) {
        if (e.his) writeCharTxt(e.msg, false);
        else writeShuTxt(e.reply, false);
    }
}

std::string KobetuTalk::charText(int row) const { return validSlot(row) ? charTexts_[size_t(row)] : std::string(); }

void KobetuTalk::enterEntry(DisplayObject* entry, double gap, double x) {
    const Rect b = entry->getBounds(entry);
    myScroll->_entry(entry, b.height + gap, 0, x);
    fitLogArea();
}

// The log's page reaches from the content's top to its last entry (at least the whole view).
// While the log rides up with the reply panel, the ticket button stands over its foot: the page
// grows by the button's height as the panel rises, so that the log's end stays above it.
void KobetuTalk::fitLogArea() {
    const double top = -myScroll->myHeight / 2;
    double bottom = myScroll->myHeight / 2;
    const auto& slots = myScroll->containsObject;
    for (size_t i = slots.size(); i-- > 0;)
        if (slots[i]) {
            bottom = std::max(bottom, slots[i]->y + myScroll->heightArray[i] / 2);
            break;
        }
    if (mask_move) bottom += kobetuart::TICKET_RISE * std::clamp((baseFooterY - _footer->y) / PANEL_TRAVEL, 0.0, 1.0);
    kobetuart::sizeLogArea(*_container, ctx_.display().displayWidth, top, bottom);
}

void KobetuTalk::writeCharTxt(const CharMessage& msg, bool animationFlg) {
    const int j = msg.row;
    if (!validSlot(j) || logArray_C[size_t(j)] || timelineSlot[size_t(j)]) return;
    const int c = tantouNo;
    // Timeline rows before it keep their slots without a bubble.
    for (int k = 1; k < j; ++k) {
        if (logArray_C[size_t(k)]) continue;
        const std::string type = ctx_.tables().getStoryText(c, k, 2);
        if (type == "tl" || type == "tli") timelineSlot[size_t(k)] = true;
    }

    auto bubble = make<TalkBox_C>(ctx_, j, c);
    bubble->writeText(msg.text);
    bubble->writeTimeStamp(msg.time);
    logArray_C[size_t(j)] = bubble;
    charTexts_[size_t(j)] = msg.text;
    enterEntry(bubble.get(), GAP_C, talkart::ENTRY_X_C);
    cntDownFlg = 0;

    const int64_t t = now();
    if (msg.type == "tr") {
        rentoFlg = 1;
        rento_time = t;
        rento_idx = j;
        auto follow = make<TalkBox_C>(ctx_, j, c);
        follow->writeText(msg.followUpText);
        follow->writeTimeStamp(msg.time);
        logArray_RE[size_t(j)] = follow;
    }
    if (msg.extra == TalkExtra::Stamp) {
        st_or_pho = 1;
        stamp_or_photo = t;
        stamp_or_photo_idx = j;
        auto stamp = make<TalkBox_Stamp>(ctx_);
        stamp->setStamp(c, j, msg.time);
        logArray_E[size_t(j)] = stamp;
    } else if (msg.extra == TalkExtra::Photo) {
        st_or_pho = 1;
        stamp_or_photo = t;
        stamp_or_photo_idx = j;
        auto photo = make<TalkBox_Photo>(ctx_);
        photo->setPhoto(c, j, msg.time);
        logArray_E[size_t(j)] = photo;
    }
    // Only a message that arrives while the player looks at the talk keeps its second parts
    // back for a second each; a rebuild, or a delivery while the talk opens, shows them at once.
    if (!(animationFlg && kobetu_move != 0)) {
        if (rentoFlg == 1) enterRento();
        if (st_or_pho == 1) enterStampOrPhoto();
    }

    if (animationFlg) {
        if (kobetu_move == 1 || kobetu_move == 2) {
            ctx_.sound().playSE("SE_RES");
            if (_sitaMati->currentFrame() == 13) _sitaMati->gotoAndPlay(14);
            // The meter leaves with the answer, even when urges skipped its last second.
            if (_ueMati->currentFrame() == 1 && !_ueMati->isPlaying()) _ueMati->gotoAndPlay(2);
        }
        recallHearts();
        chSinkoudo = j;
    }
}

void KobetuTalk::enterRento() {
    rentoFlg = 0;
    if (validSlot(rento_idx))
        if (auto& b = logArray_RE[size_t(rento_idx)]; b && !b->parent()) enterEntry(b.get(), GAP_C, talkart::ENTRY_X_C);
    rento_time = -1;
    rento_idx = 0;
}

void KobetuTalk::enterStampOrPhoto() {
    st_or_pho = 0;
    if (validSlot(stamp_or_photo_idx))
        if (auto& e = logArray_E[size_t(stamp_or_photo_idx)]; e && !e->parent())
            enterEntry(e.get(), GAP_C, talkart::ENTRY_X_C);
    stamp_or_photo = -1;
    stamp_or_photo_idx = 0;
}

void KobetuTalk::kobetu_rento_loop() {
    const int64_t t = now();
    const int64_t pause = ctx_.tables()._is_debug() ? 0 : RENTO_MS;
    if (rento_time != -1) {
        if (t - rento_time > pause) {
            ctx_.sound().playSE("SE_RES");
            enterRento();
            if (stamp_or_photo == -1) open_btn->gotoAndStop(cntDownFlg ? 3 : (_input_open_flg ? 2 : 1));
        } else if (stamp_or_photo != -1) {
            stamp_or_photo = t;  // the picture follows a second after the follow-up
        }
    } else if (stamp_or_photo != -1 && t - stamp_or_photo > pause) {
        ctx_.sound().playSE("SE_RES");
        enterStampOrPhoto();
        open_btn->gotoAndStop(cntDownFlg ? 3 : (_input_open_flg ? 2 : 1));
    }
}

void KobetuTalk::writeShuTxt(const ShuReply& reply, bool animationFlg) {
    const int j = reply.row;
    if (!validSlot(j) || logArray_S[size_t(j)]) return;
    if (!animationFlg && !reply.time) return;  // a reply the record never stamped is not shown
    auto bubble = make<TalkBox_S>(ctx_, j);
    bubble->writeText(reply.text);
    logArray_S[size_t(j)] = bubble;
    enterEntry(bubble.get(), GAP_S, talkart::ENTRY_X_S);
    if (!animationFlg) {
        bubble->writeTimeStamp(reply.time, "既読");
        return;
    }
    bubble->writeTimeStamp(reply.time, "未読");
    kidokuFlg = false;
    shSinkoudo = j;
    if (tut3Flg == 1) tut3Stop();
}

void KobetuTalk::all_kidoku() {
    if (kidokuFlg) return;
    kidokuFlg = true;
    for (auto& b : logArray_S)
        if (b) b->setStatus("既読");
}

// Faces and photos only record their taps; here each is tested against the log's last press.
void KobetuTalk::checkTaps() {
    const int64_t t = now();
    const double pressY = myScroll->mY;
    auto passes = [&](double tapY) { return MyScroll::isTapAt(downt, pressY, t, tapY); };
    for (auto* list : {&logArray_C, &logArray_RE})
        for (auto& b : *list)
            if (b && b->faceFlg == 1) {
                if (passes(b->_touch_y)) logCFace = 1;
                b->faceFlg = 0;
            }
    for (int j = 1; j < LOG_SLOTS; ++j) {
        auto& e = logArray_E[size_t(j)];
        if (!e) continue;
        if (auto* s = dynamic_cast<TalkBox_Stamp*>(e.get())) {
            if (s->faceFlg == 1) {
                if (passes(s->_touch_y)) logCFace = 1;
                s->faceFlg = 0;
            }
        } else if (auto* p = dynamic_cast<TalkBox_Photo*>(e.get())) {
            if (p->faceFlg == 1) {
                if (passes(p->_touch_y)) logCFace = 1;
                p->faceFlg = 0;
            }
            if (p->photoTap == 1) {
                if (passes(p->_touch_y) && !gaugeAnimating()) {
                    if (!photoDialog) {
                        photoDialog = make<PhotoDialog>(ctx_);
                        overlay_->addChild(photoDialog.get());
                    }
                    overlay_->setChildIndex(photoDialog.get(), overlay_->numChildren() - 1);
                    const std::string share = ctx_.tables().getCharData(tantouNo, 3) + ":" + charText(p->myShinko);
                    photoDialog->_start(MyUtil::localToStage(p->photoContainer), p->myNo, p->myShinko, share);
                }
                p->photoTap = 0;
            }
        }
    }
}
