#pragma once
// The game's sounds, made by the synthesiser: effects (one-shot canvases) and the three music
// loops (circular canvases whose end joins their beginning).
#include <string>
#include <vector>

#include "synth.h"

namespace sg {

struct SoundEntry {
    const char* name;
    bool music;
    int startMs;  // music: the silence each recording begins with (its start offset)
    double peak;  // peak level the sound is normalised to (full scale = 1)
};

// Every sound of the game, in the game's catalogue order.
const std::vector<SoundEntry>& catalogue();

Canvas makeEffect(const std::string& name);
Canvas makeMusic(const std::string& name);

}  // namespace sg
