#pragma once
// The game scene's small popups: the notification introduction shown at the very first game
// start, the tutorial pages, and the interstitial popup of every eighth tab opening. Each only
// raises its state for the scene to act on (the scene fades them in and out).
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

struct SceneAdSlot;

// Parts shared by the popups' designs: a veil over the display, a card and its button.
struct PopupParts {
    plat::Sprite* card = nullptr;
    plat::Sprite* button = nullptr;
    plat::TextField* title = nullptr;
    plat::TextField* body = nullptr;
};

// The notification introduction. stat: 1 shown, 2 closing (the scene fades it), 0 gone.
class TutPushPop : public plat::Sprite {
public:
    explicit TutPushPop(SceneContext& ctx);
    ~TutPushPop() override;
    void _remove();
    int stat = 1;
    PopupParts parts;

private:
    SceneContext& ctx_;
};

// The tutorial pages. stat: 0 closed, 1 fading in, 2 shown, 3 fading out.
class TutPop : public plat::Sprite {
public:
    explicit TutPop(SceneContext& ctx);
    ~TutPop() override;
    // Opens page p (1 the talk, 2 tickets, 4 the warning, 5 the after-story of man c).
    void change_hyozi(int page, int c = 0);
    void _remove();
    int stat = 0;
    int page = 0;
    PopupParts parts;
    plat::Clip* _setumei = nullptr;  // the explanation, one frame per page

    static std::string pageTitle(int page);
    static std::string pageText(int page, const std::string& fullName);

private:
    SceneContext& ctx_;
};

// The interstitial popup: a 600 x 500 ad with a close button; closing it rebuilds the game scene.
class InterAdPop : public plat::Sprite {
public:
    explicit InterAdPop(SceneContext& ctx);
    ~InterAdPop() override;
    void _open();
    void _close();
    void _remove();
    int stat = 0;
    int close_flg = 0;  // the close button was tapped
    PopupParts parts;
    plat::DisplayObject* adPlace = nullptr;

private:
    SceneContext& ctx_;
    SceneAdSlot* slot_ = nullptr;
};

// game_popups_art.cpp
PopupParts buildTutPushArt(plat::Sprite& pop, const plat::Rect& display);
PopupParts buildTutPopArt(plat::Sprite& pop, const plat::Rect& display, plat::Clip*& setumei);
PopupParts buildInterAdArt(plat::Sprite& pop, const plat::Rect& display, plat::DisplayObject*& adPlace);
plat::Rect displayRect(const SceneDisplay& d);
