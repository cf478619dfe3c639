// The talk screen's frame, its opening and closing, the header's buttons, the interest indicator,
// the bad-end warning, the gauge view and the open button's tutorial. The log lives in
// kobetu_talk_log.cpp, the reply panel and the urge hearts in kobetu_talk_reply.cpp.
#include "screens/kobetu_talk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/conversation_engine.h"
#include "lib/theme.h"
#include "lib/fade.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "screens/kobetu_talk_art.h"
#include "screens/photo_dialog.h"
#include "screens/point_gauge.h"
#include "screens/saisoku_heart.h"
#include "story/tables.h"

using namespace plat;

namespace {
// The display in stage coordinates: it starts at minus the margins, so the strips outside the
// stage are covered too.
Rect displayRect(const SceneDisplay& d) { return {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}; }
}  // namespace

KobetuTalk::KobetuTalk(SceneContext& ctx) : ctx_(ctx) {
    name = "kobetuTalk";
    // Half of the height the display has beyond the stage. A display 100 units taller gives 50:
    // the header moves up by 50 and the footer down by 50.
    hosei = (ctx.display().displayHeight - plat::STAGE_HEIGHT) / 2;
    kobetuart::TalkParts p = kobetuart::buildTalk(*this, displayRect(ctx.display()));
    _haikei = p.haikei;
    _masker = p.masker;
    _container = p.container;
    _ueMati = p.ueMati;
    meter_hukidasi = p.meterHukidasi;
    aite_keitai = p.aiteKeitai;
    _sitaMati = p.sitaMati;
    _header = p.header;
    _midasi = p.midasi;
    back_btn = p.backBtn;
    reset_btn = p.resetBtn;
    _footer = p.footer;
    open_btn = p.openBtn;
    _hensin = p.hensin;
    for (int i = 1; i <= 3; ++i) {
        hensinBtn[size_t(i)] = p.hensinBtn[i];
        selectTxt[size_t(i)] = p.selectTxt[i];
        hyoka[size_t(i)] = p.hyoka[i];
        kivet[size_t(i)] = p.kivet[i];
        kivet_b[size_t(i)] = p.kivetB[i];
    }
    _endogo = p.endogo;
    endogoBtn[1] = p.endogoBtn[1];
    endogoBtn[2] = p.endogoBtn[2];
    _saisoku = p.saisoku;
    playTicketBtn = p.ticketBtn;
    ticketSuTxt = p.ticketSu;
    badMaeEffect = p.badMaeEffect;
    overlay_ = p.overlay;

    point_gauge = make<PointGauge>(ctx);
    point_gauge->x = 0;
    point_gauge->y = 0;
    p.gaugeHolder->addChild(point_gauge.get());

    MyClickManager& click = ctx.click();
    click.addEventListener(back_btn, [this](Event&) { onBack(); });
    click.addEventListener(reset_btn, [this](Event&) { onReset(); });
    click.addEventListener(open_btn, [this](Event&) { _input_open(true); });
    click.addEventListener(playTicketBtn, [this](Event&) { onTicket(); });
    click.addEventListener(_saisoku, [this](Event&) { onSaisoku(); });
    for (int i = 1; i <= 3; ++i) {
        click.addEventListener(hensinBtn[size_t(i)], [this, i](Event&) { onChoice(i); });
        click.setKey(hensinBtn[size_t(i)], i);
    }
    for (int i = 1; i <= 2; ++i) {
        click.addEventListener(endogoBtn[size_t(i)], [this, i](Event&) { onEndButton(i); });
        click.setKey(endogoBtn[size_t(i)], i);
    }

    // Holding a finger on the log (or the background) lets the gauge show through.
    for (DisplayObject* o : {static_cast<DisplayObject*>(_container), static_cast<DisplayObject*>(_haikei)}) {
        // The last argument names this screen as the listener's owner; _remove relies on it to
        // take these listeners off with removeListenersOf.
        o->addEventListener(ev::MOUSE_DOWN, [this](Event&) { gaugeTouch(true); }, this);
        o->addEventListener(ev::ROLL_OVER, [this](Event& e) {
            // Rolling over counts only while the pointer is already pressed, so a finger sliding
            // onto the log shows the gauge but a hovering mouse does not.
            if (e.currentTarget && e.currentTarget->stage() && e.currentTarget->stage()->pointerPressed()) gaugeTouch(true);
        }, this);
        o->addEventListener(ev::MOUSE_UP, [this](Event&) { gaugeTouch(false); }, this);
        o->addEventListener(ev::ROLL_OUT, [this](Event&) { gaugeTouch(false); }, this);
    }

    fitDisplay();
    visible = false;
    x = CLOSED_X;
}

