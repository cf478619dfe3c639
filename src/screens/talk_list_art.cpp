// The look of the talk list: white rows on paper with hairline separators, his round face at the
// left with a soft ring in his colour, his name in ink, the preview in muted grey, the time at the
// top right and a red unread badge under it; an ad row as a card of its own when ads are live.
#include <algorithm>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/talk_list.h"

using plat::make;
using plat::Shape;
using plat::Sprite;
using plat::TextField;

namespace talklistart {

namespace {
constexpr double kTop = theme::HEADER_HEIGHT;
constexpr double kBottom = 960 - theme::FOOTER_HEIGHT;
constexpr double kRowH = TalkList::ROW_HEIGHT;
constexpr double kFace = 92;

std::shared_ptr<TextField> text(double size, uint32_t color, bool bold, double boxW) {
    auto t = artkit::label("", size, color, bold, boxW, plat::TextAlign::Left, false);
    return t;
}
}  // namespace

Frame buildFrame(Sprite& list, double hosei, double adStrip) {
    const double top = kTop - hosei, height = kBottom - kTop + 2 * hosei - adStrip;
    auto bg = make<Shape>();
    bg->name = "_haikei";
    bg->graphics.beginFill(theme::PAPER);
    bg->graphics.drawRect(-1200, top, 640 + 2400, height);
    bg->graphics.endFill();
    bg->mouseEnabled = false;
    list.addChild(bg.get());

    auto content = make<Sprite>();
    content->name = "_container";
    content->y = top + height / 2;
    content->graphics.beginFill(theme::PAPER, 0);  // the area that catches drags, never seen
    content->graphics.drawRect(0, -height / 2, 640, height);
    content->graphics.endFill();
    list.addChild(content.get());
    auto mask = make<Shape>();
    mask->name = "_masker";
    mask->graphics.beginFill(0);
    mask->graphics.drawRect(-1200, top, 640 + 2400, height);
    mask->graphics.endFill();
    list.addChild(mask.get());
    content->setMask(mask.get());
    return {content.get()};
}

void buildRow(ListMC& row, ListMC::Parts& p) {
    // The row's origin is its centre; it is 640 wide.
    auto& g = row.graphics;
    g.beginFill(theme::PAPER);
    g.drawRect(-320, -kRowH / 2, 640, kRowH);
    g.endFill();
    g.beginFill(theme::LINE);
    g.drawRect(-320 + 136, kRowH / 2 - 1, 640 - 136, 1);
    g.endFill();

    auto face = make<Sprite>();
    face->name = "faceMC";
    face->x = -320 + 24 + kFace / 2;
    face->mouseEnabled = false;
    auto ring = make<Shape>();
    ring->graphics.beginFill(theme::BLUSH);
    ring->graphics.drawCircle(0, 0, kFace / 2);
    ring->graphics.endFill();
    face->addChild(ring.get());
    auto faceMask = make<Shape>();
    faceMask->graphics.beginFill(0);
    faceMask->graphics.drawCircle(0, 0, kFace / 2);
    faceMask->graphics.endFill();
    auto faceClip = make<Sprite>();
    faceClip->mouseEnabled = false;
    face->addChild(faceClip.get());
    face->addChild(faceMask.get());
    faceClip->setMask(faceMask.get());
    auto edge = make<Shape>();
    edge->graphics.lineStyle(2, theme::LINE);
    edge->graphics.drawCircle(0, 0, kFace / 2);
    edge->mouseEnabled = false;
    face->addChild(edge.get());
    row.addChild(face.get());
    p.face = faceClip.get();

    auto name = text(theme::TEXT_LARGE, theme::INK, true, 330);
    name->name = "name_txt";
    name->x = -320 + 136;
    name->y = -kRowH / 2 + 22;
    row.addChild(name.get());
    p.name = name.get();

    auto naiyou = text(theme::TEXT_SMALL, theme::MUTED, false, 420);
    naiyou->name = "naiyou_txt";
    naiyou->x = -320 + 136;
    naiyou->y = -kRowH / 2 + 68;
    row.addChild(naiyou.get());
    p.naiyou = naiyou.get();

    auto time = text(theme::TEXT_MIN, theme::MUTED, false, 120);
    time->name = "time_txt";
    time->y = -kRowH / 2 + 26;
    row.addChild(time.get());
    p.time = time.get();

    auto badge = make<Sprite>();
    badge->name = "_badge";
    badge->x = TIME_RIGHT - 18;
    badge->y = 20;
    badge->mouseEnabled = false;
    badge->graphics.beginFill(theme::BADGE);
    badge->graphics.drawCircle(0, 0, 18);
    badge->graphics.endFill();
    auto cnt = text(theme::TEXT_MIN, theme::PAPER, true, 40);
    cnt->name = "_cnt";
    cnt->y = -cnt->textHeight() / 2;
    badge->addChild(cnt.get());
    row.addChild(badge.get());
    p.badge = badge.get();
    p.badgeCnt = cnt.get();
    // A fixed line height keeps the badge's digit centred whatever its width.
    cnt->setText("0");
    cnt->y = -cnt->textHeight() / 2;
}

std::shared_ptr<Sprite> buildAdRow(plat::DisplayObject*& placeholder) {
    auto row = make<Sprite>();
    row->name = "ListAd";
    auto& g = row->graphics;
    g.beginFill(theme::BLUSH);
    g.drawRect(-320, -55, 640, 110);
    g.endFill();
    g.beginFill(theme::PAPER);
    g.drawRoundRect(-303, -50, 606, 100, 16);
    g.endFill();
    auto ad = make<Shape>();
    ad->name = "_ad";
    ad->graphics.beginFill(theme::LINE, 0.4);
    ad->graphics.drawRect(-295, -42.5, 590, 85);
    ad->graphics.endFill();
    ad->mouseEnabled = false;
    row->addChild(ad.get());
    placeholder = ad.get();
    return row;
}

}  // namespace talklistart
