#pragma once
#include <span>

#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;

// What the Queen does at her turn.
enum class QueenMove { Walk, Hold, Arrived };
struct QueenStep {
    QueenMove move = QueenMove::Arrived;
    Cell tile;  // the tile she walks onto; unset unless she walks
};

// The Queen's next step along the tiles still to walk (front first): she waits while an enemy
// stands on the next tile or it cannot be walked on, and has arrived once none are left. Asking
// changes nothing, so the same call can lay out her timeline.
QueenStep NextQueenStep(const BoardView& view, std::span<const Cell> remainingPath);

}  // namespace vl
