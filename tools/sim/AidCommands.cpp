// The player's aids in the driver: a fight's forecast, the enemies' intents, the accessibility and
// pace options, and pointer gestures (a held touch, a mouse hovering) that show them on the board.
#include <algorithm>
#include <optional>
#include <string>

#include "board/SimpleBoard.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/BoardAids.hpp"
#include "presentation/OptionsMenu.hpp"
#include "rules/BoardPoint.hpp"
#include "sim/CampaignPlay.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "turns/IntentsNow.hpp"
#include "units/Forecast.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// Answers questions about fights and enemy plans as JSON, changes the options, and plays pointer
// gestures. Forecast and Forecasts both build their output with ForecastJson, the first for a
// named pair of cells and the second for the turn on offer. The option commands work on the
// current game's options, and those that store new ones create a game when there is none. The
// gesture commands queue an input event and then run at least one frame on it; Hold leaves its
// touch down, so Release has to follow to end it.
const char* KindWord(BattleKind kind) {
    switch (kind) {
        case BattleKind::Shot:
            return "shot";
        case BattleKind::Thrust:
            return "thrust";
        case BattleKind::Melee:
            break;
    }
    return "melee";
}

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. Until it gets a case, such a kind prints as "idle".
const char* IntentWord(IntentKind kind) {
    switch (kind) {
        case IntentKind::Move:
            return "move";
        case IntentKind::Attack:
            return "attack";
        case IntentKind::AttackQueen:
            return "attack-queen";
        case IntentKind::Hold:
            return "hold";
        case IntentKind::Stunned:
            return "stunned";
        case IntentKind::Idle:
            break;
    }
    return "idle";
}

// The forecast's fields of `unit` fighting on `target`, or none when no fight is fought there.
std::optional<ordered_json> ForecastJson(const SimpleBoard& board, const UnitScript& unit,
                                         const TileScript& target) {
    const std::optional<BattleOutcome> fight = ForecastFight(board, unit, target);
    if (!fight) return std::nullopt;
    // May be null even when a fight was forecast, which is why the strength below falls back to 0.
    const UnitScript* defender = target.Occupant ? target.Occupant->GetComponent<UnitScript>() : nullptr;
    ordered_json out;
    out["kind"] = KindWord(fight->kind);
    out["attacker"] = {{"str", unit.Str},
                       {"after", fight->attackerStrAfter},
                       {"end", CellJson(fight->attackerEndCell)},
                       {"thrownBack", fight->attackerThrownBack}};
    // A defender that falls is given no end cell, even though the outcome has a field for one. A
    // reader should therefore look at "falls" before using "end".
    out["defender"] = {{"str", defender ? defender->Str : 0},
                       {"after", fight->defenderStrAfter},
                       {"falls", fight->defenderFalls},
                       {"pushed", fight->defenderPushed},
                       {"end", CellJson(fight->defenderFalls ? std::nullopt : fight->defenderEndCell)},
                       {"drowns", fight->defenderDrowns}};
    return out;
}

// Takes whatever unit stands on the first cell, without asking whether its turn is on offer.
// Forecasts is the command bound to the current turn.
CommandResult Forecast(SimSession& s, const CommandArgs& a) {
    Cell from, to;
    // The word count is tested first, so the indexing after it stays in range. ReadCell then
    // limits both cells to the board, which the lookups in Tiles rely on.
    if (a.words.size() != 4 || !ReadCell(a.words[0], a.words[1], from) ||
        !ReadCell(a.words[2], a.words[3], to))
        return CommandResult::Fail("usage: forecast BX BY TX TY (cells from 0 to 6)");
    const SimpleBoard* board = SceneBoard(s.engine().scene());
    if (!board) return CommandResult::Fail("needs a board scene");
    const TileScript* home = board->Tiles[from.x][from.y].Get();
    const TileScript* target = board->Tiles[to.x][to.y].Get();
    const SceneObject* actor = home ? home->Occupant.Get() : nullptr;
    const UnitScript* unit = actor ? actor->GetComponent<UnitScript>() : nullptr;
    if (!unit || !target) return CommandResult::Fail("no unit on the first cell");
    std::optional<ordered_json> out = ForecastJson(*board, *unit, *target);
    if (!out) return CommandResult::Fail("no fight on the second cell");
    return CommandResult::Print(*out);
}

