#pragma once
// The result popup at the end of an ending: the man, the kind of ending and its title on a band,
// his picture for that kind, and a share box with an encouragement, sharing to the messenger,
// sharing with his picture, and the review page. It rises from the cover the ending movie ended
// on; its buttons act once its animation has reached LAST_FRAME. When ads are live the share box
// sits higher and frames the rectangle ad, which starts when the box's animation is complete.
//
// The design places the popup at (X, Y) = (-100, -100) (the game scene creates it there), its
// parts laid out in stage coordinates inside. The game scene fades it out after close_flg, sends
// it and waku_matome back to frame 1 and clears close_flg. Sharing is not done here: the buttons
// raise lineShareFlg / twShareFlg / reviewFlg for the owner and call the matching callback if one
// is set. Create with plat::make; the design lives in result_pop_art.cpp.
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

struct SceneAdSlot;

class ResultPop : public plat::Clip {
public:
    static constexpr int LAST_FRAME = 171;       // the popup's animation holds here; buttons act
    static constexpr int WAKU_LAST_FRAME = 156;  // the share box's animation holds here
    static constexpr double X = -100, Y = -100;
    static constexpr double WAKU_Y_ADS = 610, WAKU_Y = 793;
    static constexpr const char* AD_SLOT = "ad_450_375";

    explicit ResultPop(SceneContext& ctx);
    ~ResultPop() override;

    void _start(int man, int ending);
    void _loop();
    void _remove();

    // The texts of an ending: "<name> 編", the kind's name and the title, and the share text.
    struct Texts {
        std::string charname, endmei, titlename, share;
    };
    static Texts textsFor(const Tables& tables, int man, int ending);

    // ---- parts (named as in the design) ----
    plat::Sprite* body = nullptr;  // everything, at (-X, -Y): its coordinates are the stage's
    plat::Clip* _haikei = nullptr;
    plat::Clip* _obi = nullptr;
    plat::Clip* fadeMC = nullptr;
    plat::Sprite* charTatie = nullptr;
    plat::Bitmap* charPicture = nullptr;
    plat::TextField* charname = nullptr;
    plat::TextField* endmei = nullptr;
    plat::TextField* titlename = nullptr;
    plat::DisplayObject* badAo = nullptr;
    plat::DisplayObject* nomalTen = nullptr;
    plat::DisplayObject* happyTen1 = nullptr;
    plat::DisplayObject* happyTen2 = nullptr;
    plat::DisplayObject* happyAo1 = nullptr;
    plat::DisplayObject* happyAo2 = nullptr;
    plat::Clip* waku_matome = nullptr;
    plat::Sprite* waku = nullptr;
    plat::Clip* hagemi = nullptr;
    plat::TextField* _mozi1 = nullptr;
    plat::TextField* _mozi2 = nullptr;
    plat::Sprite* adwaku = nullptr;
    plat::Sprite* line_btn = nullptr;
    plat::Sprite* tw_btn = nullptr;
    plat::Sprite* review_btn = nullptr;
    plat::Sprite* _modoru = nullptr;
    plat::Sprite* close_btn = nullptr;
    plat::Shape* _ad = nullptr;

    // ---- state ----
    int man = 0, ending = 0;
    std::string shareText;
    int close_flg = 0;
    bool sinsaCheck = false;  // ads were live when the popup opened
    bool adStarted = false;   // the rectangle slot was started for this opening
    // Share requests for the owner (it clears them).
    int lineShareFlg = 0, twShareFlg = 0, reviewFlg = 0;
    std::function<void(const std::string& text)> onLineShare;
    std::function<void(const std::string& text, int man)> onPictureShare;  // with the man's profile picture
    std::function<void()> onReview;

    // The buttons, as a tap reaches them.
    void onClose();
    void onLine();
    void onTw();
    void onReviewTap();

private:
    bool buttonsLive() const { return currentFrame() >= LAST_FRAME && close_flg == 0; }
    SceneContext& ctx_;
};

// result_pop_art.cpp
namespace resultart {
// Builds the parts into the popup (all of them set in `pop`), with the whole display `display`.
void build(ResultPop& pop, const plat::Rect& display);
// Colours of the texts and the decorations for the kind of ending.
void dress(ResultPop& pop, int ending);
// The encouragement of an ending (two lines).
std::pair<std::string, std::string> hagemiTexts(int ending);
}  // namespace resultart
