#pragma once
// Notifications that outlive the game. His next message may fall due hours after the player has
// closed the game, and a notification should still say it has arrived, as a phone would. So when
// the game ends with notifications still to come, it hands them to a keeper: its own program
// started again without a window (`tovelia --keep-notices FILE`), which holds nothing of the
// saves, shows each notification when due and starts the game when one is clicked. The game's
// next start ends the keeper, with whatever it still shows, and a keeper that finds the game
// running goes by itself. There is one keeper per save folder; its list and its door (a local
// socket) lie in the user's own runtime folder (where a desktop has none, the list lies in the
// save folder and the door in /tmp, as the game's own door does). The game closes its own door
// before it hands the notices over.
#include <QDBusConnection>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/qt/dbus_notifications.h"

namespace plat {

class NoticeKeeper {
public:
    explicit NoticeKeeper(const QString& saveDir);

    // A notification to come, as the game's notifications hold it: when (wall clock, ms since the
    // epoch), its texts and his face.
    using Notice = DBusNotifications::Scheduled;
    // Hands the notices to a keeper started as `program args... LIST_FILE`; false when there is
    // nothing to hand over or the keeper could not be started.
    bool handOver(const std::vector<Notice>& notices, const QString& program, const QStringList& args) const;
    // Ends the running keeper of this save folder and what it shows; true when one answered.
    bool endRunning(int timeoutMs = 2000) const;

    QString door() const { return door_; }

    // The keeper process: shows the notices of `listFile` (which it removes; only the list the
    // game writes for these saves is taken) on `bus` when the wall clock reaches each, starts
    // `gameProgram gameArgs...` when one is clicked, and ends when told to, when a game runs on
    // the saves, after a click, or once nothing is left to show. Answers its exit code.
    static int run(const QString& saveDir, const QString& listFile, const QString& gameProgram,
                   const QStringList& gameArgs = {}, QDBusConnection bus = QDBusConnection::sessionBus());

    // The notices of a list file, as handOver wrote them (empty for a missing or damaged one).
    static std::vector<Notice> readList(const QString& file);

private:
    QString door_;  // the keeper's local socket
    QString list_;  // where the game writes the notices for it
};

}  // namespace plat
