#pragma once
// Helpers of the story tests: app data held in memory, and the fixture files of tests/fixtures/story.
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage.h"

namespace story_test {

inline std::string fixturePath(const std::string& name) { return std::string(TOVELIA_FIXTURES) + "/story/" + name; }

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// App data from a map of relative paths ("textfile/x.txt") to contents; records every read.
class MemoryAppData final : public plat::AppData {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;

    void setText(const std::string& name, std::string text) { files["textfile/" + name] = std::move(text); }
    std::optional<std::string> read(const std::string& rel) const override {
        reads.push_back(rel);
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& rel) const override { return files.count(rel) != 0; }
    std::string pathOf(const std::string&) const override { return {}; }
};

}  // namespace story_test
