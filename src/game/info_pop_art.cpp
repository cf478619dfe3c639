// The banner: a white card with rounded corners and a soft shadow, hanging from the top edge of
// the display; his round face at the left for a message, a small rose feed icon for a post; the
// line in ink, cut to the card.
#include "game/info_pop.h"
#include "lib/art_kit.h"
#include "lib/theme.h"

InfoPop::Parts buildInfoPopArt(InfoPop& pop) {
    InfoPop::Parts p;
    // The banner's origin is the middle of its top edge; the card hangs 12 units below it.
    auto look = plat::make<plat::Clip>(2);
    look->mouseEnabled = false;
    auto& g = look->graphics;
    g.beginFill(theme::INK, 0.08);
    g.drawRoundRect(-300, 14, 600, 92, 26);
    g.beginFill(theme::PAPER, 0.97);
    g.drawRoundRect(-302, 10, 604, 92, 26);
    g.endFill();
    g.lineStyle(1.5, theme::LINE);
    g.drawRoundRect(-302, 10, 604, 92, 26);
    g.lineStyle();
    auto feed = plat::make<plat::Shape>();
    feed->x = -258;
    feed->y = 56;
    feed->graphics.beginFill(theme::ROSE);
    feed->graphics.drawCircle(0, 0, 30);
    feed->graphics.endFill();
    feed->graphics.lineStyle(3, theme::PAPER);
    feed->graphics.moveTo(-12, -8);
    feed->graphics.lineTo(12, -8);
    feed->graphics.moveTo(-12, 1);
    feed->graphics.lineTo(12, 1);
    feed->graphics.moveTo(-12, 10);
    feed->graphics.lineTo(4, 10);
    look->addChild(feed.get());
    look->setPoser([f = feed.get()](plat::Clip&, int frame) { f->visible = frame == 2; });
    look->gotoAndStop(1);
    pop.addChild(look.get());
    p.look = look.get();

    auto face = plat::make<plat::Sprite>();
    face->x = -258;
    face->y = 56;
    auto ring = plat::make<plat::Shape>();
    ring->graphics.beginFill(theme::BLUSH);
    ring->graphics.drawCircle(0, 0, 32);
    ring->graphics.endFill();
    face->addChild(ring.get());
    auto mask = plat::make<plat::Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawCircle(0, 0, 32);
    mask->graphics.endFill();
    pop.addChild(face.get());
    face->addChild(mask.get());
    face->setMask(mask.get());
    p.face = face.get();

    auto text = artkit::label("", theme::TEXT_SMALL, theme::INK, true, 500, plat::TextAlign::Left, false);
    text->x = -214;
    text->y = 56 - text->textHeight() / 2;
    text->setBoxWidth(500);
    pop.addChild(text.get());
    p.text = text.get();
    return p;
}
