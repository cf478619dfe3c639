#pragma once
// The look of the talk screen: the blush background, the rose header with his name and the back
// and reset buttons, the log's view, the footer with its reply field and the panel below it
// (three replies with their score hints, the two end buttons, the urge heart), the ticket button,
// the wait meter under the header with his phone, the "he is writing" bubble above the footer,
// the interest indicator, the bad-end warning, the tutorial pointer and the urge heart.
//
// Every clip's frames are the ones the logic relies on:
//   open_btn      1 reply, 2 panel open, 3 he is writing (a countdown runs)
//   hyoka         1..4 for the evaluations 0..3
//   _saisoku      1..22 the press; stops on 22
//   _ueMati       1 counting (stopped there by the countdown); 2.. leaves, stops hidden on its last
//   _sitaMati     1 stops hidden; 2 idle (hidden); 3..13 opens; 13 stops shown; 14..19 closes,
//                 19 stops, hides and goes to 2
//   kivetN        1.. pops up his interest level N, fades, stops hidden on its last frame
//   badMaeEffect  1.. a slow pulse that loops
//   tut3MC        a pointer that bobs over the open button (inner "_anim")
// Positions are the design's (640 x 960); the logic moves header, footer and meters by hosei.
#include <memory>
#include <string>

#include "platform/display.h"

namespace kobetuart {

inline constexpr double HEADER_H = 96;
inline constexpr double FOOTER_Y = 856;      // the footer's rest position (bar top) on the stage
inline constexpr double FOOTER_BAR_H = 104;
inline constexpr double LOG_TOP = 96;        // the log's view, between header and footer
inline constexpr double LOG_BOTTOM = 856;
inline constexpr double LOG_CENTER_X = 320;  // the log content's origin
inline constexpr double UE_MATI_X = 320, UE_MATI_Y = 21;
inline constexpr double SITA_MATI_Y = 792;   // the writing bubble's place (its shown x is 58)
inline constexpr double GAUGE_X = 320, GAUGE_Y = 640;
inline constexpr double TUT3_X = 584, TUT3_Y = 750;
inline constexpr double METER_FROM = -198, METER_SPAN = 383;  // the meter bubble's travel
inline constexpr double METER_PHONE_X = 236;                 // his phone at the track's end
inline constexpr double TICKET_RISE = 70;   // the ticket button's top over the footer bar's top

struct TalkParts {
    plat::Sprite* haikei = nullptr;
    plat::Sprite* gaugeHolder = nullptr;   // where the affection gauge goes
    plat::Sprite* masker = nullptr;        // the log's view (its "_area" is the mask shape)
    plat::Sprite* container = nullptr;     // the log's content (its "_area" keeps its extent)
    plat::Clip* ueMati = nullptr;
    plat::Sprite* meterHukidasi = nullptr;
    plat::TextField* ueNokori = nullptr;
    plat::Sprite* aiteKeitai = nullptr;
    plat::Clip* sitaMati = nullptr;
    plat::TextField* sitaNokori = nullptr;
    plat::Sprite* header = nullptr;
    plat::TextField* midasi = nullptr;
    plat::Sprite* backBtn = nullptr;
    plat::Sprite* resetBtn = nullptr;
    plat::Sprite* footer = nullptr;
    plat::Clip* openBtn = nullptr;
    plat::Sprite* hensin = nullptr;
    plat::Sprite* hensinBtn[4] = {};
    plat::TextField* selectTxt[4] = {};
    plat::Clip* hyoka[4] = {};
    plat::Sprite* endogo = nullptr;
    plat::Sprite* endogoBtn[3] = {};
    plat::Clip* saisoku = nullptr;
    plat::Sprite* ticketBtn = nullptr;
    plat::TextField* ticketSu = nullptr;
    plat::Clip* badMaeEffect = nullptr;
    plat::Clip* kivet[4] = {};
    plat::Clip* kivetB[4] = {};
    plat::Sprite* overlay = nullptr;       // hearts, viewer and popups go above everything here
};
// display: the whole display in stage units (the background covers it).
TalkParts buildTalk(plat::Sprite& talk, const plat::Rect& display);
// The log's view and content, the background and the footer's foot for a display `hosei` taller
// than the stage on each side, the footer's foot ending `footerLift` above the display's bottom.
void fitTalk(plat::Sprite& talk, const plat::Rect& display, double hosei, double footerLift);
// The log's page under the bubbles, from `top` to `bottom` of the content: it covers the gauge
// while the log is shown, and lets it through as the log fades.
void sizeLogArea(plat::Sprite& container, double width, double top, double bottom);
// The writing bubble's time, re-centred.
void setWaitText(plat::Clip& sitaMati, const std::string& time);
// The header's accent in his colour.
void dressTalk(plat::Sprite& talk, int chara);
// The size of a reply's label on its button.
inline constexpr double CHOICE_TEXT_SIZE = 24;
// Lays a reply's label on its button: one line centred across the button, wrapped at `wrap`; two
// lines are kept clear of the score hint on the button's top right.
void layoutChoice(plat::Sprite& btn, plat::TextField& label, double wrap);
// The ticket count on its button.
void setTicketCount(plat::Sprite& btn, plat::TextField& count, int tickets);
// The writing bubble's dots, one step per frame while it shows.
void animateWaitDots(plat::Clip& sitaMati, int frame);
// The meter's bubble text, re-centred.
void setMeterText(plat::Sprite& meterHukidasi, plat::TextField& text, const std::string& time);

// The tutorial-3 pointer (not touchable), with its inner "_anim".
std::shared_ptr<plat::Clip> buildTut3Pointer();
// An urge heart's picture, centred on the heart's origin.
void buildSaisokuHeart(plat::Sprite& heart);

}  // namespace kobetuart
