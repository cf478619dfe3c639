/*
 * Answers cell lookups by man, row and column from tables that are parsed on first use. A lookup
 * goes through story(), ending() or side(), which return the cached table or fetch the file's text
 * from the text manager, parse it and cache it. They return null while the text manager or the
 * file is missing, and the getters turn that into an empty result or 0. Cached texts keep their
 * name placeholders, which are filled in on the copy handed out, so a changed name shows at the
 * next lookup.
 */
#include "story/tables.h"

#include "lib/my_util.h"
#include "story/text_manager.h"

namespace {
bool validChar(int c) { return c >= 1 && c <= Tables::CHARACTOR_MAX; }
}  // namespace

Tables::Tables(const TextManager* text, bool debugMode) : text_(text), debug_(debugMode) {}

// The text of a registered file; nothing while the file is not registered yet, so that a lookup
// made too early is not kept as an empty table for the rest of the run.
std::optional<std::string> Tables::fileText(const std::string& fileName) const {
    if (!text_ || !text_->hasFile(fileName)) return std::nullopt;
    // A registered file that could not be read gets this far too: its empty text is parsed and the
    // result is cached.
    return text_->getLoadText(fileName);
}

std::string Tables::withNames(const std::string& text) const {
    // Texts without a placeholder skip the name source. While no source is set, both names are
    // empty and the placeholders vanish.
    if (text.find("AAAAA") == std::string::npos && text.find("BBBBB") == std::string::npos) return text;
    return story::fillNames(text, names_ ? names_(1) : std::string(), names_ ? names_(2) : std::string());
}

const story::StoryScript* Tables::story(int _char) const {
    if (!validChar(_char)) return nullptr;
    if (auto it = stories_.find(_char); it != stories_.end()) return &it->second;
    auto text = fileText("char_story" + std::to_string(_char) + ".txt");
    if (!text) return nullptr;
    // The pointer stays valid while other men's scripts are added, because std::map does not move
    // its elements.
    return &stories_.emplace(_char, story::prepareStory(*text)).first->second;
}

const story::EndingScript* Tables::ending(int _char) const {
    if (!validChar(_char)) return nullptr;
    if (auto it = endings_.find(_char); it != endings_.end()) return &it->second;
    auto text = fileText("char" + std::to_string(_char) + "_End.txt");
    if (!text) return nullptr;
    return &endings_.emplace(_char, story::prepareEnding(*text)).first->second;
}

const story::Table* Tables::side(Side which) const {
    if (auto it = sides_.find(which); it != sides_.end()) return &it->second;
    // Indexed by enum Side, so the order here must match the enum's.
    static const char* const kFiles[kSideCount] = {"char_data.txt", "endName.txt", "hitokoto.txt",
                                                   "dogaSerihu.txt", "timeLineAd.txt"};
    auto text = fileText(kFiles[which]);
    if (!text) return nullptr;
    // endName.txt and hitokoto.txt keep their break marks as written.
    const bool breaks = which == kCharData || which == kDogaSerihu || which == kTimeLineAd;
    return &sides_.emplace(which, story::prepareSideTable(*text, breaks ? "\n" : "")).first->second;
}

std::string Tables::getStoryText(int _char, int _sinko, int _dore) const {
    const story::StoryScript* s = story(_char);
    if (!s) return {};
    // Column 1 is the delay. In debug mode it comes from row 1 whatever row was asked for, and
    // getStoryNumber follows suit because it reads through here.
    if (debug_ && _dore == 1) _sinko = 1;
    return withNames(story::cellOf(story::rowOf(s->rows, _sinko), _dore));
}

std::string Tables::getTrText(int _char, int _sinko, int _dore) const {
    const story::StoryScript* s = story(_char);
    if (!s) return {};
    auto it = s->followUps.find(_sinko);
    if (it == s->followUps.end()) return {};
    return withNames(story::cellOf(it->second, _dore));
}

int64_t Tables::getStoryNumber(int _char, int _sinko, int _dore) const {
    return story::toNumber(getStoryText(_char, _sinko, _dore));
}

int Tables::getStoryLength(int _char) const {
    const story::StoryScript* s = story(_char);
    return s ? static_cast<int>(s->rows.size()) : 0;
}

int Tables::getStoryHentoMax(int _char) const {
    const story::StoryScript* s = story(_char);
    return s ? story::maxScore(*s) : 0;
}

// `_char` is used directly as the row and is not held to 1 to CHARACTOR_MAX as in story(); a row
// outside the table reads as empty.
std::string Tables::getCharData(int _char, int _dore) const {
    const story::Table* t = side(kCharData);
    return t ? story::cellOf(story::rowOf(*t, _char), _dore) : std::string();
}

std::string Tables::getEndName(int _char, int _dore) const {
    const story::Table* t = side(kEndName);
    return t ? story::cellOf(story::rowOf(*t, _char), _dore) : std::string();
}

std::string Tables::getHitokoto(int _char, int _dore) const {
    const story::Table* t = side(kHitokoto);
    return t ? story::cellOf(story::rowOf(*t, _char), _dore) : std::string();
}

std::string Tables::getDogaSerihu(int _char, int _dore) const {
    const story::Table* t = side(kDogaSerihu);
    return t ? story::cellOf(story::rowOf(*t, _char), _dore) : std::string();
}

std::string Tables::getTimeLineAdNaiyou() const {
    const story::Table* t = side(kTimeLineAd);
    // An empty table has to leave here, since `last` would become -1 and even index 0 would not
    // exist.
    if (!t || t->empty()) return {};
    const int last = static_cast<int>(t->size()) - 1;
    int index = MyUtil::xGetRandom(0, last);
    if (index < 0 || index > last) index = 0;
    return story::cellOf((*t)[static_cast<size_t>(index)], 0);
}

std::vector<std::string> Tables::getEndText(int _char, int _end) const {
    const story::EndingScript* e = ending(_char);
    // blocks[0] is a filler, so 0 is refused as well. With six endings `blocks` has 7 entries and
    // 6 is the last valid `_end`.
    if (!e || _end < 1 || static_cast<size_t>(_end) >= e->blocks.size()) return {};
    std::vector<std::string> lines = e->blocks[static_cast<size_t>(_end)];
    for (auto& line : lines) line = withNames(line);
    return lines;
}

// The returned pointers are dropped, as the calls serve to fill the caches. A file not yet
// registered is passed over and left to a later lookup, so the files have to be registered first.
void Tables::prepareAll() const {
    for (int c = 1; c <= CHARACTOR_MAX; ++c) {
        story(c);
        ending(c);
    }
    for (int s = 0; s < kSideCount; ++s) side(static_cast<Side>(s));
}
