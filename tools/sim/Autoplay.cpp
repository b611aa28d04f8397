/*
 * Plays maps with no one at the controls and judges how each one ends. A run is set up in the
 * player record and its scene loaded; the map loop then reads whatever scene the engine shows, so
 * the load has to come first. Each pass looks for a scene change, checks the board if the turn
 * controller is idle, then either answers a waiting turn with a tap or steps one frame. The bot's
 * generator lives as long as the object, so choices on one map depend on the draws made on earlier
 * ones.
 */
#include "sim/Autoplay.hpp"

#include <map>
#include <optional>
#include <vector>

#include "ai/QueenAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/draw/Camera.hpp"
#include "rules/BoardPoint.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/PlainPlay.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

bool IsPieceTag(const SceneObject& o) {
    for (const char* tag : {"PlayerUnit", "EnemyUnit", "NeutralUnit", "Queen", "Doodad", "Powerup"})
        if (o.CompareTag(tag)) return true;
    return false;
}

// A piece still in play: not on its way out of the scene.
bool InPlay(const SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyScheduled()) return false;
    const auto* unit = o.GetComponent<UnitScript>();
    // A unit at strength 0 still counts until its pose is "dead", so the strength check below can
    // report it. Pieces without a UnitScript count for as long as they are active and not due to
    // be destroyed.
    return !unit || unit->Str > 0 || unit->LastPose != "dead";
}

// What changes whenever the cycle moves on.
struct Progress {
    std::string phase;
    std::int32_t unitIndex = 0;
    bool waitingOnPlayer = false;
    bool acting = false;
    std::size_t queenSteps = 0;
    // Compares every field, so a field added here also resets the stall count in PlayMap when it
    // changes.
    bool operator==(const Progress&) const = default;
};

Progress ProgressOf(const GameMaster& gm) {
    Progress p;
    p.phase = gm.WhoseTurn;
    p.unitIndex = gm.curUnitInd;
    p.waitingOnPlayer = gm.WaitingOnPlayer;
    const UnitAction* action = gm.unitAction.Get();
    p.acting = action && !action->IsComplete;
    // Without a Queen or her QueenAI the step count stays 0, and the other fields alone show
    // progress.
    if (const UnitScript* queen = gm.Queen.Get())
        if (const auto* ai = queen->object().GetComponent<QueenAI>()) p.queenSteps = ai->RoyalPath.size();
    return p;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::int32_t botSeed)
    : engine_(engine), options_(options), bot_(botSeed) {}

bool Autoplay::StartRun(std::int32_t seed, std::int32_t mapNum) {
    Player& run = Game::Create().player;
    run.GameType = 1;
    run.MapNum = mapNum;
    run.Seed = seed;
    run.ClearVorlans();
    run.AddVorlans("ranger", 4);
    run.AddVorlans("knight", 4);
    run.AddVorlans("knight", 4);
    return engine_.LoadSceneNow(SaveLoad::ContinueSceneName(run).value_or("RandLevel"));
}

std::string Autoplay::CheckInvariants(Engine& engine) {
    const GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    const SimpleBoard* board = gm ? gm->Board.Get() : nullptr;
    // No turn controller or board gives the same empty answer as a sound board, so PlayMap tests
    // for the controller itself.
    if (!board) return "";
    // Every piece is recorded on at most one tile, and where it stands.
    std::map<const SceneObject*, int> recorded;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const TileScript* tile = board->Tiles[x][y].Get();
            const SceneObject* on = tile ? tile->Occupant.Get() : nullptr;
            // Pieces on their way out are skipped, so a tile may go on naming one without breaking
            // a rule.
            if (!on || !InPlay(*on)) continue;
            // A new map entry starts at 0: the first tile makes it 1, and a second tile makes it 2
            // and fails.
            if (++recorded[on] > 1)
                return on->Name() + " is recorded on two tiles, one of them " + CellText({x, y});
            const Cell at = CellOfWorld(on->Position().xy());
            if (at != Cell{x, y})
                return on->Name() + " is recorded on " + CellText({x, y}) + " but stands on " + CellText(at);
        }
    // No cell holds two pieces; units keep a strength a player can read.
    std::map<std::pair<int, int>, const SceneObject*> standing;
    std::string broken;
    engine.scene().ForEachObject([&](SceneObject& o) {
        // The walk goes on after a failure, so this test turns the remaining objects into no-ops
        // and keeps the first broken piece's message.
        if (!broken.empty() || !IsPieceTag(o) || !InPlay(o)) return;
        const Cell at = CellOfWorld(o.Position().xy());
        if (!IsCellOnBoard(at.x, at.y)) return;
        // try_emplace leaves the earlier piece in place, so on a clash it->second is the one that
        // was there first.
        auto [it, fresh] = standing.try_emplace({at.x, at.y}, &o);
        if (!fresh) broken = o.Name() + " and " + it->second->Name() + " both stand on " + CellText(at);
        if (const auto* unit = o.GetComponent<UnitScript>();
            unit && (unit->Str < 1 || unit->Str > unit->MaxStr))
            broken = o.Name() + " has strength " + std::to_string(unit->Str) + " of " +
                     std::to_string(unit->MaxStr);
    });
    if (!broken.empty()) return broken;
    // Every unit that takes turns, and the Queen, is recorded on the board.
    std::vector<const UnitScript*> units;
    // This relies on the first pass having filled `recorded` from the whole board. Neutral units,
    // doodads and powerups are not required to be on a tile.
    for (const auto* list : {&gm->PlayerUnits, &gm->EnemyUnits})
        for (const Ref<UnitScript>& u : *list)
            if (const UnitScript* unit = u.Get()) units.push_back(unit);
    if (const UnitScript* queen = gm->Queen.Get()) units.push_back(queen);
    for (const UnitScript* unit : units)
        if (InPlay(unit->object()) && !recorded.count(&unit->object()))
            return unit->object().Name() + " stands on " +
                   CellText(CellOfWorld(unit->object().Position().xy())) + " but no tile records it";
    return "";
}

