/*
 * Checks the game's text tables and reports problems by file and line. runCheckTool reads the
 * command line and calls checkContent, which gathers the picture names, runs checkDataFile on each
 * game file and then times the game's own load. checkDataFile chooses a checker by file name. The
 * checkers compare what the game's parsers return with the normalised text they split themselves,
 * and report through a Reporter, which turns their line numbers into those of the raw file.
 */
#include "story/script_check.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "lib/my_util.h"
#include "platform/storage.h"
#include "story/story_data.h"
#include "story/tables.h"
#include "story/text_manager.h"

#ifndef TOVELIA_SOURCE_DIR
#define TOVELIA_SOURCE_DIR "."
#endif

namespace story {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxRows = 39;  // pictures are kept for rows up to 39, the reply log up to 40

struct Reporter {
    std::string file;
    int offset = 0;  // lines the loader's trim removed in front of the text
    std::vector<Finding>* out = nullptr;
    // `line` counts from 1 in the loader's text; 0 means the file as a whole.
    void at(int line, std::string problem) const {
        out->push_back({file, line > 0 ? line + offset : 0, std::move(problem)});
    }
    void warn(int line, std::string problem) const {
        out->push_back({file, line > 0 ? line + offset : 0, std::move(problem), true});
    }
};

// A tab is left out because it separates cells: trimming it would remove empty cells at the start
// of a row and shift the numbers of the rest.
bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// The result points into the argument's characters, as do the parts from splitAt, so the string
// behind it must stay alive and unchanged.
std::string_view trimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Empty parts are kept, so an index stays a line or cell number: an empty string gives one empty
// part. The separator must not be empty, since the search would then never move forward.
std::vector<std::string_view> splitAt(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

int countBreaks(std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), '\r')); }

// Counts the line breaks trimView would cut from the front, which is how far the trimmed text
// begins below the start of the piece.
int frontBreaks(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (!isTrimmed(c)) break;
        if (c == '\r') ++n;
    }
    return n;
}

// A cell as it is quoted in a finding: at most about 24 bytes, cut on a character boundary.
std::string shownCell(std::string_view s) {
    std::string out;
    size_t i = 0;
    // With one ASCII letter before three-byte characters, the limit of 24 falls two bytes into the
    // eighth of them, and the loop below adds its last byte.
    for (; i < s.size() && i < 24; ++i) out += s[i] == '\n' ? '@' : s[i];
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) out += s[i++];
    if (i < s.size()) out += "...";
    return "\"" + out + "\"";
}

bool oneOf(const std::string& v, std::initializer_list<const char*> set) {
    for (const char* s : set)
        if (v == s) return true;
    return false;
}

// The first line holding bytes that are not UTF-8 (0 when all is well).
int firstBadUtf8Line(const std::string& raw) {
    int line = 1;
    for (size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\n') ++line;
        // The lead byte gives the length: 0xE3 shifted right by 4 is 0xE, so three bytes. A
        // continuation byte in lead position gives 0 and ends the scan, as does a sequence cut off
        // by the end of the file.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > raw.size()) return line;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(raw[i + k]) & 0xC0) != 0x80) return line;
        i += len;
    }
    return 0;
}

// Misspelt name placeholders: runs of three or more "A" or "B" that are not exactly five, and
// full-width ones (which are never replaced).
void checkPlaceholders(const Reporter& r, int line, std::string_view text) {
    std::set<std::string> seen;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == 'A' || c == 'B') {
            size_t j = i;
            while (j < text.size() && text[j] == c) ++j;
            const size_t n = j - i;
            // One or two letters pass as ordinary text. The run is measured whole, so AAAAAA is
            // one finding of six letters and not a good name with a letter left over.
            if (n >= 3 && n != 5 && seen.insert(std::string(text.substr(i, n))).second)
                r.at(line, "misspelt name placeholder " + shownCell(text.substr(i, n)) +
                               ": the names are written AAAAA (family) and BBBBB (given)");
            i = j;
            continue;
        }
        // "Ａ" EF BC A1, "Ｂ" EF BC A2
        if (text.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xA1' || text[i + 2] == '\xA2')) {
            const char k = text[i + 2];
            // j moves by the three bytes of a character while n counts characters. Five full-width
            // letters are reported too, unlike five ASCII ones.
            size_t j = i, n = 0;
            while (j + 2 < text.size() && text.compare(j, 2, "\xEF\xBC") == 0 && text[j + 2] == k) j += 3, ++n;
            if (n >= 3 && seen.insert(std::string(text.substr(i, j - i))).second)
                r.at(line, "full-width name placeholder " + shownCell(text.substr(i, j - i)) +
                               " is not replaced: write AAAAA or BBBBB in ASCII");
            i = j;
            continue;
        }
        ++i;
    }
}

