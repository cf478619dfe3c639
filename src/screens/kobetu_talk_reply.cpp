// The reply panel under the footer bar: it slides up 255 units with the log and the wait meter
// moving along, offers his current row's three replies (one on his last row), the two buttons
// after an ending, or the urge heart while he writes; the countdown in full-width digits; the
// ticket button and its score hints; and the urge hearts flying to his phone.
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "screens/kobetu_talk.h"
#include "screens/kobetu_talk_art.h"
#include "screens/saisoku_heart.h"
#include "story/tables.h"

using namespace plat;

// ---- opening and closing -------------------------------------------------------------------

void KobetuTalk::_input_open(bool tap) {
    // Opening and closing share this entry. A tutorial (tutTyu) or a slide still under way blocks
    // both directions; the other conditions block opening alone, so an open panel can still be
    // closed while the gauge animates or a photo is up.
    const bool open = _input_open_flg == 1;
    const bool refused = tutTyu != 0 || _input_move == 1 || (gaugeAnimating() && !open) ||
                         (!open && matiTime == 0 && chSinkoudo == shSinkoudo && endNo == 0) ||
                         ((rentoFlg != 0 || st_or_pho != 0) && !open);
    if (refused) {
        // Only the player hears a refusal; the engine's own closing is simply not needed then.
        if (tap) ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    if (tut3Flg == 1) tut3Stop();
    // slideStep reads this while opening to decide whether the wait meter comes down too.
    zibundeYonda = tap;
    if (tap) ctx_.sound().playSE("SE_CLICK");
    _input_move = 1;
    // A call with tap false can only lead to closing. If the panel is already at rest, the target
    // equals its position and the next slideStep just settles it.
    if (open || !tap) {
        open_btn->gotoAndStop(cntDownFlg ? 3 : 1);
        _input_open_flg = 0;
        // Only the destination is set here; slideStep does the moving and clears _input_move when
        // it arrives.
        targetY = baseFooterY;
        return;
    }
    playTicketBtn->visible = true;
    playTicketBtn->alpha = 0;
    open_btn->gotoAndStop(cntDownFlg ? 3 : 2);
    _input_open_flg = 1;
    targetY = baseFooterY - PANEL_TRAVEL;
    // The panel shows one group at a time: the countdown wins over an ending, and an ending over
    // the replies.
    _saisoku->visible = cntDownFlg == 1;
    _endogo->visible = cntDownFlg == 0 && endNo != 0;
    _hensin->visible = cntDownFlg == 0 && endNo == 0;
    labelChoices();
}

// Rows count from 0, so a story of 20 rows ends with row 19.
bool KobetuTalk::isLastRow(int row) const { return row == ctx_.tables().getStoryLength(tantouNo) - 1; }

void KobetuTalk::labelChoices() {
    // With shSinkoudo at 4 and chSinkoudo at 5 this gives row 5, the row waiting for an answer.
    const int r = shSinkoudo + std::abs(chSinkoudo - shSinkoudo);
    const bool last = isLastRow(r);
    for (int i = 1; i <= 3; ++i) {
        Sprite& btn = *hensinBtn[size_t(i)];
        if (last && i >= 2) {
            btn.visible = false;  // his last row takes one answer
            continue;
        }
        // Replies 1 to 3 come from text columns 6 to 8 of the row; _ticketSiyo finds their scores
        // in columns 9 to 11.
        selectTxt[size_t(i)]->setText(ctx_.tables().getStoryText(tantouNo, r, i + 5));
        kobetuart::layoutChoice(btn, *selectTxt[size_t(i)], LABEL_WRAP);
    }
}

void KobetuTalk::slideStep() {
    const double d = targetY - _footer->y;
    // A third of the remaining way plus a constant: with 90 units left, the step is moveSpeed +
    // 30. The panel slows as it nears the target, and the test below ends the slide before a step
    // could overshoot.
    const double speed = moveSpeed + std::abs(d) / 3;
    const double dir = d > 0 ? 1 : (d < 0 ? -1 : 0);
    const bool opening = _input_open_flg == 1;
    if (std::abs(d) > speed) {
        _footer->y += dir * speed;
        // The wait meter comes down by half the panel's travel, and goes back with it.
        if (opening && cntDownFlg == 1 && zibundeYonda) ueDasita = true;
        // ueDasita stays set until the panel has closed, so the meter travels back even if the
        // countdown ended while the panel was open.
        if (ueDasita) _ueMati->y -= dir * speed / 2;
        // The log rides up with the panel when its foot would be hidden by it.
        bool moveLog = false;
        // mask_move remembers that the opening moved the log, so the closing moves it only in that
        // case.
        if (!opening && mask_move) moveLog = true;
        if (opening && (mask_move || myScroll->max_Y_pos >= 70)) {
            mask_move = true;
            moveLog = true;
        }
        if (moveLog) {
            // Window and content move by the same amount, so the log does not appear to scroll.
            // The area is refitted before myScroll checks its size.
            _masker->y += dir * speed;
            _container->y += dir * speed;
            fitLogArea();
            myScroll->checkMySize();
            myScroll->OrderDepth(0);
        }
        // Five steps of 0.2 make the full fade; the landing code sets the exact end value if the
        // slide took fewer.
        playTicketBtn->alpha = opening ? std::min(1.0, playTicketBtn->alpha + 0.2) : std::max(0.0, playTicketBtn->alpha - 0.2);
        return;
    }
    _footer->y = targetY;
    if (!opening) {
        // The last jump of the footer is not passed on to the meter, so its resting place is set
        // outright.
        if (ueDasita) _ueMati->y = kobetuart::UE_MATI_Y - hosei;
        ueDasita = false;
        _hensin->visible = _endogo->visible = _saisoku->visible = false;
        if (mask_move) {  // back to rest exactly, whatever the steps added up to
            // The content must take over the remainder before the window is reset: a window 3
            // units above its base moves the content down by 3. In the other order the difference
            // would be 0 and the log would stay shifted.
            _container->y += baseMaskerY - _masker->y;
            _masker->y = baseMaskerY;
            mask_move = false;
            fitLogArea();  // without the ticket button's room
            myScroll->checkMySize();
            if (_container->y < myScroll->MIN_Y) _container->y = myScroll->MIN_Y;
        }
        mask_move = false;
        playTicketBtn->visible = false;
        playTicketBtn->alpha = 1;
    } else {
        // The hearts' destination is measured once, when the panel has landed during a countdown,
        // and kept relative to this screen. onSaisoku ignores taps until it is set.
        if (cntDownFlg == 1 && !saisokuEndPos) {
            const Point p = MyUtil::localToStage(aite_keitai);
            saisokuEndPos = Point{p.x - x, p.y - y};
        }
        playTicketBtn->visible = true;
        playTicketBtn->alpha = 1;
    }
    // From here on _input_open accepts the next request.
    _input_move = 0;
    if (myScroll->max_Y_pos >= _masker->height()) {
        myScroll->checkMySize();
        myScroll->OrderDepth(0);
    }
}

void KobetuTalk::ticketBrightness() {
    if (_input_open_flg != 1) return;
    // The dimmed look covers the countdown and an ending, two of the states in which onTicket
    // refuses.
    ctx_.click().setDefaultMeido(playTicketBtn, cntDownFlg == 1 || endNo != 0 ? -0.3 : 0);
}

// ---- taps in the panel ---------------------------------------------------------------------

void KobetuTalk::onChoice(int n) {
    // One answer per row: it counts only while a row is waiting, and a non-zero hensin_select
    // shuts out a second tap.
    if (_input_open_flg != 1 || shSinkoudo >= chSinkoudo || hensin_select != 0) return;
    ctx_.sound().playSE("SE_CLICK");
    hensin_select = n;
    // Also hides the score hints, which belonged to the row just answered.
    _ticketReload();
    if (badMaeEffectFlg == 2) badMaeEffectFlg = 3;
}

void KobetuTalk::onEndButton(int n) {
    if (_input_open_flg != 1 || endGo != 0 || _reset_flg != 0 || gaugeAnimating()) return;
    ctx_.sound().playSE("SE_CLICK");
    if (n == 1) endGo = 1;
    else _open_reset();
}

void KobetuTalk::onTicket() {
    if (cntDownFlg == 1 || tutTyu != 0 || ticketRequest != 0 || endNo != 0) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    playTicketFlg = 1;
}

// ---- tickets and score hints ---------------------------------------------------------------

void KobetuTalk::_ticketReload() {
    ticketSu = static_cast<int>(std::as_const(ctx_.so().data).get(savekey::tickeSu).asInt());
    kobetuart::setTicketCount(*playTicketBtn, *ticketSuTxt, ticketSu);
    for (int i = 1; i <= 3; ++i) {
        hyoka[size_t(i)]->visible = false;
        hyoka[size_t(i)]->alpha = 1;
    }
    ticketAnim = 0;
}

void KobetuTalk::_ticketSiyo() {
    ticketAnim = 1;
    for (int i = 1; i <= 3; ++i) {
        // An empty, unreadable or oversized cell counts as 0. The value is held to 0..3 and shown
        // on frames 1..4, so "2" shows frame 3 and "7" shows frame 4.
        const std::string cell = ctx_.tables().getStoryText(tantouNo, chSinkoudo, i + 8);
        int value = 0;
        try {
            value = cell.empty() ? 0 : std::stoi(cell);
        } catch (...) {
            value = 0;
        }
        Clip& hint = *hyoka[size_t(i)];
        hint.visible = true;
        hint.alpha = 0;
        hint.gotoAndStop(std::clamp(value, 0, 3) + 1);
    }
}

// ---- the countdown -------------------------------------------------------------------------

std::string KobetuTalk::time_henkan(int seconds) {
    // 75 seconds give 01:15. Minutes are not folded into hours, so 3600 gives 60:00, and a
    // negative time reads 00:00.
    if (seconds < 0) seconds = 0;
    auto two = [](int v) {
        std::string s = std::to_string(v);
        if (v < 10) s.insert(s.begin(), '0');
        return s;
    };
    const std::string ascii = seconds < 60 ? "00:" + two(seconds) : two(seconds / 60) + ":" + two(seconds % 60);
    std::string out = MyUtil::Han2Zen(ascii);
    const std::string colon = "：";
    std::string result;
    // Replaces a colon that is still half-width after Han2Zen. Going byte by byte is sound in
    // UTF-8, where no byte of a multi-byte character equals ':'.
    for (char ch : out) {
        if (ch == ':') result += colon;
        else result += ch;
    }
    return result;
}

void KobetuTalk::time_update(double left, double total) {
    // Redraws only when the whole second changes: 12.9 and 12.1 both count as 12, so the second
    // call returns here.
    if (left < 0 || static_cast<int>(std::floor(left)) == matiTime) return;
    if (_sitaMati->currentFrame() == 2) {
        _sitaMati->x = sitaMatiX_;
        _sitaMati->gotoAndStop(13);
        _sitaMati->visible = true;
    }
    matiTime = static_cast<int>(std::floor(left));
    cntDownFlg = 1;
    open_btn->gotoAndStop(3);
    const std::string text = time_henkan(matiTime);
    if (matiTime == 0) {
        // Started from frame 1 only, so a meter already playing its end is not restarted.
        if (_ueMati->currentFrame() == 1) _ueMati->gotoAndPlay(2);
    } else {
        _ueMati->visible = true;
        _ueMati->gotoAndStop(1);
        // The elapsed share of the wait: 150 left of 600 puts the balloon at 0.75 of the span.
        // Without a usable total it stands at the end.
        const double share = total > 0 ? std::clamp(1 - left / total, 0.0, 1.0) : 1.0;
        meter_hukidasi->x = kobetuart::METER_FROM + kobetuart::METER_SPAN * share;
        if (auto* t = meter_hukidasi->findAs<TextField>("nokori_time")) kobetuart::setMeterText(*meter_hukidasi, *t, text);
    }
    kobetuart::setWaitText(*_sitaMati, text);
}

// ---- urge hearts ---------------------------------------------------------------------------

void KobetuTalk::onSaisoku() {
    if (_input_open_flg != 1 || endGo != 0 || _reset_flg != 0 || gaugeAnimating() || !saisokuEndPos) return;
    // The button's animation is replayed only from frame 22, so quick taps do not keep restarting
    // it.
    if (_saisoku->currentFrame() == 22) _saisoku->gotoAndPlay(1);
    if (!saisokuBtnPos) {
        const Point p = MyUtil::localToStage(_saisoku);
        saisokuBtnPos = Point{p.x - x, p.y - y};
    }
    std::shared_ptr<saisokuHeart> heart;
    // Hearts are made until there are HEART_MAX of them; after that a tap reuses one whose
    // end_stat is 2, or does nothing.
    if (saisokuArr.size() >= static_cast<size_t>(HEART_MAX)) {
        for (auto& h : saisokuArr)
            if (h->end_stat == 2) {
                heart = h;
                break;
            }
        if (!heart) return;  // every heart is still on its way
    } else {
        heart = make<saisokuHeart>(*saisokuEndPos);
        saisokuArr.push_back(heart);
        overlay_->addChild(heart.get());
    }
    heart->_reStart(*saisokuBtnPos);
    // Brings a reused heart to the front, above those launched before it.
    overlay_->setChildIndex(heart.get(), overlay_->numChildren() - 1);
    ctx_.sound().playSE("SE_ZITAN");
}

void KobetuTalk::recallHearts() {
    for (auto& h : saisokuArr) h->endKaisyu();
}

// Takes back the hearts whose end_stat is 1 and returns how many there were; the others stay
// untouched and uncounted.
int KobetuTalk::collectHearts() {
    int n = 0;
    for (auto& h : saisokuArr)
        if (h->end_stat == 1) {
            h->endKaisyu();
            ++n;
        }
    return n;
}
