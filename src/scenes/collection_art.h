#pragma once
// Pieces shared by the designs of the popups around the endings (the result popup, the fragment
// popup, the reset popup and the two replay popups): the dimming veil, the card, pill buttons and
// centred texts, so that all of them look like one family.
#include <memory>
#include <string>

#include "platform/display.h"

namespace collectionart {

// A veil of the theme's ink over the whole display; it catches the touches beside the card.
std::shared_ptr<plat::Shape> veil(const plat::Rect& display, double alpha = 0.55);
// A white card with a soft shadow and a band of `accent` along its top.
void card(plat::Graphics& g, const plat::Rect& r, uint32_t accent);
// A pill button centred on its origin, its label in `ink`; touches go to the pill itself.
std::shared_ptr<plat::Sprite> pill(const std::string& name, const std::string& label, double w, double h, uint32_t fill,
                                   uint32_t ink, uint32_t edge);
// The game's two kinds of buttons: rose (the choice the popup offers) and white (back, close).
std::shared_ptr<plat::Sprite> primaryButton(const std::string& name, const std::string& label, double w = 232);
std::shared_ptr<plat::Sprite> plainButton(const std::string& name, const std::string& label, double w = 232);
// A text centred on x = 0 of its parent, wrapped at `w`, with its top at `top`.
std::shared_ptr<plat::TextField> centredText(const std::string& name, const std::string& text, double size,
                                             uint32_t color, bool bold, double w, double top);
// Sets a text and keeps it centred on x = 0 with its top where it was.
void setCentred(plat::TextField& t, const std::string& text);
// A frame for an ad of w x h whose top-left corner is (x, y) (a thin line on a blush ground).
std::shared_ptr<plat::Shape> adFrame(const std::string& name, double x, double y, double w, double h);
// An invisible place for an ad slot of w x h at (x, y); it takes no touches.
std::shared_ptr<plat::Shape> adPlace(const std::string& name, double x, double y, double w, double h);

// The full-screen cover of the endings: a clip of `frames` frames, frame e filled with ending e's
// cover colour over `display` (in the clip's own coordinates).
std::shared_ptr<plat::Clip> coverClip(const plat::Rect& display, int frames = 6);

}  // namespace collectionart
