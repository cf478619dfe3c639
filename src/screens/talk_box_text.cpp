/*
 * Measures the text unwrapped, so a field wrapped by an earlier long text can shrink again, then
 * wraps only past the limit.
 */
#include "screens/talk_box_text.h"

namespace talkbox {

void fitText(plat::TextField& field, const std::string& text, double wrapWidth) {
    field.setMultiline(true);
    field.setAutoSize(plat::AutoSize::Left);
    field.setWordWrap(false);
    field.setText(text);
    if (field.textWidth() > wrapWidth) {
        field.setBoxWidth(wrapWidth);
        field.setWordWrap(true);
    }
}

}  // namespace talkbox
