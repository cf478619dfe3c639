#pragma once
// Text style and measurement. The text engine (Qt on the desktop) lays the text out; the display
// tree only asks for sizes, and the renderer draws the same layout.
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    double size = 26;           // font size in stage units
    uint32_t color = 0x3A2E33;  // 0xRRGGBB
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;         // extra space between lines
    double letterSpacing = 0;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct TextMetrics {
    double width = 0;   // widest line
    double height = 0;  // all lines
    int lines = 0;
};

// Opaque per-field cache that the text engine may keep (its layout).
struct TextLayoutCache {
    virtual ~TextLayoutCache() = default;
};

class TextField;

class TextEngine {
public:
    virtual ~TextEngine() = default;
    virtual TextMetrics measure(const TextField& field) = 0;
};

}  // namespace plat
