/*
 * Two covering ads are kept as a display-list frame plus a web view, and both are parked off the
 * screen or moved onto it instead of being built for each showing. CoverView loads and judges the
 * page, then reports through onAccepted or onFailed; the owner sets StartFlg when it wants the
 * page seen, and an accepted page stays hidden until then. Zengamen preloads in its constructor,
 * limits the wait after _start() by a timer and empties the page on closing. Appjisha loads on
 * _start() and keeps an accepted page for the next opening.
 */
#include "ads/zengamen.h"

#include "ads/ad.h"
#include "ads/ad_art.h"
#include "ads/ad_manager.h"
#include "lib/my_util.h"
#include "platform/loop.h"
#include "platform/services.h"
#include "platform/web_view.h"

// ---- the covering ads' web view ------------------------------------------------------------

CoverView::CoverView(AdManager& manager, std::string url_, const plat::Rect& r)
    : url(std::move(url_)), rect(r), manager_(manager), tap_(manager.services().clock) {
    // Without a factory view_ stays null; load() then takes its failure path and the other methods
    // skip the view.
    if (plat::WebViewFactory* f = manager_.services().webViews) view_ = f->create(r.width, r.height);
    if (view_) {
        // It has its full size even while parked, so a page can load unseen and be shown by moving
        // the rectangle alone.
        view_->setRect({Zengamen::OFF, Zengamen::OFF, r.width, r.height});
        view_->onComplete = [this] { onComplete(); };
        view_->onError = [this](const std::string&) { onError(); };
        view_->onLocationChanging = [this](const std::string& next) { return onLocationChanging(next); };
        view_->onTouch = [this] { tap_.touched(); };
    }
}

CoverView::~CoverView() {
    if (view_) {
        // The handlers capture this, so they are detached before the members are destroyed; an
        // event raised during teardown finds nothing to call.
        view_->onComplete = nullptr;
        view_->onError = nullptr;
        view_->onLocationChanging = nullptr;
        view_->onTouch = nullptr;
    }
}

void CoverView::load() {
    ngFlg = 0;
    compFlg = 0;
    // The "&" requires url to carry a query already. The random number varies the address between
    // loads, though a repeat is possible; lastUrl keeps the exact address for the click-out test.
    lastUrl = url + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    loading_ = view_ && !url.empty() && view_->load(lastUrl);
    if (!loading_) {
        // The view refuses the address (no back-end host): fail on the loop, like a load error.
        if (plat::Loop* loop = manager_.services().loop) {
            // The posted task can outlive this object. alive_ dies with it, so the expired weak
            // pointer stops the task from touching a destroyed view.
            std::weak_ptr<int> alive = alive_;
            loop->post([this, alive] { if (!alive.expired()) onError(); });
        }
    }
}

void CoverView::showView() {
    if (view_) view_->setRect(rect);
}

void CoverView::hideView() {
    if (view_) view_->setRect({Zengamen::OFF, Zengamen::OFF, rect.width, rect.height});
}

void CoverView::empty() {
    StartFlg = 0;
    loading_ = false;
    compFlg = 0;
    // 99 differs from the failed state 1, so Zengamen::startView() may load again after an
    // ordinary close or a timeout.
    ngFlg = 99;
    if (view_) view_->clear();
    hideView();
}

void CoverView::onComplete() {
    if (!view_) return;
    loading_ = false;
    // A completion that follows an error must not turn the failure into an acceptance; only load()
    // clears the mark.
    if (ngFlg == 1) {
        hideView();
        return;
    }
    if (adtext::isErrorTitle(view_->title())) {
        // Only an empty title is forgiven after acceptance. A non-empty error title still fails
        // the page.
        if (compFlg == 1 && view_->title().empty()) return;  // a navigation inside the accepted page
        ngFlg = 1;
        hideView();
        if (onFailed) onFailed();
        return;
    }
    ngFlg = 0;
    // This is set even when the owner is not showing the ad: a preload accepted with StartFlg 0
    // stays hidden, and the next _start() finds compFlg 1 and shows it at once.
    compFlg = 1;
    if (onAccepted) onAccepted();
}

void CoverView::onError() {
    loading_ = false;
    ngFlg = 1;
    hideView();
    if (onFailed) onFailed();
}

