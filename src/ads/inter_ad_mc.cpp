/*
 * Counts idle frames and puts up the interstitial when they reach the limit. The constructor
 * creates two slots, loads the first and hooks into the frame loop and the stage's pointer
 * callback. From then on _loop() raises the idle count, a pointer event zeroes it, and show()
 * picks the fresher finished page. dispFlg marks the ad as shown and halts the counting until
 * _stop() clears it; the close button goes through onClose(), which also wakes the manager's
 * slots.
 */
#include "ads/inter_ad_mc.h"

#include <cmath>

#include "ads/ad.h"
#include "ads/ad_art.h"
#include "ads/ad_manager.h"
#include "platform/clock.h"
#include "platform/loop.h"

BaseInterAdMC::BaseInterAdMC(AdManager& manager, const std::string& url, std::shared_ptr<plat::Sprite> art)
    : view(std::move(art)), manager_(manager) {
    const AdServices& s = manager_.services();
    dummy_ = view->find("ad_dummy");
    closeBtn_ = view->find("close_btn");
    if (dummy_) dummy_->visible = false;

    // The size comes from the placeholder, with 600 x 500 when the art has none.
    ad1 = std::make_unique<Ad>(manager_, url, 3600, dummy_ ? dummy_->width() : 600, dummy_ ? dummy_->height() : 500, 1);
    ad2 = std::make_unique<Ad>(manager_, url, 3600, ad1->width, ad1->height, 1);
    ad1->_set_position(dummy_);
    ad2->_set_position(dummy_);
    ad1->_reload();
    ad = ad1.get();

    lastCMTime = nowSec();
    kirikaeCntNow = 0;
    adChangeCntNow = 0;
    adChangeCntMax = frames(60);

    view->visible = false;
    if (s.stage) s.stage->addChild(view.get());
    if (closeBtn_) {
        // A click: press and release on the button, the pointer not leaving it in between.
        closeBtn_->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event&) { closePressed_ = true; }, this);
        closeBtn_->addEventListener(plat::ev::ROLL_OUT, [this](plat::Event&) { closePressed_ = false; }, this);
        closeBtn_->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event&) {
            bool pressed = closePressed_;
            closePressed_ = false;
            if (pressed && dispFlg == 1) onClose();
        }, this);
    }

    if (s.stage) {
        // The earlier hook is kept and called after this one, so its owner still hears every
        // pointer event. The destructor puts it back, so a hook installed later must be removed
        // before this object goes.
        previousPointerHook_ = s.stage->onAnyPointer;
        s.stage->onAnyPointer = [this] {
            if (listening_) houchiFPSCntNow = 0;
            if (previousPointerHook_) previousPointerHook_();
        };
    }
    if (s.loop) frameId_ = s.loop->addEnterFrame([this] { _loop(); });
}

BaseInterAdMC::~BaseInterAdMC() {
    const AdServices& s = manager_.services();
    if (s.loop && frameId_) s.loop->removeEnterFrame(frameId_);
    if (s.stage) s.stage->onAnyPointer = previousPointerHook_;
    if (closeBtn_) closeBtn_->removeListenersOf(this);
    if (view && view->parent()) view->parent()->removeChild(view.get());
}

int64_t BaseInterAdMC::nowSec() const {
    const plat::Clock* c = manager_.services().clock;
    return c ? c->nowMs() / 1000 : 0;
}

// Durations become frame counts: 3 s at 24 frames per second is 72.
int BaseInterAdMC::frames(double sec) const { return int(std::lround(sec * manager_.services().frameRate)); }

void BaseInterAdMC::setSceneChangeOn(bool on) {
    sceneChangeOn = on;
    if (!on) {
        kirikaeCntNow = 0;
        lastCMTime = nowSec();
    }
}

void BaseInterAdMC::setHouchiOn(bool on) {
    houchiOn = on;
    if (!on) houchiFPSCntNow = 0;
    listening_ = on;
}

