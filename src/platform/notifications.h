#pragma once
// Local notifications: scheduled with a delay, shown by the system even while the game is in the
// background. Where the desktop has no notification service, supported() is false.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual bool supported() const = 0;
    virtual void schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                          const std::string& payload) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadge(int number) = 0;
};

// Records what the game asked for (tests).
class FakeNotifications final : public Notifications {
public:
    struct Scheduled {
        int id;
        int64_t delayMs;
        std::string title, body, payload;
    };
    bool available = true;
    std::vector<Scheduled> scheduled;
    int badge = 0;
    int cancelled = 0;

    bool supported() const override { return available; }
    void schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                  const std::string& payload) override {
        scheduled.push_back({id, delayMs, title, body, payload});
    }
    void cancelAll() override {
        scheduled.clear();
        ++cancelled;
    }
    void setBadge(int number) override { badge = number; }
};

}  // namespace plat
