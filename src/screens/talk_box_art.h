#pragma once
// The look of the talk log's bubbles and of the photo viewer: his white balloons with a soft grey
// outline and his round face, her rose balloons with white text, the small muted times and read
// marks, the photo frame, and the viewer's dimmed page with its two share buttons. Each builder
// hands the logic the parts it works with, typed; positions, colours and sizes live in the art
// files (talk_box_art.cpp and the *_art.cpp beside each bubble).
//
// Geometry of the log: the talk log's content has its origin on the stage's centre line
// (LOG_ORIGIN_X); his bubbles are entered at x = ENTRY_X_C, hers at x = ENTRY_X_S. Every bubble's
// origin is its vertical centre.
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/picture.h"

namespace talkart {

inline constexpr double LOG_ORIGIN_X = 320;  // stage x of the log content's origin
inline constexpr double ENTRY_X_C = -100;    // his bubbles in the log
inline constexpr double ENTRY_X_S = 150;     // hers

// The balloon pictures and their slice rectangles (the middle cell, in picture pixels).
inline constexpr const char* BALLOON_C = "Fukidashi_C";
inline constexpr const char* BALLOON_S = "Fukidashi_S";
inline constexpr plat::Rect SLICE_C{50, 48, 224, 47};
inline constexpr plat::Rect SLICE_S{40, 40, 228, 30};

// His face: the holder's origin is the face's centre; the design places it FACE_MOVE_X left of
// where it shows (the bubbles move it right once built).
inline constexpr double FACE_SIZE = 68;
inline constexpr double FACE_X = -218;    // design x of faceMC, before the move
inline constexpr double FACE_MOVE_X = 42;
inline constexpr double PHOTO_FACE_MOVE_Y = 30;

// His balloons: the left edge (tail included) and the text's inset from it.
inline constexpr double BALLOON_C_X = -142;
inline constexpr double TEXT_C_INSET = 37;
// Her balloon's right edge (right_pX) and her text's inset from the balloon's left edge.
inline constexpr double BALLOON_S_RIGHT = 150;
inline constexpr double TEXT_S_INSET = 20;

// The photo: the frame of a photo at full size; in the log it shows at PHOTO_SCALE.
inline constexpr double PHOTO_W = 600, PHOTO_H = 450;
inline constexpr double PHOTO_SCALE = 0.33;

// The stamp: its box, left edge and the time's place beside its foot.
inline constexpr double STAMP_W = 220, STAMP_H = 200;
inline constexpr double STAMP_X = -126;

// ---- shared pieces -----------------------------------------------------------------------------
// A colour of the theme mixed toward white (t = 1: white).
uint32_t tint(uint32_t c, double t);
// A text of a bubble: single line, auto-sized from the left, untouchable.
std::shared_ptr<plat::TextField> bubbleText(const std::string& name, double size, uint32_t color, bool bold = false);
// A balloon part: the 9-slice of `picture` over strips of its colour along the seams of the
// stretched parts, in the sibling "<name>_back" (null picture: the whole balloon is drawn there). The slice tells his balloon,
// SLICE_C, from hers, SLICE_S.
plat::NineSlice* addBalloon(plat::Sprite& box, const std::string& name, const plat::Picture& picture,
                            const plat::Rect& slice);
// Places and sizes a balloon (and its drawn stand-in): top-left corner (x, y), w x h.
void placeBalloon(plat::NineSlice& balloon, double x, double y, double w, double h);
// Her read mark's look: muted once read ("既読"), rose while unread.
void dressStatus(plat::TextField& status, bool read);
// His face holder "faceMC" at (FACE_X, y) with a soft backdrop in his colour; no face yet.
plat::Sprite* addFaceHolder(plat::Sprite& box, double y);
// Puts his face picture (null: his initial backdrop only) centred in the holder.
void dressFace(plat::Sprite& faceMC, int character, const plat::Picture& face);
// Fills a photo holder (origin top-left, full-size units): the rounded frame and the picture
// fitted into it (null: the empty frame with a small picture mark).
void dressPhoto(plat::Sprite& holder, const plat::Picture& photo);

// ---- the bubbles -------------------------------------------------------------------------------
struct CParts {
    plat::NineSlice* fukidashi = nullptr;
    plat::Sprite* faceMC = nullptr;
    plat::TextField* talk = nullptr;
    plat::TextField* time = nullptr;
};
// His text bubble: "_fukidashi", "faceMC", "talk_txt" (ink), "time_txt" (muted).
CParts buildTalkBoxC(plat::Sprite& box, const plat::Picture& balloon);

struct SParts {
    plat::NineSlice* fukidashi = nullptr;
    plat::TextField* talk = nullptr;
    plat::TextField* time = nullptr;
    plat::TextField* status = nullptr;
};
// Her reply bubble: "_fukidashi" (its right edge at BALLOON_S_RIGHT), "talk_txt" (white),
// "time_txt" and "status_txt" (muted).
SParts buildTalkBoxS(plat::Sprite& box, const plat::Picture& balloon);

struct StampParts {
    plat::Sprite* faceMC = nullptr;
    plat::Sprite* stampContainer = nullptr;
    plat::TextField* time = nullptr;
};
// His stamp: "faceMC", "stampContainer" (centred on the bubble's origin line) and "time_txt" at
// its place beside the stamp's foot.
StampParts buildTalkBoxStamp(plat::Sprite& box);
// Puts the stamp picture (null: nothing) into the container, fitted and centred in the box.
void dressStamp(plat::Sprite& stampContainer, const plat::Picture& stamp);

struct PhotoParts {
    plat::NineSlice* fukidashi = nullptr;
    plat::Sprite* faceMC = nullptr;
    plat::Sprite* photoContainer = nullptr;
    plat::TextField* time = nullptr;
};
// His photo: "_fukidashi", "faceMC" (design place; moved when the photo is set), the photo holder
// "photoContainer" (origin at the photo's top-left, at PHOTO_SCALE) and "time_txt".
PhotoParts buildTalkBoxPhoto(plat::Sprite& box, const plat::Picture& balloon);
// The photo holder's place inside a balloon whose top-left corner is (bx, by).
plat::Point photoInBalloon(double bx, double by);

// ---- the photo viewer --------------------------------------------------------------------------
struct DialogParts {
    plat::Sprite* tapArea = nullptr;        // "tap_mc": the dimmed page, closes the viewer
    plat::Sprite* photoContainer = nullptr; // "photoContainer"
    plat::Sprite* btn1 = nullptr;           // share with the photo
    plat::Sprite* btn2 = nullptr;           // send as a message
    plat::TextField* caption = nullptr;     // "caption_txt": whose photo it is
};
// display: the whole display in stage units (the page covers it).
DialogParts buildPhotoDialog(plat::Sprite& dialog, const plat::Rect& display);
// The caption over the photo for `character` (his face and handle name).
void dressPhotoDialog(plat::Sprite& dialog, int character, const plat::Picture& face, const std::string& handle);
// How far the buttons and caption have faded in, 0..1, while the photo grows from START_SCALE.
void fadePhotoDialog(plat::Sprite& dialog, double shown);

}  // namespace talkart