// What every tab table shares: an empty line ends it (the lines after it are never read) and an
// empty cell ends its row (the cells after it are never read). `body` is trimmed, CR-separated.
void checkTableBody(const Reporter& r, std::string_view body, int firstLine, const std::string& what,
                    bool cells) {
    const auto lines = splitAt(body, "\r");
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = firstLine + static_cast<int>(i);
        if (lines[i].empty()) {
            // For "a\r\rb\rc" the finding is on the second line and counts 2 lost lines. An empty
            // body is one empty line with nothing after it, so it gives no finding here.
            int dropped = 0;
            for (size_t k = i + 1; k < lines.size(); ++k)
                if (!trimView(lines[k]).empty()) ++dropped;
            if (dropped > 0)
                r.at(line, "empty line ends " + what + ": the " + std::to_string(dropped) +
                               " line(s) after it are never read");
            return;
        }
        if (!cells) continue;
        const auto parts = splitAt(trimView(lines[i]), "\t");
        // The last cell is skipped, since nothing can follow it. In "1\t\tt" cell 1 is empty and
        // cell 2 is not, so the row is reported once; empty cells followed only by empty ones are
        // let through.
        for (size_t k = 0; k + 1 < parts.size(); ++k) {
            if (!parts[k].empty()) continue;
            for (size_t m = k + 1; m < parts.size(); ++m)
                if (!parts[m].empty()) {
                    r.at(line, "empty cell " + std::to_string(k) + " ends the row: the cells after it are never read");
                    break;
                }
            break;
        }
    }
}

