// The driver's commands for playing maps as a player would: the turn on offer, a checked tap
// that refuses any tile a free turn would not allow, waiting for the next scene, and scripts
// included from other files (a map's winning line kept beside the map).
#include <algorithm>
#include <fstream>

#include "board/SimpleBoard.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/PlayerChoices.hpp"
#include "sim/CampaignPlay.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/PlainPlay.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "turns/StateDump.hpp"
#include "units/BoardRules.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// Frames that a single PlayOn call may run before it gives up. Await gets a fresh allowance each
// time the same scene loads again.
constexpr int kPlayLimit = 100000;
// A reader takes about this long over a sentence before tapping on.
constexpr int kFramesPerTapThroughDialogue = 20;

std::vector<Cell> SelectableCells(const SimpleBoard& board) {
    std::vector<Cell> cells;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (const TileScript* t = board.Tiles[x][y].Get(); t && t->IsSelectable) cells.push_back({x, y});
    return cells;
}

// What a free turn of the unit would offer, decided on a copy of the board: the tiles it leaves
// selectable, in the board's order.
std::vector<Cell> FreeTurnCells(const SimpleBoard& board, const UnitScript& unit) {
    bool selectable[kBoardSize][kBoardSize] = {};
    for (const TileMark& m : PlayerChoicesNow(board, unit))
        selectable[m.cell.x][m.cell.y] = m.selectable;
    std::vector<Cell> cells;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (selectable[x][y]) cells.push_back({x, y});
    return cells;
}

bool Contains(const std::vector<Cell>& cells, Cell c) {
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& x) { return x.x == c.x && x.y == c.y; });
}

bool ParseCell(const CommandArgs& a, Cell& cell) {
    return a.words.size() == 2 && ReadCell(a.words[0], a.words[1], cell);
}

bool FinishOnShow(Engine& engine) {
    const GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    return gm && gm->btnFinish && gm->btnFinish->ActiveInHierarchy();
}

std::string LineCell(Cell c) {
    std::string text = "(";
    text.append(std::to_string(c.x)).append(",").append(std::to_string(c.y)).append(")");
    return text;
}

// "(x,y) <why> the <class> on (x,y)".
std::string Refusal(Cell cell, const char* why, const OfferedTurn& turn) {
    std::string text = LineCell(cell);
    text.append(why).append(turn.unitClass).append(" on ").append(LineCell(turn.cell));
    return text;
}

// Plays on to the next turn on offer, or to the next scene, and tells what is there.
CommandResult Choices(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: choices");
    // The stop reason is not needed here: TurnOnOffer looks again at the scene reached, and a null
    // unit tells the script that no turn is waiting.
    PlayOn(s, kPlayLimit);
    ordered_json out;
    out["scene"] = s.engine().scene().Name();
    std::optional<OfferedTurn> turn = TurnOnOffer(s.engine());
    if (!turn) {
        out["unit"] = nullptr;
        return CommandResult::Print(out);
    }
    out["unit"] = PieceId(turn->unit);
    out["class"] = turn->unitClass;
    out["cell"] = {turn->cell.x, turn->cell.y};
    // "offered" is what the live tiles allow now, while "legal" is worked out afresh on a copy of
    // the board. The two can differ when the game narrows or widens the choice.
    out["offered"] = CellsJson(turn->offered);
    out["legal"] = CellsJson(turn->legal);
    out["finish"] = FinishOnShow(s.engine());
    return CommandResult::Print(out);
}

CommandResult Play(SimSession& s, const CommandArgs& a) {
    Cell cell;
    if (!ParseCell(a, cell)) return CommandResult::Fail("usage: play BX BY (a cell of the board)");
    if (PlayOn(s, kPlayLimit) != PlayStop::Input) return CommandResult::Fail("no turn came to be offered");
    std::optional<OfferedTurn> turn = TurnOnOffer(s.engine());
    if (!turn) return CommandResult::Fail("no turn is on offer");
    // The two checks give different messages, so a script's failure shows whether the game
    // withheld the tile or offered one that a free turn would not.
    if (!Contains(turn->offered, cell))
        return CommandResult::Fail(Refusal(cell, " is not offered to the ", *turn));
    if (!Contains(turn->legal, cell))
        return CommandResult::Fail(
            Refusal(cell, " is offered to the ", *turn).append(" but is not a tile it may take"));
    TapCell(s, cell);
    return CommandResult::Nothing();
}

