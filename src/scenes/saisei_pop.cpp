/*
 * Runs the two replay popups of the friend list through one state machine. A subclass's _open sets
 * the man, texts and picture and calls beginOpen, which starts stat at FADE_IN; each _loop call
 * then advances one step through the flight and the dialog's fade to READY. A button tap goes
 * through onButton to FADE_OUT and, for a replay, raises endStartFlg for the owner. The base class
 * moves whatever flyer() returns, so the framed picture and the heart share the same flight code.
 * All steps are fixed amounts per call, so the speed follows the rate at which _loop is called.
 */
#include "scenes/saisei_pop.h"

#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/bitmap_data_master.h"
#include "lib/fade.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "scenekit/scene_ads.h"
#include "scenes/collection_art.h"
#include "scenes/kakera_pop.h"
#include "scenes/select_scene_art.h"
#include "story/tables.h"

// The look: a veil and a tall card; the picture in a white frame; the dialog's texts centred in
// it; the replay button in rose and the close button in white. The in-feed ad, when ads are live,
// sits between the title and the question.
namespace {

constexpr double PHOTO_W = 240, PHOTO_H = 180;  // an ending's picture at full size in the popup
// Added to DIALOG_Y these give 916 without ads and 860 with them; the card's bottom edge is
// derived from the same values.
constexpr double BUTTONS_Y = 196, BUTTONS_Y_ADS = 140;  // under the dialog's origin

// Returns the container and hands the bitmap out through the reference, so the caller's pointer is
// good only while the container lives. Everything is drawn around the origin, so the container can
// fly and scale about the picture's centre.
std::shared_ptr<plat::Sprite> framedPhoto(plat::Bitmap*& picture) {
    auto c = plat::make<plat::Sprite>();
    c->mouseEnabled = false;
    auto& g = c->graphics;
    g.beginFill(0x000000, 0.18);
    g.drawRoundRect(-PHOTO_W / 2 - 6, -PHOTO_H / 2, PHOTO_W + 12, PHOTO_H + 14, 10);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-PHOTO_W / 2 - 6, -PHOTO_H / 2 - 6, PHOTO_W + 12, PHOTO_H + 12, 10);
    g.endFill();
    auto pic = plat::make<plat::Bitmap>();
    pic->mouseEnabled = false;
    picture = artkit::named(*c, pic, "picture");
    return c;
}

}  // namespace

// Builds only what both popups share. The flying element is made in the subclass constructors, so
// flyer() must not be used here. The card stays empty because its height and colour depend on the
// ads and the man, known only at opening.
SaiseiPopBase::SaiseiPopBase(SceneContext& ctx, const char* popName) : ctx_(ctx) {
    name = popName;
    const auto& d = ctx.display();
    addChild(collectionart::veil({-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}).get());
    auto card = plat::make<plat::Shape>();
    card->mouseEnabled = false;
    card_ = artkit::named(*this, card, "card");

    auto dlg = plat::make<plat::Sprite>();
    dlg->x = 320;
    dlg->y = DIALOG_Y;
    title_text = artkit::named(*dlg, collectionart::centredText("title_text", "", theme::TEXT_BODY, theme::INK, true, 500, 0), "title_text");
    title_name = artkit::named(*dlg, collectionart::centredText("title_name", "", theme::TEXT_LARGE, theme::DEEP_ROSE, true, 520, 0), "title_name");
    saisei_txt = artkit::named(*dlg, collectionart::centredText("saisei_txt", "このエンディングをもう一度見ますか？", theme::TEXT_SMALL,
                                                                theme::MUTED, false, 500, 0), "saisei_txt");
    btn1 = artkit::named(*dlg, collectionart::pill("btn1", "もう一度見る", 236, 66, theme::ROSE, 0xFFFFFF, theme::DEEP_ROSE), "btn1");
    btn2 = artkit::named(*dlg, collectionart::pill("btn2", "とじる", 200, 66, theme::PAPER, theme::INK, theme::LINE), "btn2");
    btn1->x = 118;
    btn2->x = -128;
    dialog = artkit::named(*this, dlg, "dialog");
    _ad = artkit::named(*this, collectionart::adPlace("_ad", 120, 0, 400, 85), "_ad");
    visible = false;
}

SaiseiPopBase::~SaiseiPopBase() = default;