KobetuTalk::~KobetuTalk() = default;

// Gives 0 when there is no runtime or clock, so callers need no check of their own.
int64_t KobetuTalk::now() const { return plat::hasRuntime() && plat::rt().clock ? plat::rt().clock->getTimer() : 0; }

// The header rises and the footer sinks into a taller display's strips; the log's view grows
// with them. With ads live the footer sits above the banner at the display's foot.
void KobetuTalk::fitDisplay() {
    // The footer side is raised by this much while ads are live. With hosei 50 the footer sits at
    // FOOTER_Y + 50 without ads, and at that value less the strip height with them. The header
    // side ignores it.
    const double lift = sinsaCheck ? theme::AD_STRIP_HEIGHT : 0;
    kobetuart::fitTalk(*this, displayRect(ctx_.display()), hosei, lift);
    _header->y = -hosei;
    baseFooterY = kobetuart::FOOTER_Y + hosei - lift;
    _footer->y = baseFooterY;
    baseMaskerY = (kobetuart::LOG_TOP + kobetuart::LOG_BOTTOM) / 2;
    _masker->y = baseMaskerY;
    _ueMati->y = kobetuart::UE_MATI_Y - hosei;
    sitaMatiX_ = 58;
    _sitaMati->y = kobetuart::SITA_MATI_Y + hosei - lift;
    // Made on the first call, which comes from the constructor, and kept from then on. _open and
    // _loop use myScroll without a null test, so this call must stay in the constructor.
    if (!myScroll) {
        _container->y = baseMaskerY;
        myScroll = std::make_unique<MyScroll>(_container);
        myScroll->_start();
        myScroll->checkMySize();
        myScroll->OrderDepth(1);
    }
    _hensin->visible = _endogo->visible = _saisoku->visible = false;
    _sitaMati->gotoAndStop(2);
    _sitaMati->visible = false;
}

// Puts the screen in place and clears what the last talk left behind, but loads nothing of the man
// himself. kobetu_data_reload has to come after it: run the other way round, the resets here would
// wipe the endNo and the bad-end warning that it sets.
void KobetuTalk::_open() {
    if (!selfRegistered_) {
        // The screen itself only remembers when the log was pressed, for the tap test of faces
        // and photos; it is never darkened. (Registered once the screen has its shared owner.)
        selfRegistered_ = true;
        ctx_.click().addEventListener(this, [this](Event&) {
            if (myScroll) downt = myScroll->downT;
        });
        ctx_.click().setDownMeido(this, 0);
    }
    visible = true;
    x = OPEN_X;
    y = 0;
    fitDisplay();  // ads may have gone live since the last opening
    _footer->y = baseFooterY;
    _masker->y = baseMaskerY;
    _container->y = baseMaskerY;
    myScroll->checkMySize();
    myScroll->OrderDepth(0);

    open_btn->gotoAndStop(1);
    _hensin->visible = _endogo->visible = _saisoku->visible = false;
    _input_open_flg = 0;
    _input_move = 0;
    mask_move = false;
    ueDasita = false;
    _close_flg = 0;
    upMotion = 0;
    endNo = 0;
    endGo = 0;
    cntDownFlg = 0;
    matiTime = 0;  // a countdown left in another man's talk says nothing about this one
    hensin_select = 0;
    gaugeDispStat = 0;
    gaugeDispCnt = 0;
    _container->alpha = 1;
    ticketAnim = 0;
    for (int i = 1; i <= 3; ++i) hyoka[size_t(i)]->visible = false;
    playTicketBtn->visible = false;
    playTicketBtn->alpha = 1;
    ctx_.click().setDefaultMeido(playTicketBtn, 0);

    badMaeEffectFlg = 0;
    badMaeEffect->gotoAndStop(1);
    badMaeEffect->visible = false;
    _sitaMati->gotoAndStop(2);
    _sitaMati->visible = false;
    _sitaMati->x = 3000;
    _ueMati->y = kobetuart::UE_MATI_Y - hosei;
    _ueMati->visible = true;
    _ueMati->gotoAndPlay(1);
    if (resetPop) resetPop->hide();

    for (int i = 1; i <= 3; ++i) hensinBtn[size_t(i)]->visible = true;
    recallHearts();
    _ticketReload();
}

