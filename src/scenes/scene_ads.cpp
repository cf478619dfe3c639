/*
 * Passes the scenes' ad requests on to the running application's ad objects, which are looked up
 * afresh on each call so that no pointer is kept between calls. Overlay queries, the full-screen
 * ad and the general stop go through the ad manager, while slot reloads and the footer use the
 * slot pointers held by Main.
 */
#include "scenes/scene_ads.h"

#include "ads/ad.h"
#include "ads/ad_manager.h"
#include "platform/display.h"
#include "shell/main.h"

namespace sceneads {
namespace {
AdManager* ads() {
    Main* m = Main::getInstance();
    return m ? m->adManager.get() : nullptr;
}
}  // namespace

bool covering() {
    AdManager* a = ads();
    return a && (a->_is_disp_interAdMC() || a->_is_disp_jishaWall() || a->_is_disp_jishaZengamen());
}

int zengamenCnt() { return ads() ? ads()->zengamenCnt : 0; }

void startZengamen() {
    if (AdManager* a = ads()) a->_start_jishaZengamen();
}

void reloadSlots() {
    Main* m = Main::getInstance();
    if (!m || !m->adManager) return;
    for (Ad* slot : {m->ad_600_500, m->ad_450_375, m->ad_300_250, m->ad_feed_590_85, m->ad_feed_390_85, m->ad_feed_400_85})
        if (slot) slot->_reload_sec_over();
}

void stopAll() {
    if (AdManager* a = ads()) a->_adStopAll();
}

void startFooter(plat::Container& scene) {
    Main* m = Main::getInstance();
    if (!m || !m->ad_fotter) return;
    plat::DisplayObject* area = scene.getChildByName("ad_fotter_area");
    if (!area) {
        // Display width by 100 at the display's bottom edge (the stage is centred in the display).
        auto place = plat::make<plat::Shape>();
        place->name = "ad_fotter_area";
        // The placeholder is in scene units. With a 640 x 960 stage in an 800 x 1100 display, left
        // is -80 and bottom is 1030, so the strip covers x -80 to 720 and y 930 to 1030.
        double left = -(m->displayWidth - m->stageWidth) / 2;
        double bottom = m->stageHeight + (m->displayHeight - m->stageHeight) / 2;
        place->graphics.beginFill(0, 0);
        place->graphics.drawRect(left, bottom - 100, m->displayWidth, 100);
        place->mouseEnabled = false;
        area = scene.addChild(place.get());
    }
    m->ad_fotter->_start(area);
}
}  // namespace sceneads
