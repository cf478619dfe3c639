#pragma once
// Small device services: facts about the device, the system browser and the app's lifecycle.
#include <functional>
#include <string>

namespace plat {

struct DeviceInfo {
    std::string manufacturer;  // contains "Linux" on a Linux desktop
    std::string osName;        // e.g. "Linux 6.1"
    int screenWidth = 640;     // pixels of the area the game is shown in
    int screenHeight = 960;
};

class Device {
public:
    virtual ~Device() = default;
    virtual DeviceInfo info() const = 0;
    // Keep the display from dimming while the game runs (no-op where unsupported).
    virtual void keepAwake(bool) {}
};

class Browser {
public:
    virtual ~Browser() = default;
    // Hands the address to the system browser. Only http and https addresses are opened; the
    // answer says whether it was handed over.
    virtual bool open(const std::string& url) = 0;
};

bool isWebUrl(const std::string& url);  // http:// or https:// with a host
// The address of a path on a server host setting: "http://" + host + path, or the host's own
// http:// or https:// when it is given with one (trailing slashes dropped). An empty host gives
// "" (nothing can be requested). Every request to the back-end host is built this way.
std::string hostUrl(const std::string& host, const std::string& path);
// Percent-encodes a URL query value from UTF-8; letters, digits and "@-_.*+/" stay as they are
// (the server pages read it this way).
std::string urlEncode(const std::string& value);

// Lifecycle events of the app, delivered on the game loop.
struct Lifecycle {
    std::function<void()> onActivate;    // shown again after being hidden or minimised
    std::function<void()> onDeactivate;  // minimised or hidden
    std::function<void()> onExiting;     // the window is closing
};

}  // namespace plat