// Fills the screen for the man in tantouNo, which must be set before the call.
void KobetuTalk::kobetu_data_reload(ConversationEngine& engine) {
    const int c = tantouNo;
    const Value& rec = engine.record();
    const Tables& tables = ctx_.tables();
    talkReset(static_cast<int>(rec.get(savekey::charTokuten).get(c).asInt()), tables.getStoryHentoMax(c));
    kobetuart::dressTalk(*this, c);

    _midasi->setText(tables.getCharData(c, 3));
    // Centres the name on x 320: a box 200 wide is placed at 220 and reaches to 420.
    _midasi->x = -_midasi->boxWidth() / 2 + 320;
    // Must be set before kivetChange below, which shows the interest indicator only while endNo is
    // 0. A route that has ended also darkens the ticket button.
    endNo = engine.routeState(c);
    ctx_.click().setDefaultMeido(playTicketBtn, endNo == 0 ? 0 : -0.3);

    kivetChange(static_cast<int>(rec.get(savekey::ch_kivet).get(c).asInt()));
    shSinkoudo = engine.shSinkoudo(c);
    chSinkoudo = engine.chSinkoudo(c);

    // The warning belongs to the row as it stands before a waiting message is delivered (a
    // delivered row warns by itself when it arrives).
    const bool warns = engine.kobetu_warnsOnOpen(c);
    kobetu_reload(engine.kobetu_log(c));

    if (warns) {
        ctx_.sound().playSE("SE_BUNKI");
        // Starts in the holding state at full alpha, without the fade-in that badWarning gives,
        // and never starts the tutorial. The kivetChange call swaps the normal indicator shown
        // above for its warning version.
        badMaeEffectFlg = 2;
        badMaeEffect->alpha = 1;
        badMaeEffect->x = BAD_EFFECT_X;
        badMaeEffect->visible = true;
        badMaeEffect->gotoAndPlay(1);
        kivetChange(myKivet, 1);
    }
    if (rec.get(savekey::ticketSiyoArray).get(c).asInt() == 1) _ticketSiyo();
}

void KobetuTalk::_close() {
    // Only moves the screen away and hides it; log, popups and touch registrations stay for the
    // next _open. _remove is the one that drops them.
    x = CLOSED_X;
    visible = false;
}

void KobetuTalk::_remove() {
    _container->removeListenersOf(this);
    _haikei->removeListenersOf(this);
    MyClickManager& click = ctx_.click();
    for (DisplayObject* o : {static_cast<DisplayObject*>(back_btn), static_cast<DisplayObject*>(reset_btn),
                             static_cast<DisplayObject*>(open_btn), static_cast<DisplayObject*>(playTicketBtn),
                             static_cast<DisplayObject*>(_saisoku), static_cast<DisplayObject*>(this)})
        click.removeEventListener(o);
    for (int i = 1; i <= 3; ++i) click.removeEventListener(hensinBtn[size_t(i)]);
    for (int i = 1; i <= 2; ++i) click.removeEventListener(endogoBtn[size_t(i)]);
    clearLog();
    if (photoDialog) photoDialog->_remove();
    if (resetPop) resetPop->_remove();
    if (kakeraPop) kakeraPop->_remove();
    if (myScroll) myScroll->_remove();
}

