/*
 * Works out where a scrolling list lies on the display and builds the parts that show it. viewArea
 * turns the display's extra size into a rectangle in stage units, and buildListView places the
 * page, the content, its mask and the top shadow from that rectangle.
 */
#include "screens/chat_list_art.h"

#include <algorithm>

#include "lib/art_kit.h"
#include "lib/theme.h"

using namespace plat;

namespace chatlistart {

// Negative margins and strips count as 0. A hosei of 50 moves the top up by 50 and the bottom down
// by 50, so the view grows by 100; an adStrip only raises the bottom.
ViewArea viewArea(double hosei, double marginX, double adStrip) {
    ViewArea a;
    hosei = std::max(0.0, hosei);
    marginX = std::max(0.0, marginX);
    a.displayLeft = -marginX;
    a.displayWidth = STAGE_WIDTH + 2 * marginX;
    a.displayTop = -hosei;
    a.displayHeight = STAGE_HEIGHT + 2 * hosei;
    a.top = theme::HEADER_HEIGHT - hosei;
    a.bottom = STAGE_HEIGHT + hosei - theme::FOOTER_HEIGHT - std::max(0.0, adStrip);
    return a;
}

ListParts buildListView(Sprite& screen, const ViewArea& a, uint32_t pageTop, uint32_t pageBottom) {
    auto bg = make<Shape>();
    bg->graphics.beginLinearGradient({0, a.top}, {0, a.bottom}, {{0, pageTop}, {1, pageBottom}});
    bg->graphics.drawRect(a.displayLeft, a.displayTop, a.displayWidth, a.displayHeight);
    bg->graphics.endFill();
    artkit::named(screen, bg, "_bg");

    const double cx = STAGE_WIDTH / 2, h = a.height();
    auto container = make<Sprite>();
    container->x = cx;
    container->y = a.top + h / 2;
    auto area = make<Shape>();
    area->graphics.beginFill(theme::PAPER, 0);  // never seen: it gives the view its extent
    // Drawn in the container's own coordinates, whose origin is the view's centre, hence the minus
    // cx and minus h / 2. The mask below uses the screen's coordinates for the same rectangle.
    area->graphics.drawRect(a.displayLeft - cx, -h / 2, a.displayWidth, h);
    area->graphics.endFill();
    area->mouseEnabled = false;
    artkit::named(*container, area, "_area");
    auto* content = artkit::named(screen, container, "_container");

    auto masker = make<Shape>();
    masker->graphics.beginFill(0);
    masker->graphics.drawRect(a.displayLeft, a.top, a.displayWidth, h);
    masker->graphics.endFill();
    auto* mask = artkit::named(screen, masker, "_masker");
    content->setMask(mask);

    // The list slides under the header: a soft shadow at the view's top edge.
    auto shade = make<Shape>();
    shade->graphics.beginLinearGradient({0, a.top}, {0, a.top + 14}, {{0, theme::INK, 0.10}, {1, theme::INK, 0}});
    shade->graphics.drawRect(a.displayLeft, a.top, a.displayWidth, 14);
    shade->graphics.endFill();
    shade->mouseEnabled = false;
    // Added last so that it lies over the list.
    artkit::named(screen, shade, "_shade");
    return {content, mask};
}

}  // namespace chatlistart
