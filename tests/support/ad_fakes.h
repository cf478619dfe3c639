#pragma once
// Fakes of the network and the web views for the advertising tests on the fake clock: requests
// and loads are recorded; the test answers them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/loop.h"
#include "platform/services.h"
#include "platform/web_view.h"

namespace testing_rt {

class FakeHttp final : public plat::Http {
public:
    explicit FakeHttp(plat::Loop& loop) : loop_(loop) {}
    struct Request {
        Id id;
        std::string url;
        int timeoutMs;
        Done done;
    };
    std::vector<Request> requests;  // every request, answered or not
    std::vector<Id> cancelled;

    Id get(const std::string& url, int timeoutMs, Done done) override {
        Id id = next_++;
        requests.push_back({id, url, timeoutMs, std::move(done)});
        open_[id] = requests.size() - 1;
        if (!plat::isWebUrl(url)) fail(id);
        return id;
    }
    void cancel(Id id) override {
        if (open_.erase(id)) cancelled.push_back(id);
    }
    // Answers the latest open request (on the loop, as the real one does).
    void respond(int status, std::string body) { respond(latestOpen(), status, std::move(body)); }
    void respond(Id id, int status, std::string body) {
        plat::HttpResponse r;
        r.ok = true;
        r.status = status;
        r.body = std::move(body);
        deliver(id, r);
    }
    void fail(Id id, bool timeout = false) {
        plat::HttpResponse r;
        r.timedOut = timeout;
        r.error = timeout ? "time-out" : "network error";
        deliver(id, r);
    }
    void failLatest() { fail(latestOpen()); }
    Id latestOpen() const { return open_.empty() ? 0 : open_.rbegin()->first; }
    size_t openCount() const { return open_.size(); }

private:
    void deliver(Id id, const plat::HttpResponse& r) {
        auto it = open_.find(id);
        if (it == open_.end()) return;
        Done d = requests[it->second].done;
        open_.erase(it);
        loop_.post([d, r] { if (d) d(r); });
    }
    plat::Loop& loop_;
    Id next_ = 1;
    std::map<Id, size_t> open_;
};

class FakeWebView final : public plat::WebView {
public:
    FakeWebView(double w, double h) : size{w, h} {}
    plat::Point size;
    plat::Rect r{-1000, -1000, 0, 0};
    std::vector<std::string> loads;
    std::string titleNow, locationNow;
    bool loading = false;
    bool refuseLoads = false;
    int stops = 0, clears = 0;

    void setRect(const plat::Rect& rr) override { r = rr; }
    plat::Rect rect() const override { return r; }
    bool load(const std::string& url) override {
        if (refuseLoads || !plat::isWebUrl(url)) return false;
        loads.push_back(url);
        loading = true;
        return true;
    }
    void stop() override { ++stops; loading = false; }
    void clear() override { ++clears; loading = false; titleNow.clear(); locationNow.clear(); }
    std::string title() const override { return titleNow; }
    std::string location() const override { return locationNow; }

    // The page of the latest load finished with this title.
    void finish(const std::string& title) {
        loading = false;
        if (!loads.empty()) locationNow = loads.back();
        titleNow = title;
        if (onComplete) onComplete();
    }
    void error() {
        loading = false;
        if (onError) onError("failed");
    }
    // The player presses on the view.
    void touch() {
        if (onTouch) onTouch();
    }
    // The player taps a link of the page; answers whether the view followed it.
    bool click(const std::string& url) {
        touch();
        return navigate(url);
    }
    // The page navigates by itself (a script, a timer, window.open), with no tap; answers whether
    // the view followed it.
    bool navigate(const std::string& url) {
        bool allowed = !onLocationChanging || onLocationChanging(url);
        if (allowed) locationNow = url;
        return allowed;
    }
    bool visibleOnStage() const { return r.width >= 1 && r.height >= 1 && r.y > -200 && r.x > -200; }
};

class FakeWebViewFactory final : public plat::WebViewFactory {
public:
    std::vector<FakeWebView*> views;  // in the order of creation (owned by the ads)
    std::unique_ptr<plat::WebView> create(double w, double h) override {
        auto v = std::make_unique<FakeWebView>(w, h);
        views.push_back(v.get());
        return v;
    }
};

}  // namespace testing_rt