// Advances everything by one step per call, so all fades and blinks here are measured in frames,
// not in time. Results are left in flags such as _close_flg, _reset_flg and animSyuryo.
void KobetuTalk::_loop() {
    ticketBrightness();
    myScroll->play_loop();
    if (resetPop) {
        resetPop->_loop();
        if (resetPop->yes()) {
            // The answer is cleared so that the next frame does not act on it again. A confirmed
            // reset raises both flags, while onBack raises _close_flg alone, which is how the two
            // ways out can be told apart.
            resetPop->clearYes();
            _reset_flg = 1;
            _close_flg = 1;
        }
    }
    if (kakeraPop) kakeraPop->_loop();
    if (ticketAnim == 1) {
        // A step of 0.04 takes 25 frames from alpha 0 to 1. Only the first mark is tested for the
        // end, so the three have to start from the same alpha. The small tolerance is there
        // because repeated 0.04 steps need not add up to exactly 1.
        for (int i = 1; i <= 3; ++i) hyoka[size_t(i)]->alpha = std::min(1.0, hyoka[size_t(i)]->alpha + 0.04);
        if (hyoka[1]->alpha >= 1 - 1e-9) ticketAnim = 2;
    }
    if (_input_move == 1) slideStep();
    warningStep();
    for (auto& h : saisokuArr) h->_loop();
    checkTaps();
    if (photoDialog) photoDialog->_loop();
    gaugeViewStep();
    tut3Step();
    point_gauge->_loop();
    if (_sitaMati->visible) kobetuart::animateWaitDots(*_sitaMati, ++waitDotsCnt_);
}

// ---- header buttons ------------------------------------------------------------------------

void KobetuTalk::onBack() {
    // Leaving is refused with the cancel sound while a close is already pending, the gauge
    // animation runs or a tutorial holds the screen through tutTyu.
    if (_close_flg != 0 || gaugeAnimating() || tutTyu != 0) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    _close_flg = 1;
}

void KobetuTalk::onReset() {
    if (_reset_flg != 0 || gaugeAnimating() || tutTyu != 0) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    // Only opens the question; the reset flag is raised in _loop once the popup reports a yes.
    _open_reset();
}

void KobetuTalk::_open_reset() {
    // The popup is made on first use and kept for later ones. Without a maker, or if it returns
    // null, nothing opens.
    if (!resetPop && resetPopMaker) {
        resetPop = resetPopMaker();
        if (resetPop) overlay_->addChild(&resetPop->view());
    }
    if (resetPop) {
        resetPop->_open(tantouNo, 0);
        // Moved to the top on every opening, since the overlay also holds the other popup and the
        // tutorial pointer, which may have been added later.
        overlay_->setChildIndex(&resetPop->view(), overlay_->numChildren() - 1);
    }
    ctx_.click().setDefaultMeido(playTicketBtn, endNo == 0 ? 0 : -0.3);
}

void KobetuTalk::_startKakera(int chara, int ending) {
    if (!kakeraPop && kakeraPopMaker) {
        kakeraPop = kakeraPopMaker();
        if (kakeraPop) {
            overlay_->addChild(&kakeraPop->view());
            kakeraPop->view().x = -100;
            kakeraPop->view().y = -100;
        }
    }
    if (kakeraPop) {
        kakeraPop->_open(chara, ending);
        overlay_->setChildIndex(&kakeraPop->view(), overlay_->numChildren() - 1);
    }
    ctx_.click().setDefaultMeido(playTicketBtn, -0.3);
}

// ---- interest indicator and bad-end warning ------------------------------------------------

void KobetuTalk::kivetChange(int level, int bad) {
    // A level of 0, as from an empty record, becomes 1, and anything above 3 becomes 3. All six
    // clips are parked before one is shown, so two never overlap. During the gauge animation none
    // is shown; the level waits in myKivet until gaugeViewStep brings it up at the end.
    myKivet = std::clamp(level, 1, 3);
    for (int i = 1; i <= 3; ++i)
        for (Clip* c : {kivet[size_t(i)], kivet_b[size_t(i)]}) {
            c->visible = false;
            c->gotoAndStop(1);
            c->x = KIVET_PARK.x;
            c->y = KIVET_PARK.y;
        }
    if (!gaugeAnimating() && endNo == 0) showKivet(myKivet, bad == 1);
}

