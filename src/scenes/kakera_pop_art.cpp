// The look of the heart of fragments and of the fragment popup. The heart is a pale outline the
// fragments fill; when it is whole it beats softly in a rose glow. In the popup a card in his
// colour says whose heart it is; the fragments held before wait in the heart, the new one drops
// from above, turning slowly larger, lands with a flash and a ring of sparkles, and the heart
// gives one beat. The confirm button comes in when the entrance is over.
#include <algorithm>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"
#include "scenes/collection_art.h"
#include "scenes/kakera_pop.h"
#include "scenes/select_scene_art.h"

namespace {

using artkit::easeBack;
using artkit::easeIn;
using artkit::easeInOut;
using artkit::easeOut;
using artkit::mix;
using artkit::named;
using artkit::span;
using plat::Clip;
using plat::make;
using plat::Shape;
using plat::Sprite;

constexpr double HEART_SCALE = 1.7;  // the popup's heart (the pictures are 160 x 144)
constexpr int SPARKS = 10;

void show(plat::DisplayObject& o, double a) {
    o.alpha = std::clamp(a, 0.0, 1.0);
    o.visible = o.alpha > 0.002;
}
void scaleTo(plat::DisplayObject& o, double s) { o.scaleX = o.scaleY = s; }

struct PopParts {
    KakeraPop* pop = nullptr;
    Shape* cardShape = nullptr;
    Shape* flash = nullptr;
    Shape* ring = nullptr;
    Shape* sparks[SPARKS] = {};
    Shape* trail = nullptr;
    plat::TextField* caption = nullptr;
    plat::TextField* title = nullptr;
};

void poseHeartGroup(PopParts& p, int f) {
    KakeraPop& pop = *p.pop;
    KakeraHeartNakami& heart = *pop.kizon_kakera;
    show(heart, f <= 1 ? 0 : easeOut(span(f, 2, 24)));
    scaleTo(heart, HEART_SCALE * mix(0.85, 1, easeBack(span(f, 2, 26))));
    // The landing beat.
    if (f >= KakeraPop::KAKERA_FRAME && f < KakeraPop::KAKERA_FRAME + 14)
        scaleTo(heart, HEART_SCALE * (1 + 0.08 * std::sin(artkit::PI * span(f, 90, 104))));

    // The new fragment drops in from above and settles into its place.
    const double t = span(f, 40, KakeraPop::KAKERA_FRAME);
    const double e = easeInOut(t);
    Sprite& piece = *pop.konkai_kakera;
    show(piece, f < 40 ? 0 : std::min(1.0, span(f, 40, 52)));
    piece.y = mix(-260, 0, e) + 10 * std::sin(t * artkit::PI * 2) * (1 - t);
    piece.x = 26 * std::sin(t * artkit::PI) * (1 - t);
    scaleTo(piece, HEART_SCALE * mix(1.5, 1, e));
    show(*p.trail, f >= 44 && f < KakeraPop::KAKERA_FRAME ? 0.6 * (1 - t * 0.4) : 0);
    p.trail->y = piece.y;
    p.trail->x = piece.x;

    const double land = span(f, KakeraPop::KAKERA_FRAME, KakeraPop::KAKERA_FRAME + 18);
    show(*p.flash, f >= KakeraPop::KAKERA_FRAME ? (1 - land) * 0.95 : 0);
    scaleTo(*p.flash, mix(0.6, 1.6, easeOut(land)));
    show(*p.ring, f >= KakeraPop::KAKERA_FRAME ? (1 - land) : 0);
    scaleTo(*p.ring, mix(0.5, 2.6, easeOut(land)));
    for (int i = 0; i < SPARKS; ++i) {
        double a = i * 2 * artkit::PI / SPARKS - artkit::PI / 2;
        double r = mix(30, 190 + 20 * (i % 3), easeOut(span(f, 90, 112)));
        p.sparks[i]->x = std::cos(a) * r;
        p.sparks[i]->y = std::sin(a) * r * 0.9;
        show(*p.sparks[i], f >= 90 ? 1 - span(f, 100, 122) : 0);
        scaleTo(*p.sparks[i], 0.6 + 0.5 * std::sin(f * 0.5 + i));
    }
}

void poseText(PopParts& p, int f) {
    show(*p.pop->text_box, f <= 1 ? 0 : easeOut(span(f, 2, 18)));
    p.pop->text_box->y = 16 * (1 - easeOut(span(f, 2, 20)));
    show(*p.caption, easeOut(span(f, 10, 28)));
}

void posePop(PopParts& p, int f) {
    KakeraPop& pop = *p.pop;
    // The button is there from the start, resting a little faded until the entrance is over,
    // then it swells once to say it can be pressed.
    double in = easeOut(span(f, 2, 14));
    double ready = span(f, KakeraPop::ENTRANCE_END - 10, KakeraPop::ENTRANCE_END);
    show(*pop.yes_btn, f <= 1 ? 0 : in * mix(0.6, 1, ready));
    scaleTo(*pop.yes_btn, mix(0.92, 1, in) + 0.08 * std::sin(artkit::PI * ready));
    show(*p.title, f <= 1 ? 0 : easeOut(span(f, 2, 16)));
}

}  // namespace

