// The opponents' commands of the driver: a class's move list and the Queen's next step, asked
// of the board as it stands without changing it.
#include <string>

#include "ai/QueenAI.hpp"
#include "board/BoardPoint.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/scene/Scene.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

SimpleBoard* FindBoard(SimSession& s, CommandResult& fail) {
    Scene& scene = s.engine().scene();
    const GameMaster* gm = scene.FindObjectOfType<GameMaster>();
    SimpleBoard* board = gm && gm->Board ? gm->Board.Get() : scene.FindObjectOfType<SimpleBoard>();
    if (!board) fail = CommandResult::Fail("needs a board scene (load Sandbox)");
    return board;
}

ordered_json CellJson(Cell c) {
    return ordered_json::array({c.x, c.y});
}

bool ReadFlagOption(const std::string& word, const std::string& key, bool& out) {
    if (word == key + "=0" || word == key + "=1") {
        out = word.back() == '1';
        return true;
    }
    return false;
}

CommandResult EnemyMoves(SimSession& s, const CommandArgs& a) {
    const char* usage = "usage: enemy-moves BX BY CLASS [ignorePlayer=0|1] [ranged=0|1]";
    if (a.words.size() < 3 || a.words.size() > 5) return CommandResult::Fail(usage);
    int x, y;
    if (!ParseInt(a.words[0], x) || !ParseInt(a.words[1], y) || !IsCellOnBoard(x, y))
        return CommandResult::Fail("a cell is two whole numbers from 0 to 6");
    bool ignorePlayer = false, ranged = false;
    for (std::size_t i = 3; i < a.words.size(); ++i)
        if (!ReadFlagOption(a.words[i], "ignorePlayer", ignorePlayer) &&
            !ReadFlagOption(a.words[i], "ranged", ranged))
            return CommandResult::Fail(usage);
    CommandResult fail;
    SimpleBoard* board = FindBoard(s, fail);
    if (!board) return fail;
    ordered_json tiles = ordered_json::array();
    for (TileScript* tile : board->GetAvailableEnemyMoves({static_cast<float>(x), static_cast<float>(y)},
                                                          a.words[2], ignorePlayer, ranged))
        tiles.push_back(CellJson(SimpleBoard::CellOf(*tile)));
    return CommandResult::Print({{"tiles", tiles}});
}

CommandResult QueenNext(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: queen-next");
    CommandResult fail;
    SimpleBoard* board = FindBoard(s, fail);
    if (!board) return fail;
    ObjectRef queen = s.engine().scene().FindWithTag("Queen");
    const QueenAI* ai = queen ? queen->GetComponent<QueenAI>() : nullptr;
    if (!ai) return CommandResult::Fail("no Queen with a royal path on the board");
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
