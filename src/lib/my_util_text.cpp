// Tab tables: cutting a data text into rows (at line ends) and cells (at a separator).
#include <string_view>

#include "lib/my_util.h"

namespace {

// Tabs do not count: with the tab as separator, trimming one would remove an empty leading cell
// and shift the others.
bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// CR LF and LF become CR, so that CR alone separates lines.
std::string unifyLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) {
        // The test against `start` comes first, so a text that begins with LF is not read at index
        // -1. For "a\r\nb" the LF is at 2, one character is copied and a single CR follows.
        const bool crlf = at > start && text[at - 1] == '\r';
        out.append(text, start, at - start - (crlf ? 1 : 0));
        out += '\r';
    }
    out.append(text, start, std::string::npos);
    return out;
}

// The result points into the caller's characters, so it is valid just as long as they are.
std::string_view trimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Calls `cell` for each piece of `line` between separators (an empty separator gives the whole line).
template <class F>
void forEachPiece(std::string_view line, std::string_view sep, F&& cell) {
    if (sep.empty()) {
        cell(line);
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = line.find(sep, start);
        if (at == std::string_view::npos) {
            // What follows the last separator is a piece too, even when empty: "a" plus a
            // separator gives "a" and "".
            cell(line.substr(start));
            return;
        }
        if (!cell(line.substr(start, at - start))) return;
        start = at + sep.size();
    }
}

// The cells of one line from `pos` on, stopping before the first empty cell.
MyUtil::Row cellsUntilEmpty(std::string_view line, std::string_view sep, int pos) {
    // The row starts with `pos` empty entries, so with pos 1 the first cell lands at index 1.
    MyUtil::Row row(pos > 0 ? static_cast<size_t>(pos) : 0);
    forEachPiece(line, sep, [&](std::string_view piece) {
        // Returning false ends the scan, so later cells are dropped: "a", "", "b" with pos 1 gives
        // a row of "" and "a".
        if (piece.empty()) return false;
        row.emplace_back(piece);
        return true;
    });
    return row;
}

}  // namespace

std::string MyUtil::trim(const std::string& str) { return std::string(trimView(str)); }

MyUtil::Table MyUtil::textFieldToArrayArray(const std::string& text, const std::string& kugiri, int pos1,
                                            int pos2) {
    if (pos1 < 0) pos1 = 0;
    if (pos2 < 0) pos2 = 0;
    // `body` is a view into this string when the text holds an LF, so it has to live until the
    // table is built. Without an LF the text is viewed directly and no copy is made.
    std::string unified;
    const bool lf = text.find('\n') != std::string::npos;
    if (lf) unified = unifyLineEnds(text);
    // Trimming the whole text first removes blank lines at its head, which would otherwise end the
    // table before its first row.
    const std::string_view body = trimView(lf ? std::string_view(unified) : std::string_view(text));
    Table table(static_cast<size_t>(pos1));
    size_t start = 0;
    for (;;) {
        const size_t end = body.find('\r', start);
        const std::string_view line = body.substr(start, end == std::string_view::npos ? body.npos : end - start);
        if (line.empty()) break;  // an empty line (or an empty text) ends the table
        // The check above saw the untrimmed line, so a line of spaces passes it. Trimmed to
        // nothing here, it gives a row holding just the pos2 empty entries.
        table.push_back(cellsUntilEmpty(trimView(line), kugiri, pos2));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return table;
}

MyUtil::Row MyUtil::textFieldToArray(const std::string& text, const std::string& kugiri, int pos) {
    const std::string_view body = trimView(text);
    if (pos <= 0) {
        Row all;
        forEachPiece(body, kugiri, [&](std::string_view piece) {
            all.emplace_back(piece);
            return true;
        });
        return all;
    }
    return cellsUntilEmpty(body, kugiri, pos);
}

std::string MyUtil::xReplace(const std::string& source, const std::string& find, const std::string& replace) {
    // An empty `find` would match at `start` again and again without moving on, and the loop below
    // would not end.
    if (find.empty()) return source;
    std::string out;
    out.reserve(source.size());
    size_t start = 0;
    // The search goes on in the source behind the match, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at; (at = source.find(find, start)) != std::string::npos; start = at + find.size()) {
        out.append(source, start, at - start);
        out += replace;
    }
    out.append(source, start, std::string::npos);
    return out;
}

std::vector<std::string> MyUtil::characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte tell the length: 0xE3 starts with 1110 and gives 3. A
        // stray continuation byte matches no pattern and counts as 1.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > s.size()) n = 1;
        // Setting n to 1 also ends this loop. The bytes after a broken start are then judged on
        // their own, so 0xE3 0x81 'a' gives three entries.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
