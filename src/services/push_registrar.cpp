/*
 * Registers the device for remote push in two steps. regist asks the system for a token, and
 * onToken later sends that token to the push server in a GET request. Both stop at once when the
 * constructor found no push environment in the descriptor.
 */
#include "services/push_registrar.h"

#include <cctype>
#include <utility>

#include "lib/my_util.h"
#include "platform/http.h"
#include "platform/services.h"

namespace {

constexpr int kTimeoutMs = 15000;

// Query text from UTF-8: letters, digits and "@-_.*+/" stay, every other byte is %XX.
std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 valid for isalnum and as indexes into hex. A space,
    // 0x20, becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::string("@-_.*+/").find(char(c)) != std::string::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

PushRegistrar::PushRegistrar(std::string appId, std::string clientId, std::string pushHost,
                             const std::string& descriptor, RemotePushPlatform* platform, plat::Http* http)
    : appId_(std::move(appId)), clientId_(std::move(clientId)), host_(std::move(pushHost)),
      environment_(environmentOf(descriptor)), platform_(platform), http_(http) {}

std::string PushRegistrar::environmentOf(const std::string& descriptor) {
    std::string s = descriptor;
    // All blanks go first, so the entries and their commented forms match however the descriptor
    // is laid out.
    for (const char* blank : {"\n", "\r", "\t", " ", "\u3000"}) s = MyUtil::xReplace(s, blank, "");
    s = MyUtil::xReplace(s, "<!--<string>development</string>-->", "");
    s = MyUtil::xReplace(s, "<!--<string>production</string>-->", "");
    // Production wins if both entries are active.
    if (s.find("<string>production</string>") != std::string::npos) return "production";
    if (s.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

std::string PushRegistrar::registUrl(const std::string& token) const {
    const std::string base = plat::hostUrl(host_, "/APN/regist.php");
    if (base.empty()) return base;
    return base + "?registration_id=" + encode(token) + "&app_id=" + encode(appId_) + "&client_id=" + encode(clientId_) +
           "&apn_div=" + encode(environment_);
}

void PushRegistrar::regist(int64_t nowMs) {
    if (!active() || !platform_) return;
    // The flag lets the first attempt through whatever the clock reads. After an attempt at 0, a
    // call at 59999 is dropped and one at 60000 goes on.
    if (attempted_ && nowMs - lastAttemptMs_ < RETRY_MS) return;
    attempted_ = true;
    lastAttemptMs_ = nowMs;
    if (!platform_->supported()) return;
    // The callback keeps a bare pointer to this object, which must therefore still exist when the
    // token arrives.
    platform_->subscribe([this](const std::string& token) { onToken(token); });
}

void PushRegistrar::onToken(const std::string& token) {
    if (!active() || !http_) return;
    const std::string address = registUrl(token);
    if (address.empty()) return;
    http_->get(address, kTimeoutMs, [](const plat::HttpResponse&) {});
}
