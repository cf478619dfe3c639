#pragma once
// Local notifications on the Linux desktop: kept on timers while the game runs (also minimised)
// and shown through the desktop's org.freedesktop.Notifications service when due. Each carries
// the game's name and icon, names the game's desktop entry, and, where the service shows
// pictures, his face; clicking it (the service's default action) brings the game to the front.
#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/notifications.h"

namespace plat {

class DBusNotifications final : public QObject, public Notifications {
    Q_OBJECT
public:
    // bus: the session bus of the desktop (tests hand in a private one).
    explicit DBusNotifications(QDBusConnection bus = QDBusConnection::sessionBus());
    ~DBusNotifications() override;
    bool supported() const override { return supported_; }
    void schedule(int id, int64_t delayMs, const std::string& title, const std::string& body,
                  const std::string& payload) override;
    void cancelAll() override;
    void setBadge(int) override {}  // the desktop has no badge

    // The icon shown with every notification: an icon name of the desktop's theme or a file URI.
    QString appIcon = "tovelia";
    // The picture for a notification (his face), or a null image for none.
    std::function<QImage(const std::string& title, const std::string& body)> pictureFor;
    // The player clicked one of the game's notifications; activationToken (may be empty) is the
    // desktop's permission to take the focus.
    std::function<void(const QString& activationToken)> onClicked;

    // The notifications still to come, with the moment each falls due (wall clock, ms since the
    // epoch) and its picture: what the game hands over to its keeper when it closes.
    struct Scheduled {
        qint64 dueMs = 0;
        QString title, body;
        QImage picture;
    };
    std::vector<Scheduled> scheduled() const;
    // Nothing to come, nothing on screen and nothing on its way there.
    bool idle() const { return pending_.empty() && shown_.empty() && inFlight_ == 0; }

private slots:
    void actionInvoked(uint id, const QString& action);
    void activationToken(uint id, const QString& token);
    void closed(uint id, uint reason);

private:
    void show(const QString& title, const QString& body, const QImage& picture);
    void close(uint id);
    QDBusConnection bus_;
    bool supported_ = false;
    struct Pending {
        std::unique_ptr<QTimer> timer;
        qint64 dueMs = 0;
        std::string title, body;
    };
    std::map<int, Pending> pending_;
    int inFlight_ = 0;  // asked to be shown, the service's answer still to come
    std::set<uint> shown_;        // ids the service gave our notifications still on screen
    std::map<uint, QString> tokens_;
    unsigned cancels_ = 0;  // counts cancelAll() calls, to catch answers that arrive after one
};

}  // namespace plat
