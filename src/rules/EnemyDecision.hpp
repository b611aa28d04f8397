#pragma once
#include <optional>
#include <string_view>

#include "rules/BoardPoint.hpp"
#include "rules/Personality.hpp"

namespace vl {

struct BoardView;

// The cell an enemy's turn acts on, decided from a view of the board: the Queen when she is
// in reach, a player unit in reach for those who fight them, else the first step toward her.
// None when the enemy does nothing this turn. Asking changes nothing, so the same call can
// show an enemy's intent.
std::optional<Cell> DecideEnemyTile(const BoardView& view, Cell unit, std::string_view unitClass,
                                    Personality personality);

}  // namespace vl
