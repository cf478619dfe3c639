/*
 * Carries the profile popup through its fades. _open fills the texts, has the card laid out and
 * starts the fade-in; the owner then calls _fade once a frame, and onTap begins the fade-out. The
 * popup is built once and reused, so _open resets what the last showing left behind.
 */
#include "screens/touch_prof.h"

#include <algorithm>
#include <string>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "screens/touch_prof_art.h"
#include "story/tables.h"

using namespace plat;

namespace {
// The whole display in stage units (the stage is centred in it).
Rect displayArea(const SceneDisplay& d) {
    // Taking the larger sizes keeps the area from being smaller than the stage. A 640 wide stage
    // in an 800 wide display gives w = 800 and x = -80.
    double w = std::max(d.displayWidth, d.stageWidth), h = std::max(d.displayHeight, d.stageHeight);
    return {(d.stageWidth - w) / 2, (d.stageHeight - h) / 2, w, h};
}
}  // namespace

touchProf::touchProf(SceneContext& ctx) : ctx_(ctx) {
    name = "touch_prof";
    profart::Parts parts = profart::buildProfile(*this, displayArea(ctx.display()));
    name_txt = parts.name;
    hurigana_txt = parts.hurigana;
    nenrei_txt = parts.nenrei;
    kankei_txt = parts.kankei;
    naiyou_txt = parts.naiyou;
    _charPhoto = parts.charPhoto;
    visible = false;
    x = CLOSED_X;
}

touchProf::~touchProf() = default;

void touchProf::_open(int character) {
    // The whole popup is one button; it registers once it is shared-owned (the touch manager
    // holds its elements by weak reference).
    if (!selfTouch_) {
        selfTouch_ = true;
        ctx_.click().addEventListener(this, [this](Event&) { onTap(); });
        ctx_.click().setDownMeido(this, 0);
    }
    myNumber = character;
    stat = FADE_IN;
    x = OPEN_X;
    alpha = 0;
    visible = true;
    auto cell = [&](int column) { return ctx_.tables().getCharData(character, column); };
    name_txt->setText(cell(1));
    hurigana_txt->setText(cell(2));
    std::string age = "(";
    age += cell(4);
    age += ")";
    nenrei_txt->setText(age);
    kankei_txt->setText(cell(5));
    naiyou_txt->setText(cell(6));
    // This must follow the setText calls, because the layout measures the filled texts.
    profart::dressProfile(*this, character, ctx_.pictures().getProfChar(character));
}

bool touchProf::_fade() {
    if (stat == FADE_IN) {
        alpha = std::min(1.0, alpha + FADE_STEP);
        // Ten steps of 0.1 add up to slightly under 1 in floating point, so the test allows a tiny
        // margin.
        if (alpha >= 1 - 1e-9) {
            alpha = 1;
            stat = SHOWN;
        }
    } else if (stat == FADE_OUT) {
        alpha -= FADE_STEP;
        if (alpha <= 1e-9) {
            visible = false;
            x = CLOSED_X;
            alpha = 1;
            stat = CLOSED;
            return true;
        }
    }
    return false;
}

void touchProf::onTap() {
    // A tap while it fades in or out changes nothing.
    if (stat != SHOWN) return;
    stat = FADE_OUT;
}

void touchProf::_remove() {
    ctx_.click().removeEventListener(this);
    // Clearing the flag lets the next _open register the popup again.
    selfTouch_ = false;
}
