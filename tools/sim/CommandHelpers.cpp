/*
 * Turns cells into JSON and command words into values, and puts touches on the board. A tap goes
 * from a board point through the main camera to a screen point, then into the input queue around
 * one frame that the caller supplies. The readers answer a bad word with false and leave the error
 * text to the command.
 */
#include "sim/CommandHelpers.hpp"

#include "platform/Engine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "sim/CommandTable.hpp"

namespace vl {

using nlohmann::ordered_json;

ordered_json CellJson(Cell c) {
    return ordered_json::array({c.x, c.y});
}

ordered_json CellJson(std::optional<Cell> c) {
    return c ? CellJson(*c) : ordered_json(nullptr);
}

ordered_json CellsJson(std::span<const Cell> cells) {
    ordered_json out = ordered_json::array();
    for (Cell c : cells)
        out.push_back(CellJson(c));
    return out;
}

std::optional<Vec2> BoardPointOnScreen(const Scene& scene, Vec2 boardPoint) {
    const Camera* camera = Camera::Main(scene);
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(BoardToWorld(boardPoint));
}

void TouchForAFrame(Input& input, Vec2 screen, const std::function<void()>& runFrame) {
    input.QueueTouchBegin(0, screen);
    runFrame();
    input.QueueTouchEnd(0, screen);
}

bool TapBoardPoint(Engine& engine, Vec2 boardPoint, const std::function<void()>& runFrame) {
    const std::optional<Vec2> screen = BoardPointOnScreen(engine.scene(), boardPoint);
    if (!screen) return false;
    TouchForAFrame(engine.input(), *screen, runFrame);
    return true;
}

// The numbers are read straight into `out`, so after a false it may hold half a cell or one off
// the board.
bool ReadCell(const std::string& x, const std::string& y, Cell& out) {
    return ParseInt(x, out.x) && ParseInt(y, out.y) && IsCellOnBoard(out.x, out.y);
}

bool SplitOption(const std::string& word, std::string& key, std::string& value) {
    const std::size_t eq = word.find('=');
    // A key is required but a value is not: "=1" is refused, while "fast=" gives the key "fast"
    // and an empty value.
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

bool ParseFlag(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

bool ReadFlagOption(const std::string& word, const std::string& key, bool& out) {
    std::string k, value;
    return SplitOption(word, k, value) && k == key && ParseFlag(value, out);
}

}  // namespace vl
