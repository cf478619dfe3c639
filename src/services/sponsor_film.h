#pragma once
// The picture side of the sponsored clip: three short scenes for the maker's apps and an end card,
// posed for any frame, with the countdown, the close button, the call to action and a progress
// line drawn over them. The clip (sponsored_clip.cpp) runs the frames, the sound and the events.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"

class SponsorFilm {
public:
    explicit SponsorFilm(const plat::Rect& display);

    std::shared_ptr<plat::Sprite> root;
    std::function<void()> onClose;
    std::function<void(int app)> onCallToAction;

    // Poses every part for `frame` of a clip `length` frames long (frames past it: the end card).
    void pose(int frame, int length);

    // ---- parts ----
    plat::Sprite* closeBtn = nullptr;
    plat::Sprite* ctaBtn = nullptr;
    std::array<plat::Sprite*, 3> endApps{};  // the end card's three apps
    plat::TextField* countdown = nullptr;
    plat::TextField* status = nullptr;

private:
    struct Twinkle {
        plat::Shape* shape;
        double phase;
    };
    struct Leaf {
        plat::Shape* shape;
        double x0, speed, sway, phase;
    };
    void buildStars(plat::Sprite& layer);
    void buildCafe(plat::Sprite& layer);
    void buildFortune(plat::Sprite& layer);
    void buildEndCard(plat::Sprite& layer);
    void buildChrome();
    void tap(plat::Sprite* button, std::function<void()> fn);

    plat::Rect d_;
    std::array<plat::Sprite*, 4> layers_{};
    std::array<plat::Sprite*, 3> titles_{};
    std::vector<Twinkle> stars_;
    std::vector<Leaf> leaves_;
    plat::Sprite* letter_ = nullptr;
    plat::Shape* comet_ = nullptr;
    plat::Shape* tail_ = nullptr;
    plat::Shape* steam_ = nullptr;
    std::array<plat::TextField*, 3> zzz_{};
    plat::Sprite* card_ = nullptr;
    plat::Sprite* cardFace_ = nullptr;
    plat::Shape* ring_ = nullptr;
    plat::Shape* progress_ = nullptr;
    plat::Sprite* endCta_ = nullptr;
    plat::DisplayObject* pressed_ = nullptr;
};

// An app icon of the maker (0 stars, 1 cat, 2 leaf), size x size, centred on (0, 0).
void drawSisterAppIcon(plat::Graphics& g, int app, double size);
