#include "ai/QueenAI.hpp"

#include "board/SimpleBoard.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

TileScript* QueenAI::SelectTile(SimpleBoard& board) {
    if (pathIndex < 0 || pathIndex >= static_cast<std::int32_t>(Path.size())) return nullptr;
    TileScript* next = board.TileFromBoardPoint(Path[static_cast<std::size_t>(pathIndex)]);
    if (!next) return nullptr;
    if (next->Occupant && next->Occupant != objectRef()) return board.TileFromPiece(objectRef());
    ++pathIndex;
    return next;
}

void QueenAI::Describe(ComponentType& type) {
    type.Field("Path", &QueenAI::Path);
}

}  // namespace vl
