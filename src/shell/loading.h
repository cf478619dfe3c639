#pragma once
// The loading cover of scene changes: a clip of 18 frames laid over the whole display. Frame 1 is
// hidden and off-screen; from frame 2 it is centred on the stage (320, 480) and comes in until it
// covers everything at frame 10 (the scenes are swapped behind it); frame 11 is the held covered
// frame; frames 12-17 take it away and frame 18 stops it and takes it off the display.
// Its look (a soft rose veil with a pulsing heart and three dots) lives in loading_art.cpp.
#include <memory>

#include "platform/stage_size.h"
#include "platform/display.h"

class Loading final : public plat::Clip {
public:
    static constexpr int TOTAL_FRAMES = 18;
    static constexpr int FRAME_HIDDEN = 1;
    static constexpr int FRAME_SHOW = 2;
    static constexpr int FRAME_COVERED = 10;
    static constexpr int FRAME_HOLD = 11;
    static constexpr int FRAME_GONE = 18;
    static constexpr double CENTRE_X = 320;
    static constexpr double CENTRE_Y = 480;
    static constexpr double OFF_X = -2000;  // where the hidden cover waits

    // displayWidth x displayHeight: the whole display in stage units (the stage and the strips a
    // taller or wider screen adds), which the covered frames hide completely.
    explicit Loading(double displayWidth = plat::STAGE_WIDTH, double displayHeight = plat::STAGE_HEIGHT);
    ~Loading() override;

    // Puts the cover on top of `parent` and plays it from frame 2.
    void _play(plat::Container& parent);
    // Holds the covered frame 11.
    void _hold() { gotoAndStop(FRAME_HOLD); }
    // Lets a held cover play on and take itself away.
    void _release() { play(); }
    // Between frame 10 and frame 11: nothing of the scenes shows through.
    bool isCovering() const { return currentFrame() == FRAME_COVERED || currentFrame() == FRAME_HOLD; }

    // The named parts ("loading_veil", "loading_glow", "loading_heart", "loading_dot_1" to
    // "loading_dot_3"), built and posed by loading_art.cpp.
    struct Art;
    struct ArtDeleter {
        void operator()(Art* art) const;
    };

private:
    void pose(int frame);
    std::unique_ptr<Art, ArtDeleter> art_;
};

// loading_art.cpp: builds the parts into the cover, and poses them for a frame of the cover
// (the cover's own opacity included).
Loading::Art* makeLoadingArt(Loading& cover, double displayWidth, double displayHeight);
void poseLoadingArt(Loading& cover, Loading::Art& art, int frame);
