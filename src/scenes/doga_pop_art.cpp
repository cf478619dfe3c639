// The video popup: a white card over a veil, a rose band titled "ヒントチケット", the man's face
// and balloon, the big rose watch button with its play mark, the ticket panel (his ticket count
// and the use button) or, where tickets cannot be used, a soft cover that says where they can,
// and an outlined close button. The reward popup is a smaller card with the ticket handed over.
#include <algorithm>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/card_art.h"
#include "scenes/doga_pop.h"

using plat::make;
using plat::Shape;
using plat::Sprite;

namespace {

constexpr double kCardCY = 480, kCardW = 560, kCardH = 700;
// Tied to CharBubble::say, which scales pictures to 96, twice this radius.
constexpr double kFace = 48;  // face radius

std::shared_ptr<Shape> ticketIcon(double w, double h) {
    auto s = make<Shape>();
    cardart::ticketShape(s->graphics, w, h);
    s->mouseEnabled = false;
    return s;
}

}  // namespace

// Builds the parts with an empty text; the balloon has no outline until layoutCharBubble draws it.
// The raw pointers in the result point into root's children, so they must not be used after root
// is gone.
CharBubble buildCharBubble(double balloonWidth) {
    CharBubble b;
    b.root = make<Sprite>();
    b.root->name = "charBubble";
    b.root->mouseEnabled = false;
    // The face: a blush disc, his picture, a white ring, all clipped round.
    auto face = make<Sprite>();
    face->name = "face";
    // The face spans x from -263 to -167, just left of the balloon's edge at -160.
    face->x = -215;
    auto& fg = face->graphics;
    fg.beginFill(theme::INK, 0.12);
    fg.drawCircle(0, 4, kFace + 3);
    fg.beginFill(theme::BLUSH);
    fg.drawCircle(0, 0, kFace);
    fg.endFill();
    auto ring = make<Shape>();
    ring->graphics.lineStyle(4, theme::PAPER);
    ring->graphics.drawCircle(0, 0, kFace - 1);
    ring->mouseEnabled = false;
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawCircle(0, 0, kFace);
    mask->graphics.endFill();
    b.root->addChild(face.get());
    b.root->addChild(mask.get());
    // The mask is a sibling of the face, not its child, so it has to be moved to the same x.
    mask->x = face->x;
    face->setMask(mask.get());
    b.face = face.get();
    // The balloon, its tail pointing at him.
    auto balloon = make<Shape>();
    balloon->name = "balloon";
    balloon->mouseEnabled = false;
    b.root->addChild(balloon.get());
    b.balloon = balloon.get();
    // The text wraps 40 short of the balloon, 20 of padding on each side; layoutCharBubble adds
    // the 40 back. A balloon of 430 therefore holds text 390 wide.
    auto text = artkit::label("", theme::TEXT_BODY, theme::INK, false, balloonWidth - 40, plat::TextAlign::Left);
    text->name = "line";
    auto f = text->format();
    // f is a copy, so the line spacing takes effect only through setFormat.
    f.leading = 6;
    text->setFormat(f);
    // The balloon's left edge plus the padding; -160 must agree with left in layoutCharBubble.
    text->x = -160 + 20;
    b.root->addChild(text.get());
    b.text = text.get();
    // Added after the fill drawn on the face itself; say inserts the picture at index 0, which
    // keeps the ring in front of it.
    face->addChild(ring.get());
    return b;
}

// Runs after each text change. The width stays fixed and the height follows the text, centred on y
// 0, the middle of the face.
void layoutCharBubble(CharBubble& b) {
    // A default-made bubble has no parts yet, so there is nothing to lay out.
    if (!b.text || !b.balloon) return;
    plat::TextField& t = *b.text;
    t.setBox(t.boxWidth(), t.textHeight() + 4);
    // Text up to 48 high gets the minimum of 84; text 70 high gets a balloon of 106.
    const double h = std::max(84.0, t.textHeight() + 36);
    const double w = t.boxWidth() + 40;
    const double left = -160;
    t.y = -t.textHeight() / 2 - 2;
    auto& g = b.balloon->graphics;
    // The whole balloon is redrawn on each call, so the old shape has to go first.
    g.clear();
    g.beginFill(theme::INK, 0.08);
    g.drawRoundRect(left, -h / 2 + 4, w, h, theme::RADIUS * 1.6);
    g.beginFill(theme::PAPER);
    g.lineStyle(2, theme::LINE);
    g.drawRoundRect(left, -h / 2, w, h, theme::RADIUS * 1.6);
    // The outline is off while the tail is filled. The tail starts 1 inside the edge, so its fill
    // hides the border line between tail and balloon.
    g.lineStyle();
    g.moveTo(left + 1, -14);
    g.lineTo(left - 18, -4);
    g.lineTo(left + 1, 6);
    g.closePath();
    g.endFill();
    // Outlines just the two outer sides of the tail and leaves its base open.
    g.lineStyle(2, theme::LINE);
    g.moveTo(left, -14);
    g.lineTo(left - 18, -4);
    g.lineTo(left, 6);
    g.lineStyle();
}

