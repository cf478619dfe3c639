/*
 * Drives one ad slot as a small state machine over a web view. _start, _reload and the one-second
 * timer request pages, and the view's callbacks decide whether a page is accepted; only an
 * accepted page of a started slot is moved on screen. ngFlg and compFlg hold the result of the
 * load, StartFlg and chudanFlg whether the slot is wanted and whether it is held back. onEvent
 * tells the listener of display changes and clicks.
 */
#include "ads/ad.h"

#include <stdexcept>

#include "lib/my_util.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/services.h"
#include "platform/web_view.h"

bool adIsClickOut(const std::string& baseUrl, const std::string& lastUrl, bool accepted,
                  const std::string& current, const std::string& next) {
    // Going to the same address or to the bare base URL is the slot's own page again, so it does
    // not count as a click.
    return adtext::cutXram(current) == baseUrl && next != current && next != baseUrl && accepted &&
           current == lastUrl;
}

Ad::Ad(AdHost& host, std::string url_, int reloadSec, double w, double h, int kind)
    : url(std::move(url_)), width(w), height(h), reload_sec(reloadSec), shurui(kind), host_(host),
      tap_(host.services().clock) {
    if (reloadSec < 30) throw std::invalid_argument(RELOAD_SEC_ERROR);
    const AdServices& s = host_.services();
    if (s.webViews) view_ = s.webViews->create(w, h);
    if (view_) {
        view_->setRect({-1000, -1000, w, h});
        view_->onComplete = [this] { onComplete(); };
        view_->onError = [this](const std::string&) { onError(); };
        view_->onLocationChanging = [this](const std::string& next) { return onLocationChanging(next); };
        view_->onTouch = [this] { tap_.touched(); };
    }
}

// The callbacks capture this slot, so they are cleared before its members go.
Ad::~Ad() {
    if (view_) {
        view_->onComplete = nullptr;
        view_->onError = nullptr;
        view_->onLocationChanging = nullptr;
        view_->onTouch = nullptr;
    }
}

bool Ad::timerRunning() const { return timer_ && timer_->running(); }

bool Ad::shown() const {
    if (!view_) return false;
    plat::Rect r = view_->rect();
    return r.x == x && r.y == y && r.width == width && r.height == height && !offScreen();
}

void Ad::announce(AdEvent e) {
    if (onEvent) onEvent(e);
}

void Ad::show() {
    if (view_) view_->setRect({x, y, width, height});
}

void Ad::hide() {
    if (view_) view_->setRect({x, OFF_Y, width, height});
}

void Ad::_set_rect(const plat::Rect& r) {
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
    if (StartFlg == 1 && is_conmplete() && chudanFlg == 0) show();
}

void Ad::_set_position(const plat::DisplayObject* placeholder) {
    if (!placeholder) return;
    _set_rect(adtext::stageRectOf(placeholder));
}

void Ad::_start(const plat::DisplayObject* placeholder) {
    if (placeholder) {
        plat::Rect r = adtext::stageRectOf(placeholder);
        x = r.x;
        y = r.y;
        width = r.width;
        height = r.height;
    }
    // A slot never given a rectangle still has x and y at -1000 and ends here, with StartFlg
    // unchanged.
    if (offScreen()) return;
    StartFlg = 1;
    start_reload_flg = 1;
    // ngFlg 0 with compFlg 0 is a load under way: it takes neither branch, and onComplete deals
    // with the page.
    if (is_conmplete()) {
        if (chudanFlg == 0 && host_.holdsHidden(shurui)) {
            _chudan();
        } else if (chudanFlg == 0) {
            show();
            announce(AdEvent::DISPLAY_OK);
        } else {
            hide();
            announce(AdEvent::DISPLAY_NG);
        }
    } else if (ngFlg == 99 || ngFlg == 1) {
        _reload();
    }
    ensureTimer();
}

void Ad::_start_no_reload(const plat::DisplayObject* placeholder) {
    _start(placeholder);
    // Must follow _start, which sets the flag to 1.
    start_reload_flg = 0;
}

// Page and timer are kept, so the next _start can show the page at once. timerCnt runs on too:
// with reload_sec 60, a loaded slot stopped for 90 seconds reloads on the first tick after _start.
void Ad::_stop() {
    StartFlg = 0;
    chudanFlg = 0;
    hide();
    announce(AdEvent::DISPLAY_NG);
}

