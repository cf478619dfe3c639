#pragma once
// Pieces of the video, reward and settings designs: the veil over the display, a white card with
// a rose title band, rose and outlined pill buttons, and the hint ticket.
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

namespace cardart {

// The whole display in stage coordinates (the stage plus its extra strips).
plat::Rect displayArea(const SceneDisplay& d);
// An ink veil over the display that catches every touch under a popup.
void veil(plat::Sprite& pop, const SceneDisplay& d, double alpha);
// A card of w x h centred at (320, cy) with a title band; the card is its own origin (centre).
plat::Sprite* card(plat::Sprite& pop, double cy, double w, double h, const std::string& title, const std::string& name);
// A pill button centred on its origin. filled: rose with white text; otherwise white with a rose
// outline and rose text.
std::shared_ptr<plat::Sprite> pill(const std::string& label, double w, double h, bool filled, const std::string& name);
// The hint ticket (w x h, centred): a rose stub with notched sides, a perforation and a heart.
void ticketShape(plat::Graphics& g, double w, double h);
// A round play mark of radius r centred on (cx, cy).
void playMark(plat::Graphics& g, double cx, double cy, double r, uint32_t disc, uint32_t mark);

}  // namespace cardart
