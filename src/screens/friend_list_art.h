#pragma once
// The look of the friend list: the cards of the six men, two to a line, each with his face, his
// handle name and one-line status on a band of his colour, his five ending thumbnails (the three
// bad endings small, the normal and happy endings larger), the replay badge of a seen ending, and
// the after-story button with its heart of five fragments. The logic (friend_mc.cpp,
// friend_list.cpp) addresses the named parts only.
#include <memory>

#include "platform/display.h"

namespace friendart {

// A card is CARD_W x CARD_H; its origin is CARD_LEFT units left of the card's left edge and at
// its vertical centre, so that cards entered at x -315 and -5 of a list centred on the stage sit
// side by side with a gap between them.
inline constexpr double CARD_W = 300;
inline constexpr double CARD_H = 394;
inline constexpr double CARD_LEFT = 10;

struct CardParts {
    plat::Sprite* faceMC = nullptr;
    plat::TextField* name_txt = nullptr;
    plat::TextField* hitokoto_txt = nullptr;
    plat::Sprite* btn[6] = {};  // btn1..btn5: ending thumbnails (index = ending number)
    plat::Clip* btn6 = nullptr;  // the after-story button; it holds "_heart"
    plat::Sprite* heart = nullptr;
};
// Parts: "_haikei", "faceMC", "name_txt", "hitokoto_txt", "btn1".."btn5", "btn6" with "_heart".
CardParts buildFriendCard(plat::Sprite& card, int man);
// Puts the face into its holder, centred (null: a drawn stand-in in his colour).
void setFace(plat::Sprite& faceMC, int man, const plat::Picture& face);
// Lays the name and the status out after they were filled.
void layoutTexts(plat::Sprite& card);
// Empties an ending button and puts `picture` in, centred (null: the drawn locked tile).
void setThumbnail(plat::Sprite& btn, const plat::Picture& picture, bool large);
// The replay badge of a seen ending ("stoSaiseiBtn", not touchable) at the thumbnail's corner.
void addReplayBadge(plat::Sprite& btn, double scale);
// The after-story heart: emptied (only the outline of the whole heart stays), then fragment n
// shown in its place.
void emptyHeart(plat::Sprite& heart);
void addHeartPiece(plat::Sprite& heart, int n, const plat::Picture& piece);
// The after-story button's look once all five endings are seen (its clip then plays a soft
// shimmer) or before.
void dressAfterButton(plat::Clip& btn6, int man, bool complete);

}  // namespace friendart
