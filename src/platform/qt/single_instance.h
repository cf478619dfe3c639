#pragma once
// One game per save folder. Two games on the same saves would each write kivet_prim and its
// reserve copies, and one would silently overwrite the other's progress; so the game holds a lock
// in its save folder while it runs, and a second launch asks the running game to come to the
// front instead of starting. The lock records the holder's process, so a lock left behind by a
// game that was killed or crashed is recognised as stale and taken over.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace plat {

class SingleInstance final : public QObject {
public:
    explicit SingleInstance(const QString& saveDir);
    ~SingleInstance() override;

    // Takes the save folder for this process; false while another live game holds it. A folder
    // where no lock can be made at all (not writable) does not stop the game.
    bool acquire();
    bool owns() const { return owned_; }

    // For the second launch: asks the game holding the folder to come to the front, handing it
    // this launch's activation token (so the desktop lets it take the focus). True when it
    // answered within timeoutMs.
    bool askRunningToRaise(int timeoutMs, const QString& activationToken);

    // For the holder: called on the game's thread when a second launch asks; the argument is the
    // launcher's activation token (may be empty).
    std::function<void(const QString& activationToken)> onRaiseRequest;

    // The game is ending: it no longer answers a second launch (the lock stays until it goes).
    // Its notices keeper, started next, must not take it for a game that runs.
    void closeDoor() { server_.reset(); }

    QString lockPath() const;
    // The socket a second launch asks through: a path in the user's runtime folder.
    QString serverName() const { return serverName_; }

private:
    void listen();
    void answer(class QLocalSocket* s);
    QString saveDir_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool owned_ = false;
};

// A socket's path for one save folder in the user's own runtime folder: "tovelia-" + `what` +
// a digest of the folder (a bare name in /tmp only where no such path would fit).
QString savesRuntimePath(const QString& saveDir, const QString& what);

// The activation token the desktop gave this launch (Wayland's XDG_ACTIVATION_TOKEN or X11's
// DESKTOP_STARTUP_ID), or an empty text.
QString launchActivationToken();

}  // namespace plat
