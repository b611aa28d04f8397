/*
 * Answers questions about a copied board; lookups by coordinates go through At, so cells off the
 * board simply fail the test.
 */
#include "rules/BoardView.hpp"

#include <algorithm>

namespace vl {

bool PieceView::HasStatus(const std::string& status) const {
    return std::find(Statuses.begin(), Statuses.end(), status) != Statuses.end();
}

const PieceView* BoardView::OccupantAt(int x, int y) const {
    const CellView* cell = At(x, y);
    // Points into the view's own cell, so it lasts no longer than the view.
    return cell && cell->occupant ? &*cell->occupant : nullptr;
}

bool BoardView::IsEmpty(int x, int y) const {
    const CellView* cell = At(x, y);
    // Terrain doesn't count here: an unoccupied tile that isn't walkable is empty, yet not free
    // ground.
    return cell && cell->exists && !cell->occupant;
}

std::optional<Cell> BoardView::CellOf(ObjectId piece) const {
    if (!piece) return std::nullopt;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (cells[x][y].occupant && cells[x][y].occupant->id == piece) return Cell{x, y};
    return std::nullopt;
}

bool BoardView::IsFreeGround(int x, int y) const {
    const CellView* cell = At(x, y);
    return cell && cell->exists && cell->walkable && !cell->occupant;
}

std::vector<Cell> BoardView::FreeGround() const {
    std::vector<Cell> free;
    for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x)
            if (IsFreeGround(x, y)) free.push_back({x, y});
    return free;
}

std::optional<Cell> BoardView::NearestFreeGround(Cell c) const {
    // The order settles which free neighbour wins. Around (6, 6) only three lie on the board,
    // tried as (5, 6), (6, 5), (5, 5).
    static constexpr int kOrder[8][2] = {{1, 1},  {0, 1},  {-1, 1}, {1, 0},
                                         {-1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    for (const auto& d : kOrder)
        if (IsFreeGround(c.x + d[0], c.y + d[1])) return Cell{c.x + d[0], c.y + d[1]};
    return std::nullopt;
}

}  // namespace vl
