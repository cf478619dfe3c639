#pragma once
// The game's sound catalogue, owned by the application object. It registers every sound of the
// game by name and forwards the game's calls to the sound manager.
//
// The owner calls _loop() once per frame (fades advance there), _chudan() when the app is
// suspended and _fukki() when it comes back (or stopAll() after a long absence).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lib/my_sound_manager.h"

class SoundMaster {
public:
    struct Entry {
        const char* name;
        bool music;         // background tune (else effect)
        int64_t startTime;  // ms into the recording where each playback starts
    };
    static constexpr int SOUND_COUNT = 19;
    // Every sound of the game, in registration order.
    static const std::array<Entry, SOUND_COUNT>& catalogue();

    // soundNg: the player's sound setting (1 = sound off, anything else = on).
    SoundMaster(plat::AudioOut& out, int soundNg);
    // The same on the installed runtime's audio output (silent when there is none).
    explicit SoundMaster(int soundNg);

    void playBGM(const std::string& name) { manager_.playBGM(name); }
    void playFadeBGM(const std::string& name, int msec = 1000) { manager_.playFadeBGM(name, msec); }
    void stopBGM() { manager_.stopBGM(); }
    void stopFadeBGM(int msec = 1000) { manager_.stopFadeBGM(msec); }
    void chudanBGM() { manager_.chudanBGM(); }
    void rePlayBGM() { manager_.rePlayBGM(); }

    void playSE(const std::string& name) { manager_.playSE(name); }
    void stopSE(const std::string& name) { manager_.stopSE(name); }
    void stopSEAll() { manager_.stopSEAll(); }
    void chudanSEAll() { manager_.chudanSEAll(); }
    void rePlaySEAll() { manager_.rePlaySEAll(); }

    void volOffBGM() { manager_.volOffBGM(); }
    void volOffSE() { manager_.volOffSE(); }
    void volOnBGM() { manager_.volOnBGM(); }
    void volOnSE() { manager_.volOnSE(); }
    // Applies the player's sound setting: 1 mutes tunes and effects, anything else unmutes both.
    void setSoundNg(int soundNg);

    // Per-frame update; call once in every frame of the game's loop.
    void _loop() { manager_._loop(); }
    // App suspended: pause the tune and every playing effect. Back again: continue them.
    void _chudan();
    void _fukki();
    // Stops the tune and every effect (a return after a long absence).
    void stopAll();

    const std::string& nowBGM() const { return manager_.nowBGM(); }
    MySoundManager& manager() { return manager_; }

private:
    void registerAll(int soundNg);
    std::unique_ptr<plat::AudioOut> fallback_;  // only when there is no output at all
    MySoundManager manager_;
};