// Unlike _stop this leaves StartFlg at 1, so _onActive can bring the page back.
void Ad::_chudan() {
    hide();
    announce(AdEvent::DISPLAY_NG);
    if (timerRunning()) chudanFlg = 1;
}

void Ad::_onActive() {
    chudanFlg = 0;
    if (StartFlg == 1 && is_conmplete()) {
        show();
        announce(AdEvent::DISPLAY_OK);
    } else if (StartFlg == 1 && ngFlg == 1) {
        _reload();
    }
    // onTimer stops the timer while the app is suspended.
    if (timer_ && !timer_->running()) timer_->start();
}

void Ad::load(bool background) {
    lastUrl = url + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    bool started = view_ && !url.empty() && view_->load(lastUrl);
    if (!started && !background) {
        hide();
        announce(AdEvent::DISPLAY_NG);
        ngFlg = 1;
    }
}

// The view is not moved here: unless the request itself fails, the old page keeps its place until
// onComplete or onError.
void Ad::_reload() {
    timerCnt = 0;
    ngFlg = 0;
    compFlg = 0;
    load(false);
}

void Ad::_reload_sec_over() {
    if (ngFlg == 99 || ngFlg == 1 || timerCnt >= reload_sec) _reload();
}

void Ad::onComplete() {
    if (!view_) return;
    // A page that finishes after a failure, such as onTimer's background retry, is not accepted.
    if (ngFlg == 1) {
        hide();
        return;
    }
    std::string title = view_->title();
    if (compFlg == 1 && title.empty()) return;  // a navigation inside the accepted page
    if (adtext::isErrorTitle(title)) {
        ngFlg = 1;
        hide();
        announce(AdEvent::DISPLAY_NG);
        return;
    }
    host_.pageAccepted();
    ngFlg = 0;
    compFlg = 1;
    timeStamp = host_.services().clock ? host_.services().clock->nowMs() / 1000 : 0;
    if (StartFlg == 1 && timerRunning() && chudanFlg == 0) {
        if (host_.holdsHidden(shurui)) {
            _chudan();
        } else {
            show();
            announce(AdEvent::DISPLAY_OK);
        }
    } else {
        hide();
        announce(AdEvent::DISPLAY_NG);
    }
}

void Ad::onError() {
    ngFlg = 1;
    hide();
    announce(AdEvent::DISPLAY_NG);
}

bool Ad::onLocationChanging(const std::string& next) {
    if (!view_) return true;
    std::vector<std::string> ng = host_.ngList();
    if (ng.empty()) return true;
    for (const std::string& s : ng) {
        std::string t = adtext::trim(s);
        // A listed fragment keeps the navigation in the view. Blank entries are skipped, since an
        // empty string is found in every address.
        if (!t.empty() && next.find(t) != std::string::npos) return true;
    }
    if (adIsClickOut(url, lastUrl, compFlg == 1, view_->location(), next)) {
        // Without a fresh tap it is the page's own doing: it goes neither to the browser nor
        // anywhere in the view, which keeps the ad.
        if (!tap_.take()) return false;
        announce(AdEvent::CLICK);
        if (plat::Browser* b = host_.services().browser) b->open(next);
        return false;
    }
    return true;
}

void Ad::ensureTimer() {
    if (!timer_) {
        plat::Loop* loop = host_.services().loop;
        // With no loop there is no timer, and onComplete then keeps the page hidden.
        if (!loop) return;
        timer_ = std::make_unique<plat::Timer>(*loop, 1000);
        timer_->onTimer = [this] { onTimer(); };
    }
    if (!timer_->running()) timer_->start();
}

void Ad::onTimer() {
    if (host_.appSuspended()) {
        timer_->stop();
        return;
    }
    ++timerCnt;
    if (ngFlg == 1) {
        // A failed slot loads its page again in the background; the failed mark stays, so the
        // result is never shown. The slot comes back through _reload.
        if (timerCnt % RETRY_SEC == 0) load(true);
        return;
    }
    // With reload_sec 60 this falls on the 60th tick after _reload set the count to 0.
    if (timerCnt >= reload_sec && StartFlg == 1 && start_reload_flg == 1) _reload();
}