// Mostly the plain player's move, sometimes a whim: any offered tile at all.
bool Autoplay::TapChoice(std::string& why) {
    // Call this only while the turn controller is waiting on the player, as PlayMap does.
    GameMaster* gm = engine_.scene().FindObjectOfType<GameMaster>();
    std::vector<Cell> choices;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (TileScript* t = gm->Board->Tiles[x][y].Get(); t && t->IsSelectable)
                choices.push_back(SimpleBoard::CellOf(*t));
    if (choices.empty()) {
        why = "the player is asked to choose but no tile is offered";
        return false;
    }
    if (!Camera::Main(engine_.scene())) {
        why = "the board has no main camera to tap through";
        return false;
    }
    // Handed to the tap helpers so that the frames they run also reach the afterFrame hook.
    auto runFrame = [this] {
        engine_.Step(options_.dt);
        if (options_.afterFrame) options_.afterFrame(engine_);
    };
    std::optional<PlainMove> move;
    // Draws of 3 to 10 ask for the plain move; 1 and 2 go to the whim. An empty list of plain
    // moves also falls through to the whim.
    if (bot_.IntInclusive(1, 10) > 2)
        if (const std::vector<PlainMove> plain = PlainMovesNow(engine_); !plain.empty()) move = plain.front();
    if (!move) {
        // Both bounds are inclusive: five choices draw 0 to 4. The empty case has already
        // returned, so the upper bound is never -1.
        const int any = bot_.IntInclusive(0, static_cast<int>(choices.size()) - 1);
        move = PlainMove{false, choices[static_cast<std::size_t>(any)]};
    }
    if (move->finish) {
        why = "the finish button";
        return PressFinish(engine_, runFrame);
    }
    // Set before the tap, because PlayMap quotes it when the tap is not taken.
    why = "the offered tile " + CellText(move->tile);
    return TapBoardPoint(engine_, {static_cast<float>(move->tile.x), static_cast<float>(move->tile.y)},
                         runFrame);
}

MapResult Autoplay::PlayMap() {
    MapResult r;
    const Game* game = Game::current.get();
    r.seed = game ? game->player.Seed : 0;
    r.map = game ? game->player.MapNum : 0;
    r.scene = engine_.scene().Name();
    const std::uint64_t loads = engine_.SceneLoads();
    Progress last;
    int still = 0;
    std::string previousPhase;
    auto fail = [&](const char* outcome, std::string detail) {
        r.outcome = outcome;
        r.detail = std::move(detail);
        return r;
    };
    while (r.frames < options_.maxFramesPerMap) {
        // Loads are counted rather than names compared, since a won map may lead to another scene
        // also called "RandLevel".
        if (engine_.SceneLoads() != loads) {
            const std::string& now = engine_.scene().Name();
            r.outcome = now == "GameOver"                           ? "lost"
                        : (now == "RandLevel" || now == "RandTown") ? "won"
                                                                    : "ended";
            if (r.outcome == "ended") r.detail = "the map ended in " + now;
            return r;
        }
        GameMaster* gm = engine_.scene().FindObjectOfType<GameMaster>();
        if (!gm) return fail("broken", "the map has no turn controller");
        if (gm->IsIdle() && !gm->FastFinish)
            if (std::string broken = CheckInvariants(engine_); !broken.empty())
                return fail("broken", broken + " (frame " + std::to_string(r.frames) + ")");
        // A cycle is counted on the step from neutral to player. The first pass has no previous
        // phase and sets the count to 1, so both tests must come before previousPhase is updated.
        if (gm->WhoseTurn == "player" && previousPhase == "neutral") ++r.turns;
        if (previousPhase.empty()) r.turns = 1;
        previousPhase = gm->WhoseTurn;
        if (r.turns > options_.maxCycles)
            return fail("stalled", "the map went on past " + std::to_string(options_.maxCycles) + " cycles");

        const Progress now = ProgressOf(*gm);
        // Counts passes in a row with the same progress; any change returns it to 0. With a limit
        // of 20000, the 20001st unchanged pass fails.
        still = now == last ? still + 1 : 0;
        last = now;
        if (still > options_.stallFrames)
            return fail("stalled", "nothing moved on for " + std::to_string(still) + " frames in the " +
                                       now.phase + " phase" + (gm->IsPaused ? " (paused)" : ""));

        if (gm->WaitingOnPlayer && gm->IsIdle()) {
            std::string why;
            if (!TapChoice(why)) return fail("broken", why);
            // A whole tap adds one to the count, however many frames the helper ran.
            ++r.frames;
            // A tap on an offered tile always starts the unit's action.
            if (engine_.SceneLoads() == loads)
                if (const auto* after = engine_.scene().FindObjectOfType<GameMaster>();
                    after && after->WaitingOnPlayer && after->IsIdle())
                    return fail("broken", "a tap on " + why + " was not taken");
            // The tap has already run its own frames, so the loop goes back to look for a scene
            // change before stepping again.
            continue;
        }
        engine_.Step(options_.dt);
        if (options_.afterFrame) options_.afterFrame(engine_);
        ++r.frames;
    }
    return fail("stalled", "the map went on past " + std::to_string(options_.maxFramesPerMap) + " frames");
}

}  // namespace vl
