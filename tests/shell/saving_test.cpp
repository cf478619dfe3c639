// The real application on the test runtime: what the player did must be on the disk after the
// window is closed (with a write still on its way, or while minimised), a primary file that
// holds something other than a record must not wipe the progress kept in the reserves, and a
// save that fails is told to the player.
#include <gtest/gtest.h>

#include <fstream>

#include "lib/save_failure_notice.h"
#include "persistence/my_file_object.h"
#include "platform/amf3.h"
#include "platform/notifications.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

using plat::Value;

namespace {

// The offline game, started and closed the way the desktop does it.
struct Game {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;
    int quitCode = -1;

    explicit Game(std::filesystem::path storage = {}) : rt(std::move(storage)) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        rt.runtime.quit = [this](int code) { quitCode = code; };
    }
    ~Game() { close(); }
    void start() {
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        rt.runSeconds(1);
    }
    // After the exiting event: the application object goes, then the runtime finishes the
    // writes it was given.
    void close() {
        main.reset();
        MyFileObject::closeAll();
        rt.settleWrites();
    }
    MyFileObject& so() { return *main->so; }
    int64_t nowSecond() const { return rt.clock.nowMs() / 1000; }
};

Value onDisk(const std::filesystem::path& dir, const std::string& file) {
    std::ifstream in(dir / file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::amf3::DecodeResult r = plat::amf3::decode(bytes);
    EXPECT_TRUE(r.ok()) << file;
    return r.value;
}

void put(const std::filesystem::path& dir, const std::string& file, const std::string& bytes) {
    std::ofstream(dir / file, std::ios::binary) << bytes;
}

}  // namespace

TEST(SaveOnExit, AWriteStillOnItsWayDoesNotSwallowTheLastChange) {
    Game game;
    game.rt.setWriteFrames(5);  // the disk is slower than a frame
    game.start();
    game.so().data["tickeSu"] = 1;
    game.so().flush();
    game.rt.runFrames(1);
    ASSERT_TRUE(game.so().isBusy());
    game.so().data["tickeSu"] = 5;
    game.rt.quit();
    const int64_t exitSecond = game.nowSecond();
    EXPECT_EQ(game.quitCode, 0);
    game.close();

    Value disk = onDisk(game.rt.storageDir(), "kivet_prim");
    EXPECT_EQ(disk.get("tickeSu").asInt(), 5);
    EXPECT_EQ(disk.get("lastAppData").asInt(), exitSecond);
}

TEST(SaveOnExit, ClosingAMinimisedWindowSaves) {
    Game game;
    game.start();
    game.so().data["tickeSu"] = 3;
    game.rt.quitWhileSuspended(120);  // no frame runs between the suspend and the exit
    const int64_t exitSecond = game.nowSecond();
    EXPECT_EQ(game.quitCode, 0);
    game.close();

    Value disk = onDisk(game.rt.storageDir(), "kivet_prim");
    EXPECT_EQ(disk.get("tickeSu").asInt(), 3);
    EXPECT_EQ(disk.get("lastAppData").asInt(), exitSecond);
}

// A crash or a full disk can leave a primary that decodes to a lone value; the progress kept in
// the reserves must come back, and must not be overwritten by the first-run defaults.
TEST(SaveOnExit, APrimaryThatIsNotARecordFallsBackToTheReserves) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"zero bytes", ""},
        {"NUL bytes", std::string(1715, '\0')},
        {"a lone null", std::string("\x01", 1)},
        {"a lone integer", std::string("\x04\x05", 2)},
        {"a text", std::string("\x06\x05hi", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_rt::TempDir dir;
        Value midGame = Value::object();
        midGame["ini"] = 1;
        midGame["op"] = 1;
        midGame["tickeSu"] = 4;
        midGame["chSinkoudoArray"][2] = 17;
        put(dir.path(), "kivet_prim", c.bytes);
        put(dir.path(), "kivet_reserve1", plat::amf3::encode(midGame));
        midGame["tickeSu"] = 6;  // the newer copy
        put(dir.path(), "kivet_reserve2", plat::amf3::encode(midGame));
        std::filesystem::last_write_time(dir.path() / "kivet_reserve1",
                                         std::filesystem::last_write_time(dir.path() / "kivet_reserve2") - std::chrono::seconds(60));
        {
            Game game(dir.path());
            game.start();
            EXPECT_EQ(game.main->firstScene, "TitleScene");
            EXPECT_EQ(game.so().data.get("tickeSu").asInt(), 6);
            game.rt.runSeconds(31);  // the first reserve copy after the start
        }
        EXPECT_EQ(onDisk(dir.path(), "kivet_prim").get("tickeSu").asInt(), 6);
        EXPECT_EQ(onDisk(dir.path(), "kivet_prim")["chSinkoudoArray"].get(2).asInt(), 17);
        EXPECT_EQ(onDisk(dir.path(), "kivet_reserve2").get("tickeSu").asInt(), 6);
        EXPECT_EQ(onDisk(dir.path(), "kivet_reserve1").get("tickeSu").asInt(), 6);
    }
}

// The data folder is a file: every save fails. The player is told once, over the scene, and
// play goes on; when the folder can be made again, the next save goes through.
TEST(SaveFailure, ThePlayerIsToldOnceAndTheNextSaveTriesAgain) {
    testing_rt::TempDir home;
    const std::filesystem::path folder = home.path() / "Tovelia";
    put(home.path(), "Tovelia", "not a folder");
    testing::internal::CaptureStderr();
    Game game(folder);
    game.start();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot create the save folder"), std::string::npos) << log;
    EXPECT_NE(log.find("saving kivet_prim failed"), std::string::npos) << log;

    const plat::DisplayObject* notice = game.rt.findNamed("saveFailureNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->onStageAndVisible());
    EXPECT_EQ(game.rt.stage->getChildIndex(notice), game.rt.stage->numChildren() - 1);
    auto* reason = dynamic_cast<const plat::TextField*>(game.rt.findNamed("saveFailureNotice/reason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), SaveFailureNotice::reasonFor(ENOTDIR));
    EXPECT_EQ(game.main->sceneController->getSceneType(), "OpningScene");

    game.rt.runSeconds(8);  // shown, then faded out
    EXPECT_EQ(game.rt.findNamed("saveFailureNotice"), nullptr);
    game.so().data["tickeSu"] = 2;
    game.so().flush();
    game.rt.runFrames(2);
    EXPECT_EQ(game.rt.findNamed("saveFailureNotice"), nullptr);  // once per run

    std::filesystem::remove(home.path() / "Tovelia");
    game.so().data["tickeSu"] = 3;
    game.so().flush();
    game.rt.runFrames(2);
    EXPECT_EQ(onDisk(folder, "kivet_prim").get("tickeSu").asInt(), 3);
}
