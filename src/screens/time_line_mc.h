#pragma once
// One post of the timeline: the man's face, his handle name and the time, the post's text and,
// for a picture post, its picture; the card grows with its text and picture. The advertising post
// shows character 4 with a line of the advertising table and carries the rectangle ad's
// placeholder. Both share buttons only leave a note (_touch_flg, _touch_y); the timeline applies
// the tap test and shares in its next frame.
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

// Pictures every card uses, loaded once by the timeline.
struct TimeLinePictures {
    plat::Picture haikei;    // "TL_Haikei", the card's 9-slice background
    plat::Picture koukoku;   // "twKoukoku", shared with a post that has no picture of its own
};

class TimeLineMC : public plat::Sprite {
public:
    // The face of the advertising post, and the gaps of the card's layout.
    static constexpr int AD_FACE = 4;
    static constexpr double PAD = 25;           // card edge to face, and button foot to card edge
    static constexpr double EXTRA_HEIGHT = 120; // card height beyond face, picture and text
    static constexpr double TEXT_GAP = 10;      // picture (or face) to text
    static constexpr double NAME_GAP = 10;      // face to name
    static constexpr double LINE_GAP = 15;      // name to face centre, and name to time

    // Create with plat::make.
    TimeLineMC(SceneContext& ctx, const TimeLinePictures& pictures);
    ~TimeLineMC() override;

    // A man's post (character 1-6) of story row `row` at time `time` ("9:05"); character 0 is the
    // advertising post.
    void setData(int character, int row, const std::string& time);
    int _my_number() const { return myNo; }
    // What the share buttons send: "name:text".
    std::string shareText() const;
    // The picture shared with it: his picture, or the advertising picture when there is none.
    plat::Picture sharePicture() const;
    void _remove();

    int myNo = 0;
    int myShinkodo = 0;
    plat::Picture photoBmp;
    double defWidth = 0, defHeight = 0;  // the background's size as designed
    int _touch_flg = 0;    // the share button tapped (1 or 2)
    double _touch_y = 0;   // stage y of its release

    plat::DisplayObject* _haikei = nullptr;
    plat::Sprite* faceMC = nullptr;
    plat::TextField* name_txt = nullptr;
    plat::TextField* date_txt = nullptr;
    plat::TextField* naiyou_txt = nullptr;
    plat::Sprite* photoImg = nullptr;
    plat::Sprite* btn1 = nullptr;
    plat::Sprite* btn2 = nullptr;
    plat::Shape* _ad = nullptr;

private:
    void layout(double bgWidth, double bgHeight);
    void fitText();
    void onButton(int number, const plat::Event& e);
    SceneContext& ctx_;
    const TimeLinePictures& pictures_;
    plat::Sprite* adFrame_ = nullptr;
    plat::Sprite* pr_ = nullptr;
};
