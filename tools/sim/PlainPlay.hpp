#pragma once
// The plain player at the game's own turns: the turn on offer read as he sees it, and his moves
// played as a player would make them.
#include <functional>
#include <vector>

#include "rules/PlainPlayer.hpp"

namespace vl {

class Engine;

// The plain player's moves for the turn on offer now, the one he makes first; empty when no
// turn waits for a tap or it offers no tile the unit may take.
std::vector<PlainMove> PlainMovesNow(Engine& engine);

// A press on the finish button, released in the frame after the one `runFrame` runs; false,
// with nothing run, when the button is not on show.
bool PressFinish(Engine& engine, const std::function<void()>& runFrame);

}  // namespace vl
