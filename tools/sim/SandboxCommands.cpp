// The sandbox commands of the driver: placing units, the Queen, her path, obstacles and
// powerups on a bare board, changing terrain, and playing one unit's action.
#include <sstream>

#include "ai/EnemyAI.hpp"
#include "ai/QueenAI.hpp"
#include "board/SimpleBoard.hpp"
#include "rules/BoardPoint.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "units/BoardRules.hpp"
#include "units/PowerupScript.hpp"
#include "units/TurnEffect.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// The parts of a board scene that the commands work on.
struct Sandbox {
    // Neither pointer is owned: both point into the loaded scene and are looked up afresh for each
    // command.
    GameMaster* gm = nullptr;
    SimpleBoard* board = nullptr;
};

// On false, out may be half filled, so callers return fail at once. Every command that touches the
// board goes through here first.
bool FindSandbox(SimSession& s, Sandbox& out, CommandResult& fail) {
    out.gm = s.engine().scene().FindObjectOfType<GameMaster>();
    out.board = SceneBoard(s.engine().scene());
    if (out.gm && out.board) return true;
    fail = CommandResult::Fail("needs a board scene with a GameMaster (load Sandbox)");
    return false;
}

// Needs sb.board, so FindSandbox must have succeeded before. When the words do not parse, tile is
// left untouched, and callers declare it without a value, so it may be read only after true.
bool ParseCell(const std::string& xText, const std::string& yText, Sandbox& sb, TileScript*& tile,
               CommandResult& fail) {
    Cell c;
    if (!ReadCell(xText, yText, c)) {
        fail = CommandResult::Fail("a cell is two whole numbers from 0 to 6");
        return false;
    }
    tile = sb.board->Tiles[c.x][c.y].Get();
    if (!tile) fail = CommandResult::Fail("no tile on that cell");
    return tile != nullptr;
}

// Empty parts are dropped: "stun,,rest" gives stun and rest, and an empty text gives an empty
// list.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// A copy of a template standing on a tile, under the named group when the scene has one.
ObjectRef Spawn(SimSession& s, const char* templatePath, const TileScript& tile, ObjectRef parent,
                CommandResult& fail) {
    // An empty reference means fail has been set. Callers that have fields to fill in do so
    // between this call and RunStarts.
    Engine& engine = s.engine();
    const ObjectTemplate* t = engine.resources().Template(templatePath);
    if (!t) {
        fail = CommandResult::Fail(std::string("missing template ") + templatePath);
        return {};
    }
    return engine.scene().Instantiate(*t, tile.object().Position(), parent);
}

bool RequireFree(const TileScript& tile, CommandResult& fail) {
    if (!tile.Occupant) return true;
    fail = CommandResult::Fail("that cell is occupied");
    return false;
}

// The free tile named by the first two words, on a sandbox board.
bool FindFreeCell(SimSession& s, const CommandArgs& a, Sandbox& sb, TileScript*& tile, CommandResult& fail) {
    // Reads two words without checking that they are there, so each caller tests the count first.
    // The chain stops at the first failing step, which leaves that step's text in fail and keeps a
    // null tile from being dereferenced.
    return FindSandbox(s, sb, fail) && ParseCell(a.words[0], a.words[1], sb, tile, fail) &&
           RequireFree(*tile, fail);
}

// A placed piece runs its start step, then the board records it where it stands.
CommandResult StartAndPlace(SimSession& s, Sandbox& sb, ObjectRef piece) {
    s.engine().scene().RunStarts();
    sb.board->PlacePieceOnBoard(piece);
    return CommandResult::Print({{"id", piece->Serial()}});
}

// A stun, a rest or a shield comes with its turn effect, so it lifts at the unit's next turn
// start as it does in play; other words are only shown.
void AddStatusAsInPlay(UnitScript& unit, const std::string& status) {
    // The words must match exactly; anything else goes to AddStatus as it stands, with no turn
    // effect.
    if (status == "stun")
        unit.AddTurnEffect(std::make_unique<EffStunned>(unit));
    else if (status == "rest")
        unit.AddTurnEffect(std::make_unique<EffResting>(unit));
    else if (status == "shield")
        unit.AddTurnEffect(std::make_unique<EffShield>(unit));
    else
        unit.AddStatus(status);
}

