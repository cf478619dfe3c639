#include "shell/main_ads.h"

#include "ads/ad_manager.h"
#include "ads/inter_ad_mc.h"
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
