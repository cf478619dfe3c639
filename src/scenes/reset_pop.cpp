/*
 * Builds the popup once, hidden, with its card still undrawn, then fits it to a man each time
 * _open runs. _open fills in the name, colours and ad layout and starts the fade, and _loop moves
 * stat on as the fades finish. The two button handlers read stat and _is_ok to decide whether a
 * tap counts. _remove takes the handlers off at the end.
 */
#include "scenes/reset_pop.h"

#include "lib/art_kit.h"
#include "lib/fade.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "scenekit/scene_ads.h"
#include "scenes/collection_art.h"
#include "scenes/select_scene_art.h"
#include "story/tables.h"

// The look: a card in his colour over the veil, his handle name, the question with a note that
// the collection stays, the ad's frame when ads are live, and the two buttons.
namespace {

// 56 + 528 = 584, which leaves the same 56 on the right of a 640 wide layout, so the card is
// centred on x = 320 like the texts.
constexpr double CARD_X = 56, CARD_W = 528;

// Clears the old drawing first, since the card is redrawn on every _open. With ads it runs from
// 120 to 730 (610 high), without them from 200 to 680 (480 high).
void layoutCard(plat::Shape& card, bool ads, int man) {
    auto& g = card.graphics;
    g.clear();
    const double top = ads ? 120 : 200, bottom = ads ? 730 : 680;
    collectionart::card(g, {CARD_X, top, CARD_W, bottom - top}, theme::characterColor(man));
    // A small heart over the name, in his colour.
    g.beginFill(theme::characterColor(man));
    artkit::heartPath(g, 320, top + 24, 0.7, 40);
    g.endFill();
}

}  // namespace

ResetPop::ResetPop(SceneContext& ctx) : ctx_(ctx) {
    name = "reset_pop";
    const auto& d = ctx.display();
    addChild(collectionart::veil({-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}).get());
    auto card = plat::make<plat::Shape>();
    card->mouseEnabled = false;
    card_ = artkit::named(*this, card, "card");

    auto nameT = collectionart::centredText("name_txt", "", 34, theme::INK, true, 500, 0);
    nameT->x += 320;
    name_txt = artkit::named(*this, nameT, "name_txt");
    auto bunsyo = plat::make<plat::Sprite>();
    bunsyo->x = 320;
    bunsyo->mouseEnabled = false;
    artkit::named(*bunsyo, collectionart::centredText("question", QUESTION, theme::TEXT_LARGE, theme::INK, true, 500, 0), "question");
    artkit::named(*bunsyo, collectionart::centredText("note", NOTE, theme::TEXT_MIN, theme::MUTED, false, 500, 84), "note");
    _bunsyo = artkit::named(*this, bunsyo, "_bunsyo");

    no_btn = artkit::named(*this, collectionart::plainButton("no_btn", "やめる", 220), "no_btn");
    yes_btn = artkit::named(*this, collectionart::primaryButton("yes_btn", "はじめから", 240), "yes_btn");
    // The origins are the centres, so the 220 wide button spans 84 to 304 and the 240 wide one 318
    // to 558, leaving a gap of 14.
    no_btn->x = 320 - 126;
    yes_btn->x = 320 + 118;
    _adWaku = artkit::named(*this, collectionart::adFrame("_adWaku", 170, 366, 300, 250), "_adWaku");
    _ad = artkit::named(*this, collectionart::adPlace("_ad", 170, 366, 300, 250), "_ad");
    visible = false;

    ctx_.click().addEventListener(yes_btn, [this](plat::Event&) { onYes(); });
    ctx_.click().addEventListener(no_btn, [this](plat::Event&) { onNo(); });
}

ResetPop::~ResetPop() = default;

void ResetPop::_open(int m) {
    man = m;
    stat = FADE_IN;
    alpha = 0;
    visible = true;
    _is_ok = 0;
    collectionart::setCentred(*name_txt, ctx_.tables().getCharData(m, 3));
    // Worked out again for each name, because the box width can change with the text.
    name_txt->x = 320 - name_txt->boxWidth() / 2;
    auto f = name_txt->format();
    f.color = selectart::shade(theme::characterColor(m), 0.15);
    name_txt->setFormat(f);

    // Read once per opening, so the positions, the card's height and the ad's start all follow the
    // same answer.
    sinsaCheck = ctx_.ads().sinsaCheck();
    _adWaku->visible = sinsaCheck;
    name_txt->y = sinsaCheck ? NAME_Y_ADS : NAME_Y;
    _bunsyo->y = sinsaCheck ? QUESTION_Y_ADS : QUESTION_Y;
    // The buttons' tops sit at the layout's line (their origin is their centre).
    yes_btn->y = no_btn->y = (sinsaCheck ? BUTTONS_Y_ADS : BUTTONS_Y) + 38;
    layoutCard(*card_, sinsaCheck, m);
    if (sinsaCheck)
        if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->start(*_ad, false);
}

void ResetPop::_loop() {
    switch (stat) {
        case FADE_IN:
            if (fade::in(*this, 0.1)) stat = SHOWN;
            break;
        case FADE_OUT:
            if (fade::out(*this, 0.1)) stat = CLOSED;
            break;
        default:
            break;
    }
}

void ResetPop::stopAd() {
    if (SceneAdSlot* s = ctx_.ads().slot(AD_SLOT)) s->stop();
}

void ResetPop::onNo() {
    // The stat test drops taps during either fade, and the _is_ok test drops a No that comes after
    // a Yes.
    if (stat != SHOWN || _is_ok != 0) return;
    ctx_.sound().playSE("SE_CLICK");
    stat = FADE_OUT;
    stopAd();
}

void ResetPop::onYes() {
    if (stat != SHOWN || _is_ok != 0) return;
    ctx_.sound().playSE("SE_CLICK");
    // stat stays SHOWN here, so _is_ok alone blocks a second tap until _open clears it.
    _is_ok = 1;
    stopAd();
}

// The handlers hold this and the destructor does not take them off, so call this before the popup
// is destroyed.
void ResetPop::_remove() {
    ctx_.click().removeEventListener(yes_btn);
    ctx_.click().removeEventListener(no_btn);
}
