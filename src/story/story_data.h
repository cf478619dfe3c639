#pragma once
// How the game reads its data files: the loader's normalisation of a text file, and the shapes of
// the story scripts, ending scripts and side tables after loading. The table reader (Tables) and
// the content checker both parse through these functions, so the checker sees what the game sees.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/my_util.h"

namespace story {

using Row = MyUtil::Row;
using Table = MyUtil::Table;

// The text of a data file as the loader keeps it: a leading UTF-8 byte-order mark (some editors
// write one) is dropped, CR LF and LF become CR, then the whole text is trimmed.
std::string normaliseText(const std::string& raw);
// Whether the file starts with a UTF-8 byte-order mark.
bool hasByteOrderMark(const std::string& raw);
// How many line breaks the trim of normaliseText removes in front of the text (for line numbers).
int leadingLineBreaks(const std::string& raw);

// The cell `dore` of `row`, or the empty text when the row does not have it.
const std::string& cellOf(const Row& row, int dore);
const Row& rowOf(const Table& table, int index);

// A decimal whole number ("120", "-5"), ASCII spaces around it ignored ("30 " is 30); anything
// else (empty, "1.5", "12s", too long) reads as 0.
int64_t toNumber(const std::string& text);
// True when `text` is exactly a decimal whole number, without spaces.
bool isWholeNumber(const std::string& text);
// `text` without the ASCII spaces around it (what toNumber reads).
std::string trimSpaces(const std::string& text);

// Row types.
bool isMessageType(const std::string& type);   // "t", "ts", "ti", "tr": answered and scored
bool isTimelineType(const std::string& type);  // "tl", "tli": timeline posts
bool isFollowUpType(const std::string& type);  // "t", "ts", "ti": what may follow a "tr" row

// Every "@" and full-width "＠" becomes `lineBreak`.
std::string replaceBreakMarks(const std::string& text, const std::string& lineBreak);
// Every "AAAAA" becomes the family name and every "BBBBB" the given name, in one pass.
std::string fillNames(const std::string& text, const std::string& family, const std::string& given);

// A story script after loading: row 0 is the name line, rows 1 on the script rows with the line
// after each "tr" row taken out and kept as its follow-up row under the "tr" row's index. Break
// marks are already line breaks (rows 1 on and follow-ups). Line numbers count from 1 at the
// first line of the loader's text (add leadingLineBreaks of the file for its own numbering).
struct StoryScript {
    Table rows;
    std::map<int, Row> followUps;
    std::vector<int> lines;            // line of each row
    std::map<int, int> followUpLines;  // line of each follow-up row
};
StoryScript prepareStory(const std::string& text);

// The points of a best reply (Tables::ADD_POINT_BEST).
constexpr int kBestReplyPoints = 20;
// The maximum score of a script: its message rows (rows 1 on) times a best reply's points times 2.
int maxScore(const StoryScript& script);

// An ending script: blocks[k] (k from 1) holds the lines of ending k, index 0 the authors' label.
// blocks[0] is unused. Break marks are already two line breaks.
struct EndingScript {
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::vector<int>> lines;  // line of each kept line, as blocks
};
// The separator between ending blocks: exactly 101 "$".
const std::string& endingSeparator();
EndingScript prepareEnding(const std::string& text);

// A side table with its break marks turned into `lineBreak` (empty: taken as written) in every
// cell of every row.
Table prepareSideTable(const std::string& text, const std::string& lineBreak);

}  // namespace story
