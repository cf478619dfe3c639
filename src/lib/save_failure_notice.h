#pragma once
// SaveFailureNotice: when the game cannot save (a full disk, a read-only or missing folder), the
// player is told once per run, in a small banner that slides down from the top of the display
// over whatever scene is showing, stays a few seconds and fades. It never blocks play and takes
// no touches: the game goes on and the next save tries again. The application object owns it.
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/loop.h"

class SaveFailureNotice {
public:
    static constexpr const char* TITLE = "セーブできませんでした";
    static constexpr int SHOWN_FRAMES = 96;  // four seconds at 24 frames per second

    SaveFailureNotice(plat::Stage& stage, plat::Loop& loop);
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // Shows the notice for a failed write (`errorCode`: the system's error number), unless it
    // has been shown already in this run.
    void tell(int errorCode);
    // The reason of a failure in plain words, as the notice shows it.
    static std::string reasonFor(int errorCode);

    // 0 hidden, 1 sliding in, 2 shown, 3 fading out.
    int stat() const { return stat_; }
    bool told() const { return told_; }
    const plat::Sprite& view() const { return *view_; }

private:
    void _loop();
    double restY() const;    // above the display, out of sight
    double targetY() const;  // just below the display's top edge

    plat::Stage& stage_;
    plat::Loop& loop_;
    plat::Loop::Id frameHook_ = 0;
    std::shared_ptr<plat::Sprite> view_;
    plat::TextField* reason_ = nullptr;
    int stat_ = 0;
    int frames_ = 0;
    bool told_ = false;
};