void BaseInterAdMC::setHouchiDispSec(int sec) {
    // Zero or a negative number of seconds switches the idle trigger off, as _loop() returns early
    // on such a limit.
    houchiFPSCntMax = frames(sec);
    lastCMTime = nowSec();
}

void BaseInterAdMC::clear() {
    kirikaeCntNow = 0;
    lastCMTime = nowSec();
    houchiFPSCntNow = 0;
}

bool BaseInterAdMC::is_ad_conmplete() const { return ad1->is_conmplete() || ad2->is_conmplete(); }

void BaseInterAdMC::_loop() {
    if (manager_.appSuspended() || dispFlg == 1) return;
    // Counted before the idle checks, so the refresh interval advances even while the idle trigger
    // is off.
    ++adChangeCntNow;
    if (houchiFPSCntMax <= 0 || !houchiOn || !manager_.sinsaCheck()) return;
    ++houchiFPSCntNow;
    // Equality makes this a single attempt per idle run. At 24 frames per second a 60 s limit is
    // 1440 frames, and the refresh comes at 1368.
    if (houchiFPSCntNow == houchiFPSCntMax - frames(3)) ad_reload();
    if (houchiFPSCntNow >= houchiFPSCntMax) _start_houchi();
}

void BaseInterAdMC::ad_reload() {
    // A refresh needs more than 60 s of counted frames after construction and more than 90 s after
    // the previous refresh, however often the idle point is reached.
    if (adChangeCntNow <= adChangeCntMax) return;
    Ad* older = ad1->timeStamp > ad2->timeStamp ? ad2.get() : ad1.get();
    older->_reload();
    adChangeCntNow = 0;
    adChangeCntMax = frames(90);
}

bool BaseInterAdMC::show(bool houchi) {
    // Runs before it is known whether a page is ready. A failed idle start therefore waits a whole
    // idle period instead of trying again on the next frame.
    clear();
    houtiDisp = 0;
    if (dispFlg == 1) {
        manager_._stop_jishaWall();
        manager_._stop_jishaZengamen();
        manager_._adChudanAll();
        if (houchi) houtiDisp = 1;
        return true;
    }
    bool c1 = ad1->is_conmplete(), c2 = ad2->is_conmplete();
    Ad* chosen = nullptr;
    // The later timeStamp wins; on a tie ad2 is shown, while ad_reload() would refresh ad1.
    if (c1 && c2) chosen = ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
    else if (c1) chosen = ad1.get();
    else if (c2) chosen = ad2.get();
    if (!chosen) return false;

    manager_._stop_jishaWall();
    manager_._stop_jishaZengamen();
    // Comes after the two stops, whose reports can make the application re-activate the slots.
    manager_._adChudanAll();
    dispFlg = 1;
    view->visible = true;
    ad = chosen;
    ad->_start(dummy_);
    if (plat::Stage* st = manager_.services().stage) st->addChild(view.get());  // on top
    if (houchi) {
        // Records that the music was paused here, so that onClose() resumes it only after an idle
        // start.
        houtiDisp = 1;
        manager_.application().pauseMusic();
    }
    return true;
}

bool BaseInterAdMC::_start() { return show(false); }
bool BaseInterAdMC::_start_houchi() { return show(true); }

void BaseInterAdMC::_stop() {
    if (dispFlg != 1) return;
    view->visible = false;
    if (ad) ad->_stop();
    dispFlg = 0;
    houtiDisp = 0;
    lastCMTime = nowSec();
    kirikaeCntNow = 0;
    houchiFPSCntNow = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
    _stop();
    manager_._adActiveAll();
}

void BaseInterAdMC::onClose() {
    // Must be read before _stop(), which resets houtiDisp to 0 and would leave the music paused.
    if (houtiDisp == 1) manager_.application().resumeMusic();
    _stop_and_ad_active();
}

InterAdMC::InterAdMC(AdManager& manager)
    : BaseInterAdMC(manager, manager.interUrl(), adart::buildInterAd(manager.services().displayRect())) {}
