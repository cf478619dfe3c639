#include "platform/qt/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace plat {

namespace {
constexpr const char* kRaise = "raise";
constexpr const char* kDone = "ok";
// A local socket's path must fit the system's address (108 bytes on Linux, with its end).
constexpr qsizetype kSocketPathMax = 100;
}  // namespace

QString savesRuntimePath(const QString& saveDir, const QString& what) {
    // The name derives from the save folder, so games on different save folders (other users,
    // tests) never meet. It lives in the user's own runtime folder, which only they can enter:
    // in the shared /tmp, another user's program could take the name first, and answer in the
    // game's place. The save folder itself may be too deep for a socket's path; so is, rarely,
    // the runtime folder, and then the bare name goes to /tmp as a last resort.
    const QString abs = QDir(saveDir).absolutePath();
    QByteArray key = QDir(abs).canonicalPath().toUtf8();
    if (key.isEmpty()) key = abs.toUtf8();
    const QString name = "tovelia-" + what + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = runtime + "/" + name;
    return !runtime.isEmpty() && inRuntime.toLocal8Bit().size() <= kSocketPathMax ? inRuntime : name;
}

SingleInstance::SingleInstance(const QString& saveDir)
    : saveDir_(QDir(saveDir).absolutePath()), serverName_(savesRuntimePath(saveDir, {})) {}

SingleInstance::~SingleInstance() {
    server_.reset();
    if (lock_) lock_->unlock();
}

QString SingleInstance::lockPath() const { return saveDir_ + "/tovelia.lock"; }

bool SingleInstance::acquire() {
    if (owned_) return true;
    QDir().mkpath(saveDir_);
    lock_ = std::make_unique<QLockFile>(lockPath());
    // A game may run for days: only a dead holder makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        // A folder where no lock can be made cannot hold saves either: the game still starts
        // (its saves fail quietly, as they would without the lock) rather than refusing to run.
        if (heldByAnother) return false;
    }
    owned_ = true;
    listen();
    return true;
}

void SingleInstance::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A killed game leaves its socket file behind; we hold the lock, so it is ours to remove.
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_)) return;  // no raising then, but the saves are still guarded
    QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, this, [this, s] { answer(s); });
            if (s->canReadLine()) answer(s);
        }
    });
}

void SingleInstance::answer(QLocalSocket* s) {
    while (s->canReadLine()) {
        QByteArray line = s->readLine(4096).trimmed();
        QList<QByteArray> words = line.split(' ');
        if (words.value(0) != kRaise) continue;
        QString token = QString::fromUtf8(words.value(1));
        if (onRaiseRequest) onRaiseRequest(token);
        s->write(QByteArray(kDone) + "\n");
        s->flush();
    }
    if (s->bytesAvailable() > 4096) s->abort();  // not one of ours
}

bool SingleInstance::askRunningToRaise(int timeoutMs, const QString& activationToken) {
    QElapsedTimer t;
    t.start();
    QLocalSocket s;
    s.connectToServer(serverName_);
    if (!s.waitForConnected(timeoutMs)) return false;
    QByteArray token = activationToken.toUtf8();
    token.replace(' ', "").replace('\n', "");
    s.write(QByteArray(kRaise) + (token.isEmpty() ? "" : " " + token) + "\n");
    if (!s.waitForBytesWritten(int(std::max<qint64>(1, timeoutMs - t.elapsed())))) return false;
    while (!s.canReadLine()) {
        qint64 left = timeoutMs - t.elapsed();
        if (left <= 0 || !s.waitForReadyRead(int(left))) return false;
    }
    return s.readLine().trimmed() == kDone;
}

QString launchActivationToken() {
    QString t = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (t.isEmpty()) t = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    return t;
}

}  // namespace plat
