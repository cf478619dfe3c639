/*
 * Keeps effects and tunes in two maps keyed by name and passes each call on to the sound found
 * there; an unknown name finds null and the call does nothing. nowBGM_ holds the current tune's
 * name, and the calls that pause, resume, fade or stop music go through it. It is empty when no
 * tune is current, and as addBGM refuses empty names, that lookup then finds nothing. _loop moves
 * fades on and stops the sounds whose fade step reports true.
 */
#include "lib/my_sound_manager.h"

#include <algorithm>
#include <cmath>

namespace {
// std::clamp would let NaN through, so input that is not finite is caught first and gives silence:
// infinity becomes 0, while 3.0 becomes 2.5 and -1 becomes 0.
double capVolume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, MySoundManager::MAX_VOLUME) : 0.0; }
}  // namespace

MySoundManager::MySoundManager(plat::AudioOut& out) : out_(out) {}

MySoundManager::~MySoundManager() = default;

MySound* MySoundManager::find(const Registry& r, const std::string& name) {
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::getSE(const std::string& name) const { return find(se_, name); }
MySound* MySoundManager::getBGM(const std::string& name) const { return find(bgm_, name); }

void MySoundManager::addSE(const std::string& name, int64_t startTime, int loops, double volume) {
    if (name.empty() || se_.count(name)) return;
    auto s = std::make_unique<MySound>(out_, name, startTime, loops, capVolume(volume), true);
    // volOffSE reaches just the sounds already in the map, so one added during a mute has to take
    // the state from the flag.
    if (seMute_) s->_mute();
    se_.emplace(name, std::move(s));
}

void MySoundManager::addBGM(const std::string& name, int64_t startTime, int loops, double volume) {
    if (name.empty() || bgm_.count(name)) return;
    auto s = std::make_unique<MySound>(out_, name, startTime, loops, capVolume(volume), false);
    if (bgmMute_) s->_mute();
    bgm_.emplace(name, std::move(s));
}

void MySoundManager::playBGM(const std::string& name, int fadeInMs) {
    MySound* s = getBGM(name);
    if (!s || name == nowBGM_) return;
    // This clears nowBGM_, so the new name is stored after it. A caller passing nowBGM() itself
    // has already left by the check above, so `name` is not emptied here.
    stopBGM();
    s->_stop();
    s->_play(fadeInMs);
    nowBGM_ = name;
}

void MySoundManager::stopBGM() {
    // A tune holds its whole recording (about 5 MB): one that ended gives it back, so that a long
    // session holds the tune it plays, not every tune it has heard.
    if (MySound* s = getBGM(nowBGM_)) {
        s->_stop();
        s->releaseRecording();
    }
    nowBGM_.clear();
}

void MySoundManager::stopFadeBGM(int msec) {
    MySound* s = getBGM(nowBGM_);
    if (!s) return;
    // _loop skips sounds that are not playing, so a fade set on one would never finish; such a
    // tune is stopped directly.
    if (!s->isPlaying() || msec < int(MySound::STEP_MS)) {
        stopBGM();
        return;
    }
    s->_fadeOut(msec);
}

void MySoundManager::chudanBGM() {
    if (MySound* s = getBGM(nowBGM_)) s->_chudan();
}

void MySoundManager::rePlayBGM() {
    if (MySound* s = getBGM(nowBGM_)) s->_rePlay();
}

void MySoundManager::playSE(const std::string& name) {
    MySound* s = getSE(name);
    if (!s) return;
    s->_stop();  // an effect never overlaps itself
    s->_play();
}

void MySoundManager::stopSE(const std::string& name) {
    if (MySound* s = getSE(name)) s->_stop();
}

void MySoundManager::stopSEAll() {
    for (auto& [name, s] : se_) s->_stop();
}

void MySoundManager::chudanSEAll() {
    for (auto& [name, s] : se_) s->_chudan();
}

void MySoundManager::rePlaySEAll() {
    for (auto& [name, s] : se_) s->_rePlay();
}

void MySoundManager::volOffBGM() {
    bgmMute_ = true;
    for (auto& [name, s] : bgm_) s->_mute();
}

void MySoundManager::volOnBGM() {
    bgmMute_ = false;
    for (auto& [name, s] : bgm_) s->_unmute();
}

void MySoundManager::volOffSE() {
    seMute_ = true;
    for (auto& [name, s] : se_) s->_mute();
}

void MySoundManager::volOnSE() {
    seMute_ = false;
    for (auto& [name, s] : se_) s->_unmute();
}

void MySoundManager::_loop() {
    for (auto& [name, s] : bgm_) {
        if (!s->isPlaying() || s->fadeMode == MySound::FADE_NONE) continue;
        if (!s->_fadeStep()) continue;
        // The current tune ends through stopBGM, which also releases its recording and clears
        // nowBGM_, so playBGM can start the same name again. The map itself is not changed, so the
        // iteration stays valid.
        if (name == nowBGM_)
            stopBGM();
        else
            s->_stop();
    }
}