// Every word is checked before anything is spawned, so a mistyped option leaves the scene as it
// was. After that the order is spawn, fields, start step, statuses, board, and last the list the
// unit belongs to.
CommandResult Put(SimSession& s, const CommandArgs& a) {
    if (a.words.size() < 4)
        return CommandResult::Fail(
            "usage: put TAG CLASS BX BY [str=N] [maxStr=N] [personality=NAME] [statuses=a,b]");
    Sandbox sb;
    CommandResult fail;
    if (!FindSandbox(s, sb, fail)) return fail;
    const std::string& tag = a.words[0];
    const char* templatePath = tag == "PlayerUnit"    ? "Prefabs/Units/PlayerUnit"
                               : tag == "EnemyUnit"   ? "Prefabs/Units/EnemyUnit"
                               : tag == "NeutralUnit" ? "Prefabs/Units/NeutralUnit"
                                                      : nullptr;
    if (!templatePath) return CommandResult::Fail("TAG is PlayerUnit, EnemyUnit or NeutralUnit");
    TileScript* tile;
    if (!ParseCell(a.words[2], a.words[3], sb, tile, fail) || !RequireFree(*tile, fail)) return fail;

    // A maxStr of -1 means the option was not given; negative values are refused below, so the two
    // cannot be confused. With str=5 alone the unit has 5 of 5, with str=2 maxStr=4 it has 2 of 4,
    // and with neither 3 of 3.
    int str = 3, maxStr = -1;
    std::string personality;
    std::vector<std::string> statuses;
    for (std::size_t i = 4; i < a.words.size(); ++i) {
        std::string key, value;
        if (!SplitOption(a.words[i], key, value))
            return CommandResult::Fail("options are key=value: " + a.words[i]);
        if (key == "str") {
            if (!ParseInt(value, str) || str < 0) return CommandResult::Fail("str takes a whole number");
        } else if (key == "maxStr") {
            if (!ParseInt(value, maxStr) || maxStr < 0)
                return CommandResult::Fail("maxStr takes a whole number");
        } else if (key == "personality") {
            personality = value;
        } else if (key == "statuses") {
            statuses = SplitCommas(value);
        } else {
            return CommandResult::Fail("unknown option " + key);
        }
    }
    // The name is looked up in the enum's own word table, so it has to match one of those words
    // exactly.
    Personality chosen = Personality::None;
    if (!personality.empty()) {
        bool known = false;
        for (const auto& [value, name] : EnumWords<Personality>::kWords)
            if (personality == name) {
                chosen = value;
                known = true;
            }
        if (!known) return CommandResult::Fail("personality is None, Aggressive, Guard or Assassin");
    }

    Scene& scene = s.engine().scene();
    ObjectRef o = Spawn(s, templatePath, *tile, scene.FindWithTag("ViriGroup"), fail);
    if (!o) return fail;
    auto* unit = o->GetComponent<UnitScript>();
    // The class word serves as both object name and unitClass, and is not checked against any list
    // here.
    o->SetName(a.words[1]);
    unit->unitClass = a.words[1];
    unit->Str = str;
    unit->MaxStr = maxStr < 0 ? str : maxStr;
    // Without the option the template's own AI is left alone. Giving personality=None is
    // different: it sets None, and adds an EnemyAI when the unit has none.
    if (!personality.empty()) {
        EnemyAI* ai = o->GetComponent<EnemyAI>();
        if (!ai) ai = &o->AddComponent<EnemyAI>();
        ai->personality = chosen;
    }
    // Run only now, so that the start step finds the class, strength and personality set above
    // instead of the template's values.
    scene.RunStarts();
    for (const std::string& status : statuses)
        AddStatusAsInPlay(*unit, status);
    sb.board->PlacePieceOnBoard(o);
    // Player and enemy units join the turn list; a neutral one is kept on its own list and is not
    // added there.
    if (tag == "NeutralUnit")
        sb.gm->NeutralUnits.push_back(unit);
    else
        sb.gm->AddUnitToTurnList(*unit);
    return CommandResult::Print({{"id", o->Serial()}});
}

// Allows one Queen at a time. Setting gm->Queen at the end is what lets the path command find her,
// so this command has to come before that one. Unlike put, it adds nothing to the turn list.
CommandResult PlaceQueen(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 2) return CommandResult::Fail("usage: queen BX BY");
    Sandbox sb;
    CommandResult fail;
    TileScript* tile;
    if (!FindFreeCell(s, a, sb, tile, fail)) return fail;
    if (sb.gm->Queen) return CommandResult::Fail("the Queen is already on the board");
    Scene& scene = s.engine().scene();
    ObjectRef o = Spawn(s, "Prefabs/Units/Queen", *tile, scene.FindWithTag("ViriGroup"), fail);
    if (!o) return fail;
    scene.RunStarts();
    sb.board->PlacePieceOnBoard(o);
    sb.gm->Queen = o->GetComponent<UnitScript>();
    return CommandResult::Print({{"id", o->Serial()}});
}

