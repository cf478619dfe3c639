#pragma once
// The local-notification service: schedules "a message has arrived" notifications while the app
// is in the background, with ids counting up from 1 until everything is cancelled.
#include <string>

namespace plat {
class Notifications;
}

class LocalPush {
public:
    // notifications: the platform's service (nullptr = none: every call does nothing).
    LocalPush(plat::Notifications* notifications, const std::string& manufacturer);

    bool supported() const { return supported_; }
    // false when unsupported, sec <= 0, or a text is missing; true once scheduled.
    bool reserveLocalPush(const std::string& appName, double sec, const std::string& _msg);
    void resetLocalPush();
    int nextId() const { return nextId_; }

private:
    plat::Notifications* service_;
    bool supported_ = false;
    bool ios_ = false;
    int nextId_ = 1;
};
