/*
 * Gathers the enemies still to act and the Queen's remaining cells, then gives both to PlanIntents
 * with a capture of the board.
 */
#include "turns/IntentsNow.hpp"

#include "ai/QueenAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/scene/SceneObject.hpp"
#include "rules/BoardView.hpp"
#include "turns/GameMaster.hpp"
#include "units/BoardCapture.hpp"
#include "units/UnitScript.hpp"

namespace vl {

IntentPlan IntentsNow(const GameMaster& gm) {
    const SimpleBoard* board = gm.Board.Get();
    if (!board) return {};
    // In the enemy phase the current enemy has had its turn: index 2 starts the scan at 3, and -1
    // starts it at 0.
    const std::size_t first =
        gm.WhoseTurn == "enemy" && gm.curUnitInd >= 0 ? static_cast<std::size_t>(gm.curUnitInd) + 1 : 0;
    std::vector<ActingEnemy> enemies;
    for (std::size_t i = first; i < gm.EnemyUnits.size(); ++i) {
        const UnitScript* unit = gm.EnemyUnits[i].Get();
        // Gone units are skipped, not erased; the turn list is the cycle's to prune.
        if (!unit || !unit->object().ActiveInHierarchy()) continue;
        const Vec2 point = WorldToBoard(unit->object().Position().xy());
        if (board->IsOffBoard(point)) continue;
        enemies.push_back({unit->objectRef().Id(), point});
    }
    std::vector<Cell> path;
    if (const UnitScript* queen = gm.Queen.Get())
        if (const QueenAI* ai = queen->object().GetComponent<QueenAI>()) path = ai->RemainingCells();
    return PlanIntents(CaptureBoard(*board), enemies, path);
}

}  // namespace vl