// Replaces the whole path. The cells are queued in the order given, so "path 3,3 3,4" queues 3,3
// and then 3,4; whether they touch each other is not checked here. With no words the old path is
// cleared and nothing takes its place.
CommandResult RoyalPath(SimSession& s, const CommandArgs& a) {
    Sandbox sb;
    CommandResult fail;
    if (!FindSandbox(s, sb, fail)) return fail;
    UnitScript* queen = sb.gm->Queen.Get();
    QueenAI* ai = queen ? queen->object().GetComponent<QueenAI>() : nullptr;
    if (!ai) return CommandResult::Fail("place the Queen first");
    std::vector<TileScript*> path;
    for (const std::string& word : a.words) {
        std::vector<std::string> xy = SplitCommas(word);
        Cell c;
        if (xy.size() != 2 || !ReadCell(xy[0], xy[1], c))
            return CommandResult::Fail("path cells are BX,BY from 0 to 6: " + word);
        TileScript* tile = sb.board->Tiles[c.x][c.y].Get();
        if (!tile) return CommandResult::Fail("no tile on " + word);
        path.push_back(tile);
    }
    // Cleared only once every word has been read, so a bad cell leaves the earlier path standing.
    ai->ClearRoyalPath();
    for (TileScript* tile : path)
        ai->EnqueuePathTile(*tile);
    return CommandResult::Nothing();
}

CommandResult Doodad(SimSession& s, const CommandArgs& a) {
    // The count is tested first, so words[2] is read only when it exists.
    if (a.words.size() != 3 || (a.words[2] != "tall" && a.words[2] != "short"))
        return CommandResult::Fail("usage: doodad BX BY tall|short");
    Sandbox sb;
    CommandResult fail;
    TileScript* tile;
    if (!FindFreeCell(s, a, sb, tile, fail)) return fail;
    // A tree stops shots, a rock lets them fly over.
    const char* path = a.words[2] == "tall" ? "Prefabs/Doodads/Tree" : "Prefabs/Doodads/Rock";
    ObjectRef o = Spawn(s, path, *tile, s.engine().scene().Find("Doodads"), fail);
    if (!o) return fail;
    return StartAndPlace(s, sb, o);
}

CommandResult Powerup(SimSession& s, const CommandArgs& a) {
    if (a.words.size() < 3 || a.words.size() > 4)
        return CommandResult::Fail("usage: powerup BX BY CLASS [LEVEL]");
    Sandbox sb;
    CommandResult fail;
    TileScript* tile;
    if (!FindFreeCell(s, a, sb, tile, fail)) return fail;
    // Read before the spawn, so a level that is no number leaves no half-made powerup on the
    // board. Left out, it is 1.
    int level = 1;
    if (a.words.size() == 4 && !ParseInt(a.words[3], level))
        return CommandResult::Fail("LEVEL takes a whole number");
    ObjectRef o = Spawn(s, "Prefabs/Powerups/Powerup", *tile, s.engine().scene().Find("Powerups"), fail);
    if (!o) return fail;
    auto* powerup = o->GetComponent<PowerupScript>();
    // Class and level must be in place before StartAndPlace, which runs the start step.
    powerup->PowerupClass = a.words[2];
    powerup->PowerupLevel = level;
    return StartAndPlace(s, sb, o);
}

// Works on occupied tiles too, since it does not ask for a free cell. Flags that are not named
// keep their value, and when one is named twice the last word wins.
CommandResult Terrain(SimSession& s, const CommandArgs& a) {
    if (a.words.size() < 2)
        return CommandResult::Fail("usage: terrain BX BY [walkable=0|1] [water=0|1] [camp=0|1]");
    Sandbox sb;
    CommandResult fail;
    TileScript* tile;
    if (!FindSandbox(s, sb, fail) || !ParseCell(a.words[0], a.words[1], sb, tile, fail)) return fail;
    // Changes are made to copies and written back at the end, so "terrain 2 3 water=1 camp=x"
    // fails without making the tile water.
    bool walkable = tile->IsWalkable, water = tile->IsWater, camp = tile->IsCamp;
    for (std::size_t i = 2; i < a.words.size(); ++i) {
        std::string key, value;
        bool* flag = nullptr;
        if (SplitOption(a.words[i], key, value))
            flag = key == "walkable" ? &walkable : key == "water" ? &water : key == "camp" ? &camp : nullptr;
        // flag stays null for a word that is not key=value and for an unknown key, so it has to be
        // tested before ParseFlag writes through it.
        if (!flag || !ParseFlag(value, *flag))
            return CommandResult::Fail("terrain options are walkable=, water=, camp= with 0 or 1: " +
                                       a.words[i]);
    }
    tile->IsWalkable = walkable;
    tile->IsWater = water;
    tile->IsCamp = camp;
    return CommandResult::Nothing();
}

