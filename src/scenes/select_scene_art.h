#pragma once
// The look of the character selection: the scene (blush background, header, the masked list),
// the list rows of the six men, the details popup and the confirmation popup. Each builder hands
// the logic the parts it works with, typed; everything about positions, colours and sizes lives
// in the art files (select_scene_art.cpp, select_syosai_art.cpp, select_saisyu_art.cpp).
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/picture.h"

namespace selectart {

// ---- the scene -------------------------------------------------------------------------------
// Parts: "_bg" (the blush background over the whole display), "list_content" (the list's
// content, fully transparent area), "list_mask", "list_fade" (a soft fade at the list's foot,
// lets touches through) and "header" (the title bar and the hint below it).
inline constexpr double LIST_TOP = 150;
inline constexpr double LIST_BOTTOM = 960;
struct SceneParts {
    plat::Sprite* header = nullptr;
    plat::Sprite* listContent = nullptr;
};
SceneParts buildSelectScene(plat::Sprite& scene, const plat::Rect& display);
// Redraws the list's mask and content area for a view from `top`, `height` units tall (the
// content is placed at the view's centre, its area the size of the view).
void sizeList(plat::Sprite& scene, double top, double height);

// ---- a list row (charMC) -------------------------------------------------------------------
// Parts: "_haikei" (the card; the picture "selectChar" n is centred in it, a drawn card stands
// in while there is no picture), "name_txt", "hurigana_txt", "nenrei_txt", "kankei_txt" (on the
// pill "kankei_pill") and "naiyou_txt". The row's origin is the card's centre.
struct RowParts {
    plat::TextField* name = nullptr;
    plat::TextField* hurigana = nullptr;
    plat::TextField* nenrei = nullptr;
    plat::TextField* kankei = nullptr;
    plat::TextField* naiyou = nullptr;
};
RowParts buildCharRow(plat::Sprite& row);
// Puts the picture into the card (null: the drawn card) and lays the texts out after they were
// filled.
void dressCharRow(plat::Sprite& row, int man, const plat::Picture& picture);

// ---- the details popup (selectSyosai) --------------------------------------------------------
// Parts: "_bg" (a page in his colours over the whole display; it catches touches), "_glow",
// "_dialog" (with "dialog_card", "name_txt", "hurigana_txt", "nenrei_txt", "kankei_txt" on
// "kankei_pill", "naiyou_txt", "number_txt" and "handle_txt" in "handle_balloon"), "_charTatie"
// (the standing picture's holder, the picture anchored at its bottom centre), "btn1" (back) and
// "btn2" (choose).
inline constexpr plat::Point SYOSAI_TARGET{400, 852};         // where the standing picture lands
inline constexpr plat::Point SYOSAI_START_OFFSET{-150, 203};  // flight start, from the row
inline constexpr double SYOSAI_START_SCALE = 0.83;
struct SyosaiParts {
    plat::Sprite* dialog = nullptr;
    plat::Sprite* charTatie = nullptr;
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;
    plat::TextField* name = nullptr;
    plat::TextField* hurigana = nullptr;
    plat::TextField* nenrei = nullptr;
    plat::TextField* kankei = nullptr;
    plat::TextField* naiyou = nullptr;
    plat::TextField* handle = nullptr;
};
SyosaiParts buildSyosai(plat::Sprite& popup, const plat::Rect& display);
// Colours for the man, the standing picture (null: a drawn stand-in) and the layout of the
// filled texts.
void dressSyosai(plat::Sprite& popup, int man, const plat::Picture& tatie);

// ---- the confirmation popup (selectSaisyu) ---------------------------------------------------
// Parts: "_bg", "_card", "hurigana_name", "kanzi_name", "btn1" (back) and "btn2" (confirm).
struct SaisyuParts {
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;
    plat::TextField* hurigana = nullptr;
    plat::TextField* kanzi = nullptr;
};
SaisyuParts buildSaisyu(plat::Sprite& popup, const plat::Rect& display);
void dressSaisyu(plat::Sprite& popup, int man);

// ---- shared pieces ---------------------------------------------------------------------------
// A text part: auto-sized from the left, untouchable, Noto Sans CJK at `size` units.
std::shared_ptr<plat::TextField> textPart(const std::string& name, double size, uint32_t color, bool bold = false);
// A colour mixed toward white (t = 1: white) or toward black.
uint32_t tint(uint32_t c, double t);
uint32_t shade(uint32_t c, double t);
// A heart around (cx, cy) about `w` units wide.
void drawHeart(plat::Graphics& g, double cx, double cy, double w);
// A pill button of w x h at its own origin (top-left) with a centred label "label".
// primary: rose gradient with white text; otherwise white with an outline and ink text.
void buildButton(plat::Sprite& btn, const std::string& label, double w, double h, bool primary, bool heart = false);

}  // namespace selectart
