// The desktop tests need a widget application (the game window is a widget). The same program
// also plays the other game in the one-game-per-save tests:
//   test_desktop --hold-saves DIR        takes DIR's lock, says "held", and waits to be killed
//   test_desktop --ask-raise DIR TOKEN   asks DIR's holder to come to the front; exit 0 if it did
//   test_desktop --keep-notices DIR LIST the notices keeper of the saves in DIR; a click on one of
//                                        its notices "starts the game": --touch DIR/game-started
//   test_desktop --touch FILE            makes FILE
//   test_desktop --notification-service  a stand-in for the desktop's notification service on
//                                        the session bus, printing each notification it is sent
//                                        (for trying the game by hand on a desktop without one)
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QTimer>

#include "fake_notification_service.h"

#include "platform/qt/notice_keeper.h"
#include "platform/qt/single_instance.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    QApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--hold-saves") == 0) {
        plat::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        if (!instance.acquire()) return 3;
        std::puts("held");
        std::fflush(stdout);
        return app.exec();
    }
    if (argc >= 4 && std::strcmp(argv[1], "--ask-raise") == 0) {
        plat::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        return instance.askRunningToRaise(5000, QString::fromLocal8Bit(argv[3])) ? 0 : 4;
    }
    if (argc == 4 && std::strcmp(argv[1], "--keep-notices") == 0) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        return plat::NoticeKeeper::run(dir, QString::fromLocal8Bit(argv[3]), QCoreApplication::applicationFilePath(),
                                       {"--touch", dir + "/game-started"});
    }
    if (argc == 2 && std::strcmp(argv[1], "--notification-service") == 0) {
        desktop_test::FakeNotificationService service(QDBusConnection::sessionBus());
        if (!service.publish()) return 6;
        size_t printed = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (; printed < service.shown.size(); ++printed)
                std::printf("%s\t%s\t%s\n", QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8().constData(),
                            service.shown[printed].summary.toUtf8().constData(), service.shown[printed].body.toUtf8().constData());
            std::fflush(stdout);
        });
        poll.start(100);
        return app.exec();
    }
    if (argc == 3 && std::strcmp(argv[1], "--touch") == 0) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly) ? 0 : 5;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
