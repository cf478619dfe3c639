// Renders the character selection to PNG files for people to look at: the list, a man's details
// and the confirmation, on the stage's own proportions, on a tall phone and without pictures (the
// drawn stand-ins). TOVELIA_SHOT_DIR chooses the folder (default: the temporary folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "lib/bitmap_data_master.h"
#include "persistence/my_file_object.h"
#include "platform/notifications.h"
#include "scenes/select_saisyu.h"
#include "scenes/select_scene.h"
#include "scenes/select_syosai.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

class QuietNameScene : public IFScene {
public:
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

// A picture store in which no picture exists yet (the illustrations are still being drawn).
class NoPictures final : public plat::PictureStore {
public:
    plat::Picture load(const std::string&) override { return nullptr; }
    std::optional<std::string> encodePng(const plat::Picture&) override { return std::nullopt; }
    plat::Picture snapshot(const plat::DisplayObject&, int, int) override { return nullptr; }
};

std::filesystem::path shotDir() {
    const char* d = std::getenv("TOVELIA_SHOT_DIR");
    return d && *d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
}

void centreTap(testing_rt::TestRuntime& rt, const plat::DisplayObject& o) {
    plat::Rect b = o.getBounds(nullptr);
    rt.tap({b.x + b.width / 2, b.y + b.height / 2});
}

}  // namespace

TEST(SelectLook, RendersTheListTheDetailsAndTheConfirmation) {
    struct Screen {
        int w, h;
        const char* suffix;
        bool pictures;
        int man;  // whose details are shown
    } screens[] = {{640, 960, "", true, 1}, {1080, 1920, "_tall", true, 4}, {640, 960, "_nopics", false, 3}};
    NoPictures none;
    for (const auto& s : screens) {
        testing_rt::TestRuntime rt;
        testing_rt::FakeHttp http{rt.loop};
        plat::FakeNotifications notes;
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        rt.device.facts.screenWidth = s.w;
        rt.device.facts.screenHeight = s.h;
        if (s.w != 640) rt.device.facts.osName = "Android 14";
        MyFileObject::closeAll();
        auto main = std::make_unique<Main>("");
        if (!main->sceneController->isRegistered("NameScene"))
            main->sceneController->registScence<QuietNameScene>("NameScene");
        if (!s.pictures) *main->bitmapDataMaster = BitmapDataMaster(&none);  // the scenes keep the catalogue itself
        rt.runSeconds(3);
        main->sceneController->toScene("SelectScene");
        rt.runSeconds(3);
        auto* scene = dynamic_cast<SelectScene*>(main->sceneController->getScene());
        ASSERT_NE(scene, nullptr);
        const std::string base = (shotDir() / "select_").string();
        const int pw = s.w == 640 ? 640 : 540, ph = s.w == 640 ? 960 : 960;
        EXPECT_TRUE(rt.screenshot(base + "list" + s.suffix + ".png", pw, ph));

        rt.tap(scene->charMC[size_t(s.man)]->localToGlobal({0, 0}));
        rt.runFrames(13);  // faded in, the picture on its way
        EXPECT_TRUE(rt.screenshot(base + "flight" + s.suffix + ".png", pw, ph));
        rt.runSeconds(3);
        ASSERT_EQ(scene->selectSyosai->stat, SelectSyosai::READY);
        EXPECT_TRUE(rt.screenshot(base + "details" + s.suffix + ".png", pw, ph));
        if (s.w == 640 && s.pictures) {
            // Every man's details, for a look at the longest profiles.
            for (int c = 1; c <= Main::CHARACTOR_MAX; ++c) {
                scene->selectSyosai->_open(c, {320, 400});
                rt.runSeconds(3);
                EXPECT_TRUE(rt.screenshot(base + "details_" + std::to_string(c) + ".png", pw, ph));
            }
        }

        centreTap(rt, *scene->selectSyosai->btn2);
        rt.runSeconds(2);
        ASSERT_EQ(scene->selectSaisyu->stat, SelectSaisyu::SHOWN);
        EXPECT_TRUE(rt.screenshot(base + "confirm" + s.suffix + ".png", pw, ph));
        main.reset();
        MyFileObject::closeAll();
    }
}
