/*
 * Converts between 16-bit PCM WAV bytes and SoundData. wavLayout walks the RIFF chunks through a
 * caller-supplied read function, so it can locate the samples without holding the whole input;
 * decodeWav runs it over bytes in memory and then copies the samples out. encodeWav goes the other
 * way and writes a fixed 44-byte header followed by the samples. Numbers are assembled and split
 * byte by byte as little-endian, whatever the host's byte order.
 */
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

// Returns at the first data chunk, so chunks after it are not looked at. Unknown chunks are
// skipped; a failed read or an unsupported format gives nullopt.
std::optional<WavLayout> wavLayout(int64_t size, const std::function<bool(int64_t, unsigned char*, int)>& readAt) {
    unsigned char head[12];
    if (size < 12 || !readAt(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    bool haveFormat = false;
    WavLayout layout;
    int64_t pos = 12;
    while (pos + 8 <= size) {
        unsigned char chunk[8];
        if (!readAt(pos, chunk, 8)) return std::nullopt;
        const uint32_t length = le32(chunk + 4);
        const int64_t body = pos + 8;
        // Compared by subtraction from size, which cannot go negative here because the loop
        // condition guarantees body <= size. Later reads in this chunk depend on this check.
        if (int64_t(length) > size - body) return std::nullopt;  // a chunk running past the end: damaged
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char f[40];
            // Only 16 bytes of f are filled when the chunk is shorter than 40, so f + 24 may be
            // read only after the length check below.
            if (length < 16 || !readAt(body, f, length >= 40 ? 40 : 16)) return std::nullopt;
            uint16_t format = le16(f);
            const int channels = le16(f + 2);
            const uint32_t sampleRate = le32(f + 4);
            const uint16_t blockAlign = le16(f + 12);
            const uint16_t bits = le16(f + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID begins with the plain format code.
                if (length < 40) return std::nullopt;
                format = le16(f + 24);
            }
            if (format != kFormatPcm || bits != 16 || (channels != 1 && channels != 2) || sampleRate == 0 ||
                sampleRate > uint32_t(kMaxRate) || blockAlign != channels * 2)
                return std::nullopt;
            layout.sampleRate = int(sampleRate);
            layout.channels = channels;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size comes from the format, so fmt must precede data; this also keeps the
            // divisor below non-zero.
            if (!haveFormat) return std::nullopt;
            layout.dataOffset = body;
            // For example, 10 bytes of stereo give 10 / 4 = 2 frames.
            layout.frames = int64_t(length) / (int64_t(layout.channels) * 2);  // a trailing partial frame is dropped
            return layout;
        }
        // A chunk of length 5 advances by 6 past its body.
        pos = body + length + (length & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

SoundData decodeWav(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto layout = wavLayout(int64_t(bytes.size()), [&](int64_t at, unsigned char* dst, int n) {
        std::memcpy(dst, p + at, size_t(n));  // the walker reads only inside the size it was given
        return true;
    });
    if (!layout) return {};
    SoundData sound;
    sound.sampleRate = layout->sampleRate;
    sound.channels = layout->channels;
    sound.samples.resize(size_t(layout->frames) * size_t(layout->channels));
    const unsigned char* s = p + layout->dataOffset;
    // The cast restores the sign: bytes FF FF become -1.
    for (size_t i = 0; i < sound.samples.size(); ++i, s += 2) sound.samples[i] = int16_t(le16(s));
    return sound;
}

std::string encodeWav(const SoundData& sound) {
    // A channel count of zero or less is written as mono, so the block size is never 0 for it.
    const int channels = sound.channels > 0 ? sound.channels : 1;
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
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
