#pragma once
// Small helpers shared across the game: random numbers, full-width digits, stage positions,
// opening web pages, and cutting tab-separated text into tables.
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace plat {
class DisplayObject;
}

class MyUtil {
public:
    // A whole number from nMin to nMax, both included.
    static int xGetRandom(int nMin, int nMax);
    // Replaces the source of random fractions in [0, 1) (tests); nullptr restores the default.
    static void setRandomSource(std::function<double()> source);
    static double random01();

    // ASCII digits 0-9 become full-width digits; everything else stays.
    static std::string Han2Zen(const std::string& str);

    // Stage position of an element from its own position and its ancestors' (no scaling).
    static plat::Point localToStage(const plat::DisplayObject* obj);
    // Stage position of an element's origin with every transformation applied.
    static plat::Point getGlobalPoint(const plat::DisplayObject* obj);
    // Hands an http/https address to the system browser; failures are ignored.
    static void webOpen(const std::string& url);

    // ---- tab tables ----
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;
    // Rows at line ends (CR, LF or CR LF), cells at `kugiri`; an empty line ends the table, an
    // empty cell ends its row, a line of spaces only is a row without cells. Row indices start at
    // pos1 and cell indices at pos2 (entries below stay empty).
    static Table textFieldToArrayArray(const std::string& text, const std::string& kugiri = "\t",
                                       int pos1 = 1, int pos2 = 1);
    // The cells of a one-line text, trimmed first. With pos 0: every cell from index 0, empty ones
    // included; otherwise cells from index pos on (entries below stay empty), stopping before the
    // first empty cell.
    static Row textFieldToArray(const std::string& text, const std::string& kugiri = "\t", int pos = 1);
    // Removes leading and trailing ASCII spaces, LF and CR (tabs stay).
    static std::string trim(const std::string& str);
    // Every occurrence of `find`, scanning left to right without overlaps.
    static std::string xReplace(const std::string& source, const std::string& find, const std::string& replace);
    // The characters (code points) of a UTF-8 text, each as its bytes; a broken sequence counts
    // as one character of a byte, so nothing of the text is lost.
    static std::vector<std::string> characters(const std::string& text);
};
