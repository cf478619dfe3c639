// The desktop game in its real window (headless), on the real disk and clock: closing the window
// right after a change must leave the change and the moment of the exit on the disk, also when
// the window was minimised first (no frame runs then). A widget application needs its own program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/my_file_object.h"
#include "platform/amf3.h"
#include "platform/qt/qt_runtime.h"
#include "shell/main.h"

namespace {

void runEvents(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

plat::Value primaryIn(const std::filesystem::path& dir) {
    std::ifstream in(dir / "kivet_prim", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::amf3::DecodeResult r = plat::amf3::decode(bytes);
    EXPECT_TRUE(r.ok());
    return r.value;
}

}  // namespace

TEST(GameWindowExit, ClosingTheWindowSavesTheLastChange) {
    for (bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised first" : "open");
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("tovelia-window-" + std::to_string(::getpid()) + (minimised ? "m" : "o"));
        std::filesystem::remove_all(dir);
        int64_t exitSecond = 0;
        int code = -1;
        {
            plat::QtRuntime runtime({TOVELIA_BUILD_DIR, TOVELIA_SOURCE_DIR}, dir, true);
            runtime.runtime().quit = [&](int c) { code = c; };
            auto game = std::make_unique<Main>("");
            // Closing goes through the background first, as on a phone, so that the game lays out
            // the notifications of his messages still to come before it exits.
            std::vector<std::string> steps;
            plat::Lifecycle& lc = runtime.runtime().lifecycle;
            lc.onDeactivate = [&steps, next = lc.onDeactivate] { steps.push_back("background"); if (next) next(); };
            lc.onExiting = [&steps, next = lc.onExiting] { steps.push_back("exit"); if (next) next(); };
            runtime.start();
            runEvents(300);
            game->so->data["tickeSu"] = 6;
            game->so->flush();  // on its way to the disk when the window closes
            game->so->data["tickeSu"] = 7;
            if (minimised) {
                game->so->flush();
                runtime.window()->showMinimized();
                runEvents(100);
                EXPECT_EQ(runtime.runtime().loop->frameRate(), 0);
            }
            runtime.window()->close();
            EXPECT_EQ(steps, (std::vector<std::string>{"background", "exit"}));
            exitSecond = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
            game.reset();
        }
        EXPECT_EQ(code, 0);
        plat::Value disk = primaryIn(dir);
        EXPECT_EQ(disk.get("tickeSu").asInt(), 7);
        EXPECT_NEAR(disk.get("lastAppData").asNumber(), double(exitSecond), 1.0);
        std::filesystem::remove_all(dir);
    }
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