// Checks one man's script: first the text for lines and cells that would be dropped, then the rows
// from prepareStory, with s.lines giving the line of each. The figures are written only at the
// end, so an early return leaves the caller's copy unchanged, and checkContent then lists none for
// that man.
void checkStory(const Reporter& r, int c, const std::string& raw, const PictureExists& pictures,
                CharacterFigures* figures) {
    const std::string text = normaliseText(raw);
    if (text.empty()) {
        r.at(0, "the script is empty");
        return;
    }
    checkTableBody(r, text, 1, "the script", true);
    const StoryScript s = prepareStory(text);
    const int last = static_cast<int>(s.rows.size()) - 1;
    if (s.rows[0].size() > 1)
        r.at(s.lines[0], "the first line holds the man's name only (one cell); the script rows follow it");
    if (last < 1) {
        r.at(s.lines[0], "the script has no rows after the name line");
        return;
    }
    CharacterFigures fig;
    fig.character = c;
    fig.rows = last;
    fig.maxScore = maxScore(s);

    for (int row = 1; row <= last; ++row) {
        const Row& written = s.rows[static_cast<size_t>(row)];
        const int line = s.lines[static_cast<size_t>(row)];
        // The game reads number cells without the spaces around them: check what it reads.
        Row cells = written;
        for (int k : {1, 9, 10, 11, 12, 13, 14, 15}) {
            if (k >= static_cast<int>(cells.size())) break;
            std::string& cell = cells[static_cast<size_t>(k)];
            const std::string bare = trimSpaces(cell);
            // A cell that is no number even without its spaces stays as written, so the checks
            // below report it instead of this warning.
            if (bare == cell || !isWholeNumber(bare)) continue;
            r.warn(line, "space around the number " + shownCell(cell) + " in cell " + std::to_string(k) +
                             ": the game reads it as " + bare);
            cell = bare;
        }
        const std::string& type = cellOf(cells, 2);
        const int n = static_cast<int>(cells.size());
        const bool message = isMessageType(type);
        const bool timeline = isTimelineType(type);
        const bool prevTimeline = row > 1 && isTimelineType(cellOf(s.rows[static_cast<size_t>(row - 1)], 2));
        // Testing for equality gives a script of 45 rows this finding once, at row 40.
        if (row == kMaxRows + 1)
            r.at(line, "row " + std::to_string(row) + " and later: the reply log and the picture catalogue hold rows 1-" +
                           std::to_string(kMaxRows) + " only (the script has " + std::to_string(last) + " rows)");
        if (!message && !timeline) {
            r.at(line, type.empty() ? std::string("row without a row type (cell 2)")
                                    : "unknown row type " + shownCell(type) + " (t, ts, ti, tr, tl or tli)");
            // The expected cells depend on the type, so the remaining checks of this row are
            // skipped.
            continue;
        }
        const std::string& delay = cellOf(cells, 1);
        if (!isWholeNumber(delay) || delay[0] == '-')
            r.at(line, "delay " + shownCell(delay) + " is not a whole number of seconds");
        for (const auto& cell : cells) checkPlaceholders(r, line, cell);

        std::string followType;
        if (message) {
            ++fig.messageRows;
            bool hasZero = false;
            // Reply k has its evaluation in cell 8 + k and its interest level in cell 11 + k, so
            // reply 2 uses cells 10 and 13. One evaluation of 0 is enough to make cell 15
            // necessary.
            for (int k = 1; k <= 3; ++k) hasZero = hasZero || cellOf(cells, 8 + k) == "0";
            if (hasZero) ++fig.badEndingRows;
            if (n < 15 || n > 16)
                r.at(line, "message row has " + std::to_string(n) +
                               " cells, expected 15 (16 with a bad-ending number)");
            else if (n == 16 && !hasZero)
                r.at(line, "cell 15 holds a bad-ending number but no reply has evaluation 0 (expected 15 cells)");
            for (int k = 1; k <= 3; ++k) {
                const std::string& eval = cellOf(cells, 8 + k);
                const std::string& interest = cellOf(cells, 11 + k);
                // The length tests keep a short row from being reported again for each missing
                // cell; the cell-count finding above covers those.
                if (n > 8 + k && !oneOf(eval, {"0", "1", "2", "3"}))
                    r.at(line, "evaluation of reply " + std::to_string(k) + " is " + shownCell(eval) + ", expected 0-3");
                if (n > 11 + k && !oneOf(interest, {"1", "2", "3"}) && !(interest == "0" && eval == "0"))
                    r.at(line, "interest level after reply " + std::to_string(k) + " is " + shownCell(interest) +
                                   ", expected 1-3 (0 only with evaluation 0)");
            }
            if (hasZero) {
                const std::string& bad = cellOf(cells, 15);
                if (bad.empty())
                    r.at(line, "a reply has evaluation 0 but the row has no bad-ending number 1-3 (cell 15)");
                else if (!oneOf(bad, {"1", "2", "3"}))
                    r.at(line, "bad-ending number " + shownCell(bad) + " is not 1-3");
            }
            if (type == "tr") {
                // The follow-up is looked up by the number of its "tr" row, and its line comes
                // from a second map with the same key, so findings name the follow-up's own line.
                auto fu = s.followUps.find(row);
                if (fu == s.followUps.end()) {
                    r.at(line, "\"tr\" row without a follow-up row (it is the last line)");
                } else {
                    const int fline = s.followUpLines.at(row);
                    const int fn = static_cast<int>(fu->second.size());
                    followType = cellOf(fu->second, 2);
                    if (!isFollowUpType(followType))
                        r.at(fline, "follow-up row of a \"tr\" row has type " + shownCell(followType) +
                                        ", expected t, ts or ti");
                    if (fn < 6)
                        r.at(fline, "follow-up row has " + std::to_string(fn) +
                                        " cells: its three variants need cells 3-5");
                    else if (fn > 16)
                        r.at(fline, "follow-up row has " + std::to_string(fn) + " cells, at most 16");
                    for (const auto& cell : fu->second) checkPlaceholders(r, fline, cell);
                }
            }
        } else {
            if (n != 4) r.at(line, "timeline row has " + std::to_string(n) + " cells, expected 4 (number, delay, type, text)");
            if (row == 1) r.at(line, "timeline row as row 1: the script must begin with a message");
            if (row == last) r.at(line, "timeline row as the last row: the script must end with a message");
            if (prevTimeline) r.at(line, "two timeline rows in a row");
        }
        if (message && row == last && prevTimeline)
            r.at(line, "the last message row directly follows a timeline row: no ending would be decided");

        // An empty name means the row needs no picture, and an empty pictures function switches
        // the check off.
        const std::string picture = neededPicture(c, row, type, followType);
        if (!picture.empty() && pictures && !pictures(picture))
            r.at(line, "picture " + shownCell(picture) + " does not exist");
    }
    if (figures) *figures = fig;
}

