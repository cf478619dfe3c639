#pragma once
// The two popups around the endings that the talk opens above itself, the reset confirmation and
// the fragment popup, as the talk handles them. They belong to the scenes around the chat; these
// adapters let the talk drive them without knowing them.
#include <memory>

#include "screens/kobetu_talk.h"

class ResetPop;
class KakeraPop;

std::unique_ptr<TalkSidePopup> makeResetSidePopup(SceneContext& ctx);
// kakera: where the game scene keeps sight of the popup (it waits for its close).
std::unique_ptr<TalkSidePopup> makeKakeraSidePopup(SceneContext& ctx, KakeraPop*& kakera);