namespace kakeraart {

void buildHeart(KakeraHeartNakami& heart, Shape*& glow) {
    auto g = make<Shape>();
    artkit::glow(g->graphics, 0, 0, 110, theme::HAPPY_TONE, 0.8);
    g->mouseEnabled = false;
    glow = named(heart, g, "glow");
    auto outline = make<Shape>();
    auto& og = outline->graphics;
    og.lineStyle(3, theme::LINE, 1);
    og.beginFill(0xFFFFFF, 0.75);
    artkit::heartPath(og, 0, 4, 4.2, 72);
    og.endFill();
    og.lineStyle();
    outline->mouseEnabled = false;
    named(heart, outline, "outline");
    for (int k = 1; k <= KakeraHeartNakami::SLOTS; ++k) {
        auto s = make<Sprite>();
        s->mouseEnabled = false;
        auto pic = make<plat::Bitmap>();
        pic->mouseEnabled = false;
        heart.picture[k] = named(*s, pic, "picture");
        s->visible = false;
        heart.slot[k] = named(heart, s, "kakera" + std::to_string(k));
    }
}

void poseHeart(KakeraHeartNakami& heart, Shape& glow, int f) {
    // Frame 1 is the heart at rest; the others are one slow beat with a glow.
    double beat = f <= 1 ? 0 : std::sin(artkit::PI * span(f, 1, 20));
    glow.visible = f > 1;
    glow.alpha = 0.35 + 0.65 * beat;
    glow.scaleX = glow.scaleY = 1 + 0.15 * beat;
    for (int k = 1; k <= KakeraHeartNakami::SLOTS; ++k) heart.slot[k]->scaleX = heart.slot[k]->scaleY = 1 + 0.05 * beat;
}

void buildPop(KakeraPop& pop, const plat::Rect& display, std::shared_ptr<KakeraHeartNakami> heart) {
    auto p = std::make_shared<PopParts>();
    p->pop = &pop;
    named(pop, collectionart::veil(display), "_veil");
    auto cardShape = make<Shape>();
    cardShape->mouseEnabled = false;
    p->cardShape = named(pop, cardShape, "card");

    auto title = collectionart::centredText("title_txt", "ハートのかけらを手に入れた！", theme::TEXT_TITLE, theme::DEEP_ROSE,
                                            true, 520, 0);
    auto titleHolder = make<Sprite>();
    titleHolder->x = 320;
    titleHolder->y = 236;
    titleHolder->mouseEnabled = false;
    p->title = named(*titleHolder, title, "title_txt");
    named(pop, titleHolder, "title");

    // The texts: his handle name and what the fragment means.
    auto textM = make<Clip>(30);
    textM->x = 320;
    textM->mouseEnabled = false;
    auto box = make<Sprite>();
    box->mouseEnabled = false;
    pop.char_txt = named(*box, collectionart::centredText("char_txt", "", 34, theme::INK, true, 520, -22), "char_txt");
    pop.text_box = named(*textM, box, "text_box");
    p->caption = named(*textM, collectionart::centredText("caption", "との物語の思い出が、ひとつ増えました", theme::TEXT_SMALL,
                                                          theme::MUTED, false, 520, 28), "caption");
    textM->addFrameScript(30, [c = textM.get()] { c->stop(); });
    textM->setPoser([p](Clip&, int f) { if (p->pop->text_box) poseText(*p, f); });
    pop.text_matome = named(pop, textM, "text_matome");

    // The heart group.
    auto heartM = make<Clip>(KakeraPop::ENTRANCE_END);
    heartM->x = 320;
    heartM->mouseEnabled = false;
    heartM->mouseChildren = false;
    auto flash = make<Shape>();
    artkit::glow(flash->graphics, 0, 0, 150, 0xFFFFFF, 1);
    p->flash = named(*heartM, flash, "flash");
    pop.kizon_kakera = named(*heartM, heart, "kizon_kakera");
    auto trail = make<Shape>();
    artkit::glow(trail->graphics, 0, 0, 90, 0xFFFFFF, 0.9);
    p->trail = named(*heartM, trail, "trail");
    auto konkai = make<Sprite>();
    auto kp = make<plat::Bitmap>();
    pop.konkaiPicture = named(*konkai, kp, "picture");
    pop.konkai_kakera = named(*heartM, konkai, "konkai_kakera");
    auto ring = make<Shape>();
    ring->graphics.lineStyle(4, 0xFFFFFF, 0.95);
    ring->graphics.drawCircle(0, 0, 70);
    ring->graphics.lineStyle();
    p->ring = named(*heartM, ring, "ring");
    for (int i = 0; i < SPARKS; ++i) {
        auto s = make<Shape>();
        s->graphics.beginFill(i % 2 ? 0xFFE6A8 : theme::HAPPY_TONE);
        artkit::sparklePath(s->graphics, 12);
        s->graphics.endFill();
        p->sparks[i] = named(*heartM, s, "spark" + std::to_string(i + 1));
    }
    heartM->addFrameScript(KakeraPop::ENTRANCE_END, [c = heartM.get()] { c->stop(); });
    heartM->setPoser([p](Clip&, int f) { if (p->pop->kizon_kakera) poseHeartGroup(*p, f); });
    pop.heart_matome = named(pop, heartM, "heart_matome");

    auto yes = make<Sprite>();
    yes->x = 320;
    yes->y = KakeraPop::BUTTON_Y;
    pop._naka = named(*yes, collectionart::primaryButton("_naka", "OK", 260), "_naka");
    pop.yes_btn = named(pop, yes, "yes_btn");

    pop.ad_waku = named(pop, collectionart::adFrame("ad_waku", 125, 792, 390, 85), "ad_waku");
    pop._ad = named(pop, collectionart::adPlace("_ad", 125, 792, 390, 85), "_ad");
    pop.setPoser([p](Clip&, int f) { if (p->pop->yes_btn) posePop(*p, f); });
}

void dressPop(KakeraPop& pop) {
    auto* card = pop.findAs<Shape>("card");
    auto& g = card->graphics;
    g.clear();
    const double top = 176, bottom = pop.sinsaCheck ? 904 : 860;
    collectionart::card(g, {56, top, 528, bottom - top}, theme::characterColor(pop.man));
    auto f = pop.char_txt->format();
    f.color = selectart::shade(theme::characterColor(pop.man), 0.15);
    pop.char_txt->setFormat(f);
}

}  // namespace kakeraart
