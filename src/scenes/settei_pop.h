#pragma once
// The settings screen of the game scene: eight buttons — the heroine's name, sound on or off,
// notifications on or off (not on iOS, where the system decides), sharing the game, a review, and
// the maker's three other apps — and the rectangle ad beside them once ads are live.
//
// It hands two requests back to the game scene, which owns the save cadence and the name
// keyboard: flush_negai (write the record now) and input_openFlg (1: open the name keyboard; the
// scene sets 2 while it is open and 0 when the name is confirmed, then calls _start_adRectan).
// Its look lives in settei_pop_art.cpp. Create with plat::make.
#include <array>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/picture.h"
#include "scenekit/scene_context.h"
#include "scenekit/scene_settings.h"

struct SceneAdSlot;

class SetteiPop : public plat::Sprite {
public:
    static constexpr const char* AD_SLOT = "ad_450_375";
    static constexpr const char* SHARE_PICTURE = "twKoukoku";

    SetteiPop(SceneContext& ctx, SceneSettings& host);
    ~SetteiPop() override;

    void _open();
    void _close();
    void _loop() {}
    // Starts the rectangle ad again (after the name keyboard closed).
    void _start_adRectan();
    void _remove();

    int flush_negai = 0;
    int input_openFlg = 0;  // 1 asked for the keyboard, 2 while the scene has it open
    bool sinsa = false;     // ads live, as taken when the screen opened
    std::string shareText;  // the promotional text with its line breaks

    // ---- named parts (made by the art) ----
    struct Parts {
        std::array<plat::Sprite*, 9> btn{};  // [1..8]
        plat::Clip* btn2 = nullptr;          // frame 1 sound on, 2 off
        plat::Clip* btn3 = nullptr;          // frame 1 notifications on, 2 off
        plat::TextField* nameText = nullptr;  // the heroine's name beside btn1
        plat::Sprite* list = nullptr;         // the buttons as rows (no ads)
        plat::Sprite* tiles = nullptr;        // the buttons as tiles (beside the ad)
        plat::Sprite* _ad_waku = nullptr;
        plat::DisplayObject* _ad = nullptr;
        std::array<double, 9> rowY{};  // each button's place in the list
        double top = 96;               // the header's foot on this display
    };
    Parts parts;

    // Turns every "@" and "＠" into a line break.
    static std::string lineBreaks(const std::string& text);

private:
    void onButton(int n);
    void showSwitches();
    void showName();
    void layout();
    SceneAdSlot* slot() const;

    SceneContext& ctx_;
    SceneSettings& host_;
    bool registered_ = false;
};

// settei_pop_art.cpp. The parts hold both looks of each button: a row of the list and a tile.
SetteiPop::Parts buildSetteiArt(plat::Sprite& pop, const SceneDisplay& display);
// Shows the list (no ads) or the tiles and the ad frame.
void layoutSetteiArt(SetteiPop::Parts& parts, bool withAd);