bool CoverView::onLocationChanging(const std::string& next) {
    if (!view_) return true;
    const std::string& host = manager_.services().clickHost;
    if (!host.empty()) {
        // An address with the click host anywhere but at its very start stays in this view: a host
        // behind an eight-character scheme gives at = 8 and passes, while at = 0 goes on to the
        // click-out test.
        size_t at = next.find(host);
        if (at != std::string::npos && at > 0) return true;
    }
    if (adIsClickOut(url, lastUrl, compFlg == 1, view_->location(), next)) {
        // Both outcomes cancel the navigation here, so the ad page stays loaded; the touch noted
        // by onTouch decides whether the browser opens the address.
        if (!tap_.take()) return false;  // the page's own doing: it keeps its ad
        if (plat::Browser* b = manager_.services().browser) b->open(next);
        return false;
    }
    return true;
}

AdZengamen::AdZengamen(AdManager& manager) : CoverView(manager, manager.zengamenUrl(), adart::ZENGAMEN_VIEW_RECT) {}

// ---- the full-screen own ad ----------------------------------------------------------------

Zengamen::Zengamen(AdManager& manager, double alpha, int kind) : manager_(manager) {
    const AdServices& s = manager_.services();
    view = adart::buildZengamen(s.displayRect(), alpha);
    haikei = dynamic_cast<plat::Clip*>(view->find("haikei"));
    mememe = view->find("mememe");
    loading = dynamic_cast<plat::Clip*>(view->find("loading"));
    if (haikei) {
        haikei->gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
        // The frame with its close button stays hidden until complete(), so there is nothing to
        // close while the page is awaited.
        haikei->visible = false;
        if (auto* close = haikei->find("close_btn"))
            close->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event&) { if (isDisp()) _stop(); }, this);
    }
    // Parking comes before joining the stage, otherwise the frame would sit at its built position.
    offScreen();
    if (s.stage) s.stage->addChild(view.get());

    adView = std::make_unique<AdZengamen>(manager_);
    // Both callbacks are set before load(), so no result of the preload can arrive without a
    // receiver.
    adView->onAccepted = [this] {
        if (adView->StartFlg == 1) {
            adView->showView();
            complete();
        }
    };
    adView->onFailed = [this] { error(); };
    adView->load();  // the preload, hidden
}

Zengamen::~Zengamen() {
    // The view is shared and may outlive this object, so the listener capturing this has to go.
    if (haikei)
        if (auto* close = haikei->find("close_btn")) close->removeListenersOf(this);
    if (view && view->parent()) view->parent()->removeChild(view.get());
}

bool Zengamen::timeoutRunning() const { return timer_ && timer_->running(); }

void Zengamen::set_alpha(double a) {
    if (mememe) mememe->alpha = a;
}

void Zengamen::offScreen() {
    // Parked off the stage until the next show; its loading indicator rests meanwhile (it turns
    // on only while shown and waiting for the page).
    view->x = OFF;
    view->y = OFF;
    adart::showLoading(loading, false);
    if (timer_) timer_->stop();
}

void Zengamen::_start() {
    if (haikei) haikei->visible = false;
    if (plat::Stage* st = manager_.services().stage) st->addChild(view.get());  // on top
    // The frame is still parked here, since error() moved it away when it set 9.
    if (stat == 9) {
        // Failed once in this run: never shown again; the screen is given back at once.
        manager_.application().call_zengamen_ng();
        return;
    }
    view->x = 0;
    view->y = 0;
    // An accepted page runs complete() inside this call, so the test below sees compFlg 1 and
    // starts neither indicator nor timer.
    startView();
    if (adView->compFlg != 1) {
        // Waiting for the page (the first time, or again after a close emptied the view): the
        // loading indicator shows and the screen comes back after 3 s at the latest.
        adart::showLoading(loading, true);
        if (!timer_ && manager_.services().loop) {
            timer_ = std::make_unique<plat::Timer>(*manager_.services().loop, TIMEOUT_MS, 1);
            timer_->onTimer = [this] { timeout(); };
        }
        if (timer_) {
            // The one timer is reused, and reset() gives each wait its full 3000 ms and its single
            // tick again.
            timer_->reset();
            timer_->start();
        }
    }
}

