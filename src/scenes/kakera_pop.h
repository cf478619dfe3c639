#pragma once
// The collection of a man's endings as a heart in five fragments, and the popup that gives the
// player a new fragment after an ending she reached for the first time.
//
// KakeraHeartNakami: five slots, each showing the picture "kakera_" man "_" slot centred (the
// five pictures share one canvas, so together they make his whole heart). Slots are filled in
// order: a heart with k collected endings shows slots 1 to k, whichever endings those were. Over
// its empty outline; its animation (a soft beat with a glow) rests on frame 1.
//
// KakeraPop: the handle name, the heart with the fragments held before, and the new fragment that
// drops into its place (SE_KAKERA when it lands, at the heart group's frame KAKERA_FRAME). Its own
// animation rests at frame 1 and holds at ENTRANCE_END; the confirm button acts only from there.
// stat: 0 closed, 1 fading in, 2 shown, 3 fading out; _exsitFlg becomes 1 once it has faded out
// (the owner reads it and sets it back to 0). The owner calls _loop() once per frame.
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class KakeraHeartNakami : public plat::Clip {
public:
    static constexpr int SLOTS = 5;
    static constexpr int BEAT_FRAMES = 48;
    explicit KakeraHeartNakami(SceneContext& ctx);
    ~KakeraHeartNakami() override;

    void _setReset();
    void _setImage(int slot, int man);
    // Slots 1..k of `man` for the k of his endings 1 to 5 collected in the save record, leaving
    // out `except` (0: none); answers k.
    int fillCollected(int man, int except = 0);
    // Whether slot 1..5 shows a fragment.
    bool filled(int slot) const;

    plat::Sprite* slot[SLOTS + 1] = {};  // [1..5]
    // The picture each slot shows (null when empty).
    plat::Bitmap* picture[SLOTS + 1] = {};

private:
    SceneContext& ctx_;
    plat::Shape* glow_ = nullptr;
};

// The number of endings 1 to 5 of `man` collected in the save record, and whether ending e is.
int collectedCount(SceneContext& ctx, int man);
bool isCollected(SceneContext& ctx, int man, int ending);

class KakeraPop : public plat::Clip {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, SHOWN = 2, FADE_OUT = 3 };
    static constexpr int IDLE_FRAME = 1;
    static constexpr int AD_FRAME = 36;       // the in-feed ad starts here when ads are live
    static constexpr int KAKERA_FRAME = 90;   // the new fragment lands (the heart group's frame)
    static constexpr int ENTRANCE_END = 124;  // the entrance is over; the button acts
    static constexpr double TEXT_Y_ADS = 348, HEART_Y_ADS = 530, TEXT_Y = 368, HEART_Y = 586;
    static constexpr double BUTTON_Y_ADS = 712, BUTTON_Y = 772;
    static constexpr const char* AD_SLOT = "ad_feed_390_85";

    explicit KakeraPop(SceneContext& ctx);
    ~KakeraPop() override;

    void _start(int man, int ending);
    void _loop();
    void _remove();
    void onYes();

    int stat = CLOSED;
    int _exsitFlg = 0;
    int man = 0, ending = 0;
    int newSlot = 0;          // the slot of the new fragment
    bool sinsaCheck = false;  // ads were live when it opened

    // ---- parts (named as in the design) ----
    plat::Clip* text_matome = nullptr;
    plat::Sprite* text_box = nullptr;
    plat::TextField* char_txt = nullptr;
    plat::Clip* heart_matome = nullptr;
    KakeraHeartNakami* kizon_kakera = nullptr;
    plat::Sprite* konkai_kakera = nullptr;
    plat::Bitmap* konkaiPicture = nullptr;
    plat::Sprite* yes_btn = nullptr;
    plat::Sprite* _naka = nullptr;
    plat::Shape* ad_waku = nullptr;
    plat::Shape* _ad = nullptr;

private:
    SceneContext& ctx_;
    bool adStarted_ = false;
    bool soundPlayed_ = false;
};

// kakera_pop_art.cpp
namespace kakeraart {
// The heart's design: the empty outline, the glow and the five slots.
void buildHeart(KakeraHeartNakami& heart, plat::Shape*& glow);
void poseHeart(KakeraHeartNakami& heart, plat::Shape& glow, int frame);
// The popup's design; `heart` is the popup's own heart of the fragments held before.
void buildPop(KakeraPop& pop, const plat::Rect& display, std::shared_ptr<KakeraHeartNakami> heart);
void dressPop(KakeraPop& pop);
}  // namespace kakeraart
