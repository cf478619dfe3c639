#pragma once
// HTTP GET for the game's few server calls (ads, the ad NG list, the install report). The answer
// always arrives later as an event on the game loop, never inside get(). Only http and https
// addresses are requested; anything else fails at once (delivered on the loop like any error).
// The servers are outside input: a body larger than MAX_BODY_BYTES is cut off and fails, and the
// time-out bounds the whole transfer, so neither a huge answer nor a server that drips bytes can
// hold the game.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct HttpResponse {
    bool ok = false;       // a whole response arrived (any status); false on network error,
                           // time-out, a body cut off half-way or one over the size limit
    int status = 0;        // HTTP status, 0 without a response
    bool timedOut = false;
    bool tooLarge = false;  // the body went past MAX_BODY_BYTES (ok is false)
    std::string body;      // the body as text (UTF-8 as sent), at most MAX_BODY_BYTES
    std::string error;     // why it failed, for traces
};

class Http {
public:
    // The game's answers are a few KB at most (the NG list, the install report's reply).
    static constexpr size_t MAX_BODY_BYTES = 256 * 1024;

    using Id = uint64_t;
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~Http() = default;
    // Starts a GET; `done` runs once on the loop unless the request is cancelled first. The whole
    // transfer (connection, headers and body) must end within timeoutMs.
    virtual Id get(const std::string& url, int timeoutMs, Done done) = 0;
    // Abandons a request: its `done` never runs. Unknown ids are ignored.
    virtual void cancel(Id id) = 0;
};

}  // namespace plat
