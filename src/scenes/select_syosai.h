#pragma once
// The details popup of the character selection: the man's standing picture flies in from the
// tapped row and lands on the right, then the dialog with his long profile fades in and the
// back and choose buttons appear. Choose sets touchFlg for the scene, which then opens the
// confirmation above this popup (it stays open underneath).
//
// stat: 0 closed, 1 fading in, 2 picture flying, 3 dialog fading in, 4 ready, 5 fading out.
// The owner calls _loop() once per frame.
#include <memory>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class SelectSyosai : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, FLYING = 2, DIALOG_IN = 3, READY = 4, FADE_OUT = 5 };

    // Builds the popup (hidden) and registers its buttons. Create with plat::make.
    explicit SelectSyosai(SceneContext& ctx);
    ~SelectSyosai() override;

    // Opens the popup for man `man` (1-6); rowPos is the tapped row's position on the stage.
    void _open(int man, plat::Point rowPos);
    void _loop();
    // Releases the popup's touch registrations.
    void _remove();

    int stat = CLOSED;
    int myNumber = 0;
    int touchFlg = 0;  // 1 once choose was tapped, until the scene takes it
    double angle = 0;  // the flight's direction, from the landing point back to the start
    double kyori = 0;  // the flight's remaining distance
    plat::Point startPos;  // where the flight began

    // The parts (owned by the display tree).
    plat::Sprite* _dialog = nullptr;
    plat::Sprite* _charTatie = nullptr;
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;

private:
    SceneContext& ctx_;
    plat::TextField* name_txt_ = nullptr;
    plat::TextField* hurigana_txt_ = nullptr;
    plat::TextField* nenrei_txt_ = nullptr;
    plat::TextField* kankei_txt_ = nullptr;
    plat::TextField* naiyou_txt_ = nullptr;
    plat::TextField* handle_txt_ = nullptr;
    void onBack();
    void onChoose();
    bool buttonsLive() const;
};