void Zengamen::startView() {
    // Set before anything else, so a preload still under way is shown as soon as it is accepted;
    // that case needs no further step here.
    adView->StartFlg = 1;
    if (adView->compFlg == 1) {
        adView->showView();
        complete();
    } else if (!adView->loading() && adView->ngFlg != 1) {
        adView->load();  // emptied by an earlier close: load again
    }
}

void Zengamen::complete() {
    if (haikei) haikei->visible = true;
    // A tick after this point would close the ad just shown.
    if (timer_) timer_->stop();
    adart::showLoading(loading, false);
    stat = 2;
    manager_.application().call_zengamen_ok();
}

void Zengamen::error() {
    // Read first, because empty() clears StartFlg. A failed preload is kept quiet here and
    // reported by the next _start().
    bool shown = adView->StartFlg == 1;
    stat = 9;
    offScreen();
    adView->empty();
    // empty() leaves 99, so the failure mark must be put back after it.
    adView->ngFlg = 1;
    if (shown) manager_.application().call_zengamen_ng();
}

void Zengamen::timeout() {
    if (adView->StartFlg != 1) return;
    // stat is left alone, so unlike after error() a later _start() may load and show the ad again.
    offScreen();
    adView->empty();
    manager_.application().call_zengamen_ng();
}

void Zengamen::_stop() {
    if (!isDisp()) return;
    offScreen();
    adView->empty();
    manager_.application().call_zengamen_stop(0);
}

// ---- the own-app wall ----------------------------------------------------------------------

AdAppJisha::AdAppJisha(AdManager& manager, const plat::Rect& inner, int displayHeight, int kind)
    : CoverView(manager, manager.wallUrl(kind, displayHeight), inner) {}

Appjisha::Appjisha(AdManager& manager, plat::Picture bg, plat::Picture close, plat::Picture title, int kind)
    : manager_(manager) {
    const AdServices& s = manager_.services();
    displayWidth = s.displayWidth;
    displayHeight = s.displayHeight;
    plat::Rect d = s.displayRect();
    inner = adart::appJishaInner(d);
    view = adart::buildAppJisha(d, bg, close, title);
    loading = dynamic_cast<plat::Clip*>(view->find("loading"));
    if (auto* btn = view->find("close_btn"))
        btn->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event&) { if (isDisp()) _stop(); }, this);
    view->x = OFF;
    view->y = OFF;
    adart::showLoading(loading, false);  // turns on only while shown and waiting for the page
    if (s.stage) s.stage->addChild(view.get());

    adView = std::make_unique<AdAppJisha>(manager_, inner, int(displayHeight), kind);
    // A page that arrives after the wall was closed only leaves compFlg at 1, ready for the next
    // opening.
    adView->onAccepted = [this] {
        if (adView->StartFlg == 1) {
            adView->showView();
            complete();
        }
    };
    adView->onFailed = [this] { stat = 9; };  // the wall stays up with its loading indicator
}

Appjisha::~Appjisha() {
    if (view) {
        if (auto* btn = view->find("close_btn")) btn->removeListenersOf(this);
        if (view->parent()) view->parent()->removeChild(view.get());
    }
}

void Appjisha::_start() {
    if (plat::Stage* st = manager_.services().stage) st->addChild(view.get());
    view->x = 0;
    view->y = 0;
    // After one success the page is kept, so reopening needs no indicator.
    if (stat != 2) adart::showLoading(loading, true);
    adView->StartFlg = 1;
    if (adView->compFlg == 1) {
        adView->showView();
        complete();
    } else {
        // Reached after a failed first load as well, so each reopening without an accepted page
        // tries again.
        adView->load();
    }
}

void Appjisha::complete() {
    adart::showLoading(loading, false);
    stat = 2;
}

void Appjisha::_stop() {
    if (!isDisp()) return;
    view->x = OFF;
    view->y = OFF;
    adart::showLoading(loading, false);
    adView->StartFlg = 0;
    // The page is hidden and not emptied; compFlg survives and the next _start() shows it without
    // loading.
    adView->hideView();
    manager_.application().call_appJisha_stop(0);
}
