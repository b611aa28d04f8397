#pragma once
#include "units/ActionRunner.hpp"

namespace vl {

// Plays map-event actions (ambushes dropped onto the board).
class GameAction : public ActionRunner {};

}  // namespace vl
