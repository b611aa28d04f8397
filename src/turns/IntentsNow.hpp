#pragma once
#include "rules/Intents.hpp"

namespace vl {

class GameMaster;

// The coming enemy phase and the Queen's walk from the map as it stands now: every enemy of the
// turn list that is still to act (all of them outside the enemy phase, those after the current
// one during it) and the tiles left on her royal path.
IntentPlan IntentsNow(const GameMaster& gm);

}  // namespace vl