const char* blockName(int k) {
    static const char* const names[] = {"", "bad ending 1", "bad ending 2", "bad ending 3",
                                        "normal ending", "happy ending", "after-story"};
    return k >= 1 && k <= 6 ? names[k] : "beyond the six endings";
}

// Checks the separator lines, then the number of blocks prepareEnding returns, then the pages of
// each block. The text is cut at the separators again here to find the line each page stands on.
void checkEnding(const Reporter& r, const std::string& raw) {
    const std::string text = normaliseText(raw);
    if (text.empty()) {
        r.at(0, "the ending script is empty");
        return;
    }
    const std::string& sep = endingSeparator();
    const auto lines = splitAt(text, "\r");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = trimView(lines[i]);
        const size_t dollars = static_cast<size_t>(std::count(l.begin(), l.end(), '$'));
        // A line made only of dollar signs must have exactly the separator's length. The second
        // case catches a full separator with something else on its line, such as a title after it.
        if (!l.empty() && dollars == l.size() && l.size() != sep.size())
            r.at(static_cast<int>(i) + 1, "a line of " + std::to_string(l.size()) +
                                              " \"$\" is not a block separator: exactly 101 are needed");
        else if (l.find(sep) != std::string_view::npos && dollars != l.size())
            r.at(static_cast<int>(i) + 1, "the block separator shares its line with other text");
    }

    const EndingScript e = prepareEnding(text);
    const int blocks = static_cast<int>(e.blocks.size()) - 1;
    if (blocks != 6)
        r.at(0, "the ending script has " + std::to_string(blocks) +
                    " block(s), expected six (bad 1-3, normal, happy, after-story) separated by lines of 101 \"$\"");

    size_t start = 0;
    for (int k = 1; k <= blocks; ++k) {
        const size_t at = text.find(sep, start);
        const std::string_view piece =
            std::string_view(text).substr(start, at == std::string::npos ? std::string_view::npos : at - start);
        const int pieceLine = 1 + countBreaks(std::string_view(text).substr(0, start));
        const int first = pieceLine + frontBreaks(piece);
        const std::string what = "block " + std::to_string(k) + " (" + blockName(k) + ")";
        const auto& kept = e.blocks[static_cast<size_t>(k)];
        // A block's first line does not count as a page, so a block needs at least two lines.
        if (kept.size() < 2) r.at(kept.empty() ? pieceLine : first, what + " has no pages");
        checkTableBody(r, trimView(piece), first, what, false);
        const auto sources = splitAt(trimView(piece), "\r");
        for (size_t i = 0; i < kept.size() && i < sources.size(); ++i) {
            const int line = first + static_cast<int>(i);
            const std::string_view source = trimView(sources[i]);
            if (source.find('\t') != std::string_view::npos)
                r.at(line, "tab in " + what + ": the text after it is never shown");
            if (i > 0 && source.empty()) r.at(line, "empty page in " + what + " (spaces only)");
            checkPlaceholders(r, line, kept[i]);
        }
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
}

