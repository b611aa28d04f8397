#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

// The keyboard's cursor on the board moves in screen directions: of the eight neighbours, the one
// whose place on screen lies most nearly that way (up on the screen is up, however the board's
// axes are drawn). Stays put at the board's edge.
Cell CursorStep(Cell from, Vec2 screenDirection, const std::function<Vec2(Cell)>& onScreen);

// The next of the offered cells after `from`, in the board's reading order, wrapping round.
std::optional<Cell> NextOffered(Cell from, const std::vector<Cell>& offered);
// The one before, wrapping round the other way.
std::optional<Cell> PreviousOffered(Cell from, const std::vector<Cell>& offered);

// A tile's middle in the world, where its piece stands and a tap surely finds it.
inline Vec2 CellMiddle(Cell c) {
    return BoardToWorld({static_cast<float>(c.x), static_cast<float>(c.y)});
}

}  // namespace vl
