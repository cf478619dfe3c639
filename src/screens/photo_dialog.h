#pragma once
// The photo viewer of the talk screen: the tapped photo zooms from its place in the log (a third
// of its size) to full size, over a dimmed log, with two share buttons beneath it. A tap anywhere
// else closes it. The talk screen creates it once and reuses it.
//
// The viewer does not share by itself: a share button only raises btn1Flg (the photo with msgStr
// through the picture-sharing service) or btn2Flg (msgStr as text through the messenger link);
// the owner hands them to the sharing object and clears them. The viewer stays open meanwhile.
//
// Its page covers the whole display (the stage and the strips of a taller or wider screen) in
// stage coordinates: the owner adds it on top of a screen whose origin is the stage's.
//
// stat: 0 closed, 1 zooming in, 2 shown. The owner calls _loop() once per frame.
#include <string>

#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "scenekit/scene_context.h"

class PhotoDialog : public plat::Sprite {
public:
    enum Stat { CLOSED = 0, ZOOMING = 1, SHOWN = 2 };
    static constexpr plat::Point TARGET{20, 238};  // where the photo's top-left corner lands
    static constexpr double START_SCALE = 0.33;     // the photo's scale in the log
    static constexpr double AWAY_X = 3000;          // where the closed viewer waits

    // Builds the viewer (closed, away) and registers its buttons. Create with plat::make.
    explicit PhotoDialog(SceneContext& ctx);
    ~PhotoDialog() override;

    // Opens the viewer on the photo of `character`'s row `row`, starting at startPoint (the tapped
    // photo's stage position); `text` is what the share buttons share.
    void _start(plat::Point startPoint, int character, int row, const std::string& text);
    void _loop();
    // Drops the touch registrations of the buttons and the closing area (also when destroyed).
    void _remove();

    int stat = CLOSED;
    double dis = 0;      // remaining distance to TARGET
    double radian = 0;   // direction from TARGET back to the start point
    std::string msgStr;  // the share text
    int myNo = 0;        // the character of the photo
    int myShinko = 0;    // its story row
    plat::Picture photo;  // the picture shown (null when the row has none)
    int btn1Flg = 0;     // 1: "share with the photo" was tapped; the owner shares and clears it
    int btn2Flg = 0;     // 1: "send as a message" was tapped; the owner shares and clears it

    // The parts (owned by the display tree). photoContainer's origin is the photo's top-left.
    plat::Sprite* photoContainer = nullptr;
    plat::Sprite* tap_mc = nullptr;
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;

private:
    void onClose();
    void onShare(int which);
    SceneContext& ctx_;
};