// The expected shape of one side table, picked by file name in checkDataFile. Rows count from 0,
// the title row, so a firstRow of 1 leaves the title's cell count unchecked.
struct SideLayout {
    const char* file;
    int firstRow;  // first row that must have `cells` cells
    int cells;
};

void checkSide(const Reporter& r, const SideLayout& layout, const std::string& raw) {
    const std::string text = normaliseText(raw);
    checkTableBody(r, text, 1, "the table", true);
    const Table t = prepareSideTable(text, "");
    // Row 0 is the title row, so seven table rows make six men; an empty table gives 0 and not -1.
    const int men = std::max(0, static_cast<int>(t.size()) - 1);
    if (men < 6)
        r.at(0, "the table has rows for " + std::to_string(men) + " men, expected six character rows (rows 2-7 of the file)");
    for (int row = layout.firstRow; row <= 6 && row < static_cast<int>(t.size()); ++row) {
        const int n = static_cast<int>(t[static_cast<size_t>(row)].size());
        if (n != layout.cells)
            r.at(row + 1, (row == 0 ? std::string("title row") : "row for man " + std::to_string(row)) + " has " +
                              std::to_string(n) + " cells, expected " + std::to_string(layout.cells));
    }
    for (size_t row = 0; row < t.size(); ++row)
        for (const auto& cell : t[row])
            if (cell.find("AAAAA") != std::string::npos || cell.find("BBBBB") != std::string::npos) {
                r.at(static_cast<int>(row) + 1, "names are not filled in in this file: a placeholder would be shown as written");
                break;
            }
}

// The ad file is a plain list, so the check for empty cells inside a row is off and only the first
// cell must hold text. Table row i is matched with line i + 1.
void checkTimeLineAd(const Reporter& r, const std::string& raw) {
    const std::string text = normaliseText(raw);
    checkTableBody(r, text, 1, "the table", false);
    const Table t = prepareSideTable(text, "");
    if (t.empty()) r.at(0, "no ad lines");
    const auto lines = splitAt(text, "\r");
    for (size_t i = 0; i < t.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        if (lines[i].find('\t') != std::string_view::npos)
            r.at(line, "tab in an ad line: the text after it is never shown");
        if (cellOf(t[i], 0).empty()) r.at(line, "empty ad line");
    }
}

// The number in "char_storyN.txt" or "charN_End.txt" (0 when the name is not of that form).
int characterOf(const std::string& name, const std::string& prefix, const std::string& suffix) {
    // Exactly one character may stand between prefix and suffix: char_story3.txt has 10 + 1 + 4 =
    // 15 characters and gives 3, while char_story12.txt is one too long and gives 0. The test also
    // keeps the index below in range.
    if (name.size() != prefix.size() + 1 + suffix.size()) return 0;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(prefix.size() + 1, suffix.size(), suffix) != 0)
        return 0;
    const char d = name[prefix.size()];
    return d >= '1' && d <= '6' ? d - '0' : 0;
}

// An empty file comes back as an empty string, not as nullopt, so it reaches the checkers; nullopt
// means that the path is no regular file or that reading failed.
std::optional<std::string> readFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// The app data of a textfile/ folder somewhere else, for timing the game's own load.
class FolderAppData final : public plat::AppData {
public:
    explicit FolderAppData(fs::path textDir) : dir_(std::move(textDir)) {}
    std::optional<std::string> read(const std::string& rel) const override {
        // dir_ already is the textfile folder, so the prefix is cut off before the lookup; a name
        // outside it counts as absent.
        const std::string prefix = "textfile/";
        if (rel.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        return readFile(dir_ / rel.substr(prefix.size()));
    }
    bool exists(const std::string& rel) const override { return read(rel).has_value(); }
    std::string pathOf(const std::string& rel) const override { return (dir_ / rel).string(); }

private:
    fs::path dir_;
};

}  // namespace

