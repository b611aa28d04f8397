#pragma once
#include <optional>
#include <vector>

#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;
struct PieceView;

// Whether `holder`, holding its own tile `home`, sounds its warhorn: it does once it has the horn
// and an enemy stands anywhere in the 3 × 3 block around `home`. Returns none while the horn stays
// quiet, else the cells of the enemies on the eight neighbouring tiles, in the order the blast
// stuns them. Reads the view only.
std::optional<std::vector<Cell>> DecideWarhorn(const BoardView& view, const PieceView& holder, Cell home);

}  // namespace vl