DogaPop::Parts buildDogaPopArt(Sprite& pop, const SceneDisplay& display) {
    DogaPop::Parts p;
    cardart::veil(pop, display, 0.55);
    Sprite* c = cardart::card(pop, kCardCY, kCardW, kCardH, "ヒントチケット", "_card");
    p.card = c;
    // Card children are placed from the card's centre, so the top edge is at -350 and the watch
    // button lands at -60.
    const double top = -kCardH / 2;

    // The watch button.
    auto miru = cardart::pill("", 420, 92, true, "miruBtn");
    miru->y = top + 290;
    cardart::playMark(miru->graphics, -120, 0, 26, theme::PAPER, theme::ROSE);
    auto label = artkit::label("動画を見る", theme::TEXT_TITLE, theme::PAPER, true, 300, plat::TextAlign::Left);
    label->x = -80;
    label->y = -label->textHeight() / 2 - 1;
    // The pill's own label is replaced by a left-aligned one that starts at -80, leaving room for
    // the play mark at -120.
    if (auto* old = miru->getChildByName("label")) miru->removeChild(old);
    miru->addChild(label.get());
    c->addChild(miru.get());
    p.miruBtn = miru.get();

    auto hint = artkit::label("1本見るとチケットが1枚（30分に1回）", theme::TEXT_SMALL, theme::MUTED,
                              false, 480);
    hint->name = "hint";
    // A box 480 wide starting at -240 is centred on the card.
    hint->x = -240;
    hint->y = top + 350;
    c->addChild(hint.get());
    p.hint = hint.get();

    // The ticket panel.
    const double panelY = top + 480, panelW = 480, panelH = 150;
    // The panel's centre is at y 130, so it covers 55 to 205, clear of the hint above and the
    // close button at 284.
    auto oseru = make<Sprite>();
    oseru->name = "_oseru";
    oseru->y = panelY;
    auto& og = oseru->graphics;
    og.beginFill(theme::BLUSH);
    og.lineStyle(2, theme::LINE);
    og.drawRoundRect(-panelW / 2, -panelH / 2, panelW, panelH, theme::RADIUS * 1.5);
    og.lineStyle();
    og.endFill();
    auto icon = ticketIcon(96, 56);
    icon->x = -panelW / 2 + 70;
    icon->y = -22;
    oseru->addChild(icon.get());
    auto count = artkit::label("×0", theme::TEXT_TITLE, theme::DEEP_ROSE, true, 120);
    count->name = "_nokori_ticket";
    // The 120-wide box runs from -230 to -110, centred on -170, the same x as the ticket icon
    // above it.
    count->x = -panelW / 2 + 10;
    count->y = 18;
    oseru->addChild(count.get());
    p._nokori_ticket = count.get();
    auto use = cardart::pill("チケットを使う", 270, 72, true, "tukauBtn");
    use->x = 80;
    use->y = -16;
    oseru->addChild(use.get());
    p.tukauBtn = use.get();
    auto useHint = artkit::label("3つの返信の評価が見られます", theme::TEXT_MIN, theme::MUTED, false, 300);
    // A 300-wide box starting at -70 is centred on 80, under the use button.
    useHint->x = 80 - 150;
    useHint->y = 30;
    oseru->addChild(useHint.get());
    c->addChild(oseru.get());
    p._oseru = oseru.get();

    // The cover where tickets cannot be used.
    auto cover = make<Sprite>();
    // Has the same place and size as the ticket panel. Both are visible as built; DogaPop::_open
    // leaves exactly one of them showing.
    cover->name = "_twKakusi";
    cover->y = panelY;
    auto& cg = cover->graphics;
    cg.beginFill(theme::BLUSH, 0.7);
    cg.lineStyle(2, theme::LINE);
    cg.drawRoundRect(-panelW / 2, -panelH / 2, panelW, panelH, theme::RADIUS * 1.5);
    cg.lineStyle();
    cg.endFill();
    auto coverIcon = ticketIcon(80, 46);
    coverIcon->x = -panelW / 2 + 62;
    coverIcon->alpha = 0.45;
    cover->addChild(coverIcon.get());
    auto coverText = artkit::label("チケットは、トークで彼への返信を選ぶときに使えます", theme::TEXT_SMALL, theme::MUTED,
                                   false, 340, plat::TextAlign::Left);
    coverText->x = -panelW / 2 + 120;
    coverText->y = -coverText->textHeight() / 2;
    cover->addChild(coverText.get());
    c->addChild(cover.get());
    p._twKakusi = cover.get();

    // The close button.
    auto back = cardart::pill("とじる", 260, 68, false, "back_btn");
    back->y = kCardH / 2 - 66;
    c->addChild(back.get());
    p.back_btn = back.get();
    return p;
}

TicketGetPop::Parts buildTicketGetArt(Sprite& pop, const SceneDisplay& display) {
    TicketGetPop::Parts p;
    cardart::veil(pop, display, 0.35);
    Sprite* c = cardart::card(pop, 460, 520, 470, "チケットGET！", "_card");
    p.card = c;
    // The ticket, with a few sparkles around it.
    auto ticket = make<Sprite>();
    ticket->name = "ticket";
    ticket->y = -100;
    ticket->mouseEnabled = false;
    auto icon = ticketIcon(150, 84);
    ticket->addChild(icon.get());
    // Each row is x, y and size, measured from the ticket's centre. The ticket reaches 75 to each
    // side, so all four sparkles sit beyond its ends.
    const double spots[][3] = {{-110, -30, 12}, {104, -36, 9}, {92, 34, 7}, {-96, 36, 6}};
    for (const auto& s : spots) {
        auto sp = make<Shape>();
        sp->graphics.beginFill(0xF7C65A);
        artkit::sparklePath(sp->graphics, s[2]);
        sp->graphics.endFill();
        sp->x = s[0];
        sp->y = s[1];
        ticket->addChild(sp.get());
    }
    c->addChild(ticket.get());
    p.ticket = ticket.get();
    auto back = cardart::pill("OK", 240, 68, true, "back_btn");
    back->y = 470 / 2 - 62;
    c->addChild(back.get());
    p.back_btn = back.get();
    return p;
}
