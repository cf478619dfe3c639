/*
 * Drives the details popup as a state machine: _open() fills the texts, puts the picture at its
 * starting point and sets FADE_IN, then each _loop() call advances the current stage by one step
 * until READY. There the popup waits for a tap. Going back starts FADE_OUT, which ends in CLOSED,
 * while choosing keeps stat at READY and raises touchFlg for the owner to read.
 */
#include "scenes/select_syosai.h"

#include "lib/fade.h"

#include <cmath>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "scenes/select_scene.h"
#include "scenes/select_scene_art.h"
#include "story/tables.h"

using namespace plat;

SelectSyosai::SelectSyosai(SceneContext& ctx) : ctx_(ctx) {
    name = "selectSyosai";
    selectart::SyosaiParts parts = selectart::buildSyosai(*this, selectDisplayArea(ctx.display()));
    _dialog = parts.dialog;
    _charTatie = parts.charTatie;
    btn1 = parts.btn1;
    btn2 = parts.btn2;
    name_txt_ = parts.name;
    hurigana_txt_ = parts.hurigana;
    nenrei_txt_ = parts.nenrei;
    kankei_txt_ = parts.kankei;
    naiyou_txt_ = parts.naiyou;
    handle_txt_ = parts.handle;
    visible = false;
    btn1->visible = false;
    btn2->visible = false;
    ctx.click().addEventListener(btn1, [this](Event&) { onBack(); });
    ctx.click().addEventListener(btn2, [this](Event&) { onChoose(); });
}

SelectSyosai::~SelectSyosai() = default;

void SelectSyosai::_open(int man, Point rowPos) {
    stat = FADE_IN;
    myNumber = man;
    Picture tatie = ctx_.pictures().getProfChar(man);
    auto cell = [&](int column) { return ctx_.tables().getCharData(man, column); };
    name_txt_->setText(cell(1));
    hurigana_txt_->setText(cell(2));
    nenrei_txt_->setText("(" + cell(4) + ")");
    kankei_txt_->setText(cell(5));
    naiyou_txt_->setText(cell(6));
    handle_txt_->setText(cell(3));
    // Has to follow the setText calls: it measures the filled texts to place the pill, the age,
    // the balloon and the profile card.
    selectart::dressSyosai(*this, man, tatie);

    startPos = {rowPos.x + selectart::SYOSAI_START_OFFSET.x, rowPos.y + selectart::SYOSAI_START_OFFSET.y};
    if (_charTatie) {
        _charTatie->x = startPos.x;
        _charTatie->y = startPos.y;
        _charTatie->scaleX = _charTatie->scaleY = selectart::SYOSAI_START_SCALE;
        _charTatie->alpha = 0;
    }
    if (_dialog) {
        _dialog->alpha = 0;
        _dialog->visible = true;
    }
    // A choice left from the last opening would keep buttonsLive() false even at READY.
    touchFlg = 0;
    if (btn1) btn1->visible = false;
    if (btn2) btn2->visible = false;

    const Point target = selectart::SYOSAI_TARGET;
    // Measured from the landing point to the start, so target + kyori * (cos, sin) gives startPos
    // at full distance and slides to the target as kyori shrinks.
    angle = std::atan2(startPos.y - target.y, startPos.x - target.x);
    kyori = std::hypot(startPos.x - target.x, startPos.y - target.y);
    alpha = 0;
    visible = true;
}

void SelectSyosai::_loop() {
    // Ten additions of 0.1 give slightly less than 1 in floating point; the margin lets a fade end
    // on its tenth step instead of an eleventh.
    constexpr double kDone = 1 - 1e-9;
    switch (stat) {
        case FADE_IN:
            alpha = std::min(1.0, alpha + 0.1);
            if (_charTatie) _charTatie->alpha = std::min(1.0, _charTatie->alpha + 0.1);
            if (alpha >= kDone) {
                alpha = 1;
                stat = FLYING;
            }
            break;
        case FLYING: {
            const Point target = selectart::SYOSAI_TARGET;
            // Each call keeps four fifths of the distance, so the flight slows toward the end. It
            // stops once kyori is below 1: from 500 units, 27 calls leave about 1.21 and the 28th
            // about 0.97, and the picture then snaps onto the target.
            kyori *= 0.8;
            if (_charTatie) {
                double s = _charTatie->scaleX;
                s = std::min(1.0, s + (1 - s) / 5);
                _charTatie->scaleX = _charTatie->scaleY = s;
                _charTatie->alpha = 1;
                _charTatie->x = target.x + kyori * std::cos(angle);
                _charTatie->y = target.y + kyori * std::sin(angle);
            }
            if (int(kyori) == 0) {
                if (_charTatie) {
                    _charTatie->x = target.x;
                    _charTatie->y = target.y;
                }
                stat = DIALOG_IN;
            }
            break;
        }
        case DIALOG_IN:
            if (_dialog) _dialog->alpha = std::min(1.0, _dialog->alpha + 0.1);
            if (!_dialog || _dialog->alpha >= kDone) {
                if (_dialog) _dialog->alpha = 1;
                stat = READY;
                if (btn1) btn1->visible = true;
                if (btn2) btn2->visible = true;
            }
            break;
        case FADE_OUT:
            if (fade::out(*this, 0.1)) stat = CLOSED;
            break;
        default:
            break;
    }
}

// The destructor does not do this, and the handlers hold a raw this, so call it before the popup
// is destroyed.
void SelectSyosai::_remove() {
    ctx_.click().removeEventListener(btn1);
    ctx_.click().removeEventListener(btn2);
}

// False during the fades and the flight, and after a choice until touchFlg is cleared, so a second
// tap cannot choose twice or go back underneath the confirmation.
bool SelectSyosai::buttonsLive() const { return stat == READY && touchFlg != 1; }

void SelectSyosai::onBack() {
    if (!buttonsLive()) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    stat = FADE_OUT;
    ctx_.sound().playSE("SE_CLICK");
}

void SelectSyosai::onChoose() {
    if (!buttonsLive()) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    touchFlg = 1;
    ctx_.sound().playSE("SE_KARENISURU");
}
