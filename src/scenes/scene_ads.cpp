#include "scenes/scene_ads.h"

#include "ads/ad.h"
#include "ads/ad_manager.h"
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
}  // namespace sceneads
