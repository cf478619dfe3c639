#pragma once
// The table reader: the story scripts, the side tables and the ending scripts of the six men,
// parsed from the text manager's files on first use and kept for the run. Every lookup of a cell
// or row a table does not have answers the empty text; the heroine's names are put into story and
// ending texts at every lookup.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "story/story_data.h"

#ifndef TOVELIA_DEBUG_MODE
#define TOVELIA_DEBUG_MODE 0
#endif

class TextManager;

class Tables {
public:
    // Points of a reply by its evaluation: "1" bad, "2" good, "3" best.
    static constexpr int ADD_POINT_BAD = -10;
    static constexpr int ADD_POINT_OK = 10;
    static constexpr int ADD_POINT_BEST = story::kBestReplyPoints;
    // The debug build of the story: every delay is row 1's delay (CMake option DEBUG_MODE).
    static constexpr bool DEBUG_MODE = TOVELIA_DEBUG_MODE != 0;
    static constexpr int CHARACTOR_MAX = 6;

    // `text` may be set later (setTextManager); `debugMode` defaults to the build's switch.
    explicit Tables(const TextManager* text = nullptr, bool debugMode = DEBUG_MODE);
    void setTextManager(const TextManager* text) { text_ = text; }
    // Where the heroine's names come from: index 1 the family name, 2 the given name ("" when unset).
    void setNameSource(std::function<std::string(int index)> source) { names_ = std::move(source); }
    bool _is_debug() const { return debug_; }

    // ---- story scripts (char_story1.txt ... char_story6.txt) ----
    // Cell `_dore` of row `_sinko` of man `_char`'s story table, names filled in.
    std::string getStoryText(int _char, int _sinko, int _dore) const;
    // The same for the follow-up row kept under "tr" row `_sinko`.
    std::string getTrText(int _char, int _sinko, int _dore) const;
    // A cell read as a whole number (delays, evaluations, interest levels, bad-ending numbers);
    // anything that is not a decimal whole number reads as 0.
    int64_t getStoryNumber(int _char, int _sinko, int _dore) const;
    // Rows of the story table including row 0; the last row index is this minus 1.
    int getStoryLength(int _char) const;
    // Message rows (rows 1 on) times ADD_POINT_BEST times 2.
    int getStoryHentoMax(int _char) const;

    // ---- side tables ----
    std::string getCharData(int _char, int _dore) const;    // char_data.txt
    std::string getEndName(int _char, int _dore) const;     // endName.txt (row 0: the kind names)
    std::string getHitokoto(int _char, int _dore) const;    // hitokoto.txt
    std::string getDogaSerihu(int _char, int _dore) const;  // dogaSerihu.txt
    // One line of timeLineAd.txt chosen at random (MyUtil::xGetRandom); "" when there is none.
    std::string getTimeLineAdNaiyou() const;

    // ---- ending scripts (char1_End.txt ... char6_End.txt) ----
    // The lines of ending `_end` (1-6) of man `_char`, index 0 the label, names filled in; a fresh
    // copy at every call.
    std::vector<std::string> getEndText(int _char, int _end) const;

    // Parses every file now, so that no later lookup parses (start-up, timing).
    void prepareAll() const;

private:
    enum Side { kCharData, kEndName, kHitokoto, kDogaSerihu, kTimeLineAd, kSideCount };

    const story::StoryScript* story(int _char) const;
    const story::EndingScript* ending(int _char) const;
    const story::Table* side(Side which) const;
    std::optional<std::string> fileText(const std::string& fileName) const;
    std::string withNames(const std::string& text) const;

    const TextManager* text_;
    bool debug_;
    std::function<std::string(int)> names_;
    mutable std::map<int, story::StoryScript> stories_;
    mutable std::map<int, story::EndingScript> endings_;
    mutable std::map<int, story::Table> sides_;
};
