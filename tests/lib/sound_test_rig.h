#pragma once
// A sound rig for the toolkit's tests: fake clock, real loop, the clock-driven mixer and small
// recordings made here for every name of the catalogue (effects 600 ms, tunes 30 s).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "lib/sound_master.h"
#include "platform/audio_mixer.h"
#include "platform/clock.h"
#include "platform/loop.h"
#include "platform/storage.h"
#include "platform/wav.h"

namespace sound_test {

class MemAppData final : public plat::AppData {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    std::string pathOf(const std::string&) const override { return ""; }
};

// A quiet stereo tone of the given length.
inline std::string toneWav(int64_t ms, int rate = 44100) {
    plat::SoundData s;
    s.sampleRate = rate;
    s.channels = 2;
    const int64_t n = ms * rate / 1000;
    s.samples.resize(size_t(2 * n));
    for (int64_t i = 0; i < n; ++i) s.samples[size_t(2 * i)] = s.samples[size_t(2 * i + 1)] = int16_t((i % 100) * 40 - 2000);
    return plat::encodeWav(s);
}

constexpr int64_t kEffectMs = 600;
constexpr int64_t kTuneMs = 30000;

struct Rig {
    plat::FakeClock clock;
    plat::Loop loop{clock};
    MemAppData data;
    plat::NullAudioOut out{data, loop};
    std::optional<SoundMaster> master;

    explicit Rig(int soundNg = 0) {
        for (const auto& e : SoundMaster::catalogue())
            data.files["assets/sounds/" + std::string(e.name) + ".wav"] = toneWav(e.music ? kTuneMs : kEffectMs);
        master.emplace(out, soundNg);
    }
    SoundMaster& sm() { return *master; }
    MySound& bgm(const std::string& name) { return *sm().manager().getBGM(name); }
    MySound& se(const std::string& name) { return *sm().manager().getSE(name); }

    // One frame: the clock moves on, the loop ticks, the sound catalogue updates.
    void frame(int64_t ms) {
        clock.advance(ms);
        loop.tick();
        sm()._loop();
    }
    void run(int64_t ms, int64_t step = 100) {
        for (; ms >= step; ms -= step) frame(step);
        if (ms > 0) frame(ms);
    }
    // The volume the output gives the sound's channel now (0 without a channel).
    double heard(const MySound& s) const { return s.channel ? out.volume(s.channel) : 0.0; }
};

}  // namespace sound_test
