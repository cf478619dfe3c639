#pragma once
// HTTP GET for the game's few server calls (ads, the ad NG list, the install report). The answer
// always arrives later as an event on the game loop, never inside get(). Only http and https
// addresses are requested; anything else fails at once (delivered on the loop like any error).
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct HttpResponse {
    bool ok = false;       // a response arrived (any status); false on network error or time-out
    int status = 0;        // HTTP status, 0 without a response
    bool timedOut = false;
    std::string body;      // the body as text (UTF-8 as sent)
    std::string error;     // why it failed, for traces
};

class Http {
public:
    using Id = uint64_t;
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~Http() = default;
    // Starts a GET; `done` runs once on the loop unless the request is cancelled first.
    virtual Id get(const std::string& url, int timeoutMs, Done done) = 0;
    // Abandons a request: its `done` never runs. Unknown ids are ignored.
    virtual void cancel(Id id) = 0;
};

}  // namespace plat
