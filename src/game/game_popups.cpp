/*
 * Builds three popups from art builders and wires one button in each. A button handler only
 * changes a number, stat or close_flg, and plays the click; it moves nothing on screen. For
 * TutPop, change_hyozi starts a page and GameScene::stepTutorials carries its stat through the
 * fades, while InterAdPop also starts and stops an ad slot. Listeners are bound to parts.button in
 * the constructors and taken off in _remove, which the destructors call.
 */
#include "game/game_popups.h"

#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "scenekit/scene_ads.h"
#include "story/tables.h"

// The display in stage coordinates, centred on the stage and never smaller than it. A 640 x 960
// stage on a 640 x 1136 display gives (0, -88, 640, 1136).
plat::Rect displayRect(const SceneDisplay& d) {
    const double w = std::max(d.stageWidth, d.displayWidth), h = std::max(d.stageHeight, d.displayHeight);
    return {(d.stageWidth - w) / 2, (d.stageHeight - h) / 2, w, h};
}

// ---- the notification introduction -----------------------------------------------------------

TutPushPop::TutPushPop(SceneContext& ctx) : ctx_(ctx) {
    name = "tutPush_pop";
    parts = buildTutPushArt(*this, displayRect(ctx.display()));
    ctx.click().addEventListener(parts.button, [this](plat::Event&) {
        // Once closing, further taps do nothing, so the click sounds once.
        if (stat == 2) return;
        ctx_.sound().playSE("SE_CLICK");
        stat = 2;
    });
}

TutPushPop::~TutPushPop() { _remove(); }

void TutPushPop::_remove() { ctx_.click().removeEventListener(parts.button); }

// ---- the tutorial pages ----------------------------------------------------------------------

std::string TutPop::pageTitle(int page) {
    switch (page) {
        case 1: return "トークのすすめかた";
        case 2: return "チケットについて";
        case 4: return "ハートが割れそう…";
        case 5: return "アフターストーリー解放";
        default: return "";
    }
}

std::string TutPop::pageText(int page, const std::string& fullName) {
    switch (page) {
        case 1:
            return "彼からメッセージが届いたら、下の「返信する」から\n三つの返事の中からひとつを選んでね。\n"
                   "返事しだいで彼の気持ちが動きます。\n彼の返信はしばらくしてから届きます。";
        case 2:
            return "チケットを使うと、いまの三つの返事が\n彼にどう響くかを前もって見られます。\n"
                   "最初の一枚はプレゼント。\n動画を見ると、また一枚もらえます。";
        case 4:
            return "彼の気持ちが揺れています。\nこの返事の中には、物語が終わってしまう\nひとことがまざっているかも。\n"
                   "言葉は慎重に選んでね。";
        case 5:
            return fullName + "の五つのエンディングを\nすべて見届けました。\n"
                   "友だちリストのハートから、\nアフターストーリーが読めます。";
        default:
            return "";
    }
}

TutPop::TutPop(SceneContext& ctx) : ctx_(ctx) {
    name = "tut_pop";
    parts = buildTutPopArt(*this, displayRect(ctx.display()), _setumei);
    visible = false;
    x = 3000;
    ctx.click().addEventListener(parts.button, [this](plat::Event&) {
        // Leaves only stat 2, so a tap during a fade neither cuts it short nor restarts it.
        if (stat == 1 || stat == 3 || stat == 0) return;
        ctx_.sound().playSE("SE_CLICK");
        stat = 3;
    });
}

TutPop::~TutPop() { _remove(); }

void TutPop::change_hyozi(int p, int c) {
    page = p;
    stat = 1;
    x = 0;
    visible = true;
    // The fade starts from nothing even if another page was still showing.
    alpha = 0;
    _setumei->gotoAndStop(p);
    parts.title->setText(pageTitle(p));
    // With c at 0 no name is looked up; only page 5 puts the name in its text.
    parts.body->setText(pageText(p, c > 0 ? ctx_.tables().getCharData(c, 1) : ""));
}

void TutPop::_remove() { ctx_.click().removeEventListener(parts.button); }

// ---- the interstitial popup ------------------------------------------------------------------

InterAdPop::InterAdPop(SceneContext& ctx) : ctx_(ctx) {
    name = "interAd_pop";
    parts = buildInterAdArt(*this, displayRect(ctx.display()), adPlace);
    slot_ = ctx.ads().slot("ad_600_500");
    visible = false;
    x = 3000;
    ctx.click().addEventListener(parts.button, [this](plat::Event&) {
        // The popup stays open at stat 1 after the tap.
        if (stat != 1 || close_flg) return;
        ctx_.sound().playSE("SE_CLICK");
        close_flg = 1;
    });
}

InterAdPop::~InterAdPop() { _remove(); }

void InterAdPop::_open() {
    stat = 1;
    x = 0;
    visible = true;
    // Without a slot the popup still opens, with its card and button alone.
    if (slot_ && adPlace) slot_->start(*adPlace);
}

void InterAdPop::_close() {
    stat = 0;
    visible = false;
    x = 3000;
    if (slot_) slot_->stop();
}

void InterAdPop::_remove() {
    ctx_.click().removeEventListener(parts.button);
    if (slot_) slot_->stop();
}
