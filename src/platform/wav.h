#pragma once
// WAV files: decoding of 16-bit PCM (mono or stereo, any rate) and encoding of a recording.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace plat {

// The recording held by a RIFF/WAVE file of 16-bit PCM with one or two channels. Anything else
// (another sample format, more channels, a truncated or damaged file) gives an empty recording.
SoundData decodeWav(std::string_view bytes);

// Where the samples of such a file lie, found by reading its headers alone: its format, and the
// data chunk's offset and length in whole frames. `readAt` fills n bytes from an offset below
// `size` and answers false when it cannot.
struct WavLayout {
    int sampleRate = 0;
    int channels = 0;
    int64_t dataOffset = 0;
    int64_t frames = 0;
};
std::optional<WavLayout> wavLayout(int64_t size, const std::function<bool(int64_t, unsigned char*, int)>& readAt);

// A canonical 16-bit PCM WAV file of the recording (channels and rate as given).
std::string encodeWav(const SoundData& sound);

}  // namespace plat