// Plays one action straight away, outside the order of turns, and prints the number of frames
// PlayOut reports. The target only has to be a cell with a tile: it may be occupied, and whether
// the unit could reach it is not tested here.
CommandResult Begin(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 4) return CommandResult::Fail("usage: begin BX BY TX TY");
    Sandbox sb;
    CommandResult fail;
    TileScript *from, *to;
    if (!FindSandbox(s, sb, fail) || !ParseCell(a.words[0], a.words[1], sb, from, fail) ||
        !ParseCell(a.words[2], a.words[3], sb, to, fail))
        return fail;
    // An occupant need not be a unit. A tree has no UnitScript, so it ends in the same failure as
    // an empty cell.
    SceneObject* occupant = from->Occupant.Get();
    UnitScript* unit = occupant ? occupant->GetComponent<UnitScript>() : nullptr;
    if (!unit) return CommandResult::Fail("no unit on that cell");
    UnitAction* action = sb.gm->unitAction.Get();
    if (!action) return CommandResult::Fail("the scene has no UnitAction");
    // The action has to be begun before PlayOut is called on it.
    action->Begin(*unit, *to);
    return CommandResult::Print({{"frames", s.PlayOut(*action)}});
}

// The unit on a cell, or a failure.
UnitScript* UnitOn(SimSession& s, const CommandArgs& a, Sandbox& sb, CommandResult& fail) {
    // The caller must have checked that there are two words. A null result always comes with fail
    // set, so callers can return fail as it is.
    TileScript* tile;
    if (!FindSandbox(s, sb, fail) || !ParseCell(a.words[0], a.words[1], sb, tile, fail)) return nullptr;
    SceneObject* occupant = tile->Occupant.Get();
    UnitScript* unit = occupant ? occupant->GetComponent<UnitScript>() : nullptr;
    if (!unit) fail = CommandResult::Fail("no unit on that cell");
    return unit;
}

CommandResult Select(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 2) return CommandResult::Fail("usage: select BX BY");
    Sandbox sb;
    CommandResult fail;
    UnitScript* unit = UnitOn(s, a, sb, fail);
    if (!unit) return fail;
    // Enemy and neutral units are turned away before any tile is highlighted.
    if (!unit->object().CompareTag("PlayerUnit")) return CommandResult::Fail("not a player unit");
    HighlightAvailablePlayerMoves(*sb.board, *unit);
    return CommandResult::Nothing();
}

CommandResult AiChoice(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 2) return CommandResult::Fail("usage: ai BX BY");
    Sandbox sb;
    CommandResult fail;
    UnitScript* unit = UnitOn(s, a, sb, fail);
    if (!unit) return fail;
    // The choice is only printed; this command does not play it. When the unit picks no tile,
    // "tile" is null in the output.
    const TileScript* choice = unit->AISelectTile(*sb.board);
    return CommandResult::Print(
        {{"tile", choice ? CellJson(SimpleBoard::CellOf(*choice)) : ordered_json(nullptr)}});
}

CommandResult NotBuiltYet(SimSession&, const CommandArgs&) {
    return CommandResult::Fail("not built yet");
}

}  // namespace

// Handlers get the words after the command's name, so for "queen 2 3" words[0] is "2". Each checks
// its own word count, as the table is given only a name and a function.
void AddSandboxCommands(CommandTable& table) {
    table.Add("put", Put);
    table.Add("queen", PlaceQueen);
    table.Add("path", RoyalPath);
    table.Add("doodad", Doodad);
    table.Add("powerup", Powerup);
    table.Add("terrain", Terrain);
    table.Add("begin", Begin);
    table.Add("select", Select);
    table.Add("ai", AiChoice);
    for (const char* name : {"ambush"})
        table.Add(name, NotBuiltYet);
}

}  // namespace vl
