/*
 * Follows a notification from schedule() over a private bus to a fake service, and back again as a
 * click. The first test uses a whole QtRuntime and ends at its window; the others drive
 * DBusNotifications alone. Where a service is needed, it is published before the game's side
 * connects. A waitFor whose condition is constantly false is a fixed pause, which gives something
 * unwanted the time to happen before the test checks that it did not.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "desktop_test_support.h"
#include "fake_notification_service.h"
#include "platform/file_storage.h"
#include "platform/qt/dbus_notifications.h"
#include "platform/qt/qt_runtime.h"
#include "support/test_runtime.h"

namespace {

using desktop_test::FakeNotificationService;
using desktop_test::PrivateBus;
using desktop_test::waitFor;

const std::string kPayload = R"({"id":1,"type":"delayed"})";

TEST(DesktopNotifications, AClickOnTheGamesNotificationBringsItsWindowToTheFront) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    FakeNotificationService service(bus.connect("desktop"));
    ASSERT_TRUE(service.publish());
    // The game talks to "the session bus": here, the private one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    testing_rt::TempDir saves;
    // Built after the bus address is set, since a session bus connection takes the address from
    // the environment when it opens.
    plat::QtRuntime game(plat::DirAppData::locate({}, TOVELIA_SOURCE_DIR), saves.path(), true);
    plat::GameWindow& window = *game.window();
    window.show();
    QImage face(64, 64, QImage::Format_ARGB32);
    face.fill(QColor("#E8607A"));
    game.desktopNotifications().pictureFor = [&](const std::string&, const std::string& body) {
        // rfind from position 0 is a starts-with test: a body with this speaker's prefix gets the
        // face, any other a null image.
        return body.rfind("みなと:", 0) == 0 ? face : QImage();
    };
    ASSERT_TRUE(game.runtime().notifications->supported());

    // The player is in another window and has minimised the game.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Without this wait the game window might still be active from its own show(), and the check
    // after the click would prove nothing.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &elsewhere; }));
    window.setWindowState(Qt::WindowMinimized);

    game.runtime().notifications->schedule(1, 50, "Tovelia", "みなと:ただいま。今日は早く帰れたよ", kPayload);
    ASSERT_TRUE(waitFor([&] { return service.shown.size() == 1; }));
    const auto& shown = service.shown[0];
    EXPECT_EQ(shown.appName, "Tovelia");
    EXPECT_EQ(shown.summary, "Tovelia");
    EXPECT_EQ(shown.body, QString::fromUtf8("みなと:ただいま。今日は早く帰れたよ"));
    EXPECT_FALSE(shown.appIcon.isEmpty());
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "tovelia");
    // "default" is the action a notification service reports when the notification itself is
    // clicked.
    EXPECT_TRUE(shown.actions.contains("default"));
    QImage picture = FakeNotificationService::picture(shown);
    ASSERT_FALSE(picture.isNull()) << "his face was not sent";
    // One flat colour fills the face, so the centre pixel is enough even if the picture was
    // scaled. QColor::name() writes lower-case hex, hence #e8607a for #E8607A.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).name(), "#e8607a");

    // Clicks go by the id the service gave out, not by the 1 passed to schedule().
    service.click(shown.id, "token-from-the-desktop");
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}

TEST(DesktopNotifications, ClicksOnOtherProgramsNotificationsAreNotOurs) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    FakeNotificationService service(bus.connect("desktop"));
    ASSERT_TRUE(service.publish());
    plat::DBusNotifications notices(bus.connect("game"));
    int clicks = 0;
    notices.onClicked = [&](const QString&) { ++clicks; };
    notices.schedule(1, 0, "Tovelia", "氷室:資料、見ておいた", kPayload);
    ASSERT_TRUE(waitFor([&] { return service.shown.size() == 1; }));
    // No picture without one: nobody's face is guessed.
    EXPECT_FALSE(service.shown[0].hints.contains("image-data"));

    // The signal reaches the game with an id it does not hold, so the counter must stay at 0.
    service.click(service.shown[0].id + 100, "");  // someone else's
    waitFor([] { return false; }, 200);
    EXPECT_EQ(clicks, 0);
    service.click(service.shown[0].id, "");
    EXPECT_TRUE(waitFor([&] { return clicks == 1; }));
    // Closed by the click: a second click signal for it is not ours any more.
    service.click(service.shown[0].id, "");
    waitFor([] { return false; }, 200);
    EXPECT_EQ(clicks, 1);
}

TEST(DesktopNotifications, CancellingClosesWhatIsShownAndDropsWhatIsPending) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    FakeNotificationService service(bus.connect("desktop"));
    ASSERT_TRUE(service.publish());
    plat::DBusNotifications notices(bus.connect("game"));
    notices.schedule(1, 0, "Tovelia", "みなと:おはよう", kPayload);
    ASSERT_TRUE(waitFor([&] { return service.shown.size() == 1; }));
    // Still pending when cancelAll() runs, while notice 1 is already on show: one call has to deal
    // with both states.
    notices.schedule(2, 300, "Tovelia", "みなと:まだ寝てる?", kPayload);
    notices.cancelAll();
    EXPECT_TRUE(waitFor([&] { return service.closed.size() == 1; }));
    // Outlasts the 300 ms delay of notice 2; had its timer survived, shown would hold two by now.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(service.shown.size(), 1u);
}

TEST(DesktopNotifications, WithoutANotificationServiceNothingIsShownAndNothingBreaks) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // The bus works but no service is published on it, so supported() is false and the calls below
    // must pass without effect.
    plat::DBusNotifications notices(bus.connect("game"));
    EXPECT_FALSE(notices.supported());
    notices.schedule(1, 0, "Tovelia", "みなと:おはよう", kPayload);
    notices.cancelAll();
    waitFor([] { return false; }, 100);

    // Here the connection itself fails, as no socket exists at that path.
    plat::DBusNotifications noBus(QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "none"));
    EXPECT_FALSE(noBus.supported());
}

}  // namespace
