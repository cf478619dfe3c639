// The selection and name scenes place the footer banner at the display's bottom edge, and stop
// every slot when they end.
#include <gtest/gtest.h>

#include "ads/ad.h"
#include "persistence/my_file_object.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

TEST(FooterBanner, SelectionAndNameScenesShowItAtTheBottomAndStopItWhenTheyEnd) {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    testing_rt::FakeWebViewFactory views;
    rt.runtime.http = &http;
    rt.runtime.webViews = &views;
    rt.device.facts.screenWidth = 1080;  // a 9:16 screen: the display is 640 x 1137
    rt.device.facts.screenHeight = 1920;
    MyFileObject::closeAll();
    {
        Main game("ads.example");
        for (const char* scene : {"SelectScene", "NameScene"}) {
            game.sceneController->toScene(scene);
            rt.runSeconds(3);
            ASSERT_EQ(game.sceneController->getSceneType(), scene);
            EXPECT_EQ(game.ad_fotter->StartFlg, 1) << scene;
            const plat::DisplayObject* area = game.sceneController->getScene()->getChildByName("ad_fotter_area");
            ASSERT_NE(area, nullptr) << scene;
            plat::Rect r = area->getBounds(nullptr);
            EXPECT_EQ(r, (plat::Rect{0, 1037 - 88.5, 640, 100})) << scene;  // bottom of the display, on the stage
        }
        game.sceneController->toScene("OpningScene");
        rt.runSeconds(3);
        EXPECT_EQ(game.ad_fotter->StartFlg, 0);
    }
    MyFileObject::closeAll();
}
