#pragma once
// The ending movie: the ending's pages typed out one character at a time over the ending's
// background, with the ending's illustration fading in from the first photo page on, and the
// ending's music. A tap completes the page being typed, the next tap moves on; a tap on the
// complete last page (or the end button, shown only in replays) fades the movie out.
//
// Typing rhythm: a page starts with a one-second pause (FPS frames after the frame that starts
// it); then one character per frame, with a pause of 5 frames after "」" and of 4 after a line
// break. A page that is wider than the screen is broken between phrases before it is typed, so
// that the text never reflows while it grows (those breaks add no pause).
//
// stat: 0 idle, 1 fading in, 2 showing pages, 3 fading out, 4 done. endSyuryo becomes 1 once the
// fade-out is complete; the owner reads it and sets it back to 0. The owner calls _loop() once
// per frame and keeps the instance for the next ending. Create with plat::make; the design lives
// in ending_movie_art.cpp.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "scenekit/scene_context.h"

// ending_movie_art.cpp: the design. Builds the named parts into the movie and answers the
// ambient animation of the backgrounds (called with the frame count and the ending).
namespace movieart {
struct Parts {
    plat::Clip* haikei = nullptr;
    plat::Sprite* backdrop = nullptr;
    plat::Bitmap* backdropPicture = nullptr;
    plat::Sprite* illust = nullptr;
    plat::Bitmap* illustPicture = nullptr;
    plat::Sprite* box = nullptr;
    plat::Shape* veil = nullptr;  // the soft panel behind the text while the illustration shows
    plat::TextField* text = nullptr;
    plat::Clip* cover = nullptr;
    plat::Clip* endButton = nullptr;
    plat::Sprite* tap = nullptr;
    plat::Sprite* ambient = nullptr;
    plat::Shape* rain = nullptr;                  // the bad endings' rain, redrawn each frame
    std::vector<plat::Shape*> drifters[7];        // the drifting pieces of endings 4 to 6
    plat::Rect display;                           // the whole display, in the movie's coordinates
};
Parts build(plat::Sprite& movie, const plat::Rect& display);
// The text's look for an ending (colour, size, leading).
plat::TextFormat textFormat(int ending);
// Puts a picture into the illustration and the backdrop (null: a drawn stand-in).
void setPicture(Parts& parts, const plat::Picture& picture, int ending);
// Sizes the panel behind the text to the text box.
void sizeVeil(Parts& parts, double w, double h, int ending);
// Moves the backgrounds' drifting pieces (rain, motes, petals, stars) for frame `tick`.
void animate(Parts& parts, int ending, int tick);
}  // namespace movieart

class EndingMovie : public plat::Sprite {
public:
    enum Stat { IDLE = 0, FADE_IN = 1, LINES = 2, FADE_OUT = 3, DONE = 4 };
    static constexpr int FPS = 24;               // the pause before a page's first character
    static constexpr int PAUSE_KAGI = 5;         // after a typed "」"
    static constexpr int PAUSE_BREAK = 4;        // after a typed line break
    static constexpr double COVER_STEP = 0.02;   // the cover's fade per frame (about two seconds)
    static constexpr double NEXT_STEP = 0.04;    // the page's fade before the next one
    static constexpr double ILLUST_STEP = 0.05;  // the illustration's fade-in
    static constexpr double BOX_MIDDLE_Y = 415;  // a page without the illustration
    static constexpr double BOX_LOWER_Y = 841;   // a photo page, below the illustration
    static constexpr double TEXT_WIDTH = 560;    // the widest a typed line may be
    // Where a page's text may reach: below the end button, or below the illustration on a photo
    // page, and above the stage's foot, with room for the panel around it. A page too tall for
    // its room is set closer, then smaller, and moved inside it.
    static constexpr double PAGE_TOP = 110;
    static constexpr double LOWER_PAGE_TOP = 660;
    static constexpr double PAGE_BOTTOM = 926;
    static constexpr int MUSIC_FADE_MS = 2000;
    static constexpr const char* PHOTO_MARK = "<Photo>";

    explicit EndingMovie(SceneContext& ctx);
    ~EndingMovie() override;

    void _play(int man, int ending, bool replay);
    void _loop();
    void _remove();

    // The tune of an ending: BGM_BAD for 1 to 3, BGM_NORMAL for 4, BGM_HAPPY for 5 and 6.
    static const char* musicFor(int ending);

    // ---- parts (named as in the design) ----
    plat::Clip* _haikei = nullptr;           // the background, frame = ending
    plat::Sprite* haikei_mc = nullptr;       // the illustration, large, as a backdrop
    plat::Sprite* _illustContainer = nullptr;
    plat::Sprite* end_box = nullptr;         // the text's box, its origin the text's centre
    plat::TextField* end_txt = nullptr;
    plat::Clip* fadeMC = nullptr;            // the cover, frame = ending
    plat::Clip* syuryo_btn = nullptr;        // the end button, frame = ending
    plat::Sprite* tap_mc = nullptr;          // the invisible tap area over the whole screen

    // ---- state ----
    int stat = IDLE;
    int endSyuryo = 0;
    int man = 0, ending = 0;
    bool replay = false;
    std::vector<std::string> lines;  // element 0 is the block's heading, never shown
    int lineNo = 0;                  // the page being shown
    std::string lineText;            // its text, "<Photo>" taken out
    bool photoLine = false;
    int typed = 0;                   // characters typed so far
    int pauseCnt = 0;                // frames of pause still to run
    bool okFlg = false;              // advancing allowed (the page is complete)
    bool nextFlg = false;            // the next page was asked for (the page fades first)
    bool illustFadeFlg = false;      // the illustration is fading in

    // Number of characters of the current page (code points; the added breaks not counted).
    int lineLength() const { return int(chars_.size()); }
    // The tap area and the end button, as a tap would reach them.
    void onTap();
    void onEnd();

private:
    void nextLine();
    void startFadeOut();
    void typeOne();
    void typeRest();
    void showTyped();
    // Breaks the page between phrases where a line would be wider than TEXT_WIDTH.
    void layoutLine(const std::string& text);
    // Lays the page out as large as its room between `top` and `bottom` allows and sets the
    // whole page into the text once; answers the text's height.
    double fitPage(const std::string& text, double top, double bottom);

    SceneContext& ctx_;
    std::vector<std::string> chars_;   // the page, one code point each
    std::vector<bool> softBreak_;      // a break the layout added before character i
    std::string shown_;                // the typed text as shown (with the added breaks)
    std::shared_ptr<plat::TextField> measure_;  // for measuring lines while breaking them
    movieart::Parts art_;
    int tick_ = 0;
    bool lowerPage_ = false;  // the text sits below the illustration
};
