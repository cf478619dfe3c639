#pragma once
// The sound manager: two registries of sounds by name, effects and background music. One tune
// plays at a time (nowBGM), with optional fades; effects play independently, each never
// overlapping itself. Muting works per registry and also covers sounds already playing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "lib/my_sound.h"

class MySoundManager {
public:
    static constexpr double MAX_VOLUME = 2.5;
    static constexpr int BGM_LOOPS = 100000;

    // The output must outlive the manager.
    explicit MySoundManager(plat::AudioOut& out);
    ~MySoundManager();

    // Registration. An empty name or one already in the registry is ignored; volumes are capped
    // at MAX_VOLUME. Effects are decoded at once, tunes on first use.
    void addSE(const std::string& name, int64_t startTime = 0, int loops = 1, double volume = 1.0);
    void addBGM(const std::string& name, int64_t startTime = 0, int loops = BGM_LOOPS, double volume = 0.5);

    // The tune at its volume (fading in over fadeInMs when >= 100). Nothing happens when it is
    // already the current tune; otherwise the current tune stops at once. Unknown names change
    // nothing.
    void playBGM(const std::string& name, int fadeInMs = 0);
    void playFadeBGM(const std::string& name, int msec = 1000) { playBGM(name, msec); }
    void stopBGM();
    // Fades the current tune out over msec, then stops it (at once below 100 ms).
    void stopFadeBGM(int msec = 1000);
    void chudanBGM();
    void rePlayBGM();

    void playSE(const std::string& name);
    void stopSE(const std::string& name);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();

    void volOffBGM();
    void volOnBGM();
    void volOffSE();
    void volOnSE();

    // The per-frame update (fades). The owner calls it once per frame.
    void _loop();

    MySound* getSE(const std::string& name) const;
    MySound* getBGM(const std::string& name) const;
    const std::string& nowBGM() const { return nowBGM_; }
    bool bgmMuted() const { return bgmMute_; }
    bool seMuted() const { return seMute_; }
    plat::AudioOut& out() const { return out_; }

private:
    using Registry = std::map<std::string, std::unique_ptr<MySound>>;
    static MySound* find(const Registry& r, const std::string& name);

    plat::AudioOut& out_;
    Registry se_;
    Registry bgm_;
    std::string nowBGM_;
    bool bgmMute_ = false;
    bool seMute_ = false;
};