// Every fight the turn on offer could fight now, so a tool weighing the turn's tiles needs no
// answer before it asks the next question.
CommandResult Forecasts(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: forecasts");
    ordered_json fights = ordered_json::array();
    const std::optional<OfferedTurn> turn = TurnOnOffer(s.engine());
    const SimpleBoard* board = SceneBoard(s.engine().scene());
    // Each lookup gives null when the one before it did. With no turn on offer, no board or no
    // unit on the cell, the command therefore prints an empty list instead of failing.
    const TileScript* home = turn && board ? board->Tiles[turn->cell.x][turn->cell.y].Get() : nullptr;
    const SceneObject* actor = home ? home->Occupant.Get() : nullptr;
    const UnitScript* unit = actor ? actor->GetComponent<UnitScript>() : nullptr;
    if (unit) {
        for (const Cell& c : turn->offered) {
            // Only cells found in both lists are weighed. If (1,2) and (2,2) are offered and (2,2)
            // and (3,3) are legal, only (2,2) goes on to a forecast.
            if (std::find(turn->legal.begin(), turn->legal.end(), c) == turn->legal.end()) continue;
            const TileScript* target = board->Tiles[c.x][c.y].Get();
            if (target == home) continue;  // holding still is no fight
            std::optional<ordered_json> fight = target ? ForecastJson(*board, *unit, *target) : std::nullopt;
            // A tile the unit can enter without a fight has no forecast and gets no entry, so the
            // list can be shorter than the set of legal cells.
            if (!fight) continue;
            ordered_json entry;
            entry["cell"] = {c.x, c.y};
            // Merges the forecast into the entry, so "cell", "kind", "attacker" and "defender" sit
            // side by side on one level.
            entry.update(*fight);
            fights.push_back(std::move(entry));
        }
    }
    return CommandResult::Print({{"fights", std::move(fights)}});
}

CommandResult Intents(SimSession& s, const CommandArgs& a) {
    // `intents shown`: what the board draws now (only the enemy under the cursor while the
    // intents are hidden), rather than the whole plan.
    const bool shown = a.words.size() == 1 && a.words[0] == "shown";
    if (!a.words.empty() && !shown) return CommandResult::Fail("usage: intents [shown]");
    const GameMaster* gm = s.engine().scene().FindObjectOfType<GameMaster>();
    if (!gm || !gm->Board) return CommandResult::Fail("needs a board scene with a turn controller");
    const BoardAids* aids = s.engine().scene().FindObjectOfType<BoardAids>();
    // Board aids are required for the shown plan only; the whole plan is worked out from the turn
    // controller. The choice below dereferences aids on the strength of this check.
    if (shown && !aids) return CommandResult::Fail("intents shown: the scene has no board aids");
    const IntentPlan plan = shown ? aids->ShownIntents() : IntentsNow(*gm);
    ordered_json enemies = ordered_json::array();
    for (const EnemyIntent& e : plan.enemies) {
        const SceneObject* o = s.engine().scene().Resolve(e.unit);
        // An enemy whose reference no longer resolves keeps its entry with a null id, so the list
        // stays as long as the plan.
        enemies.push_back({{"id", o ? ordered_json(o->Serial()) : ordered_json(nullptr)},
                           {"from", CellJson(e.from)},
                           {"tile", CellJson(e.tile)},
                           {"kind", IntentWord(e.kind)}});
    }
    ordered_json queen = ordered_json::array();
    for (const QueenIntent& q : plan.queen)
        queen.push_back({{"tile", CellJson(q.tile)}, {"turn", q.turn}});
    ordered_json out;
    out["enemies"] = std::move(enemies);
    out["queen"] = std::move(queen);
    out["queenHolds"] = plan.queenHolds;
    out["mapLost"] = plan.mapLost;
    return CommandResult::Print(out);
}

// Lets a script set or load options before any run has started. The commands that only show or
// save them go through CurrentOptions instead.
Game& CurrentGameOrNew() {
    return Game::current ? *Game::current : Game::Create();
}

CommandResult SetOptions(SimSession& s, const CommandArgs& a) {
    std::string why;
    // The text is read into a new set of options that replaces the old one whole. A field changed
    // by an earlier set-options is not carried over, so a script that wants to keep it must send
    // it again. No text at all counts as an empty object.
    Options options = Options::FromJson(a.rest.empty() ? "{}" : a.rest, &why);
    // Refused text returns before the assignment, which leaves the current options as they were.
    if (!why.empty()) return CommandResult::Fail(why);
    CurrentGameOrNew().options = options;
    // The screen takes the text size at once, as the settings panel does.
    ApplyOptions(s.engine());
    return CommandResult::Nothing();
}

