#pragma once
// Ad: one ad slot, a web view of fixed size laid over the game, with its one-second reload timer,
// the error-page test and the click-out rule. A screen starts it over an invisible placeholder
// of its layout; it shows only once its page has loaded and been accepted, and is hidden by
// moving the view off the screen. A click leaves for the browser only after the player tapped it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_common.h"
#include "ads/ad_tap_gate.h"
#include "platform/geometry.h"

namespace plat {
class WebView;
class Timer;
class DisplayObject;
}  // namespace plat

// What a slot asks of its manager.
class AdHost {
public:
    virtual ~AdHost() = default;
    virtual const AdServices& services() const = 0;
    virtual bool appSuspended() const = 0;
    // A covering ad holds slots of this kind hidden: the full-screen own ad or the wall is on
    // screen, or the interstitial is and the slot is a banner slot (kind 0).
    virtual bool holdsHidden(int shurui) const = 0;
    // The first accepted page of the run makes ads live.
    virtual void pageAccepted() = 0;
    virtual std::vector<std::string> ngList() const = 0;
};

// The click-out decision shared by the slots and the covering ads: whether a navigation of the
// view from `current` to `next` leaves for the browser: the view shows the slot's own last
// request of an accepted page and the navigation goes somewhere else. Callers check their own
// exceptions (the NG list, or the click host) first.
bool adIsClickOut(const std::string& baseUrl, const std::string& lastUrl, bool accepted,
                  const std::string& current, const std::string& next);

class Ad {
public:
    static constexpr const char* RELOAD_SEC_ERROR = "AD ERROR:リロード秒数は30秒以上にしてください";
    static constexpr int RETRY_SEC = 10;
    static constexpr double OFF_Y = -1000;

    // url: the page with its query (without "&xram="). Throws std::invalid_argument with
    // RELOAD_SEC_ERROR for a reload interval below 30 s.
    Ad(AdHost& host, std::string url, int reloadSec, double width, double height, int shurui = 0);
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    // Shows the slot over a placeholder (nullptr: at its stored rectangle), loading it first if
    // it has no page; it reloads every reload_sec while shown.
    void _start(const plat::DisplayObject* placeholder = nullptr);
    // The same, without periodic reloads while it stays shown.
    void _start_no_reload(const plat::DisplayObject* placeholder = nullptr);
    // Moves the slot over a placeholder (at once when shown, else only remembered).
    void _set_position(const plat::DisplayObject* placeholder);
    void _set_rect(const plat::Rect& r);
    void _stop();
    void _chudan();
    void _onActive();
    void _reload();
    void _reload_sec_over();

    bool is_conmplete() const { return ngFlg == 0 && compFlg == 1; }
    bool is_start() const { return is_conmplete() && StartFlg == 1; }
    bool timerRunning() const;
    bool shown() const;  // the view lies at the slot's rectangle

    // State, as the game's other parts read it.
    std::string url;      // base URL
    std::string lastUrl;  // the last requested URL (base + "&xram=" + n)
    double x = -1000, y = -1000, width = 0, height = 0;
    int ngFlg = 99;  // 99 never loaded, 1 failed, 0 loaded or loading
    int compFlg = 0;
    int StartFlg = 0;
    int start_reload_flg = 1;
    int chudanFlg = 0;
    int timerCnt = 0;
    int reload_sec = 60;
    int64_t timeStamp = 0;  // wall-clock second of the last accepted load
    int shurui = 0;         // 0 banner slot, 1 interstitial slot

    std::function<void(AdEvent)> onEvent;
    plat::WebView* view() const { return view_.get(); }

private:
    void show();
    void hide();
    void announce(AdEvent e);
    void load(bool background);
    void onComplete();
    void onError();
    bool onLocationChanging(const std::string& next);
    void onTimer();
    void ensureTimer();
    bool offScreen() const { return x < -200 || y < -200 || width < 1 || height < 1; }

    AdHost& host_;
    AdTapGate tap_;
    std::unique_ptr<plat::WebView> view_;
    std::unique_ptr<plat::Timer> timer_;
};
