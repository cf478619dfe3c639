#pragma once
// The look of the timeline: the page behind the posts and one post card (TimeLineMC) with its
// parts: the round face, the handle name and time, the text, the picture holder, the two share
// buttons at the card's foot and, on the advertising post, the frame and the invisible placeholder
// of the rectangle ad. Where the parts go on a card follows from their sizes (time_line_mc.cpp);
// this file says what they look like.
#include <memory>
#include <string>

#include "platform/display.h"
#include "screens/chat_list_art.h"

namespace timelineart {

// ---- the screen ----
struct ScreenParts {
    plat::Sprite* container = nullptr;  // the list's content ("_container")
    plat::Sprite* empty = nullptr;      // "_empty": the note shown while there is no post
};
// The page, the list view and the empty note in the middle of the view.
ScreenParts buildScreen(plat::Sprite& screen, const chatlistart::ViewArea& area);

// ---- a card ----

// The card's background is the 9-slice picture "TL_Haikei" (630 x 530, corners 50 units).
inline constexpr plat::Rect HAIKEI_SLICE{50, 50, 530, 430};
inline constexpr double HAIKEI_W = 630, HAIKEI_H = 530;
inline constexpr double TEXT_WRAP = 570;      // a post wider than this wraps
inline constexpr double AD_W = 300, AD_H = 250;  // the rectangle ad's placeholder
inline constexpr double AD_FRAME = 8;             // the frame's margin around it
inline constexpr double AD_TEXT_SIZE = 22;        // the advertising post's line

struct CardParts {
    plat::DisplayObject* haikei = nullptr;  // "_haikei": a NineSlice, or the drawn stand-in
    plat::Sprite* faceMC = nullptr;
    plat::TextField* name_txt = nullptr;
    plat::TextField* date_txt = nullptr;
    plat::TextField* naiyou_txt = nullptr;
    plat::Sprite* photoImg = nullptr;
    plat::Sprite* btn1 = nullptr;  // to the messenger
    plat::Sprite* btn2 = nullptr;  // with the picture, to the social networks
    plat::Sprite* pr = nullptr;  // "_pr": the sponsored mark beside the advertising post's name (hidden)
};
// haikei: the "TL_Haikei" picture (null: a drawn card of the same size and corners).
CardParts buildCard(plat::Sprite& card, const plat::Picture& haikei);
// The advertising post's parts, added to its card: "_adFrame" (a soft frame that shows until the
// ad has loaded over it) and "_ad" (the invisible placeholder), both centred on their origin.
struct AdParts {
    plat::Sprite* adFrame = nullptr;
    plat::Shape* ad = nullptr;
};
AdParts addAdFrame(plat::Sprite& card);
// The face in its holder (null: a round stand-in). The holder is FACE_W x FACE_H with the round
// face at its top, so a picture below it keeps a little air.
inline constexpr double FACE_W = 92, FACE_H = 104;
void setFace(plat::Sprite& faceMC, int man, const plat::Picture& face);
// The picture of a picture post in its holder: its top edge on the holder's origin, centred
// across the card (null: the holder stays empty and measures 0).
void setPhoto(plat::Sprite& photoImg, const plat::Picture& photo);
// Resizes a drawn stand-in background (a NineSlice is resized by its box).
void sizeHaikei(plat::DisplayObject& haikei, double w, double h);

}  // namespace timelineart