void KobetuTalk::showKivet(int level, bool bad) {
    Clip* c = bad ? kivet_b[size_t(level)] : kivet[size_t(level)];
    c->x = KIVET_POS.x;
    c->y = KIVET_POS.y;
    c->visible = true;
    c->gotoAndPlay(1);
}

// For a warning that arises while the talk is open: it starts at alpha 0 and warningStep fades it
// in. The first warning ever also starts the tutorial, and tutTyu then makes the back and reset
// buttons refuse.
void KobetuTalk::badWarning(bool firstEver) {
    badMaeEffectFlg = 1;
    badMaeEffect->alpha = 0;
    badMaeEffect->x = BAD_EFFECT_X;
    badMaeEffect->visible = true;
    badMaeEffect->gotoAndPlay(1);
    kivetChange(myKivet, 1);
    ctx_.sound().playSE("SE_BUNKI");
    if (firstEver) {
        tut4Flg = 1;
        tut4Cnt = 0;
        tutTyu = 1;
    }
}

void KobetuTalk::warningStep() {
    // State 0 is off, 1 fades in, 2 holds and 3 fades out, with about ten frames to each fade.
    // Nothing in this function leads from 2 to 3; the hold lasts until badMaeEffectFlg is set from
    // elsewhere.
    switch (badMaeEffectFlg) {
        case 1:
            badMaeEffect->alpha += 0.1;
            if (badMaeEffect->alpha > 1 - 1e-9) {
                badMaeEffect->alpha = 1;
                badMaeEffectFlg = 2;
            }
            break;
        case 2:
            // Counted only in the holding state, so the 24 frames begin after the fade-in is
            // complete.
            if (tut4Flg == 1 && ++tut4Cnt >= 24) tut4Flg = 2;
            break;
        case 3:
            badMaeEffect->alpha -= 0.1;
            if (badMaeEffect->alpha < 1e-9) {
                badMaeEffect->visible = false;
                badMaeEffect->x = 3000;
                // Parked off the stage with its alpha back at 1.
                badMaeEffect->alpha = 1;
                badMaeEffectFlg = 0;
            }
            break;
        default:
            break;
    }
}

void KobetuTalk::setEndNo(int e) {
    // Affects the ticket button at once, but an interest indicator already on show stays until the
    // next kivetChange.
    endNo = e;
    ctx_.click().setDefaultMeido(playTicketBtn, endNo == 0 ? 0 : -0.3);
}

// ---- the gauge view ------------------------------------------------------------------------

void KobetuTalk::upMotion_start() {
    // Starts a run that gaugeViewStep carries through: the log fades out, the gauge rises, the log
    // fades back in, and upMotion returns to 0.
    upMotion = 1;
    gaugeDispStat = 1;
    gaugeDispCnt = 0;
}

void KobetuTalk::setAddPoint(int points) { point_gauge->setAddPoint(points); }

void KobetuTalk::gaugeTouch(bool down) {
    // During the animation touches are ignored; otherwise lifting a finger would set state 3 and
    // bring the log back before the gauge had finished.
    if (gaugeAnimating()) return;
    // A release with nothing faded also sets state 3; the next step finds the alpha already at 1
    // and falls straight back to 0.
    gaugeDispStat = down ? 1 : 3;
    gaugeDispCnt = 0;
}

