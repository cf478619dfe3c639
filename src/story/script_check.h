#pragma once
// The content checker behind tovelia-check: reads the data files the way the game does and
// reports everything that would make a route misbehave, as "file:line: problem".
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace story {

struct Finding {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string problem;
    // Something the game reads as meant all the same (a stray space beside a number, a
    // byte-order mark): worth mending, but no fault.
    bool warning = false;
};
// "file:line: problem", or "file: problem" for the file as a whole; a warning reads
// "file:line: warning: problem".
std::string formatFinding(const Finding& f);

// Figures of one man's script.
struct CharacterFigures {
    int character = 0;
    int rows = 0;           // script rows after the follow-up rows are taken out
    int messageRows = 0;    // rows the player answers
    int maxScore = 0;       // as the game computes it
    int badEndingRows = 0;  // message rows with a reply that ends the route
};

// Whether a picture of that name exists (nullptr or empty: pictures are not checked).
using PictureExists = std::function<bool(const std::string& name)>;

// The picture a story row needs ("ST1_5", "TK1_7", "TL1_9"), or "" for none: by the row's type,
// or for a "tr" row by its follow-up row's type.
std::string neededPicture(int character, int row, const std::string& type, const std::string& followUpType);

// Checks one data file from its raw bytes; `fileName` is its name in textfile/ (it tells what kind
// of file it is) and `shownAs` the name findings carry (default: fileName). Story scripts fill
// `figures` when given.
std::vector<Finding> checkDataFile(const std::string& fileName, const std::string& raw,
                                   const PictureExists& pictureExists = {}, CharacterFigures* figures = nullptr,
                                   const std::string& shownAs = {});

struct ContentReport {
    std::vector<Finding> findings;
    std::vector<CharacterFigures> figures;  // one per readable story script
    double loadMs = 0;                      // reading the 17 files as the game registers them
    double parseMs = 0;                     // parsing all of them as the table reader does
};

// Checks the 17 files of a textfile/ folder; a picture exists when <dir>/<name>.png or .svg exists
// in one of `pictureDirs` (none given: pictures are not checked).
ContentReport checkContent(const std::filesystem::path& textDir,
                           const std::vector<std::filesystem::path>& pictureDirs);

// The tovelia-check command line (args without the program name). Findings and figures go to
// `out`, usage errors to `err`. Returns 0 when nothing but warnings was found, 1 on problems, 2 on
// bad usage.
int runCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace story
