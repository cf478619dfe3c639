#pragma once
// The look of the profile popup: the game dimmed behind a paper card; on the card's upper part a
// band of the man's colour with his portrait standing on its lower edge, below it his reading,
// name and age, a pill with how the heroine knows him, and his long profile.
#include "platform/display.h"

namespace profart {

struct Parts {
    plat::TextField* name = nullptr;
    plat::TextField* hurigana = nullptr;
    plat::TextField* nenrei = nullptr;
    plat::TextField* kankei = nullptr;
    plat::TextField* naiyou = nullptr;
    plat::Sprite* charPhoto = nullptr;  // the portrait's holder: the portrait's bottom centre sits on its origin
};
// Parts: "_bg" (the dimmed display; it catches every touch), "_card", "_band", "_charPhoto",
// "hurigana_txt", "name_txt", "nenrei_txt", "kankei_pill" with "kankei_txt", "naiyou_txt", "_hint".
// display: the whole display in stage units.
Parts buildProfile(plat::Sprite& popup, const plat::Rect& display);
// His colours and portrait (null: a drawn silhouette), and the layout of the filled texts.
void dressProfile(plat::Sprite& popup, int man, const plat::Picture& portrait);

}  // namespace profart
