#pragma once
// The look of the covering ads (frames, close buttons, loading indicators), drawn in the game's
// own palette. Logic files address the parts by name only.
#include <memory>

#include "platform/display.h"
#include "platform/picture.h"

namespace adart {

// The interstitial: "backdrop" dimming the display, the frame "koukokuwaku", the invisible
// placeholder "ad_dummy" (600 x 500 at (20, 226)) and "close_btn".
std::shared_ptr<plat::Sprite> buildInterAd(const plat::Rect& display);
inline constexpr plat::Rect INTER_AD_RECT{20, 226, 600, 500};

// The full-screen own ad: "mememe" (the dimming backdrop, opacity `alpha`), the frame "haikei"
// (a two-frame clip: frame 1 puts "close_btn" on the frame's corner, frame 2 below the frame)
// around the view at VIEW_RECT, and "loading".
std::shared_ptr<plat::Sprite> buildZengamen(const plat::Rect& display, double alpha);
inline constexpr plat::Rect ZENGAMEN_VIEW_RECT{80, 283, 480, 400};

// The own-app wall over the whole display: "bg", the title band "title", "close_btn", the inner
// area "_in" (display width - 20 by display height - 120) and "loading". Each picture may be
// null; the part is then drawn.
std::shared_ptr<plat::Sprite> buildAppJisha(const plat::Rect& display, const plat::Picture& bg,
                                            const plat::Picture& close, const plat::Picture& title);
plat::Rect appJishaInner(const plat::Rect& display);

// A round close button (centre at its origin, radius 30).
std::shared_ptr<plat::Sprite> buildCloseButton();
// Eight dots turning (a 16-frame clip, centre at its origin).
std::shared_ptr<plat::Clip> buildLoading();
// Shows the loading indicator turning, or hides it at rest (a hidden indicator that kept turning
// would cost every frame of every screen while its wall is parked).
void showLoading(plat::Clip* loading, bool on);

}  // namespace adart
