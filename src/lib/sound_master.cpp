/*
 * Registers a fixed table of sounds with the manager and applies the player's sound setting, on a
 * given output or on the runtime's own. When the runtime offers none, a silent output owned by the
 * object takes its place, so the calls work the same way. Suspending, resuming and stopping
 * everything go to the tune first and then to the effects.
 */
#include "lib/sound_master.h"

#include "platform/runtime.h"

namespace {

// Stands in when no runtime output exists: every recording is empty and every playback ends at
// once, so the game goes on without sound.
class NoAudioOut final : public plat::AudioOut {
public:
    // An empty recording and not null, so the caller gets an object it can read.
    plat::Sound load(const std::string&) override { return std::make_shared<plat::SoundData>(); }
    ChannelId play(const plat::Sound&, int64_t, double, std::function<void()>, int64_t) override { return 0; }
    void stop(ChannelId) override {}
    void setVolume(ChannelId, double) override {}
    int64_t position(ChannelId) const override { return 0; }
    bool isPlaying(ChannelId) const override { return false; }
};

std::unique_ptr<plat::AudioOut> fallbackFor(plat::AudioOut* out) {
    return out ? nullptr : std::make_unique<NoAudioOut>();
}

// Null both without a runtime and with a runtime that has no audio output; fallbackFor builds the
// silent output in either case.
plat::AudioOut* runtimeAudio() { return plat::hasRuntime() ? plat::rt().audio : nullptr; }

}  // namespace

const std::array<SoundMaster::Entry, SoundMaster::SOUND_COUNT>& SoundMaster::catalogue() {
    // The 15 effects and 4 tunes must match SOUND_COUNT. An extra row does not compile, but a
    // missing one would leave an entry with a null name, from which registerAll cannot build a
    // string.
    static const std::array<Entry, SOUND_COUNT> table{{
        {"SE_CLICK", false, 0},
        {"SE_CANCEL", false, 0},
        {"SE_TUTI", false, 0},
        {"SE_RES", false, 0},
        {"SE_BADHAIRU", false, 0},
        {"SE_NORMALHAIRU", false, 0},
        {"SE_KARENISURU", false, 0},
        {"SE_TITLE", false, 0},
        {"SE_HEART_GEN", false, 0},
        {"SE_HEART_DAI", false, 0},
        {"SE_HEART_TYU", false, 0},
        {"SE_TICKET", false, 0},
        {"SE_ZITAN", false, 0},
        {"SE_KAKERA", false, 0},
        {"SE_BUNKI", false, 0},
        {"BGM_BAD", true, 15},
        {"BGM_HAPPY", true, 20},
        {"BGM_NORMAL", true, 32},
        {"BGM_OP", true, 24},  // the opening and the title
    }};
    return table;
}

SoundMaster::SoundMaster(plat::AudioOut& out, int soundNg) : manager_(out) { registerAll(soundNg); }

// fallback_ is declared before manager_, so it is built first and destroyed last. The manager
// keeps a reference to the output, so this order must stay.
SoundMaster::SoundMaster(int soundNg)
    : fallback_(fallbackFor(runtimeAudio())),
      manager_(fallback_ ? *fallback_ : *runtimeAudio()) {
    registerAll(soundNg);
}

// Registers the catalogue in its order, then applies the player's sound setting.
void SoundMaster::registerAll(int soundNg) {
    for (const Entry& e : catalogue()) {
        if (e.music)
            manager_.addBGM(e.name, e.startTime, MySoundManager::BGM_LOOPS, 0.5);
        else
            manager_.addSE(e.name, e.startTime, 1, 1.0);
    }
    setSoundNg(soundNg);
}

void SoundMaster::setSoundNg(int soundNg) {
    if (soundNg == 1) {
        volOffBGM();
        volOffSE();
    } else {
        volOnBGM();
        volOnSE();
    }
}

void SoundMaster::_chudan() {
    chudanBGM();
    chudanSEAll();
}

void SoundMaster::_fukki() {
    rePlayBGM();
    rePlaySEAll();
}

void SoundMaster::stopAll() {
    stopBGM();
    stopSEAll();
}
