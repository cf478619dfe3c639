/*
 * Reads data files into memory and hands out their normalised text by file name. addFile creates a
 * TextLoader, which reads in its constructor, and stores it in loaders_; lookups then search that
 * map without reading again. A name stays registered even when its read failed, so hasFile tells
 * of registration and loaded() of success.
 */
#include "story/text_manager.h"

#include "platform/runtime.h"
#include "platform/storage.h"
#include "story/story_data.h"

TextLoader::TextLoader(std::string fileName, const plat::AppData* appData) : fileName_(std::move(fileName)) {
    if (!appData) return;
    if (auto raw = appData->read("textfile/" + fileName_)) {
        text_ = story::normaliseText(*raw);
        loaded_ = 1;
    }
}

TextManager::TextManager(const plat::AppData* appData) : appData_(appData) {}
TextManager::~TextManager() = default;

void TextManager::addFile(const std::string& fileName) {
    const plat::AppData* data = appData_;
    // Looked up at the call, not in the constructor, so a manager may be built before the runtime
    // is installed.
    if (!data && plat::hasRuntime()) data = plat::rt().appData;
    // Replacing an entry destroys the old loader, and pointers got from loader() die with it.
    loaders_[fileName] = std::make_unique<TextLoader>(fileName, data);
}

const std::vector<std::string>& TextManager::gameFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f = {"char_data.txt", "hitokoto.txt", "dogaSerihu.txt", "timeLineAd.txt",
                                      "endName.txt"};
        for (int c = 1; c <= 6; ++c) {
            f.push_back("char_story" + std::to_string(c) + ".txt");
            f.push_back("char" + std::to_string(c) + "_End.txt");
        }
        return f;
    }();
    return files;
}

void TextManager::addGameFiles() {
    for (const auto& name : gameFiles()) addFile(name);
}

std::string TextManager::getLoadText(const std::string& fileName) const {
    const TextLoader* l = loader(fileName);
    return l ? l->getText() : std::string();
}

bool TextManager::hasFile(const std::string& fileName) const { return loaders_.count(fileName) != 0; }

const TextLoader* TextManager::loader(const std::string& fileName) const {
    auto it = loaders_.find(fileName);
    return it == loaders_.end() ? nullptr : it->second.get();
}
