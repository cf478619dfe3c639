/*
 * Builds the covering ad screens as display trees and hands them to the caller, without loading an
 * ad or attaching a tap handler. The screen builders take the display rectangle for the parts that
 * fill it; fixed ad rectangles, or offsets from the display, place the frame, title, close button
 * and loading wheel. Children are added back to front, so the order of the add calls decides what
 * covers what. Parts carry names, which stay the same whether a part is a picture or drawn.
 */
#include "ads/ad_art.h"

#include <cmath>

#include "lib/theme.h"

namespace adart {
namespace {

std::shared_ptr<plat::TextField> label(const std::string& text, double size, uint32_t color, bool bold) {
    auto t = plat::make<plat::TextField>();
    plat::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    t->setFormat(f);
    t->setAutoSize(plat::AutoSize::Left);
    t->setText(text);
    t->mouseEnabled = false;
    return t;
}

// A picture stretched over a box, or nothing when there is no picture.
std::shared_ptr<plat::Bitmap> fitted(const plat::Picture& pic, double w, double h) {
    // The empty result is what makes buildAppJisha draw its own art instead.
    if (!pic || pic->width() <= 0 || pic->height() <= 0) return nullptr;
    auto b = plat::make<plat::Bitmap>(pic);
    // Each axis is scaled on its own, so the proportions are not kept: a 320 x 480 picture in a
    // 640 x 480 box gets scaleX 2 and scaleY 1.
    b->scaleX = w / pic->width();
    b->scaleY = h / pic->height();
    return b;
}

}  // namespace

// Drawn around its own origin, so callers set x and y to the centre of the circle, not to a
// corner.
std::shared_ptr<plat::Sprite> buildCloseButton() {
    auto btn = plat::make<plat::Sprite>();
    btn->name = "close_btn";
    btn->graphics.beginFill(theme::PAPER);
    btn->graphics.lineStyle(4, theme::ROSE);
    btn->graphics.drawCircle(0, 0, 30);
    btn->graphics.endFill();
    auto cross = plat::make<plat::Shape>();
    cross->mouseEnabled = false;
    cross->graphics.lineStyle(6, theme::DEEP_ROSE);
    cross->graphics.moveTo(-11, -11);
    cross->graphics.lineTo(11, 11);
    cross->graphics.moveTo(11, -11);
    cross->graphics.lineTo(-11, 11);
    btn->add(cross);
    btn->mouseChildren = false;
    return btn;
}

// Eight dots stand 45 degrees apart on a circle of radius 26 around the clip's origin. The dots
// never move; the poser turns the wheel by changing their alpha alone.
std::shared_ptr<plat::Clip> buildLoading() {
    auto clip = plat::make<plat::Clip>(16);
    clip->name = "loading";
    clip->mouseEnabled = false;
    std::vector<std::shared_ptr<plat::Shape>> dots;
    for (int i = 0; i < 8; ++i) {
        auto d = plat::make<plat::Shape>();
        double a = i * M_PI / 4;
        d->graphics.beginFill(theme::ROSE);
        d->graphics.drawCircle(std::cos(a) * 26, std::sin(a) * 26, 7);
        d->graphics.endFill();
        clip->add(d);
        dots.push_back(d);
    }
    // The dots are captured by value, so the poser shares ownership of them after this function
    // returns.
    clip->setPoser([dots](plat::Clip&, int frame) {
        // Each dot leads for two frames, so the clip's 16 frames make exactly one turn and the
        // loop has no jump.
        int lead = ((frame - 1) / 2) % 8;
        for (int i = 0; i < 8; ++i) {
            // Adding 8 keeps the remainder from going negative. On frame 5 the lead is 2: dot 2
            // has alpha 1.0, dot 1 is one behind with 0.89, and dot 3 is seven behind with 0.23,
            // the faintest.
            int behind = (lead - i + 8) % 8;
            dots[i]->alpha = 1.0 - behind * 0.11;
        }
    });
    clip->gotoAndPlay(1);
    return clip;
}

// The wheel is stopped as well as hidden, so it does not go on animating unseen. A null clip is
// ignored.
void showLoading(plat::Clip* loading, bool on) {
    if (!loading) return;
    loading->visible = on;
    if (on) {
        loading->play();
    } else {
        loading->stop();
    }
}

std::shared_ptr<plat::Sprite> buildInterAd(const plat::Rect& display) {
    auto root = plat::make<plat::Sprite>();
    root->name = "interAdMC";
    auto back = plat::make<plat::Sprite>();
    back->name = "backdrop";
    back->graphics.beginFill(theme::INK, 0.6);
    back->graphics.drawRect(display.x, display.y, display.width, display.height);
    back->graphics.endFill();
    root->add(back);  // also swallows taps meant for the screen underneath

    const plat::Rect ad = INTER_AD_RECT;
    auto frame = plat::make<plat::Sprite>();
    frame->name = "koukokuwaku";
    frame->graphics.beginFill(theme::PAPER);
    frame->graphics.lineStyle(2, theme::LINE);
    // Leaves 12 units at each side of the ad, 60 above it for the label and the close button, and
    // 20 below (80 - 60).
    frame->graphics.drawRoundRect(ad.x - 12, ad.y - 60, ad.width + 24, ad.height + 80, theme::RADIUS);
    frame->graphics.endFill();
    frame->graphics.lineStyle(0);
    frame->graphics.beginFill(theme::BLUSH);
    frame->graphics.drawRect(ad.x, ad.y, ad.width, ad.height);
    frame->graphics.endFill();
    auto pr = label("スポンサー", theme::TEXT_SMALL, theme::MUTED, true);
    pr->x = ad.x + 8;
    pr->y = ad.y - 48;
    frame->add(pr);
    root->add(frame);

    auto dummy = plat::make<plat::Shape>();
    dummy->name = "ad_dummy";
    dummy->graphics.beginFill(theme::PAPER);
    dummy->graphics.drawRect(0, 0, ad.width, ad.height);
    dummy->graphics.endFill();
    dummy->x = ad.x;
    dummy->y = ad.y;
    // Starts hidden; once made visible it covers the ad area but not the close button, which is
    // added after it.
    dummy->visible = false;
    root->add(dummy);

    auto close = buildCloseButton();
    // With radius 30 the circle reaches the frame's right edge (-18 + 30 = 12) and fills the 60
    // units above the ad, so its fill ends where the ad begins.
    close->x = ad.x + ad.width - 18;
    close->y = ad.y - 30;
    root->add(close);
    return root;
}

std::shared_ptr<plat::Sprite> buildZengamen(const plat::Rect& display, double alpha) {
    auto root = plat::make<plat::Sprite>();
    root->name = "jishaZengamen";
    auto mememe = plat::make<plat::Sprite>();
    mememe->name = "mememe";
    mememe->graphics.beginFill(theme::INK);
    mememe->graphics.drawRect(display.x, display.y, display.width, display.height);
    mememe->graphics.endFill();
    // The dimming is set on the sprite and the fill stays opaque, so it can be changed later
    // without drawing again.
    mememe->alpha = alpha;
    root->add(mememe);

    const plat::Rect v = ZENGAMEN_VIEW_RECT;
    auto haikei = plat::make<plat::Clip>(2);
    haikei->name = "haikei";
    haikei->graphics.beginFill(theme::PAPER);
    haikei->graphics.lineStyle(2, theme::LINE);
    haikei->graphics.drawRoundRect(v.x - 14, v.y - 58, v.width + 28, v.height + 72, theme::RADIUS);
    haikei->graphics.endFill();
    haikei->graphics.lineStyle(0);
    haikei->graphics.beginFill(theme::ROSE);
    haikei->graphics.drawRoundRect(v.x - 14, v.y - 58, v.width + 28, 48, theme::RADIUS);
    // Squares off the lower corners of the title band: the rounded band runs from -58 to -10, and
    // this covers its lower half, -34 to -10.
    haikei->graphics.drawRect(v.x - 14, v.y - 34, v.width + 28, 24);
    haikei->graphics.endFill();
    auto title = label("Tovelia からのおすすめ", theme::TEXT_SMALL, theme::PAPER, true);
    title->x = v.x + 6;
    title->y = v.y - 53;
    haikei->add(title);
    auto close = buildCloseButton();
    haikei->add(close);
    // The close button gets its position only here. Frame 1 puts it on the panel's upper right
    // corner; frame 2 centres it below the panel, whose edge is at 14 under the view while the
    // circle starts at 30.
    haikei->setPoser([close, v](plat::Clip&, int frame) {
        if (frame == 1) {
            close->x = v.x + v.width + 4;
            close->y = v.y - 62;
        } else {
            close->x = v.x + v.width / 2;
            close->y = v.y + v.height + 60;
        }
    });
    haikei->gotoAndStop(1);
    root->add(haikei);

    auto loading = buildLoading();
    loading->x = v.x + v.width / 2;
    loading->y = v.y + v.height / 2;
    root->add(loading);
    return root;
}

// Margins of 10 at the sides, 100 at the top and 20 at the bottom: a display of 640 x 960 at 0, 0
// gives 10, 100, 620 x 840.
plat::Rect appJishaInner(const plat::Rect& d) { return {d.x + 10, d.y + 100, d.width - 20, d.height - 120}; }

std::shared_ptr<plat::Sprite> buildAppJisha(const plat::Rect& d, const plat::Picture& bgPic,
                                            const plat::Picture& closePic, const plat::Picture& titlePic) {
    // Each picture may be missing on its own, and only that part is then drawn instead. The header
    // band belongs to the drawn background, so a background picture has to bring its own.
    auto root = plat::make<plat::Sprite>();
    root->name = "appJisha";
    auto bg = plat::make<plat::Sprite>();
    bg->name = "bg";
    bg->x = d.x;
    bg->y = d.y;
    if (auto b = fitted(bgPic, d.width, d.height)) {
        bg->add(b);
    } else {
        bg->graphics.beginFill(theme::BLUSH);
        bg->graphics.drawRect(0, 0, d.width, d.height);
        bg->graphics.endFill();
        bg->graphics.beginFill(theme::ROSE);
        bg->graphics.drawRect(0, 0, d.width, theme::HEADER_HEIGHT);
        bg->graphics.endFill();
    }
    root->add(bg);

    auto title = plat::make<plat::Sprite>();
    title->name = "title";
    title->mouseEnabled = false;
    // Passing the picture's own size keeps it at scale 1; the checks avoid reading the size of a
    // null picture.
    if (auto t = fitted(titlePic, titlePic ? titlePic->width() : 0, titlePic ? titlePic->height() : 0)) {
        title->add(t);
        title->x = d.x + (d.width - t->width()) / 2;
        title->y = d.y + (theme::HEADER_HEIGHT - t->height()) / 2;
    } else {
        auto t2 = label("おすすめアプリ", theme::TEXT_TITLE, theme::PAPER, true);
        title->add(t2);
        title->x = d.x + (d.width - t2->textWidth()) / 2;
        title->y = d.y + (theme::HEADER_HEIGHT - t2->textHeight()) / 2;
    }
    root->add(title);

    plat::Rect in = appJishaInner(d);
    auto inner = plat::make<plat::Shape>();
    inner->name = "_in";
    inner->graphics.beginFill(theme::PAPER);
    inner->graphics.lineStyle(2, theme::LINE);
    inner->graphics.drawRoundRect(0, 0, in.width, in.height, 12);
    inner->graphics.endFill();
    inner->x = in.x;
    inner->y = in.y;
    root->add(inner);

    std::shared_ptr<plat::Sprite> close;
    if (auto c = fitted(closePic, closePic ? closePic->width() : 0, closePic ? closePic->height() : 0)) {
        close = plat::make<plat::Sprite>();
        close->name = "close_btn";
        // Moves the picture's centre to the sprite's origin, as in buildCloseButton, so one
        // position below serves both kinds.
        c->x = -c->width() / 2;
        c->y = -c->height() / 2;
        close->add(c);
    } else {
        close = buildCloseButton();
    }
    close->x = d.x + d.width - 50;
    close->y = d.y + theme::HEADER_HEIGHT / 2;
    root->add(close);

    auto loading = buildLoading();
    loading->x = in.x + in.width / 2;
    loading->y = in.y + in.height / 2;
    root->add(loading);
    return root;
}

}  // namespace adart
