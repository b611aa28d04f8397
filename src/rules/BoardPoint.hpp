#pragma once
#include <string>

#include "platform/core/Math.hpp"

namespace vl {

// Board points (bx, by) and world positions of the 2:1 isometric board. Cell (0,0) is the
// board's left corner at the world origin; +1 in bx is half a unit right and a quarter down,
// +1 in by half a unit right and a quarter up.
inline Vec2 BoardToWorld(Vec2 b) {
    return {(b.x + b.y) * 0.5f, (b.y - b.x) * 0.25f};
}
inline Vec2 WorldToBoard(Vec2 w) {
    return {w.x - 2 * w.y, w.x + 2 * w.y};
}

// A cell from a float board point: each coordinate truncated toward zero, never rounded.
struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};
inline Cell TruncateToCell(Vec2 b) {
    return {static_cast<int>(b.x), static_cast<int>(b.y)};
}
inline Cell CellOfWorld(Vec2 w) {
    return TruncateToCell(WorldToBoard(w));
}

constexpr int kBoardSize = 7;
inline bool IsCellOnBoard(int x, int y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// A cell as the game's checks and tools write it: "[x, y]".
std::string CellText(Cell c);

}  // namespace vl
