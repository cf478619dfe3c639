/*
 * Keeps the fragment list, first from the store and then from the server. fetch() ends in onBody()
 * or onFailure(); a failure arms a timer that calls fetch() again, and done_ ends that cycle after
 * the first 2xx answer. Both sources pass through keep(), which enforces the limits.
 */
#include "ads/ad_ng.h"

#include "ads/ad_common.h"
#include "lib/my_util.h"
#include "persistence/my_file_object.h"
#include "platform/http.h"
#include "platform/loop.h"
#include "persistence/save_keys.h"

AD_NG::AD_NG(plat::Loop* loop, plat::Http* http, MyFileObject* store, std::string host)
    : loop_(loop), http_(http), store_(store), host_(std::move(host)) {
    if (store_) {
        // A missing or wrongly typed entry becomes an empty array, so the loop below can rely on
        // its length.
        if (!store_->data[savekey::ngArray].isArray()) store_->data[savekey::ngArray] = plat::Value::array();
        const plat::Value& a = store_->data[savekey::ngArray];
        for (int64_t i = 0; i < a.length() && ngArray.size() < MAX_ENTRIES; ++i)
            if (a[i].isString()) keep(a[i].asString());
        // A store written with more than the list keeps (an older game, a damaged file) is
        // written again with what was kept, so it costs nothing at the next start.
        if (a.length() != int64_t(ngArray.size())) save();
    }
    fetch();
}

AD_NG::~AD_NG() {
    if (http_ && request_) http_->cancel(request_);
}

bool AD_NG::retrying() const { return retry_ && retry_->running(); }

void AD_NG::fetch() {
    if (done_) return;
    if (http_ && request_) {
        http_->cancel(request_);  // close the request that failed or hangs
        request_ = 0;
    }
    std::string url = adtext::hostUrl(host_, PATH);
    // The changing number keeps a cache from answering in the server's place.
    if (!url.empty()) url += "?xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    if (!http_) {
        onFailure();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    request_ = http_->get(url, TIMEOUT_MS, [this, alive](const plat::HttpResponse& r) {
        // Must come before any member is touched: the weak pointer has expired once this object is
        // gone.
        if (alive.expired()) return;
        request_ = 0;
        if (r.ok && r.status >= 200 && r.status < 300) onBody(r.body);
        else onFailure();
    });
}

void AD_NG::onBody(const std::string& body) {
    // Set before the body is looked at, so an empty 2xx answer also ends the retries.
    done_ = true;
    if (retry_) retry_->stop();
    std::string t = adtext::trim(body);
    if (t.empty()) return;  // keeps what it had
    ngArray.clear();
    size_t from = 0;
    while (ngArray.size() < MAX_ENTRIES) {
        // "a\r\nb" yields "a", then from = 3 and the rest, "b". The trim above removed trailing
        // line breaks, so they add no entry.
        size_t at = t.find("\r\n", from);
        keep(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    save();
}

void AD_NG::save() {
    if (!store_) return;
    plat::Value a = plat::Value::array();
    for (const std::string& s : ngArray) a.push(s);
    store_->data[savekey::ngArray] = a;
    store_->flush();
}

void AD_NG::keep(std::string fragment) {
    // A dropped fragment uses up no place, so later ones can still fill the list.
    if (ngArray.size() >= MAX_ENTRIES || fragment.size() > MAX_ENTRY_BYTES) return;
    ngArray.push_back(std::move(fragment));
}

void AD_NG::onFailure() {
    // Without a loop there is no timer, and the stored list serves for the whole run.
    if (!loop_ || done_) return;
    if (!retry_) {
        retry_ = std::make_unique<plat::Timer>(*loop_, RETRY_MS);
        retry_->onTimer = [this] { fetch(); };
    }
    if (!retry_->running()) retry_->start();
}
