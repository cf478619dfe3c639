// The look of the loading cover: a soft rose veil over the whole stage, a glow, a heart that
// beats and three dots that light in turn below it. The beat runs in its own small clip, so it
// keeps going while the cover is held at its covered frame.
#include <algorithm>
#include <cmath>

#include "lib/theme.h"
#include "lib/art_kit.h"
#include "shell/loading.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBeatFrames = 12;       // one beat of the heart, half a second
constexpr double kHeartY = -36;       // the heart sits a little above the centre
constexpr double kDotsY = 64;         // the dots below it
constexpr double kDotGap = 30;
constexpr double kDotRadius = 7;

// A heart around (0, 0), about 32 times `scale` units wide, traced from the classic heart curve.
void drawHeart(plat::Graphics& g, double scale) { artkit::heartPath(g, 0, 0, scale); }

}  // namespace

struct Loading::Art {
    std::shared_ptr<plat::Shape> veil;
    std::shared_ptr<plat::Shape> glow;
    std::shared_ptr<plat::Clip> pulse;
    std::shared_ptr<plat::Shape> heart;
    std::shared_ptr<plat::Shape> dots[3];
};

void Loading::ArtDeleter::operator()(Loading::Art* art) const { delete art; }

Loading::Art* makeLoadingArt(Loading& cover, double displayWidth, double displayHeight) {
    auto* art = new Loading::Art;

    // The veil: blush paper with a rose glow behind the heart. Drawn around the cover's origin,
    // which sits at the stage centre; it reaches over the whole display (a unit of bleed on every
    // side, so no hairline of the scene shows at the display's edge).
    const double hw = displayWidth / 2 + 1, hh = displayHeight / 2 + 1;
    art->veil = plat::make<plat::Shape>();
    art->veil->name = "loading_veil";
    auto& v = art->veil->graphics;
    v.beginFill(theme::BLUSH);  // opaque: nothing of the scenes shows through
    v.drawRect(-hw, -hh, 2 * hw, 2 * hh);
    v.endFill();
    v.beginLinearGradient({0, -hh}, {0, hh},
                          {{0, theme::HAPPY_TONE, 0}, {0.55, theme::HAPPY_TONE, 0}, {1, theme::HAPPY_TONE, 0.5}});
    v.drawRect(-hw, -hh, 2 * hw, 2 * hh);
    v.endFill();
    cover.addChild(art->veil.get());
    // The glow is a drawing of its own: the window fills the veil's two rectangles directly
    // each frame of the fade, and keeps only the glow as a small picture (together they would
    // take a picture of the whole display at every scene change).
    art->glow = plat::make<plat::Shape>();
    art->glow->name = "loading_glow";
    art->glow->mouseEnabled = false;
    auto& g = art->glow->graphics;
    g.beginRadialGradient({0, kHeartY}, 230,
                          {{0, theme::HAPPY_TONE, 0.55}, {0.6, theme::HAPPY_TONE, 0.18}, {1, theme::HAPPY_TONE, 0}});
    g.drawCircle(0, kHeartY, 230);
    g.endFill();
    cover.addChild(art->glow.get());

    // The beating heart and the three dots.
    art->pulse = plat::make<plat::Clip>(kBeatFrames);
    art->pulse->name = "loading_pulse";
    art->pulse->mouseEnabled = false;
    cover.addChild(art->pulse.get());

    art->heart = plat::make<plat::Shape>();
    art->heart->name = "loading_heart";
    art->heart->y = kHeartY;
    auto& h = art->heart->graphics;
    h.lineStyle(3, theme::DEEP_ROSE, 0.6);
    h.beginFill(theme::ROSE);
    drawHeart(h, 3.0);
    h.endFill();
    h.lineStyle();
    h.beginFill(theme::PAPER, 0.45);  // a soft highlight on the left lobe
    h.drawEllipse(-31, -31, 16, 11);
    h.endFill();
    art->pulse->addChild(art->heart.get());

    for (int i = 0; i < 3; ++i) {
        auto dot = plat::make<plat::Shape>();
        dot->name = "loading_dot_" + std::to_string(i + 1);
        dot->x = (i - 1) * kDotGap;
        dot->y = kDotsY;
        dot->graphics.beginFill(theme::ROSE);
        dot->graphics.drawCircle(0, 0, kDotRadius);
        dot->graphics.endFill();
        art->pulse->addChild(dot.get());
        art->dots[i] = dot;
    }

    Loading::Art* parts = art;
    art->pulse->setPoser([parts](plat::Clip&, int f) {
        double phase = 2 * kPi * (f - 1) / kBeatFrames;
        double beat = std::max(0.0, std::sin(phase)) * 0.5 + std::max(0.0, std::sin(2 * phase)) * 0.25;
        parts->heart->scaleX = parts->heart->scaleY = 1 + 0.12 * beat;
        int lit = ((f - 1) * 3 / kBeatFrames) % 3;
        for (int i = 0; i < 3; ++i) {
            bool on = i == lit;
            parts->dots[i]->alpha = on ? 1 : 0.35;
            parts->dots[i]->scaleX = parts->dots[i]->scaleY = on ? 1.2 : 1;
        }
    });
    art->pulse->play();
    return art;
}

void poseLoadingArt(Loading& cover, Loading::Art& art, int frame) {
    // In over frames 2-10, held at 10-11, out over 12-17.
    double a = 0;
    if (frame >= Loading::FRAME_SHOW && frame <= Loading::FRAME_COVERED)
        a = double(frame - 1) / double(Loading::FRAME_COVERED - 1);
    else if (frame == Loading::FRAME_HOLD)
        a = 1;
    else if (frame > Loading::FRAME_HOLD && frame < Loading::FRAME_GONE)
        a = double(Loading::FRAME_GONE - frame) / double(Loading::FRAME_GONE - Loading::FRAME_HOLD);
    cover.alpha = a;
    // The heart grows into place as the veil comes in and settles back as it leaves.
    double s = 0.85 + 0.15 * a;
    art.pulse->scaleX = art.pulse->scaleY = s;
    // The heart beats only while the cover is up.
    if (cover.visible) {
        art.pulse->play();
    } else {
        art.pulse->stop();
    }
}
