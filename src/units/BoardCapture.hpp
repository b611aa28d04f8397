#pragma once
#include "platform/scene/Handle.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;
struct PieceView;

class SimpleBoard;

// Copies the board as it stands now.
BoardView CaptureBoard(const SimpleBoard& board);

// A copy of the piece behind a scene object (its tag, and the unit, obstacle or powerup
// fields it carries).
PieceView CapturePiece(ObjectRef piece);

}  // namespace vl
