#pragma once
// One registered sound: its recording, how it repeats, its volume, the channel it plays on, and
// its pause, mute and fade state. MySoundManager drives it; the game talks to SoundMaster.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

class MySound {
public:
    enum Fade { FADE_NONE = 0, FADE_OUT = 1, FADE_IN = 2 };
    static constexpr int64_t STEP_MS = 100;  // fades move by one step per 100 ms of playback

    // decodeNow: decode the recording at once (effects, which must start without a delay), or
    // else open it on first use and read it from its file as it plays (music).
    MySound(plat::AudioOut& out, std::string name, int64_t startTime, int loops, double volume, bool decodeNow);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // Starts from the start offset; with fadeInMs >= 100 the volume rises from 0 over that time.
    void _play(int fadeInMs = 0);
    // Stops; remembers the position; clears the playing, paused and fade state and the count.
    void _stop();
    // Pauses a playing sound at its position, keeping its fade; _rePlay continues from there.
    void _chudan();
    void _rePlay();
    void _mute();
    void _unmute();
    // Lets a stopped sound's recording go; it is created again when the sound next plays. A
    // paused or playing sound keeps it.
    void releaseRecording();
    // Starts fading the sound out from its present volume over msec.
    void _fadeOut(int msec);
    // One per-frame fade update. True when a fade-out has used up its steps (the owner stops the
    // sound then).
    bool _fadeStep();

    bool isPlaying() const { return playFlg; }
    bool isPaused() const { return chudanFlg; }
    // Position in ms from the start of the recording (the remembered one when not playing).
    int64_t position() const;
    // The volume the sound is heard at, ignoring the mute (the fade step's while fading).
    double level() const { return level_; }

    // ---- state (read by the manager and tests) ----
    const std::string name;
    plat::Sound sound;              // the recording, null until created
    int64_t lengthSteps = 0;        // playable length in 100-ms steps
    const int64_t startTime;        // ms
    const int loops;                // repetitions, at least 1
    const double volume;
    plat::AudioOut::ChannelId channel = 0;
    bool playFlg = false;
    bool muteFlg = false;
    bool chudanFlg = false;         // paused (suspended)
    bool resumeFlg = false;         // the next start continues from stopPosition
    int64_t stopPosition = 0;
    int loopCount = 0;              // repetitions completed
    int fadeMode = FADE_NONE;
    std::vector<double> fadeTable;  // volume at each step
    int fadeLength = 0;             // steps
    int fadeStep = 0;
    int64_t lastStep = -1;          // last 100-ms step of the playback position seen

private:
    void ensureSound();
    void start();
    void stopChannel();
    void applyLevel(double level);
    void onPlaybackEnd(uint64_t serial);
    int64_t stepOf(int64_t positionMs) const { return (positionMs + STEP_MS - 1) / STEP_MS; }

    plat::AudioOut& out_;
    double level_ = 0;
    uint64_t serial_ = 0;                // counts playbacks: a late end event of an earlier one is ignored
    std::shared_ptr<MySound*> self_;     // end events of a sound that is gone find nothing
    const bool streamed_;                // read from the file while playing
};
