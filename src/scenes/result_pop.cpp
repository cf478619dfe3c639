/*
 * Shows the result of an ending: _start sets every text, picture and mark for a man and an ending,
 * then plays the popup and its inner frame clip from frame 1. _loop waits for that inner clip to
 * finish before it starts the ad. The button handlers raise flags and call optional callbacks for
 * the owner to act on, and closing also stops the ad.
 */
#include "scenes/result_pop.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "scenekit/scene_ads.h"
#include "scenes/ending_palette.h"
#include "story/tables.h"

namespace {
constexpr const char* AFTER_STORY = "アフターストーリー";
}

ResultPop::ResultPop(SceneContext& ctx) : plat::Clip(LAST_FRAME), ctx_(ctx) {
    name = "result_pop";
    x = X;
    y = Y;
    const auto& d = ctx.display();
    resultart::build(*this, {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight});
    // Without these stops the clips would play past their last frame, and _loop relies on
    // waku_matome resting there.
    addFrameScript(LAST_FRAME, [this] { stop(); });
    waku_matome->addFrameScript(WAKU_LAST_FRAME, [w = waku_matome] { w->stop(); });
    gotoAndStop(1);
    waku_matome->gotoAndStop(1);
    visible = false;

    auto& click = ctx_.click();
    click.addEventListener(close_btn, [this](plat::Event&) { onClose(); });
    click.addEventListener(line_btn, [this](plat::Event&) { onLine(); });
    click.addEventListener(tw_btn, [this](plat::Event&) { onTw(); });
    click.addEventListener(review_btn, [this](plat::Event&) { onReviewTap(); });
}

ResultPop::~ResultPop() = default;

// Row 0 of the ending names gives the general name and row m the man's own title. For a man "A"
// with title "T", ending 6 shares "A 編:アフターストーリー ~T~"; the others put row 0's name there, with no
// space before the first "~".
ResultPop::Texts ResultPop::textsFor(const Tables& tables, int m, int e) {
    Texts t;
    const std::string name = tables.getCharData(m, 1);
    t.charname = name + " 編";
    t.titlename = tables.getEndName(m, e);
    if (e == 6) {
        t.endmei = AFTER_STORY;
        t.share = name + " 編:" + AFTER_STORY + " ~" + t.titlename + "~";
    } else {
        t.endmei = tables.getEndName(0, e);
        t.share = name + " 編:" + t.endmei + "~" + t.titlename + "~";
    }
    return t;
}

void ResultPop::_start(int m, int e) {
    man = m;
    ending = e;
    close_flg = 0;
    // Cleared on each start so that a later showing can start the ad again.
    adStarted = false;
    visible = true;
    alpha = 1;
    // The ending number doubles as the frame number in these four clips.
    _haikei->gotoAndStop(e);
    _obi->gotoAndStop(e);
    fadeMC->gotoAndStop(e);
    hagemi->gotoAndStop(e);

    charPicture->picture = ctx_.pictures().getResultChar(m, endingpal::kindOf(e));
    const Texts t = textsFor(ctx_.tables(), m, e);
    charname->setText(t.charname);
    endmei->setText(t.endmei);
    titlename->setText(t.titlename);
    shareText = t.share;
    const auto [mozi1, mozi2] = resultart::hagemiTexts(e);
    _mozi1->setText(mozi1);
    _mozi2->setText(mozi2);

    // Exactly one of the three is true for any e: 3 is bad, 4 normal, 5 and 6 happy.
    const bool bad = e <= 3, normal = e == 4, happy = e >= 5;
    badAo->visible = bad;
    nomalTen->visible = normal;
    happyTen1->visible = happyTen2->visible = happyAo1->visible = happyAo2->visible = happy;
    sinsaCheck = ctx_.ads().sinsaCheck();
    resultart::dress(*this, e);
    waku_matome->y = sinsaCheck ? WAKU_Y_ADS : WAKU_Y;
    adwaku->visible = sinsaCheck;

    gotoAndPlay(1);
    waku_matome->gotoAndPlay(1);
}

void ResultPop::_loop() {
    if (sinsaCheck && !adStarted && waku_matome->currentFrame() == WAKU_LAST_FRAME) {
        if (SceneAdSlot* slot = ctx_.ads().slot(AD_SLOT)) slot->start(*_ad, false);
        // Set even when there is no slot, so the lookup happens once per showing and not on every
        // later frame.
        adStarted = true;
    }
}

void ResultPop::_remove() {
    auto& click = ctx_.click();
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (plat::DisplayObject* b : {static_cast<plat::DisplayObject*>(close_btn), static_cast<plat::DisplayObject*>(line_btn),
                                   static_cast<plat::DisplayObject*>(tw_btn), static_cast<plat::DisplayObject*>(review_btn)})
        click.removeEventListener(b);
}

void ResultPop::onClose() {
    if (!buttonsLive()) return;
    ctx_.sound().playSE("SE_CLICK");
    // Only the flag changes here; the popup stays visible until other code hides it.
    close_flg = 1;
    if (SceneAdSlot* slot = ctx_.ads().slot(AD_SLOT)) slot->stop();
}

void ResultPop::onLine() {
    if (!buttonsLive()) return;
    // Raised before the callback, so the callback already sees it; with no callback set, the flag
    // is the only sign of the tap.
    lineShareFlg = 1;
    if (onLineShare) onLineShare(shareText);
}

void ResultPop::onTw() {
    if (!buttonsLive()) return;
    twShareFlg = 1;
    if (onPictureShare) onPictureShare(shareText, man);
}

void ResultPop::onReviewTap() {
    if (!buttonsLive()) return;
    reviewFlg = 1;
    if (onReview) onReview();
}
