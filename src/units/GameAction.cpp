/*
 * Turns a trap into spawn steps for the inherited runner. Each step creates its enemy when built,
 * so the whole ambush appears during Begin, before any step is polled.
 */
#include "units/GameAction.hpp"

#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "units/ActSpawnEnemy.hpp"
#include "units/TurnCycle.hpp"

namespace vl {

void GameAction::Begin(UnitScript* activator, TileScript* target, const std::string& trapType,
                       std::int32_t trapPower) {
    Activator = activator;
    targetTile = target;
    acts.clear();
    iActs = 0;
    IsComplete = false;
    TurnCycle* gm = gameMaster.Get();
    SimpleBoard* board = gm ? gm->PlayBoard() : nullptr;
    if (trapType == "Ambush1" && board) {
        std::vector<TileScript*> free = board->EmptyTiles();
        Random& random = engine().random();
        // No two enemies land on one tile; when the board runs out of room the ambush is smaller.
        for (std::int32_t i = 0; i < trapPower && !free.empty(); ++i) {
            // Both bounds are included, so five free tiles draw 0 to 4. The loop's empty check
            // keeps the upper bound from falling to -1.
            const auto pick =
                static_cast<std::size_t>(random.IntInclusive(0, static_cast<std::int32_t>(free.size()) - 1));
            acts.push_back(std::make_unique<ActSpawnEnemy>("ThugTest", *free[pick], nullptr, trapPower, *gm));
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    // Covers an unknown trap type, a missing board, no free tiles and a power of zero or less.
    if (acts.empty()) IsComplete = true;
}

void GameAction::Describe(ComponentType& type) {
    type.Field("gameMaster", &GameAction::gameMaster);
}

}  // namespace vl