// At the next turn on offer, the finish button: the Queen walks the rest of her path at once.
CommandResult Finish(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: finish");
    if (PlayOn(s, kPlayLimit) != PlayStop::Input) return CommandResult::Fail("no turn came to be offered");
    if (!PressFinish(s.engine(), [&s] { s.RunFrame(); }))
        return CommandResult::Fail("the finish button is not on show");
    return CommandResult::Nothing();
}

ordered_json MoveJson(const PlainMove& move) {
    return move.finish ? ordered_json("finish") : CellJson(move.tile);
}

// Plays on to the next turn on offer and tells the plain player's moves there, the first his.
CommandResult Plain(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: plain");
    PlayOn(s, kPlayLimit);
    ordered_json moves = ordered_json::array();
    for (const PlainMove& move : PlainMovesNow(s.engine()))
        moves.push_back(MoveJson(move));
    return CommandResult::Print({{"moves", std::move(moves)}});
}

// The plain player plays on from here, his first move at each turn, until the scene changes,
// he has no move, or he has made N.
CommandResult PlainPlay(SimSession& s, const CommandArgs& a) {
    constexpr int kDefaultMoves = 200;
    int limit = kDefaultMoves;
    if (a.words.size() > 1 || (a.words.size() == 1 && (!ParseInt(a.words[0], limit) || limit < 0)))
        return CommandResult::Fail("usage: plain-play [N] (N a whole number from 0 up)");
    int moves = 0;
    const char* stop = "moves";
    for (;;) {
        const PlayStop played = PlayOn(s, kPlayLimit);
        if (played != PlayStop::Input) {
            stop = played == PlayStop::Scene ? "scene" : "limit";
            break;
        }
        if (moves >= limit) break;
        const std::vector<PlainMove> choice = PlainMovesNow(s.engine());
        if (choice.empty()) {
            stop = "none";
            break;
        }
        if (choice.front().finish)
            PressFinish(s.engine(), [&s] { s.RunFrame(); });
        else
            TapCell(s, choice.front().tile);
        ++moves;
    }
    return CommandResult::Print({{"scene", s.engine().scene().Name()}, {"moves", moves}, {"stop", stop}});
}

// Succeeds only when a scene load brings up the named scene. Being there already is not enough,
// but a reload of that same scene is. A turn on offer ends the wait at once, since nothing would
// move on without a tap.
CommandResult Await(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 1) return CommandResult::Fail("usage: await SCENE");
    for (;;) {
        // Taken before playing on, so that a reload of the same scene can be told from a move to a
        // wrong one.
        const std::string now = s.engine().scene().Name();
        PlayStop stop = PlayOn(s, kPlayLimit);
        const std::string after = s.engine().scene().Name();
        if (stop == PlayStop::Limit)
            return CommandResult::Fail("still on " + after + " after " + std::to_string(kPlayLimit) +
                                       " frames");
        if (stop == PlayStop::Input)
            return CommandResult::Fail("a turn is on offer on " + after + ", not " + a.words[0]);
        if (after == a.words[0]) {
            s.RunFrame();  // as `load` does: every start step of the new scene has run
            return CommandResult::Nothing();
        }
        if (after == now) continue;  // the same scene loaded again
        return CommandResult::Fail("went to " + after + ", not " + a.words[0]);
    }
}

