/*
 * Connects the ad code and the scenes through the application object. The ad manager's requests go
 * out to the music and the advertising callbacks of Main, while requests from the scene controller
 * and the scenes go in to the ad manager, its interstitial and the ad slots. The interstitial, the
 * single ads and the sharing object may be null, and calls that need them then do nothing or
 * answer zero, false or null. The ad manager itself is used without a test, so it must exist
 * before a call reaches it.
 */
#include "shell/main_ads.h"

#include "ads/ad_manager.h"
#include "ads/ad.h"
#include "ads/inter_ad_mc.h"
#include "platform/display.h"
#include "lib/sound_master.h"
#include "services/my_tweet.h"
#include "shell/main.h"
#include "shell/scene_controller.h"

// Here only the value 1 counts as suspended, whereas MainVideoApp::suspended accepts every
// non-zero value.
bool MainAdApplication::isSuspended() const { return main_.chudanFlg == 1; }
void MainAdApplication::pauseMusic() { main_.soundMaster->chudanBGM(); }
void MainAdApplication::resumeMusic() { main_.soundMaster->rePlayBGM(); }
void MainAdApplication::call_zengamen_ok() { main_.call_zengamen_ok(); }
void MainAdApplication::call_zengamen_ng() { main_.call_zengamen_ng(); }
// The flag is dropped because the application's method takes no argument.
void MainAdApplication::call_zengamen_stop(int) { main_.call_zengamen_stop(); }
void MainAdApplication::call_appJisha_stop(int) { main_.call_appJisha_stop(); }

bool MainSceneAds::sinsaCheck() const { return ads_.sinsaCheck(); }
bool MainSceneAds::_is_disp_interAdMC() const { return ads_._is_disp_interAdMC(); }
void MainSceneAds::_stop_jishaZengamen() { ads_._stop_jishaZengamen(); }
void MainSceneAds::_stop_jishaWall() { ads_._stop_jishaWall(); }
void MainSceneAds::_stop_interAdMC() { ads_._stop_interAdMC(); }
bool MainSceneAds::_start_interAdMC() { return ads_._start_interAdMC(); }
// Without an interstitial the trigger reads as off, so the scene controller counts no change and
// starts no ad.
bool MainSceneAds::getSceneChangeOn() const { return ads_.interAdMC && ads_.interAdMC->getSceneChangeOn(); }
void MainSceneAds::interAdCntAdd() {
    if (ads_.interAdMC) ads_.interAdMC->interAdCntAdd();
}
int MainSceneAds::interAdCnt() const { return ads_.interAdMC ? ads_.interAdMC->kirikaeCntNow : 0; }
// The 0 given without an interstitial means "no limit" to the scene controller, which tests for a
// value above 0 before it compares counts.
int MainSceneAds::interAdCntMax() const { return ads_.interAdMC ? ads_.interAdMC->kirikaeCntMax : 0; }
int64_t MainSceneAds::interAdDispSec() const { return ads_.interAdMC ? ads_.interAdMC->dispSec : 0; }
int64_t MainSceneAds::interAdLastSec() const { return ads_.interAdMC ? ads_.interAdMC->lastCMTime : 0; }
// The scene controller passes whole seconds since the epoch and later subtracts this value from
// the current second, so the unit must not change.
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
    // The footer's ad is not in this list, so a reload request leaves it alone.
    for (Ad* slot : {main_.ad_600_500, main_.ad_450_375, main_.ad_300_250, main_.ad_feed_590_85, main_.ad_feed_390_85,
                     main_.ad_feed_400_85})
        if (slot) slot->_reload_sec_over();
}

void MainScenesAds::stopAll() { main_.adManager->_adStopAll(); }

