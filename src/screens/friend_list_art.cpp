// The friend cards: paper cards with a band of the man's colour at the top, his round face and
// name on it, his status below the name, then his endings as a little gallery, and at the foot
// the after-story button whose heart fills one fragment per ending seen.
#include "screens/friend_list_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "screens/chat_art_kit.h"

using namespace plat;

namespace friendart {

namespace {

constexpr double L = CARD_LEFT;        // the card's left edge
constexpr double T = -CARD_H / 2;      // its top edge
constexpr double BAND_H = 146;         // the coloured band behind the face, name and status
constexpr double FACE_X = L + 58, FACE_Y = T + 58;
constexpr double NAME_X = L + 116;
// The status line: a pill across the band's foot.
constexpr double STATUS_X = L + 8, STATUS_W = CARD_W - 16, STATUS_Y = T + 108, STATUS_H = 30;
// The thumbnails: normal and happy (124 x 93) on the first line, the three bad endings (84 x 63)
// on the second.
constexpr double BIG_W = 124, BIG_H = 93, SMALL_W = 84, SMALL_H = 63;
constexpr double BIG_ROW_Y = T + BAND_H + 12 + BIG_H / 2;
constexpr double SMALL_ROW_Y = BIG_ROW_Y + BIG_H / 2 + 9 + SMALL_H / 2;
// The after-story button, a pill across the card's foot.
constexpr double AFTER_W = CARD_W - 24, AFTER_H = 50;
constexpr double AFTER_Y = T + CARD_H - 12 - AFTER_H / 2;
constexpr double HEART_SCALE = 0.3;  // the fragment pictures (160 x 144) inside the button
// Where the whole heart's centre lies in a fragment picture, and its size there.
constexpr double KAKERA_CX = 80, KAKERA_CY = 68, KAKERA_HEART_SCALE = 0.96;
constexpr int SHIMMER_FRAMES = 48;   // two seconds of the complete heart's shimmer
constexpr double MARGIN = 10;        // air above and below a card, inside its extent

// The outline of the whole heart the fragments fill, in their pictures' frame (centre at 0, 0).
void fragmentHeart(Graphics& g, double s) {
    auto P = [s](double x, double y) { return Point{x * s, y * s}; };
    auto cubic = [&](Point a, Point b, Point c) { g.cubicTo(a.x, a.y, b.x, b.y, c.x, c.y); };
    Point p = P(0, 56);
    g.moveTo(p.x, p.y);
    cubic(P(-18, 38), P(-74, 8), P(-74, -26));
    cubic(P(-74, -56), P(-44, -68), P(-24, -62));
    cubic(P(-12, -58), P(-4, -48), P(0, -40));
    cubic(P(4, -48), P(12, -58), P(24, -62));
    cubic(P(44, -68), P(74, -56), P(74, -26));
    cubic(P(74, 8), P(18, 38), P(0, 56));
    g.closePath();
}

Point thumbCentre(int ending) {
    if (ending >= 4) {
        double gap = (CARD_W - 2 * BIG_W) / 3;
        return {L + gap + BIG_W / 2 + (ending - 4) * (BIG_W + gap), BIG_ROW_Y};
    }
    double gap = (CARD_W - 3 * SMALL_W) / 4;
    return {L + gap + SMALL_W / 2 + (ending - 1) * (SMALL_W + gap), SMALL_ROW_Y};
}

void drawCard(Graphics& g, int man) {
    const uint32_t col = theme::characterColor(man);
    g.beginFill(theme::PAPER, 0);  // the card's extent keeps a little air above and below it
    g.drawRect(L, T - MARGIN, CARD_W, CARD_H + 2 * MARGIN);
    chatart::cardShadow(g, L, T, CARD_W, CARD_H, theme::RADIUS);
    g.lineStyle(1.5, theme::LINE);
    g.beginFill(theme::PAPER);
    g.drawRoundRect(L, T, CARD_W, CARD_H, theme::RADIUS);
    g.lineStyle();
    // The band: rounded at the top, straight where it meets the paper.
    std::vector<GradientStop> band{{0, chatart::tint(col, 0.62)}, {1, chatart::tint(col, 0.86)}};
    g.beginLinearGradient({0, T}, {0, T + BAND_H}, band);
    g.drawRoundRect(L + 1, T + 1, CARD_W - 2, BAND_H, theme::RADIUS - 1);
    g.beginLinearGradient({0, T}, {0, T + BAND_H}, band);
    g.drawRect(L + 1, T + BAND_H - theme::RADIUS, CARD_W - 2, theme::RADIUS + 1);
    // A few soft bubbles of his colour on the band.
    g.beginFill(theme::PAPER, 0.35);
    g.drawCircle(L + CARD_W - 34, T + 26, 30);
    g.beginFill(theme::PAPER, 0.22);
    g.drawCircle(L + CARD_W - 78, T + 96, 18);
    g.beginFill(col, 0.10);
    g.drawCircle(L + 20, T + 20, 26);
    // The status pill.
    g.beginFill(theme::PAPER, 0.78);
    g.drawRoundRect(STATUS_X, STATUS_Y, STATUS_W, STATUS_H, STATUS_H / 2);
    // The seam between the band and the gallery.
    g.beginFill(chatart::tint(col, 0.5), 0.45);
    g.drawRect(L + 1, T + BAND_H, CARD_W - 2, 2);
    g.endFill();
    // Soft wells behind the thumbnails.
    for (int e = 1; e <= 5; ++e) {
        Point c = thumbCentre(e);
        double w = e >= 4 ? BIG_W : SMALL_W, h = e >= 4 ? BIG_H : SMALL_H;
        g.beginFill(theme::BLUSH);
        g.drawRoundRect(c.x - w / 2 - 3, c.y - h / 2 - 3, w + 6, h + 6, 12);
    }
    g.endFill();
}

// The locked tile drawn while a locked picture is missing: a grey tile with a small padlock.
void drawLockedTile(Graphics& g, double w, double h) {
    g.lineStyle(1.2, theme::LINE);
    g.beginFill(chatart::tint(theme::MUTED, 0.8));
    g.drawRoundRect(-w / 2, -h / 2, w, h, 9);
    g.lineStyle(3, theme::MUTED);
    g.beginFill(theme::MUTED, 0);
    g.drawRoundRect(-8, -h * 0.22 - 10, 16, 20, 8);
    g.lineStyle();
    g.beginFill(theme::MUTED);
    g.drawRoundRect(-12, -h * 0.22, 24, 18, 4);
    g.endFill();
}

void drawAfterButton(Graphics& g, int man, bool complete) {
    g.clear();
    const uint32_t col = theme::characterColor(man);
    const double x = -AFTER_W / 2, y = -AFTER_H / 2;
    if (complete) {
        g.beginFill(theme::DEEP_ROSE, 0.22);
        g.drawRoundRect(x, y + 3, AFTER_W, AFTER_H, AFTER_H / 2);
        g.beginLinearGradient({x, 0}, {x + AFTER_W, 0}, {{0, col}, {1, theme::ROSE}});
        g.drawRoundRect(x, y, AFTER_W, AFTER_H, AFTER_H / 2);
        g.beginFill(theme::PAPER, 0.2);
        g.drawRoundRect(x + 8, y + 4, AFTER_W - 16, AFTER_H * 0.4, AFTER_H * 0.2);
        // A white disc lifts the finished heart off the colour.
        g.beginFill(theme::PAPER, 0.92);
        g.drawCircle(x + 36, 0, 22);
    } else {
        g.lineStyle(1.5, theme::LINE);
        g.beginFill(chatart::tint(col, 0.93));
        g.drawRoundRect(x, y, AFTER_W, AFTER_H, AFTER_H / 2);
        g.lineStyle();
    }
    g.endFill();
}

// The label of the after-story button, and a small "n/5" count beside it.
void dressAfterLabel(Clip& btn6, bool complete) {
    auto* label = btn6.findAs<TextField>("after_txt");
    if (!label) return;
    TextFormat f = label->format();
    f.color = complete ? theme::PAPER : theme::INK;
    label->setFormat(f);
    label->y = -label->textHeight() / 2;
}

}  // namespace

CardParts buildFriendCard(Sprite& card, int man) {
    CardParts parts;
    auto haikei = make<Shape>();
    drawCard(haikei->graphics, man);
    haikei->mouseEnabled = false;
    artkit::named(card, haikei, "_haikei");

    auto face = make<Sprite>();
    face->x = FACE_X;
    face->y = FACE_Y;
    parts.faceMC = artkit::named(card, face, "faceMC");

    parts.name_txt = artkit::named(card, chatart::text("name_txt", theme::TEXT_LARGE, theme::INK, true), "name_txt");
    auto status = chatart::text("hitokoto_txt", theme::TEXT_MIN, chatart::shade(theme::characterColor(man), 0.35));
    parts.hitokoto_txt = artkit::named(card, status, "hitokoto_txt");

    for (int e = 1; e <= 5; ++e) {
        auto btn = make<Sprite>();
        Point c = thumbCentre(e);
        btn->x = c.x;
        btn->y = c.y;
        parts.btn[e] = artkit::named(card, btn, "btn" + std::to_string(e));
    }

    auto after = make<Clip>(SHIMMER_FRAMES);
    after->x = L + CARD_W / 2;
    after->y = AFTER_Y;
    auto glow = make<Shape>();
    glow->mouseEnabled = false;
    glow->visible = false;
    glow->graphics.beginFill(theme::PAPER, 0.45);
    glow->graphics.drawRoundRect(-14, -AFTER_H / 2 + 4, 28, AFTER_H - 8, 14);
    glow->graphics.endFill();
    artkit::named(*after, glow, "_shine");
    auto heart = make<Sprite>();
    heart->x = -AFTER_W / 2 + 36;
    heart->mouseEnabled = false;
    auto outline = make<Shape>();
    outline->graphics.lineStyle(1.4, theme::MUTED, 0.8);
    outline->graphics.beginFill(theme::PAPER, 0.75);
    fragmentHeart(outline->graphics, HEART_SCALE * KAKERA_HEART_SCALE);
    outline->graphics.lineStyle();
    outline->graphics.endFill();
    artkit::named(*heart, outline, "heart_outline");
    parts.heart = artkit::named(*after, heart, "_heart");
    auto label = chatart::text("after_txt", theme::TEXT_MIN, theme::INK, true);
    label->setText("アフターストーリー");
    label->x = -AFTER_W / 2 + 66;
    artkit::named(*after, label, "after_txt");
    // The shimmer: a soft light sweeping across the button, then a rest.
    Shape* shine = glow.get();
    after->setPoser([shine](Clip& clip, int frame) {
        (void)clip;
        double t = artkit::span(frame, 1, SHIMMER_FRAMES * 0.6);
        shine->visible = frame > 1 && t < 1;
        shine->x = artkit::mix(-AFTER_W / 2 + 20, AFTER_W / 2 - 20, artkit::easeInOut(t));
        shine->alpha = std::sin(t * artkit::PI);
    });
    after->gotoAndStop(1);
    parts.btn6 = artkit::named(card, after, "btn6");
    dressAfterButton(*parts.btn6, man, false);
    return parts;
}

void setFace(Sprite& faceMC, int man, const Picture& face) {
    faceMC.removeChildren();
    faceMC.graphics.clear();
    // A white ring lifts the face off the band.
    faceMC.graphics.beginFill(theme::PAPER);
    faceMC.graphics.drawCircle(0, 0, 49);
    faceMC.graphics.endFill();
    if (face) {
        auto bmp = make<Bitmap>(face);
        bmp->x = -face->width() / 2.0;
        bmp->y = -face->height() / 2.0;
        bmp->mouseEnabled = false;
        faceMC.addChild(bmp.get());
    } else {
        faceMC.graphics.beginFill(theme::characterColor(man));
        faceMC.graphics.drawCircle(0, 0, 44);
        faceMC.graphics.endFill();
    }
}

void layoutTexts(Sprite& card) {
    auto* name = card.findAs<TextField>("name_txt");
    auto* status = card.findAs<TextField>("hitokoto_txt");
    if (!name || !status) return;
    name->x = NAME_X;
    name->y = FACE_Y - name->textHeight() / 2;
    // The status keeps to one line in its pill: a long one is set a little tighter, and only one
    // that still does not fit breaks onto a second line.
    const double room = STATUS_W - 12;
    TextFormat f = status->format();
    f.letterSpacing = 0;
    status->setFormat(f);
    status->setWordWrap(false);
    const double over = status->textWidth() - room;
    if (over > 0) {
        const double chars = double(status->text().size()) / 3;  // the status lines are Japanese
        f.letterSpacing = -std::min(2.4, over / std::max(1.0, chars - 1) + 0.1);
        status->setFormat(f);
        if (status->textWidth() > room) {
            f.letterSpacing = 0;
            status->setFormat(f);
            status->setWordWrap(true);
            status->setBoxWidth(room);
        }
    }
    status->x = STATUS_X + (STATUS_W - status->textWidth()) / 2;
    status->y = STATUS_Y + STATUS_H / 2 - status->textHeight() / 2;
}

void setThumbnail(Sprite& btn, const Picture& picture, bool large) {
    btn.removeChildren();
    btn.graphics.clear();
    if (picture) {
        auto bmp = make<Bitmap>(picture);
        bmp->x = -picture->width() / 2.0;
        bmp->y = -picture->height() / 2.0;
        bmp->mouseEnabled = false;
        btn.addChild(bmp.get());
        // The whole tile answers touches, transparent edges included.
        btn.graphics.beginFill(theme::PAPER, 0);
        btn.graphics.drawRect(-picture->width() / 2.0, -picture->height() / 2.0, picture->width(), picture->height());
        btn.graphics.endFill();
    } else {
        drawLockedTile(btn.graphics, large ? BIG_W : SMALL_W, large ? BIG_H : SMALL_H);
    }
}

void addReplayBadge(Sprite& btn, double scale) {
    auto badge = make<Clip>(1);
    badge->mouseEnabled = false;
    badge->mouseChildren = false;
    auto& g = badge->graphics;
    g.beginFill(theme::INK, 0.25);
    g.drawCircle(0, 2, 30);
    g.lineStyle(4, theme::PAPER);
    g.beginFill(theme::ROSE);
    g.drawCircle(0, 0, 28);
    g.lineStyle();
    g.beginFill(theme::PAPER);
    g.moveTo(-8, -13);
    g.lineTo(15, 0);
    g.lineTo(-8, 13);
    g.closePath();
    g.endFill();
    badge->scaleX = badge->scaleY = scale;
    Rect b = btn.getBounds(&btn);
    badge->x = b.right() - 30 * scale + 4;
    badge->y = b.bottom() - 30 * scale + 4;
    artkit::named(btn, badge, "stoSaiseiBtn");
}

void emptyHeart(Sprite& heart) {
    for (int i = heart.numChildren() - 1; i >= 0; --i)
        if (heart.getChildAt(i)->name != "heart_outline") heart.removeChildAt(i);
}

void addHeartPiece(Sprite& heart, int n, const Picture& piece) {
    if (!piece) return;
    auto bmp = make<Bitmap>(piece);
    bmp->scaleX = bmp->scaleY = HEART_SCALE;
    bmp->x = -KAKERA_CX * HEART_SCALE;
    bmp->y = -KAKERA_CY * HEART_SCALE;
    bmp->mouseEnabled = false;
    artkit::named(heart, bmp, "kakera" + std::to_string(n));
}

void dressAfterButton(Clip& btn6, int man, bool complete) {
    drawAfterButton(btn6.graphics, man, complete);
    dressAfterLabel(btn6, complete);
}

}  // namespace friendart
