#include "platform/qt/dbus_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariantMap>

namespace plat {
namespace {
const char* kService = "org.freedesktop.Notifications";
const char* kPath = "/org/freedesktop/Notifications";
}  // namespace

DBusNotifications::DBusNotifications() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()) {
        auto reply = bus.interface()->isServiceRegistered(kService);
        // Desktops start the service on demand: also accept an activatable one.
        bool activatable = false;
        auto names = bus.interface()->activatableServiceNames();
        if (names.isValid()) activatable = names.value().contains(kService);
        supported_ = (reply.isValid() && reply.value()) || activatable;
    }
}

DBusNotifications::~DBusNotifications() = default;

void DBusNotifications::schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                                 const std::string&) {
    if (!supported_) return;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QString t = QString::fromStdString(title), b = QString::fromStdString(body);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id, t, b] {
        show(t, b);
        pending_.erase(id);
    });
    timer->start(int(std::clamp<int64_t>(delayMs, 0, int64_t(1) << 30)));
    pending_[id] = std::move(timer);
}

void DBusNotifications::cancelAll() {
    pending_.clear();
    if (!supported_) return;
    QDBusInterface iface(kService, kPath, kService, QDBusConnection::sessionBus());
    for (uint n : shown_) iface.asyncCall("CloseNotification", n);
    shown_.clear();
}

void DBusNotifications::show(const QString& title, const QString& body) {
    QDBusInterface iface(kService, kPath, kService, QDBusConnection::sessionBus());
    if (!iface.isValid()) return;
    QDBusReply<uint> reply = iface.call("Notify", QString("Tovelia"), uint(0), QString("mail-message-new"), title, body,
                                        QStringList(), QVariantMap(), int(-1));
    if (reply.isValid()) shown_.push_back(reply.value());
}

}  // namespace plat
