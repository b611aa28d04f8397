#pragma once
// What the command families of the driver share: finding the board, and reading and printing
// cells and options.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/BoardPoint.hpp"
#include "turns/StateDump.hpp"

namespace vl {

class Engine;
class Input;
class Scene;

// A cell as the driver prints it, [x, y]; an absent one is null.
nlohmann::ordered_json CellJson(Cell c);
nlohmann::ordered_json CellJson(std::optional<Cell> c);
nlohmann::ordered_json CellsJson(std::span<const Cell> cells);

// Where a board point shows on the screen through the main camera; none without one.
std::optional<Vec2> BoardPointOnScreen(const Scene& scene, Vec2 boardPoint);
// A finger on a screen point for the frame `runFrame` runs, lifted in the frame after it.
void TouchForAFrame(Input& input, Vec2 screen, const std::function<void()>& runFrame);
// The same touch on a board point, seen through the main camera: as a player taps a cell.
// False, with nothing run, when the scene has no main camera.
bool TapBoardPoint(Engine& engine, Vec2 boardPoint, const std::function<void()>& runFrame);

// Two words naming a cell of the board: whole numbers from 0 to 6.
bool ReadCell(const std::string& x, const std::string& y, Cell& out);

// An option of the form key=value after a command's fixed words.
bool SplitOption(const std::string& word, std::string& key, std::string& value);
// A flag's value, "0" or "1".
bool ParseFlag(const std::string& text, bool& out);
// The option key=0 or key=1 into `out`; false, leaving it, for any other word.
bool ReadFlagOption(const std::string& word, const std::string& key, bool& out);

}  // namespace vl
