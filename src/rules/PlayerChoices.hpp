#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;
struct PieceView;

// One tile a player's turn marks: the colour it shows and whether a tap on it is taken.
struct TileMark {
    Cell cell;
    std::string colour;  // "green" hold, "blue" move, "red" attack or shot, "white" an outline
    bool selectable = false;
    bool operator==(const TileMark&) const = default;
};
using TileMarks = std::vector<TileMark>;

// What a free turn of `unit`, standing on board point `at`, offers: its own tile, its moves, the
// enemies it may strike or shoot. In the order they are marked; a tile marked twice shows its
// last mark. Nothing when `at` is not on a tile. Reads the view only.
TileMarks DecidePlayerChoices(const BoardView& view, Vec2 at, const PieceView& unit);

// Directed play: the unit's tile and the moves a directed turn shows outlined in white, then the
// one tile the script allows offered, green for holding, red for an enemy, blue otherwise.
TileMarks DecideDirectedChoices(const BoardView& view, Vec2 at, const PieceView& unit, Vec2 allowedTilePos);

// One candidate of a pattern: adds its mark, if any, and tells whether a ray may go on past it.
bool HighlightMove(const BoardView& view, TileMarks& marks, Vec2 pos, bool canAtk, bool inWater);
bool OutlineMove(const BoardView& view, TileMarks& marks, Vec2 pos, bool canAtk, bool inWater);

// What a shot by a unit tagged `otherTag` meets on `tileLoc`: 0 it flies on, 1 the line ends
// here, 2 a target.
std::int32_t ShootableCode(const BoardView& view, Vec2 tileLoc, const std::string& otherTag);
// Every target on the eight lines of fire from `startPos`, marked red.
void HighlightAllArrowTargets(const BoardView& view, TileMarks& marks, Vec2 startPos,
                              const std::string& unitTag);
// The nearest opposing unit on the four straight lines from the shooter on `shooter`, or none.
std::optional<Cell> FindArrowTarget(const BoardView& view, Cell shooter);

}  // namespace vl
