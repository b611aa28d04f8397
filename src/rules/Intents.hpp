#pragma once
#include <optional>
#include <span>
#include <vector>

#include "platform/core/ObjectId.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;

// What one enemy would do if the enemy phase began now.
enum class IntentKind {
    Move,         // walks or leaps to an empty tile
    Attack,       // fights the player unit on the tile
    AttackQueen,  // reaches the Queen: the map would be lost
    Hold,         // stays on its own tile
    Stunned,      // loses its turn to a stun
    Idle,         // takes no action (a guard with nothing in reach, no personality)
};

struct EnemyIntent {
    ObjectId unit;
    Cell from;                 // where it stands when its turn comes
    std::optional<Cell> tile;  // the tile its turn acts on; none when stunned or idle
    IntentKind kind = IntentKind::Idle;
};

// One of the Queen's coming steps; turn 1 is the coming Queen phase.
struct QueenIntent {
    Cell tile;
    int turn = 1;
};

struct IntentPlan {
    std::vector<EnemyIntent> enemies;  // in turn order
    std::vector<QueenIntent> queen;    // the rest of her path, in walking order
    bool queenHolds = false;           // her next tile is blocked once the enemies have acted
    bool mapLost = false;              // an enemy would reach her
};

// An enemy about to act: its piece and the board point of its position.
struct ActingEnemy {
    ObjectId unit;
    Vec2 point;
};

// The coming enemy phase and the Queen's walk, decided by the same deciding code the turns use:
// each enemy in turn order sees the board as the ones before it have left it (their moves and
// fights played out on a copy of the view). Changes nothing.
IntentPlan PlanIntents(BoardView view, std::span<const ActingEnemy> enemies, std::span<const Cell> queenPath);

// The fight or move a unit on `point` would make on `target`, played out on the view: pieces
// move, strengths change and the fallen leave. Returns the kind of act it was.
IntentKind PlayOutOnView(BoardView& view, ObjectId unit, Vec2 point, Cell target);

}  // namespace vl
