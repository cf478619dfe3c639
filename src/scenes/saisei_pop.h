#pragma once
// The two replay popups of the friend list.
//
// StoSaiseiPop: opened from a collected ending's thumbnail. The ending's picture flies from the
// thumbnail to the top of the dialog, growing to full size; then the dialog (the man and the kind
// of ending, the title between full-width tildes, the question) fades in with its buttons.
// AftSaiseiPop: opened from the heart. The heart of his fragments flies from the friend list to
// the top; then the dialog fades in: the after-story's title, picture and question when his five
// endings are collected (unlocked), otherwise "まだ解放されていません" with an explanation and a
// darkened replay button that refuses with the cancel sound.
//
// stat: 0 closed, 1 fading in, 2 flying, 3 dialog fading in, 4 ready, 5 fading out. Replay sets
// endStartFlg (the owner reads it and sets it back to 0). With ads live the in-feed ad shows in
// the dialog once it is in. _reset() closes the popup at once (the friend list closes).
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class KakeraHeartNakami;

class SaiseiPopBase : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, FLYING = 2, DIALOG_IN = 3, READY = 4, FADE_OUT = 5 };
    static constexpr const char* AD_SLOT = "ad_feed_400_85";
    static constexpr double DIALOG_Y = 720;  // the dialog's origin; its texts sit relative to it

    ~SaiseiPopBase() override;
    void _loop();
    void _reset();
    void _remove();

    int stat = CLOSED;
    int endStartFlg = 0;
    int man = 0, ending = 0;
    bool sinsaCheck = false;
    // The flight: from the start point to the target, by angle and distance.
    plat::Point target;
    double angle = 0, distance = 0;

    plat::Sprite* photoContainer = nullptr;
    plat::Bitmap* photo = nullptr;
    plat::Sprite* dialog = nullptr;
    plat::TextField* title_text = nullptr;
    plat::TextField* title_name = nullptr;
    plat::TextField* saisei_txt = nullptr;
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;
    plat::Shape* _ad = nullptr;

protected:
    explicit SaiseiPopBase(SceneContext& ctx, const char* name);
    // The flying element and what fades in with the dialog.
    virtual plat::DisplayObject& flyer() = 0;
    virtual bool flyScales() const = 0;
    virtual void dialogStep() {}
    void beginOpen(plat::Point start, plat::Point target);
    void placePhoto(int man, int ending);
    void startAd();
    void stopAd();
    void onButton(bool replay, bool allowed);
    SceneContext& ctx_;
    plat::Shape* card_ = nullptr;
};

class StoSaiseiPop final : public SaiseiPopBase {
public:
    static constexpr double PHOTO_SCALE_BAD = 0.37, PHOTO_SCALE = 0.57;
    static constexpr plat::Point TARGET_ADS{320, 330}, TARGET{320, 376};
    static constexpr double TITLE_Y_ADS = -280, NAME_Y_ADS = -241, SAISEI_Y_ADS = 44;
    static constexpr double TITLE_Y = -249, NAME_Y = -210, SAISEI_Y = 104;

    explicit StoSaiseiPop(SceneContext& ctx);
    void _open(int man, int ending, plat::Point start);

protected:
    plat::DisplayObject& flyer() override { return *photoContainer; }
    bool flyScales() const override { return true; }
};

class AftSaiseiPop final : public SaiseiPopBase {
public:
    static constexpr plat::Point HEART_TARGET{320, 134};
    static constexpr double PHOTO_Y_ADS = 365, PHOTO_Y = 396;
    static constexpr double TITLE_Y_ADS = -236, NAME_Y_ADS = -197, SAISEI_Y_ADS = 44, SETUMEI_Y_ADS = -62;
    static constexpr double TITLE_Y = -228, NAME_Y = -189, SAISEI_Y = 104, SETUMEI_Y = -33;
    static constexpr const char* LOCKED_TITLE = "まだ解放されていません";

    explicit AftSaiseiPop(SceneContext& ctx);
    void _open(int man, int ending, plat::Point start);

    bool unlocked = false;
    plat::Sprite* heartContainer = nullptr;
    KakeraHeartNakami* _heart = nullptr;
    plat::TextField* setumei_txt = nullptr;

protected:
    plat::DisplayObject& flyer() override { return *heartContainer; }
    bool flyScales() const override { return false; }
    void dialogStep() override;
};
