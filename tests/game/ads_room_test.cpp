// With ads live the game scene makes room for the footer banner at the display's foot: the tab
// bar sits above it, and the last row of the talk list, the friend list and the timeline scrolls
// clear of it.
#include <gtest/gtest.h>

#include "ads/ad.h"
#include "ads/ad_manager.h"
#include "game/game_scene.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/notifications.h"
#include "screens/friend_list.h"
#include "screens/talk_list.h"
#include "screens/time_line.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

bool overlap(const plat::Rect& a, const plat::Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

struct Size {
    int w, h;
};

TEST(AdsRoom, TheTabBarSitsAboveTheFooterBanner) {
    for (Size s : {Size{640, 960}, Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        testing_rt::TestRuntime rt;
        testing_rt::FakeHttp http{rt.loop};
        testing_rt::FakeWebViewFactory views;
        plat::FakeNotifications notes;
        rt.runtime.http = &http;
        rt.runtime.webViews = &views;
        rt.runtime.notifications = &notes;
        rt.device.facts.screenWidth = s.w;
        rt.device.facts.screenHeight = s.h;
        MyFileObject::closeAll();
        {
            Main game("ads.example");
            plat::Value& d = game.so->data;
            d[savekey::op] = 1;
            for (int c = 1; c <= 6; ++c) d[savekey::lineOrderArray][c] = c;
            d[savekey::tutEnd][0] = 1;
            // The selection scene's banner is the first page of the run: ads are live.
            game.sceneController->toScene("SelectScene");
            rt.runSeconds(2);
            auto* footerView = static_cast<testing_rt::FakeWebView*>(game.ad_fotter->view());
            footerView->finish("ad");
            rt.runSeconds(1);
            ASSERT_TRUE(game.adManager->sinsaCheck());

            game.sceneController->toScene("GameScene");
            rt.runSeconds(3);
            auto* scene = dynamic_cast<GameScene*>(game.sceneController->getScene());
            ASSERT_NE(scene, nullptr);
            if (game.ad_fotter->is_conmplete() == false) footerView->finish("ad");
            rt.runSeconds(2);
            ASSERT_TRUE(game.ad_fotter->shown());
            const plat::Rect banner = footerView->rect();
            for (int n = 1; n <= 4; ++n) {
                const plat::Rect tab = scene->f_btn[size_t(n)]->getBounds(nullptr);
                EXPECT_FALSE(overlap(banner, tab)) << "tab " << n << " at " << tab.y << "+" << tab.height << ", banner at " << banner.y;
            }
            // The talk list ends on the raised tab bar, so its last row can scroll clear of the banner.
            const plat::DisplayObject* mask = scene->talk_list->getChildByName("_masker");
            ASSERT_NE(mask, nullptr);
            EXPECT_LE(mask->getBounds(nullptr).bottom(), scene->_footer->getBounds(nullptr).top() + 0.5);
            // So do the friend list and the timeline.
            for (int tab : {1, 3}) {
                scene->_touch_footer(tab);
                rt.runSeconds(1);
                const plat::Container* screen = tab == 1 ? static_cast<const plat::Container*>(scene->friend_list.get())
                                                         : static_cast<const plat::Container*>(scene->time_line.get());
                ASSERT_NE(screen, nullptr) << "tab " << tab;
                const plat::DisplayObject* view = screen->getChildByName("_masker");
                ASSERT_NE(view, nullptr) << "tab " << tab;
                EXPECT_LE(view->getBounds(nullptr).bottom(), scene->_footer->getBounds(nullptr).top() + 0.5) << "tab " << tab;
            }
        }
        MyFileObject::closeAll();
    }
}

}  // namespace
