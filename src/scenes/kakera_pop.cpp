/*
 * Reads a man's collected endings from the save record, shows them as fragments in a heart, and
 * runs the popup that adds a new one. _start fills the heart with the endings held before, puts
 * the new picture in the next slot and starts the animations. _loop then plays the landing sound,
 * starts the ad at its frame and moves stat along. onYes sets stat to FADE_OUT, after which _loop
 * finishes the fade and raises _exsitFlg. _remove takes off the click listener that the
 * constructor added.
 */
#include "scenes/kakera_pop.h"

#include "lib/bitmap_data_master.h"
#include "lib/fade.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "story/tables.h"

bool isCollected(SceneContext& ctx, int man, int ending) {
    const plat::Value& comp = ctx.so().data.get(savekey::charEndComp);
    return comp.get(man).get(ending).asInt() == 1;
}

int collectedCount(SceneContext& ctx, int man) {
    int k = 0;
    for (int e = 1; e <= KakeraHeartNakami::SLOTS; ++e) k += isCollected(ctx, man, e) ? 1 : 0;
    return k;
}

// ---- the heart ---------------------------------------------------------------------------------

KakeraHeartNakami::KakeraHeartNakami(SceneContext& ctx) : plat::Clip(BEAT_FRAMES), ctx_(ctx) {
    name = "kakeraHeartNakami";
    kakeraart::buildHeart(*this, glow_);
    // poseHeart is given *glow_, so buildHeart must have set glow_ before the poser is installed
    // and frame 1 is posed.
    setPoser([this](plat::Clip&, int f) { kakeraart::poseHeart(*this, *glow_, f); });
    gotoAndStop(1);
    mouseChildren = false;
}

KakeraHeartNakami::~KakeraHeartNakami() = default;

void KakeraHeartNakami::_setReset() {
    for (int k = 1; k <= SLOTS; ++k) {
        picture[k]->picture = nullptr;
        slot[k]->visible = false;
    }
}

// Both arrays are filled from index 1 to 5 only, hence the range check before indexing. A null
// picture empties the slot and hides it.
void KakeraHeartNakami::_setImage(int k, int m) {
    if (k < 1 || k > SLOTS) return;
    plat::Picture pic = ctx_.pictures().getKakera(m, k);
    picture[k]->picture = pic;
    if (pic) {
        picture[k]->x = -pic->width() / 2.0;
        picture[k]->y = -pic->height() / 2.0;
    }
    slot[k]->visible = pic != nullptr;
}

int KakeraHeartNakami::fillCollected(int m, int except) {
    _setReset();
    int k = 0;
    // e walks the endings while k counts the slots: with endings 2 and 4 collected and except 4,
    // only ending 2 counts, so slot 1 is filled and 1 is returned.
    for (int e = 1; e <= SLOTS; ++e)
        if (e != except && isCollected(ctx_, m, e)) _setImage(++k, m);
    return k;
}

bool KakeraHeartNakami::filled(int k) const { return k >= 1 && k <= SLOTS && picture[k]->picture && slot[k]->visible; }

// ---- the popup ---------------------------------------------------------------------------------

KakeraPop::KakeraPop(SceneContext& ctx) : plat::Clip(ENTRANCE_END), ctx_(ctx) {
    name = "kakera_pop";
    const auto& d = ctx.display();
    auto heart = plat::make<KakeraHeartNakami>(ctx);
    kakeraart::buildPop(*this, {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}, heart);
    addFrameScript(IDLE_FRAME, [this] { stop(); });
    addFrameScript(ENTRANCE_END, [this] { stop(); });
    gotoAndStop(IDLE_FRAME);
    text_matome->gotoAndStop(1);
    heart_matome->gotoAndStop(1);
    visible = false;
    // _naka is created by buildPop, so the listener can only be added after it.
    ctx_.click().addEventListener(_naka, [this](plat::Event&) { onYes(); });
}

KakeraPop::~KakeraPop() = default;

void KakeraPop::_start(int m, int e) {
    man = m;
    ending = e;
    sinsaCheck = ctx_.ads().sinsaCheck();
    ad_waku->visible = sinsaCheck;
    text_matome->y = sinsaCheck ? TEXT_Y_ADS : TEXT_Y;
    heart_matome->y = sinsaCheck ? HEART_Y_ADS : HEART_Y;
    yes_btn->y = sinsaCheck ? BUTTON_Y_ADS : BUTTON_Y;

    char_txt->setText(ctx_.tables().getCharData(m, 3));
    _exsitFlg = 0;
    stat = FADE_IN;
    visible = true;
    alpha = 0;
    adStarted_ = soundPlayed_ = false;

    // The fragments held before, in order, then the new one in the next slot.
    const int k = kizon_kakera->fillCollected(m, e);
    // fillCollected left out e in case it is already recorded, so for e from 1 to 5 at most four
    // slots are taken and newSlot stays within 1 to 5.
    newSlot = k + 1;
    konkaiPicture->picture = ctx_.pictures().getKakera(m, newSlot);
    if (konkaiPicture->picture) {
        konkaiPicture->x = -konkaiPicture->picture->width() / 2.0;
        konkaiPicture->y = -konkaiPicture->picture->height() / 2.0;
    }
    kakeraart::dressPop(*this);
    gotoAndPlay(2);
    heart_matome->gotoAndPlay(2);
    text_matome->gotoAndPlay(2);
}

void KakeraPop::_loop() {
    if (!soundPlayed_ && heart_matome->currentFrame() == KAKERA_FRAME) {
        ctx_.sound().playSE("SE_KAKERA");
        soundPlayed_ = true;
    }
    if (sinsaCheck && !adStarted_ && currentFrame() == AD_FRAME) {
        if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->start(*_ad, false);
        adStarted_ = true;
    }
    switch (stat) {
        case FADE_IN:
            if (fade::in(*this, 0.1)) stat = SHOWN;
            break;
        case FADE_OUT:
            if (fade::out(*this, 0.1)) {
                _exsitFlg = 1;
                stat = CLOSED;
            }
            break;
        default:
            break;
    }
}

void KakeraPop::onYes() {
    // A press is refused with SE_CANCEL during the entrance and once closing has begun, so the
    // fade-out cannot be started twice.
    if (currentFrame() < ENTRANCE_END || _exsitFlg == 1 || stat == FADE_OUT || stat == CLOSED) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    stat = FADE_OUT;
    if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->stop();
}

void KakeraPop::_remove() { ctx_.click().removeEventListener(_naka); }
