/*
 * Passes notifications on to the platform service under rising ids and cancels them all together,
 * doing so only when the constructor found a supported system.
 */
#include "services/local_push.h"

#include <cmath>

#include "platform/notifications.h"

LocalPush::LocalPush(plat::Notifications* notifications, const std::string& manufacturer) : service_(notifications) {
    ios_ = manufacturer.find("iOS") != std::string::npos;
    bool mobileLike = ios_ || manufacturer.find("Android") != std::string::npos || manufacturer.find("Linux") != std::string::npos;
    supported_ = mobileLike && service_ && service_->supported();
}

bool LocalPush::reserveLocalPush(const std::string& appName, double sec, const std::string& _msg) {
    // Written as !(sec > 0), the test also turns away a NaN delay.
    if (!supported_ || !(sec > 0) || appName.empty() || _msg.empty()) return false;
    int id = nextId_++;
    std::string payload = "{\"id\":" + std::to_string(id) + ",\"type\":\"delayed\"}";
    // iOS shows the message as title and body under the app's name; elsewhere the app's name is
    // the title.
    service_->schedule(id, int64_t(std::llround(sec * 1000)), ios_ ? _msg : appName, _msg, payload);
    return true;
}

void LocalPush::resetLocalPush() {
    // The count restarts even when the service is unsupported.
    nextId_ = 1;
    if (!supported_) return;
    service_->cancelAll();
    if (ios_) service_->setBadge(0);
}
