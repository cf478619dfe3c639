/*
 * Runs a real GameWindow through geometry, key and activation changes. A window system applies
 * such changes some time after the call, so the tests poll with waitFor before they compare.
 * Geometry passes from one run to the next through the settings file given to WindowPlacement, and
 * full screen is entered and left by key events sent straight to the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>

#include "desktop_test_support.h"
#include "platform/display.h"
#include "platform/qt/game_window.h"
#include "platform/qt/qt_renderer.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/window_placement.h"
#include "platform/services.h"
#include "support/test_runtime.h"

namespace {

using desktop_test::waitFor;

// A game window on an empty stage.
struct WindowRig {
    // Declaration order matters: the renderer takes text, and the window takes the stage, renderer
    // and lifecycle. Members are destroyed in reverse, so the window goes before what it refers
    // to.
    std::shared_ptr<plat::Stage> stage = plat::make<plat::Stage>();
    plat::QtTextEngine text;
    plat::QtRenderer renderer{text};
    plat::Lifecycle lifecycle;
    std::unique_ptr<plat::GameWindow> window = std::make_unique<plat::GameWindow>(*stage, renderer, lifecycle);
};

// sendEvent delivers the key before it returns and needs no keyboard focus.
void press(QWidget& w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &down);
}

TEST(GameWindowPlacement, SizeAndPositionComeBackNextRun) {
    testing_rt::TempDir tmp;
    QString file = QString::fromStdString((tmp.path() / "window.conf").string());
    QRect placed;
    {
        WindowRig run;
        run.window->rememberPlacementIn(std::make_unique<plat::WindowPlacement>(file));
        run.window->show();
        run.window->setGeometry(37, 41, 300, 470);
        waitFor([&] { return run.window->geometry() == QRect(37, 41, 300, 470); }, 1000);
        // Read back from the window, not taken from the request, because a window manager may
        // adjust 300x470 or the position; the wait above is not asserted for the same reason.
        placed = run.window->geometry();
        run.window->close();
    }
    WindowRig next;
    next.window->rememberPlacementIn(std::make_unique<plat::WindowPlacement>(file));
    next.window->show();
    EXPECT_EQ(next.window->geometry(), placed);
}

TEST(GameWindowPlacement, AMissingOrDamagedSettingsFileLeavesTheDefaultSize) {
    testing_rt::TempDir tmp;
    QString file = QString::fromStdString((tmp.path() / "window.conf").string());
    WindowRig plain;
    QSize usual = plain.window->size();
    for (const char* content : {"", "[window]\ngeometry=@ByteArray(garbage)\n"}) {
        if (*content) {
            // The QFile closes at the end of this block, so the bytes are on disk before restore()
            // reads them.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        WindowRig rig;
        EXPECT_FALSE(plat::WindowPlacement(file).restore(*rig.window)) << content;
        EXPECT_EQ(rig.window->size(), usual) << content;
    }
}

TEST(GameWindowFullScreen, F11SwitchesEscLeavesAndTheWindowComesBackToItsSize) {
    WindowRig rig;
    rig.window->show();
    rig.window->resize(300, 450);
    waitFor([&] { return rig.window->size() == QSize(300, 450); }, 1000);
    QSize before = rig.window->size();

    press(*rig.window, Qt::Key_F11);
    ASSERT_TRUE(waitFor([&] { return rig.window->isFullScreen(); }));
    // Waited for separately from the state flag, which may change before the window has its new
    // geometry.
    EXPECT_TRUE(waitFor([&] { return rig.window->geometry() == rig.window->screen()->geometry(); }));
    press(*rig.window, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !rig.window->isFullScreen(); }));
    EXPECT_TRUE(waitFor([&] { return rig.window->size() == before; }));

    // The second round leaves by F11 itself, the first having left by Esc.
    press(*rig.window, Qt::Key_F11);
    ASSERT_TRUE(waitFor([&] { return rig.window->isFullScreen(); }));
    press(*rig.window, Qt::Key_F11);
    EXPECT_TRUE(waitFor([&] { return !rig.window->isFullScreen(); }));
    // Esc in a window that is not full screen changes nothing.
    press(*rig.window, Qt::Key_Escape);
    EXPECT_FALSE(rig.window->isFullScreen());
}

TEST(GameWindowFront, BringingToFrontRestoresAMinimisedWindowAndActivatesIt) {
    WindowRig rig;
    rig.window->show();
    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must be active first; otherwise the check after bringToFront() could pass
    // on the activation left from show().
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));
    rig.window->setWindowState(Qt::WindowMinimized);

    rig.window->bringToFront();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == rig.window.get(); }));
    EXPECT_FALSE(rig.window->windowState() & Qt::WindowMinimized);
}

}  // namespace
