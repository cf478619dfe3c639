#pragma once
// The text resources of the game: the data files of "textfile/", each kept by a loader under its
// file name. A file is read completely when it is registered, so every later lookup sees the whole
// file; a file that cannot be read stays empty, silently.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class AppData;
}

class TextLoader {
public:
    // Reads "textfile/" + fileName from `appData` at once (nullptr: nothing is read).
    TextLoader(std::string fileName, const plat::AppData* appData);

    const std::string& fileName() const { return fileName_; }
    // The loaded text: line ends turned into CR and the whole text trimmed; empty when unread.
    const std::string& getText() const { return text_; }
    void clearText() { text_.clear(); }
    // 1 once the file has been read, 0 when it could not be read.
    int loaded() const { return loaded_; }

private:
    std::string fileName_;
    std::string text_;
    int loaded_ = 0;
};

class TextManager {
public:
    // The app data the files are read from; nullptr means the installed runtime's app data.
    explicit TextManager(const plat::AppData* appData = nullptr);
    ~TextManager();

    // Creates the loader for "textfile/" + fileName and reads it; a second call for the same name
    // replaces the first loader.
    void addFile(const std::string& fileName);
    // Registers the game's data files in the order the game registers them at start-up.
    void addGameFiles();
    // The game's 17 data files, in registration order.
    static const std::vector<std::string>& gameFiles();

    // The loaded text of a registered file; the empty text for an unreadable file and for a name
    // that was never added.
    std::string getLoadText(const std::string& fileName) const;
    bool hasFile(const std::string& fileName) const;
    const TextLoader* loader(const std::string& fileName) const;

private:
    const plat::AppData* appData_;
    std::map<std::string, std::unique_ptr<TextLoader>> loaders_;
};
