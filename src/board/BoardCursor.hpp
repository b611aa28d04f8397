#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

// The keyboard's cursor on the board moves in screen directions (up on the screen is up, however
// the board's axes are drawn): to a neighbour sharing an edge with its cell on the key's side,
// by turns the one to the key's left and the one to its right, so that two presses go straight
// on and every cell can be reached. Stays put where the board ends that way.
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
