#pragma once
// The full-screen own ad (shown on the opening or title scene once per run) and the own-app wall
// (a page of the maker's other apps, opened from the recommendations tab). Both cover the
// screen; while either is up the banner slots are suspended.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/ad_tap_gate.h"
#include "platform/display.h"
#include "platform/picture.h"

class AdManager;
namespace plat {
class WebView;
class Timer;
}  // namespace plat

// The web view of a covering ad: load state as in the slots, the error-page test, and the
// click-out rule with the click host instead of the NG list (leaving only after a tap, as the
// slots do).
class CoverView {
public:
    CoverView(AdManager& manager, std::string url, const plat::Rect& rect);
    ~CoverView();

    void load();          // a fresh "&xram=" each time
    void showView();
    void hideView();
    void empty();         // stop, blank page, nothing accepted
    bool loading() const { return loading_; }

    std::string url;      // base URL (with its query)
    std::string lastUrl;
    plat::Rect rect;      // where it shows
    int ngFlg = 99;       // 99 never loaded, 1 failed, 0 accepted
    int compFlg = 0;
    int StartFlg = 0;

    std::function<void()> onAccepted;  // a page passed the title test
    std::function<void()> onFailed;    // an error page or a web-view error
    plat::WebView* view() const { return view_.get(); }

private:
    void onComplete();
    void onError();
    bool onLocationChanging(const std::string& next);
    AdManager& manager_;
    AdTapGate tap_;
    std::unique_ptr<plat::WebView> view_;
    bool loading_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The view of the full-screen own ad.
class AdZengamen final : public CoverView {
public:
    explicit AdZengamen(AdManager& manager);
};

class Zengamen {
public:
    static constexpr int TIMEOUT_MS = 3000;
    static constexpr double OFF = -3000;

    // Puts itself off-screen on the display and preloads its page. kind 0 and 1 put the close
    // button on the frame's corner, others below the frame; the game uses kind 1.
    Zengamen(AdManager& manager, double alpha = 0.6, int kind = 1);
    ~Zengamen();

    void _start();
    void _stop();  // closes it if it is on screen (as the close button does)
    bool isDisp() const { return adView->StartFlg == 1; }
    void set_alpha(double a);

    int stat = 0;  // 0 not yet shown, 2 shown successfully, 9 failed
    std::shared_ptr<plat::Sprite> view;
    std::unique_ptr<AdZengamen> adView;
    plat::Clip* haikei = nullptr;
    plat::DisplayObject* mememe = nullptr;
    plat::Clip* loading = nullptr;
    bool timeoutRunning() const;

private:
    void startView();
    void complete();
    void error();
    void timeout();
    void offScreen();
    AdManager& manager_;
    std::unique_ptr<plat::Timer> timer_;
};

// The view of the own-app wall.
class AdAppJisha final : public CoverView {
public:
    AdAppJisha(AdManager& manager, const plat::Rect& inner, int displayHeight, int kind);
};

class Appjisha {
public:
    static constexpr double OFF = -3000;

    // Pictures of the background, close button and title (null ones are drawn). kind 1 (the
    // game's) shows "/prof/index.php", others "/prof/app_pro.php".
    Appjisha(AdManager& manager, plat::Picture bg, plat::Picture close, plat::Picture title, int kind = 1);
    ~Appjisha();

    void _start();
    void _stop();  // closes it if it is on screen
    bool isDisp() const { return adView->StartFlg == 1; }

    int stat = 0;  // 2 loaded, 9 failed
    double displayWidth = 640, displayHeight = 960;
    plat::Rect inner;  // the inner area on the stage
    std::shared_ptr<plat::Sprite> view;
    std::unique_ptr<AdAppJisha> adView;
    plat::Clip* loading = nullptr;

private:
    void complete();
    AdManager& manager_;
};
