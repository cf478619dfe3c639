// The popups share one look: an ink veil over the display, a white card with a rose band at its
// top carrying the title, the body in ink, and a rose pill button at the card's foot.
#include <array>

#include "game/game_popups.h"
#include "lib/art_kit.h"
#include "lib/theme.h"

using plat::make;
using plat::Shape;
using plat::Sprite;

namespace {

// Cards are centred at x 320, so they cover x 40 to 600.
constexpr double kCardW = 560;

// Call this before adding the card: later children lie above earlier ones, and the card's button
// must stay over the veil to be tapped.
void veil(Sprite& pop, const plat::Rect& display, double a) {
    auto v = make<Shape>();
    v->graphics.beginFill(theme::INK, a);
    v->graphics.drawRect(display.x, display.y, display.width, display.height);
    v->graphics.endFill();
    pop.addChild(v.get());  // catches every touch under the popup
}

// The pill is drawn around its own origin, so callers place it by its centre.
std::shared_ptr<Sprite> pillButton(const std::string& label, double w) {
    auto b = make<Sprite>();
    b->name = "ok_btn";
    auto& g = b->graphics;
    g.beginFill(theme::DEEP_ROSE, 0.35);
    // The shadow runs from y -30 to 36 and the face from -33 to 33, which leaves 3 units of shadow
    // showing below.
    g.drawRoundRect(-w / 2, -30, w, 66, 66);
    g.beginLinearGradient({0, -33}, {0, 33}, {{0, 0xEE7F93}, {1, theme::ROSE}});
    g.drawRoundRect(-w / 2, -33, w, 66, 66);
    g.endFill();
    auto t = artkit::label(label, theme::TEXT_BODY, theme::PAPER, true, w);
    t->x = -w / 2;
    // Centred by the measured height of the text, then raised by one unit.
    t->y = -t->textHeight() / 2 - 1;
    b->addChild(t.get());
    return b;
}

// A card of height h centred at (320, cy), with a title band; answers its parts.
PopupParts card(Sprite& pop, double cy, double h, const std::string& buttonLabel) {
    PopupParts p;
    auto c = make<Sprite>();
    c->name = "_card";
    c->x = 320;
    c->y = cy;
    auto& g = c->graphics;
    g.beginFill(theme::INK, 0.12);
    g.drawRoundRect(-kCardW / 2, -h / 2 + 6, kCardW, h, theme::RADIUS * 2);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(-kCardW / 2, -h / 2, kCardW, h, theme::RADIUS * 2);
    g.beginFill(theme::ROSE, 0.1);
    g.drawRoundRect(-kCardW / 2, -h / 2, kCardW, 96, theme::RADIUS * 2);
    // Squares off the lower half of the band, so that only its top corners follow the card's
    // rounding.
    g.drawRect(-kCardW / 2, -h / 2 + 48, kCardW, 48);
    g.endFill();
    g.beginFill(theme::ROSE);
    artkit::heartPath(g, -kCardW / 2 + 48, -h / 2 + 48, 0.7);
    g.endFill();
    auto title = artkit::label("", theme::TEXT_LARGE, theme::DEEP_ROSE, true, kCardW - 140);
    // The title's box is 420 wide, from x -210 to 210, and so starts to the right of the heart
    // centred at -232.
    title->x = -kCardW / 2 + 70;
    title->y = -h / 2 + 30;
    c->addChild(title.get());
    auto body = artkit::label("", theme::TEXT_BODY, theme::INK, false, kCardW - 80);
    body->x = -kCardW / 2 + 40;
    // The body starts 30 units below the 96-unit band.
    body->y = -h / 2 + 126;
    auto f = body->format();
    f.leading = 10;
    // f is a copy of the format, so the new leading reaches the text only through this call.
    body->setFormat(f);
    c->addChild(body.get());
    auto btn = pillButton(buttonLabel, 300);
    btn->y = h / 2 - 64;
    c->addChild(btn.get());
    pop.addChild(c.get());
    // The local shared pointers end with this function; the raw pointers handed out last only as
    // long as the display list keeps the children.
    p.card = c.get();
    p.button = btn.get();
    p.title = title.get();
    p.body = body.get();
    return p;
}

}  // namespace

