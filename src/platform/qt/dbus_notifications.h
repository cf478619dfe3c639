#pragma once
// Local notifications on the Linux desktop: kept on timers while the game runs (also minimised)
// and shown through the desktop's org.freedesktop.Notifications service when due.
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/notifications.h"

namespace plat {

class DBusNotifications final : public QObject, public Notifications {
public:
    DBusNotifications();
    ~DBusNotifications() override;
    bool supported() const override { return supported_; }
    void schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                  const std::string& payload) override;
    void cancelAll() override;
    void setBadge(int) override {}  // the desktop has no badge

private:
    void show(const QString& title, const QString& body);
    bool supported_ = false;
    std::map<int, std::unique_ptr<QTimer>> pending_;
    std::vector<uint> shown_;
};

}  // namespace plat
