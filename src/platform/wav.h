#pragma once
// WAV files: decoding of 16-bit PCM (mono or stereo, any rate) and encoding of a recording.
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace plat {

// The recording held by a RIFF/WAVE file of 16-bit PCM with one or two channels. Anything else
// (another sample format, more channels, a truncated or damaged file) gives an empty recording.
SoundData decodeWav(std::string_view bytes);

// A canonical 16-bit PCM WAV file of the recording (channels and rate as given).
std::string encodeWav(const SoundData& sound);

}  // namespace plat