std::string formatFinding(const Finding& f) {
    const std::string what = (f.warning ? "warning: " : "") + f.problem;
    return f.line > 0 ? f.file + ":" + std::to_string(f.line) + ": " + what : f.file + ": " + what;
}

// Names the picture a row needs, or returns an empty string: man 3, row 12, type ts gives ST3_12.
// A "tr" row goes by its follow-up's type and needs no picture if that is t.
std::string neededPicture(int character, int row, const std::string& type, const std::string& followUpType) {
    const std::string& t = type == "tr" ? followUpType : type;
    const char* prefix = t == "ts" ? "ST" : t == "ti" ? "TK" : (type == "tli" ? "TL" : nullptr);
    if (!prefix) return {};
    return prefix + std::to_string(character) + "_" + std::to_string(row);
}

std::vector<Finding> checkDataFile(const std::string& fileName, const std::string& raw,
                                   const PictureExists& pictureExists, CharacterFigures* figures,
                                   const std::string& shownAs) {
    std::vector<Finding> out;
    Reporter r{shownAs.empty() ? fileName : shownAs, leadingLineBreaks(raw), &out};
    // These two findings bypass the reporter because their lines are already those of the raw
    // file, and its offset would be added on top.
    if (const int bad = firstBadUtf8Line(raw)) out.push_back({r.file, bad, "bytes that are not UTF-8"});
    if (hasByteOrderMark(raw))
        out.push_back({r.file, 1, "the file starts with a byte-order mark (the game drops it; save the file as UTF-8 without one)", true});

    // The numbers are the first row measured and the cells expected. Only endName.txt starts at 0,
    // so only its title row is measured too.
    static const SideLayout sides[] = {
        {"char_data.txt", 1, 8}, {"endName.txt", 0, 7}, {"hitokoto.txt", 1, 7}, {"dogaSerihu.txt", 1, 6}};
    for (const auto& layout : sides)
        if (fileName == layout.file) {
            checkSide(r, layout, raw);
            return out;
        }
    if (fileName == "timeLineAd.txt") {
        checkTimeLineAd(r, raw);
    } else if (const int c = characterOf(fileName, "char_story", ".txt")) {
        checkStory(r, c, raw, pictureExists, figures);
    } else if (characterOf(fileName, "char", "_End.txt")) {
        checkEnding(r, raw);
    } else {
        r.at(0, "not a data file of the game");
    }
    return out;
}

ContentReport checkContent(const fs::path& textDir, const std::vector<fs::path>& pictureDirs) {
    ContentReport report;
    std::set<std::string> pictureNames;
    for (const auto& dir : pictureDirs) {
        std::error_code ec;
        // Errors go to ec, so a folder that cannot be opened just adds no names. The picture check
        // still runs, and pictures found in no other folder are reported as missing.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.extension() == ".png" || p.extension() == ".svg") pictureNames.insert(p.stem().string());
        }
    }
    PictureExists pictures;
    if (!pictureDirs.empty()) pictures = [&](const std::string& name) { return pictureNames.count(name) != 0; };

    for (const auto& name : TextManager::gameFiles()) {
        const fs::path path = textDir / name;
        const auto raw = readFile(path);
        if (!raw) {
            report.findings.push_back({path.string(), 0, "cannot be read"});
            continue;
        }
        CharacterFigures fig;
        auto found = checkDataFile(name, *raw, pictures, &fig, path.string());
        report.findings.insert(report.findings.end(), found.begin(), found.end());
        // checkStory sets character when it finishes, so files of other kinds and scripts it gave
        // up on add no figures.
        if (fig.character) report.figures.push_back(fig);
    }

    // The game's own load and parse of the 17 files; the best of a few runs.
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    FolderAppData data(textDir);
    report.loadMs = report.parseMs = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        // Each round builds new objects, so it loads and parses again; the smallest time is the
        // one least disturbed by other work on the machine.
        TextManager text(&data);
        text.addGameFiles();
        const auto t1 = Clock::now();
        Tables tables(&text);
        tables.prepareAll();
        const auto t2 = Clock::now();
        report.loadMs = std::min(report.loadMs, ms(t1 - t0));
        report.parseMs = std::min(report.parseMs, ms(t2 - t1));
    }
    return report;
}

