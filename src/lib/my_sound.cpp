/*
 * Plays one recording on at most one channel at a time and keeps its volume, repeats, pause and
 * fade. Every playback begins in start(), which draws a new serial so that end events of earlier
 * ones can be told apart. A fade is a table of volumes that _fadeStep walks as the playback
 * position enters new 100-ms steps, so it stands still during a pause; the owner has to keep
 * calling _fadeStep and stop the sound when it answers true.
 */
#include "lib/my_sound.h"

#include <algorithm>

MySound::MySound(plat::AudioOut& out, std::string name_, int64_t startTime_, int loops_, double volume_,
                 bool decodeNow)
    : name(std::move(name_)),
      startTime(std::max<int64_t>(0, startTime_)),
      loops(std::max(1, loops_)),
      volume(std::max(0.0, volume_)),
      out_(out),
      level_(volume),
      self_(std::make_shared<MySound*>(this)),
      streamed_(!decodeNow) {
    if (decodeNow) ensureSound();
}

MySound::~MySound() { stopChannel(); }

void MySound::ensureSound() {
    if (sound) return;
    sound = streamed_ ? out_.stream(name) : out_.load(name);
    // An empty recording takes the place of a null result, so the next play does not try the file
    // again unless the recording was released.
    if (!sound) sound = std::make_shared<plat::SoundData>();
    lengthSteps = std::max<int64_t>(0, (sound->lengthMs() - startTime) / STEP_MS);
}

void MySound::stopChannel() {
    if (channel == 0) return;
    out_.stop(channel);
    channel = 0;
}

void MySound::applyLevel(double level) {
    // Kept even while muted, so _unmute returns to the volume the fade has reached by then.
    level_ = level;
    if (channel != 0) out_.setVolume(channel, muteFlg ? 0.0 : level_);
}

void MySound::_play(int fadeInMs) {
    ensureSound();
    stopChannel();
    const int n = fadeInMs / int(STEP_MS);
    if (fadeInMs > 0 && n > 0) {
        fadeMode = FADE_IN;
        fadeLength = n;
        fadeTable.assign(size_t(n) + 1, 0.0);
        // Volume 0.8 over 400 ms gives 0, 0.2, 0.4, 0.6 and 0.8; a fade shorter than 100 ms has no
        // steps and is skipped.
        for (int i = 0; i <= n; ++i) fadeTable[size_t(i)] = std::min(volume, volume * i / n);
        fadeStep = 0;
        lastStep = stepOf(startTime);
        level_ = 0;
    } else if (fadeMode != FADE_NONE) {
        level_ = fadeTable[size_t(fadeStep)];
    } else {
        level_ = volume;
    }
    resumeFlg = false;
    start();
}

// Plays from the start offset, or from the remembered position when continuing. Each playback
// runs once through the recording; a sound that repeats keeps its channel, which turns back to
// the start offset by itself without a gap, and each turn counts as one repetition.
void MySound::start() {
    const int64_t from = resumeFlg ? stopPosition : startTime;
    resumeFlg = false;
    chudanFlg = false;
    playFlg = true;
    const uint64_t serial = ++serial_;
    std::weak_ptr<MySound*> weak = self_;
    channel = out_.play(sound, from, muteFlg ? 0.0 : level_,
                        [weak, serial] {
                            if (auto self = weak.lock()) (*self)->onPlaybackEnd(serial);
                        },
                        loops > 1 ? startTime : -1);
}

void MySound::onPlaybackEnd(uint64_t serial) {
    if (serial != serial_ || !playFlg) return;
    ++loopCount;
    if (loopCount >= loops) _stop();
}

void MySound::_stop() {
    // Read first, because stopChannel gives up the channel whose position is wanted.
    if (channel != 0) stopPosition = out_.position(channel);
    stopChannel();
    ++serial_;
    playFlg = false;
    chudanFlg = false;
    resumeFlg = false;
    fadeMode = FADE_NONE;
    fadeTable.clear();
    fadeLength = 0;
    fadeStep = 0;
    lastStep = -1;
    loopCount = 0;
}

void MySound::releaseRecording() {
    if (!playFlg && !chudanFlg && channel == 0) sound.reset();
}

void MySound::_chudan() {
    if (!playFlg) return;
    // _stop clears the fade and the repeat count, so both are saved around it; the stopPosition it
    // records is where _rePlay continues.
    const int mode = fadeMode;
    auto table = fadeTable;
    const int length = fadeLength, step = fadeStep;
    const int64_t last = lastStep;
    const int count = loopCount;
    _stop();
    fadeMode = mode;
    fadeTable = std::move(table);
    fadeLength = length;
    fadeStep = step;
    lastStep = last;
    loopCount = count;
    chudanFlg = true;
    resumeFlg = true;
}

void MySound::_rePlay() {
    if (!chudanFlg) return;
    ensureSound();
    level_ = fadeMode != FADE_NONE ? fadeTable[size_t(fadeStep)] : volume;
    start();
}

void MySound::_mute() {
    muteFlg = true;
    if (playFlg && channel != 0) out_.setVolume(channel, 0.0);
}

void MySound::_unmute() {
    muteFlg = false;
    if (playFlg && channel != 0) out_.setVolume(channel, level_);
}

void MySound::_fadeOut(int msec) {
    if (!playFlg) return;
    const int n = std::max(1, msec / int(STEP_MS));
    // Starts from the present level, so a fade-out that interrupts a fade-in does not jump: 0.5 in
    // four steps runs 0.5, 0.375, 0.25, 0.125, 0.
    const double v = level_;
    fadeMode = FADE_OUT;
    fadeLength = n;
    fadeTable.assign(size_t(n) + 1, 0.0);
    for (int i = 0; i <= n; ++i) fadeTable[size_t(i)] = std::max(0.0, v - v * i / n);
    fadeStep = 0;
    lastStep = stepOf(position());
}

bool MySound::_fadeStep() {
    if (!playFlg || channel == 0 || fadeMode == FADE_NONE) return false;
    const int64_t p = stepOf(out_.position(channel));
    // Any change of step advances the fade by one, even a jump over several steps or back to the
    // start offset on a repeat.
    if (p == lastStep) return false;
    lastStep = p;
    ++fadeStep;
    if (fadeMode == FADE_IN) {
        if (fadeStep >= fadeLength) {
            fadeMode = FADE_NONE;
            fadeTable.clear();
            fadeLength = 0;
            fadeStep = 0;
            applyLevel(volume);
        } else {
            applyLevel(fadeTable[size_t(fadeStep)]);
        }
        return false;
    }
    // The table's final 0 is not applied here; the owner's stop ends the sound instead.
    if (fadeStep >= fadeLength) return true;
    applyLevel(fadeTable[size_t(fadeStep)]);
    return false;
}

int64_t MySound::position() const { return channel != 0 ? out_.position(channel) : stopPosition; }
