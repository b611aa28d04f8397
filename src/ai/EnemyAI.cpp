#include "ai/EnemyAI.hpp"

#include "board/BoardCapture.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/scene/SceneObject.hpp"
#include "rules/EnemyDecision.hpp"
#include "units/UnitScript.hpp"

namespace vl {

TileScript* EnemyAI::SelectTile(SimpleBoard& board) {
    if (personality == Personality::None) return nullptr;
    const Vec2 at = WorldToBoard(object().Position().xy());
    if (board.IsOffBoard(at)) return nullptr;
    const UnitScript* unit = object().GetComponent<UnitScript>();
    const std::optional<Cell> choice =
        DecideEnemyTile(CaptureBoard(board), TruncateToCell(at), unit ? unit->unitClass : "", personality);
    return choice ? board.Tiles[choice->x][choice->y].Get() : nullptr;
}

void EnemyAI::Describe(ComponentType& type) {
    type.Field("personality", &EnemyAI::personality);
}

}  // namespace vl
