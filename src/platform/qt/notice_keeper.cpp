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
    const std::vector<Notice> notices = readList(listFile);
    QFile::remove(listFile);
    if (notices.empty()) return 0;
    DBusNotifications shown(std::move(bus));
    if (!shown.supported()) return 0;
    // The game started again before this keeper opened its door (so it could not end it then):
    // it answers at its own door, and the keeper goes, with what it shows.
    const QString gameDoor = savesRuntimePath(saveDir, {});
    auto gameRunning = [&] {
        QLocalSocket s;
        s.connectToServer(gameDoor);
        return s.waitForConnected(200);
    };
    if (gameRunning()) return 0;

    NoticeKeeper self(saveDir);
    QLocalServer door;
    door.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(self.door_);  // the game ended any keeper before this one
    door.listen(self.door_);

    int code = 0;
    bool ending = false;
    // The game is back: what is still shown goes, and the notifications still to come with it.
    auto endNow = [&] {
        if (ending) return;
        ending = true;
        shown.cancelAll();
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });  // the closings go out first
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
                endNow();
                s->write(QByteArray(kDone) + "\n");
                s->flush();
            });
        }
    });

    // A click on one: the game starts (it ends this keeper as it does), and may take the focus.
    shown.onClicked = [&](const QString& token) {
        if (ending) return;
        QProcess game;
        game.setProgram(gameProgram);
        game.setArguments(gameArgs);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!token.isEmpty()) env.insert("XDG_ACTIVATION_TOKEN", token);
        game.setProcessEnvironment(env);
        if (!game.startDetached()) code = 1;
        ending = true;
        QTimer::singleShot(0, qApp, [&code] { QCoreApplication::exit(code); });
    };
    shown.pictureFor = [&](const std::string& title, const std::string& body) {
        for (const Notice& n : notices)
            if (n.title.toStdString() == title && n.body.toStdString() == body) return n.picture;
        return QImage();
    };
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 last = now;
    int id = 1;
    for (const Notice& n : notices) {
        shown.schedule(id++, std::max<qint64>(0, n.dueMs - now), n.title.toStdString(), n.body.toStdString(), {});
        last = std::max(last, n.dueMs);
    }
    // Done once everything was shown and the player has dismissed it, or a day after the last.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, qApp, [&] {
        if (ending) return;
        if (gameRunning()) {
            endNow();
            return;
        }
        if (shown.idle() || QDateTime::currentMSecsSinceEpoch() > last + kStayAfterMs) {
            ending = true;
            QCoreApplication::exit(0);
        }
    });
    check.start(kCheckMs);
    const int exit = QCoreApplication::exec();
    shown.onClicked = nullptr;
    shown.pictureFor = nullptr;
    return code ? code : exit;
}

}  // namespace plat
