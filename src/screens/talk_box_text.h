#pragma once
// How a bubble's text is sized: on one line as long as it fits the wrap width, wrapped at that
// width once it is wider; explicit line ends always break.
#include <string>

#include "platform/display.h"

namespace talkbox {

// Sets `text` into a multi-line, auto-sized field and wraps it at `wrapWidth` when its widest line
// is wider. The field's width then is the wrap width.
void fitText(plat::TextField& field, const std::string& text, double wrapWidth);

}  // namespace talkbox
