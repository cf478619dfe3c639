#pragma once
// The game scene on the real application object and the test runtime: a record past the first
// run (a man picked, names set), fakes for the network and notifications, and helpers that reach
// the scene and the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_popups.h"
#include "game/game_scene.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/notifications.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace game_test {

struct Rig {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;

    // firstMan: the man picked in the selection (he is first in the start order).
    explicit Rig(int firstMan = 1, std::filesystem::path storage = {}) : rt(std::move(storage)) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        plat::Value& d = data();
        if (d.get(savekey::op).asInt() == 0) {
            d[savekey::op] = 1;
            d[savekey::lineOrderArray][1] = firstMan;
            int at = 2;
            for (int c = 1; c <= 6; ++c)
                if (c != firstMan) d[savekey::lineOrderArray][at++] = c;
        }
        main->sceneController->toScene("GameScene");
        rt.runSeconds(3);
    }
    ~Rig() {
        main.reset();
        MyFileObject::closeAll();
    }
    plat::Value& data() { return main->so->data; }
    GameScene& scene() {
        auto* s = dynamic_cast<GameScene*>(main->sceneController->getScene());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Closes the notification introduction of the very first game.
    void closeIntroduction() {
        if (scene().tutPush_pop && scene().tutPush_pop->stat == 1) {
            rt.tapNamed("tutPush_pop/_card/ok_btn");
            rt.runSeconds(2);
        }
    }
};

}  // namespace game_test
