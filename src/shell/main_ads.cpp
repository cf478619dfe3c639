#include "shell/main_ads.h"

#include "ads/ad_manager.h"
#include "ads/ad.h"
#include "ads/inter_ad_mc.h"
#include "platform/display.h"
#include "lib/sound_master.h"
#include "shell/main.h"

bool MainAdApplication::isSuspended() const { return main_.chudanFlg == 1; }
void MainAdApplication::pauseMusic() { main_.soundMaster->chudanBGM(); }
void MainAdApplication::resumeMusic() { main_.soundMaster->rePlayBGM(); }
void MainAdApplication::call_zengamen_ok() { main_.call_zengamen_ok(); }
void MainAdApplication::call_zengamen_ng() { main_.call_zengamen_ng(); }
void MainAdApplication::call_zengamen_stop(int) { main_.call_zengamen_stop(); }
void MainAdApplication::call_appJisha_stop(int) { main_.call_appJisha_stop(); }

bool MainSceneAds::sinsaCheck() const { return ads_.sinsaCheck(); }
bool MainSceneAds::_is_disp_interAdMC() const { return ads_._is_disp_interAdMC(); }
void MainSceneAds::_stop_jishaZengamen() { ads_._stop_jishaZengamen(); }
void MainSceneAds::_stop_jishaWall() { ads_._stop_jishaWall(); }
void MainSceneAds::_stop_interAdMC() { ads_._stop_interAdMC(); }
bool MainSceneAds::_start_interAdMC() { return ads_._start_interAdMC(); }
bool MainSceneAds::getSceneChangeOn() const { return ads_.interAdMC && ads_.interAdMC->getSceneChangeOn(); }
void MainSceneAds::interAdCntAdd() {
    if (ads_.interAdMC) ads_.interAdMC->interAdCntAdd();
}
int MainSceneAds::interAdCnt() const { return ads_.interAdMC ? ads_.interAdMC->kirikaeCntNow : 0; }
int MainSceneAds::interAdCntMax() const { return ads_.interAdMC ? ads_.interAdMC->kirikaeCntMax : 0; }
int64_t MainSceneAds::interAdDispSec() const { return ads_.interAdMC ? ads_.interAdMC->dispSec : 0; }
int64_t MainSceneAds::interAdLastSec() const { return ads_.interAdMC ? ads_.interAdMC->lastCMTime : 0; }
void MainSceneAds::setInterAdLastSec(int64_t sec) {
    if (ads_.interAdMC) ads_.interAdMC->lastCMTime = sec;
}
void MainSceneAds::interAdLoadNext() {
    if (ads_.interAdMC) ads_.interAdMC->ad_reload();
}

bool MainScenesAds::covering() const {
    AdManager& a = *main_.adManager;
    return a._is_disp_interAdMC() || a._is_disp_jishaWall() || a._is_disp_jishaZengamen();
}

int MainScenesAds::zengamenCnt() const { return main_.adManager->zengamenCnt; }

void MainScenesAds::startZengamen() { main_.adManager->_start_jishaZengamen(); }

void MainScenesAds::reloadSlots() {
    for (Ad* slot : {main_.ad_600_500, main_.ad_450_375, main_.ad_300_250, main_.ad_feed_590_85, main_.ad_feed_390_85,
                     main_.ad_feed_400_85})
        if (slot) slot->_reload_sec_over();
}

void MainScenesAds::stopAll() { main_.adManager->_adStopAll(); }

void MainScenesAds::startFooter(plat::Container& scene) {
    if (!main_.ad_fotter) return;
    plat::DisplayObject* area = scene.getChildByName("ad_fotter_area");
    if (!area) {
        // Display width by 100 at the display's bottom edge (the stage is centred in the display).
        auto place = plat::make<plat::Shape>();
        place->name = "ad_fotter_area";
        double left = -(main_.displayWidth - main_.stageWidth) / 2;
        double bottom = main_.stageHeight + (main_.displayHeight - main_.stageHeight) / 2;
        place->graphics.beginFill(0, 0);
        place->graphics.drawRect(left, bottom - 100, main_.displayWidth, 100);
        place->mouseEnabled = false;
        area = scene.addChild(place.get());
    }
    main_.ad_fotter->_start(area);
}

bool MainScenesAds::sinsaCheck() const { return main_.adManager->sinsaCheck(); }

Ad* MainScenesAds::slot(AdSlot which) const {
    switch (which) {
        case AdSlot::ad_600_500: return main_.ad_600_500;
        case AdSlot::ad_450_375: return main_.ad_450_375;
        case AdSlot::ad_300_250: return main_.ad_300_250;
        case AdSlot::ad_feed_590_85: return main_.ad_feed_590_85;
        case AdSlot::ad_feed_390_85: return main_.ad_feed_390_85;
        case AdSlot::ad_feed_400_85: return main_.ad_feed_400_85;
    }
    return nullptr;
}

void MainScenesAds::startSlot(AdSlot which, const plat::DisplayObject& placeholder) {
    if (Ad* a = slot(which)) a->_start_no_reload(&placeholder);
}

void MainScenesAds::placeSlot(AdSlot which, const plat::DisplayObject& placeholder) {
    if (Ad* a = slot(which)) a->_set_position(&placeholder);
}

void MainScenesAds::stopSlot(AdSlot which) {
    if (Ad* a = slot(which)) a->_stop();
}