CommandResult Include(SimSession& s, const CommandArgs& a) {
    if (a.rest.empty() || !s.output) return CommandResult::Fail("usage: include FILE");
    namespace fs = std::filesystem;
    fs::path file = a.rest;
    if (file.is_relative()) file = s.scriptDir / file;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return CommandResult::Fail("cannot read " + a.rest);
    // Only a plain file ends: a device or a pipe may never stop giving lines.
    if (fs::is_directory(status)) return CommandResult::Fail(a.rest + " is a folder, not a script");
    if (!fs::is_regular_file(status)) return CommandResult::Fail(a.rest + " is not a plain file");
    const fs::path canonical = fs::weakly_canonical(file, ec);
    for (const fs::path& open : s.scriptsOpen)
        if (open == canonical)
            return CommandResult::Fail(a.rest + " is already being run (it includes itself)");
    constexpr std::size_t kMaxIncludeDepth = 32;
    if (s.scriptsOpen.size() >= kMaxIncludeDepth)
        return CommandResult::Fail("scripts nest too deep (more than " + std::to_string(kMaxIncludeDepth) +
                                   ")");
    std::ifstream in(file);
    if (!in) return CommandResult::Fail("cannot read " + a.rest);
    const fs::path outer = s.scriptDir;
    std::ostream& out = *s.output;
    s.scriptDir = file.parent_path();
    s.scriptsOpen.push_back(canonical);
    const bool ok = s.RunScript(in, out);
    s.scriptsOpen.pop_back();
    s.scriptDir = outer;
    s.output = &out;
    return ok ? CommandResult::Nothing() : CommandResult::Fail(file.filename().string() + " failed");
}

}  // namespace

bool WaitingForTap(Engine& engine) {
    const GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    return gm && gm->WaitingOnPlayer && gm->IsIdle();
}

// Gives a turn only while the game waits and is idle, with both a current unit and a board
// present. The result is a snapshot: take it again after any frame, because the tiles may have
// changed.
std::optional<OfferedTurn> TurnOnOffer(Engine& engine) {
    GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    if (!gm || !WaitingForTap(engine)) return std::nullopt;
    UnitScript* unit = gm->currentUnit.Get();
    SimpleBoard* board = gm->Board.Get();
    if (!unit || !board) return std::nullopt;
    OfferedTurn turn;
    turn.unit = unit->object().Ref();
    turn.unitClass = unit->unitClass;
    const Vec2 at = WorldToBoard(unit->object().Position().xy());
    // The cast drops any fraction, so a board x of 2.7 becomes 2.
    turn.cell = {static_cast<int>(at.x), static_cast<int>(at.y)};
    turn.offered = SelectableCells(*board);
    turn.legal = FreeTurnCells(*board, *unit);
    return turn;
}

PlayStop PlayOn(SimSession& s, int limit) {
    Engine& engine = s.engine();
    const std::uint64_t loads = engine.SceneLoads();
    const Vec2 belowBoard{engine.screen().width / 2.0f, engine.screen().height - 8.0f};
    // The turn controller is found again only when it is gone or hidden: a search of the scene
    // each frame costs more than the frame itself.
    Ref<GameMaster> found;
    auto turnController = [&]() -> GameMaster* {
        if (GameMaster* gm = found.Get(); gm && gm->object().ActiveInHierarchy()) return gm;
        found = engine.scene().FindObjectOfType<GameMaster>();
        return found.Get();
    };
    int held = 0;
    for (int frames = 0; frames < limit; ++frames) {
        if (engine.SceneLoads() != loads) return PlayStop::Scene;
        const GameMaster* gm = turnController();
        if (gm && gm->WaitingOnPlayer && gm->IsIdle()) return PlayStop::Input;
        // Something holds the cycle (a dialogue, most often): read on now and then (not before
        // `framing-dialogues` has looked at the dialogue on show).
        if (gm && !gm->WaitingOn.empty() && !s.dialogueWatch.waiting &&
            ++held % kFramesPerTapThroughDialogue == 0) {
            s.Tap(belowBoard);
            continue;
        }
        s.RunFrame();
    }
    return engine.SceneLoads() != loads ? PlayStop::Scene : PlayStop::Limit;
}

void TapCell(SimSession& s, Cell cell) {
    s.TapBoard({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

void AddCampaignCommands(CommandTable& table) {
    table.Add("choices", Choices);
    table.Add("play", Play);
    table.Add("finish", Finish);
    table.Add("plain", Plain);
    table.Add("plain-play", PlainPlay);
    table.Add("await", Await);
    table.Add("include", Include);
}

}  // namespace vl
