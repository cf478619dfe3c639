#pragma once
// A desktop notification service of our own for the tests, on a private bus: it records what the
// game shows and lets a test click a notification the way a desktop does (an activation token,
// then the default action).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace desktop_test {

class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id;
        QString appName, appIcon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    std::vector<Shown> shown;
    std::vector<uint> closed;

    explicit FakeNotificationService(QDBusConnection bus) : bus_(std::move(bus)) {}
    bool publish() {
        return bus_.registerService("org.freedesktop.Notifications") &&
               bus_.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportAllSlots);
    }
    // What a desktop sends when the player clicks notification `id`.
    void click(uint id, const QString& token) {
        signal("ActivationToken", {id, token});
        signal("ActionInvoked", {id, QString("default")});
        signal("NotificationClosed", {id, uint(2)});
    }
    // The picture of a shown notification's "image-data" hint (null when none).
    static QImage picture(const Shown& s) {
        if (!s.hints.contains("image-data")) return {};
        const QDBusArgument arg = s.hints["image-data"].value<QDBusArgument>();
        int w = 0, h = 0, stride = 0, bits = 0, channels = 0;
        bool alpha = false;
        QByteArray data;
        arg.beginStructure();
        arg >> w >> h >> stride >> alpha >> bits >> channels >> data;
        arg.endStructure();
        if (bits != 8 || channels != 4 || !alpha || data.size() < stride * h) return {};
        return QImage(reinterpret_cast<const uchar*>(data.constData()), w, h, stride, QImage::Format_RGBA8888).copy();
    }

public slots:
    uint Notify(const QString& appName, uint, const QString& appIcon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        shown.push_back({nextId_, appName, appIcon, summary, body, actions, hints});
        return nextId_++;
    }
    void CloseNotification(uint id) { closed.push_back(id); }
    QStringList GetCapabilities() { return {"actions", "body", "icon-static"}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = "tovelia tests";
        version = "1";
        specVersion = "1.2";
        return "fake";
    }

private:
    void signal(const char* name, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", name);
        m.setArguments(args);
        bus_.send(m);
    }
    QDBusConnection bus_;
    uint nextId_ = 7;  // not 1, so a test notices ids mixed up with the game's own
};

// A private session bus (dbus-daemon), ended with the object.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted(5000)) return;
        for (int i = 0; i < 100 && !daemon_.canReadLine(); ++i) daemon_.waitForReadyRead(100);
        address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateBus() {
        for (const QString& n : names_) QDBusConnection::disconnectFromBus(n);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& address() const { return address_; }
    // A connection of its own (Qt shares connections by name, so each bus gets fresh names).
    QDBusConnection connect(const QString& name) {
        names_.push_back(name + "-" + address_);
        return QDBusConnection::connectToBus(address_, names_.back());
    }

private:
    QStringList names_;
    QProcess daemon_;
    QString address_;
};

}  // namespace desktop_test
