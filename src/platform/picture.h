#pragma once
// Pictures: decoded images by name from assets/pictures, and PNG encoding for sharing.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat {

class PictureData {
public:
    PictureData() : serial_(nextSerial()) {}
    virtual ~PictureData() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Unique for the run: tells a redrawn picture from the one it replaced (pictures never change).
    uint64_t serial() const { return serial_; }

private:
    static uint64_t nextSerial() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    uint64_t serial_;
};
// Null = no picture (a missing or broken file): it draws nothing and measures 0 x 0.
using Picture = std::shared_ptr<const PictureData>;

class DisplayObject;

class PictureStore {
public:
    virtual ~PictureStore() = default;
    // "face_1" looks for assets/pictures/face_1.png, then face_1.svg (drawn at its own size).
    virtual Picture load(const std::string& name) = 0;
    virtual std::optional<std::string> encodePng(const Picture& picture) = 0;
    // Draws an element (at its place on the stage) into a new picture of the given stage area.
    virtual Picture snapshot(const DisplayObject& root, int width, int height) = 0;
};

}  // namespace plat
