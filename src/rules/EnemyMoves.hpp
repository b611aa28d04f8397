#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/BoardPoint.hpp"
#include "rules/MovePattern.hpp"

namespace vl {

struct BoardView;

// What a tile offers a computer-led unit (the result of TileAvailableForEnemy).
inline constexpr std::int32_t kEnemyTileBlocked = 0;
inline constexpr std::int32_t kEnemyTileFree = 1;
inline constexpr std::int32_t kEnemyTileAttackable = 2;  // the Queen or a player unit

// The pattern of a class name, in any letter case.
MovePattern PatternOfClass(std::string_view unitClass);

// The tiles of one move list, in order, without allocating: no pattern lists more than 16.
class EnemyMoveList {
public:
    static constexpr std::size_t kCapacity = 16;

    void push_back(Cell c) { cells_[size_++] = c; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Cell& operator[](std::size_t i) const { return cells_[i]; }
    const Cell* begin() const { return cells_.data(); }
    const Cell* end() const { return cells_.data() + size_; }

private:
    std::array<Cell, kCapacity> cells_{};
    std::size_t size_ = 0;
};

// 0 blocked (off the board, not walkable, or holding what the unit may neither enter nor
// attack), 1 free, 2 attackable. A unit in water neither attacks nor enters occupied tiles;
// AtkOnly asks only whether the tile can be attacked.
std::int32_t TileAvailableForEnemy(const BoardView& view, Vec2 pos, bool ignorePlayerUnits, bool InWater,
                                   bool AtkOnly);

// The tiles a unit of the pattern standing on `from` may move to or attack, in pattern order.
// Planning (ignorePlayerUnits) treats player units as free ground; IncludeRanged adds the
// spearman's reach attacks.
EnemyMoveList MovesOfPattern(const BoardView& view, Cell from, MovePattern pattern, bool ignorePlayerUnits,
                             bool IncludeRanged);

// The same from a class name and a float board point; empty off the board.
EnemyMoveList GetAvailableEnemyMoves(const BoardView& view, Vec2 BoardPos, std::string_view unitClass,
                                     bool ignorePlayerUnits, bool IncludeRanged);

}  // namespace vl
