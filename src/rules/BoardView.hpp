#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ObjectId.hpp"
#include "rules/BoardPoint.hpp"
#include "rules/Personality.hpp"

namespace vl {

// A copy of one piece as deciding code may know it.
struct PieceView {
    ObjectId id;      // names the piece in a decision
    std::string tag;  // "PlayerUnit", "EnemyUnit", "NeutralUnit", "Queen", "Doodad", "Powerup"
    // Units.
    std::string unitClass;
    std::int32_t Str = 0;
    std::int32_t MaxStr = 0;
    std::vector<std::string> Statuses;
    Personality personality = Personality::None;
    // Obstacles: a tall one stops shots, a short one does not.
    bool tall = true;
    // Powerups.
    std::string powerupClass;
    std::int32_t powerupLevel = 0;

    bool IsUnit() const {
        return tag == "PlayerUnit" || tag == "EnemyUnit" || tag == "NeutralUnit" || tag == "Queen";
    }
    bool HasStatus(const std::string& status) const;
};

// A copy of one tile: its terrain and what stands on it.
struct CellView {
    bool exists = false;  // false where the scene has no tile
    bool walkable = false;
    bool water = false;
    bool camp = false;
    std::optional<PieceView> occupant;
};

// What every deciding function reads: the whole board copied at one moment. Asking a
// decision ahead (forecasts, intents, tests) reads a view and changes nothing.
struct BoardView {
    std::array<std::array<CellView, kBoardSize>, kBoardSize> cells;  // [bx][by]

    // Nullptr off the board.
    const CellView* At(int x, int y) const { return IsCellOnBoard(x, y) ? &cells[x][y] : nullptr; }
    const CellView* At(Cell c) const { return At(c.x, c.y); }
    // The occupant of a cell, or nullptr for an empty or missing cell.
    const PieceView* OccupantAt(int x, int y) const;
    bool IsEmpty(int x, int y) const;
    // The cell a piece stands on, when it is on the board.
    std::optional<Cell> CellOf(ObjectId piece) const;
    // A cell a piece may be put on: a walkable tile with nobody on it.
    bool IsFreeGround(int x, int y) const;
    // Every such cell, row by row (y outer, x inner).
    std::vector<Cell> FreeGround() const;
    // The first such cell among the eight around `c`, in a fixed order, or none.
    std::optional<Cell> NearestFreeGround(Cell c) const;
};

}  // namespace vl
