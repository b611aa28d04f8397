#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/BoardPoint.hpp"
#include "rules/EnemyMoves.hpp"

namespace vl {

struct BoardView;

// One node of the walk toward the Queen. Every step costs 1 whatever its length.
struct AStarPath {
    std::int32_t g = 0;  // steps from the start
    std::int32_t h = 0;  // cells from here to the Queen
    std::int32_t parent =
        -1;  // the node this one was reached from (index among the search's nodes); -1 at the start
    std::int32_t x = 0, y = 0;  // the node's cell, which names its tile
    std::int32_t route = -1;    // which of the start's moves the path begins with; -1 at the start

    std::int32_t F() const { return g + h; }
    Cell tile() const { return {x, y}; }
};

// Every node one search has made, in the order it made them.
using AStarNodes = std::vector<AStarPath>;

// Cells already expanded.
class ClosedCells {
public:
    void Add(const AStarPath& node) { bits_ |= Bit(node.x, node.y); }
    bool Has(int x, int y) const { return (bits_ & Bit(x, y)) != 0; }

private:
    static std::uint64_t Bit(int x, int y) { return std::uint64_t{1} << (x * kBoardSize + y); }
    std::uint64_t bits_ = 0;
};

// Distance in cells along the two board axes.
std::int32_t CalcH(Cell QueenPos, Cell curPos);

// The position in `open` of the node with the lowest g + h; the earliest wins a tie, so older
// nodes beat newer ones and siblings keep their pattern order.
std::size_t LowestFScore(const std::vector<std::int32_t>& open, const AStarNodes& nodes);

// The first step of the path that ends at `endPoint`: the tile of the node whose parent is the
// start.
Cell FindNextMove(const AStarNodes& nodes, std::int32_t endPoint);

// Whether a node's cell has been expanded already.
inline bool ContainsNode(const ClosedCells& closed, const AStarPath& node) {
    return closed.Has(node.x, node.y);
}

// The successors of node p: its planning moves, player units counting as free ground.
class AStarSuccessors {
public:
    static constexpr std::size_t kCapacity = EnemyMoveList::kCapacity;
    std::size_t size() const { return size_; }
    const AStarPath* begin() const { return nodes_; }
    const AStarPath* end() const { return nodes_ + size_; }
    void push_back(const AStarPath& n) { nodes_[size_++] = n; }

private:
    AStarPath nodes_[kCapacity];
    std::size_t size_ = 0;
};
AStarSuccessors GetAdjacentMoves(const AStarNodes& nodes, std::int32_t p, const BoardView& view,
                                 MovePattern pattern, Cell QueenPos);

// The first step toward the Queen for a unit of the pattern on `unit`, by an A* search over the
// board; the unit's own cell when the Queen cannot be reached (or is not on the board).
Cell AStarChoice(const BoardView& view, Cell unit, MovePattern pattern);

}  // namespace vl
