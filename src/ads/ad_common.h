#pragma once
// What the advertising needs from the rest of the game, handed in when the ad manager is built:
// the application's answers (suspended state, music, the covering ads' callbacks) and the
// runtime services (loop, clock, HTTP, web views, browser, stage, display size, NG list store).
// Also the small text helpers of the ad requests.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace plat {
class Loop;
class Clock;
class Http;
class WebViewFactory;
class Browser;
class Stage;
class DisplayObject;
}  // namespace plat
class MyFileObject;

// The application object's side of the advertising.
class AdApplication {
public:
    virtual ~AdApplication() = default;
    // The app is in the background (its frames stopped).
    virtual bool isSuspended() const = 0;
    // Background music, paused while the idle interstitial is up.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // The full-screen own ad and the own-app wall report here. The application re-activates the
    // banner slots (AdManager::_adActiveAll) in the last three.
    virtual void call_zengamen_ok() = 0;
    virtual void call_zengamen_ng() = 0;
    virtual void call_zengamen_stop(int flag) = 0;
    virtual void call_appJisha_stop(int flag) = 0;
};

struct AdServices {
    plat::Loop* loop = nullptr;
    const plat::Clock* clock = nullptr;
    plat::Http* http = nullptr;
    plat::WebViewFactory* webViews = nullptr;
    plat::Browser* browser = nullptr;
    plat::Stage* stage = nullptr;  // the covering ads are put on it; its pointer hook feeds idleness
    // The logical display (the stage fitted to the screen, margins included).
    double displayWidth = 640, displayHeight = 960;
    double frameRate = 24;
    // The "ng_ad_string" store of the NG list (nullptr: no store, the list lives for the run).
    MyFileObject* ngStore = nullptr;
    // The ad network's click host: navigations to it stay inside the covering ads' views.
    std::string clickHost;

    // The services of the installed runtime (plat::rt()), with the display the application
    // fitted to the device (the stage's display size).
    static AdServices fromRuntime();

    // The display as a rectangle in stage coordinates (the stage centred in it).
    plat::Rect displayRect() const {
        return {-(displayWidth - 640) / 2, -(displayHeight - 960) / 2, displayWidth, displayHeight};
    }
};

namespace adtext {
// Percent-encodes a query value from UTF-8; letters, digits and "@-_.*+/" stay as they are.
std::string encode(const std::string& value);
// "k1=v1&k2=v2" in the given order, values encoded.
std::string query(const std::vector<std::pair<std::string, std::string>>& kv);
// The back-end host's address rule (plat::hostUrl): "http://" + host + path; a host given with
// its own http:// or https:// keeps it. An empty host gives "" (nothing can be requested).
std::string hostUrl(const std::string& host, const std::string& path);
// The address with everything from "&xram=" on removed.
std::string cutXram(const std::string& url);
std::string trim(const std::string& s);
// The error-page test of the ad pages: an empty title, or one containing "404", "Not" or
// "ページが" anywhere.
bool isErrorTitle(const std::string& title);
// Stage rectangle of a placeholder element (its bounds on the stage, hidden or not).
plat::Rect stageRectOf(const plat::DisplayObject* placeholder);
}  // namespace adtext

// Announcements of a slot (nothing in the game acts on them; traces and tests listen).
enum class AdEvent { DISPLAY_OK, DISPLAY_NG, CLICK };