// man must be set before this call, since it picks the card's colour. The scale of the flying
// element is left to the subclass.
void SaiseiPopBase::beginOpen(plat::Point start, plat::Point tgt) {
    stat = FADE_IN;
    endStartFlg = 0;
    sinsaCheck = ctx_.ads().sinsaCheck();
    target = tgt;
    plat::DisplayObject& f = flyer();
    f.x = start.x;
    f.y = start.y;
    f.alpha = 0;
    // The angle points from the target back to the start, so shrinking the distance alone brings
    // the element in on a straight line. From (20, 776) to (320, 376) the distance is 500; the
    // first step makes it 400 and puts the element at (80, 696). If both points are equal, the
    // distance is 0 and the flight ends on its first step.
    angle = std::atan2(start.y - tgt.y, start.x - tgt.x);
    distance = std::hypot(start.x - tgt.x, start.y - tgt.y);
    alpha = 0;
    visible = true;
    dialog->visible = true;
    dialog->alpha = 0;
    // Hidden until READY, so the buttons do not show during the flight or the dialog's fade.
    btn1->visible = btn2->visible = false;
    const bool ads = sinsaCheck;
    btn1->y = btn2->y = ads ? BUTTONS_Y_ADS : BUTTONS_Y;
    auto& g = card_->graphics;
    g.clear();
    // With ads the card runs from 200 to 910, without them from 236 to 966.
    const double top = ads ? 200 : 236, bottom = DIALOG_Y + (ads ? BUTTONS_Y_ADS : BUTTONS_Y) + 50;
    collectionart::card(g, {48, top, 544, bottom - top}, theme::characterColor(man));
}

void SaiseiPopBase::placePhoto(int m, int e) {
    photo->picture = ctx_.pictures().getEndImage(m, e);
    if (photo->picture) {
        // The smaller ratio fits the whole picture into 240 by 180 without distortion: 480 by 270
        // is scaled by 0.5 to 240 by 135 and centred at (-120, -67.5). The lower bound of 1 avoids
        // a division by zero. With no picture, the former scale and place simply stay.
        const double pw = std::max(1, photo->picture->width()), ph = std::max(1, photo->picture->height());
        const double s = std::min(PHOTO_W / pw, PHOTO_H / ph);
        photo->scaleX = photo->scaleY = s;
        photo->x = -pw * s / 2;
        photo->y = -ph * s / 2;
    }
}

// At most one change of state per call. CLOSED and READY do nothing here; they are left through
// beginOpen, onButton or _reset.
void SaiseiPopBase::_loop() {
    plat::DisplayObject& f = flyer();
    switch (stat) {
        case FADE_IN:
            alpha += 0.1;
            f.alpha = std::min(1.0, f.alpha + 0.1);
            // Ten additions of 0.1 give slightly less than 1 in floating point; without the
            // tolerance the fade would need an eleventh step.
            if (alpha >= 1 - 1e-9) {
                alpha = 1;
                stat = FLYING;
            }
            break;
        case FLYING:
            distance *= 0.8;
            if (flyScales()) {
                // Closes a fifth of the gap to full size, the same share by which the distance
                // shrinks, so growth and approach keep pace: 0.57 becomes 0.656 on the first step.
                double s = std::min(1.0, f.scaleX + (1 - f.scaleX) / 5);
                f.scaleX = f.scaleY = s;
            }
            f.x = target.x + distance * std::cos(angle);
            f.y = target.y + distance * std::sin(angle);
            // The cast drops the fraction, so the flight ends once less than one unit is left. A
            // distance of 500 takes 28 steps.
            if (int(distance) == 0) stat = DIALOG_IN;
            break;
        case DIALOG_IN:
            dialog->alpha += 0.1;
            dialogStep();
            if (dialog->alpha >= 1 - 1e-9) {
                dialog->alpha = 1;
                // Started only when the dialog is opaque, and once per opening, because the state
                // moves on in the same call.
                startAd();
                stat = READY;
                btn1->visible = btn2->visible = true;
            }
            break;
        case FADE_OUT:
            if (fade::out(*this, 0.1)) stat = CLOSED;
            break;
        default:
            break;
    }
}

void SaiseiPopBase::startAd() {
    // Uses the value taken in beginOpen, so the ad matches the layout chosen there even if the
    // ads' state has changed since.
    if (!sinsaCheck) return;
    if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->start(*_ad, false);
}

void SaiseiPopBase::stopAd() {
    if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->stop();
}

// Works from any state. endStartFlg is left alone, so a replay already requested can still be read
// until the next opening clears it.
void SaiseiPopBase::_reset() {
    stat = CLOSED;
    visible = false;
    alpha = 1;
    stopAd();
}

// Takes off the listeners added in the subclass constructors. They capture this, so it has to run
// while the popup is still alive.
void SaiseiPopBase::_remove() {
    ctx_.click().removeEventListener(btn1);
    ctx_.click().removeEventListener(btn2);
}

// A second tap during the fade, or a replay that is not allowed, only plays the cancel sound and
// changes nothing else. An accepted replay raises endStartFlg at the tap, not at the end of the
// fade.
void SaiseiPopBase::onButton(bool replay, bool allowed) {
    if (stat == FADE_OUT || !allowed) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    stopAd();
    ctx_.sound().playSE("SE_CLICK");
    stat = FADE_OUT;
    if (replay) endStartFlg = 1;
}

// ---- the story-ending replay popup -------------------------------------------------------------