void MainScenesAds::startFooter(plat::Container& scene) {
    if (!main_.ad_fotter) return;
    // A scene that brings its own area decides the footer's position. A second call on the same
    // scene finds the area made below by its name and does not add another.
    plat::DisplayObject* area = scene.getChildByName("ad_fotter_area");
    if (!area) {
        // Display width by 100 at the display's bottom edge (the stage is centred in the display).
        auto place = plat::make<plat::Shape>();
        place->name = "ad_fotter_area";
        // Coordinates count from the stage's corner, so a display wider than the stage begins at a
        // negative x. With a stage of 640 by 1136 in a display of 800 by 1200, left is -80 and
        // bottom is 1168, and the area covers y 1068 to 1168.
        double left = -(main_.displayWidth - main_.stageWidth) / 2;
        double bottom = main_.stageHeight + (main_.displayHeight - main_.stageHeight) / 2;
        place->graphics.beginFill(0, 0);
        place->graphics.drawRect(left, bottom - 100, main_.displayWidth, 100);
        // The area only marks a position, so it must not take input meant for the scene.
        place->mouseEnabled = false;
        area = scene.addChild(place.get());
    }
    main_.ad_fotter->_start(area);
}

// A slot of the application's ad manager, as the scenes drive it.
struct MainScenesAds::Slot final : SceneAdSlot {
    Slot(std::string n, Ad* a) : name(std::move(n)), ad(a) {}
    void start(const plat::DisplayObject& placeholder, bool reload) override {
        if (reload)
            ad->_start(&placeholder);
        else
            ad->_start_no_reload(&placeholder);
    }
    void moveTo(const plat::DisplayObject& placeholder) override { ad->_set_position(&placeholder); }
    void stop() override { ad->_stop(); }
    std::string name;
    // Borrowed, and not null because the constructor below skips missing ads. The ad must outlive
    // this slot.
    Ad* ad;
};

// Takes the ads as they are at this moment, so the application must create them first: slot() will
// not find one made later.
MainScenesAds::MainScenesAds(Main& m) : main_(m) {
    const std::pair<const char*, Ad*> all[] = {{"ad_fotter", m.ad_fotter},           {"ad_600_500", m.ad_600_500},
                                               {"ad_450_375", m.ad_450_375},         {"ad_300_250", m.ad_300_250},
                                               {"ad_feed_590_85", m.ad_feed_590_85}, {"ad_feed_390_85", m.ad_feed_390_85},
                                               {"ad_feed_400_85", m.ad_feed_400_85}};
    for (const auto& [name, ad] : all)
        if (ad) slots_.push_back(std::make_unique<Slot>(name, ad));
}

// Defined here because Slot must be a complete type where the unique_ptr elements are destroyed.
MainScenesAds::~MainScenesAds() = default;

bool MainScenesAds::sinsaCheck() const { return main_.adManager->sinsaCheck(); }

// The pointer stays owned by slots_ and is valid as long as this object lives. Null means that the
// name is unknown or its ad was missing at construction, so callers must test it.
SceneAdSlot* MainScenesAds::slot(const std::string& name) {
    for (auto& s : slots_)
        if (s->name == name) return s.get();
    return nullptr;
}

void MainScenesAds::startWall() { main_.adManager->_start_jishaWall(); }

void MainScenesAds::setHouchiOn(bool on) {
    if (main_.adManager->interAdMC) main_.adManager->interAdMC->setHouchiOn(on);
}

void MainSceneServices::_touroku_push(double seconds, const std::string& message) { main_._touroku_push(seconds, message); }
void MainSceneServices::push_display() { main_.sceneController->push_display(); }
void MainSceneServices::_line(const std::string& str) {
    if (main_.myTweet) main_.myTweet->_line(str);
}
// Without a sharing object nothing is shared here, while MainSettings::share opens the web share
// page in that case.
void MainSceneServices::_send_for_image(const std::string& str, const plat::Picture& picture) {
    if (main_.myTweet) main_.myTweet->_send_for_image(str, picture);
}
SceneSettings& MainSceneServices::settings() { return main_.settings(); }
