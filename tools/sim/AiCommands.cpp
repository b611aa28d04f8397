// The opponents' commands of the driver: a class's move list and the Queen's next step, asked
// of the board as it stands without changing it.
#include <string>

#include "ai/QueenAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/scene/Scene.hpp"
#include "rules/BoardPoint.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "units/BoardRules.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// Answers two questions about the board of the loaded scene and prints them as JSON: which tiles a
// class could move to from a cell, and which tile the Queen steps to next. Each command checks its
// words first, then looks for the board, and fails with a message at the first thing missing.
// AddAiCommands ties both to the names a script uses.
constexpr const char* kNeedsBoard = "needs a board scene (load Sandbox)";

CommandResult EnemyMoves(SimSession& s, const CommandArgs& a) {
    const char* usage = "usage: enemy-moves BX BY CLASS [ignorePlayer=0|1] [ranged=0|1]";
    if (a.words.size() < 3 || a.words.size() > 5) return CommandResult::Fail(usage);
    Cell at;
    if (!ReadCell(a.words[0], a.words[1], at))
        return CommandResult::Fail("a cell is two whole numbers from 0 to 6");
    bool ignorePlayer = false, ranged = false;
    // The words after the class are optional and may come in either order; one that neither call
    // accepts fails the whole command.
    for (std::size_t i = 3; i < a.words.size(); ++i)
        if (!ReadFlagOption(a.words[i], "ignorePlayer", ignorePlayer) &&
            !ReadFlagOption(a.words[i], "ranged", ranged))
            return CommandResult::Fail(usage);
    SimpleBoard* board = SceneBoard(s.engine().scene());
    if (!board) return CommandResult::Fail(kNeedsBoard);
    ordered_json tiles = ordered_json::array();
    // The class name is passed on as typed, without a check here, and the tiles are printed in the
    // order they are returned.
    for (TileScript* tile : GetAvailableEnemyMoves(
             *board, {static_cast<float>(at.x), static_cast<float>(at.y)}, a.words[2], ignorePlayer, ranged))
        tiles.push_back(CellJson(SimpleBoard::CellOf(*tile)));
    return CommandResult::Print({{"tiles", tiles}});
}

CommandResult QueenNext(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: queen-next");
    SimpleBoard* board = SceneBoard(s.engine().scene());
    if (!board) return CommandResult::Fail(kNeedsBoard);
    ObjectRef queen = s.engine().scene().FindWithTag("Queen");
    // A missing Queen and a Queen without a QueenAI both end as null here and share one message.
    const QueenAI* ai = queen ? queen->GetComponent<QueenAI>() : nullptr;
    if (!ai) return CommandResult::Fail("no Queen with a royal path on the board");
    // Stays a JSON null when there is no next tile, so having no step is an answer and not a
    // failure.
    ordered_json tile = nullptr;
    if (const TileScript* next = ai->NextTile(*board)) tile = CellJson(SimpleBoard::CellOf(*next));
    return CommandResult::Print({{"tile", tile}});
}

}  // namespace

void AddAiCommands(CommandTable& table) {
    table.Add("enemy-moves", EnemyMoves);
    table.Add("queen-next", QueenNext);
}

}  // namespace vl
