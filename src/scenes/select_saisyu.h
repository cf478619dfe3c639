#pragma once
// The confirmation popup of the character selection: "start the story with him?". Back closes it
// (the details popup underneath is usable again); confirm ends the first-run introduction
// (op := 1), puts the man first in the order in which the routes begin (lineOrderArray), writes
// the save record at once and moves on to name entry.
//
// stat: 0 closed, 1 fading in, 2 shown, 3 fading out. The owner calls _loop() once per frame.
#include <memory>

#include "platform/display.h"
#include "platform/value.h"
#include "scenekit/scene_context.h"

class SelectSaisyu : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, FADE_IN = 1, SHOWN = 2, FADE_OUT = 3 };

    // Builds the popup (hidden) and registers its buttons. Create with plat::make.
    explicit SelectSaisyu(SceneContext& ctx);
    ~SelectSaisyu() override;

    void _open(int man);
    void _loop();
    void _remove();

    int stat = CLOSED;
    int myNumber = 0;
    bool kakuteiFlg = false;  // confirm has run

    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;

    // The scene the confirmation moves on to.
    static constexpr const char* NEXT_SCENE = "NameScene";

    // Moves `man` to position 1 of the order (elements 1..count); the other men keep their
    // relative order. A damaged order (numbers out of range, repeats, gaps) is repaired: men
    // missing from it follow in their own order.
    static void moveToFront(plat::Value& order, int man, int count);

private:
    SceneContext& ctx_;
    plat::TextField* hurigana_name_ = nullptr;
    plat::TextField* kanzi_name_ = nullptr;
    void onBack();
    void onConfirm();
};