PopupParts buildTutPushArt(Sprite& pop, const plat::Rect& display) {
    veil(pop, display, 0.55);
    PopupParts p = card(pop, 480, 560, "わかった");
    p.title->setText("彼からの通知");
    p.body->setText(
        "彼の返信は、少し時間をおいて届きます。\nゲームを閉じていても時間は進み、\n"
        "届いたときには通知でお知らせします。\n\n通知は「設定」からいつでも\n止められます。");
    // A little phone with a notice, drawn into the band.
    auto phone = make<Shape>();
    phone->x = kCardW / 2 - 70;
    // The phone is a child of the card, whose origin is its centre. The 560 must match the height
    // given to card() above: -280 + 48 is the middle of the 96-unit band.
    phone->y = -560 / 2 + 48;
    auto& g = phone->graphics;
    g.beginFill(theme::ROSE);
    g.drawRoundRect(-16, -26, 32, 52, 8);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(-12, -20, 24, 38, 4);
    g.beginFill(theme::BADGE);
    g.drawCircle(14, -24, 8);
    g.endFill();
    p.card->addChild(phone.get());
    return p;
}

PopupParts buildTutPopArt(Sprite& pop, const plat::Rect& display, plat::Clip*& setumei) {
    veil(pop, display, 0.5);
    PopupParts p = card(pop, 480, 520, "とじる");
    // The explanation's picture, one frame per page: a small motif in the band's corner.
    auto clip = make<plat::Clip>(5);
    clip->name = "_setumei";
    clip->x = kCardW / 2 - 64;
    // The 520 must likewise match the height given to card().
    clip->y = -520 / 2 + 48;
    // Six slots let the page number serve as the index; slot 0 stays empty. The poser captures
    // this pointer, which keeps the array alive after the function returns.
    auto motifs = std::make_shared<std::array<std::shared_ptr<Shape>, 6>>();
    for (int page = 1; page <= 5; ++page) {
        auto m = make<Shape>();
        auto& g = m->graphics;
        switch (page) {
            case 1:  // a balloon
                g.beginFill(theme::ROSE);
                g.drawRoundRect(-26, -20, 52, 34, 14);
                g.endFill();
                break;
            case 2:  // a ticket
                g.beginFill(theme::ROSE);
                g.drawRoundRect(-26, -15, 52, 30, 6);
                g.beginFill(theme::PAPER);
                // Two circles in the card's paper colour, centred on the short edges, cut the
                // ticket's notches.
                g.drawCircle(-26, 0, 6);
                g.drawCircle(26, 0, 6);
                g.endFill();
                break;
            case 4:  // a cracking heart
                g.beginFill(theme::BAD_TONE);
                artkit::heartPath(g, 0, 0, 1.2);
                g.endFill();
                // The line style is set after the fill has ended, so the crack is stroked over the
                // heart and the heart gets no outline.
                g.lineStyle(3, theme::PAPER);
                g.moveTo(0, -12);
                g.lineTo(-5, -2);
                g.lineTo(4, 4);
                g.lineTo(-1, 14);
                break;
            // Page 5, and also page 3, for which TutPop has no text.
            default:  // a whole heart
                g.beginFill(theme::HAPPY_TONE);
                artkit::heartPath(g, 0, 0, 1.2);
                g.endFill();
                break;
        }
        m->mouseEnabled = false;
        clip->addChild(m.get());
        (*motifs)[size_t(page)] = m;
    }
    // Frame numbers are page numbers: gotoAndStop(4) in change_hyozi leaves the cracking heart as
    // the one visible motif.
    clip->setPoser([motifs](plat::Clip&, int frame) {
        for (int i = 1; i <= 5; ++i)
            if ((*motifs)[size_t(i)]) (*motifs)[size_t(i)]->visible = i == frame;
    });
    clip->gotoAndStop(1);
    p.card->addChild(clip.get());
    setumei = clip.get();
    return p;
}

PopupParts buildInterAdArt(Sprite& pop, const plat::Rect& display, plat::DisplayObject*& adPlace) {
    veil(pop, display, 0.6);
    // This popup does not go through card(), so title and body stay null and must not be used.
    PopupParts p;
    auto c = make<Sprite>();
    c->x = 320;
    c->y = 470;
    auto& g = c->graphics;
    g.beginFill(theme::PAPER);
    // Leaves a border of 12 units around the 600 x 500 ad place.
    g.drawRoundRect(-312, -262, 624, 524, 20);
    g.endFill();
    auto place = make<Shape>();
    place->name = "_ad";
    place->graphics.beginFill(theme::LINE, 0.5);
    place->graphics.drawRect(-300, -250, 600, 500);
    place->graphics.endFill();
    c->addChild(place.get());
    adPlace = place.get();
    auto btn = pillButton("とじる", 260);
    btn->name = "close_btn";
    // The button hangs below the card: its centre is 70 units under the card's foot at 262, so the
    // pill's top edge at 299 leaves a gap of 37.
    btn->y = 262 + 70;
    c->addChild(btn.get());
    pop.addChild(c.get());
    p.card = c.get();
    p.button = btn.get();
    return p;
}