// Returns 0 when no problems are found, 1 when there are some, and 2 when the command line or the
// text folder is wrong. Warnings alone leave the status at 0. Options may stand anywhere among the
// folders, and -h ends the run without looking at later arguments.
int runCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: tovelia-check [TEXTFILE_DIR [PICTURE_DIR...]] [--pictures DIR]... [--no-pictures]\n"
        "Checks the game's data files (default: the game's own textfile/ folder) and the pictures\n"
        "the scripts need (default: assets/pictures beside the textfile folder; a picture X exists\n"
        "as X.png or X.svg). Prints file:line: problem for each finding; exit status 1 on any.\n";
    std::vector<std::string> positional;
    std::vector<fs::path> pictureDirs;
    bool noPictures = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            out << usage;
            return 0;
        } else if (a == "--pictures") {
            if (i + 1 >= args.size()) {
                err << "tovelia-check: --pictures needs a folder\n" << usage;
                return 2;
            }
            pictureDirs.emplace_back(args[++i]);
        } else if (a == "--no-pictures") {
            noPictures = true;
        } else if (!a.empty() && a[0] == '-') {
            err << "tovelia-check: unknown option " << a << "\n" << usage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    fs::path textDir = positional.empty() ? fs::path(TOVELIA_SOURCE_DIR) / "textfile" : fs::path(positional[0]);
    for (size_t i = 1; i < positional.size(); ++i) pictureDirs.emplace_back(positional[i]);
    // A path such as data/textfile/ has an empty last part, and parent_path would strip only the
    // slash. Doing that here makes the later parent_path give data, where the default
    // assets/pictures is looked for.
    textDir = textDir.lexically_normal();
    if (textDir.filename().empty()) textDir = textDir.parent_path();
    std::error_code ec;
    if (!fs::is_directory(textDir, ec)) {
        err << "tovelia-check: " << textDir.string() << " is not a folder\n";
        return 2;
    }
    // --no-pictures wins over folders given before or after it, and the empty list makes
    // checkContent skip the picture check.
    if (noPictures) pictureDirs.clear();
    else if (pictureDirs.empty()) pictureDirs.push_back(textDir.parent_path() / "assets" / "pictures");
    for (const auto& d : pictureDirs)
        if (!fs::is_directory(d, ec)) out << "note: picture folder " << d.string() << " does not exist\n";

    const ContentReport report = checkContent(textDir, pictureDirs);
    for (const auto& f : report.findings) out << formatFinding(f) << "\n";
    for (const auto& f : report.figures) {
        // Adding half the divisor rounds to the nearest percent: 3 of 7 rows gives (300 + 3) / 7 =
        // 43, where plain division gives 42. Without message rows the share is 0, which avoids
        // dividing by zero.
        const int share = f.messageRows ? (f.badEndingRows * 100 + f.messageRows / 2) / f.messageRows : 0;
        out << "man " << f.character << ": " << f.rows << " rows, maximum score " << f.maxScore
            << ", bad-ending replies on " << f.badEndingRows << " of " << f.messageRows << " message rows ("
            << share << " %)\n";
    }
    // These settings stay on the caller's stream after the return.
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "read the 17 files in " << report.loadMs << " ms, parsed them in " << report.parseMs << " ms\n";
    const auto warnings = static_cast<size_t>(
        std::count_if(report.findings.begin(), report.findings.end(), [](const Finding& f) { return f.warning; }));
    const size_t problems = report.findings.size() - warnings;
    if (warnings > 0) out << warnings << " warning(s)\n";
    if (problems == 0) {
        out << "no problems found\n";
        return 0;
    }
    out << problems << " problem(s) found\n";
    return 1;
}

}  // namespace story
