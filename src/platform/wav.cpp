#include "platform/wav.h"

#include <cstdint>
#include <cstring>

namespace plat {
namespace {

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 768000;

}  // namespace

SoundData decodeWav(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return {};

    bool haveFormat = false;
    int channels = 0, rate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = p + pos;
        const uint32_t length = le32(chunk + 4);
        const size_t body = pos + 8;
        if (length > size - body) return {};  // a chunk running past the end: damaged
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return {};
            uint16_t format = le16(p + body);
            channels = le16(p + body + 2);
            uint32_t sampleRate = le32(p + body + 4);
            uint16_t blockAlign = le16(p + body + 12);
            uint16_t bits = le16(p + body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID begins with the plain format code.
                if (length < 40) return {};
                format = le16(p + body + 24);
            }
            if (format != kFormatPcm || bits != 16 || (channels != 1 && channels != 2) ||
                sampleRate == 0 || sampleRate > uint32_t(kMaxRate) || blockAlign != channels * 2)
                return {};
            rate = int(sampleRate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return {};
            SoundData sound;
            sound.sampleRate = rate;
            sound.channels = channels;
            const size_t frames = length / (size_t(channels) * 2);  // a trailing partial frame is dropped
            sound.samples.resize(frames * size_t(channels));
            const unsigned char* s = p + body;
            for (size_t i = 0; i < sound.samples.size(); ++i, s += 2) sound.samples[i] = int16_t(le16(s));
            return sound;
        }
        pos = body + length + (length & 1);  // chunks are padded to even sizes
    }
    return {};
}

std::string encodeWav(const SoundData& sound) {
    const int channels = sound.channels > 0 ? sound.channels : 1;
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, uint16_t(channels));
    put32(out, uint32_t(sound.sampleRate));
    put32(out, uint32_t(sound.sampleRate) * uint32_t(channels) * 2);
    put16(out, uint16_t(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t v : sound.samples) put16(out, uint16_t(v));
    return out;
}

}  // namespace plat
