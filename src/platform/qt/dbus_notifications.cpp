#include "platform/qt/dbus_notifications.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QVariantMap>

namespace plat {
namespace {
const char* kService = "org.freedesktop.Notifications";
const char* kPath = "/org/freedesktop/Notifications";
constexpr int kPictureSize = 96;  // services show a picture at 48-96 pixels

// The "image-data" hint: width, height, row stride, alpha, bits per sample, channels, bytes.
QVariant imageHint(const QImage& picture) {
    QImage img = picture.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument arg;
    arg.beginStructure();
    arg << img.width() << img.height() << int(img.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    arg.endStructure();
    return QVariant::fromValue(arg);
}
}  // namespace

DBusNotifications::DBusNotifications(QDBusConnection bus) : bus_(std::move(bus)) {
    if (bus_.isConnected() && bus_.interface()) {
        auto reply = bus_.interface()->isServiceRegistered(kService);
        // Desktops start the service on demand: also accept an activatable one.
        bool activatable = false;
        auto names = bus_.interface()->activatableServiceNames();
        if (names.isValid()) activatable = names.value().contains(kService);
        supported_ = (reply.isValid() && reply.value()) || activatable;
    }
    if (!supported_) return;
    bus_.connect(QString(), kPath, kService, "ActionInvoked", this, SLOT(actionInvoked(uint, QString)));
    bus_.connect(QString(), kPath, kService, "ActivationToken", this, SLOT(activationToken(uint, QString)));
    bus_.connect(QString(), kPath, kService, "NotificationClosed", this, SLOT(closed(uint, uint)));
}

DBusNotifications::~DBusNotifications() = default;

void DBusNotifications::schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                                 const std::string&) {
    if (!supported_) return;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id, title, body] {
        QImage picture = pictureFor ? pictureFor(title, body) : QImage();
        show(QString::fromStdString(title), QString::fromStdString(body), picture);
        pending_.erase(id);
    });
    const int64_t delay = std::clamp<int64_t>(delayMs, 0, int64_t(1) << 30);
    timer->start(int(delay));
    pending_[id] = Pending{std::move(timer), QDateTime::currentMSecsSinceEpoch() + delay, title, body};
}

std::vector<DBusNotifications::Scheduled> DBusNotifications::scheduled() const {
    std::vector<Scheduled> out;
    for (const auto& [id, p] : pending_)
        out.push_back({p.dueMs, QString::fromStdString(p.title), QString::fromStdString(p.body),
                       pictureFor ? pictureFor(p.title, p.body) : QImage()});
    return out;
}

void DBusNotifications::cancelAll() {
    pending_.clear();
    if (!supported_) return;
    ++cancels_;
    for (uint n : shown_) close(n);
    shown_.clear();
    tokens_.clear();
}

void DBusNotifications::show(const QString& title, const QString& body, const QImage& picture) {
    QVariantMap hints;
    hints["desktop-entry"] = QString("tovelia");  // the service finds the game's name and icon by it
    if (!picture.isNull()) hints["image-data"] = imageHint(picture);
    // The default action is what a click on the notification does; its label is rarely shown.
    QStringList actions{"default", QString::fromUtf8("開く")};
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    m << QString("Tovelia") << uint(0) << appIcon << title << body << actions << hints << int(-1);
    // Asynchronous: a slow or hung notification service never stalls the game's frames.
    auto* watch = new QDBusPendingCallWatcher(bus_.asyncCall(m), this);
    ++inFlight_;
    QObject::connect(watch, &QDBusPendingCallWatcher::finished, this, [this, asked = cancels_](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<uint> reply = *w;
        w->deleteLater();
        --inFlight_;
        if (!reply.isValid()) return;
        // Everything was cancelled while the service was still answering: close this one too.
        if (asked != cancels_) close(reply.value());
        else shown_.insert(reply.value());
    });
}

void DBusNotifications::close(uint id) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, "CloseNotification");
    m << id;
    bus_.asyncCall(m);
}

void DBusNotifications::activationToken(uint id, const QString& token) {
    if (shown_.count(id)) tokens_[id] = token;  // sent just before the click itself
}

void DBusNotifications::actionInvoked(uint id, const QString&) {
    // Any action of one of ours (we offer only the default one); other programs' are not ours.
    if (!shown_.count(id)) return;
    QString token = tokens_.count(id) ? tokens_[id] : QString();
    tokens_.erase(id);
    if (onClicked) onClicked(token);
}

void DBusNotifications::closed(uint id, uint) {
    shown_.erase(id);
    tokens_.erase(id);
}

}  // namespace plat
