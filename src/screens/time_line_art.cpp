// A timeline post: a paper card with the man's round face, his handle name and the time at the
// top, the picture of a picture post, the text, and two small share pills at the card's foot.
#include "screens/time_line_art.h"

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/chat_art_kit.h"

using namespace plat;

namespace timelineart {

namespace {

// The pill is drawn around its own origin, so a card places it by its centre.
constexpr double BTN_W = 120, BTN_H = 46;

// Draws the card for a given outer size. The sheet is inset 3 units at the sides, 2 above and 4
// below, which leaves the shadow some room: a 630 x 530 card gets a 624 x 524 sheet.
void drawStandInHaikei(Graphics& g, double w, double h) {
    // The same Graphics is drawn again at each resize; without clearing, the earlier, differently
    // sized sheet would remain underneath.
    g.clear();
    chatart::cardShadow(g, 3, 2, w - 6, h - 6, theme::RADIUS);
    g.lineStyle(2, theme::LINE);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(3, 2, w - 6, h - 6, theme::RADIUS);
    g.lineStyle();
    g.endFill();
}

// A speech balloon: "send to a talk".
void drawTalkIcon(Graphics& g, double cx, double cy, uint32_t col) {
    g.beginFill(col);
    g.drawRoundRect(cx - 12, cy - 10, 24, 17, 7);
    // The tail starts at cy + 5, inside the balloon, whose lower edge is at cy + 7, so the two
    // shapes join without a gap.
    g.moveTo(cx - 6, cy + 5);
    g.lineTo(cx - 9, cy + 12);
    g.lineTo(cx + 1, cy + 6);
    g.closePath();
    // A new fill in the paper colour makes the three dots look like holes in the balloon.
    g.beginFill(theme::PAPER);
    g.drawCircle(cx - 5, cy - 1.5, 1.8);
    g.drawCircle(cx, cy - 1.5, 1.8);
    g.drawCircle(cx + 5, cy - 1.5, 1.8);
    g.endFill();
}

// A framed picture with an arrow leaving it: "share with the picture".
void drawShareIcon(Graphics& g, double cx, double cy, uint32_t col) {
    g.lineStyle(2.6, col);
    // Fully transparent, so the frame appears as an outline and the pill's colour shows through.
    g.beginFill(theme::PAPER, 0);
    g.drawRoundRect(cx - 12, cy - 8, 20, 18, 4);
    g.lineStyle();
    g.beginFill(col);
    // The hills and the sun are filled without an outline; the line style was dropped just above
    // so that they keep their exact size.
    g.moveTo(cx - 9, cy + 7);
    g.lineTo(cx - 3, cy);
    g.lineTo(cx + 1, cy + 4);
    g.lineTo(cx + 4, cy + 1);
    g.lineTo(cx + 6, cy + 7);
    g.closePath();
    g.drawCircle(cx + 1, cy - 3, 2);
    // The shaft crosses the frame's upper right corner, at (cx + 8, cy - 8), and so reads as
    // leaving the picture.
    g.lineStyle(2.6, col);
    g.moveTo(cx + 4, cy - 4);
    g.lineTo(cx + 13, cy - 13);
    // The line ends here, but the fill begun for the hills is still open, so the arrowhead is
    // solid in the same colour and gets no thick border.
    g.lineStyle();
    g.moveTo(cx + 15, cy - 15);
    g.lineTo(cx + 14.5, cy - 6.5);
    g.lineTo(cx + 6.5, cy - 14.5);
    g.closePath();
    g.endFill();
}

// Centres icon and label as one group on the pill. A label 60 wide makes total 96 and left -48:
// the icon's centre falls at -33, the text starts at -12 and ends at 48. Labels up to 84 wide fit
// within the 120 units.
std::shared_ptr<Sprite> shareButton(const std::string& label, bool picture) {
    auto btn = make<Sprite>();
    auto& g = btn->graphics;
    g.lineStyle(1.5, chatart::tint(theme::ROSE, 0.55));
    g.beginFill(chatart::tint(theme::ROSE, 0.93));
    g.drawRoundRect(-BTN_W / 2, -BTN_H / 2, BTN_W, BTN_H, BTN_H / 2);
    g.lineStyle();
    g.endFill();
    auto t = chatart::text("label", theme::TEXT_MIN, theme::DEEP_ROSE, true);
    // The text must be set before its width is read for the centring below.
    t->setText(label);
    const double iconW = 30, total = iconW + 6 + t->textWidth();
    const double left = -total / 2;
    if (picture)
        drawShareIcon(g, left + iconW / 2, 1, theme::DEEP_ROSE);
    else
        drawTalkIcon(g, left + iconW / 2, 0, theme::DEEP_ROSE);
    t->x = left + iconW + 6;
    t->y = -t->textHeight() / 2;
    btn->addChild(t.get());
    return btn;
}

}  // namespace

ScreenParts buildScreen(Sprite& screen, const chatlistart::ViewArea& area) {
    ScreenParts parts;
    chatlistart::ListParts list =
        chatlistart::buildListView(screen, area, chatart::tint(theme::BLUSH, 0.3), theme::BLUSH);
    parts.container = list.container;

    auto empty = make<Sprite>();
    // The note lies over the middle of the list view, so it is kept out of mouse handling.
    empty->mouseEnabled = false;
    empty->mouseChildren = false;
    empty->x = STAGE_WIDTH / 2;
    // Raised by 40 because the note reaches further down than up: the disc ends 64 above the
    // origin, while the two lines begin 86 below it. A view from 100 to 900 puts the origin at
    // 460.
    empty->y = (area.top + area.bottom) / 2 - 40;
    auto& g = empty->graphics;
    g.beginFill(chatart::tint(theme::ROSE, 0.85));
    g.drawCircle(0, 0, 64);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(-30, -26, 60, 46, 10);
    g.beginFill(chatart::tint(theme::ROSE, 0.5));
    g.drawRoundRect(-22, -16, 30, 6, 3);
    g.drawRoundRect(-22, -4, 44, 6, 3);
    g.drawRoundRect(-22, 8, 36, 6, 3);
    g.beginFill(theme::ROSE);
    artkit::heartPath(g, 26, 24, 0.7);
    g.endFill();
    auto line1 = chatart::text("_emptyTitle", theme::TEXT_BODY, theme::INK, true);
    line1->setText("まだ投稿はありません");
    line1->x = -line1->textWidth() / 2;
    line1->y = 86;
    empty->addChild(line1.get());
    auto line2 = chatart::text("_emptyHint", theme::TEXT_MIN, theme::MUTED);
    line2->setText("彼らが投稿すると、ここに届きます");
    line2->x = -line2->textWidth() / 2;
    // Follows the measured height of the first line, so a change of type size keeps the 8 units
    // between them.
    line2->y = 86 + line1->textHeight() + 8;
    empty->addChild(line2.get());
    // Hidden until a refill finds no posts; TimeLine::setFeed switches it.
    empty->visible = false;
    parts.empty = artkit::named(screen, empty, "_empty");
    return parts;
}

// Makes the parts without placing them. Positions depend on the measured text and picture, so they
// are left to TimeLineMC::layout, which runs at the end of setData.
CardParts buildCard(Sprite& card, const Picture& haikei) {
    CardParts parts;
    if (haikei) {
        auto bg = make<NineSlice>(haikei, HAIKEI_SLICE, HAIKEI_W, HAIKEI_H);
        bg->mouseEnabled = false;
        parts.haikei = artkit::named(card, bg, "_haikei");
    } else {
        auto bg = make<Shape>();
        drawStandInHaikei(bg->graphics, HAIKEI_W, HAIKEI_H);
        bg->mouseEnabled = false;
        parts.haikei = artkit::named(card, bg, "_haikei");
    }

    auto face = make<Sprite>();
    parts.faceMC = artkit::named(card, face, "faceMC");
    // Gives the holder its full extent from the start, so it can be measured before a man is
    // known.
    setFace(*parts.faceMC, 0, nullptr);
    parts.name_txt = artkit::named(card, chatart::text("name_txt", theme::TEXT_BODY, theme::INK, true), "name_txt");
    parts.date_txt = artkit::named(card, chatart::text("date_txt", theme::TEXT_MIN, theme::MUTED), "date_txt");
    auto body = chatart::text("naiyou_txt", theme::TEXT_BODY, theme::INK);
    // The format is fetched, changed and set back, so font, size and colour stay as chatart::text
    // chose them.
    TextFormat f = body->format();
    f.leading = 6;
    body->setFormat(f);
    parts.naiyou_txt = artkit::named(card, body, "naiyou_txt");
    auto photo = make<Sprite>();
    photo->mouseEnabled = false;
    parts.photoImg = artkit::named(card, photo, "photoImg");

    auto pr = make<Sprite>();
    pr->mouseEnabled = false;
    pr->visible = false;
    {
        auto t = chatart::text("_prLabel", theme::TEXT_MIN, theme::PAPER, true);
        t->setText("PR");
        pr->graphics.beginFill(theme::MUTED);
        // The mark grows with its label, 9 units of air on each side: a text 30 wide gives a pill
        // of 48.
        pr->graphics.drawRoundRect(0, 0, t->textWidth() + 18, 28, 14);
        pr->graphics.endFill();
        t->x = 9;
        t->y = (28 - t->textHeight()) / 2;
        pr->addChild(t.get());
    }
    parts.pr = artkit::named(card, pr, "_pr");
    // The advertising post's own parts come with addAdFrame, so a post's extent is its own.

    parts.btn1 = artkit::named(card, shareButton("送る", false), "btn1");
    parts.btn2 = artkit::named(card, shareButton("シェア", true), "btn2");
    return parts;
}

// Adds the frame and the placeholder around a shared centre, so the layout can give both the same
// position. Called once per card, since each call adds new parts.
AdParts addAdFrame(Sprite& card) {
    AdParts parts;
    auto frame = make<Sprite>();
    frame->mouseEnabled = false;
    {
        auto& g = frame->graphics;
        g.lineStyle(1.5, theme::LINE);
        g.beginFill(theme::BLUSH);
        // The margin lies outside the ad's area: from (-158, -133) the frame measures 316 x 266,
        // and a rim of 8 units stays visible around the 300 x 250 ad.
        g.drawRoundRect(-AD_W / 2 - AD_FRAME, -AD_H / 2 - AD_FRAME, AD_W + 2 * AD_FRAME, AD_H + 2 * AD_FRAME, 14);
        g.lineStyle();
        g.beginFill(theme::ROSE, 0.10);
        artkit::heartPath(g, 0, -18, 1.6);
        g.endFill();
        auto note = chatart::text("_adNote", theme::TEXT_MIN, theme::MUTED);
        note->setText("スポンサー");
        note->x = -note->textWidth() / 2;
        note->y = 16;
        frame->addChild(note.get());
    }
    parts.adFrame = artkit::named(card, frame, "_adFrame");
    auto ad = make<Shape>();
    ad->graphics.beginFill(0, 0);  // never seen: the ad slot is laid over it
    // The drawn rectangle gives the shape its bounds, which the timeline compares with the header
    // and the footer.
    ad->graphics.drawRect(-AD_W / 2, -AD_H / 2, AD_W, AD_H);
    ad->graphics.endFill();
    ad->mouseEnabled = false;
    parts.ad = artkit::named(card, ad, "_ad");
    return parts;
}

// Can be called again on the same holder: the old bitmap and drawing are removed first, so faces
// do not pile up.
void setFace(Sprite& faceMC, int man, const Picture& face) {
    faceMC.removeChildren();
    auto& g = faceMC.graphics;
    g.clear();
    g.beginFill(theme::PAPER, 0);  // the holder's extent: the face and a little air below it
    // This transparent box fixes the holder at 92 x 104 whether a picture or the drawn disc
    // follows, so the card's layout does not depend on which one it is.
    g.drawRect(-FACE_W / 2, -FACE_H / 2, FACE_W, FACE_H);
    // The centre of a 92 unit square at the holder's top: -52 + 46 = -6. The disc of radius 44
    // then runs from -50 to 38 and leaves 14 units free below.
    const double cy = -FACE_H / 2 + FACE_W / 2;
    if (face) {
        g.endFill();
        auto bmp = make<Bitmap>(face);
        // Centred by its own size, so a picture that is not exactly 92 wide still sits on the
        // face's centre.
        bmp->x = -face->width() / 2.0;
        bmp->y = cy - face->height() / 2.0;
        bmp->mouseEnabled = false;
        faceMC.addChild(bmp.get());
    } else {
        // Number 0 stands for no man yet and takes the neutral line colour, so no character colour
        // is looked up for it.
        g.beginFill(man > 0 ? theme::characterColor(man) : theme::LINE);
        g.drawCircle(0, cy, 44);
        g.endFill();
    }
}

void setPhoto(Sprite& photoImg, const Picture& photo) {
    // Done before the null check, so passing null also clears an earlier picture.
    photoImg.removeChildren();
    if (!photo) return;
    const double w = photo->width(), h = photo->height(), x = -w / 2, r = 16;
    auto bmp = make<Bitmap>(photo);
    bmp->x = x;
    bmp->y = 0;
    bmp->mouseEnabled = false;
    photoImg.addChild(bmp.get());
    // Rounded corners: the card's paper laid over the picture's corners, and a fine edge.
    auto corners = make<Shape>();
    corners->mouseEnabled = false;
    auto& g = corners->graphics;
    g.beginFill(theme::PAPER);
    // Here 16 * 0.4477 = 7.16: the control points lie that far from the corner, or 8.84 from the
    // arc's ends.
    const double k = r * 0.4477;  // a quarter circle as one cubic
    // Fills the sliver between a corner and its arc. sx and sy point into the picture, so one path
    // serves all four corners: the top right one, for instance, uses -1 and 1.
    auto corner = [&](double cx, double cy, double sx, double sy) {
        g.moveTo(cx, cy);
        g.lineTo(cx + sx * r, cy);
        g.cubicTo(cx + sx * k, cy, cx, cy + sy * k, cx, cy + sy * r);
        g.closePath();
    };
    corner(x, 0, 1, 1);
    corner(x + w, 0, -1, 1);
    corner(x, h, 1, -1);
    corner(x + w, h, -1, -1);
    g.endFill();
    g.lineStyle(1.5, theme::LINE);
    g.beginFill(theme::PAPER, 0);
    // Inset by half the line's 1.5 width, so the stroke ends at the picture's edge and does not
    // enlarge the holder, whose height goes into the card's.
    g.drawRoundRect(x + 0.75, 0.75, w - 1.5, h - 1.5, r);
    g.lineStyle();
    g.endFill();
    photoImg.addChild(corners.get());
}

void sizeHaikei(DisplayObject& haikei, double w, double h) {
    // The kind is checked before each cast. A NineSlice takes the new box and a Shape is drawn
    // afresh; other kinds are left as they are.
    if (haikei.kind() == DisplayObject::Kind::NineSlice) {
        auto& n = static_cast<NineSlice&>(haikei);
        n.boxWidth = w;
        n.boxHeight = h;
    } else if (haikei.kind() == DisplayObject::Kind::Shape) {
        drawStandInHaikei(static_cast<Shape&>(haikei).graphics, w, h);
    }
}

}  // namespace timelineart
