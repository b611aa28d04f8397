#pragma once
// What the command families of the driver share: finding the board, and reading and printing
// cells and options.
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/BoardPoint.hpp"

namespace vl {

class Scene;
class SimpleBoard;

// The board the driver's commands work on: the turn controller's, else the first board in the
// scene (a board scene without a turn controller), or none.
SimpleBoard* SceneBoard(const Scene& scene, bool includeInactive = false);

// A cell as the driver prints it, [x, y]; an absent one is null.
nlohmann::ordered_json CellJson(Cell c);
nlohmann::ordered_json CellJson(std::optional<Cell> c);
nlohmann::ordered_json CellsJson(std::span<const Cell> cells);

// Where a board point shows on the screen through the main camera; none without one.
std::optional<Vec2> BoardPointOnScreen(const Scene& scene, Vec2 boardPoint);

// Two words naming a cell of the board: whole numbers from 0 to 6.
bool ReadCell(const std::string& x, const std::string& y, Cell& out);

// An option of the form key=value after a command's fixed words.
bool SplitOption(const std::string& word, std::string& key, std::string& value);
// A flag's value, "0" or "1".
bool ParseFlag(const std::string& text, bool& out);
// The option key=0 or key=1 into `out`; false, leaving it, for any other word.
bool ReadFlagOption(const std::string& word, const std::string& key, bool& out);

}  // namespace vl