void KobetuTalk::gaugeViewStep() {
    Sprite& text = *point_gauge->text_mc;
    // A finger that scrolls the log is reading it, not looking for the gauge.
    if (!gaugeAnimating() && (gaugeDispStat == 1 || gaugeDispStat == 2) && myScroll->mouseDownFlg == 3) {
        gaugeDispStat = 3;
        gaugeDispCnt = 0;
    }
    switch (gaugeDispStat) {
        case 0:
            _container->alpha = 1;
            text.alpha = 0.5;
            break;
        case 1:
            // The count bounds the fade, and the alpha test ends it sooner when the log was
            // already partly faded, as when a finger comes down again during the fade back. State
            // 2 then pins the alpha at 0.1, wherever the steps stopped.
            if (gaugeDispCnt < GAUGE_DISP_CNT_MAX && _container->alpha >= 0.1) {
                ++gaugeDispCnt;
                _container->alpha -= 1.0 / GAUGE_DISP_CNT_MAX;
                text.alpha = std::min(1.0, text.alpha + 0.05);
            } else {
                gaugeDispStat = 2;
                gaugeDispCnt = 0;
                // The gauge starts to rise only now, when the log no longer covers it. A plain
                // touch just shows the gauge as it is.
                if (gaugeAnimating()) point_gauge->startGaugeUp();
            }
            break;
        case 2:
            _container->alpha = 0.1;
            text.alpha = 1;
            if (gaugeAnimating() && point_gauge->gaugeEnd == 1) {
                // Taken back at once so that the next animation does not end on an old signal.
                // endNo must already hold the new ending by this time, because animSyuryo is
                // raised only for 4 and above.
                point_gauge->gaugeEnd = 0;
                if (endNo >= 4) animSyuryo = 1;
                gaugeDispStat = 3;
                gaugeDispCnt = 0;
            }
            break;
        case 3:
            if (gaugeDispCnt < GAUGE_DISP_CNT_MAX && _container->alpha < 1) {
                ++gaugeDispCnt;
                _container->alpha = std::min(1.0, _container->alpha + 1.0 / GAUGE_DISP_CNT_MAX);
                text.alpha = std::max(0.5, text.alpha - 0.05);
            } else {
                gaugeDispStat = 0;
                gaugeDispCnt = 0;
                if (gaugeAnimating()) {
                    upMotion = 0;
                    // Shows the level that kivetChange stored but held back during the animation.
                    if (endNo == 0) showKivet(myKivet, false);
                    tut3Start();
                }
            }
            break;
        default:
            break;
    }
}

// ---- tutorial 3: the open button blinks -----------------------------------------------------

void KobetuTalk::tut3Start() {
    MyFileObject& so = ctx_.so();
    // Runs once per save record, and not before shSinkoudo has reached 2.
    if (std::as_const(so.data).get(savekey::tutEnd).get(3).asInt() != 0 || shSinkoudo < 2) return;
    if (!tut3MC) {
        auto clip = kobetuart::buildTut3Pointer();
        clip->name = "tut3MC";
        tut3MC = static_cast<Clip*>(overlay_->addChild(clip.get()));
    }
    const double lift = sinsaCheck ? theme::AD_STRIP_HEIGHT : 0;
    tut3MC->x = kobetuart::TUT3_X;
    // Uses the same shift as the footer in fitDisplay, so the pointer keeps its place beside it on
    // taller displays and above the banner.
    tut3MC->y = kobetuart::TUT3_Y + hosei - lift;
    tut3MC->visible = true;
    tut3MC->gotoAndPlay(1);
    if (auto* anim = tut3MC->findAs<Clip>("_anim")) anim->gotoAndPlay(1);
    tut3Flg = 1;
    tut3Cnt = 0;
    tut3Dotti = 0;
    // Saved at the start rather than at the end, so leaving the talk halfway does not bring the
    // tutorial back.
    so.data[savekey::tutEnd][3] = 1;
    so.flush();
}

void KobetuTalk::tut3Step() {
    if (tut3Flg != 1) return;
    // The count passes 12 on the 13th call, so the button stays 13 frames dark, then 13 frames
    // normal, and so on.
    if (++tut3Cnt > 12) {
        tut3Cnt = 0;
        tut3Dotti = tut3Dotti == 0 ? -0.3 : 0;
        setOpenBrightness(tut3Dotti);
    }
}

void KobetuTalk::tut3Stop() {
    tut3Flg = 0;
    if (tut3MC) {
        tut3MC->gotoAndStop(1);
        if (auto* anim = tut3MC->findAs<Clip>("_anim")) anim->gotoAndStop(1);
        tut3MC->visible = false;
        tut3MC->x = 3000;
    }
    // The blink may be stopped in its dark half, so the normal brightness is put back here. This
    // also works when the pointer was never built.
    setOpenBrightness(0);
}

void KobetuTalk::setOpenBrightness(double l) { ctx_.click().setDefaultMeido(open_btn, l); }
