/*
 * Runs the popup that offers a video for a ticket and the smaller popup that hands the ticket
 * over. _open calls _reload, which copies the cool-down start and ticket count from the shared
 * record into members; _loop then runs per frame to count the wait down and to fade the reward
 * popup by ticketStat. The button handlers refuse or accept a press and leave flags for the owner
 * to read, and the video callback ends in _rewardEnd, which opens the reward popup. The bubble
 * code at the top serves both popups.
 */
#include "scenes/doga_pop.h"

#include <cmath>
#include <cstdio>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenes/video_rewards.h"
#include "story/tables.h"

namespace {
constexpr double kUnusable = -0.3;  // the darkened look of a button that cannot be used now
// Stage coordinates: the bubble is a child of the card, so the card's own position is subtracted
// before use.
constexpr double kBubbleX = 307, kBubbleY = 293;
constexpr double kThanksX = 340, kThanksY = 465;
}  // namespace

// ---- the man's bubble ----------------------------------------------------------------------

void CharBubble::say(SceneContext& ctx, int c, const std::string& line) {
    // The picture is reloaded only for a different man, so the per-frame calls from _loop just
    // change the text. A fresh bubble has character 0, which makes the first call for man 1 load
    // his face.
    if (c != character && face) {
        if (picture) face->removeChild(picture.get());
        picture.reset();
        if (plat::Picture pic = ctx.pictures().getFace(c); pic && pic->width() > 0) {
            picture = plat::make<plat::Bitmap>(pic);
            // Scaled by width to the diameter of the face circle: a 192-wide picture gets scale
            // 0.5 and starts at -48, -48. A taller picture hangs below the circle, where the
            // face's mask cuts it.
            const double size = 96;
            picture->scaleX = picture->scaleY = size / pic->width();
            picture->x = picture->y = -size / 2;
            face->addChildAt(picture.get(), 0);  // over the disc, under the ring
        }
        // Remembered even when no picture was found, so a missing face is not looked up again on
        // each frame.
        character = c;
    }
    if (text) text->setText(line);
    // Must follow setText, because the balloon's height is taken from the measured text.
    layoutCharBubble(*this);
}

// ---- the reward popup ----------------------------------------------------------------------

TicketGetPop::TicketGetPop(SceneContext& ctx) : ctx_(ctx) {
    name = "ticketGet_pop";
    parts = buildTicketGetArt(*this, ctx.display());
}

// Run by _rewardEnd for each watched video. The popup object is reused, so the previous bubble
// leaves the card before a new one is built.
void TicketGetPop::_open(int c) {
    if (bubble.root && parts.card) parts.card->removeChild(bubble.root.get());
    bubble = buildCharBubble(330);
    bubble.root->x = kThanksX - 320;  // the card is centred on the stage's middle
    bubble.root->y = kThanksY - parts.card->y;
    parts.card->addChild(bubble.root.get());
    bubble.say(ctx_, c, ctx_.tables().getDogaSerihu(c, DogaPop::THANKS));
    alpha = 0;
    visible = true;
    // Undoes the x of 3000 that _loop sets at the end of a fade-out.
    x = 0;
}

// ---- the video popup -----------------------------------------------------------------------

DogaPop::DogaPop(SceneContext& ctx, VideoRewards* video) : ctx_(ctx), video_(video) {
    name = "doga_pop";
    parts = buildDogaPopArt(*this, ctx.display());
    MyClickManager& click = ctx.click();
    // The three handlers hold a raw this, so they must be unregistered by _remove before the popup
    // goes.
    click.addEventListener(parts.miruBtn, [this](plat::Event&) { _miru(); });
    click.addEventListener(parts.back_btn, [this](plat::Event&) { _back(); });
    click.addEventListener(parts.tukauBtn, [this](plat::Event&) { _tukau(); });
    registered_ = true;
    visible = false;
    // Hidden and also parked off to the side until _open sets x back to 0; _close returns it to
    // this state.
    x = 4000;
}

// The context must outlive the popup, since _remove still reaches the click manager through it.
DogaPop::~DogaPop() {
    *alive_ = false;
    _remove();
}

void DogaPop::_remove() {
    // Lets the owner call _remove early; the destructor's second call then does nothing.
    if (!registered_) return;
    registered_ = false;
    MyClickManager& click = ctx_.click();
    click.removeEventListener(parts.miruBtn);
    click.removeEventListener(parts.back_btn);
    click.removeEventListener(parts.tukauBtn);
    if (ticketGet_pop) click.removeEventListener(ticketGet_pop->parts.back_btn);
}

std::string DogaPop::line(int column) const { return ctx_.tables().getDogaSerihu(charNo, column); }

// Changes the look alone. The listener stays registered, so _miru and _tukau test the conditions
// again on each press.
void DogaPop::setButton(plat::Sprite* b, bool usable) { ctx_.click().setDefaultMeido(b, usable ? 0 : kUnusable); }

void DogaPop::playSE(const char* se) { ctx_.sound().playSE(se); }

void DogaPop::_open(int character, int tab, int inputOpen, int countDown) {
    x = 0;
    visible = true;
    alpha = 0;
    charNo = character;
    // Needs charNo already set, for the bubble's line, and must precede the ticketSu test below.
    _reload();
    tukauFlg = 0;
    backFlg = 0;
    // All three must hold. With two tickets in hand tukaeruFlg becomes 1; with none the panel
    // still shows, but its button is darkened and _tukau refuses.
    if (tab == KAIWA_POP && inputOpen == 1 && countDown == 0) {
        // In a talk, choosing his reply: the ticket panel shows; usable with a ticket in hand.
        tukaeruFlg = ticketSu >= 1 ? 1 : 0;
        setButton(parts.tukauBtn, tukaeruFlg == 1);
        parts._twKakusi->visible = false;
        parts._oseru->visible = true;
    } else {
        tukaeruFlg = 0;
        setButton(parts.tukauBtn, false);
        parts._twKakusi->visible = true;
        parts._oseru->visible = false;
    }
}

