/*
 * Searches for a way from a unit to the Queen and answers with its first move only. Nodes sit in
 * one growing vector and refer to their parents by index, which stays valid when the vector
 * reallocates; the open list holds such indices too. Each round takes the open node of lowest F,
 * closes it and appends its successors, until a node on the Queen's cell is taken or nothing is
 * open.
 */
#include "ai/AStar.hpp"

#include <cstdlib>
#include <optional>

namespace vl {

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

}  // namespace

std::int32_t CalcH(Cell QueenPos, Cell curPos) {
    return std::abs(QueenPos.x - curPos.x) + std::abs(QueenPos.y - curPos.y);
}

// Returns a position in open, not a node index. The strict comparison gives ties to the entry that
// was opened earliest.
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

// Climbs until the parent is the root, whose own parent is -1. For a chain 0, 3, 7 it starts at 7,
// moves to 3 and returns 3's tile; given the root itself, it returns the unit's own cell.
Cell FindNextMove(const AStarNodes& nodes, std::int32_t endPoint) {
    const AStarPath* step = &nodes[static_cast<std::size_t>(endPoint)];
    while (step->parent >= 0 && nodes[static_cast<std::size_t>(step->parent)].parent >= 0)
        step = &nodes[static_cast<std::size_t>(step->parent)];
    return step->tile();
}

AStarSuccessors GetAdjacentMoves(const AStarNodes& nodes, std::int32_t p, const BoardView& view,
                                 MovePattern pattern, Cell QueenPos) {
    // This reference points into nodes, so nothing may be appended while it is in use; successors
    // are returned separately and stored by the caller.
    const AStarPath& from = nodes[static_cast<std::size_t>(p)];
    AStarSuccessors next;
    for (Cell t : MovesOfPattern(view, from.tile(), pattern, true, false))
        next.push_back({from.g + 1, CalcH(QueenPos, t), p, t.x, t.y});
    return next;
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
    while (!open.empty()) {
        const std::size_t at = LowestFScore(open, nodes);
        const std::int32_t current = open[at];
        if (HoldsQueen(view, nodes[static_cast<std::size_t>(current)])) return FindNextMove(nodes, current);
        closed.Add(nodes[static_cast<std::size_t>(current)]);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
        for (const AStarPath& n : GetAdjacentMoves(nodes, current, view, pattern, *queen)) {
            if (ContainsNode(closed, n)) continue;
            // The size before the append is the index the new node will get.
            open.push_back(static_cast<std::int32_t>(nodes.size()));
            nodes.push_back(n);
        }
    }
    return unit;  // walled in, or the Queen out of reach: hold
}

}  // namespace vl
