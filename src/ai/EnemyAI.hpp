#pragma once
#include <optional>
#include <string_view>

#include "ai/Personality.hpp"
#include "board/BoardPoint.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;
struct BoardView;

// The cell an enemy's turn acts on, decided from a view of the board: the Queen when she is
// in reach, a player unit in reach for those who fight them, else the first step toward her.
// None when the enemy does nothing this turn. Asking changes nothing, so the same call can
// show an enemy's intent.
std::optional<Cell> DecideEnemyTile(const BoardView& view, Cell unit, std::string_view unitClass,
                                    Personality personality);

// An enemy's decisions: it captures the board and asks DecideEnemyTile.
class EnemyAI : public Component {
public:
    Personality personality = Personality::None;

    // The tile the unit's turn acts on, or none.
    TileScript* SelectTile(SimpleBoard& board);
    static void Describe(ComponentType& type);
};

}  // namespace vl