void DogaPop::_reload() {
    const plat::Value& data = ctx_.so().data;
    // The record overrides the members, so a change kept only in zenkaiTime or ticketSu is lost at
    // the next reload.
    zenkaiTime = data.get(savekey::zenkaiDoga).asNumber();
    ticketSu = int(data.get(savekey::tickeSu).asInt());
    parts._nokori_ticket->setText("×" + std::to_string(ticketSu));
    if (!bubble.root) {
        bubble = buildCharBubble(430);
        bubble.root->x = kBubbleX - parts.card->x;
        bubble.root->y = kBubbleY - parts.card->y;
        parts.card->addChild(bubble.root.get());
    }
    if (!coolingDown()) {
        showReady();
    } else {
        bubble.say(ctx_, charNo, bubbleText());  // his face, even before the next frame's text
        setButton(parts.miruBtn, video_ && video_->isAdAvailable());
    }
}

// Without a video wrapper available is false, which gives the NO_VIDEO line and a darkened button.
void DogaPop::showReady() {
    const bool available = video_ && video_->isAdAvailable();
    bubble.say(ctx_, charNo, line(available ? VIDEO : NO_VIDEO));
    setButton(parts.miruBtn, available);
}

void DogaPop::_loop(double t) {
    // The reward popup fades in and out.
    if (ticketGet_pop) {
        if (ticketStat == 1) {
            // About 20 frames from clear to opaque; the fade-out below takes as long.
            ticketGet_pop->alpha += 0.05;
            if (ticketGet_pop->alpha >= 1) {
                ticketGet_pop->alpha = 1;
                ticketStat = 2;
            }
        } else if (ticketStat == 3) {
            ticketGet_pop->alpha -= 0.05;
            if (ticketGet_pop->alpha < 0) {
                ticketGet_pop->visible = false;
                ticketGet_pop->x = 3000;
                ticketGet_pop->alpha = 1;
                ticketStat = 0;
            }
        }
    }
    // The cool-down.
    if (!coolingDown()) return;
    // Both clocks are in milliseconds, the limit in seconds.
    const double elapsed = (t - zenkaiTime) / 1000;
    if (elapsed > NEXT_DOGA) {
        zenkaiTime = -1;
        // Cleared in the record as well as the member, or the next _reload would bring the
        // finished wait back.
        ctx_.so().data[savekey::zenkaiDoga] = -1.0;
        showReady();
        flush_negai = 1;
        return;
    }
    setButton(parts.miruBtn, false);
    // Flooring makes the text change once a second: 90.4 seconds elapsed leaves 1800 - 90 = 1710,
    // shown as 28:30.
    secToArray(NEXT_DOGA - std::floor(elapsed));
    bubble.say(ctx_, charNo, line(WAIT_BEFORE) + Str + line(WAIT_AFTER));
}

std::string DogaPop::coolDownText(double s) {
    // Written as a negation so that NaN ends here too, along with zero and negative values.
    if (!(s > 0)) return "00:00";
    // Fractions and whole hours are dropped: 3725.9 gives 125 seconds, shown as 02:05.
    const long r = long(s) % 3600;
    char out[16];
    std::snprintf(out, sizeof out, "%02ld:%02ld", r / 60, r % 60);
    return out;
}

void DogaPop::secToArray(double s) { Str = coolDownText(s); }

void DogaPop::_close() {
    alpha = 1;
    visible = false;
    x = 4000;
}

// ---- buttons -------------------------------------------------------------------------------

void DogaPop::_miru() {
    const bool playing = video_ && video_->inPlayingVideo();
    // The null test stands before isAdAvailable, so a popup without a wrapper just plays the
    // cancel sound.
    if (playing || coolingDown() || !video_ || !video_->isAdAvailable()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    std::weak_ptr<bool> alive = alive_;
    // The callback may come after the popup is destroyed, so it checks the flag before it touches
    // this.
    video_->playAd([this, alive] {
        if (auto a = alive.lock(); a && *a) _rewardEnd();
    });
}

void DogaPop::_back() {
    // A repeated press is ignored silently until _open, or the owner, clears the flag.
    if (backFlg == 1) return;
    if (video_ && video_->inPlayingVideo()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    backFlg = 1;
}

void DogaPop::_tukau() {
    if ((video_ && video_->inPlayingVideo()) || tukaeruFlg == 0) {
        playSE("SE_CANCEL");
        return;
    }
    // Spending also closes: both reports are raised by one press. ticketSu is left as it is.
    tukauFlg = 1;
    playSE("SE_CLICK");
    backFlg = 1;
}

void DogaPop::onTicketBack() {
    // A press during the fade-in is accepted and fades out from the opacity reached so far; a
    // press during the fade-out changes nothing.
    if (ticketStat == 3) return;
    ticketStat = 3;
}

void DogaPop::_rewardEnd() {
    rewardEndFlg = 1;
    // Built at the first reward and kept, so its button is registered once; _remove unregisters it
    // only if it exists.
    if (!ticketGet_pop) {
        ticketGet_pop = plat::make<TicketGetPop>(ctx_);
        addChild(ticketGet_pop.get());
        ctx_.click().addEventListener(ticketGet_pop->parts.back_btn, [this](plat::Event&) { onTicketBack(); });
    }
    ticketStat = 1;
    ticketGet_pop->_open(charNo);
    // Raised above the other children, so that the reward covers the video card.
    setChildIndex(ticketGet_pop.get(), numChildren() - 1);
    setButton(parts.miruBtn, false);
}
