#pragma once
// An HTTP fake: records requests and answers them when the test says so, on the loop.
#include <map>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/loop.h"

namespace testing_rt {

class FakeHttp final : public plat::Http {
public:
    explicit FakeHttp(plat::Loop& loop) : loop_(loop) {}
    struct Request {
        Id id;
        std::string url;
        Done done;
    };
    std::vector<Request> requests;

    Id get(const std::string& url, int, Done done) override {
        Id id = next_++;
        requests.push_back({id, url, std::move(done)});
        return id;
    }
    void cancel(Id id) override { std::erase_if(requests, [&](const Request& r) { return r.id == id; }); }

    // Answers the oldest open request (on the loop, like a real reply).
    void answer(bool ok, const std::string& body = "", int status = 200) {
        if (requests.empty()) return;
        Request r = requests.front();
        requests.erase(requests.begin());
        plat::HttpResponse resp;
        resp.ok = ok;
        resp.status = ok ? status : 0;
        resp.body = body;
        loop_.post([r, resp] { if (r.done) r.done(resp); });
    }

private:
    plat::Loop& loop_;
    Id next_ = 1;
};

}  // namespace testing_rt
