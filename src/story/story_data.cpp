/*
 * Turns the raw bytes of a data file into tables of cells for lookups. Text first goes through
 * normaliseText, which leaves CR as the one line end; prepareStory and prepareEnding run it
 * themselves, whereas prepareSideTable takes its text as given. Rows are split before break marks
 * are replaced, so an LF put in for a mark cannot cut a row in two. Beside the cells, the story
 * and ending parsers record line numbers, counted from the first line of the trimmed text.
 */
#include "story/story_data.h"

#include <string_view>

namespace story {
namespace {

// cellOf and rowOf return references to these two when a lookup misses, so they have to live as
// long as the program.
const std::string kEmpty;
const Row kEmptyRow;

// A tab is not in the set: it separates cells, so a leading tab means an empty first cell and ends
// the count of leading breaks.
bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r'; }

int countBreaks(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c == '\r') ++n;
    return n;
}

// Breaks removed in front of `s` by a trim (s uses CR line ends).
int trimmedFrontBreaks(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (!isTrimmed(c)) break;
        if (c == '\r') ++n;
    }
    return n;
}

void replaceBreaksIn(Row& row, const std::string& lineBreak) {
    for (auto& cell : row) cell = replaceBreakMarks(cell, lineBreak);
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool hasByteOrderMark(const std::string& raw) { return raw.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0; }

std::string normaliseText(const std::string& raw) {
    // The mark is no text: left in, it would end up in the first cell (a shown line or a name).
    if (hasByteOrderMark(raw)) return normaliseText(raw.substr(kByteOrderMark.size()));
    // Without an LF there is nothing to convert, since a lone CR is already the wanted line end.
    if (raw.find('\n') == std::string::npos) return MyUtil::trim(raw);
    std::string out;
    out.reserve(raw.size());
    size_t start = 0;
    for (size_t at; (at = raw.find('\n', start)) != std::string::npos; start = at + 1) {
        // Testing `at > start` first keeps raw[at - 1] from reaching in front of the text when the
        // file begins with LF. In "ab\r\ncd" the LF is at 3, so two characters are copied, one CR
        // is added and the copy resumes at 4.
        const bool crlf = at > start && raw[at - 1] == '\r';
        out.append(raw, start, at - start - (crlf ? 1 : 0));
        out += '\r';
    }
    out.append(raw, start, std::string::npos);
    return MyUtil::trim(out);
}

int leadingLineBreaks(const std::string& raw) {
    int n = 0;
    for (size_t i = hasByteOrderMark(raw) ? kByteOrderMark.size() : 0; i < raw.size() && isTrimmed(raw[i]); ++i) {
        // CR LF counts once, at its LF; a CR counts by itself when no LF follows it. "\r\n\n\rA"
        // gives 3.
        if (raw[i] == '\n') ++n;
        else if (raw[i] == '\r' && !(i + 1 < raw.size() && raw[i + 1] == '\n')) ++n;
    }
    return n;
}

// The reference points into `row` or at the shared empty text, so it must not be kept longer than
// the row lives.
const std::string& cellOf(const Row& row, int dore) {
    if (dore < 0 || static_cast<size_t>(dore) >= row.size()) return kEmpty;
    return row[static_cast<size_t>(dore)];
}

const Row& rowOf(const Table& table, int index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return kEmptyRow;
    return table[static_cast<size_t>(index)];
}

bool isWholeNumber(const std::string& text) {
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // The limit of 18 digits keeps the sum in toNumber inside int64_t, whose largest value has 19.
    // A lone "-" is not taken as a sign above, so it fails the digit test below.
    if (i == text.size() || text.size() - i > 18) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::string trimSpaces(const std::string& text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

int64_t toNumber(const std::string& cell) {
    // A stray space typed beside a number must not turn a wait of "30 " seconds into none.
    const std::string text = cell.empty() || (cell.front() != ' ' && cell.back() != ' ') ? cell : trimSpaces(cell);
    if (!isWholeNumber(text)) return 0;
    const bool negative = text[0] == '-';
    int64_t v = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

bool isMessageType(const std::string& type) { return type == "t" || type == "ts" || type == "ti" || type == "tr"; }
bool isTimelineType(const std::string& type) { return type == "tl" || type == "tli"; }
bool isFollowUpType(const std::string& type) { return type == "t" || type == "ts" || type == "ti"; }

std::string replaceBreakMarks(const std::string& text, const std::string& lineBreak) {
    static const std::string kWide = "\xEF\xBC\xA0";  // "＠"
    const auto nextMark = [&text](size_t from) {
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == '@' || text[i] == '\xEF') return i;
        return std::string::npos;
    };
    size_t at = nextMark(0);
    if (at == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    size_t start = 0;
    for (; at != std::string::npos; at = nextMark(start)) {
        out.append(text, start, at - start);
        if (text[at] == '@') {
            out += lineBreak;
            start = at + 1;
        } else if (text.compare(at, kWide.size(), kWide) == 0) {
            out += lineBreak;
            start = at + kWide.size();
        } else {
            // Another character that begins with EF, such as the full-width "！" (EF BC 81). Its
            // first byte is copied and the search resumes behind it; the remaining bytes are
            // neither "@" nor EF and go out with the next append.
            out += text[at];
            start = at + 1;
        }
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string fillNames(const std::string& text, const std::string& family, const std::string& given) {
    if (text.find("AAAAA") == std::string::npos && text.find("BBBBB") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + family.size() + given.size());
    for (size_t i = 0; i < text.size();) {
        // Inserted names are not scanned again, so a family name containing "BBBBB" would stay as
        // it is. Six A's in a row give the family name and one "A".
        if (text.compare(i, 5, "AAAAA") == 0) {
            out += family;
            i += 5;
        } else if (text.compare(i, 5, "BBBBB") == 0) {
            out += given;
            i += 5;
        } else {
            out += text[i++];
        }
    }
    return out;
}

StoryScript prepareStory(const std::string& raw) {
    const std::string text = normaliseText(raw);
    StoryScript s;
    Table all = MyUtil::textFieldToArrayArray(text, "\t", 0, 0);
    const int first = 1;
    s.rows.reserve(all.size());
    s.lines.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const int line = first + static_cast<int>(i);
        if (i == 0) {
            // The name line keeps its break marks as written.
            s.rows.push_back(std::move(all[i]));
            s.lines.push_back(line);
            continue;
        }
        replaceBreaksIn(all[i], "\n");
        const int index = static_cast<int>(s.rows.size());
        const bool isTr = cellOf(all[i], 2) == "tr";
        s.rows.push_back(std::move(all[i]));
        s.lines.push_back(line);
        // Whatever row comes next is taken, even another "tr", without a look at its type. A "tr"
        // on the last line gets no entry in followUps.
        if (isTr && i + 1 < all.size()) {
            ++i;
            replaceBreaksIn(all[i], "\n");
            s.followUps[index] = std::move(all[i]);
            s.followUpLines[index] = line + 1;
        }
    }
    return s;
}

// Follow-up rows are not in `rows`, so a "tr" and its follow-up count once. Three message rows
// give 3 * 20 * 2 = 120.
int maxScore(const StoryScript& script) {
    int rows = 0;
    for (size_t r = 1; r < script.rows.size(); ++r)
        if (isMessageType(cellOf(script.rows[r], 2))) ++rows;
    return rows * kBestReplyPoints * 2;
}

const std::string& endingSeparator() {
    static const std::string sep(101, '$');
    return sep;
}

EndingScript prepareEnding(const std::string& raw) {
    const std::string text = normaliseText(raw);
    EndingScript e;
    // Fills index 0, so that the first piece lands in blocks[1].
    e.blocks.emplace_back();
    e.lines.emplace_back();
    const std::string& sep = endingSeparator();
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const int first = 1 + countBreaks(std::string_view(text).substr(0, start)) + trimmedFrontBreaks(piece);
        const Table table = MyUtil::textFieldToArrayArray(piece, "\t", 0, 0);
        std::vector<std::string> block;
        std::vector<int> lines;
        block.reserve(table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            block.push_back(replaceBreakMarks(cellOf(table[i], 0), "\n\n"));
            lines.push_back(first + static_cast<int>(i));
        }
        // An empty piece still gets its block, so the endings after it keep their numbers.
        e.blocks.push_back(std::move(block));
        e.lines.push_back(std::move(lines));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return e;
}

Table prepareSideTable(const std::string& text, const std::string& lineBreak) {
    Table t = MyUtil::textFieldToArrayArray(text, "\t", 0, 0);
    // An empty `lineBreak` has to skip the loop, because replaceBreakMarks would then delete the
    // marks instead of leaving them.
    if (!lineBreak.empty())
        for (auto& row : t) replaceBreaksIn(row, lineBreak);
    return t;
}

}  // namespace story
