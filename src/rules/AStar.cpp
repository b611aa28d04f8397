#include "rules/AStar.hpp"

#include "rules/BoardView.hpp"

#include <array>
#include <cstdlib>
#include <optional>

namespace vl {

std::int32_t CalcH(Cell QueenPos, Cell curPos) {
    return std::abs(QueenPos.x - curPos.x) + std::abs(QueenPos.y - curPos.y);
}

std::size_t LowestFScore(const std::vector<std::int32_t>& open, const AStarNodes& nodes) {
    std::size_t lowest = 0;
    std::int32_t best = 99999;
    for (std::size_t i = 0; i < open.size(); ++i) {
        const std::int32_t f = nodes[static_cast<std::size_t>(open[i])].F();
        if (f < best) {
            best = f;
            lowest = i;
        }
    }
    return lowest;
}

Cell FindNextMove(const AStarNodes& nodes, std::int32_t endPoint) {
    const AStarPath* step = &nodes[static_cast<std::size_t>(endPoint)];
    while (step->parent >= 0 && nodes[static_cast<std::size_t>(step->parent)].parent >= 0)
        step = &nodes[static_cast<std::size_t>(step->parent)];
    return step->tile();
}

namespace {

std::optional<Cell> FindQueen(const BoardView& view) {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (const PieceView* p = view.OccupantAt(x, y); p && p->tag == "Queen") return Cell{x, y};
    return std::nullopt;
}

bool HoldsQueen(const BoardView& view, const AStarPath& node) {
    const PieceView* p = view.OccupantAt(node.x, node.y);
    return p && p->tag == "Queen";
}

// Successors of node p from the planning moves of its cell.
AStarSuccessors SuccessorsFrom(const AStarNodes& nodes, std::int32_t p, const EnemyMoveList& moves,
                               Cell QueenPos) {
    const AStarPath& from = nodes[static_cast<std::size_t>(p)];
    AStarSuccessors next;
    std::int32_t sibling = 0;
    for (Cell t : moves)
        next.push_back(
            {from.g + 1, CalcH(QueenPos, t), p, t.x, t.y, from.parent < 0 ? sibling++ : from.route});
    return next;
}

// Each cell's planning moves, worked out the first time they are needed: a cell may be expanded
// many times over, and its moves never change during one search.
class PlanningMoves {
public:
    PlanningMoves(const BoardView& view, MovePattern pattern) : view_(view), pattern_(pattern) {
        slot_.fill(-1);
    }

    const EnemyMoveList& At(Cell c) {
        std::int8_t& slot = slot_[static_cast<std::size_t>(c.x * kBoardSize + c.y)];
        if (slot < 0) {
            if (lists_.empty()) lists_.reserve(kBoardSize * kBoardSize);
            slot = static_cast<std::int8_t>(lists_.size());
            lists_.push_back(MovesOfPattern(view_, c, pattern_, true, false));
        }
        return lists_[static_cast<std::size_t>(slot)];
    }

private:
    const BoardView& view_;
    MovePattern pattern_;
    std::array<std::int8_t, kBoardSize * kBoardSize> slot_;
    std::vector<EnemyMoveList> lists_;
};

// Whether any chain of planning moves leads from the unit to the Queen: a flood over the cells,
// each taken once.
bool CanReach(PlanningMoves& moves, Cell unit, Cell queen) {
    ClosedCells seen;
    seen.Add({0, 0, -1, unit.x, unit.y});
    std::array<Cell, kBoardSize * kBoardSize> todo;
    std::size_t size = 0;
    todo[size++] = unit;
    while (size > 0) {
        const Cell from = todo[--size];
        for (Cell next : moves.At(from)) {
            if (next == queen) return true;
            if (seen.Has(next.x, next.y)) continue;
            seen.Add({0, 0, -1, next.x, next.y});
            todo[size++] = next;
        }
    }
    return false;
}

// The (cell, route, steps) of every node queued so far. A later node alike can only repeat the
// earlier one's search behind it: each of its successors has a twin of the same cost and route
// queued before it, so none can be the first to reach the Queen. Leaving such nodes out keeps
// the open list small on crowded boards without changing a single decision.
class QueuedNodes {
public:
    bool Add(const AStarPath& n) {
        if (n.g >= 64 || n.route < 0) return true;  // a path never revisits a cell, so g stays below 49
        std::uint64_t& steps = seen_[static_cast<std::size_t>((n.x * kBoardSize + n.y) * kRoutes + n.route)];
        const std::uint64_t bit = std::uint64_t{1} << n.g;
        if (steps & bit) return false;
        steps |= bit;
        return true;
    }

private:
    static constexpr int kRoutes = static_cast<int>(EnemyMoveList::kCapacity);
    std::array<std::uint64_t, kBoardSize * kBoardSize * kRoutes> seen_{};
};

// A search that cannot reach the Queen ends only once it has closed every cell it can reach,
// after many expansions on a crowded board. Past this many, a flood tells whether it can end
// anywhere but on the unit's own tile.
constexpr std::size_t kExpansionsBeforeFlood = 16;

}  // namespace

AStarSuccessors GetAdjacentMoves(const AStarNodes& nodes, std::int32_t p, const BoardView& view,
                                 MovePattern pattern, Cell QueenPos) {
    const Cell cell = nodes[static_cast<std::size_t>(p)].tile();
    return SuccessorsFrom(nodes, p, MovesOfPattern(view, cell, pattern, true, false), QueenPos);
}

Cell AStarChoice(const BoardView& view, Cell unit, MovePattern pattern) {
    const std::optional<Cell> queen = FindQueen(view);
    if (!queen) return unit;  // nothing to walk toward: hold

    AStarNodes nodes;
    nodes.reserve(128);
    nodes.push_back({0, CalcH(*queen, unit), -1, unit.x, unit.y});
    // Duplicate cells may stand in the open list: a stored node is never replaced or updated.
    std::vector<std::int32_t> open{0};
    open.reserve(64);
    ClosedCells closed;
    QueuedNodes queued;
    PlanningMoves moves(view, pattern);
    std::size_t expansions = 0;
    while (!open.empty()) {
        if (++expansions == kExpansionsBeforeFlood && !CanReach(moves, unit, *queen)) return unit;
        const std::size_t at = LowestFScore(open, nodes);
        const std::int32_t current = open[at];
        if (HoldsQueen(view, nodes[static_cast<std::size_t>(current)])) return FindNextMove(nodes, current);
        closed.Add(nodes[static_cast<std::size_t>(current)]);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
        const Cell here = nodes[static_cast<std::size_t>(current)].tile();
        for (const AStarPath& n : SuccessorsFrom(nodes, current, moves.At(here), *queen)) {
            if (ContainsNode(closed, n) || !queued.Add(n)) continue;
            open.push_back(static_cast<std::int32_t>(nodes.size()));
            nodes.push_back(n);
        }
    }
    return unit;  // walled in, or the Queen out of reach: hold
}

}  // namespace vl
