#include "platform/qt/notice_keeper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <map>

#include "platform/qt/dbus_notifications.h"
#include "platform/qt/single_instance.h"

namespace plat {
namespace {
constexpr const char* kEnd = "end";
constexpr const char* kDone = "ok";
constexpr qint64 kListMax = 4 << 20;      // a list is a few notices: anything larger is not ours
constexpr int kPictureSide = 96;          // as the notification services show them
constexpr qint64 kStayAfterMs = 24 * 3600 * 1000LL;  // shown and never closed: the keeper goes after a day
constexpr int kCheckMs = 1000;

QString encodePicture(const QImage& picture) {
    if (picture.isNull()) return {};
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buf, "PNG");
    return QString::fromLatin1(png.toBase64());
}
}  // namespace

NoticeKeeper::NoticeKeeper(const QString& saveDir) : door_(savesRuntimePath(saveDir, "notices-")) {
    // The list beside the door, in the same private folder; where the door is a bare name (no
    // runtime folder), in the save folder, which is the player's own too.
    list_ = QFileInfo(door_).isAbsolute() ? door_ + ".json" : QDir(saveDir).filePath("tovelia-notices.json");
}

bool NoticeKeeper::handOver(const std::vector<Notice>& notices, const QString& program, const QStringList& args) const {
    if (notices.empty() || program.isEmpty()) return false;
    QJsonArray list;
    for (const Notice& n : notices)
        list.append(QJsonObject{{"due", double(n.dueMs)}, {"title", n.title}, {"body", n.body}, {"picture", encodePicture(n.picture)}});
    QSaveFile f(list_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // his messages are hers alone
    f.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
    if (!f.commit()) return false;
    if (!QProcess::startDetached(program, args + QStringList{list_})) {
        QFile::remove(list_);
        return false;
    }
    return true;
}

bool NoticeKeeper::endRunning(int timeoutMs) const {
    QLocalSocket s;
    s.connectToServer(door_);
    if (!s.waitForConnected(timeoutMs)) return false;
    s.write(QByteArray(kEnd) + "\n");
    if (!s.waitForBytesWritten(timeoutMs)) return false;
    while (!s.canReadLine())
        if (!s.waitForReadyRead(timeoutMs)) return false;
    return s.readLine().trimmed() == kDone;
}

std::vector<NoticeKeeper::Notice> NoticeKeeper::readList(const QString& file) {
    std::vector<Notice> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kListMax) return out;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        Notice n;
        n.dueMs = qint64(o.value("due").toDouble());
        n.title = o.value("title").toString();
        n.body = o.value("body").toString();
        if (n.title.isEmpty() || n.body.isEmpty()) continue;
        const QByteArray png = QByteArray::fromBase64(o.value("picture").toString().toLatin1());
        if (!png.isEmpty()) n.picture.loadFromData(png, "PNG");
        out.push_back(std::move(n));
    }
    return out;
}

int NoticeKeeper::run(const QString& saveDir, const QString& listFile, const QString& gameProgram, const QStringList& gameArgs,
                      QDBusConnection bus) {
    NoticeKeeper self(saveDir);
    // Only the list the game writes for these saves is read (and removed), never another file.
    if (QFileInfo(listFile).absoluteFilePath() != QFileInfo(self.list_).absoluteFilePath()) return 2;
    std::vector<Notice> waiting = readList(self.list_);
    QFile::remove(self.list_);
    if (waiting.empty()) return 0;
    DBusNotifications shown(std::move(bus));
    if (!shown.supported()) return 0;
    // The game started again before this keeper opened its door (so it could not end it then):
    // it answers at its own door, and the keeper goes, with what it shows. (The game that handed
    // these over closed its door first.)
    const QString gameDoor = savesRuntimePath(saveDir, {});
    auto gameRunning = [&] {
        QLocalSocket s;
        s.connectToServer(gameDoor);
        return s.waitForConnected(200);
    };
    if (gameRunning()) return 0;

    // One keeper per save folder: one left from an earlier close goes, and its notices with it.
    self.endRunning(500);
    QLocalServer door;
    door.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(self.door_);  // a door left by a keeper that was killed
    if (!door.listen(self.door_)) return 3;  // the game could not end it: better none than stale ones

    int code = 0;
    bool ending = false;
    // What is still shown goes, and what is still to come with it; the closings go out first.
    auto endNow = [&](int exitCode) {
        if (ending) return;
        ending = true;
        shown.cancelAll();
        door.close();
        QTimer::singleShot(300, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
    };
    QObject::connect(&door, &QLocalServer::newConnection, &door, [&] {
        while (QLocalSocket* s = door.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [&, s] {
                if (!s->canReadLine()) {
                    if (s->bytesAvailable() > 64) s->abort();
                    return;
                }
                if (s->readLine(64).trimmed() != kEnd) return;
                endNow(0);  // the game is back
                s->write(QByteArray(kDone) + "\n");
                s->flush();
            });
        }
    });

    // A click on one: the game starts, and may take the focus; the keeper's other notices go, as
    // nobody would answer a click on them any more.
    shown.onClicked = [&](const QString& token) {
        if (ending) return;
        QProcess game;
        game.setProgram(gameProgram);
        game.setArguments(gameArgs);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!token.isEmpty()) env.insert("XDG_ACTIVATION_TOKEN", token);
        game.setProcessEnvironment(env);
        code = game.startDetached() ? 0 : 1;
        endNow(code);
    };
    std::map<std::pair<QString, QString>, QImage> pictures;
    for (const Notice& n : waiting) pictures[{n.title, n.body}] = n.picture;
    shown.pictureFor = [&](const std::string& title, const std::string& body) {
        auto it = pictures.find({QString::fromStdString(title), QString::fromStdString(body)});
        return it != pictures.end() ? it->second : QImage();
    };

    // Each is shown once the wall clock reaches its moment, checked every second: a timer would
    // stand still while the computer sleeps, and show a message hours after it arrived.
    std::stable_sort(waiting.begin(), waiting.end(), [](const Notice& a, const Notice& b) { return a.dueMs < b.dueMs; });
    qint64 lastShown = QDateTime::currentMSecsSinceEpoch();
    int id = 1;
    auto step = [&] {
        if (ending) return;
        if (gameRunning()) {
            endNow(0);
            return;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        while (!waiting.empty() && waiting.front().dueMs <= now) {
            shown.schedule(id++, 0, waiting.front().title.toStdString(), waiting.front().body.toStdString(), {});
            waiting.erase(waiting.begin());
            lastShown = now;
        }
        // Done once everything was shown and the player has dismissed it, or a day after the last
        // was shown if it stays on the screen.
        if (waiting.empty() && (shown.idle() || now > lastShown + kStayAfterMs)) {
            ending = true;
            QCoreApplication::exit(0);
        }
    };
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, qApp, step);
    check.start(kCheckMs);
    QTimer::singleShot(0, qApp, step);
    const int exit = QCoreApplication::exec();
    shown.onClicked = nullptr;
    shown.pictureFor = nullptr;
    return code ? code : exit;
}

}  // namespace plat
