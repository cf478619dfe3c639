/*
 * Fills the service bundle the ads run on from the installed runtime, and supplies small helpers
 * for request addresses, page titles and placeholder positions. Only fromRuntime() reads global
 * state; the helpers keep none, so they can be called in any order.
 */
#include "ads/ad_common.h"

#include <cmath>

#include "platform/display.h"
#include "platform/loop.h"
#include "platform/runtime.h"
#include "platform/services.h"

AdServices AdServices::fromRuntime() {
    AdServices s;
    // Without a runtime the defaults stand: null services, a 640 x 960 display and 24 frames per
    // second.
    if (!plat::hasRuntime()) return s;
    plat::Runtime& r = plat::rt();
    s.loop = r.loop;
    s.clock = r.clock;
    s.http = r.http;
    s.webViews = r.webViews;
    s.browser = r.browser;
    s.stage = r.stage;
    if (r.stage) {  // fitted to the device by the application at start-up
        s.displayWidth = r.stage->displayWidth;
        s.displayHeight = r.stage->displayHeight;
    }
    if (r.loop && r.loop->frameRate() > 0) s.frameRate = r.loop->frameRate();
    return s;
}

namespace adtext {

std::string encode(const std::string& value) { return plat::urlEncode(value); }

std::string query(const std::vector<std::pair<std::string, std::string>>& kv) {
    std::string out;
    for (const auto& [k, v] : kv) {
        if (!out.empty()) out += '&';
        // Only the value is encoded; a key must already be fit for a query.
        out += k + "=" + encode(v);
    }
    return out;
}

std::string hostUrl(const std::string& host, const std::string& path) { return plat::hostUrl(host, path); }

std::string cutXram(const std::string& url) {
    size_t at = url.find("&xram=");
    // "p?a=1&xram=5&b=2" becomes "p?a=1": parameters after the marker go too.
    return at == std::string::npos ? url : url.substr(0, at);
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool isErrorTitle(const std::string& title) {
    return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
           title.find("ページが") != std::string::npos;
}

plat::Rect stageRectOf(const plat::DisplayObject* placeholder) {
    if (!placeholder) return {-1000, -1000, 0, 0};
    plat::Rect r = placeholder->getBounds(nullptr);
    // Empty bounds carry no position, so the placeholder's origin is mapped to the stage and
    // returned with zero size.
    if (r.isNone()) {
        plat::Point p = placeholder->localToGlobal({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return r;
}

}  // namespace adtext
