#pragma once
// Small helpers of the desktop tests: waiting on the Qt event loop, and a second process of this
// test program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <functional>

namespace desktop_test {

// Runs the event loop until `done` holds or `ms` have passed; answers `done()`.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// This test program started again with `args` (see desktop_main.cpp).
inline std::unique_ptr<QProcess> startSelf(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments(args);
    p->start();
    return p;
}

// Runs it to the end while this process keeps serving events; its exit code, or -1.
inline int runSelf(const QStringList& args, int ms = 10000) {
    auto p = startSelf(args);
    if (!waitFor([&] { return p->state() == QProcess::NotRunning; }, ms)) {
        p->kill();
        p->waitForFinished();
        return -1;
    }
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
}

}  // namespace desktop_test
