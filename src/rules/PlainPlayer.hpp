#pragma once
#include <optional>
#include <vector>

#include "rules/BoardPoint.hpp"
#include "rules/BoardView.hpp"

namespace vl {

// A turn that waits for the player's tap, as a plain player sees it.
struct PlainTurn {
    PieceView unit;            // the soldier whose turn it is
    Vec2 point;                // its board point
    std::optional<Cell> home;  // the tile it stands on
    // The tiles it may take: offered by the board and allowed by a free turn, in the board's
    // order (bx outer).
    std::vector<Cell> tiles;
    std::vector<Cell> levers;  // triggers a soldier may still set off by stepping on them
    bool finishShown = false;  // the finish button is on show (no enemy is left)
};

// One move: the finish button, or a tap on a tile.
struct PlainMove {
    bool finish = false;
    Cell tile;
    bool operator==(const PlainMove&) const = default;
};

// The moves of a plain player, the one he makes first: the finish button; fights he comes out
// of ahead, the best trade first; levers; steps closing in on the nearest enemy or lever while
// keeping near the Queen (toward her when nothing is left to close in on); holding; and fights he
// would not survive last. Ties keep the board's order. Reads the view only.
std::vector<PlainMove> RankPlainMoves(const BoardView& view, const PlainTurn& turn);

}  // namespace vl
