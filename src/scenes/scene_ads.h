#pragma once
// What the first-run scenes ask of the application's ads (nothing happens while there is no
// application object or no ad manager, as in an offline build's tests).
namespace plat {
class Container;
}

namespace sceneads {
// An interstitial, the own-app wall or the full-screen own ad is on screen.
bool covering();
// Full-screen own ads started in this run.
int zengamenCnt();
// Start the full-screen own ad.
void startZengamen();
// Reload the game scene's rectangle and in-feed slots that are due.
void reloadSlots();
// Stop every slot.
void stopAll();
// Shows the footer banner at the bottom edge of the display, over an invisible placeholder that
// the scene keeps as its child "ad_fotter_area" (made on first use).
void startFooter(plat::Container& scene);
}  // namespace sceneads
