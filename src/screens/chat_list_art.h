#pragma once
// The list view the messaging tabs share: a page behind the list and the masked, scrolling list
// itself, between the game scene's header and footer. On a taller display the view grows by the
// extra height at both ends (the bars move out to the display's edges); on a wider one the page
// reaches the display's side edges while the list stays on the stage.
#include <cstdint>

#include "platform/display.h"

namespace chatlistart {

// Where the view lies on this display, in stage units.
struct ViewArea {
    double displayLeft = 0, displayWidth = 640;  // the whole display across
    double displayTop = 0, displayHeight = 960;  // and down
    double top = 96, bottom = 856;               // the list's view, between the bars
    double height() const { return bottom - top; }
};
// hosei: half the display's extra height (0 on a display no taller than the stage); marginX: half
// its extra width; adStrip: the footer banner's strip under the raised tab bar while ads are live.
ViewArea viewArea(double hosei, double marginX, double adStrip = 0);

struct ListParts {
    plat::Sprite* container = nullptr;  // "_container": the scrolling content, origin at the view's centre
    plat::Shape* masker = nullptr;      // "_masker": its view
};
// Parts: "_bg" (the page in `page` colours, over the whole display), "_container" with its
// transparent "_area" the size of the view, "_masker" with its "_area", and "_shade" (a soft
// shadow under the header's edge that lets touches through).
ListParts buildListView(plat::Sprite& screen, const ViewArea& area, uint32_t pageTop, uint32_t pageBottom);

}  // namespace chatlistart