StoSaiseiPop::StoSaiseiPop(SceneContext& ctx) : SaiseiPopBase(ctx, "stoSaisei_pop") {
    photoContainer = artkit::named(*this, framedPhoto(photo), "photoContainer");
    ctx_.click().addEventListener(btn1, [this](plat::Event&) { onButton(true, true); });
    ctx_.click().addEventListener(btn2, [this](plat::Event&) { onButton(false, true); });
}

void StoSaiseiPop::_open(int m, int e, plat::Point start) {
    man = m;
    ending = e;
    placePhoto(m, e);
    const auto& t = ctx_.tables();
    collectionart::setCentred(*title_text, t.getCharData(m, 1) + ":" + t.getEndName(0, e));
    collectionart::setCentred(*title_name, "～" + t.getEndName(m, e) + "～");
    // Asked here directly because the member sinsaCheck still holds the value of the previous
    // opening until beginOpen has run.
    const bool ads = ctx_.ads().sinsaCheck();
    beginOpen(start, ads ? TARGET_ADS : TARGET);
    title_text->y = ads ? TITLE_Y_ADS : TITLE_Y;
    title_name->y = ads ? NAME_Y_ADS : NAME_Y;
    saisei_txt->y = ads ? SAISEI_Y_ADS : SAISEI_Y;
    saisei_txt->visible = true;
    _ad->y = DIALOG_Y + NAME_Y_ADS + 61;
    // Set at each opening, as the last flight left the container near full size. Endings 1 to 3
    // start about 89 wide, the others about 137.
    photoContainer->scaleX = photoContainer->scaleY = e <= 3 ? PHOTO_SCALE_BAD : PHOTO_SCALE;
}

// ---- the after-story popup ---------------------------------------------------------------------

AftSaiseiPop::AftSaiseiPop(SceneContext& ctx) : SaiseiPopBase(ctx, "aftSaisei_pop") {
    photoContainer = artkit::named(*this, framedPhoto(photo), "photoContainer");
    photoContainer->x = 320;
    setumei_txt = artkit::named(*dialog, collectionart::centredText("setumei_txt",
                                    "5つのエンディングをすべて見ると、\nふたりのその後の物語が解放されます",
                                    theme::TEXT_SMALL, theme::MUTED, false, 500, 0), "setumei_txt");
    auto hc = plat::make<plat::Sprite>();
    hc->mouseEnabled = false;
    auto heart = plat::make<KakeraHeartNakami>(ctx);
    _heart = artkit::named(*hc, heart, "_heart");
    heartContainer = artkit::named(*this, hc, "heartContainer");
    // unlocked is read at the tap, so this one listener serves both the locked and the open state.
    ctx_.click().addEventListener(btn1, [this](plat::Event&) { onButton(true, unlocked); });
    ctx_.click().addEventListener(btn2, [this](plat::Event&) { onButton(false, true); });
}

void AftSaiseiPop::_open(int m, int e, plat::Point start) {
    man = m;
    ending = e;
    // The picture is that of ending 6 whatever e was passed.
    placePhoto(m, 6);
    const auto& t = ctx_.tables();
    collectionart::setCentred(*title_text, t.getCharData(m, 1) + ":アフターストーリー");
    const int k = _heart->fillCollected(m);
    unlocked = k == KakeraHeartNakami::SLOTS;
    if (unlocked) {
        collectionart::setCentred(*title_name, "～" + t.getEndName(m, 6) + "～");
        // Both branches set the darkening and the heart's frame, because the popup is used again
        // for other men and would otherwise keep the last one's look.
        ctx_.click().setDefaultMeido(btn1, 0);
        _heart->gotoAndPlay(1);
    } else {
        collectionart::setCentred(*title_name, LOCKED_TITLE);
        ctx_.click().setDefaultMeido(btn1, -0.3);  // held darkened: the replay is not yet there
        _heart->gotoAndStop(1);
    }
    saisei_txt->visible = unlocked;
    setumei_txt->visible = !unlocked;
    photoContainer->visible = unlocked;
    // The picture does not fly here; it waits at its place, transparent, until dialogStep brings
    // it in.
    photoContainer->alpha = 0;

    const bool ads = ctx_.ads().sinsaCheck();
    photoContainer->y = ads ? PHOTO_Y_ADS : PHOTO_Y;
    title_text->y = ads ? TITLE_Y_ADS : TITLE_Y;
    title_name->y = ads ? NAME_Y_ADS : NAME_Y;
    saisei_txt->y = ads ? SAISEI_Y_ADS : SAISEI_Y;
    setumei_txt->y = ads ? SETUMEI_Y_ADS : SETUMEI_Y;
    _ad->y = DIALOG_Y + NAME_Y_ADS + 46;
    beginOpen(start, HEART_TARGET);
    // beginOpen makes the container transparent, not the heart inside it. The heart itself stays
    // full, so the container's alpha alone controls the fade.
    _heart->alpha = 1;
}

// Uses the same step as the dialog's alpha, so both are full together. When locked, the alpha
// still rises but the container is not visible.
void AftSaiseiPop::dialogStep() { photoContainer->alpha = std::min(1.0, photoContainer->alpha + 0.1); }
