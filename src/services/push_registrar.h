#pragma once
// The one-time registration for remote push on a phone that has it (iOS). Which push environment
// the build belongs to is read from the app's descriptor: its active "<string>production</string>"
// or "<string>development</string>" entry (entries commented out do not count). A build whose
// descriptor names neither registers nothing, and neither does a system without remote push (every
// desktop: there the registrar is never given a platform).
#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class Http;
}

// What the registrar needs of the system's remote push.
struct RemotePushPlatform {
    virtual ~RemotePushPlatform() = default;
    // Whether any style of remote notification can be used.
    virtual bool supported() const = 0;
    // Subscribes with the default styles; the token arrives through `onToken` (the system may ask
    // the player first).
    virtual void subscribe(std::function<void(const std::string& token)> onToken) = 0;
};

class PushRegistrar {
public:
    static constexpr int64_t RETRY_MS = 60 * 1000;  // one attempt a minute at most

    // appId: "nv-" + the app prefix; clientId: "1"; pushHost: the push server host setting.
    PushRegistrar(std::string appId, std::string clientId, std::string pushHost, const std::string& descriptor,
                  RemotePushPlatform* platform, plat::Http* http);
    PushRegistrar(const PushRegistrar&) = delete;
    PushRegistrar& operator=(const PushRegistrar&) = delete;

    // "production", "development", or "" when the descriptor names neither.
    static std::string environmentOf(const std::string& descriptor);
    // The registration request for a device token ("" without a push host).
    std::string registUrl(const std::string& token) const;

    // Asks the system for a token (at most once a minute); nowMs: the monotonic clock.
    void regist(int64_t nowMs);
    // The system delivered the token: the push server is told (its answer is not used).
    void onToken(const std::string& token);

    const std::string& environment() const { return environment_; }
    bool active() const { return !environment_.empty(); }

private:
    std::string appId_, clientId_, host_, environment_;
    RemotePushPlatform* platform_;
    plat::Http* http_;
    int64_t lastAttemptMs_ = 0;
    bool attempted_ = false;
};
