#pragma once
// The interstitial: a large ad with a close button over the whole display, shown after the player
// has been idle for a while and on return from the background (a scene-change trigger exists too;
// this game switches it off). It keeps two slots of its own and shows the fresher one; it
// refreshes the older one 3 s before the idle limit.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

class AdManager;
class Ad;

class BaseInterAdMC {
public:
    // url: the interstitial page with its query. art: the parts "ad_dummy", "close_btn" and
    // "koukokuwaku".
    BaseInterAdMC(AdManager& manager, const std::string& url, std::shared_ptr<plat::Sprite> art);
    virtual ~BaseInterAdMC();
    BaseInterAdMC(const BaseInterAdMC&) = delete;
    BaseInterAdMC& operator=(const BaseInterAdMC&) = delete;

    void setSceneChangeOn(bool on);
    bool getSceneChangeOn() const { return sceneChangeOn; }
    void setHouchiOn(bool on);
    bool getHouchiOn() const { return houchiOn; }
    void setChudanFukkiOn(bool on) { chudanFukkiOn = on; }
    bool getChudanFukkiOn() const { return chudanFukkiOn; }
    void setSceneChangeDispCnt(int n) { kirikaeCntMax = n; }
    void setSceneChangeDispSec(int sec) { dispSec = sec; }
    void setHouchiDispSec(int sec);

    void clear();
    void interAdCntAdd() { ++kirikaeCntNow; }
    void ad_reload();
    bool _start();
    bool _start_houchi();
    void _stop();
    void _stop_and_ad_active();
    bool is_ad_conmplete() const;

    // One frame of the idle count (runs on every frame of the loop).
    void _loop();

    std::shared_ptr<plat::Sprite> view;  // the art, on top of the display while shown
    std::unique_ptr<Ad> ad1, ad2;
    Ad* ad = nullptr;  // the slot chosen last

    int dispFlg = 0;
    int houtiDisp = 0;
    bool sceneChangeOn = true;
    bool houchiOn = true;
    bool chudanFukkiOn = true;
    int64_t lastCMTime = 0;  // wall-clock seconds
    int dispSec = 30;
    int kirikaeCntNow = 0;
    int kirikaeCntMax = 5;
    int houchiFPSCntNow = 0;
    int houchiFPSCntMax = 0;
    int adChangeCntNow = 0;
    int adChangeCntMax = 0;

private:
    bool show(bool houchi);
    void onClose();
    int64_t nowSec() const;
    int frames(double sec) const;

    AdManager& manager_;
    plat::DisplayObject* dummy_ = nullptr;
    plat::DisplayObject* closeBtn_ = nullptr;
    uint64_t frameId_ = 0;
    std::function<void()> previousPointerHook_;
    bool listening_ = true;
    bool closePressed_ = false;
};

// The game's interstitial: the 600 x 500 page in the game's frame.
class InterAdMC final : public BaseInterAdMC {
public:
    explicit InterAdMC(AdManager& manager);
};