CommandResult SaveOptionsCommand(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: save-options");
    if (!CurrentOptions().Save(s.engine().storage(), s.engine().log()))
        return CommandResult::Fail("the options file could not be written");
    return CommandResult::Nothing();
}

CommandResult ShowOptions(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: options");
    (void)s;
    // The text from ToJson is parsed again so that it nests as an object; passed as it is, it
    // would be printed as one quoted string.
    return CommandResult::Print({{"options", ordered_json::parse(CurrentOptions().ToJson())}});
}

CommandResult LoadOptions(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: load-options");
    std::string why;
    Options options = Options::Load(s.engine().storage(), &why);
    // A refused file does not fail the command: the reason goes to the log, and the options that
    // Load returned are stored and printed.
    if (!why.empty()) s.engine().log().Write("Options refused: " + why);
    CurrentGameOrNew().options = options;
    return CommandResult::Print({{"options", ordered_json::parse(options.ToJson())}});
}

// A touch on a cell that stays down for S seconds of frames (released by `release`).
CommandResult Hold(SimSession& s, const CommandArgs& a) {
    float bx, by, seconds;
    // The limit of 60 seconds bounds the frames run below; at 30 frames a second that is about
    // 1800.
    if (a.words.size() != 3 || !ParseFloat(a.words[0], bx) || !ParseFloat(a.words[1], by) ||
        !ParseFloat(a.words[2], seconds) || seconds < 0 || seconds > 60)
        return CommandResult::Fail("usage: hold BX BY SECONDS");
    const std::optional<Vec2> screen = BoardPointOnScreen(s.engine().scene(), {bx, by});
    if (!screen) return CommandResult::Fail("the scene has no main camera");
    // The touch is queued under number 0, the same number Release ends, so the two commands have
    // to stay in step.
    s.engine().input().QueueTouchBegin(0, *screen);
    s.RunFrame();
    // The frame above put the touch down and is not counted. With a frame time of 0.25, holding
    // for 1 second runs four more frames, at 0, 0.25, 0.5 and 0.75. A frame time of 0 would never
    // reach the end, so the step then becomes seconds + 1 and the loop stops after one frame.
    for (float held = 0; held<seconds; held += s.frameTime> 0 ? s.frameTime : seconds + 1)
        s.RunFrame();
    return CommandResult::Nothing();
}

CommandResult Release(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: release");
    Input& input = s.engine().input();
    // The touch ends where it is now, so lifting it adds no movement. With no touch down, a
    // default position is used, and the end is still queued and a frame still run.
    const Vec2 at = input.Touches().empty() ? Vec2{} : input.Touches().front().position;
    input.QueueTouchEnd(0, at);
    s.RunFrame();
    return CommandResult::Nothing();
}

CommandResult Hover(SimSession& s, const CommandArgs& a) {
    float x, y;
    if (a.words.size() != 2 || !ParseFloat(a.words[0], x) || !ParseFloat(a.words[1], y))
        return CommandResult::Fail("usage: hover X Y");
    // The point goes to the input as typed, with no board conversion; HoverCell is the command
    // that starts from a cell.
    s.engine().input().QueueMouseMove({x, y});
    s.RunFrame();
    return CommandResult::Nothing();
}

CommandResult HoverCell(SimSession& s, const CommandArgs& a) {
    float bx, by;
    if (a.words.size() != 2 || !ParseFloat(a.words[0], bx) || !ParseFloat(a.words[1], by))
        return CommandResult::Fail("usage: hover-cell BX BY");
    // The cell is read as two floats, so a script can also point between cells, such as 2.5 3. The
    // camera is needed to turn that board point into a screen position.
    const std::optional<Vec2> screen = BoardPointOnScreen(s.engine().scene(), {bx, by});
    if (!screen) return CommandResult::Fail("the scene has no main camera");
    s.engine().input().QueueMouseMove(*screen);
    s.RunFrame();
    return CommandResult::Nothing();
}

}  // namespace

void AddAidCommands(CommandTable& table) {
    // The usage texts above repeat these names, so a renamed command needs its text changed as
    // well.
    table.Add("forecast", Forecast);
    table.Add("forecasts", Forecasts);
    table.Add("intents", Intents);
    table.Add("set-options", SetOptions);
    table.Add("options", ShowOptions);
    table.Add("save-options", SaveOptionsCommand);
    table.Add("load-options", LoadOptions);
    table.Add("hold", Hold);
    table.Add("release", Release);
    table.Add("hover", Hover);
    table.Add("hover-cell", HoverCell);
}

}  // namespace vl
