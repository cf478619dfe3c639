// The notifications that outlive the game: the keeper, a process of its own started as the game
// closes, on a private bus with a fake notification service.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

#include "desktop_test_support.h"
#include "fake_notification_service.h"
#include "platform/qt/dbus_notifications.h"
#include "platform/qt/notice_keeper.h"
#include "platform/qt/single_instance.h"
#include "support/test_runtime.h"

namespace {

using desktop_test::FakeNotificationService;
using desktop_test::PrivateBus;
using desktop_test::waitFor;

QString dirOf(const testing_rt::TempDir& t) { return QString::fromStdString(t.path().string()); }

// A desktop with its notification service, and a game's saves.
struct Desktop {
    Desktop() : service(bus.connect("desktop")) {
        published = !bus.address().isEmpty() && service.publish();
        // The keeper talks to "the session bus": here, the private one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    }
    ~Desktop() {
        keeper.endRunning(500);  // none is left behind by a failing test
    }
    // The game closes with these notices still to come, and hands them to its keeper.
    bool closeTheGameWith(const std::vector<plat::NoticeKeeper::Notice>& notices) {
        return keeper.handOver(notices, QCoreApplication::applicationFilePath(), {"--keep-notices", dirOf(saves)});
    }
    static qint64 in(qint64 ms) { return QDateTime::currentMSecsSinceEpoch() + ms; }

    PrivateBus bus;
    FakeNotificationService service;
    bool published = false;
    testing_rt::TempDir saves;
    plat::NoticeKeeper keeper{dirOf(saves)};
};

TEST(NoticeKeeper, HisMessagesAreAnnouncedAfterTheGameHasClosed) {
    Desktop d;
    ASSERT_TRUE(d.published) << "dbus-daemon did not start";
    // What the game had laid out when it closed: the notices it keeps, with their due moments.
    QImage face(64, 64, QImage::Format_ARGB32);
    face.fill(QColor("#E8607A"));
    std::vector<plat::NoticeKeeper::Notice> toCome;
    // The game still holds its saves while it hands over (its door already closed), and is
    // slow to go: the keeper must not take it for a game that runs.
    plat::SingleInstance ending(dirOf(d.saves));
    ASSERT_TRUE(ending.acquire());
    ending.closeDoor();
    {
        plat::DBusNotifications game(d.bus.connect("game"));
        game.pictureFor = [&](const std::string&, const std::string& body) { return body.rfind("みなと:", 0) == 0 ? face : QImage(); };
        game.schedule(1, 400, "Tovelia", "みなと:起きた？", {});
        game.schedule(2, 900, "Tovelia", "氷室:資料、見ておいた", {});
        toCome = game.scheduled();
        ASSERT_EQ(toCome.size(), 2u);
        EXPECT_NEAR(double(toCome[0].dueMs), double(Desktop::in(400)), 200);
        ASSERT_TRUE(d.closeTheGameWith(toCome));
    }  // the game has gone: its own timers with it
    ASSERT_TRUE(waitFor([&] { return d.service.shown.size() == 2; }, 5000));
    EXPECT_EQ(d.service.shown[0].body, QString::fromUtf8("みなと:起きた？"));
    EXPECT_EQ(d.service.shown[0].summary, "Tovelia");
    EXPECT_EQ(d.service.shown[1].body, QString::fromUtf8("氷室:資料、見ておいた"));
    const QImage sent = FakeNotificationService::picture(d.service.shown[0]);
    ASSERT_FALSE(sent.isNull()) << "his face was not sent";
    EXPECT_EQ(sent.pixelColor(sent.width() / 2, sent.height() / 2).name(), "#e8607a");
    EXPECT_FALSE(d.service.shown[1].hints.contains("image-data"));
    // The list it was handed is gone from the runtime folder.
    EXPECT_FALSE(QFile::exists(d.keeper.door() + ".json"));
}

TEST(NoticeKeeper, TheGamesNextStartEndsItWithWhatItShows) {
    Desktop d;
    ASSERT_TRUE(d.published);
    ASSERT_TRUE(d.closeTheGameWith({{Desktop::in(0), "Tovelia", "みなと:おはよう", {}},
                                    {Desktop::in(1500), "Tovelia", "みなと:まだ寝てる?", {}}}));
    ASSERT_TRUE(waitFor([&] { return d.service.shown.size() == 1; }));
    // The player starts the game before the second is due.
    EXPECT_TRUE(d.keeper.endRunning());
    EXPECT_TRUE(waitFor([&] { return d.service.closed.size() == 1; }));
    EXPECT_EQ(d.service.closed[0], d.service.shown[0].id);
    waitFor([] { return false; }, 2000);
    EXPECT_EQ(d.service.shown.size(), 1u);
    EXPECT_FALSE(d.keeper.endRunning(300)) << "the keeper is still there";
}

TEST(NoticeKeeper, AGameRunningOnTheSavesMakesItGo) {
    Desktop d;
    ASSERT_TRUE(d.published);
    {
        // Started again before the keeper was up: the keeper shows nothing.
        plat::SingleInstance game(dirOf(d.saves));
        ASSERT_TRUE(game.acquire());
        ASSERT_TRUE(d.closeTheGameWith({{Desktop::in(0), "Tovelia", "千景:焙煎、終わりました", {}}}));
        waitFor([] { return false; }, 1500);
        EXPECT_TRUE(d.service.shown.empty());
        EXPECT_FALSE(d.keeper.endRunning(300));
    }
    // Started while it shows one: the keeper closes it and goes within a second or so.
    ASSERT_TRUE(d.closeTheGameWith({{Desktop::in(0), "Tovelia", "千景:焙煎、終わりました", {}},
                                    {Desktop::in(2500), "Tovelia", "千景:まだ温かいです", {}}}));
    ASSERT_TRUE(waitFor([&] { return d.service.shown.size() == 1; }));
    plat::SingleInstance game(dirOf(d.saves));
    ASSERT_TRUE(game.acquire());
    EXPECT_TRUE(waitFor([&] { return d.service.closed.size() == 1; }, 3000));
    EXPECT_TRUE(waitFor([&] { return !d.keeper.endRunning(200); }, 3000));
    waitFor([] { return false; }, 2000);
    EXPECT_EQ(d.service.shown.size(), 1u);
}

TEST(NoticeKeeper, AClickOnOneStartsTheGame) {
    Desktop d;
    ASSERT_TRUE(d.published);
    ASSERT_TRUE(d.closeTheGameWith({{Desktop::in(0), "Tovelia", "颯太:店、開けたよ", {}},
                                    {Desktop::in(0), "Tovelia", "颯太:コーヒーあるよ", {}}}));
    ASSERT_TRUE(waitFor([&] { return d.service.shown.size() == 2; }));
    const QString started = dirOf(d.saves) + "/game-started";
    EXPECT_FALSE(QFile::exists(started));
    d.service.click(d.service.shown[0].id + 7, "");  // someone else's notification
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(QFile::exists(started));
    d.service.click(d.service.shown[0].id, "token-from-the-desktop");
    EXPECT_TRUE(waitFor([&] { return QFile::exists(started); }));
    // The other one goes with it (nobody would answer a click on it now), and so does the keeper.
    const uint other = d.service.shown[1].id;
    EXPECT_TRUE(waitFor([&] { return std::count(d.service.closed.begin(), d.service.closed.end(), other) == 1; }));
    EXPECT_TRUE(waitFor([&] { return !d.keeper.endRunning(200); }, 3000));
}

TEST(NoticeKeeper, NothingToComeStartsNoKeeperAndADamagedListShowsNothing) {
    Desktop d;
    ASSERT_TRUE(d.published);
    EXPECT_FALSE(d.closeTheGameWith({}));
    EXPECT_FALSE(d.keeper.endRunning(300));
    // A list that is not one (cut short, or not ours) reads as nothing.
    const QString list = dirOf(d.saves) + "/list.json";
    for (const QByteArray& bytes : {QByteArray("[{\"due\":1,\"title\":\"Tovelia\",\"bo"), QByteArray("{\"a\":1}"),
                                    QByteArray("[{\"due\":1,\"title\":\"\",\"body\":\"\"}]")}) {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(plat::NoticeKeeper::readList(list).empty()) << bytes.constData();
    }
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(d.service.shown.empty());
}

}  // namespace
