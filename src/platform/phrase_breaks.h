#pragma once
// Where Japanese text may be broken into lines. A line should end between phrases (a word with
// its particles and endings, a bracketed quote with what follows it), not inside one, and never
// against the punctuation rules (no 。、」 or small kana at a line's start, no 「 at its end).
// Phrases are found by rules over the script changes: kana after a kanji stays with it (誤解され
// がち), a new kanji, katakana or bracket after kana starts a new phrase, digits stay with the
// kanji around them (高校1年); a zero-width space in the text is a break the writer set by hand.
// The text engine asks where to end each line; the rest of the layout stays its own.
#include <cstddef>
#include <string>
#include <vector>

namespace plat::phrase {

enum class Break : unsigned char {
    Never,   // against the punctuation rules, or inside a number or a word of letters
    Inside,  // allowed, but inside a phrase
    Phrase,  // between two phrases
};

// For each code point i: whether a line may start at i. Index 0 and hard line breaks are Phrase.
std::vector<Break> breaks(const std::u32string& text);

// The end (exclusive) for a line that starts at `start` when the code points up to `fit`
// (exclusive) fit its width and the paragraph ends at `end`. Prefers the last phrase boundary
// that keeps the line at least half full, never leaves one or two code points alone on the
// paragraph's last line where an earlier break avoids it, and keeps at least one code point.
size_t lineEnd(const std::vector<Break>& kinds, size_t start, size_t fit, size_t end);

}  // namespace plat::phrase
