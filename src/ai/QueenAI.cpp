#include "ai/QueenAI.hpp"

#include <algorithm>

#include "board/SimpleBoard.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/scene/Scene.hpp"
#include "rules/BoardView.hpp"

namespace vl {

void QueenAI::Start() {
    // Scenes may name the path by cells; the board has registered its tiles by now.
    if (const SimpleBoard* board = scene().FindObjectOfType<SimpleBoard>())
        for (Vec2 cell : Path)
            if (TileScript* tile = board->TileFromBoardPoint(cell)) PathTiles.push_back(tile);
    Path.clear();
    for (const Ref<TileScript>& tile : PathTiles)
        if (TileScript* t = tile.Get()) EnqueuePathTile(*t);
    // Both scene lists end up empty, so running Start again would not queue the same tiles twice.
    PathTiles.clear();
}

void QueenAI::EnqueuePathTile(TileScript& tile) {
    ++TotalTurns;
    RoyalPath.push_back(&tile);
}

void QueenAI::ClearRoyalPath() {
    // Reset together with the queue, because TurnCount works from the difference between the two.
    TotalTurns = 0;
    RoyalPath.clear();
}

std::int32_t QueenAI::TurnCount() const {
    const auto left = static_cast<std::int32_t>(RoyalPath.size());
    // With 5 tiles put in, 5 left gives 1 and 2 left gives 4; with none left the sum would be 6,
    // and the minimum keeps it at 5.
    return std::min(TotalTurns, TotalTurns - left + 1);
}

// A tile that has gone from the scene cannot be walked to; the path goes on without it.
void QueenAI::DropVanishedTiles() {
    while (!RoyalPath.empty() && !RoyalPath.front())
        RoyalPath.pop_front();
}

std::vector<Cell> QueenAI::RemainingCells() const {
    std::vector<Cell> cells;
    for (const Ref<TileScript>& tile : RoyalPath)
        if (const TileScript* t = tile.Get()) cells.push_back(SimpleBoard::CellOf(*t));
    return cells;
}

QueenStep QueenAI::NextStep(const SimpleBoard& Board) const {
    return NextQueenStep(CaptureGround(Board), RemainingCells());
}

TileScript* QueenAI::TileOf(const SimpleBoard& Board, const QueenStep& step) const {
    switch (step.move) {
        case QueenMove::Arrived:
            return nullptr;
        case QueenMove::Hold:
            // Her own tile, not null, so a caller can tell waiting from having arrived.
            return Board.TileFromPiece(objectRef());
        case QueenMove::Walk:
            break;
    }
    return Board.TileFromBoardPoint({static_cast<float>(step.tile.x), static_cast<float>(step.tile.y)});
}

TileScript* QueenAI::NextTile(const SimpleBoard& Board) const {
    return TileOf(Board, NextStep(Board));
}

TileScript* QueenAI::SelectTile(SimpleBoard& Board) {
    // Must come first: RemainingCells skips vanished tiles, so the step could otherwise be judged
    // on a later tile while the front of the queue was still a vanished one.
    DropVanishedTiles();
    const QueenStep step = NextStep(Board);
    if (step.move != QueenMove::Walk) return TileOf(Board, step);
    // The front tile itself: the walk leads exactly where the path says.
    TileScript* next = RoyalPath.front().Get();
    RoyalPath.pop_front();
    return next;
}

void QueenAI::Describe(ComponentType& type) {
    type.Field("PathTiles", &QueenAI::PathTiles).Field("Path", &QueenAI::Path);
}

}  // namespace vl
